/*
 * Reads and writes node positions through the RectTransform where there is one, and steps an eye
 * blink whose timer and flag belong to the caller, so one function serves many eyes.
 */
#include "scene/mapview/MapSceneryUtil.h"

#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/UI.h"

namespace scene {

engine::Vector2 MapSceneryUtil::GetAnchoredPosition(const engine::Node* node) {
  if (!node) return {};
  if (const auto* rect = node->GetComponent<engine::RectTransform>()) return rect->GetAnchoredPosition();
  return node->GetLocalPosition().XY();
}

void MapSceneryUtil::SetAnchoredPosition(engine::Node* node, engine::Vector2 position) {
  if (!node) return;
  if (auto* rect = node->GetComponent<engine::RectTransform>()) {
    rect->SetAnchoredPosition(position);
    return;
  }
  // Only x and y are replaced; z keeps its depth.
  const engine::Vector3 local = node->GetLocalPosition();
  node->SetLocalPosition({position.x, position.y, local.z});
}

// The integer range leaves out its upper bound, 5.
float MapSceneryUtil::NewBlinkCountdown() { return static_cast<float>(engine::Random::Range(3, 5)); }

void MapSceneryUtil::StepBlink(engine::Node* eye, float& blinkTimer, bool& isBlink, float deltaTime) {
  // Without an eye there is nothing to show.
  if (!eye) return;
  if (!isBlink) {
    blinkTimer -= deltaTime;
    if (blinkTimer <= 0.0f) isBlink = true;
    return;
  }
  // The same timer now counts up as the phase. At 0.25 the eye's height is 1 - 1.8 * 0.25 = 0.55,
  // and at 0.75 it is 0.1 + 0.45 = 0.55 again.
  blinkTimer += BLINK_SPEED * deltaTime;
  constexpr float travel = 2.0f * (1.0f - BLINK_MIN_SCALE);  // 1.8: closed by phase 0.5
  if (blinkTimer <= 0.5f) {
    eye->SetLocalScale({1.0f, 1.0f - travel * blinkTimer, 1.0f});
  } else if (blinkTimer <= 1.0f) {
    eye->SetLocalScale({1.0f, BLINK_MIN_SCALE + travel * (blinkTimer - 0.5f), 1.0f});
  } else {
    eye->SetLocalScale({1.0f, 1.0f, 1.0f});
    isBlink = false;
    blinkTimer = NewBlinkCountdown();
  }
}

}  // namespace scene
