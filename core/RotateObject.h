#pragma once
// A wheel that turns: its node's world rotation about z grows by `speed` degrees per second
// (shrinks when isLeft).
#include "engine/Component.h"

namespace core {

class RotateObject : public engine::Behaviour {
  ENGINE_COMPONENT(RotateObject, engine::Behaviour)

 public:
  void Update() override;

  // Degrees.
  float curRoration = 0.0f;
  bool isLeft = false;
  // Degrees per second.
  float speed = 5.0f;
};

}  // namespace core
