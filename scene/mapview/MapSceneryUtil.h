#pragma once
// Helpers shared by the map's scenery behaviours: the anchored position of a node's UI
// rectangle, and the eye blink of the figures, the cat and the sun and moon.
#include "engine/Math.h"

namespace engine {
class Node;
}

namespace scene {

struct MapSceneryUtil {
  // Anchored position of the node's RectTransform; a node without one (not laid out by the
  // UI) uses its local position. (0, 0) for a null node.
  static engine::Vector2 GetAnchoredPosition(const engine::Node* node);
  static void SetAnchoredPosition(engine::Node* node, engine::Vector2 position);

  // A new wait before the next blink: 3 or 4 whole seconds.
  static float NewBlinkCountdown();
  // Phase speed of a blink (a blink lasts 1 / 5 s) and the eye's height when closed.
  static constexpr float BLINK_SPEED = 5.0f;
  static constexpr float BLINK_MIN_SCALE = 0.1f;
  // One frame of the blink. While waiting, blinkTimer counts down; at 0 or below the blink
  // starts and blinkTimer goes on as its phase (from where the countdown stopped), closing
  // the eye to a tenth of its height at phase 0.5 and opening it again by phase 1. Nothing
  // happens without an eye.
  static void StepBlink(engine::Node* eye, float& blinkTimer, bool& isBlink, float deltaTime);
};

}  // namespace scene
