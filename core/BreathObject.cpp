/*
 * Runs one timer down while waiting and up while breathing, with isBreath telling the phases
 * apart. Start looks up the picture for the chosen type once and SetAlpha writes through that
 * reference, so type has to be settled before Start.
 */
#include "core/BreathObject.h"

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace core {

void BreathObject::Reflect(engine::TypeBuilder<BreathObject>& t) {
  t.Field("type", &BreathObject::type)
      .Field("isRandom", &BreathObject::isRandom)
      .Field("delayTime", &BreathObject::delayTime)
      .Field("intervalTime", &BreathObject::intervalTime)
      .Field("minAlpha", &BreathObject::minAlpha)
      .Field("maxAlpha", &BreathObject::maxAlpha)
      .Field("minResetTime", &BreathObject::minResetTime)
      .Field("maxResetTime", &BreathObject::maxResetTime);
}

float BreathObject::ResetTime() const {
  return isRandom ? engine::Random::Range(minResetTime, maxResetTime) : intervalTime;
}

// Replaces any tint with white as well; without a picture it does nothing.
void BreathObject::SetAlpha(float val) {
  const engine::Color c(1.0f, 1.0f, 1.0f, val);
  if (type == Type::UIImage) {
    if (engine::ui::Image* i = image.Get()) i->SetColor(c);
  } else if (engine::SpriteRenderer* s = sprite.Get()) {
    s->SetColor(c);
  }
}

void BreathObject::Start() {
  if (type == Type::UIImage) {
    image = GetNode()->GetComponent<engine::ui::Image>();
  } else {
    sprite = GetNode()->GetComponent<engine::SpriteRenderer>();
  }
  // When not random, a delayTime of 0 lets the first Update end the wait.
  time = isRandom ? engine::Random::Range(minResetTime, maxResetTime) : delayTime;
}

void BreathObject::Update() {
  const float dt = engine::Time::GetDeltaTime();
  if (!isBreath) {
    time -= dt;
    if (time <= 0.0f) {
      time = 0.0f;
      isBreath = true;
    }
    return;
  }
  time += dt;
  if (time < 1.0f) {
    // The weight falls from 1 to 0: with alphas 0 and 1, 0.25 s in gives 0.75.
    SetAlpha(engine::Mathf::Lerp(minAlpha, maxAlpha, 1.0f - time));
  } else if (time < 2.0f) {
    SetAlpha(engine::Mathf::Lerp(minAlpha, maxAlpha, time - 1.0f));
  } else {
    // The wait that follows is shown at alpha 1, whatever maxAlpha is.
    SetAlpha(1.0f);
    isBreath = false;
    time = ResetTime();
  }
}

}  // namespace core
