#pragma once
// The ultrasound probe on its cord: while a child's body is under it during a drag, its screen
// shows a picture chosen from the child's top; let go, the screen goes dark.
#include <memory>
#include <vector>

#include "items/framework/ItemComponentTrigger.h"
#include "items/framework/LinkRopeItem.h"

namespace items::care {

class BMachineItem : public LinkRopeItem {
  ENGINE_COMPONENT_NO_FIELDS(BMachineItem, LinkRopeItem)

 public:
  // The body parts under the probe, the latest last.
  std::vector<engine::Ref<ItemComponentTrigger>> triggers;
  engine::Ref<ItemComponentTrigger> target;
  engine::Ref<BaseItem> displayer;

  // ---- overrides, in slot order ----
  void OnItemCompTriggerEnter(ColliderData collData) override;
  void OnItemCompTriggerExit(ColliderData collData) override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;

  // The screen shows the target's picture, or goes dark without one.
  void CheckDisplayerState();
  // The screen (kept once found); null without one.
  BaseItem* GetDisplayer();
};

}  // namespace items::care
