#pragma once
// A marker that fades in at the first of its points, travels from point to point at
// `speed` units per second, fades out at the last and destroys its node.
//
//   auto* marker = node->AddComponent<core::MoveAnimAObject>();
//   marker->SetPoints({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
//   marker->PlayAnim();
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"

namespace core {

class MoveAnimAObject : public engine::Behaviour {
  ENGINE_COMPONENT(MoveAnimAObject, engine::Behaviour)

 public:
  static constexpr int32_t STAGE_FADE_IN = 0;
  static constexpr int32_t STAGE_MOVE = 1;
  static constexpr int32_t STAGE_FADE_OUT = 2;
  static constexpr int32_t STAGE_DONE = 3;

  void SetPoints(const std::vector<engine::Vector3>& value) { points = value; }
  // With at least two points and a sprite renderer: playing from stage 0, alpha 0, the node
  // at the first point, heading for the second. Otherwise nothing.
  void PlayAnim();
  // Stores curAlpha and, with a renderer, sets its colour to (1, 1, 1, alpha).
  void SetSpriteAlpha(float alpha);
  // Destroys its own node.
  void DestroySelf();

  void Awake() override;
  void Update() override;

  // Local positions with z 0.
  std::vector<engine::Vector3> points;
  // Units per second.
  float speed = 1.0f;
  float step = 0.0f;
  bool isPlay = false;
  int32_t stage = STAGE_FADE_IN;
  int32_t curPointIndex = 0;
  float curAlpha = 0.0f;
  engine::Ref<engine::SpriteRenderer> spriteRender;
};

}  // namespace core
