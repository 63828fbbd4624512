/*
 * Runs a tap's show as three timed stages in LateUpdate: slide out for half a second, wobble for
 * one, slide back for half. QuicklyTouch starts it by resetting timer and stage, and isPlayAnim
 * blocks further taps until the last stage clears it.
 */
#include "items/home/CuckooClockItem.h"

#include "core/ZPTransform.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "items/play/PlayItemSupport.h"

namespace items {

void CuckooClockItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  cuckooClock = FindModelChild("CuckooClock");
  bird = FindModelChild("CuckooClock/Sprite");
  // The rest position is read once, and both slides are offsets from it, so repeated shows do not
  // drift.
  if (engine::Node* door = cuckooClock.Get()) originalCuckooClockX = door->GetLocalPosition().x;
}

void CuckooClockItem::PlayQuicklyClickSound() {}

void CuckooClockItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (isPlayAnim) return;
  isPlayAnim = true;
  animTimer = 0.0f;
  animStage = 0;
  play::PlaySound("sound_btn_1");
  // The override above is empty, so the call sound has to be asked for from the base by name.
  BaseItem::PlayQuicklyClickSound();
}

void CuckooClockItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!isPlayAnim) return;
  const float dt = engine::Time::GetDeltaTime();
  switch (animStage) {
    case 0:
      animTimer += SLIDE_SPEED * dt;
      // Halfway through the slide the timer is 0.5 and the offset 0.285.
      core::ZPTransform::SetLocalX(cuckooClock.Get(), originalCuckooClockX + engine::Mathf::Lerp(0.0f, difX, animTimer));
      if (animTimer >= 1.0f) {
        animStage = 1;
        animTimer = 0.0f;
      }
      break;
    case 1:
      animTimer += dt;
      // A new random angle is set each frame, independent of the last one.
      core::ZPTransform::SetLocalRotationZ(bird.Get(),
                                           static_cast<float>(engine::Random::Range(MIN_WOBBLE, MAX_WOBBLE)));
      if (animTimer >= 1.0f) {
        animTimer = 0.0f;
        animStage = 2;
        // The bird is straightened before the slide back, or it would keep its last random tilt.
        core::ZPTransform::SetLocalRotationZ(bird.Get(), 0.0f);
      }
      break;
    default:
      animTimer += SLIDE_SPEED * dt;
      core::ZPTransform::SetLocalX(cuckooClock.Get(), originalCuckooClockX + engine::Mathf::Lerp(difX, 0.0f, animTimer));
      if (animTimer >= 1.0f) {
        animStage = 0;
        isPlayAnim = false;
      }
      break;
  }
}

}  // namespace items
