#pragma once
// The comb: carried over a messy pet for a second, it combs the pet clean; over several pets
// it combs the nearest.
#include "items/framework/BaseItem.h"

namespace items::care {

class CombItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CombItem, BaseItem)

 public:
  // Seconds on one pet before the combing cleans it.
  static constexpr float CLEAN_AFTER = 1.0f;

  // ---- fields, in order ----
  ColliderData targetColl;
  float collTimer = 0.0f;

  // ---- overrides, in slot order ----
  void LateUpdate() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;

  // Drops the pet being combed and zeroes the timer.
  void ResetTargetAnimal();
};

}  // namespace items::care
