/*
 * Aims the dryer in each frame of a drag through the shared dryer steps, with the target kept in
 * targetObject and targetItem between frames. Letting go drops that target first, then runs the
 * cord's release.
 */
#include "items/care/RopeHairDryerItem.h"

#include "items/care/AimedToolSteps.h"

namespace items::care {

void RopeHairDryerItem::Init(std::shared_ptr<scene::ItemArchiveData> data) { LinkRopeItem::Init(std::move(data)); }

void RopeHairDryerItem::LateUpdate() {
  engine::Ref<RopeHairDryerItem> self(this);
  LinkRopeItem::LateUpdate();
  // self is tested before isDrag is read, because the base update may end this item.
  if (self && isDrag) CheckHitItem();
}

void RopeHairDryerItem::TouchUp(scene::TouchEventData& touchEventData) {
  DropDryerTarget(targetObject, targetItem);
  LinkRopeItem::TouchUp(touchEventData);
}

void RopeHairDryerItem::CheckHitItem() { AimDryer(*this, targetObject, targetItem); }
void RopeHairDryerItem::PlayBlowHairAnim() { SetBlowHairAnim(targetItem.Get(), true); }
void RopeHairDryerItem::StopBlowHairAnim() { SetBlowHairAnim(targetItem.Get(), false); }

}  // namespace items::care
