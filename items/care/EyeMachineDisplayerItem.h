#pragma once
// The eye screen: the card's picture, blurred by how far two knobs stand from hidden targets;
// the knobs follow the finger up and down within their limits and are saved.
#include <cstdint>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "core/SpriteAssets.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class EyeMachineDisplayerItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(EyeMachineDisplayerItem, BaseItem)

 public:
  enum class TouchType : int32_t { Static = 0, LeftTouch = 1, RightTouch = 2 };
  // Blur per unit of knob distance from its target, and the strongest blur.
  static constexpr float BLUR_PER_UNIT = 0.006f;
  static constexpr float MAX_BLUR = 0.01f;

  // ---- fields, in order ----
  float SCALE_MIN_Y = -0.8f;
  float SCALE_MAX_Y = 0.8f;
  // How far a new target lies from its knob.
  float SCALE_Y = 0.8f;
  TouchType touchType = TouchType::Static;
  engine::Ref<engine::Node> displayer;
  engine::Ref<engine::Node> btnLeft;
  engine::Ref<engine::Node> leftScale;
  engine::Ref<engine::Node> btnRight;
  engine::Ref<engine::Node> rightScale;
  float lastTouchY = 0.0f;
  float leftScaleY = 0.0f;
  float rightScaleY = 0.0f;
  float targetLeftY = 0.0f;
  float targetRightY = 0.0f;
  engine::Ref<engine::SpriteRenderer> blurImage;
  engine::Ref<core::SpriteAssets> spriteAssets;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchMove(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // The knob goes to y within the limits; the blur follows.
  void SetLeftScaleY(float y);
  void SetRightScaleY(float y);
  void SetDisplayerActive(bool on);
  // Shows the picture named by `id` with new targets; 0 hides it.
  void SetImageId(int32_t id);
  void CheckBlurImage();

 private:
  // A target SCALE_Y from the knob at y, the side chosen by a coin flip, within the limits.
  float NewTarget(float y) const;
};

}  // namespace items::care
