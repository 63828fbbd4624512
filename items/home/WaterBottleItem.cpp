/*
 * Ties the spray node's visibility to touch down and touch up, and colours the drag effect each
 * time it is played.
 */
#include "items/home/WaterBottleItem.h"

#include "core/ZPTransform.h"
#include "items/play/ColorDragEfcItem.h"

namespace items {

void WaterBottleItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  spray = FindModelChild("DragEfc");
}

void WaterBottleItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  core::ZPTransform::SetObjectActive(spray.Get(), true);
}

void WaterBottleItem::PlayDragEffect(float z, int32_t sortType) {
  BaseItem::PlayDragEffect(z, sortType);
  // Comes after the base call, which starts the effect that is to be tinted.
  play::TintDragEffect(*this);
}

void WaterBottleItem::TouchUp(scene::TouchEventData& touchEventData) {
  BaseItem::TouchUp(touchEventData);
  core::ZPTransform::SetObjectActive(spray.Get(), false);
}

}  // namespace items
