/*
 * Runs one timer down through the wait and then up through the blink, with isBlink telling which
 * of the two it holds.
 */
#include "core/BlinkObject.h"

#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace core {

float BlinkObject::ResetTime() const { return static_cast<float>(engine::Random::Range(3, 8)); }

void BlinkObject::Start() { time = ResetTime(); }

void BlinkObject::FixedUpdate() {
  const float step = engine::Time::GetFixedDeltaTime();
  engine::Node* node = GetNode();
  if (!isBlink) {
    time -= step;
    if (time <= 0.0f) {
      time = 0.0f;
      isBlink = true;
    }
    return;
  }
  time += step;
  if (time < CLOSE_TIME) {
    // At 0.05 s the height is (0.2 − 0.05) ÷ 0.2 = 0.75.
    node->SetLocalScale({1.0f, (CLOSE_TIME - time) / CLOSE_TIME, 1.0f});
  } else if (time < OPEN_TIME) {
    node->SetLocalScale({1.0f, (time - CLOSE_TIME) / CLOSE_TIME, 1.0f});
  } else {
    // The last opening step can stop short of full height.
    node->SetLocalScale({1.0f, 1.0f, 1.0f});
    isBlink = false;
    time = ResetTime();
  }
}

}  // namespace core
