/*
 * Plays a damped sine swing in two stages. Touch sets the phase and amplitude, and LateUpdate
 * advances the phase, first to 2π at full amplitude and then from one multiple of π to the next
 * with a shrinking amplitude.
 */
#include "scene/mapview/MapViewSwingItem.h"

#include <cmath>

#include "core/AudioManager.h"
#include "core/ZPTransform.h"
#include "core/consts/AudioConst.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace scene {

namespace {
constexpr float kPi = engine::Mathf::PI;
// Slack for the phase reaching a multiple of π.
constexpr float kPhaseSlack = 0.00001f;
}  // namespace

void MapViewSwingItem::Reflect(engine::TypeBuilder<MapViewSwingItem>& t) {
  t.Field("SHAKE_ANGLE", &MapViewSwingItem::SHAKE_ANGLE);
}

void MapViewSwingItem::Start() { swing = GetNode(); }

void MapViewSwingItem::Touch() {
  if (isShake) return;
  isShake = true;
  shakeAngle = SHAKE_ANGLE;
  shakeStage = 0;
  nextIndex = 0;
  // From phase π the sine is negative until 2π, so the swing starts to the other side.
  curVal = engine::Random::Range(0, 2) == 0 ? kPi : 0.0f;
  core::AudioManager::Instance().PlaySound(core::AudioConst::BTN_1);
}

void MapViewSwingItem::Stop() {
  shakeAngle = 0.0f;
  isShake = false;
}

void MapViewSwingItem::LateUpdate() {
  if (!isShake) return;
  // An amplitude of 0 or less (a bad SHAKE_ANGLE) would make the phase speed infinite.
  if (shakeAngle <= 0.0f) {
    Stop();
    core::ZPTransform::SetLocalRotationZ(swing.Get(), 0.0f);
    return;
  }
  // The phase speeds up as the amplitude shrinks: at 8° of 10° it runs at 4 × 10 / 8 = 5 radians a
  // second.
  curVal += SPEED * engine::Time::GetDeltaTime() * (SHAKE_ANGLE / shakeAngle);
  if (shakeStage == 0) {
    if (curVal >= 2.0f * kPi) {
      curVal = 0.0f;
      shakeAngle = SHAKE_ANGLE;
      shakeStage = 1;
    }
    core::ZPTransform::SetLocalRotationZ(swing.Get(), std::sin(curVal) * shakeAngle);
    return;
  }
  const float rest = static_cast<float>(nextIndex) * kPi;
  // Stopping exactly at the multiple of π, where the sine is practically 0, lets the amplitude
  // change without a visible jump. The first settling frame stops at 0 at once, so 10° becomes 8°
  // before the first half swing.
  if (curVal >= rest) curVal = rest;
  core::ZPTransform::SetLocalRotationZ(swing.Get(), std::sin(curVal) * shakeAngle);
  if (curVal >= rest - kPhaseSlack) {
    ++nextIndex;
    if (shakeAngle > MIN_ANGLE) {
      shakeAngle *= DAMPING;
    } else {
      Stop();
    }
  }
}

}  // namespace scene
