/*
 * Advances a clock by frame time × speed and turns the node by a piecewise-linear curve of it,
 * restarting at CYCLE.
 */
#include "core/ShakeObject.h"

#include "engine/Node.h"
#include "engine/Time.h"

namespace core {

void ShakeObject::Reflect(engine::TypeBuilder<ShakeObject>& t) {
  t.Field("speed", &ShakeObject::speed).Field("angle", &ShakeObject::angle);
}

// Neighbouring pieces meet at ±0.2, so the node never jumps: at t = 0.6 and angle 30 it stands at
// -6 degrees.
float ShakeObject::Curve(float t) {
  if (t < 0.2f) return t;
  if (t < 0.6f) return 0.4f - t;
  if (t < 1.0f) return t - 0.8f;
  if (t < 1.4f) return 1.2f - t;
  return t - 1.6f;
}

void ShakeObject::Update() {
  time += engine::Time::GetDeltaTime() * speed;
  if (time >= CYCLE) {
    GetNode()->SetEulerAngles({0.0f, 0.0f, 0.0f});
    time = 0.0f;
    return;
  }
  GetNode()->SetEulerAngles({0.0f, 0.0f, angle * Curve(time)});
}

}  // namespace core
