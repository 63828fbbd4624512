/*
 * Drives a node's scale with a triangle wave over accumulated time; Start must run before Update,
 * which multiplies the scale recorded there.
 */
#include "core/ZoomInOutObject.h"

#include "engine/Node.h"
#include "engine/Time.h"

namespace core {

void ZoomInOutObject::Reflect(engine::TypeBuilder<ZoomInOutObject>& t) {
  t.Field("speed", &ZoomInOutObject::speed).Field("range", &ZoomInOutObject::range);
}

void ZoomInOutObject::Start() { originalScale = GetNode()->GetLocalScale(); }

void ZoomInOutObject::Update() {
  timer1 += engine::Time::GetDeltaTime() * speed;
  timer2 = engine::Mathf::Repeat(timer1, 1.0f);
  // At timer2 = 0.75 percent is 0.5, so range 0.2 gives grow = 1.1.
  percent = timer2 <= 0.5f ? 2.0f * timer2 : 2.0f * (1.0f - timer2);
  const float grow = 1.0f + range * percent;
  GetNode()->SetLocalScale({originalScale.x * grow, originalScale.y * grow, 1.0f});
}

}  // namespace core
