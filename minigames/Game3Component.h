#pragma once
// The wiping game: up to four dirty wounds lie in random slots; the cotton ball, dragged
// over a wound, wipes it fainter with the distance the finger travels until it vanishes
// with a blink. A looping wipe sound plays while the ball rubs a wound.
#include <array>

#include "core/AudioPlayer.h"
#include "engine/SpriteRenderer.h"
#include "minigames/OperationComponent.h"

namespace minigames {

class Game3Component : public OperationGameComponent {
  ENGINE_COMPONENT_NO_FIELDS(Game3Component, OperationGameComponent)

 public:
  // The cotton ball's local range.
  static constexpr float MIN_X = -2.0f;
  static constexpr float MAX_X = 2.0f;
  static constexpr float MIN_Y = -2.94f;
  static constexpr float MAX_Y = 3.76f;
  // Finger travel that wipes a whole wound away.
  static constexpr float WIPE_DISTANCE = 10.0f;
  static constexpr float MAX_WOUND_ANGLE = 45.0f;

  engine::Ref<engine::Node> cottonBall;
  // wound1 … wound4 and their sprites; any may be missing.
  std::array<engine::Ref<engine::Node>, 4> wounds;
  std::array<engine::Ref<engine::SpriteRenderer>, 4> woundSprites;
  bool isTouchCottonBall = false;
  engine::Ref<engine::SpriteRenderer> touchWound;
  engine::Vector2 lastTouchPoint;
  core::AudioPlayer audioPlayer;
  float moveDis = 0.0f;
  float newX = 0.0f;
  float newY = 0.0f;

  // Lays out the wounds.
  void Awake() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchMove(scene::TouchEventData& touchEventData) override;
  // The effects, then the wipe sound.
  void Leave() override;
  void OnDestroy() override;

  // A random point of slot 0..3; (0, 0) for any other index.
  static engine::Vector2 GetWoundPosition(int32_t index);

 private:
  void StartWipeSound();
  void StopWipeSound();
  // The index of `node` among the wounds; -1 when it is none of them.
  int32_t WoundIndex(const engine::Node* node) const;
};

}  // namespace minigames
