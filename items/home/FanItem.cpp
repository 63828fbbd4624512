/*
 * Turns a node around its z axis with a speed that ramps up and down, separately from the on/off
 * state. A touch flips the state and its sound at once, while LateUpdate keeps advancing speed and
 * angle until the blades have stopped. Init restores state and angle and PackData writes them; the
 * speed is not saved, so a fan loaded running spins up from rest.
 */
#include "items/home/FanItem.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/consts/AttributeName.h"
#include "engine/Time.h"

namespace items {

void FanItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  fan = FindModelChild("Fan");
  SetState(archiveData && archiveData->state == static_cast<int32_t>(State::Rotate) ? State::Rotate : State::Static);
  angle = archiveData ? static_cast<float>(archiveData->intParam1) : 0.0f;
  if (angle != 0.0f && fan) fan->SetEulerAngles({0.0f, 0.0f, angle});
}

void FanItem::SetState(State val) {
  // An unchanged state returns early, so a sound already running is not started again.
  if (val == state) return;
  state = val;
  if (val == State::Rotate) {
    if (itemData() && itemData()->scriptParams == "1") PlayAudio("sound_fan_1", true);
  } else {
    RemoveAudioPlayer();
  }
}

void FanItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  SetState(state == State::Rotate ? State::Static : State::Rotate);
}

void FanItem::LateUpdate() {
  BaseItem::LateUpdate();
  const float dt = engine::Time::GetDeltaTime();
  if (state == State::Rotate) {
    speed = std::min(speed + ACCELERATION * dt, MAX_SPEED);
  } else {
    if (speed <= 0.0f) return;
    speed = std::max(speed - ACCELERATION * dt, 0.0f);
  }
  // Clockwise; held within one turn, as an angle that only grows loses its fractions.
  angle = std::fmod(angle - speed * dt, 360.0f);
  if (fan) fan->SetEulerAngles({0.0f, 0.0f, angle});
}

void FanItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  if (state != State::Static) obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
  const float worldZ = fan ? fan->GetEulerAngles().z : 0.0f;
  // Rounded to whole degrees and kept below a full turn: 359.6 rounds to 360 and is stored as 0.
  obj[core::AttributeName::INT_PARAM_1] = static_cast<int32_t>(std::lround(worldZ)) % 360;
}

}  // namespace items
