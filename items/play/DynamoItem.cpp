/*
 * Turns finger movement around a wheel into a target angle, which LateUpdate then follows at a
 * limited speed. The degrees the wheel turned in a frame, kept in difVal, drive both the needle's
 * swing and the colour blend, so both depend on real movement and not on the touch itself. When
 * the wheel stands still the needle returns to 0 and the blend pauses where it is. The blended
 * colour goes to the tank and the poured water alike.
 */
#include "items/play/DynamoItem.h"

#include <algorithm>
#include <cmath>

#include "core/ZPTransform.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "scene/TouchEventData.h"

namespace play {

namespace {
using engine::Mathf;
}

void DynamoItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  WaterDispenserItem::Init(std::move(data));
  wheel = FindModelChild("Wheel");
  pointer = FindModelChild("Pointer");
  engine::Node* liquid = FindModelChild("Liquid");
  liquidSprite = liquid ? liquid->GetComponent<engine::SpriteRenderer>() : nullptr;
  engine::SpriteRenderer* tank = liquidSprite.Get();
  // Gives the poured water the tank's colour from the start, before any blend step has set it.
  if (engine::SpriteRenderer* poured = waterSprite.Get(); poured && tank) poured->SetColor(tank->GetColor());
}

void DynamoItem::LateUpdate() {
  WaterDispenserItem::LateUpdate();
  const float dt = engine::Time::GetDeltaTime();
  if (curVal == targetVal) {
    difVal = 0.0f;
    RestNeedle(dt);
    return;
  }
  const float old = curVal;
  // Moves the short way round, by at most WHEEL_SPEED * dt: 6 degrees in a frame of 1/60 s.
  SetWheelAngle(Mathf::MoveTowardsAngle(curVal, targetVal, WHEEL_SPEED * dt));
  const float diff = old - curVal;
  difVal = std::fabs(diff);
  // The target is not reached but nothing moved, as with a delta time of 0.
  if (diff == 0.0f) {
    RestNeedle(dt);
    return;
  }
  StepNeedle(dt);
  StepLiquid(dt);
}

void DynamoItem::StepNeedle(float dt) {
  pointerTimer += dt;
  // The needle changes direction after a random 0.8 to 1.5 s, which makes the jitter irregular.
  if (pointerTimer > waitTimer) {
    pointerTimer = 0.0f;
    waitTimer = engine::Random::Range(MIN_WAIT, MAX_WAIT);
    pointerMoveLeft = !pointerMoveLeft;
  }
  // A wheel turn of 3 degrees in the frame gives 30 degrees a second; from 5 degrees on it stays
  // at 50.
  const float speed = Mathf::Clamp(difVal * NEEDLE_GAIN, 0.0f, MAX_NEEDLE_SPEED);
  const float angle = curPointerAngle + (pointerMoveLeft ? -speed : speed) * dt;
  SetPointerAngle(Mathf::Clamp(angle, static_cast<float>(MIN_ANGLE), static_cast<float>(MAX_ANGLE)));
}

void DynamoItem::StepLiquid(float dt) {
  // At 5 degrees a frame the timer grows by 0.5 a second, so one blend takes 2 s; at 2.5 degrees
  // it takes 4 s.
  liquidTimer += dt * Mathf::Clamp(difVal, 0.0f, MAX_LIQUID_STEP) / LIQUID_RATE;
  // Must run before GetEndColor, since it wraps the index: at index 6 it sets 0, and the end
  // colour is then entry 1. As two arguments of one call their order would be open.
  const engine::Color32 from = GetStartColor();
  const engine::Color32 colour = engine::Color32::Lerp(from, GetEndColor(), liquidTimer);
  if (engine::SpriteRenderer* tank = liquidSprite.Get()) tank->SetColor32(colour);
  if (engine::SpriteRenderer* poured = waterSprite.Get()) poured->SetColor32(colour);
  // The end colour is reached and becomes the next start colour. The index may stand at 6 until
  // GetStartColor wraps it.
  if (liquidTimer >= 1.0f) {
    liquidTimer = 0.0f;
    ++liquidColorIndex;
  }
}

void DynamoItem::RestNeedle(float dt) {
  if (curPointerAngle == 0.0f) return;
  SetPointerAngle(Mathf::MoveTowardsAngle(curPointerAngle, 0.0f, NEEDLE_REST_SPEED * dt));
}

void DynamoItem::TouchDown(scene::TouchEventData& touchEventData) {
  WaterDispenserItem::TouchDown(touchEventData);
  // Sets the reference angle, so the first move counts just the turn made since the touch began.
  lastTouchAngle = CalAngle(touchEventData.curPos.x, touchEventData.curPos.y);
  ResetParam();
  PlayDragEffect(DRAG_EFFECT_Z, 0);
  PlayDragSound();
}

void DynamoItem::TouchMove(scene::TouchEventData& touchEventData) {
  WaterDispenserItem::TouchMove(touchEventData);
  touchAngle = CalAngle(touchEventData.curPos.x, touchEventData.curPos.y);
  const float wheelAngle = wheel ? wheel->GetLocalEulerAngles().z : 0.0f;
  // Adds the finger's turn to the wheel's present angle. Crossing the +x axis needs no special
  // case: with the wheel at 90 and the finger going from 359 to 1, the target is -268, the same
  // direction as 92.
  targetVal = wheelAngle + touchAngle - lastTouchAngle;
  lastTouchAngle = touchAngle;
}

void DynamoItem::TouchUp(scene::TouchEventData& touchEventData) {
  WaterDispenserItem::TouchUp(touchEventData);
  StopDragEffect();
  StopDragSound();
}

engine::Color32 DynamoItem::GetBodyColor() {
  if (engine::SpriteRenderer* tank = liquidSprite.Get()) return engine::Color32(tank->GetColor());
  return WaterDispenserItem::GetBodyColor();
}

float DynamoItem::CalAngle(float x, float y) const {
  const engine::Vector3 centre = wheel ? wheel->GetPosition() : GetPosition();
  const engine::Vector2 to(x - centre.x, y - centre.y);
  const float length = to.Magnitude() * angleDir.Magnitude();
  float angle = 0.0f;
  // A touch exactly on the centre has no direction and counts as 0 degrees.
  if (length > 1e-15f) {
    // The clamp keeps rounding from pushing the cosine past 1, where acos gives NaN.
    angle = std::acos(Mathf::Clamp(engine::Vector2::Dot(angleDir, to) / length, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  // acos covers 0 to 180 only, so points below the centre are mirrored: straight down gives 90 and
  // becomes 270.
  return y < centre.y ? 360.0f - angle : angle;
}

void DynamoItem::ResetParam() {
  pointerTimer = 0.0f;
  waitTimer = engine::Random::Range(MIN_WAIT, MAX_WAIT);
}

void DynamoItem::SetWheelAngle(float angle) {
  curVal = angle;
  core::ZPTransform::SetLocalRotationZ(wheel.Get(), angle);
}

void DynamoItem::SetPointerAngle(float value) {
  curPointerAngle = value;
  core::ZPTransform::SetLocalRotationZ(pointer.Get(), value);
}

engine::Color32 DynamoItem::GetStartColor() {
  if (liquidColorIndex >= static_cast<int32_t>(colors.size())) liquidColorIndex = 0;
  return colors[static_cast<size_t>(liquidColorIndex)];
}

engine::Color32 DynamoItem::GetEndColor() const {
  const size_t next = static_cast<size_t>(liquidColorIndex) + 1;
  return colors[next < colors.size() ? next : 0];
}

}  // namespace play
