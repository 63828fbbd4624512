#pragma once
// A corded dental tool: held to a character's mouth it opens the mouth and runs its game on
// the dental screen; let go it closes the mouth and springs back to its holder.
#include <memory>

#include "characters/CharacterItem.h"
#include "items/care/ToothMachineDisplayerItem.h"
#include "items/framework/HadRopeItem.h"

namespace items::care {

class ToothToolItem : public HadRopeItem {
  ENGINE_COMPONENT_NO_FIELDS(ToothToolItem, HadRopeItem)

 public:
  // ---- fields, in order ----
  engine::Ref<ToothMachineDisplayerItem> displayer;
  engine::Ref<characters::CharacterItem> targetItem;

  // ---- overrides, in slot order ----
  void LateUpdate() override;
  void OnItemCompTriggerEnter(ColliderData collData) override;
  void OnItemCompTriggerExit(ColliderData collData) override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  // The tool's sound is the screen's loop; it has none of its own while dragged.
  void PlayDragSound() override;
  void ResetState() override;
  void TouchUp(scene::TouchEventData& touchEventData) override;

  // Closes the target's mouth and drops it; with stopDisplayer the screen lets the tool go.
  void ResetTarget(bool stopDisplayer);
};

}  // namespace items::care
