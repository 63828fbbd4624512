/*
 * Runs a small state machine on the frame clock: PlayAnim arms it and Update advances one stage
 * per frame. Alpha changes by the frame time itself, so each fade lasts about one second whatever
 * the speed. SetPoints or a direct write to points must come before PlayAnim, which ignores the
 * call when fewer than two are present.
 */
#include "core/MoveAnimAObject.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Time.h"

namespace core {

void MoveAnimAObject::Reflect(engine::TypeBuilder<MoveAnimAObject>& t) {
  t.Field("points", &MoveAnimAObject::points).Field("speed", &MoveAnimAObject::speed);
}

void MoveAnimAObject::Awake() { spriteRender = GetNode()->GetComponent<engine::SpriteRenderer>(); }

void MoveAnimAObject::PlayAnim() {
  // Looked up again here because PlayAnim may run before Awake has found a renderer.
  if (!spriteRender) spriteRender = GetNode()->GetComponent<engine::SpriteRenderer>();
  if (points.size() < 2 || !spriteRender) return;
  isPlay = true;
  stage = STAGE_FADE_IN;
  curPointIndex = 1;
  SetSpriteAlpha(0.0f);
  GetNode()->SetLocalPosition(points[0]);
}

void MoveAnimAObject::SetSpriteAlpha(float alpha) {
  curAlpha = alpha;
  if (engine::SpriteRenderer* r = spriteRender.Get()) r->SetColor({1.0f, 1.0f, 1.0f, alpha});
}

void MoveAnimAObject::DestroySelf() { engine::Object::Destroy(GetNode()); }

void MoveAnimAObject::Update() {
  if (!isPlay) return;
  const float dt = engine::Time::GetDeltaTime();
  engine::Node* node = GetNode();
  switch (stage) {
    case STAGE_FADE_IN:
      // The alpha stops at full; the picture cannot be more opaque.
      SetSpriteAlpha(std::min(curAlpha + dt, 1.0f));
      if (curAlpha >= 1.0f) stage = STAGE_MOVE;
      break;
    case STAGE_MOVE: {
      // A point list changed while playing may end before the goal.
      if (curPointIndex < 0 || static_cast<size_t>(curPointIndex) >= points.size()) {
        stage = STAGE_FADE_OUT;
        break;
      }
      step = speed * dt;
      const engine::Vector2 goal = points[static_cast<size_t>(curPointIndex)].XY();
      const engine::Vector2 now = engine::Vector2::MoveTowards(node->GetLocalPosition().XY(), goal, step);
      node->SetLocalPosition({now.x, now.y, 0.0f});
      // Exact equality works only because MoveTowards lands on the goal once it is within step. At
      // most one point is reached per frame, and distance left over is not carried on.
      if (now == goal) {
        ++curPointIndex;
        if (static_cast<size_t>(curPointIndex) >= points.size()) stage = STAGE_FADE_OUT;
      }
      break;
    }
    case STAGE_FADE_OUT:
      SetSpriteAlpha(std::max(curAlpha - dt, 0.0f));
      if (curAlpha <= 0.0f) {
        stage = STAGE_DONE;
        // Cleared before the destroy call, so another Update returns at once.
        isPlay = false;
        DestroySelf();
      }
      break;
    default:
      isPlay = false;
      break;
  }
}

}  // namespace core
