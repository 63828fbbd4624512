#pragma once
// A pendulum that swings out on a tap and dies away: one full swing of the child "Swing" at
// 24 degrees (or the configured amplitude), then half swings, each 80 % of the last, until
// the amplitude is 0.8 degrees or less.
#include <cstdint>

#include "items/framework/BaseItem.h"

namespace play {

class ClickSwingItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ClickSwingItem, items::BaseItem)

 public:
  static constexpr float DEFAULT_SHAKE_ANGLE = 24.0f;
  static constexpr float SPEED = 4.0f;
  // Each half swing keeps this share of the last one's amplitude; at or below the rest
  // amplitude the swing ends.
  static constexpr float DAMPING = 0.8f;
  static constexpr float REST_ANGLE = 0.8f;

  // The amplitude of the first swing, in degrees.
  float SHAKE_ANGLE = DEFAULT_SHAKE_ANGLE;
  bool isShake = false;
  float curVal = 0.0f;
  float curSinVal = 0.0f;
  int32_t nextIndex = 0;
  float shakeAngle = 0.0f;
  int32_t shakeStage = 0;
  engine::Ref<engine::Node> swing;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;

 private:
  void UpdateSwing(float dt);
};

}  // namespace play
