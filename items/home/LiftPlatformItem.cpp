/*
 * Animates two lifts between fixed poses, sharing a one-second timer. In both, ResetState applies
 * the saved stop at once, while a tap records the start and target pose and LateUpdate blends
 * between them. The scissor lift offsets its parts from their authored heights; the boom lift
 * turns a pole and hangs its parts on the pole's end point. The state changes when a move starts,
 * so a save during a move holds the destination.
 */
#include "items/home/LiftPlatformItem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "engine/Time.h"

namespace items {

namespace {
constexpr float MOVE_TIME = 1.0f;

// A missing node counts as height 0, so a model without that part still initialises.
float LocalY(const engine::Node* node) { return node ? node->GetLocalPosition().y : 0.0f; }

// One step of a one-second move: the share done, and whether it has ended.
float StepMove(float& animTimer, bool& isPlayAnim) {
  // Capping the timer makes the last share exactly 1. The flag is cleared on that same step, and
  // the caller still draws the final pose with the returned value. A quarter of a second into the
  // move the share is 0.25.
  animTimer = std::min(animTimer + engine::Time::GetDeltaTime(), MOVE_TIME);
  if (animTimer >= MOVE_TIME) isPlayAnim = false;
  return animTimer / MOVE_TIME;
}

void PlayButtonSound() { core::AudioManager::Instance().PlaySound("sound_btn_1", 0); }

engine::Vector2 WorldXY(const engine::Node* node) {
  if (!node) return engine::Vector2(0.0f, 0.0f);
  const engine::Vector3 p = node->GetPosition();
  return engine::Vector2(p.x, p.y);
}
}  // namespace

// ---- the scissor lift ----

void LiftPlatformItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  pole1 = FindModelChild("Pole1");
  pole2 = FindModelChild("Pole2");
  pole3 = FindModelChild("Pole3");
  pole4 = FindModelChild("Pole4");
  frontTrans = FindModelChild("FrontMask");
  platformTrans = FindModelChild("Platform");
  // The authored heights are the zero level for SetPlatformY, so they are read here before
  // anything shifts the parts.
  originalBackY = LocalY(backMask.Get());
  originalFrontY = LocalY(frontTrans.Get());
  originalPlatformY = LocalY(platformTrans.Get());
}

void LiftPlatformItem::ResetState() {
  BaseItem::ResetState();
  SetState(static_cast<State>(archiveData ? archiveData->state : 0));
}

void LiftPlatformItem::SetState(State val) {
  if (val == state) return;
  state = val;
  const int32_t stop = static_cast<int32_t>(val);
  // A stop out of range is kept in state but moves nothing; PackData writes it back unchanged.
  if (stop < 0 || stop >= STOP_COUNT) return;
  const Pose pose = StopPose(val);
  SetPlatformY(pose.y);
  SetPoleAngle(pose.angle);
}

LiftPlatformItem::Pose LiftPlatformItem::StopPose(State val) const {
  switch (val) {
    case State::Point1:
      return {point1Angle, point1Y};
    case State::Point3:
      return {point3Angle, point3Y};
    default:
      // Point2 and Point4 share the middle pose.
      return {point2Angle, point2Y};
  }
}

void LiftPlatformItem::SetPlatformY(float val) {
  // Offsets from the stored heights, not from the current ones, so repeated calls do not add up.
  // The masks and the platform shift by the same amount and keep their spacing.
  core::ZPTransform::SetLocalY(backMask.Get(), originalBackY + val);
  core::ZPTransform::SetLocalY(frontTrans.Get(), originalFrontY + val);
  core::ZPTransform::SetLocalY(platformTrans.Get(), originalPlatformY + val);
}

void LiftPlatformItem::SetPoleAngle(float angle) {
  // Neighbouring poles turn in opposite directions by the same angle, which keeps the scissor
  // symmetrical.
  core::ZPTransform::SetLocalRotationZ(pole1.Get(), -angle);
  core::ZPTransform::SetLocalRotationZ(pole2.Get(), angle);
  core::ZPTransform::SetLocalRotationZ(pole3.Get(), -angle);
  core::ZPTransform::SetLocalRotationZ(pole4.Get(), angle);
}

void LiftPlatformItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (isPlayAnim) return;
  PlayButtonSound();
  const int32_t stop = static_cast<int32_t>(state);
  // A saved stop the lift does not have: it stays.
  if (stop < 0 || stop >= STOP_COUNT) return;
  isPlayAnim = true;
  animTimer = 0.0f;
  // The old pose is taken before state advances; the remainder wraps the last stop to the first.
  const Pose from = StopPose(state);
  state = static_cast<State>((stop + 1) % STOP_COUNT);
  const Pose to = StopPose(state);
  curAngleVal = from.angle;
  targetAngleVal = to.angle;
  curY = from.y;
  targetY = to.y;
}

void LiftPlatformItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!isPlayAnim) return;
  // isPlayAnim may already be false after this call, so the pose below must not depend on it.
  const float t = StepMove(animTimer, isPlayAnim);
  SetPlatformY(engine::Mathf::Lerp(curY, targetY, t));
  SetPoleAngle(engine::Mathf::Lerp(curAngleVal, targetAngleVal, t));
}

void LiftPlatformItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

// ---- the boom lift ----

void LiftPlatformBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  pole = FindModelChild("Pole");
  polePoint = FindModelChild("Pole/Sprite/Point");
  frontSprite = FindModelChild("FrontMask");
  platformTrans = FindModelChild("Platform");
  const engine::Vector2 point = WorldXY(polePoint.Get());
  // World offsets from the pole's end, measured in the authored pose. SetPoleAngle relies on them
  // to put both parts back in place.
  frontDif = WorldXY(frontSprite.Get()) - point;
  platformDif = WorldXY(platformTrans.Get()) - point;
}

void LiftPlatformBItem::ResetState() {
  BaseItem::ResetState();
  SetState(static_cast<State>(archiveData ? archiveData->state : 0));
}

void LiftPlatformBItem::SetState(State val) {
  if (val == state) return;
  state = val;
  // Any other value is stored without a change of pose.
  if (val == State::Point2) {
    SetPoleAngle(point2Angle);
  } else if (val == State::Point1) {
    SetPoleAngle(point1Angle);
  }
}

void LiftPlatformBItem::SetPoleAngle(float val) {
  // The pole turns first, because the end point's world position is read from the result. The
  // front and the platform are then moved, not turned, so they stay upright: with the point at (2,
  // 3) and an offset of (0.5, 0), a part lands at (2.5, 3).
  core::ZPTransform::SetLocalRotationZ(pole.Get(), val);
  if (!polePoint) return;
  const engine::Vector2 point = WorldXY(polePoint.Get());
  core::ZPTransform::SetXY(frontSprite.Get(), point + frontDif);
  core::ZPTransform::SetXY(platformTrans.Get(), point + platformDif);
}

void LiftPlatformBItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  // Taps during a move are dropped, so every move starts from a resting pose.
  if (isPlayAnim) return;
  PlayButtonSound();
  isPlayAnim = true;
  animTimer = 0.0f;
  if (state == State::Point2) {
    state = State::Point1;
    curAngleVal = point2Angle;
    targetAngleVal = point1Angle;
  } else {
    // Every state but Point2 is treated as Point1 here, so the move starts from point1Angle.
    state = State::Point2;
    curAngleVal = point1Angle;
    targetAngleVal = point2Angle;
  }
}

void LiftPlatformBItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!isPlayAnim) return;
  const float t = StepMove(animTimer, isPlayAnim);
  // The angle is blended rather than the positions, so the platform follows the arc of the pole's
  // end.
  SetPoleAngle(engine::Mathf::Lerp(curAngleVal, targetAngleVal, t));
}

void LiftPlatformBItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

}  // namespace items
