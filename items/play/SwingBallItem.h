#pragma once
// A row of hanging balls: a tap knocks the two end balls out in turn, each half swing a
// tenth smaller and shorter than the last, until they rest.
#include <cstdint>
#include <memory>

#include "items/framework/BaseItem.h"

namespace play {

class SwingBallItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(SwingBallItem, items::BaseItem)

 public:
  // Phase speed at full amplitude, radians per second.
  static constexpr float SPEED = 4.0f;
  // Each half swing keeps this share of the last one's amplitude; at or below the rest
  // amplitude the toy stops.
  static constexpr float DAMPING = 0.9f;
  static constexpr float REST_ANGLE = 0.8f;

  // Resting and largest angle of the end balls, and the first amplitude, in degrees.
  float MIN_ANGLE = 8.0f;
  float MAX_ANGLE = 20.0f;
  float SHAKE_ANGLE = 12.0f;
  bool isShake = false;
  float curVal = 0.0f;
  float curSinVal = 0.0f;
  int32_t nextIndex = 0;
  float shakeAngle = 0.0f;
  int32_t shakeStage = 0;
  engine::Ref<engine::Node> leftBall;
  engine::Ref<engine::Node> rightBall;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;

 private:
  void UpdateBalls(float dt);
};

}  // namespace play
