/*
 * Starts the chime and the animation together, and ignores taps while the animation is still
 * playing.
 */
#include "items/home/WindBellItem.h"

namespace items {

void WindBellItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  frameAnim = model ? model->GetComponent<core::FrameAnimation>() : nullptr;
}

void WindBellItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  core::FrameAnimation* anim = frameAnim.Get();
  if (!anim || anim->isPlaying) return;
  if (itemData() && !itemData()->clickSound.empty()) {
    // Named through BaseItem because this class's own PlayClickSound is empty and would give no
    // sound.
    BaseItem::PlayClickSound();
  } else {
    PlayAudio("sound_wind_bell", false);
  }
  anim->Play(false);
}

}  // namespace items
