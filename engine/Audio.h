#pragma once
// The audio system: the sound device (the mixer) or a silent stand-in, the voices of the
// playing sources, the listener's volume and pause, and a log of the sounds started.
//
// Playback time is kept on the game thread by the engine's unscaled clock, with either
// back-end: a source stops when its clip would have ended, loops wrap, pause holds the
// time. Game logic therefore runs the same with and without a device. The silent back-end
// is used when SP_AUDIO=silent, when the engine runs headless (unless SP_AUDIO=device), or
// when no device opens.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/System.h"

namespace engine {

class AudioClip;
class AudioSource;

// One sound started by a source (Play or play-on-awake).
struct PlayedSound {
  std::string clip;
  int32_t frame = 0;
  std::string node;
  bool loop = false;
  bool mute = false;
  float volume = 1.0f;
};

// A source that is playing or paused now.
struct ActiveSound {
  std::string clip;
  std::string node;
  float time = 0.0f;
  float volume = 1.0f;
  bool loop = false;
  bool mute = false;
  bool paused = false;
};

namespace detail {
class AudioBackend;

// For AudioClip: decodes the clip for the open device, if there is one, and sets its length
// from the decoded data. False (logged) when a device is open and cannot decode it.
bool DecodeClipForDevice(AudioClip& clip);
// For AudioClip's destructor: frees the device's decoded copy.
void ForgetClipOnDevice(uint64_t clipId);
}  // namespace detail

class AudioSystem final : public EngineSystem {
 public:
  AudioSystem();
  ~AudioSystem() override;

  // Advances the playing sources by the unscaled frame time.
  void OnBeginFrame() override;

  // True when sound goes to a real device (the mixer); false for the silent back-end.
  bool IsDeviceOpen() const;
  const char* GetBackendName() const;
  // Sounds the device is mixing now (0 for the silent back-end).
  int32_t GetDeviceVoiceCount() const;

  // The listener's volume, 0..1, over every source.
  void SetMasterVolume(float value);
  float GetMasterVolume() const { return masterVolume; }
  // Pauses every source; their times hold and they still count as playing.
  void SetPaused(bool value);
  bool IsPaused() const { return paused; }

  // The sounds started so far (the oldest are dropped past a few thousand).
  const std::vector<PlayedSound>& GetPlayedSounds() const { return played; }
  void ClearPlayedSounds() { played.clear(); }
  std::vector<ActiveSound> GetActiveSounds() const;

 private:
  friend class AudioSource;

  // Called by AudioSource once its own state is set.
  void OnPlay(AudioSource& source);
  void OnStop(AudioSource& source);
  void OnPauseChanged(AudioSource& source);
  void OnSeek(AudioSource& source);
  void OnVolumeChanged(AudioSource& source);
  void OnLoopChanged(AudioSource& source);

  float GainOf(const AudioSource& source) const;
  bool IsHeld(const AudioSource& source) const;
  void StartOnBackend(AudioSource& source);
  void Unregister(AudioSource& source);

  std::unique_ptr<detail::AudioBackend> backend;
  std::vector<Ref<AudioSource>> voices;
  std::vector<PlayedSound> played;
  float masterVolume = 1.0f;
  bool paused = false;
};

// The listener: static access to the current engine's audio system.
class Audio {
 public:
  // Clamped to 0..1.
  static void SetMasterVolume(float value);
  static float GetMasterVolume();
  static void SetPaused(bool value);
  static bool IsPaused();
  static bool IsDeviceOpen();
  static std::vector<PlayedSound> GetPlayedSounds();
  static void ClearPlayedSounds();
  static std::vector<ActiveSound> GetActiveSounds();
};

}  // namespace engine
