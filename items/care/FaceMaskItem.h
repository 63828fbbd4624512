#pragma once
// The face mask: folded where it lies, shown worn ("DragModel") while it is held or on a
// character.
#include <cstdint>

#include "items/framework/BaseItem.h"

namespace items::care {

class FaceMaskItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(FaceMaskItem, BaseItem)

 public:
  enum class State : int32_t { State1 = 0, State2 = 1 };

  // ---- fields, in order ----
  // State1 folded, State2 worn or held.
  State state = State::State1;

  // ---- overrides, in slot order ----
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void ResetState() override;
  void TouchUp(scene::TouchEventData& touchEventData) override;

  // Worn on a character, folded anywhere else.
  void CheckState();
  void SetState(State value);
};

}  // namespace items::care
