#pragma once
// The tile pairing game: two pairs of halves slide sideways on their rails until each half
// meets its partner, where the pair joins and blinks.
#include "minigames/OperationComponent.h"

namespace minigames {

class Game5Component : public OperationGameComponent {
  ENGINE_COMPONENT_NO_FIELDS(Game5Component, OperationGameComponent)

 public:
  // The halves' rails, local x.
  static constexpr float MIN_1_A_X = -1.33f;
  static constexpr float MAX_1_A_X = 1.37f;
  static constexpr float MIN_1_B_X = -1.8f;
  static constexpr float MAX_1_B_X = 1.8f;
  static constexpr float MIN_2_A_X = -1.42f;
  static constexpr float MAX_2_A_X = 1.24f;
  static constexpr float MIN_2_B_X = -0.9f;
  static constexpr float MAX_2_B_X = 3.3f;
  // A half this near its partner joins it.
  static constexpr float SNAP_DISTANCE = 0.1f;

  engine::Ref<engine::Node> tile1A;
  engine::Ref<engine::Node> tile1B;
  engine::Ref<engine::Node> tile2A;
  engine::Ref<engine::Node> tile2B;
  engine::Ref<engine::Node> selectTile;
  engine::Ref<engine::Node> targetTile;
  bool tile1Complete = false;
  bool tile2Complete = false;
  engine::Vector2 lastTouchPoint;
  float minX = 0.0f;
  float maxX = 0.0f;
  float newX = 0.0f;
  float newY = 0.0f;

  // Puts each half at a random place on its rail.
  void Awake() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchMove(scene::TouchEventData& touchEventData) override;

 private:
  // Takes `half` when its pair is not joined yet.
  void Select(engine::Node* half, engine::Node* partner, bool complete, float railMin, float railMax);
};

}  // namespace minigames
