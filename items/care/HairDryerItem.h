#pragma once
// The hair dryer: held in front of a character's head, or else a pet, it makes the hair or
// fur wobble while it blows at it.
#include <memory>

#include "engine/Collider2D.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class HairDryerItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(HairDryerItem, BaseItem)

 public:
  // ---- fields, in order ----
  engine::Ref<engine::Collider2D> targetObject;
  engine::Ref<BaseItem> targetItem;

  // ---- overrides, in slot order ----
  void LateUpdate() override;
  void TouchUp(scene::TouchEventData& touchEventData) override;

  // ---- own operations ----
  void CheckHitItem();
  void PlayBlowHairAnim();
  void StopBlowHairAnim();
};

}  // namespace items::care
