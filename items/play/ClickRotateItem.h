#pragma once
// A wheel that spins up with each tap and runs down: every tap adds 30 degrees per second
// (at most 360), and the speed falls by 15 degrees per second each second. The wheel is the
// child "Wheel" of the back mask.
#include "items/framework/BaseItem.h"

namespace play {

class ClickRotateItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ClickRotateItem, items::BaseItem)

 public:
  static constexpr float MAX_SPEED = 360.0f;
  static constexpr float ADD_SPEED = 30.0f;
  static constexpr float MINUS_SPEED = 15.0f;

  engine::Ref<engine::Node> wheel;
  float rotateVal = 0.0f;
  float rotateSpeed = 0.0f;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
};

}  // namespace play
