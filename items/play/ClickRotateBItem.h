#pragma once
// A part that tips over and back on a tap: the child "RotateObj" turns to -30 degrees in a
// quarter second and back in another.
#include "items/framework/BaseItem.h"

namespace play {

class ClickRotateBItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ClickRotateBItem, items::BaseItem)

 public:
  // Per second of each half: a half takes 0.25 seconds.
  static constexpr float HALF_SPEED = 4.0f;

  engine::Ref<engine::Node> rotateObj;
  bool isPlayAnim = false;
  bool isBack = false;
  float animTimer = 0.0f;
  float rotateVal = -30.0f;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
};

}  // namespace play
