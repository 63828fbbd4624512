#pragma once
// The needle game: five to seven wounds, picked at random, each show a needle; the finger
// pushes a needle along its wound while a pointer beside it grows; a needle pushed all the
// way is drawn in, fades and leaves a blink, one let go before springs back.
#include "minigames/OperationComponent.h"

namespace minigames {

class NeedleObject;

class Game7Component : public OperationGameComponent {
  ENGINE_COMPONENT_NO_FIELDS(Game7Component, OperationGameComponent)

 public:
  // Needles drawn: from MIN_NEEDLES up to, not including, MAX_NEEDLES.
  static constexpr int32_t MIN_NEEDLES = 5;
  static constexpr int32_t MAX_NEEDLES = 8;
  // Direct children of the game's node that are not wounds.
  static constexpr int32_t OTHER_CHILDREN = 3;
  // A needle's rest place in its wound.
  static constexpr float NEEDLE_Y = 0.437f;

  engine::Ref<engine::Node> needleDemo;
  engine::Ref<NeedleObject> touchNeedle;
  engine::Vector2 lastTouchPoint;
  float difX = 0.0f;
  float difY = 0.0f;

  // Puts the needles into random wounds.
  void Awake() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchMove(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;

  // A blink at a finished needle's pointer (world position).
  void Complete(const engine::Vector3& position);
  // Lets go of the held needle, if any.
  void ResetTouchNeedle();
};

}  // namespace minigames
