/*
 * Answers a tap with an animation, a sound and an effect, then ignores taps until the animation
 * has ended and `timer`, which LateUpdate runs down, is used up.
 */
#include "items/play/ClickAnimEfcItem.h"

#include "core/consts/AudioConst.h"
#include "engine/Time.h"
#include "items/play/PlayItemSupport.h"

namespace play {

void ClickAnimEfcItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  // A parameter that does not parse means no cool-down, leaving only the running animation to hold
  // taps back.
  waitTime = ParseFloatParam(itemData()->scriptParams).value_or(0.0f);
  anim = model ? model->GetComponent<core::FrameAnimation>() : nullptr;
  efc = FindModelChild("Efc");
}

void ClickAnimEfcItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (timer > 0.0f) timer -= engine::Time::GetDeltaTime();
}

void ClickAnimEfcItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  core::FrameAnimation* frames = anim.Get();
  // A model without a frame animation gives no sound or effect either.
  if (!frames || frames->isPlaying || timer > 0.0f) return;
  timer = waitTime;
  frames->Play(false);
  PlaySound(core::AudioConst::BTN_1);
  if (engine::Node* point = efc.Get()) {
    ShowEffect(itemData()->effect, point->GetPosition(), waitTime + EFFECT_EXTRA_TIME);
  }
}

}  // namespace play
