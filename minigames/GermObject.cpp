/*
 * Plays a germ's removal in two timed stages. PlayDestoryAnim records the heights and drops the
 * collider, then Update raises the germ, spins and fades it, asks the game for the closing effect
 * and destroys the node.
 */
#include "minigames/GermObject.h"

#include "core/ZPTransform.h"
#include "engine/Collider2D.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "minigames/Game1Component.h"

namespace minigames {

void GermObject::PlayDestoryAnim() {
  if (isPlayAnim) return;
  isPlayAnim = true;
  engine::Node* self = GetNode();
  originalY = self->GetLocalPosition().y;
  targetY = originalY + RISE;
  if (auto* coll = self->GetComponent<engine::BoxCollider2D>()) {
    // Off now, so that a second tap in this frame misses it too.
    coll->SetEnabled(false);
    engine::Object::Destroy(coll);
  }
  sprite = self->GetComponent<engine::SpriteRenderer>();
}

void GermObject::Update() {
  if (!isPlayAnim) return;
  engine::Node* self = GetNode();
  const float dt = engine::Time::GetDeltaTime();
  if (stage == 0) {
    timer += RISE_SPEED * dt;
    core::ZPTransform::SetLocalY(self, engine::Mathf::Lerp(originalY, targetY, timer));
    if (timer >= 1.0f) {
      stage = 1;
      // The timer is shared by both stages, so the fade has to start again from 0.
      timer = 0.0f;
    }
    return;
  }
  timer += FADE_SPEED * dt;
  curAngle += SPIN_SPEED * dt;
  core::ZPTransform::SetLocalRotationZ(self, curAngle);
  // curAlpha stays at 1, so half a second into the fade the timer is 0.25 and the alpha 0.75.
  core::ZPTransform::SetSpriteAlpha(sprite.Get(), curAlpha - timer);
  if (timer < 1.0f) return;
  isPlayAnim = false;
  Game1Component* game = clr.Get();
  engine::Node* slot = box.Get();
  if (game && slot) game->PlayCompleteEfc(slot->GetPosition());
  engine::Object::Destroy(self);
}

}  // namespace minigames
