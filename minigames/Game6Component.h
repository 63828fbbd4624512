#pragma once
// The injection game: the syringe is dragged onto a randomly placed target, where it locks;
// taps on the locked syringe cycle the colour of its liquid; pulling the plunger down
// empties it, and the empty syringe blinks.
#include <array>

#include "engine/Math.h"
#include "engine/SpriteRenderer.h"
#include "minigames/OperationComponent.h"

namespace minigames {

class Game6Component : public OperationGameComponent {
  ENGINE_COMPONENT_NO_FIELDS(Game6Component, OperationGameComponent)

 public:
  // The local range of the syringe and of the target.
  static constexpr float MIN_X = -2.37f;
  static constexpr float MAX_X = -0.24f;
  static constexpr float MIN_Y = -3.25f;
  static constexpr float MAX_Y = -1.39f;
  // The syringe this near the target on both axes locks on it.
  static constexpr float SNAP_DISTANCE = 0.1f;
  // The plunger's local height: fill × POLE_RANGE + POLE_EMPTY_Y.
  static constexpr float POLE_RANGE = 1.625f;
  static constexpr float POLE_EMPTY_Y = 2.33f;

  engine::Ref<engine::Node> needleTubing;
  engine::Ref<engine::SpriteRenderer> waterSprite;
  engine::Ref<engine::Node> pole;
  engine::Ref<engine::Node> target;
  float fillAmount = 1.0f;
  bool isMoveComplete = false;
  bool isMoving = false;
  bool isTouching = false;
  bool isComplete = false;
  engine::Vector2 lastTouchPoint;
  int32_t curColorIndex = 0;
  // The liquid's colours, in cycle order.
  static constexpr std::array<engine::Color32, 6> colors{{
      {227, 81, 82, 255},
      {255, 151, 57, 255},
      {197, 176, 255, 255},
      {45, 170, 173, 255},
      {255, 223, 87, 255},
      {82, 220, 180, 255},
  }};
  float newX = 0.0f;
  float newY = 0.0f;

  // Finds the syringe's parts, sets up the fill and places the target.
  void Awake() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchMove(scene::TouchEventData& touchEventData) override;

  void ChangeColor();
  void SetFillAmount(float val);
};

}  // namespace minigames
