#pragma once
// An arm: upper and lower arm with their sleeves and the take point, its pose state and
// the swing that dragging and falling give it.
#include <cstdint>
#include <vector>

#include "characters/CharacterComponent.h"

namespace items {
class BaseItem;
}
namespace scene {
class BodyData;
}

namespace characters {

class Hand : public CharacterComponent {
 public:
  static constexpr float MOVE_SPEED = 180.0f;
  static constexpr float POWER_FACTOR = 20.0f;
  static constexpr float DECELERATION = 140.0f;
  static constexpr float FOLLOW_ITEM_MOVE_SPEED = 90.0f;
  static constexpr float FOLLOW_ITEM_ANGLE = 50.0f;
  static constexpr float TAKE_UPPER_ANGELE = 30.0f;
  static constexpr float TAKE_LOWER_ANGELE = 80.0f;
  static constexpr float NORMAL_UPPER_ANGLE = 30.0f;

  enum class Dir : int32_t { Left = 0, Right = 1 };
  enum class State : int32_t { Default = 0, Take = 1, LieLeft = 2, LieRight = 3 };

  Hand(engine::Node* node, Dir dir);

  Dir dir = Dir::Left;
  State state = State::Default;
  engine::Ref<engine::Node> takePoint;
  int32_t clothingId = 0;
  int32_t bodyId = 0;
  engine::Ref<engine::Node> upperArm;
  engine::Ref<engine::SpriteRenderer> upperArmSprite;
  engine::Ref<engine::Node> upperArmClothing;
  engine::Ref<engine::SpriteRenderer> upperArmClothingSprite;
  engine::Ref<engine::Node> lowerArm;
  engine::Ref<engine::SpriteRenderer> lowerArmSprite;
  engine::Ref<engine::Node> lowerArmClothing;
  engine::Ref<engine::SpriteRenderer> lowerArmClothingSprite;
  // An item hovering at the hand, and the held item.
  engine::Ref<items::BaseItem> targetItem;
  engine::Ref<items::BaseItem> takeItem;

  // Swing: still to go upward or downward, the last frame's steps, the arm's angle and its
  // rest and limits.
  float eachUpAngle = 0.0f;
  float upAngle = 0.0f;
  float eachDownAngle = 0.0f;
  float downAngle = 0.0f;
  float upperAngle = 30.0f;
  float normalUpperAngle = 30.0f;
  float minUpperAngle = 10.0f;
  float maxUpperAngle = 84.0f;

  // ---- look ----
  void SetVisible(bool val);
  void SetBody(const scene::BodyData* upperRow, const scene::BodyData* lowerRow, engine::Color32 color);
  void SetColor(engine::Color32 color);
  void SetClothing(int32_t topsId);
  void SetClothing(int32_t topsId, engine::Node* upperTemplate, engine::Node* lowerTemplate);
  void SetLowerArmClothingVisible(bool val);
  void SetBoxColliderEnabled(bool val);

  // ---- pose ----
  void ChangeState(State value);
  void SetTakeItem(items::BaseItem* item);
  void ChangeToTakeState();
  void SetUpperAngle(float angle);
  void AddUpPower(float val);
  void AddDownPower(float val);
  // One frame of the swing, with the engine's frame time.
  void LatedUpdate();
};

// Declared for the art pipeline's animator slots; it has no behaviour.
class HandAnimator {
 public:
  HandAnimator() = default;
};

}  // namespace characters
