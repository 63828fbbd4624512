/*
 * Drives the blink with one timer in two roles: while the eye is open it counts down the seconds
 * to the next blink, then it counts up from 0 to 1 and sets the eye's height.
 */
#include "items/care/AnimalAItem.h"

#include "engine/Random.h"
#include "engine/Time.h"

namespace items::care {

void AnimalAItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  eye = FindModelChild("Eye");
  blinkTimer = engine::Random::Range(MIN_BLINK_DELAY, MAX_BLINK_DELAY);
}

void AnimalAItem::LateUpdate() {
  BaseItem::LateUpdate();
  const float dt = engine::Time::GetDeltaTime();
  if (!isBlink) {
    blinkTimer -= dt;
    if (blinkTimer <= 0.0f) {
      isBlink = true;
      blinkTimer = 0.0f;
    }
    return;
  }
  engine::Node* node = eye.Get();
  if (!node) return;
  blinkTimer += BLINK_SPEED * dt;
  const float t = blinkTimer;
  const engine::Vector3 scale = node->GetLocalScale();
  // At t = 0.25 the height is 1 - 1.8 * 0.25 = 0.55. At 0.5 it reaches 0.1, which is where the
  // opening branch starts, so the halves meet.
  if (t <= 0.5f) {
    node->SetLocalScale({1.0f, 1.0f - EYE_SCALE_SPEED * t, scale.z});
  } else if (t <= 1.0f) {
    node->SetLocalScale({1.0f, 0.1f + EYE_SCALE_SPEED * (t - 0.5f), scale.z});
  } else {
    // A frame may step past 1, so the full height is set outright.
    node->SetLocalScale({1.0f, 1.0f, scale.z});
    isBlink = false;
    blinkTimer = engine::Random::Range(MIN_BLINK_DELAY, MAX_BLINK_DELAY);
  }
}

}  // namespace items::care
