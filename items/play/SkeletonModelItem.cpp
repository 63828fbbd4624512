/*
 * A touch sets Idle, which shows "Body" and lets OnMove turn the item's movement into power for
 * the limbs; LateUpdate then updates the limbs every frame. Letting go or resetting chooses
 * between Idle and FallDown by the tilt, and in FallDown the limbs get no more power.
 */
#include "items/play/SkeletonModelItem.h"

#include <algorithm>
#include <cmath>

#include "core/ZPTransform.h"
#include "core/consts/PlaceTypeConst.h"

namespace play {

void SkeletonModelItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  leftHand = std::make_unique<characters::Hand>(FindModelChild("Body/LeftHand"), characters::Hand::Dir::Left);
  rightHand = std::make_unique<characters::Hand>(FindModelChild("Body/RightHand"), characters::Hand::Dir::Right);
  leftLeg = std::make_unique<characters::Leg>(FindModelChild("Body/LeftLeg"), characters::Leg::Dir::Left);
  rightLeg = std::make_unique<characters::Leg>(FindModelChild("Body/RightLeg"), characters::Leg::Dir::Right);
}

void SkeletonModelItem::LateUpdate() {
  BaseItem::LateUpdate();
  // The null tests here and below cover a frame that comes before Init has built the limbs.
  for (characters::Hand* hand : {leftHand.get(), rightHand.get()}) {
    if (hand) hand->LatedUpdate();
  }
  for (characters::Leg* leg : {leftLeg.get(), rightLeg.get()}) {
    if (leg) leg->LatedUpdate();
  }
}

void SkeletonModelItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  SetState(State::Idle);
}

void SkeletonModelItem::ResetState() {
  BaseItem::ResetState();
  // The present rotation decides here, while TouchUp goes by targetAngle. Any tilt other than
  // exactly 0 counts as fallen.
  SetState(std::fabs(GetRotation().z) > 0.0f ? State::FallDown : State::Idle);
}

void SkeletonModelItem::TouchUp(scene::TouchEventData& touchEventData) {
  BaseItem::TouchUp(touchEventData);
  SetState(targetAngle != 0.0f ? State::FallDown : State::Idle);
}

bool SkeletonModelItem::CanPlaceOnItem(BaseItem* item) {
  const scene::ItemData* kind = item ? item->itemData() : nullptr;
  const scene::ItemData* own = itemData();
  // A missing target, or missing data on either side, refuses the placing.
  if (!kind || !own) return false;
  return std::any_of(kind->canPlaceTypes.begin(), kind->canPlaceTypes.end(), [own](int32_t type) {
    return type == own->placeType || type == core::PlaceTypeConst::ALL;
  });
}

void SkeletonModelItem::OnMove() {
  BaseItem::OnMove();
  const engine::Vector3 pos = GetPosition();
  // The first move only records a position, as there is nothing yet to measure from.
  if (lastMovePos.x != NO_MOVE) {
    // Positive when the item moved left: from x 1.0 to 0.7 dx is 0.3, so direction 1 gets 0.3 -
    // 0.2 = 0.1. Vertical movement counts only when the sideways part stays within SIDE_MOVE, and
    // then only downward.
    const float dx = lastMovePos.x - pos.x;
    if (dx > SIDE_MOVE) {
      AddPower(1, dx - SIDE_MOVE);
    } else if (dx < -SIDE_MOVE) {
      AddPower(2, -dx + SIDE_MOVE);
    } else if (const float dy = lastMovePos.y - pos.y; dy > 0.0f) {
      AddPower(0, dy);
    }
  }
  lastMovePos = {pos.x, pos.y};
}

void SkeletonModelItem::SetState(State val) {
  // Stored before the model test, so AddPower obeys the new state even when there is no model to
  // switch.
  state = val;
  if (!model) return;
  core::ZPTransform::SetObjectActive(model->FindChild("Body"), state == State::Idle);
  core::ZPTransform::SetObjectActive(model->FindChild("FallDown"), state == State::FallDown);
}

void SkeletonModelItem::AddPower(int32_t dir, float val) {
  if (state != State::Idle || !leftHand || !rightHand || !leftLeg || !rightLeg) return;
  switch (dir) {
    case 0:
      leftHand->AddUpPower(val);
      rightHand->AddUpPower(val);
      break;
    case 1:
      leftHand->AddDownPower(val);
      rightHand->AddUpPower(val);
      leftLeg->AddDownPower(val);
      rightLeg->AddUpPower(val);
      break;
    case 2:
      leftHand->AddUpPower(val);
      rightHand->AddDownPower(val);
      leftLeg->AddUpPower(val);
      rightLeg->AddDownPower(val);
      break;
    default:
      break;
  }
}

}  // namespace play
