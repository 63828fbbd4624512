/*
 * Steps the lift through its heights. A tap only chooses the move and its starting values;
 * LateUpdate carries it out and commits the new state on arrival. Init restores a saved height
 * directly, without a move. Height and spring scale are set through the same two setters in both
 * cases.
 */
#include "items/home/LiftItem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "engine/Time.h"

namespace items {

void LiftItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  lift = FindModelChild("Lift");
  spring1 = FindModelChild("Spring1");
  spring2 = FindModelChild("Spring2");
  // Tiny, different depths keep the lift and the springs from sharing one z.
  core::ZPTransform::SetLocalZ(lift.Get(), 0.00001f);
  core::ZPTransform::SetLocalZ(spring1.Get(), 0.00002f);
  core::ZPTransform::SetLocalZ(spring2.Get(), 0.00002f);
  const int32_t saved = archiveData ? archiveData->state : 0;
  if (saved == static_cast<int32_t>(State::Height2)) {
    state = State::Height2;
    curY = HEIGHT_2;
    curScale = SCALE_2;
  } else if (saved == static_cast<int32_t>(State::Height1)) {
    state = State::Height1;
    curY = HEIGHT_1;
    curScale = SCALE_1;
  } else {
    // At the bottom the model stays as authored.
    return;
  }
  SetLiftY(curY);
  SetSpringScaleY(curScale);
}

void LiftItem::SetLiftY(float y) {
  core::ZPTransform::SetLocalY(lift.Get(), y);
  // The platform gets the same y as the lift sprite, so carried items stay level with it.
  if (!platforms.empty()) core::ZPTransform::SetLocalY(platforms.front().Get(), y);
}

void LiftItem::SetSpringScaleY(float val) {
  core::ZPTransform::SetLocalScaleY(spring1.Get(), val);
  core::ZPTransform::SetLocalScaleY(spring2.Get(), val);
}

void LiftItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  // A tap during a move is ignored; state still names the height being left.
  if (anim != Anim::Static) return;
  switch (state) {
    case State::Height0:
      anim = Anim::MoveToHeight1;
      curY = HEIGHT_0;
      curScale = SCALE_0;
      break;
    case State::Height1:
      anim = Anim::MoveToHeight2;
      curY = HEIGHT_1;
      curScale = SCALE_1;
      break;
    case State::Height2:
      anim = Anim::MoveToHeight0;
      curY = HEIGHT_2;
      curScale = SCALE_2;
      break;
  }
  core::AudioManager::Instance().PlaySound("sound_car_lift", 0);
}

void LiftItem::LateUpdate() {
  if (anim == Anim::Static) return;
  const float step = engine::Time::GetDeltaTime() * SPEED;
  if (anim == Anim::MoveToHeight0) {
    curY -= step;
    // The overshoot is cut off before the pose is set, so the lift stops exactly on its height.
    // The way down from 0.6 takes 0.6 seconds, each way up 0.3.
    if (curY <= HEIGHT_0) {
      curY = HEIGHT_0;
      anim = Anim::Static;
      state = State::Height0;
    }
  } else {
    const bool toTop = anim == Anim::MoveToHeight2;
    const float target = toTop ? HEIGHT_2 : HEIGHT_1;
    curY += step;
    if (curY >= target) {
      curY = target;
      anim = Anim::Static;
      state = toTop ? State::Height2 : State::Height1;
    }
  }
  SetLiftY(curY);
  // Agrees with the SCALE constants at the stops: 0.3 gives 1.1 and 0.6 gives 1.2.
  curScale = curY / 3.0f + 1.0f;
  SetSpringScaleY(curScale);
}

void LiftItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // The bottom height is left out. A save during a move records the height the lift set out from.
  if (state != State::Height0) obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

}  // namespace items
