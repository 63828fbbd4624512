#pragma once
// A float that bobs: its node rises and falls by `height` above where it was made, either
// as a triangle wave (Normal: up and down once per 1 ÷ speed seconds) or as a sine of
// timer1 (Sine).
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace core {

class FloatObject : public engine::Behaviour {
  ENGINE_COMPONENT(FloatObject, engine::Behaviour)

 public:
  enum class FloatType : int32_t { Normal = 0, Sine = 1 };

  void Awake() override;
  void Update() override;

  engine::Vector3 originalPoint;
  float timer1 = 0.0f;
  float timer2 = 0.0f;
  float percent = 0.0f;
  FloatType floatType = FloatType::Normal;
  float height = 1.0f;
  float speed = 5.0f;
  // Kept with the art; the bobbing does not use them.
  float delay = 0.0f;
  engine::Vector3 originalScale;
};

}  // namespace core
