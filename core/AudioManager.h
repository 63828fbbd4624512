#pragma once
// Plays all sound: one looping music source, a ring of 14 sources for short one-shot sounds,
// and per-object players that an item or a screen keeps for its own looping or positional
// sounds. Every source sits on the main camera's node (taken when the manager is made, and
// again when that camera is gone).
//
// Clips are found by name in the mapped audio folder "StreamingAssets/prefabs/audio/" of
// the content and cached for the run (until Clear); a name that finds no clip is cached as
// null and plays nothing, silently.
//
// One-shot sounds: the same name is not restarted within 0.1 s; the ring is searched from
// the position after the last one used, taking the first source that has no clip, is not
// playing, or whose priority is at most the new one. With priority 0 everywhere a
// fifteenth overlapping sound cuts off the oldest.
//
// Per-object players are handed out as AudioPlayer handles (see core/AudioPlayer.h); given
// back, they are kept for reuse while at most 15 exist, beyond that destroyed. Positional
// players fade with their owner's horizontal distance from the camera: volume
// 1 − (d ÷ 20)² up to 20 units, 0 beyond, 0 while the owner is inactive (the scene calls
// UpdateAudioPlayers every frame).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/AudioPlayer.h"
#include "core/Singleton.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace core {

class AudioManager : public Singleton<AudioManager> {
 public:
  // Size of the one-shot ring.
  static constexpr int32_t SOUNDS_PLAYER_NUM = 14;
  // Number of per-object players above which a given-back one is destroyed.
  static constexpr int32_t AUDIO_PLAYER_NUM = 15;
  // A one-shot name started again within this many seconds is refused.
  static constexpr float REPEAT_INTERVAL = 0.1f;
  // Distance from the camera at which a positional player falls silent.
  static constexpr float FADE_DISTANCE = 20.0f;

  ~AudioManager() override;

  // Plays a one-shot sound (callers pass priority 0). The name is trimmed first.
  void PlaySound(const std::string& name, int32_t priority = 0);
  // Plays looping background music; the name is remembered even while music is off.
  void PlayMusic(const std::string& name);
  void StopMusic();

  // Hands out a per-object player (null when there is no camera to carry its source).
  AudioPlayer CreateAudioPlayer(engine::Node* owner, bool is3DAudio);
  // Plays a clip on a handed-out player; nothing for a blank name, sound off, an unknown
  // clip, or a null handle.
  void PlayAudio(const std::string& name, bool isLoop, const AudioPlayer& player);
  // Stops the player's source; nothing for a null handle or a player without source.
  void StopAudio(const AudioPlayer& player);
  // Gives a player back: its clip and owner are dropped and the handle reads null.
  void RemoveAudio(const AudioPlayer& player);
  // Sets the volumes of the positional players for a camera at x.
  void UpdateAudioPlayers(float x);
  // Mutes or unmutes every source of the manager (players made later follow the setting).
  void IsMute(bool val);
  // Forgets all clips, empties every source and destroys all per-object players.
  void Clear();
  // Fills the clip cache for name.
  void LoadAudioClip(const std::string& name);

  // ---- state, for callers and tests ----
  // The cached clip for name (null when missing, unknown or not loaded yet).
  std::shared_ptr<engine::AudioClip> GetCachedClip(const std::string& name) const;
  bool IsClipCached(const std::string& name) const { return clips.count(name) != 0; }
  const std::string& GetMusicName() const { return musicName; }
  engine::Camera* GetCamera() const { return camera.Get(); }
  engine::AudioSource* GetMusicPlayer() const { return musicPlayer.Get(); }
  const AudioPlayerData& GetSoundsPlayer(int32_t index) const;
  int32_t GetCurSoundsPlayerIndex() const { return curSoundsPlayerIndex; }
  int32_t GetAudioPlayerCount() const { return static_cast<int32_t>(audioSources.size()); }
  // The per-object player at index, in list order; null when out of range.
  const AudioPlayerData* GetAudioPlayerAt(int32_t index) const;

  // Music and sounds on (both on at start).
  bool playMusic = true;
  bool playSound = true;
  // Resource folder of the clips.
  std::string pathName;

 private:
  friend class Singleton<AudioManager>;
  AudioManager();

  // Takes the main camera and puts the music source and the ring on it, when the camera
  // taken before is gone (its scene was unloaded) or none was found yet. False without one.
  bool TakeCamera();
  // The cached clip, loading it first when the name is new.
  std::shared_ptr<engine::AudioClip> FindClip(const std::string& name);
  // The record of a live hand-out that belongs to this manager; null otherwise.
  AudioPlayerData* Resolve(const AudioPlayer& player) const;
  engine::AudioSource* AddSource(bool loop);

  std::string musicName;
  std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> clips;
  std::unordered_map<std::string, float> playTimes;
  std::vector<std::unique_ptr<AudioPlayerData>> audioSources;
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::AudioSource> musicPlayer;
  std::array<AudioPlayerData, SOUNDS_PLAYER_NUM> soundsPlayers;
  int32_t curSoundsPlayerIndex = 0;
  bool muted = false;
  bool reportedNoCamera = false;
};

}  // namespace core
