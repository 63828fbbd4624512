/*
 * Shifts the eye sprites by the horizontal distance to the camera and runs the blink, both from
 * LateUpdate. blinkTimer has two uses, chosen by isBlink: it counts down the wait in seconds, then
 * counts up the blink's phase.
 */
#include "items/play/FollowEyeItem.h"

#include "core/CameraManager.h"
#include "core/ZPTransform.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "items/play/PlayItemSupport.h"

namespace play {

void FollowEyeItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  leftEye = FindModelChild("LeftEye");
  leftEyeSprite = FindModelChild("LeftEye/Sprite");
  rightEye = FindModelChild("RightEye");
  rightEyeSprite = FindModelChild("RightEye/Sprite");
  if (std::optional<float> gap = ParseFloatParam(itemData()->scriptParams)) eyeGap = *gap;
  // With dist already current, LateUpdate leaves the sprites where the model has them until the
  // distance changes.
  dist = ViewDistance();
  blinkTimer = ResetTime();
}

float FollowEyeItem::ViewDistance() const { return core::CameraManager::Instance().GetPosition().x - GetPosition().x; }

float FollowEyeItem::ResetTime() {
  return static_cast<float>(engine::Random::Range(MIN_BLINK_WAIT, MAX_BLINK_WAIT + 1));
}

void FollowEyeItem::SetEyeScale(float x, float y, float z) {
  core::ZPTransform::SetLocalScaleXYZ(leftEye.Get(), x, y, z);
  core::ZPTransform::SetLocalScaleXYZ(rightEye.Get(), x, y, z);
}

void FollowEyeItem::SetEye(float val) {
  core::ZPTransform::SetLocalX(leftEyeSprite.Get(), val);
  core::ZPTransform::SetLocalX(rightEyeSprite.Get(), val);
}

void FollowEyeItem::LateUpdate() {
  BaseItem::LateUpdate();
  tempDist = ViewDistance();
  if (tempDist != dist) {
    dist = tempDist;
    // With the default gap, a camera 2.4 to the right gives 2.4 / 4.8 * 0.14 = 0.07; beyond 4.8
    // the shift stays at 0.14.
    SetEye(dist == 0.0f ? 0.0f : engine::Mathf::Clamp(dist / MAX_DIST, -1.0f, 1.0f) * eyeGap);
  }
  UpdateBlink();
}

void FollowEyeItem::UpdateBlink() {
  if (!isBlink) {
    // The wait runs on the fixed physics step, once per frame.
    blinkTimer -= engine::Time::GetFixedDeltaTime();
    if (blinkTimer <= 0.0f) {
      blinkTimer = 0.0f;
      isBlink = true;
    }
    return;
  }
  blinkTimer += BLINK_SPEED * engine::Time::GetDeltaTime();
  // Phase 0.1 scales the eyes to half height, 0.2 to zero and 0.3 to half again.
  if (blinkTimer < BLINK_HALF) {
    SetEyeScale(1.0f, (BLINK_HALF - blinkTimer) / BLINK_HALF, 1.0f);
  } else if (blinkTimer < 2.0f * BLINK_HALF) {
    SetEyeScale(1.0f, (blinkTimer - BLINK_HALF) / BLINK_HALF, 1.0f);
  } else {
    // A frame can step past the end of the phase, so full height is set outright.
    SetEyeScale(1.0f, 1.0f, 1.0f);
    isBlink = false;
    blinkTimer = ResetTime();
  }
}

}  // namespace play
