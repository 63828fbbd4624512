#pragma once
// The face: brow, eyes, nose, mouth and an extra feature, with the shared state sprites
// (closed, happy and ill eyes, open and ill mouth, ill brow) and the face animation.
#include <array>
#include <cstdint>
#include <memory>

#include "characters/CharacterComponent.h"

namespace characters {

// One drawable look of a face feature: a sprite (or none) and its node's local offset.
class FaceSpriteData {
 public:
  FaceSpriteData() = default;
  FaceSpriteData(std::shared_ptr<engine::Sprite> sprite, float x, float y) : sprite(std::move(sprite)), x(x), y(y) {}

  std::shared_ptr<engine::Sprite> sprite;
  float x = 0.0f;
  float y = 0.0f;
};

class Face : public CharacterComponent {
 public:
  enum class State : int32_t { Default = 0, Blink = 1, Eat = 2, Sleep = 3, Happy = 4 };
  enum class EyeState : int32_t { Normal = 0, Close = 1, Happy = 2, Ill = 3 };
  enum class MouthState : int32_t { Normal = 0, Open = 1, Ill = 2 };
  enum class BrowState : int32_t { Normal = 0, Ill = 1 };

  explicit Face(engine::Node* node);

  int32_t browId = 0;
  int32_t eyeId = 0;
  int32_t mouthId = 0;
  int32_t noseId = 0;
  int32_t featureId = 0;
  engine::Ref<engine::Node> eye;
  engine::Ref<engine::Node> brow;
  engine::Ref<engine::Node> mouth;
  engine::Ref<engine::Node> nose;
  engine::Ref<engine::Node> feature;
  engine::Ref<engine::SpriteRenderer> eyeSprite;
  engine::Ref<engine::SpriteRenderer> browSprite;
  engine::Ref<engine::SpriteRenderer> mouthSprite;
  engine::Ref<engine::SpriteRenderer> noseSprite;
  engine::Ref<engine::SpriteRenderer> featureSprite;
  // Indexed by EyeState, MouthState and BrowState; a null entry is an empty slot.
  std::array<std::unique_ptr<FaceSpriteData>, 4> eyeSprites;
  std::array<std::unique_ptr<FaceSpriteData>, 3> mouthSprites;
  std::array<std::unique_ptr<FaceSpriteData>, 2> browSprites;
  EyeState eyeState = EyeState::Normal;
  MouthState mouthState = MouthState::Normal;
  BrowState browState = BrowState::Normal;
  State state = State::Default;
  float animTimer = 0.0f;
  bool isClosing = false;
  int32_t eatTimer = 0;
  bool isIll = false;

  // ---- look ----
  void SetBrow(int32_t id);
  void SetEye(int32_t id);
  void SetMouth(int32_t id);
  void SetNose(int32_t id);
  void SetFeature(int32_t id);
  void ResetEye();
  void ResetMouth();
  void ResetBrow();
  void ChangeEyeState(EyeState value);
  void ChangeMouthState(MouthState value);
  void ChangeBrowState(BrowState value);
  void IsIll(bool val);
  // The box colliders on the face node and on the mouth node.
  void SetBoxColliderEnabled(bool val);

  // ---- animation ----
  void ChangeAnimation(State value);
  // One frame of the face animation, with the engine's frame time.
  void LatedUpdate();
};

}  // namespace characters
