/*
 * Builds the service node in a fixed order: create, deactivate, add the hub and four components,
 * configure, activate.
 */
#include "platform/base/ComponentCenter.h"

#include "platform/base/BaseComponent.h"
#include "platform/base/EventComponent.h"
#include "platform/base/GameEntry.h"
#include "platform/localization/LocalizationComponent.h"
#include "platform/setting/SettingComponent.h"

namespace platform {

engine::Node* CreateComponentCenter(const ComponentCenterOptions& options) {
  engine::Node* node = engine::Node::Create(options.name);
  node->SetActive(false);
  node->AddComponent<GameEntry>();
  node->AddComponent<BaseComponent>();
  node->AddComponent<EventComponent>();
  node->AddComponent<LocalizationComponent>();
  node->AddComponent<SettingComponent>();
  // AdComponent and AntiaddictionComponent, which the hub also looks up, are not added above; the
  // callback can still add them here. Calling an empty std::function would throw.
  if (options.configure) options.configure(node);
  node->SetActive(true);
  return node;
}

}  // namespace platform
