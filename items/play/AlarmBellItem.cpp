/*
 * Two alarms replace the base tap with their own on-off switch and move their parts in LateUpdate.
 * The bell swings its pole along a sine while `isPlayAnim` is set. The alertor counts flash steps
 * in `curIndex`, whose parity picks the lamp, and saves its state for Init to restore.
 */
#include "items/play/AlarmBellItem.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "engine/Time.h"

namespace play {

// ---- AlarmBellItem ----

void AlarmBellItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  pole = FindModelChild("Pole");
}

void AlarmBellItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!isPlayAnim) return;
  animTimer += engine::Time::GetDeltaTime() * SHAKE_SPEED;
  // Maps the sine's -1 to 1 onto MIN_ANGLE to MAX_ANGLE: -1 gives -60, 0 gives -50 and 1 gives -40
  // degrees.
  core::ZPTransform::SetLocalRotationZ(pole.Get(),
                                       MIN_ANGLE + (MAX_ANGLE - MIN_ANGLE) * (std::sin(animTimer) + 1.0f) / 2.0f);
}

void AlarmBellItem::QuicklyTouch(scene::TouchEventData& /*touchEventData*/) {
  PlayQuicklyClickSound();
  if (isPlayAnim) {
    StopAlarmBell();
  } else {
    PlayAlarmBell();
  }
}

void AlarmBellItem::PlayAlarmBell() {
  isPlayAnim = true;
  PlayDragSound();
  core::ZPTransform::SetLocalRotationZ(pole.Get(), MIN_ANGLE);
}

void AlarmBellItem::StopAlarmBell() {
  isPlayAnim = false;
  StopDragSound();
  // Returns the pole to its resting angle, since the shake can stop anywhere in the swing.
  core::ZPTransform::SetLocalRotationZ(pole.Get(), MIN_ANGLE);
}

// ---- AlertorItem ----

void AlertorItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  // `data` is passed on without a move because it is read again below.
  BaseItem::Init(data);
  red = FindModelChild("Red");
  green = FindModelChild("Green");
  // The lights stay as authored until the first flash step or tap.
  if (data) SetState(data->state);
}

void AlertorItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (state != State::Open) return;
  waitTimer += engine::Time::GetDeltaTime();
  if (waitTimer <= FLASH_TIME) return;
  waitTimer = 0.0f;
  // Odd steps show red and even ones green. A tap shows green and sets the index to 1, so the
  // first step, just over 0.3 s later, turns red and the next green.
  SetLampState(curIndex % 2 != 0);
  curIndex += 1;
}

void AlertorItem::QuicklyTouch(scene::TouchEventData& /*touchEventData*/) {
  PlayQuicklyClickSound();
  if (state != State::Close) {
    state = State::Close;
    StopDragSound();
    curIndex = 0;
    SetLampState(true);
  } else {
    state = State::Open;
    PlayDragSound();
    curIndex = 1;
    waitTimer = 0.0f;
    SetLampState(false);
  }
}

void AlertorItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

void AlertorItem::SetState(int32_t value) {
  // Loading a closed alertor ends here. For an open one only the state and the sound change;
  // `curIndex` stays 0, so its first flash step shows green.
  if (value == static_cast<int32_t>(state)) return;
  state = static_cast<State>(value);
  if (state == State::Open) {
    PlayDragSound();
  } else {
    StopDragSound();
  }
}

void AlertorItem::SetLampState(bool isRed) {
  core::ZPTransform::SetObjectActive(red.Get(), isRed);
  core::ZPTransform::SetObjectActive(green.Get(), !isRed);
}

void AlertorItem::SetModelEnabled(bool value) { core::ZPTransform::SetObjectActive(model.Get(), value); }

}  // namespace play
