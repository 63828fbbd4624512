/*
 * Switches the drag effect on and off after the rope item's own touch handling.
 */
#include "items/play/SquirtGunItem.h"

#include "core/ZPTransform.h"

namespace play {

void SquirtGunItem::Init(std::shared_ptr<scene::ItemArchiveData> data) { LinkRopeItem::Init(std::move(data)); }

void SquirtGunItem::TouchDown(scene::TouchEventData& touchEventData) {
  // Taken before the base call and tested after it, so dragEfc is read only while this item still
  // exists.
  engine::Ref<SquirtGunItem> self(this);
  LinkRopeItem::TouchDown(touchEventData);
  if (self) core::ZPTransform::SetObjectActive(dragEfc.Get(), true);
}

void SquirtGunItem::TouchUp(scene::TouchEventData& touchEventData) {
  engine::Ref<SquirtGunItem> self(this);
  LinkRopeItem::TouchUp(touchEventData);
  if (self) core::ZPTransform::SetObjectActive(dragEfc.Get(), false);
}

}  // namespace play
