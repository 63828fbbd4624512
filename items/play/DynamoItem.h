#pragma once
// A hand-cranked generator: the child turns its "Wheel" by circling a finger around it, the
// gauge "Pointer" jitters while the wheel turns and settles back when it stops, and the
// liquid in the "Liquid" tank slowly blends through six colours; the dispenser pours that
// colour into cups under its outlet. Nothing of it is saved.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/Math.h"
#include "items/framework/WaterDispenserItem.h"

namespace play {

class DynamoItem : public items::WaterDispenserItem {
  ENGINE_COMPONENT_NO_FIELDS(DynamoItem, items::WaterDispenserItem)

 public:
  static constexpr int32_t MIN_ANGLE = -60;
  static constexpr int32_t MAX_ANGLE = 60;
  // Degrees a second the wheel turns towards the finger.
  static constexpr float WHEEL_SPEED = 360.0f;
  // The needle's speed: this many times the wheel's turn of the frame, at most MAX_NEEDLE_SPEED.
  static constexpr float NEEDLE_GAIN = 10.0f;
  static constexpr float MAX_NEEDLE_SPEED = 50.0f;
  static constexpr float NEEDLE_REST_SPEED = 30.0f;
  static constexpr float MIN_WAIT = 0.8f;
  static constexpr float MAX_WAIT = 1.5f;
  // A turn of MAX_LIQUID_STEP degrees a frame or more blends one colour in 1 / (step / 10) s.
  static constexpr float MAX_LIQUID_STEP = 5.0f;
  static constexpr float LIQUID_RATE = 10.0f;
  static constexpr float DRAG_EFFECT_Z = -0.0004f;

  float touchAngle = 0.0f;
  float lastTouchAngle = 0.0f;
  engine::Ref<engine::Node> wheel;
  float curVal = 0.0f;
  float targetVal = 0.0f;
  float difVal = 0.0f;
  engine::Ref<engine::Node> pointer;
  float curPointerAngle = 0.0f;
  float waitTimer = 0.0f;
  float pointerTimer = 0.0f;
  bool pointerMoveLeft = false;
  float liquidTimer = 0.0f;
  engine::Ref<engine::SpriteRenderer> liquidSprite;
  int32_t liquidColorIndex = 0;
  std::array<engine::Color32, 6> colors{{
      {82, 220, 180, 255},
      {255, 151, 57, 255},
      {197, 176, 255, 255},
      {45, 170, 173, 255},
      {255, 223, 87, 255},
      {227, 81, 82, 255},
  }};
  engine::Vector2 angleDir{1.0f, 0.0f};

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchMove(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  // The tank's colour when it has one.
  engine::Color32 GetBodyColor() override;

  // The finger's polar angle around the wheel, counter-clockwise from +x, in [0, 360).
  float CalAngle(float x, float y) const;
  void ResetParam();
  void SetWheelAngle(float angle);
  void SetPointerAngle(float value);
  // The colour the blend starts from (the index wrapped to 0 past the last) and the next one.
  engine::Color32 GetStartColor();
  engine::Color32 GetEndColor() const;

 private:
  // The wheel turned this frame: the needle's burst and the liquid's blend.
  void StepNeedle(float dt);
  void StepLiquid(float dt);
  // The wheel did not turn: the needle settles back to 0.
  void RestNeedle(float dt);
};

}  // namespace play
