/*
 * Both hands follow one shared phase, so they swing in step and differ only in range, while the
 * blink runs on its own timer.
 */
#include "scene/mapview/MapViewCharacter.h"

#include "core/ZPTransform.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "scene/mapview/MapSceneryUtil.h"

namespace scene {

void MapViewCharacter::Start() {
  engine::Node* node = GetNode();
  leftHand = node->FindChild("LeftHand");
  rightHand = node->FindChild("RightHand");
  eye = node->FindChild("Eye");
  core::ZPTransform::SetLocalRotationZ(rightHand.Get(), 0.0f);
  core::ZPTransform::SetLocalScaleX(rightHand.Get(), 1.0f);
}

void MapViewCharacter::Update() {
  const float dt = engine::Time::GetDeltaTime();
  animTimer += dt;
  // Subtracting keeps the overshoot, so the wave doesn't drift.
  if (animTimer >= 1.0f) animTimer -= 1.0f;
  // A triangle wave from 0 up to 0.5 and back. At 0.25 both hands are at 0°; at 0.5 they reach 2°
  // and 9°.
  const float q = animTimer <= 0.5f ? animTimer : 1.0f - animTimer;
  core::ZPTransform::SetLocalRotationZ(leftHand.Get(), 8.0f * q - 2.0f);
  core::ZPTransform::SetLocalRotationZ(rightHand.Get(), 36.0f * q - 9.0f);
  MapSceneryUtil::StepBlink(eye.Get(), blinkTimer, isBlink, dt);
}

}  // namespace scene
