/*
 * A tap starts the sound on the item's own audio player, and LateUpdate polls that player to find
 * the end and clear the effect.
 */
#include "items/play/ClickAudioItem.h"

#include "core/AudioManager.h"
#include "core/consts/AudioConst.h"
#include "items/play/PlayItemSupport.h"

namespace play {

void ClickAudioItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (isPlaying) return;
  PlayAudio();
  PlaySound(core::AudioConst::BTN_1);
}

void ClickAudioItem::PlayAudio() {
  const scene::ItemData* data = itemData();
  if (!data || data->dragSound.empty()) return;
  isPlaying = true;
  PlayDragEffect(DRAG_EFFECT_Z, 0);
  core::AudioManager::Instance().PlayAudio(data->dragSound.front(), false, GetAudioPlayer(false));
}

void ClickAudioItem::StopAudio() {
  isPlaying = false;
  RemoveAudioPlayer();
  StopDragEffect();
}

void ClickAudioItem::LateUpdate() {
  BaseItem::LateUpdate();
  // A null player counts as finished too; otherwise isPlaying would stay true and block later
  // taps.
  if (isPlaying && (audioPlayer.IsNull() || !audioPlayer.IsPlaying())) StopAudio();
}

}  // namespace play
