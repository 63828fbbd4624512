/*
 * Turns a node about z from an angle it accumulates itself, overwriting the node's other angles
 * with zero.
 */
#include "core/RotateObject.h"

#include "engine/Node.h"
#include "engine/Time.h"

namespace core {

void RotateObject::Reflect(engine::TypeBuilder<RotateObject>& t) {
  t.Field("isLeft", &RotateObject::isLeft).Field("speed", &RotateObject::speed);
}

void RotateObject::Update() {
  // At speed 5, a 0.02 second frame adds 0.1 degrees.
  const float turn = engine::Time::GetDeltaTime() * speed;
  curRoration += isLeft ? -turn : turn;
  GetNode()->SetEulerAngles({0.0f, 0.0f, curRoration});
}

}  // namespace core
