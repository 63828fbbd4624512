#pragma once
// A dial telephone: a tap turns the dial "Wheel" out to a random angle at 360 degrees a
// second and lets it spring back at 270.
#include <memory>

#include "items/framework/BaseItem.h"

namespace items {

class DialTelephoneItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(DialTelephoneItem, BaseItem)

 public:
  static constexpr float ROTATE_SPEED = 360.0f;
  static constexpr float BACK_SPEED = 270.0f;
  // The dial turns out to a whole angle in [MIN_DIAL_ANGLE, MAX_DIAL_ANGLE].
  static constexpr int32_t MIN_DIAL_ANGLE = -320;
  static constexpr int32_t MAX_DIAL_ANGLE = -100;

  engine::Ref<engine::Node> wheel;
  float rotateVal = 0.0f;
  // Below 0 while dialling.
  float rotateAngle = 0.0f;
  bool isBack = false;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
};

}  // namespace items
