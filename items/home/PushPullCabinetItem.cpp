/*
 * Keeps two door states and derives from them whether the cabinet is open, which shape it has and
 * whether its contents can be touched. A tap flips one door's state and refreshes the colliders at
 * once; LateUpdate then merely slides the picture to the new end. One anim value and one curX
 * serve both doors, so a single door moves at a time.
 */
#include "items/home/PushPullCabinetItem.h"

#include <nlohmann/json.hpp>

#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "engine/Time.h"
#include "items/framework/CheckArea.h"
#include "items/play/PlayItemSupport.h"
#include "scene/TouchEventData.h"

namespace items {

void PushPullCabinetItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  if (engine::BoxCollider2D* box = coll.Get()) {
    closeCollOffset = box->GetOffset();
    closeCollSize = box->GetSize();
  }
  leftDoor = TakeCheckAreaChild(*this, "Front/LeftDoor");
  rightDoor = TakeCheckAreaChild(*this, "Front/RightDoor");
  // Both ends must be read before the restored states below move a door, or the track's authored
  // limits would be lost.
  if (engine::Node* door = leftDoor.Get()) leftX = door->GetLocalPosition().x;
  if (engine::Node* door = rightDoor.Get()) rightX = door->GetLocalPosition().x;
  // Just 1 sends the left door right, and just 0 sends the right door left. Any other value, such
  // as 2, leaves that door at its authored end.
  leftDoorState = archiveData->intParam1 == 1 ? State::Right : State::Left;
  rightDoorState = archiveData->intParam2 == 0 ? State::Left : State::Right;
  if (leftDoorState == State::Right) core::ZPTransform::SetLocalX(leftDoor.Get(), rightX);
  if (rightDoorState == State::Left) core::ZPTransform::SetLocalX(rightDoor.Get(), leftX);
}

void PushPullCabinetItem::UpdatePlatformState() {
  if (platforms.empty()) return;
  const bool isOpen = IsOpen();
  if (isOpen) {
    // Open means both doors share a side, so the left door's state alone tells which shape
    // applies.
    TakeColliderShape(FindModelChild(leftDoorState == State::Left ? "LeftColl" : "RightColl"));
  } else if (engine::BoxCollider2D* box = coll.Get()) {
    box->SetOffset(closeCollOffset);
    box->SetSize(closeCollSize);
  }
  SetPlatformColliderEnable(isOpen);
  SetChildsColliderEnabled(isOpen);
}

void PushPullCabinetItem::ResetState() {
  BaseItem::ResetState();
  // Runs after the base reset, so the doors have the last word on shape and colliders.
  UpdatePlatformState();
}

bool PushPullCabinetItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  const bool attached = BaseItem::AttachItem(item, depthType, attachType, updatePosition);
  // Something put into a closed cabinet must be untouchable like the rest, until
  // UpdatePlatformState next finds it open.
  if (attached && !IsOpen()) item->SetAllCollidersEnabled(false);
  return attached;
}

void PushPullCabinetItem::PlayClickSound() {}

void PushPullCabinetItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  // A tap during a slide is ignored; accepting it would overwrite the shared curX and leave the
  // moving door midway.
  if (anim != Anim::Static) return;
  engine::Node* hit = CheckAreaHit(touchEventData.curPos);
  if (!hit) return;
  bool changed = true;
  if (hit == leftDoor.Get()) {
    const bool toLeft = leftDoorState == State::Right;
    // The state names the destination from the first frame, so a save during the slide stores
    // where the door will end.
    SetLeftDoorState(toLeft ? State::Left : State::Right);
    anim = toLeft ? Anim::LeftDoorMoveLeft : Anim::LeftDoorMoveRight;
    // The slide starts from the end the door is leaving.
    curX = toLeft ? rightX : leftX;
  } else if (hit == rightDoor.Get()) {
    const bool toLeft = rightDoorState == State::Right;
    SetRightDoorState(toLeft ? State::Left : State::Right);
    anim = toLeft ? Anim::RightDoorMoveLeft : Anim::RightDoorMoveRight;
    curX = toLeft ? rightX : leftX;
  } else {
    changed = false;
  }
  if (changed) UpdatePlatformState();
  const scene::ItemData* kind = itemData();
  // Played here because PlayClickSound is empty. A hit on a check area that is not a door also
  // reaches this line, with the doors unchanged.
  if (kind && !kind->clickSound.empty()) play::PlaySound(kind->clickSound.front());
}

void PushPullCabinetItem::LateUpdate() {
  if (anim == Anim::Static) return;
  const bool leftOne = anim == Anim::LeftDoorMoveLeft || anim == Anim::LeftDoorMoveRight;
  const bool toLeft = anim == Anim::LeftDoorMoveLeft || anim == Anim::RightDoorMoveLeft;
  engine::Node* door = leftOne ? leftDoor.Get() : rightDoor.Get();
  const float step = DOOR_SPEED * engine::Time::GetDeltaTime();
  curX += toLeft ? -step : step;
  const bool arrived = toLeft ? curX <= leftX : curX >= rightX;
  if (arrived) {
    // Removes the overshoot of the last step: with rightX at 1, a door at 0.9 and a 0.1 second
    // frame would reach 1.2 and is set to 1.
    curX = toLeft ? leftX : rightX;
    anim = Anim::Static;
  }
  core::ZPTransform::SetLocalX(door, curX);
}

void PushPullCabinetItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::INT_PARAM_1] = static_cast<int32_t>(leftDoorState);
  obj[core::AttributeName::INT_PARAM_2] = static_cast<int32_t>(rightDoorState);
}

}  // namespace items
