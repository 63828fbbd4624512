#pragma once
// A leg: upper and lower leg with their trouser pieces, the shoe and the attach point, its
// pose state, the seats under it and its swing.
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

class Leg : public CharacterComponent {
 public:
  static constexpr float POWER_FACTOR = 20.0f;
  static constexpr float MOVE_SPEED = 240.0f;
  static constexpr float DECELERATION = 20.0f;
  static constexpr float LIE_LEFT_UPPER_ANGLE = 20.0f;
  static constexpr float LIE_LEFT_LOWER_ANGLE = 30.0f;

  enum class Dir : int32_t { Left = 0, Right = 1 };
  enum class State : int32_t { Default = 0, ReadyToSit = 1, Sit = 2, LieLeft = 3, LieRight = 4 };

  Leg(engine::Node* node, Dir dir);

  Dir dir = Dir::Left;
  State state = State::Default;
  // Seats under the dragged character.
  std::vector<engine::Ref<items::BaseItem>> targetList;
  bool isHideShoes = false;
  int32_t clothingId = 0;
  int32_t shoesId = 0;
  int32_t bodyId = 0;
  engine::Ref<engine::Node> upperLeg;
  engine::Ref<engine::SpriteRenderer> upperLegSprite;
  engine::Ref<engine::Node> upperLegClothing;
  engine::Ref<engine::SpriteRenderer> upperLegClothingSprite;
  engine::Ref<engine::Node> lowerLeg;
  engine::Ref<engine::SpriteRenderer> lowerLegSprite;
  engine::Ref<engine::Node> lowerLegClothing;
  engine::Ref<engine::SpriteRenderer> lowerLegClothingSprite;
  engine::Ref<engine::Node> shoes;
  engine::Ref<engine::SpriteRenderer> shoesSprite;
  engine::Ref<engine::Node> attachPoint;

  float eachUpAngle = 0.0f;
  float upAngle = 0.0f;
  float eachDownAngle = 0.0f;
  float downAngle = 0.0f;
  float upperAngle = 0.0f;
  float normalUpperAngle = 0.0f;
  float minUpperAngle = -30.0f;
  float maxUpperAngle = 30.0f;

  // ---- look ----
  void SetVisible(bool val);
  void SetBody(const scene::BodyData* upperRow, const scene::BodyData* lowerRow, engine::Color32 color);
  void SetColor(engine::Color32 color);
  void SetClothing(int32_t pantsId);
  void SetClothing(int32_t pantsId, engine::Node* upperTemplate, engine::Node* lowerTemplate);
  void SetShoes(int32_t shoesId);
  void SetShoes(int32_t shoesId, engine::Node* templateNode);
  void SetShoesVisible(bool val);
  void IsHideShoes(bool val);
  void SetLowerLegClothingVisible(bool val);
  void SetBoxColliderEnabled(bool val);
  // The leg node's collider becomes a trigger (true) or solid (false).
  void SetTrigerEnabled(bool val);

  // ---- pose ----
  void ChangeState(State value);
  void AddUpPower(float val);
  void AddDownPower(float val);
  void AddTargetItem(items::BaseItem* item);
  void RemoveTargetItem(items::BaseItem* item);
  // One frame of the swing, with the engine's frame time.
  void LatedUpdate();
};

// Declared for the art pipeline's animator slots; it has no behaviour.
class LegAnimator {
 public:
  LegAnimator() = default;
};

}  // namespace characters
