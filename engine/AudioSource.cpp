/*
 * Holds the playback state of a sound source and reports changes to the audio system. Play and
 * Halt hand the source to and from that system, while the setters store a value first and notify
 * only when the source is registered. While stopped, the time lives in startPosition; while
 * playing or paused, it lives in position. The enable, disable and destroy hooks drive the same
 * calls as game code.
 */
#include "engine/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Audio.h"
#include "engine/AudioClip.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {
namespace {

AudioSystem* FindAudioSystem() {
  Engine* engine = Engine::TryGet();
  return engine ? engine->FindSystem<AudioSystem>() : nullptr;
}

}  // namespace

// Accessor pairs are registered where a write must clamp or notify; playOnAwake is only read in
// OnEnable, so the bare field is enough.
void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
  t.Property("clip", &AudioSource::GetClip, &AudioSource::SetClip);
  t.Property("loop", &AudioSource::GetLoop, &AudioSource::SetLoop);
  t.Property("volume", &AudioSource::GetVolume, &AudioSource::SetVolume);
  t.Property("mute", &AudioSource::GetMute, &AudioSource::SetMute);
  t.Property("pitch", &AudioSource::GetPitch, &AudioSource::SetPitch);
  t.Field("playOnAwake", &AudioSource::playOnAwake);
}

void AudioEchoFilter::Reflect(TypeBuilder<AudioEchoFilter>& t) {
  t.Field("delay", &AudioEchoFilter::delay);
  t.Field("decayRatio", &AudioEchoFilter::decayRatio);
  t.Field("wetMix", &AudioEchoFilter::wetMix);
  t.Field("dryMix", &AudioEchoFilter::dryMix);
}

AudioSource::~AudioSource() {
  // Normally stopped by OnDisable; this covers a source freed without its hooks.
  if (registered) Halt();
}

// Leaves startPosition alone, unlike Stop. Without an audio system nobody is left to unregister
// the source, so the flag is cleared here.
void AudioSource::Halt() {
  state = State::Stopped;
  position = 0.0;
  if (!registered) return;
  if (AudioSystem* system = FindAudioSystem()) {
    system->OnStop(*this);
  } else {
    registered = false;
  }
}

void AudioSource::SetClip(const std::shared_ptr<AudioClip>& value) {
  if (value == clip) return;
  // Stops before the swap, so the system's OnStop still sees the old clip. This also discards a
  // start time set earlier.
  Stop();
  clip = value;
}

void AudioSource::SetLoop(bool value) {
  if (loop == value) return;
  loop = value;
  if (AudioSystem* system = FindAudioSystem(); system && registered) system->OnLoopChanged(*this);
}

void AudioSource::SetVolume(float value) {
  // NaN is handled first because std::clamp would pass it through, and NaN would then never equal
  // the stored volume.
  const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  if (clamped == volume) return;
  volume = clamped;
  if (AudioSystem* system = FindAudioSystem(); system && registered) system->OnVolumeChanged(*this);
}

void AudioSource::SetMute(bool value) {
  if (mute == value) return;
  mute = value;
  // Mute shares the volume notification and leaves the stored volume untouched, so unmuting brings
  // back the old level.
  if (AudioSystem* system = FindAudioSystem(); system && registered) system->OnVolumeChanged(*this);
}

void AudioSource::SetPitch(float value) { pitch = std::isnan(value) ? 1.0f : std::clamp(value, -3.0f, 3.0f); }

void AudioSource::Play() {
  if (!clip) return;
  if (!IsActiveAndEnabled()) {
    Log::Warning("AudioSource on '%s' cannot play '%s': it is disabled or inactive",
                 GetNode() ? GetNode()->GetName().c_str() : "", clip->GetName().c_str());
    return;
  }
  Engine* engine = Engine::TryGet();
  if (!engine) return;
  AudioSystem& system = engine->GetSystem<AudioSystem>();
  const double start = startPosition;
  // The start time is used once: after SetTime(2) and Play, another Play begins at 0.
  startPosition = 0.0;
  if (registered) system.OnStop(*this);
  // State and position are set before OnPlay, so the system reads the new values.
  state = State::Playing;
  position = start;
  system.OnPlay(*this);
}

void AudioSource::Stop() {
  startPosition = 0.0;
  Halt();
}

void AudioSource::Pause() {
  if (state != State::Playing) return;
  state = State::Paused;
  if (AudioSystem* system = FindAudioSystem()) system->OnPauseChanged(*this);
}

void AudioSource::UnPause() {
  if (state != State::Paused) return;
  state = State::Playing;
  if (AudioSystem* system = FindAudioSystem()) system->OnPauseChanged(*this);
}

float AudioSource::GetTime() const {
  return static_cast<float>(state == State::Stopped ? startPosition : position);
}

void AudioSource::SetTime(float seconds) {
  if (!std::isfinite(seconds)) {
    Log::Warning("AudioSource on '%s': ignored a playback time that is not a number",
                 GetNode() ? GetNode()->GetName().c_str() : "");
    return;
  }
  if (!clip) return;
  // With a 4 second clip, SetTime(9) gives 4 and SetTime(-1) gives 0.
  const double t = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clip->GetLength()));
  if (state == State::Stopped) {
    startPosition = t;
    return;
  }
  position = t;
  if (AudioSystem* system = FindAudioSystem()) system->OnSeek(*this);
}

void AudioSource::Awake() {
  // Opens the device before the first clip is loaded for this source.
  if (Engine* engine = Engine::TryGet()) engine->GetSystem<AudioSystem>();
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

// Stop rather than Halt, so a start time does not survive until the source is enabled again.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Halt(); }

}  // namespace engine
