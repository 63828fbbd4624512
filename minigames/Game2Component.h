#pragma once
// The suture game: three wounds lie in three of four random slots, at random angles; each
// tap on a wound puts a stitch where the finger is, and a wound with all its stitches
// closes with a blink.
#include <vector>

#include "minigames/OperationComponent.h"

namespace minigames {

class Game2Component : public OperationGameComponent {
  ENGINE_COMPONENT_NO_FIELDS(Game2Component, OperationGameComponent)

 public:
  // Stitches each wound needs.
  static constexpr int32_t WOUND_1_NUM = 5;
  static constexpr int32_t WOUND_2_NUM = 4;
  static constexpr int32_t WOUND_3_NUM = 3;
  // A wound's random turn, either way, and a stitch's whole-degree turn range.
  static constexpr float MAX_WOUND_ANGLE = 45.0f;
  static constexpr int32_t MIN_SUTURE_ANGLE = 80;
  static constexpr int32_t MAX_SUTURE_ANGLE = 99;

  engine::Ref<engine::Node> wound1;
  engine::Ref<engine::Node> wound2;
  engine::Ref<engine::Node> wound3;
  std::vector<engine::Ref<engine::Node>> wound1Sutures;
  std::vector<engine::Ref<engine::Node>> wound2Sutures;
  std::vector<engine::Ref<engine::Node>> wound3Sutures;
  engine::Ref<engine::Node> sutureDemo;

  // Lays out the wounds.
  void Awake() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;

  // "Wound3" for 3, "Wound2" for 2, "Wound1" for anything else.
  engine::Node* GetWound(int32_t index) const;
  // A random point of slot 0..3; (0, 0) for any other index.
  static engine::Vector2 GetWoundPosition(int32_t index);
  void CheckWound(engine::Node* wound, std::vector<engine::Ref<engine::Node>>& sutures, int32_t woundNum,
                  engine::Vector2 position);
  engine::Node* CreateSuture(engine::Vector2 position, engine::Node* parent);
};

}  // namespace minigames
