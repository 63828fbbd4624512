/*
 * A tap starts the animation and the wait timer; LateUpdate sees the animation stop and calls
 * Burst, which shows the effects and plays the sound. isPlayAnim marks a shot whose burst is still
 * due.
 */
#include "items/play/GunSaluteItem.h"

#include "core/consts/AudioConst.h"
#include "engine/Time.h"
#include "items/play/PlayItemSupport.h"

namespace play {

void GunSaluteItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  // Without a usable number the wait is 0, and the next shot waits only for the animation.
  waitTime = ParseFloatParam(itemData()->scriptParams).value_or(0.0f);
  anim = model ? model->GetComponent<core::FrameAnimation>() : nullptr;
  efc = FindModelChild("Efc");
  efcPoint = FindModelChild("EfcPoint");
}

void GunSaluteItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (timer > 0.0f) timer -= engine::Time::GetDeltaTime();
  core::FrameAnimation* frames = anim.Get();
  if (isPlayAnim && (!frames || !frames->isPlaying)) Burst();
}

void GunSaluteItem::Burst() {
  isPlayAnim = false;
  // Called with BaseItem:: because this class's own override is empty.
  BaseItem::PlayQuicklyClickSound();
  const scene::ItemData* kind = itemData();
  engine::Node* burst = efc.Get();
  // With a wait of 5 s this effect is given 7 s.
  if (burst && !kind->effect.empty()) ShowEffect(kind->effect, burst->GetPosition(), waitTime + EFFECT_EXTRA_TIME);
  engine::Node* muzzle = efcPoint.Get();
  if (muzzle && !kind->dragEfc.empty()) ShowEffect(kind->dragEfc, muzzle->GetPosition(), DRAG_EFC_TIME);
}

void GunSaluteItem::PlayDragEffect(float /*z*/, int32_t /*sortType*/) {}

void GunSaluteItem::PlayQuicklyClickSound() {}

void GunSaluteItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  core::FrameAnimation* frames = anim.Get();
  if (!frames || frames->isPlaying || timer > 0.0f) return;
  timer = waitTime;
  frames->Play(false);
  isPlayAnim = true;
  PlaySound(core::AudioConst::BTN_1);
}

}  // namespace play
