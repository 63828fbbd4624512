#pragma once
// A water bottle that sprays drops while it is held: the spray node "DragEfc" shows from
// pick-up to release, and the drops take the kind's colour (white keeps the effect's own).
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace items {

class WaterBottleItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(WaterBottleItem, BaseItem)

 public:
  // The spray shown while held: the model's "DragEfc".
  engine::Ref<engine::Node> spray;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void PlayDragEffect(float z, int32_t sortType) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
};

}  // namespace items
