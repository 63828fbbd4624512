/*
 * Decides whether a dropped item is high enough to be swallowed, and plays the bin's wobble.
 * PlayDestroyShakeAnim notes the rest scale and restarts the timer; LateUpdate then multiplies
 * that scale by the factors of ShakeScaleAt until the time is up.
 */
#include "items/framework/TrashcanItem.h"

#include "engine/Math.h"
#include "engine/Time.h"

namespace items {

void TrashcanItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  destoryPoint = FindModelChild("DestroyPoint");
}

bool TrashcanItem::CanDestroyItem(BaseItem* item) {
  if (!item) return false;
  // Only the height counts, with no upper limit: a mouth at y 2 takes items from y 1.5 upwards.
  return item->GetPosition().y >= GetDestroyPoint()->GetPosition().y - DESTROY_BELOW;
}

engine::Node* TrashcanItem::GetDestroyPoint() {
  if (engine::Node* point = destoryPoint.Get()) return point;
  return BaseItem::GetDestroyPoint();
}

void TrashcanItem::PlayDestroyShakeAnim() {
  // A swallow during a wobble restarts it from the same rest scale.
  if (anim == Anim::Static) {
    // Read in mid-wobble, a stretched scale would become the new rest scale and the bin would stay
    // deformed.
    const engine::Vector3 scale = GetLocalScale();
    restScale = {scale.x, scale.y};
  }
  anim = Anim::Shake;
  animTimer = 0.0f;
}

engine::Vector2 TrashcanItem::ShakeScaleAt(float t) {
  if (t <= SHAKE_HALF_TIME) {
    const float k = t / SHAKE_HALF_TIME;
    return {engine::Mathf::Lerp(1.0f, SHAKE_SCALE_X, k), engine::Mathf::Lerp(1.0f, SHAKE_SCALE_Y, k)};
  }
  if (t <= 2.0f * SHAKE_HALF_TIME) {
    // Restarts at 0 for the way back: 0.15 s in, k is 0.5 and the scale (1.05, 0.95).
    const float k = (t - SHAKE_HALF_TIME) / SHAKE_HALF_TIME;
    return {engine::Mathf::Lerp(SHAKE_SCALE_X, 1.0f, k), engine::Mathf::Lerp(SHAKE_SCALE_Y, 1.0f, k)};
  }
  return {1.0f, 1.0f};
}

void TrashcanItem::LateUpdate() {
  if (anim != Anim::Shake) return;
  animTimer += engine::Time::GetDeltaTime();
  // The scale is still written in this last frame, and past the end the factors are (1, 1), so the
  // bin lands exactly on its rest scale.
  if (animTimer > 2.0f * SHAKE_HALF_TIME) anim = Anim::Static;
  const engine::Vector2 scale = ShakeScaleAt(animTimer);
  SetLocalScale(restScale.x * scale.x, restScale.y * scale.y);
}

}  // namespace items
