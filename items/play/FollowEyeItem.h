#pragma once
// A face whose eyes look towards the middle of the view and blink now and then: the eye
// sprites move sideways by up to `eyeGap` (fully once the view's middle is 4.8 units away),
// and every 8 to 19 seconds both eyes close and open in 0.2 seconds.
#include <cstdint>

#include "items/framework/BaseItem.h"

namespace play {

class FollowEyeItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(FollowEyeItem, items::BaseItem)

 public:
  static constexpr float MAX_DIST = 4.8f;
  static constexpr float DEFAULT_EYE_GAP = 0.14f;
  // Whole seconds between blinks, both ends included.
  static constexpr int32_t MIN_BLINK_WAIT = 8;
  static constexpr int32_t MAX_BLINK_WAIT = 19;
  // Blink phase per second of frame time, and the phase at which the eyes are shut and
  // open again: 0.1 s closing, 0.1 s opening.
  static constexpr float BLINK_SPEED = 2.0f;
  static constexpr float BLINK_HALF = 0.2f;

  engine::Ref<engine::Node> leftEye;
  engine::Ref<engine::Node> leftEyeSprite;
  engine::Ref<engine::Node> rightEye;
  engine::Ref<engine::Node> rightEyeSprite;
  float eyeGap = DEFAULT_EYE_GAP;
  float dist = 0.0f;
  float blinkTimer = 0.0f;
  bool isBlink = false;
  float tempDist = 0.0f;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;

  void SetEyeScale(float x, float y, float z);
  void SetEye(float val);
  static float ResetTime();

 private:
  float ViewDistance() const;
  void UpdateBlink();
};

}  // namespace play
