#pragma once
// A badge that pulses: its node's scale grows to (1 + range) times the scale it started
// with and back, once per 1 ÷ speed seconds.
#include "engine/Component.h"
#include "engine/Math.h"

namespace core {

class ZoomInOutObject : public engine::Behaviour {
  ENGINE_COMPONENT(ZoomInOutObject, engine::Behaviour)

 public:
  void Start() override;
  void Update() override;

  float timer1 = 0.0f;
  float timer2 = 0.0f;
  float percent = 0.0f;
  float speed = 1.0f;
  float range = 0.0f;
  engine::Vector3 originalScale;
};

}  // namespace core
