/*
 * Plays sound through sources added to the main camera's node: one looping source for music, a
 * fixed ring of players for short effects, and a growing pool leased to scene objects through
 * handles. TakeCamera creates the music and effect sources again when the camera has changed, so
 * the play and create calls run it first. Clips come from a cache filled by name.
 * UpdateAudioPlayers fades the leased 3D players by their owner's horizontal distance from a given
 * x.
 */
#include "core/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "core/AB2Resources.h"
#include "core/consts/PathConst.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"

namespace core {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Narrows the range [begin, end) from both sides: " ab " ends with 1 and 3 and gives "ab". Text
// made only of blanks gives an empty string, which the callers take as nothing to play.
std::string Trim(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// A clip name stays inside the audio folder: no folder steps, no hidden names, no control
// characters (names come from configuration tables).
bool IsSafeClipName(const std::string& name) {
  if (name.empty() || name[0] == '.') return false;
  // Read as unsigned so that bytes from 0x80 up, as in UTF-8 names, pass; as signed values they
  // would be negative and fail the test against 0x20.
  for (unsigned char c : name) {
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

// The reference is reset even when the source is already gone, so this can be called on an empty
// one.
void DestroySource(engine::Ref<engine::AudioSource>& source) {
  if (engine::AudioSource* s = source.Get()) {
    s->SetClip(nullptr);
    engine::Object::Destroy(s);
  }
  source.Reset();
}

}  // namespace

// The clips are the mapped assets of the audio bundle folder, loaded by exact name (the
// adapter's name containment would let a missing "sound_di" play "sound_dial_phone").
AudioManager::AudioManager() : pathName(AB2Resources::ResourcesPrefix + PathConst::AUDIO) { TakeCamera(); }

// Does nothing while the known camera lives. Otherwise it needs a main camera, and returns false
// without changing anything when there is none, so a later call can try again.
bool AudioManager::TakeCamera() {
  if (camera) return true;
  engine::Camera* main = engine::Camera::GetMain();
  if (!main) return false;
  // Players whose sources went with an earlier camera are of no use any more.
  audioSources.erase(std::remove_if(audioSources.begin(), audioSources.end(),
                                    [](const auto& p) { return !p->source; }),
                     audioSources.end());
  // Must be set before the AddSource calls, which find their node through it.
  camera = main;
  musicPlayer = AddSource(true);
  for (AudioPlayerData& player : soundsPlayers) {
    player.source = AddSource(false);
    // The new source plays nothing, so the priority of the sound lost with the old one must not
    // keep others out.
    player.priority = 0;
  }
  return true;
}

AudioManager::~AudioManager() {
  // The sources live on the camera's node; they go with the manager when the engine is
  // still running (tests reset the managers between cases).
  if (!engine::Engine::TryGet()) return;
  DestroySource(musicPlayer);
  for (AudioPlayerData& player : soundsPlayers) DestroySource(player.source);
  for (auto& player : audioSources) DestroySource(player->source);
}

engine::AudioSource* AudioManager::AddSource(bool loop) {
  engine::Camera* cam = camera.Get();
  engine::Node* node = cam ? cam->GetNode() : nullptr;
  if (!node) return nullptr;
  auto* source = node->AddComponent<engine::AudioSource>();
  // A source made here plays only when told to, also when its node is re-activated.
  source->SetPlayOnAwake(false);
  source->SetLoop(loop);
  // IsMute reaches only the sources that exist when it is called; one added later has to pick up
  // the state here.
  source->SetMute(muted);
  return source;
}

std::shared_ptr<engine::AudioClip> AudioManager::FindClip(const std::string& name) {
  LoadAudioClip(name);
  auto it = clips.find(name);
  return it == clips.end() ? nullptr : it->second;
}

void AudioManager::LoadAudioClip(const std::string& name) {
  if (clips.count(name)) return;
  std::shared_ptr<engine::AudioClip> clip;
  if (IsSafeClipName(name)) {
    clip = engine::Resources::Load<engine::AudioClip>(pathName + name);
  } else {
    engine::Log::Warning("AudioManager: clip name '%s' refused (folder steps or control characters)",
                         engine::detail::Printable(name).c_str());
  }
  // A null is stored as well, so a missing or refused name is tried, and warned about, once until
  // Clear empties the cache.
  clips[name] = std::move(clip);
}

// Looks in the cache without loading; null means the name was not asked for yet or gave no clip.
std::shared_ptr<engine::AudioClip> AudioManager::GetCachedClip(const std::string& name) const {
  auto it = clips.find(name);
  return it == clips.end() ? nullptr : it->second;
}

const AudioPlayerData& AudioManager::GetSoundsPlayer(int32_t index) const {
  // Out-of-range indexes are pulled to the nearest end, so -1 gives player 0.
  return soundsPlayers[static_cast<size_t>(std::clamp(index, 0, SOUNDS_PLAYER_NUM - 1))];
}

const AudioPlayerData* AudioManager::GetAudioPlayerAt(int32_t index) const {
  if (index < 0 || index >= GetAudioPlayerCount()) return nullptr;
  return audioSources[static_cast<size_t>(index)].get();
}

// Gives the record only while it is still listed in audioSources, matched by address; callers
// treat null as nothing to do.
AudioPlayerData* AudioManager::Resolve(const AudioPlayer& player) const {
  AudioPlayerData* data = player.Get();
  if (!data) return nullptr;
  for (const auto& p : audioSources) {
    if (p.get() == data) return data;
  }
  return nullptr;
}

void AudioManager::PlaySound(const std::string& name, int32_t priority) {
  const std::string key = Trim(name);
  if (key.empty() || !playSound) return;
  const float now = engine::Time::GetTime();
  auto last = playTimes.find(key);
  // A dropped repeat does not renew the stamp, so a sound requested on every frame is still heard
  // again once REPEAT_INTERVAL has passed.
  if (last != playTimes.end() && now - last->second <= REPEAT_INTERVAL) return;
  // Stamped whether or not a source takes the sound.
  playTimes[key] = now;
  std::shared_ptr<engine::AudioClip> clip = FindClip(key);
  if (!clip) return;
  TakeCamera();

  int32_t chosen = -1;
  int32_t index = curSoundsPlayerIndex;
  // The search starts after the player used last and ends with that player itself. It takes the
  // first one that is idle or whose priority is not above the new one: a busy player at 2 yields
  // to a sound of 2 but not to one of 1. If all are busy with higher priorities, the sound is
  // dropped.
  for (int32_t n = 0; n < SOUNDS_PLAYER_NUM; ++n) {
    index = (index + 1) % SOUNDS_PLAYER_NUM;
    const AudioPlayerData& player = soundsPlayers[static_cast<size_t>(index)];
    engine::AudioSource* source = player.source.Get();
    if (!source) continue;
    if (!source->GetClip() || !source->IsPlaying() || player.priority <= priority) {
      chosen = index;
      break;
    }
  }
  if (chosen < 0) return;

  curSoundsPlayerIndex = chosen;
  AudioPlayerData& player = soundsPlayers[static_cast<size_t>(chosen)];
  engine::AudioSource* source = player.source.Get();
  source->SetClip(clip);
  player.priority = priority;
  if (playSound) {
    source->Play();
  } else {
    source->Stop();
  }
}

void AudioManager::PlayMusic(const std::string& name) {
  // Noted before the playMusic check, so the wanted track is known even while music is off.
  musicName = name;
  if (!playMusic) return;
  TakeCamera();
  engine::AudioSource* source = musicPlayer.Get();
  if (!source) return;
  // Asking for the current track again does not restart it; it only resumes playing if it had
  // stopped.
  if (const auto& current = source->GetClip(); current && current->GetName() == name) {
    if (!source->IsPlaying()) source->Play();
    return;
  }
  std::shared_ptr<engine::AudioClip> clip = FindClip(name);
  // An unknown track leaves the present music playing.
  if (!clip) return;
  if (clip != source->GetClip()) source->SetClip(clip);
  source->Play();
}

void AudioManager::StopMusic() {
  if (engine::AudioSource* source = musicPlayer.Get()) source->Stop();
}

AudioPlayer AudioManager::CreateAudioPlayer(engine::Node* owner, bool is3DAudio) {
  TakeCamera();
  for (auto& p : audioSources) {
    AudioPlayerData& player = *p;
    if (player.inUse) continue;
    player.inUse = true;
    // Handles carry the lease number they were made with, so raising it sets this use apart from
    // earlier ones of the same record.
    ++player.lease;
    player.owner = owner;
    player.is3DAudio = is3DAudio;
    // A reused flat player keeps the volume it last had.
    if (is3DAudio) {
      if (engine::AudioSource* s = player.source.Get()) s->SetVolume(1.0f);
    }
    return AudioPlayer(&player, player.lease);
  }

  engine::AudioSource* source = AddSource(false);
  if (!source) {
    if (!reportedNoCamera) {
      reportedNoCamera = true;
      engine::Log::Warning("AudioManager: no main camera to carry sound players; per-object sounds stay silent");
    }
    return nullptr;
  }
  // A new 3D player is silent until UpdateAudioPlayers works out its volume from the distance.
  if (is3DAudio) source->SetVolume(0.0f);
  auto made = std::make_unique<AudioPlayerData>();
  made->source = source;
  made->inUse = true;
  made->lease = 1;
  made->owner = owner;
  made->is3DAudio = is3DAudio;
  // Made before the move below, which empties the local pointer. The record itself stays at the
  // same address, also when the vector grows, so the handle's pointer holds.
  AudioPlayer handle(made.get(), made->lease);
  audioSources.push_back(std::move(made));
  return handle;
}

void AudioManager::PlayAudio(const std::string& name, bool isLoop, const AudioPlayer& player) {
  const std::string key = Trim(name);
  if (key.empty() || !playSound) return;
  std::shared_ptr<engine::AudioClip> clip = FindClip(key);
  if (!clip) return;
  AudioPlayerData* data = Resolve(player);
  engine::AudioSource* source = data ? data->source.Get() : nullptr;
  if (!source) return;
  source->SetClip(clip);
  source->SetLoop(isLoop);
  source->Play();
}

void AudioManager::StopAudio(const AudioPlayer& player) {
  AudioPlayerData* data = Resolve(player);
  if (engine::AudioSource* source = data ? data->source.Get() : nullptr) source->Stop();
}

void AudioManager::RemoveAudio(const AudioPlayer& player) {
  AudioPlayerData* data = Resolve(player);
  engine::AudioSource* source = data ? data->source.Get() : nullptr;
  if (!source) return;
  data->inUse = false;
  source->SetClip(nullptr);
  data->owner.Reset();
  // Up to AUDIO_PLAYER_NUM records stay listed for CreateAudioPlayer to reuse; only above that
  // number is the returned player destroyed.
  if (audioSources.size() <= static_cast<size_t>(AUDIO_PLAYER_NUM)) return;
  // Has to come before the erase, which frees the record that data points to.
  DestroySource(data->source);
  auto it = std::find_if(audioSources.begin(), audioSources.end(), [data](const auto& p) { return p.get() == data; });
  if (it != audioSources.end()) audioSources.erase(it);
}

void AudioManager::UpdateAudioPlayers(float x) {
  for (auto& p : audioSources) {
    AudioPlayerData& player = *p;
    engine::AudioSource* source = player.source.Get();
    engine::Node* owner = player.owner.Get();
    if (!player.is3DAudio || !player.inUse || !source || !source->IsPlaying() || !owner) continue;
    // The sound keeps running at zero volume, so it is heard further along if the owner becomes
    // active again.
    if (!owner->IsActiveInHierarchy()) {
      source->SetVolume(0.0f);
      continue;
    }
    const float d = std::fabs(x - owner->GetPosition().x);
    if (d <= FADE_DISTANCE) {
      const float r = d / FADE_DISTANCE;
      // Falls off with the square of the distance: at half of FADE_DISTANCE, r is 0.5 and the
      // volume 0.75; at the full distance it reaches 0.
      source->SetVolume(1.0f - r * r);
    } else {
      source->SetVolume(0.0f);
    }
  }
}

// Sets the mute state rather than asking for it. The value is kept for sources added later, and
// playback goes on unheard.
void AudioManager::IsMute(bool val) {
  muted = val;
  if (engine::AudioSource* s = musicPlayer.Get()) s->SetMute(val);
  for (AudioPlayerData& player : soundsPlayers) {
    if (engine::AudioSource* s = player.source.Get()) s->SetMute(val);
  }
  for (auto& player : audioSources) {
    if (engine::AudioSource* s = player->source.Get()) s->SetMute(val);
  }
}

// Detaches the clips from the music and effect sources before emptying the cache, so those sources
// do not keep them in memory. These sources stay usable, while the leased players are destroyed
// and their owners must create new ones. playTimes is kept, so a sound played just before is still
// held back for REPEAT_INTERVAL.
void AudioManager::Clear() {
  if (engine::AudioSource* s = musicPlayer.Get()) s->SetClip(nullptr);
  for (AudioPlayerData& player : soundsPlayers) {
    if (engine::AudioSource* s = player.source.Get()) s->SetClip(nullptr);
  }
  clips.clear();
  while (!audioSources.empty()) {
    DestroySource(audioSources.back()->source);
    audioSources.pop_back();
  }
}

}  // namespace core
