/*
 * Turns the wheels during a drag and keeps the pose of one rider in step with the toy. AttachItem
 * stores the first character put on, CheckRideCharacter sets its pose, and ReleaseAttachItem
 * undoes both. FlipHorizontal sets the pose again, because it depends on the toy's direction.
 */
#include "items/play/RideItem.h"

#include "characters/CharacterItem.h"
#include "core/ZPTransform.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Time.h"

namespace play {

void RideItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  leftTyre = FindModelChild("LeftTyre");
  rightTyre = FindModelChild("RightTyre");
}

void RideItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!isDrag) return;
  // The angle carries over from one drag to the next, so the wheels go on from where they stopped;
  // half a second takes off 90 degrees.
  angle -= WHEEL_SPEED * engine::Time::GetDeltaTime();
  core::ZPTransform::SetLocalRotationZ(leftTyre.Get(), angle);
  core::ZPTransform::SetLocalRotationZ(rightTyre.Get(), angle);
}

void RideItem::FlipHorizontal(bool turnToFront) {
  BaseItem::FlipHorizontal(turnToFront);
  CheckRideCharacter();
}

bool RideItem::AttachItem(BaseItem* item, items::DepthType depthType, AttachType attachType, bool updatePosition) {
  const bool attached = BaseItem::AttachItem(item, depthType, attachType, updatePosition);
  // A character attached while there is already a rider does not replace it.
  if (attached && !rideCharacter && item->itemData() &&
      item->itemData()->scriptType == core::ItemScriptTypeConst::CHARACTER) {
    if (auto* character = dynamic_cast<characters::CharacterItem*>(item)) {
      rideCharacter = character;
      CheckRideCharacter();
    }
  }
  return attached;
}

void RideItem::ReleaseAttachItem(BaseItem* item) {
  BaseItem::ReleaseAttachItem(item);
  characters::CharacterItem* rider = rideCharacter.Get();
  // Letting go of another item leaves the rider's pose alone.
  if (!rider || rider != item) return;
  rider->SetHalfSideToBack(false, false);
  rideCharacter = nullptr;
}

void RideItem::CheckRideCharacter() {
  characters::CharacterItem* rider = rideCharacter.Get();
  if (!rider || !archiveData) return;
  rider->SetHalfSideToBack(true, archiveData->dirX == -1);
}

}  // namespace play
