#pragma once
// A component that plays one clip at a time, and the echo settings that may sit beside it.
// Sources can be added to and removed from any node while the game runs; removing one, or
// destroying or deactivating its node, stops its sound.
#include <memory>

#include "engine/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
  ENGINE_COMPONENT(AudioSource, Component)

 public:
  AudioSource() = default;
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& GetClip() const { return clip; }
  // Another clip (or null) stops the source first.
  void SetClip(const std::shared_ptr<AudioClip>& value);
  bool GetLoop() const { return loop; }
  void SetLoop(bool value);
  float GetVolume() const { return volume; }
  // Clamped to 0..1; a value that is not a number becomes 0.
  void SetVolume(float value);
  bool GetMute() const { return mute; }
  void SetMute(bool value);
  // Kept for the game to read back; playback speed stays unchanged. Clamped to -3..3.
  float GetPitch() const { return pitch; }
  void SetPitch(float value);
  // Plays the clip each time the source becomes active and enabled.
  bool GetPlayOnAwake() const { return playOnAwake; }
  void SetPlayOnAwake(bool value) { playOnAwake = value; }

  // Starts the clip from the beginning (or from a time set while stopped). Nothing without
  // a clip; a disabled or inactive source logs a warning and stays silent.
  void Play();
  void Stop();
  // Holds the playback time; UnPause goes on from there.
  void Pause();
  void UnPause();
  // Playing and not paused (the listener's pause does not count).
  bool IsPlaying() const { return state == State::Playing; }
  bool IsPaused() const { return state == State::Paused; }

  // Seconds into the clip; 0 when stopped, unless a start time was set.
  float GetTime() const;
  // Seeks while playing or paused; while stopped, sets where the next Play starts.
  // Clamped to the clip's length.
  void SetTime(float seconds);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  enum class State { Stopped, Playing, Paused };

  void Halt();

  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  float volume = 1.0f;
  bool mute = false;
  float pitch = 1.0f;
  bool playOnAwake = true;

  State state = State::Stopped;
  double position = 0.0;       // seconds, while playing or paused
  double startPosition = 0.0;  // where the next Play starts
  bool registered = false;     // in the audio system's voice list
  bool backendStale = false;   // seeked while held: restart on the device when resumed
};

// Echo settings for the source on the same node. Kept and copied with the node; the
// mixer plays the dry sound.
class AudioEchoFilter : public Component {
  ENGINE_COMPONENT(AudioEchoFilter, Component)

 public:
  float delay = 500.0f;      // milliseconds between echoes
  float decayRatio = 0.5f;   // each echo's level against the one before, 0..1
  float wetMix = 1.0f;
  float dryMix = 1.0f;
};

}  // namespace engine
