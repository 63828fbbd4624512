#pragma once
// The pointer listeners of a screen's buttons: an event trigger (engine::EventTrigger) with
// static helpers to find or add it on a node and to clear it.
//
//   UIEventSystem::Get(btn)->AddEventListener(engine::EventTriggerType::PointerClick,
//                                             [this](engine::BaseEventData&) { OnBtnClick(); });
//
// Screens use PointerExit 1, PointerDown 2, PointerUp 3 and PointerClick 4. A node named
// "BtnRecommend" is switched off when a listener is added to it: that button is not shown
// in this build.
#include <string>

#include "engine/Node.h"
#include "engine/UIEvents.h"

namespace core {

class UIEventSystem : public engine::EventTrigger {
  ENGINE_COMPONENT_NO_FIELDS(UIEventSystem, engine::EventTrigger)

 public:
  using Callback = engine::EventTrigger::Callback;

  static inline const std::string RECOMMEND_BUTTON = "BtnRecommend";

  // The node's UIEventSystem, added first when it has none; null for a null node.
  static UIEventSystem* Get(engine::Node* node);
  // Removes every listener entry of the node's UIEventSystem, if it has one.
  static void ClearEvents(engine::Node* node);

  // Logs the node's name, switches a "BtnRecommend" node off (logging its new state), then
  // appends an entry (evtType, callback).
  void AddEventListener(engine::EventTriggerType evtType, Callback callback);
};

// Registers UIEventSystem with engine::TypeRegistry, so prefabs can name it. Safe to call
// more than once.
void RegisterUIEventSystemType();

}  // namespace core
