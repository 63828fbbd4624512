/*
 * Both calls resolve the handle afresh, so a lapsed hand-out yields null or false.
 */
#include "core/AudioPlayer.h"

namespace core {

engine::AudioSource* AudioPlayer::GetSource() const {
  AudioPlayerData* p = Get();
  return p ? p->source.Get() : nullptr;
}

bool AudioPlayer::IsPlaying() const {
  engine::AudioSource* s = GetSource();
  return s && s->IsPlaying();
}

}  // namespace core
