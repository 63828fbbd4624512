#pragma once
// A germ of the germ game: tapped, it loses its collider, rises one unit in half a second,
// then spins and fades for two seconds, leaves a blink at its slot and is gone.
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"

namespace minigames {

class Game1Component;

class GermObject : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(GermObject, engine::Behaviour)

 public:
  // Rise height, and the stages' speeds (per second of the 0..1 timer) and the spin.
  static constexpr float RISE = 1.0f;
  static constexpr float RISE_SPEED = 2.0f;
  static constexpr float FADE_SPEED = 0.5f;
  static constexpr float SPIN_SPEED = 360.0f;

  engine::Ref<Game1Component> clr;
  engine::Ref<engine::Node> box;
  bool isPlayAnim = false;
  // 0 rising, 1 spinning and fading.
  int32_t stage = 0;
  float timer = 0.0f;
  float originalY = 0.0f;
  float targetY = 0.0f;
  float curAngle = 0.0f;
  float curAlpha = 1.0f;
  engine::Ref<engine::SpriteRenderer> sprite;

  void PlayDestoryAnim();
  void Update() override;
};

}  // namespace minigames
