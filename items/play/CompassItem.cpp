/*
 * A touch draws a chain of angles, and LateUpdate turns the needle from each one to the next until
 * it reaches the last. Touches during the swing are ignored, so a running chain is not redrawn.
 */
#include "items/play/CompassItem.h"

#include "core/ZPTransform.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace play {

void CompassItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  pole = FindModelChild("Pole");
}

void CompassItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  if (!isPlayAnim) StartSwing();
}

void CompassItem::StartSwing() {
  isPlayAnim = true;
  animTimer = 0.0f;
  curIndex = 0;
  animAngles[0] = static_cast<float>(engine::Random::Range(MIN_SWING, MAX_SWING));
  for (int32_t i = 1; i < SWING_COUNT; ++i) {
    const float swing = static_cast<float>(engine::Random::Range(MIN_SWING, MAX_SWING));
    // Odd steps subtract and even steps add, which makes the needle change direction: draws of 90,
    // 120 and 70 give the angles 90, -30 and 40.
    animAngles[static_cast<size_t>(i)] = animAngles[static_cast<size_t>(i - 1)] + (i % 2 == 1 ? -swing : swing);
  }
  animAngles[SWING_COUNT] = 0.0f;
}

void CompassItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!isPlayAnim) return;
  if (curIndex >= SWING_COUNT) {
    isPlayAnim = false;
    return;
  }
  animTimer += engine::Time::GetDeltaTime();
  const auto i = static_cast<size_t>(curIndex);
  core::ZPTransform::SetLocalRotationZ(
      pole.Get(), engine::Mathf::LerpAngle(animAngles[i], animAngles[i + 1], engine::Mathf::Clamp01(animTimer)));
  // The timer restarts for each pair of angles, and curIndex moves on to the next pair.
  if (animTimer >= 1.0f) {
    animTimer = 0.0f;
    ++curIndex;
  }
}

}  // namespace play
