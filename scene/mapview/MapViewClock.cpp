/*
 * Turns local time into rotations of three hands. Start sets them all, so the clock is right
 * before its first tick, and LateUpdate then reads the time again about once a second instead of
 * counting it up itself.
 */
#include "scene/mapview/MapViewClock.h"

#include "core/ZPTransform.h"
#include "engine/Node.h"
#include "engine/Time.h"

namespace scene {

void MapViewClock::UpdateSecond(int32_t val) {
  core::ZPTransform::SetLocalRotationZ(second.Get(), -6.0f * static_cast<float>(val));
}

void MapViewClock::UpdateTime(int32_t hourVal, int32_t minuteVal) {
  // The second modulo brings negative hours into 0 to 11: −1 becomes 11.
  const int32_t h = ((hourVal % 12) + 12) % 12;
  const float m = static_cast<float>(minuteVal);
  // Negative angles turn clockwise. At 3:30 the hour hand stands at −360 × 3.5 / 12 = −105°.
  core::ZPTransform::SetLocalRotationZ(hour.Get(), -360.0f * (static_cast<float>(h) + m / 60.0f) / 12.0f);
  core::ZPTransform::SetLocalRotationZ(minute.Get(), -360.0f * m / 60.0f);
}

void MapViewClock::Start() {
  engine::Node* node = GetNode();
  hour = node->FindChild("Hour");
  minute = node->FindChild("Minute");
  second = node->FindChild("Second");
  const engine::LocalDateTime now = engine::Time::GetLocalNow();
  UpdateSecond(now.second);
  UpdateTime(now.hour % 12, now.minute);
}

void MapViewClock::LateUpdate() {
  timer += engine::Time::GetDeltaTime();
  if (timer < 1.0f) return;
  timer = 0.0f;
  const engine::LocalDateTime now = engine::Time::GetLocalNow();
  UpdateSecond(now.second);
  if (now.second == 0) UpdateTime(now.hour % 12, now.minute);
}

}  // namespace scene
