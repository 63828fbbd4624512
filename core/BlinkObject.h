#pragma once
// An eye that blinks: it waits a whole number of seconds (3 to 7), then squeezes its node's
// height to nothing in 0.2 s and opens it again in the next 0.2 s, at the physics step rate.
#include "engine/Component.h"

namespace core {

class BlinkObject : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(BlinkObject, engine::Behaviour)

 public:
  static constexpr float CLOSE_TIME = 0.2f;
  static constexpr float OPEN_TIME = 0.4f;

  // A new wait: a whole number of seconds drawn uniformly from 3 to 7.
  float ResetTime() const;

  void Start() override;
  void FixedUpdate() override;

  // Seconds left of the wait, or seconds into the blink.
  float time = 0.0f;
  bool isBlink = false;
};

}  // namespace core
