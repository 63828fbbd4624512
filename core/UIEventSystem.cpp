/*
 * Gives a node at most one listener component through Get, and adds or clears callbacks on it.
 * AddEventListener also hides the one button whose name matches RECOMMEND_BUTTON.
 */
#include "core/UIEventSystem.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Reflect.h"
#include "engine/Resources.h"

namespace core {

UIEventSystem* UIEventSystem::Get(engine::Node* node) {
  if (!node) return nullptr;
  // Reusing the component keeps the listeners added earlier; repeated calls to Get do not stack
  // components.
  if (auto* existing = node->GetComponent<UIEventSystem>()) return existing;
  return node->AddComponent<UIEventSystem>();
}

void UIEventSystem::ClearEvents(engine::Node* node) {
  if (!node) return;
  if (auto* events = node->GetComponent<UIEventSystem>()) events->ClearTriggers();
}

void UIEventSystem::AddEventListener(engine::EventTriggerType evtType, Callback callback) {
  engine::Node* node = GetNode();
  if (node) {
    engine::Log::Info("%s", engine::detail::Printable(node->GetName()).c_str());
    if (node->GetName() == RECOMMEND_BUTTON) {
      node->SetActive(false);
      engine::Log::Info("%s active: %s", RECOMMEND_BUTTON.c_str(), node->IsActiveSelf() ? "true" : "false");
    }
  }
  // Runs for a hidden button too, so its callback is in place if the node is switched on again.
  AddListener(evtType, std::move(callback));
}

void RegisterUIEventSystemType() { engine::TypeRegistry::Register<UIEventSystem>(); }

}  // namespace core
