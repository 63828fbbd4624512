/*
 * A tap sets up the swing and LateUpdate advances it through UpdateSwing. Stage 0 swings at full
 * amplitude until the phase reaches two pi; stage 1 then goes from one multiple of pi to the next
 * and lowers the amplitude at each.
 */
#include "items/play/ClickSwingItem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/ZPTransform.h"
#include "core/consts/AudioConst.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "items/play/PlayItemSupport.h"

namespace play {

namespace {
constexpr float PI = std::numbers::pi_v<float>;
// A half swing counts as done this close to its end phase.
constexpr float PHASE_EPSILON = 0.00001f;
}  // namespace

void ClickSwingItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  if (std::optional<float> angle = ParseFloatParam(itemData()->scriptParams)) SHAKE_ANGLE = *angle;
  swing = FindModelChild("Swing");
}

void ClickSwingItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (isShake) return;
  PlaySound(core::AudioConst::BTN_1);
  // No amplitude, no swing: the phase speed divides by it.
  if (SHAKE_ANGLE <= 0.0f) return;
  isShake = true;
  shakeStage = 0;
  shakeAngle = SHAKE_ANGLE;
  nextIndex = 0;
  // Starting at pi makes the sine negative first, so the direction is random; stage 0 then lasts
  // only half a turn of phase.
  curVal = engine::Random::Range(0, 2) == 0 ? PI : 0.0f;
}

void ClickSwingItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (isShake) UpdateSwing(engine::Time::GetDeltaTime());
}

void ClickSwingItem::UpdateSwing(float dt) {
  // The phase runs faster as the amplitude shrinks.
  curVal += dt * SPEED * (SHAKE_ANGLE / shakeAngle);
  if (shakeStage == 0) {
    if (curVal >= 2.0f * PI) {
      curVal = 0.0f;
      shakeAngle = SHAKE_ANGLE;
      shakeStage = 1;
    }
    curSinVal = std::sin(curVal);
    core::ZPTransform::SetLocalRotationZ(swing.Get(), curSinVal * shakeAngle);
    return;
  }
  const float end = static_cast<float>(nextIndex) * PI;
  // Stopping at the multiple of pi, where the sine is about zero, lets the amplitude change
  // without a visible jump.
  curVal = std::min(curVal, end);
  curSinVal = std::sin(curVal);
  core::ZPTransform::SetLocalRotationZ(swing.Get(), curSinVal * shakeAngle);
  if (curVal < end - PHASE_EPSILON) return;
  // The first pass has its end at 0 and only damps, so after 24 degrees the half swings run at
  // 19.2, 15.36 and so on.
  ++nextIndex;
  if (shakeAngle > REST_ANGLE) shakeAngle *= DAMPING;
  if (shakeAngle <= REST_ANGLE) {
    // The phase step divides by this value, so isShake has to be cleared along with it.
    shakeAngle = 0.0f;
    isShake = false;
  }
}

}  // namespace play
