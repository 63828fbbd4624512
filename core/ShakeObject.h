#pragma once
// A sign that wiggles: its node turns to +0.2 × angle, over to −0.2 × angle, back to +0.2 ×
// angle and home, then holds still for one frame; one wiggle per 1.6 ÷ speed seconds.
#include "engine/Component.h"

namespace core {

class ShakeObject : public engine::Behaviour {
  ENGINE_COMPONENT(ShakeObject, engine::Behaviour)

 public:
  // Where in the wiggle (time in [0, 1.6)) the node stands, as a fraction of `angle`.
  static float Curve(float t);
  static constexpr float CYCLE = 1.6f;

  void Update() override;

  float speed = 1.0f;
  // Degrees.
  float angle = 30.0f;
  float time = 0.0f;
};

}  // namespace core
