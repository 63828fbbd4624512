#pragma once
// The toothbrush: it opens the mouth of a character or a pet it touches and brushes, with
// its effect and sound, only while it is there.
#include <memory>

#include "items/framework/BaseItem.h"
#include "items/framework/ItemComponentTrigger.h"

namespace items::care {

class ToothBrushItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ToothBrushItem, BaseItem)

 public:
  // ---- fields, in order ----
  // A character or a pet.
  engine::Ref<BaseItem> targetItem;
  engine::Ref<ItemComponentTrigger> targetTrigger;

  // ---- overrides, in slot order ----
  void OnItemCompTriggerEnter(ColliderData collData) override;
  void OnItemCompTriggerExit(ColliderData collData) override;
  // Carried, the brush shows and plays nothing; it brushes only on a mouth.
  void PlayDragEffect(float z, int32_t sortType) override;
  void PlayDragSound() override;
  void TouchUp(scene::TouchEventData& touchEventData) override;

  // The target's mouth closes and both target fields are cleared.
  void ResetTarget();
};

}  // namespace items::care
