/*
 * Swings one end ball at a time along half a sine wave and changes balls at the end of each half.
 * A touch starts the motion only at rest, and LateUpdate drives it until the amplitude has died
 * down.
 */
#include "items/play/SwingBallItem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/ZPTransform.h"
#include "core/consts/AudioConst.h"
#include "engine/Time.h"
#include "items/play/PlayItemSupport.h"

namespace play {

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}  // namespace

void SwingBallItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  const std::string& text = itemData()->scriptParams;
  const std::vector<std::string> params = SplitParams(text);
  // Any count other than two keeps the default angles; parameters of 10 and 30 give an amplitude
  // of 20.
  if (!text.empty() && params.size() == 2) {
    MIN_ANGLE = FloatParamAt(*this, params, 0);
    MAX_ANGLE = FloatParamAt(*this, params, 1);
    SHAKE_ANGLE = MAX_ANGLE - MIN_ANGLE;
  }
  leftBall = FindModelChild("BallLeft");
  rightBall = FindModelChild("BallRight");
}

void SwingBallItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (isShake) return;
  PlaySound(core::AudioConst::BTN_1);
  // No amplitude, no swing: the phase speed divides by it.
  if (SHAKE_ANGLE <= 0.0f) return;
  shakeStage = 0;
  curVal = 0.0f;
  isShake = true;
  shakeAngle = SHAKE_ANGLE;
  nextIndex = 0;
}

void SwingBallItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (isShake) UpdateBalls(engine::Time::GetDeltaTime());
}

void SwingBallItem::UpdateBalls(float dt) {
  // The phase runs faster as the amplitude shrinks: the first half swing takes PI / 4, about 0.79
  // seconds, the next nine tenths of that. The cap at PI brings the sine back to about zero, so
  // the ball stops at its resting angle.
  curVal = std::min(curVal + dt * SPEED * (SHAKE_ANGLE / shakeAngle), PI);
  curSinVal = std::sin(curVal);
  if (shakeStage % 2 == 0) {
    core::ZPTransform::SetLocalRotationZ(rightBall.Get(), MIN_ANGLE + curSinVal * shakeAngle);
  } else {
    // The left ball mirrors the right one, so both signs are turned.
    core::ZPTransform::SetLocalRotationZ(leftBall.Get(), -MIN_ANGLE - curSinVal * shakeAngle);
  }
  if (curVal < PI) return;
  curVal = 0.0f;
  ++shakeStage;
  if (shakeAngle > REST_ANGLE) shakeAngle *= DAMPING;
  // Starting from 12 degrees, the amplitude drops below the limit after 26 half swings.
  if (shakeAngle <= REST_ANGLE) {
    shakeAngle = 0.0f;
    isShake = false;
  }
}

}  // namespace play
