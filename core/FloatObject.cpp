/*
 * Adds a vertical offset, computed from a running phase, to the local position captured at Awake.
 * Each frame starts again from that point, so the motion does not drift.
 */
#include "core/FloatObject.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/Time.h"

namespace core {

void FloatObject::Reflect(engine::TypeBuilder<FloatObject>& t) {
  t.Field("floatType", &FloatObject::floatType)
      .Field("height", &FloatObject::height)
      .Field("speed", &FloatObject::speed)
      .Field("delay", &FloatObject::delay)
      .Field("originalScale", &FloatObject::originalScale);
}

void FloatObject::Awake() { originalPoint = GetNode()->GetLocalPosition(); }

void FloatObject::Update() {
  timer1 += engine::Time::GetDeltaTime() * speed;
  float rise;
  if (floatType == FloatType::Sine) {
    rise = height * std::sin(timer1);
  } else {
    timer2 = engine::Mathf::Repeat(timer1, 1.0f);
    // Folds the phase into a triangle: 0.25 gives 0.5, 0.5 gives the peak 1, and 0.75 gives 0.5
    // again.
    percent = timer2 <= 0.5f ? 2.0f * timer2 : 2.0f * (1.0f - timer2);
    rise = height * percent;
  }
  GetNode()->SetLocalPosition(originalPoint + engine::Vector3(0.0f, rise, 0.0f));
}

}  // namespace core
