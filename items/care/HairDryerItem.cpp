/*
 * Aims again in each late update while dragged, keeping the aimed collider and its item in two
 * references; release drops that target before the base handles the touch.
 */
#include "items/care/HairDryerItem.h"

#include "items/care/AimedToolSteps.h"

namespace items::care {

void HairDryerItem::LateUpdate() {
  // Tells after the base update whether this item still exists.
  engine::Ref<HairDryerItem> self(this);
  BaseItem::LateUpdate();
  if (self && isDrag) CheckHitItem();
}

void HairDryerItem::TouchUp(scene::TouchEventData& touchEventData) {
  DropDryerTarget(targetObject, targetItem);
  BaseItem::TouchUp(touchEventData);
}

void HairDryerItem::CheckHitItem() { AimDryer(*this, targetObject, targetItem); }
void HairDryerItem::PlayBlowHairAnim() { SetBlowHairAnim(targetItem.Get(), true); }
void HairDryerItem::StopBlowHairAnim() { SetBlowHairAnim(targetItem.Get(), false); }

}  // namespace items::care
