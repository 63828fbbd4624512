/*
 * Sets up the settings service in two steps: Awake attaches the store as a component of a child
 * node, then Start loads through it.
 */
#include "platform/setting/SettingComponent.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "platform/setting/PlayerPrefsSettingHelper.h"

namespace platform {

SettingComponent::SettingComponent() : m_SettingManager(std::make_unique<SettingManager>()) {}

void SettingComponent::Awake() {
  engine::Node* helperNode = engine::Node::Create("Setting Helper", GetNode());
  helperNode->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
  m_SettingManager->SetSettingHelper(helperNode->AddComponent<PlayerPrefsSettingHelper>());
}

// Relies on Awake having set the helper; without one, Load returns false.
void SettingComponent::Start() {
  if (!m_SettingManager->Load()) engine::Log::Error("Load settings failure.");
}

}  // namespace platform
