#pragma once
// Front or back hair.
#include <cstdint>

#include "characters/CharacterComponent.h"

namespace scene {
class BodyData;
}

namespace characters {

class Hair : public CharacterComponent {
 public:
  static constexpr int32_t FRONT_Z = -4;
  static constexpr int32_t BACK_Z = 14;
  enum class Dir : int32_t { Front = 0, Back = 1 };

  Hair(engine::Node* node, Dir dir);

  Dir dir = Dir::Front;
  int32_t hairId = 0;
  engine::Color32 color{0, 0, 0, 255};
  engine::Vector3 originalScale{1.0f, 1.0f, 1.0f};
  float hairHeight = 0.0f;

  // A null row clears the sprite, hairId and hairHeight.
  void SetHair(const scene::BodyData* row);
  void SetHair(int32_t id, engine::Node* templateNode);
  void SetHairColor(engine::Color32 color);
  // Only when it changes the node's state.
  void SetHairVisible(bool val);
  bool IsVisibled() const;

 private:
  // hairHeight from the sprite node's y and the drawn bounds.
  void UpdateHairHeight();
};

}  // namespace characters
