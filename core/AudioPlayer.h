#pragma once
// A sound player of the audio manager: one engine audio source on the main camera's node.
//
// The manager keeps the players (AudioPlayerData); callers get an AudioPlayer, a handle to
// one hand-out of a per-object player. The handle reads null as soon as the player is given
// back (AudioManager::RemoveAudio), destroyed (RemoveAudio beyond the kept number, Clear) or
// the manager itself goes, so a handle kept too long can neither reach a freed player nor
// play on a player that was handed out again to another owner.
#include <cstdint>

#include "core/Trackable.h"
#include "engine/AudioSource.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace core {

class AudioManager;

// One player's state, owned by the audio manager.
class AudioPlayerData : public Trackable {
 public:
  // The engine audio source, attached to the main camera's node.
  engine::Ref<engine::AudioSource> source;
  // Priority of the clip last started on it (one-shot ring only).
  int32_t priority = 0;
  // Handed out to an owner.
  bool inUse = false;
  // Positional: the volume follows the owner's distance from the camera.
  bool is3DAudio = false;
  // The node whose position drives the volume.
  engine::Ref<engine::Node> owner;
  // Counts the hand-outs, so a handle of an earlier hand-out reads null.
  uint32_t lease = 0;
};

// A caller's handle to a per-object player. Cheap to copy; the default is null.
class AudioPlayer {
 public:
  AudioPlayer() = default;
  AudioPlayer(std::nullptr_t) {}  // NOLINT: null converts implicitly

  // The player while this hand-out lasts; null once given back or destroyed.
  AudioPlayerData* Get() const {
    AudioPlayerData* p = data.Get();
    return (p && p->inUse && p->lease == lease) ? p : nullptr;
  }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsNull() const { return Get() == nullptr; }
  void Reset() {
    data.Reset();
    lease = 0;
  }

  // The player's audio source; null when the handle is null or the source is gone.
  engine::AudioSource* GetSource() const;
  // The player's source is playing.
  bool IsPlaying() const;

  // Equal when both name the same live hand-out, or both read null.
  bool operator==(const AudioPlayer& o) const { return Get() == o.Get(); }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  friend class AudioManager;
  AudioPlayer(AudioPlayerData* player, uint32_t leaseNumber) : data(player), lease(leaseNumber) {}

  WeakRef<AudioPlayerData> data;
  uint32_t lease = 0;
};

}  // namespace core
