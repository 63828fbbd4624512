#pragma once
// The lipstick: held to a character's mouth (a baby's too) it draws while the contact lasts
// and, after half a second, gives the character the mouth its kind names.
#include <memory>

#include "characters/CharacterItem.h"
#include "items/framework/BaseItem.h"
#include "items/framework/ItemComponentTrigger.h"

namespace items::care {

class LipstickItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(LipstickItem, BaseItem)

 public:
  // Seconds on a mouth before it changes.
  static constexpr float CHANGE_AFTER = 0.5f;

  // ---- fields, in order ----
  engine::Ref<characters::CharacterItem> targetItem;
  engine::Ref<ItemComponentTrigger> targetTrigger;
  float stayTimer = 0.0f;

  // ---- overrides, in slot order ----
  void LateUpdate() override;
  void OnItemCompTriggerEnter(ColliderData collData) override;
  void OnItemCompTriggerExit(ColliderData collData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;

  void ResetTarget();
};

}  // namespace items::care
