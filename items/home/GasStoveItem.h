#pragma once
// Gas stoves: a tap lights or puts out the flame (the part ClickShowItem shows), and the
// burning sound loops while it burns. The knob stove turns its knob to the new position; the
// glow stove's glow pulses while it burns.
#include <memory>

#include "engine/SpriteRenderer.h"
#include "items/framework/ClickShowItem.h"

namespace items {

class GasStoveItem : public ClickShowItem {
  ENGINE_COMPONENT_NO_FIELDS(GasStoveItem, ClickShowItem)

 public:
  // A turn takes 1 / TURN_SPEED seconds.
  static constexpr float TURN_SPEED = 2.0f;

  // ---- fields ----
  static constexpr float CLOSE_ANGLE = 0.0f;
  static constexpr float OPEN_ANGLE = 90.0f;
  engine::Ref<engine::Node> button;
  bool isPlayAnim = false;
  float animTimer = 0.0f;
  float curAngleVal = 0.0f;
  float targetAngleVal = 0.0f;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void PlayQuicklyClickSound() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void SetState(State val) override;

 private:
  void SetKnobAngle(float angle);
};

class GasStoveBItem : public ClickShowItem {
  ENGINE_COMPONENT_NO_FIELDS(GasStoveBItem, ClickShowItem)

 public:
  // A swing of the glow takes 1 / SWING_SPEED seconds.
  static constexpr float SWING_SPEED = 0.5f;
  static constexpr float MIN_ALPHA = 0.4f;
  static constexpr float MAX_ALPHA = 1.0f;

  // ---- fields ----
  float animTimer = 0.0f;
  // The glow is brightening.
  bool isAdd = false;
  engine::Ref<engine::SpriteRenderer> lightSprite;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void PlayQuicklyClickSound() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void SetState(State val) override;
};

}  // namespace items
