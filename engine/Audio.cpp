/*
 * Keeps the playing sources on the game clock and mirrors them to a sound device when one is open.
 * AudioSource reports its changes to AudioSystem, which passes starts, stops, pauses and gains to
 * the back-end chosen in its constructor. The mixer back-end gives each voice one SDL_mixer
 * channel and takes decoded samples from a process-wide device state guarded by a mutex. Once a
 * frame the back-end continues its loops first, then positions advance and finished sources end.
 * The static Audio calls forward to the current engine's system.
 */
#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unordered_map>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/detail/Sdl.h"

namespace engine {
namespace detail {

struct AudioClipAccess {
  static uint64_t Id(const AudioClip& clip) { return clip.clipId; }
  static std::vector<uint8_t>& Encoded(AudioClip& clip) { return clip.encoded; }
  static void SetLength(AudioClip& clip, float value) { clip.length = value; }
};

namespace {

constexpr int32_t kMaxChannels = 256;
constexpr int32_t kInitialChannels = 64;

// How often each mixer channel has finished. This is all the mixer's thread writes; the
// game thread compares it with the count it saw when it started the channel.
std::array<std::atomic<uint32_t>, kMaxChannels> finishedCounts{};

// SDL_mixer also calls this when a channel is halted, and mixer functions must not be called from
// inside it, so it does nothing but count. The release pairs with the acquire loads in Launch and
// Poll.
void SDLCALL OnChannelFinished(int channel) {
  if (channel >= 0 && channel < kMaxChannels) finishedCounts[channel].fetch_add(1, std::memory_order_release);
}

// The open device's format and its decoded clips, shared with threads that load clips.
struct DeviceState {
  std::mutex mutex;
  bool open = false;
  int32_t frequency = 0;
  int32_t frameBytes = 0;
  std::unordered_map<uint64_t, Mix_Chunk*> chunks;  // by clip id
};

DeviceState& Device() {
  // Never destroyed: clips held by static caches may be freed after static destructors.
  static DeviceState* state = new DeviceState();
  return *state;
}

// Caller holds the device lock. Null (logged) when the clip cannot be decoded.
Mix_Chunk* DecodeLocked(DeviceState& device, AudioClip& clip) {
  const uint64_t id = AudioClipAccess::Id(clip);
  auto it = device.chunks.find(id);
  if (it != device.chunks.end()) return it->second;
  std::vector<uint8_t>& bytes = AudioClipAccess::Encoded(clip);
  // A successful decode empties the encoded bytes, and closing the device frees the decoded chunk.
  // A clip that went through both has nothing left to decode from.
  if (bytes.empty()) {
    Log::Warning("audio clip '%s' was decoded for an earlier sound device; it plays silently", clip.GetName().c_str());
    return nullptr;
  }
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    Log::Error("audio clip '%s' is too large to decode", clip.GetName().c_str());
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 hands rw over to the mixer, which closes it whether or not the load succeeds.
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    Log::Error("audio clip '%s' cannot be decoded: %s", clip.GetName().c_str(), Mix_GetError());
    return nullptr;
  }
  device.chunks.emplace(id, chunk);
  // The device keeps the decoded samples; the file itself is no longer needed.
  bytes.clear();
  // clear alone keeps the capacity, so this is what asks for the memory back.
  bytes.shrink_to_fit();
  return chunk;
}

// Maps a gain of 0..1 to the mixer's 0..128, rounding to the nearest step: 0.5 becomes 64.
int32_t ToMixerVolume(float gain) {
  const long v = std::lround(static_cast<double>(gain) * MIX_MAX_VOLUME);
  return static_cast<int32_t>(std::clamp<long>(v, 0, MIX_MAX_VOLUME));
}

}  // namespace

// With no device open the clip counts as good and keeps its encoded bytes, so Start can still
// decode it later. With a device, the length comes from the decoded size: at 44100 Hz and 4 bytes
// a frame a second takes 176400 bytes, so a chunk of 352800 bytes lasts 2 seconds.
bool DecodeClipForDevice(AudioClip& clip) {
  DeviceState& device = Device();
  std::lock_guard<std::mutex> lock(device.mutex);
  if (!device.open) return true;
  Mix_Chunk* chunk = DecodeLocked(device, clip);
  if (!chunk) return false;
  const double bytesPerSecond = static_cast<double>(device.frequency) * device.frameBytes;
  if (bytesPerSecond > 0) AudioClipAccess::SetLength(clip, static_cast<float>(chunk->alen / bytesPerSecond));
  return true;
}

// Finding no chunk is normal: the clip was never decoded, or the device closed and freed its
// chunks first.
void ForgetClipOnDevice(uint64_t clipId) {
  DeviceState& device = Device();
  std::lock_guard<std::mutex> lock(device.mutex);
  auto it = device.chunks.find(clipId);
  if (it == device.chunks.end()) return;
  Mix_FreeChunk(it->second);  // also halts any channel still on it
  device.chunks.erase(it);
}

// ---- back-ends ----

// What the audio system asks of a device. Voices are keyed by their source's instance id.
// Playback time is never read back from here: the audio system keeps it.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* Name() const = 0;
  virtual bool IsDevice() const = 0;
  // Starts (or restarts) a voice `offset` seconds into the clip.
  virtual void Start(uint64_t voice, const std::shared_ptr<AudioClip>& clip, double offset, bool loop, float gain) = 0;
  virtual void Stop(uint64_t voice) = 0;
  virtual void SetPaused(uint64_t voice, bool paused) = 0;
  virtual void SetGain(uint64_t voice, float gain) = 0;
  // Only for a voice that is not paused; `position` is where it is now.
  virtual void SetLoop(uint64_t voice, bool loop, double position, float gain) = 0;
  // Once a frame on the game thread.
  virtual void Poll() = 0;
  virtual int32_t VoiceCount() const = 0;
};

namespace {

// Accepts each call and does nothing. Sources still advance, loop and end, because AudioSystem
// does that by its own clock.
class SilentBackend final : public AudioBackend {
 public:
  const char* Name() const override { return "silent"; }
  bool IsDevice() const override { return false; }
  void Start(uint64_t, const std::shared_ptr<AudioClip>&, double, bool, float) override {}
  void Stop(uint64_t) override {}
  void SetPaused(uint64_t, bool) override {}
  void SetGain(uint64_t, float) override {}
  void SetLoop(uint64_t, bool, double, float) override {}
  void Poll() override {}
  int32_t VoiceCount() const override { return 0; }
};

// SDL_mixer: one mixer channel per playing voice. Seeking plays the rest of the clip as a
// chunk that borrows the clip's samples; a looping voice then loops the whole clip once
// that part is over.
class MixerBackend final : public AudioBackend {
 public:
  static std::unique_ptr<MixerBackend> Open();
  ~MixerBackend() override;

  const char* Name() const override { return "mixer"; }
  bool IsDevice() const override { return true; }
  void Start(uint64_t voice, const std::shared_ptr<AudioClip>& clip, double offset, bool loop, float gain) override;
  void Stop(uint64_t voice) override;
  void SetPaused(uint64_t voice, bool paused) override;
  void SetGain(uint64_t voice, float gain) override;
  void SetLoop(uint64_t voice, bool loop, double position, float gain) override;
  void Poll() override;
  int32_t VoiceCount() const override { return static_cast<int32_t>(voices.size()); }

 private:
  struct Channel {
    int32_t channel = -1;
    std::shared_ptr<AudioClip> clip;  // keeps the decoded samples alive
    Mix_Chunk* chunk = nullptr;       // the whole clip
    Mix_Chunk* part = nullptr;        // the rest of the clip after a seek
    // The channel's finish count read just before it was started; a different count later means
    // that play has ended.
    uint32_t finishedBase = 0;
    bool mixerLoops = false;   // the whole clip with endless loops
    bool loopWhenDone = false; // once the channel finishes, loop the whole clip
    bool paused = false;
  };

  // Private because the destructor closes the device unconditionally, so an instance may exist
  // only after Open has opened it.
  MixerBackend() = default;
  bool Launch(Channel& c, double offset, bool loop, float gain);
  void FreePart(Channel& c);
  int32_t TakeChannel();

  // A voice whose channel has run out stays here until Stop is called for it, which is what gives
  // its channel back.
  std::unordered_map<uint64_t, Channel> voices;
  // Used as a stack. Between calls a channel is either in this list or owned by one entry in
  // voices.
  std::vector<int32_t> freeChannels;
  int32_t allocated = 0;
  int32_t frequency = 0;
  int32_t frameBytes = 0;
  bool warnedFull = false;
};

// Keeps what the sound library prints on its own (ALSA's configuration errors) off stderr
// while the device opens; the engine logs the outcome itself.
class QuietStderr {
 public:
  // Flushing before each switch sends buffered text to the target that was current when it was
  // printed. If /dev/null cannot be opened or stderr cannot be duplicated, saved stays -1 and the
  // destructor has nothing to restore.
  QuietStderr() {
    const int sink = open("/dev/null", O_WRONLY);
    if (sink < 0) return;
    std::fflush(stderr);
    saved = dup(STDERR_FILENO);
    if (saved >= 0) dup2(sink, STDERR_FILENO);
    close(sink);
  }
  ~QuietStderr() {
    if (saved < 0) return;
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved = -1;
};

std::unique_ptr<MixerBackend> MixerBackend::Open() {
  DeviceState& device = Device();
  {
    std::lock_guard<std::mutex> lock(device.mutex);
    // The mixer has one device for the whole process, so a second engine gets null here and
    // AudioSystem falls back to the silent back-end.
    if (device.open) {
      Log::Info("audio: the sound device is held by another engine; this one is silent");
      return nullptr;
    }
  }
  if (!AcquireSdl(SDL_INIT_AUDIO)) return nullptr;
  Mix_Init(MIX_INIT_OGG);
  int opened = -1;
  {
    QuietStderr quiet;
    opened = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024);
  }
  // Each failure from here on undoes the steps already taken in reverse order, ending with the SDL
  // audio subsystem.
  if (opened != 0) {
    Log::Warning("audio: no sound device (%s); sound is silent", Mix_GetError());
    Mix_Quit();
    ReleaseSdl(SDL_INIT_AUDIO);
    return nullptr;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  // Seek offsets and clip lengths are computed from the format reported here, not from the values
  // requested above.
  if (Mix_QuerySpec(&freq, &format, &channels) == 0 || freq <= 0 || channels <= 0) {
    Log::Warning("audio: the sound device reports no format (%s); sound is silent", Mix_GetError());
    Mix_CloseAudio();
    Mix_Quit();
    ReleaseSdl(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerBackend> backend(new MixerBackend());
  backend->allocated = std::min(Mix_AllocateChannels(kInitialChannels), kMaxChannels);
  // Pushed from high to low, so TakeChannel, which takes from the back, hands out channel 0 first.
  for (int32_t i = backend->allocated - 1; i >= 0; --i) backend->freeChannels.push_back(i);
  backend->frequency = freq;
  // 16-bit stereo gives 16 / 8 * 2 = 4 bytes a frame.
  backend->frameBytes = static_cast<int32_t>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
  Mix_ChannelFinished(OnChannelFinished);
  {
    std::lock_guard<std::mutex> lock(device.mutex);
    // From here on clips are decoded as they load; format and flag are set under one lock so a
    // loading thread sees them together.
    device.open = true;
    device.frequency = backend->frequency;
    device.frameBytes = backend->frameBytes;
  }
  Log::Info("audio: sound device open (%s, %d Hz, %d channels, %d voices)", SDL_GetCurrentAudioDriver(), freq,
            channels, backend->allocated);
  return backend;
}

// Tears down in dependency order: channels are halted, the seek parts are freed before the chunks
// whose samples they borrow, and the device closes once no chunk is left. Clearing the open flag
// in the same locked block as the chunks keeps a loading thread from decoding for a device that is
// going away.
MixerBackend::~MixerBackend() {
  Mix_HaltChannel(-1);
  for (auto& [id, c] : voices) FreePart(c);
  // This may release the last hold on a clip, whose destructor takes the device lock, so it has to
  // happen before that lock is taken below.
  voices.clear();
  Mix_ChannelFinished(nullptr);
  DeviceState& device = Device();
  {
    std::lock_guard<std::mutex> lock(device.mutex);
    for (auto& [id, chunk] : device.chunks) Mix_FreeChunk(chunk);
    device.chunks.clear();
    device.open = false;
  }
  Mix_CloseAudio();
  Mix_Quit();
  ReleaseSdl(SDL_INIT_AUDIO);
}

// Returns a channel number, or -1 when all are in use. The pool doubles on demand, 64 to 128 to
// 256, and only the newly gained numbers join the free list. The warning about a full pool is
// logged once per back-end.
int32_t MixerBackend::TakeChannel() {
  if (freeChannels.empty() && allocated < kMaxChannels) {
    const int32_t wanted = std::min(allocated * 2, kMaxChannels);
    const int32_t got = std::min(Mix_AllocateChannels(wanted), kMaxChannels);
    for (int32_t i = got - 1; i >= allocated; --i) freeChannels.push_back(i);
    allocated = std::max(allocated, got);
  }
  if (freeChannels.empty()) {
    if (!warnedFull) {
      warnedFull = true;
      Log::Warning("audio: more than %d sounds at once; the extra ones are silent", kMaxChannels);
    }
    return -1;
  }
  const int32_t channel = freeChannels.back();
  freeChannels.pop_back();
  return channel;
}

void MixerBackend::FreePart(Channel& c) {
  if (!c.part) return;
  Mix_FreeChunk(c.part);  // the borrowed samples stay with the whole clip
  c.part = nullptr;
}

// Starts a channel at an offset and resets its loop and pause flags. The caller sets channel, clip
// and chunk, and leaves part null because a seek overwrites it. On false, nothing is playing and
// part is null again, so the caller only has to deal with the channel number.
bool MixerBackend::Launch(Channel& c, double offset, bool loop, float gain) {
  Mix_Chunk* play = c.chunk;
  int loops = loop ? -1 : 0;
  c.mixerLoops = loop;
  c.loopWhenDone = false;
  c.paused = false;
  const uint64_t length = c.chunk->alen;
  uint64_t skip = 0;
  if (offset > 0.0 && frameBytes > 0) {
    // Truncated to whole frames before it is turned into bytes, so the cut never falls inside a
    // frame: 1.5 s at 44100 Hz and 4 bytes a frame is 66150 frames, or 264600 bytes.
    skip = static_cast<uint64_t>(offset * frequency) * static_cast<uint64_t>(frameBytes);
  }
  if (skip >= length && skip > 0) {
    if (!loop) return false;  // at the very end: nothing left to hear
    // A looping voice asked to start at or past the end begins again from the top.
    skip = 0;
  }
  if (skip > 0) {
    c.part = Mix_QuickLoad_RAW(c.chunk->abuf + skip, static_cast<Uint32>(length - skip));
    if (!c.part) {
      Log::Warning("audio: cannot seek in '%s': %s", c.clip->GetName().c_str(), Mix_GetError());
      return false;
    }
    play = c.part;
    // Looping the part would repeat only the tail, so it plays once and loopWhenDone has Poll
    // start the whole clip afterwards.
    loops = 0;
    c.mixerLoops = false;
    c.loopWhenDone = loop;
  }
  Mix_Volume(c.channel, ToMixerVolume(gain));
  // Read before the channel starts. A very short part could finish before a later read, and Poll
  // would then never notice the end.
  c.finishedBase = finishedCounts[c.channel].load(std::memory_order_acquire);
  if (Mix_PlayChannel(c.channel, play, loops) < 0) {
    Log::Warning("audio: cannot play '%s': %s", c.clip->GetName().c_str(), Mix_GetError());
    FreePart(c);
    return false;
  }
  return true;
}

void MixerBackend::Start(uint64_t voice, const std::shared_ptr<AudioClip>& clip, double offset, bool loop, float gain) {
  // Needed for restarts and seeks too: emplace below does not replace an existing entry, and the
  // old channel would be lost.
  Stop(voice);
  if (!clip) return;
  Mix_Chunk* chunk = nullptr;
  {
    DeviceState& device = Device();
    // Held only for the decode. The chunk outlives the lock because it is freed with its clip, and
    // the caller's shared pointer keeps the clip alive.
    std::lock_guard<std::mutex> lock(device.mutex);
    chunk = DecodeLocked(device, *clip);
  }
  if (!chunk) return;
  Channel c;
  c.channel = TakeChannel();
  if (c.channel < 0) return;
  c.clip = clip;
  c.chunk = chunk;
  // Reached for a non-looping start at the very end as well as for mixer errors; the voice is then
  // not recorded and its channel goes back.
  if (!Launch(c, offset, loop, gain)) {
    freeChannels.push_back(c.channel);
    return;
  }
  voices.emplace(voice, std::move(c));
}

void MixerBackend::Stop(uint64_t voice) {
  auto it = voices.find(voice);
  if (it == voices.end()) return;
  // Halted before anything is freed, since erasing the entry may drop the last hold on the clip
  // and with it the samples being mixed.
  Mix_HaltChannel(it->second.channel);
  FreePart(it->second);
  freeChannels.push_back(it->second.channel);
  voices.erase(it);
}

void MixerBackend::SetPaused(uint64_t voice, bool paused) {
  auto it = voices.find(voice);
  if (it == voices.end() || it->second.paused == paused) return;
  // Poll reads this flag and leaves a paused voice alone, so a loop restart that falls due is held
  // until after the resume.
  it->second.paused = paused;
  if (paused) {
    Mix_Pause(it->second.channel);
  } else {
    Mix_Resume(it->second.channel);
  }
}

void MixerBackend::SetGain(uint64_t voice, float gain) {
  auto it = voices.find(voice);
  if (it != voices.end()) Mix_Volume(it->second.channel, ToMixerVolume(gain));
}

// Turning looping on never disturbs the channel: what is playing runs to its end and Poll then
// starts the whole clip. Turning it off only cancels that plan, unless the mixer is already
// looping endlessly; then the channel is relaunched from the given position, and the voice is
// stopped if nothing is left to play.
void MixerBackend::SetLoop(uint64_t voice, bool loop, double position, float gain) {
  auto it = voices.find(voice);
  if (it == voices.end()) return;
  Channel& c = it->second;
  if (loop) {
    if (!c.mixerLoops) c.loopWhenDone = true;
    return;
  }
  c.loopWhenDone = false;
  if (!c.mixerLoops) return;
  // The mixer cannot end an endless loop: play the rest of the clip once instead.
  Mix_HaltChannel(c.channel);
  FreePart(c);
  if (!Launch(c, position, false, gain)) Stop(voice);
}

// Moves voices from a finished first pass to endless looping. Only voices with loopWhenDone set
// are looked at; a one-shot that has ended is left for AudioSystem to stop.
void MixerBackend::Poll() {
  for (auto& [id, c] : voices) {
    if (!c.loopWhenDone || c.paused) continue;
    // Tested for a difference, not for a greater value, so the counter may wrap around.
    if (finishedCounts[c.channel].load(std::memory_order_acquire) == c.finishedBase) continue;
    // The part before the loop point is over: loop the whole clip from here on.
    FreePart(c);
    // Changed before the play call, so a channel that cannot start is logged once and not retried
    // each frame.
    c.loopWhenDone = false;
    c.mixerLoops = true;
    c.finishedBase = finishedCounts[c.channel].load(std::memory_order_acquire);
    if (Mix_PlayChannel(c.channel, c.chunk, -1) < 0) {
      Log::Warning("audio: cannot loop '%s': %s", c.clip->GetName().c_str(), Mix_GetError());
    }
  }
}

}  // namespace
}  // namespace detail

// ---- AudioSystem ----

namespace {
// The played-sound log keeps this many entries at most.
constexpr size_t kMaxPlayedLog = 4096;
}  // namespace

// A device is wanted when an engine exists and is not headless; SP_AUDIO overrides this either
// way, and an empty value counts as unset.
AudioSystem::AudioSystem() {
  const Engine* engine = Engine::TryGet();
  bool wantDevice = engine ? !engine->GetOptions().headless : false;
  if (const char* mode = std::getenv("SP_AUDIO"); mode && *mode) {
    const std::string value = mode;
    if (value == "silent") {
      wantDevice = false;
    } else if (value == "device") {
      wantDevice = true;
    } else {
      Log::Warning("SP_AUDIO='%s' is neither 'silent' nor 'device'; ignored", mode);
    }
  }
  if (wantDevice) backend = detail::MixerBackend::Open();
  // From here on backend is never null, which the other methods rely on when they call it
  // unchecked.
  if (!backend) backend = std::make_unique<detail::SilentBackend>();
}

// Sources can outlive the system, so each one is left stopped, at time 0 and unregistered. Their
// fields are written directly because OnStop would erase from the list being walked.
AudioSystem::~AudioSystem() {
  for (Ref<AudioSource>& ref : voices) {
    if (AudioSource* s = ref.Get()) {
      s->state = AudioSource::State::Stopped;
      s->position = 0.0;
      s->registered = false;
    }
  }
  voices.clear();
  backend.reset();
}

bool AudioSystem::IsDeviceOpen() const { return backend->IsDevice(); }
const char* AudioSystem::GetBackendName() const { return backend->Name(); }
int32_t AudioSystem::GetDeviceVoiceCount() const { return backend->VoiceCount(); }

// Mute wins over both volumes. A source at 0.5 under a master volume of 0.5 gives 0.25, which the
// mixer plays at 32 of 128.
float AudioSystem::GainOf(const AudioSource& source) const { return source.mute ? 0.0f : source.volume * masterVolume; }

// Held by the listener's pause or by its own; lifting one does not resume a source while the other
// still applies.
bool AudioSystem::IsHeld(const AudioSource& source) const {
  return paused || source.state == AudioSource::State::Paused;
}

// Starts the source from its current fields. backendStale marks a registered source whose back-end
// voice was dropped while held, and this start brings the two back in step.
void AudioSystem::StartOnBackend(AudioSource& source) {
  source.backendStale = false;
  backend->Start(source.GetInstanceID(), source.clip, source.position, source.loop, GainOf(source));
}

// Erases from voices, so loops that can end up here walk a copy of the list.
void AudioSystem::Unregister(AudioSource& source) {
  source.registered = false;
  source.backendStale = false;
  auto it = std::find_if(voices.begin(), voices.end(), [&](const Ref<AudioSource>& r) { return r.Get() == &source; });
  if (it != voices.end()) voices.erase(it);
}

// Registers a source once however often it is replayed. When it is held, the old voice is dropped
// and the start waits for OnPauseChanged. The log entry is made in either case, also for a missing
// clip, a muted source or the silent back-end.
void AudioSystem::OnPlay(AudioSource& source) {
  if (!source.registered) {
    voices.emplace_back(&source);
    source.registered = true;
  }
  if (IsHeld(source)) {
    backend->Stop(source.GetInstanceID());
    source.backendStale = true;
  } else {
    StartOnBackend(source);
  }
  PlayedSound entry;
  entry.clip = source.clip ? source.clip->GetName() : std::string();
  entry.frame = Time::GetFrameCount();
  entry.node = source.GetNode() ? source.GetNode()->GetName() : std::string();
  entry.loop = source.loop;
  entry.mute = source.mute;
  entry.volume = source.volume;
  played.push_back(std::move(entry));
  // The 4097th entry removes the oldest 1024 and leaves 3073, so the vector is not shifted again
  // for each new sound.
  if (played.size() > kMaxPlayedLog) {
    played.erase(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(kMaxPlayedLog / 4));
  }
}

void AudioSystem::OnStop(AudioSource& source) {
  backend->Stop(source.GetInstanceID());
  Unregister(source);
}

// Serves both the source's own pause and the listener's. A source that is still held is paused
// again, which the mixer back-end ignores. On release, a stale source is started afresh at its
// position, and the others simply resume.
void AudioSystem::OnPauseChanged(AudioSource& source) {
  if (!source.registered) return;
  if (IsHeld(source)) {
    backend->SetPaused(source.GetInstanceID(), true);
  } else if (source.backendStale) {
    StartOnBackend(source);
  } else {
    backend->SetPaused(source.GetInstanceID(), false);
  }
}

// Expects the new position to be set in the source already, as Start takes it from there.
void AudioSystem::OnSeek(AudioSource& source) {
  if (!source.registered) return;
  if (IsHeld(source)) {
    // A paused mixer channel cannot be moved; start afresh when it resumes.
    backend->Stop(source.GetInstanceID());
    source.backendStale = true;
  } else {
    StartOnBackend(source);
  }
}

void AudioSystem::OnVolumeChanged(AudioSource& source) {
  if (source.registered) backend->SetGain(source.GetInstanceID(), GainOf(source));
}

void AudioSystem::OnLoopChanged(AudioSource& source) {
  // A stale source needs nothing, because its later start reads the current loop flag.
  if (!source.registered || source.backendStale) return;
  if (IsHeld(source)) {
    // SetLoop takes only voices that are not paused, so a held one is dropped and started anew on
    // release.
    backend->Stop(source.GetInstanceID());
    source.backendStale = true;
  } else {
    backend->SetLoop(source.GetInstanceID(), source.loop, source.position, GainOf(source));
  }
}

void AudioSystem::SetMasterVolume(float value) {
  // NaN is tested first because clamp would let it through; it becomes silence.
  masterVolume = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
  for (const Ref<AudioSource>& ref : std::vector<Ref<AudioSource>>(voices)) {
    if (AudioSource* s = ref.Get()) OnVolumeChanged(*s);
  }
}

void AudioSystem::SetPaused(bool value) {
  if (paused == value) return;
  // Set before the loop, since OnPauseChanged decides through IsHeld, which reads it.
  paused = value;
  for (const Ref<AudioSource>& ref : std::vector<Ref<AudioSource>>(voices)) {
    if (AudioSource* s = ref.Get()) OnPauseChanged(*s);
  }
}

// Poll runs even while the listener is paused; only the clock stops. A looping source wraps and
// keeps the remainder: 1.95 s plus a 0.1 s frame in a 2 s clip gives 0.05 s. A source without a
// clip has length 0 and so ends here even when it is set to loop.
void AudioSystem::OnBeginFrame() {
  backend->Poll();
  if (!paused) {
    const double dt = Time::GetUnscaledDeltaTime();
    // A copy, because OnStop below erases the finished source from voices.
    for (const Ref<AudioSource>& ref : std::vector<Ref<AudioSource>>(voices)) {
      AudioSource* s = ref.Get();
      if (!s || s->state != AudioSource::State::Playing) continue;
      const double length = s->clip ? s->clip->GetLength() : 0.0;
      s->position += dt;
      if (s->position < length) continue;
      if (s->loop && length > 0.0) {
        s->position = std::fmod(s->position, length);
        continue;
      }
      // The clip is over.
      s->state = AudioSource::State::Stopped;
      s->position = 0.0;
      s->startPosition = 0.0;
      // Also returns the mixer channel, which the back-end does not release when a clip runs out.
      OnStop(*s);
    }
  }
  // Drops the entries whose source no longer exists.
  voices.erase(std::remove_if(voices.begin(), voices.end(), [](const Ref<AudioSource>& r) { return !r; }),
               voices.end());
}

std::vector<ActiveSound> AudioSystem::GetActiveSounds() const {
  std::vector<ActiveSound> out;
  for (const Ref<AudioSource>& ref : voices) {
    const AudioSource* s = ref.Get();
    if (!s) continue;
    ActiveSound a;
    a.clip = s->clip ? s->clip->GetName() : std::string();
    a.node = s->GetNode() ? s->GetNode()->GetName() : std::string();
    a.time = static_cast<float>(s->position);
    a.volume = s->volume;
    a.loop = s->loop;
    a.mute = s->mute;
    // Reports the source's own pause only; the listener's pause does not show here.
    a.paused = s->state == AudioSource::State::Paused;
    out.push_back(std::move(a));
  }
  return out;
}

// ---- Audio ----

namespace {
// May be null even with an engine. The getters built on it then answer with a fresh system's
// defaults: volume 1, not paused, empty lists.
AudioSystem* FindAudio() {
  Engine* engine = Engine::TryGet();
  return engine ? engine->FindSystem<AudioSystem>() : nullptr;
}
// Null only when there is no engine. The setters use this one so that their value has a system to
// be stored in.
AudioSystem* GetAudio() {
  Engine* engine = Engine::TryGet();
  return engine ? &engine->GetSystem<AudioSystem>() : nullptr;
}
}  // namespace

void Audio::SetMasterVolume(float value) {
  if (AudioSystem* a = GetAudio()) a->SetMasterVolume(value);
}
float Audio::GetMasterVolume() {
  const AudioSystem* a = FindAudio();
  return a ? a->GetMasterVolume() : 1.0f;
}
void Audio::SetPaused(bool value) {
  if (AudioSystem* a = GetAudio()) a->SetPaused(value);
}
bool Audio::IsPaused() {
  const AudioSystem* a = FindAudio();
  return a && a->IsPaused();
}
bool Audio::IsDeviceOpen() {
  const AudioSystem* a = GetAudio();
  return a && a->IsDeviceOpen();
}
std::vector<PlayedSound> Audio::GetPlayedSounds() {
  const AudioSystem* a = FindAudio();
  return a ? a->GetPlayedSounds() : std::vector<PlayedSound>();
}
void Audio::ClearPlayedSounds() {
  if (AudioSystem* a = FindAudio()) a->ClearPlayedSounds();
}
std::vector<ActiveSound> Audio::GetActiveSounds() {
  const AudioSystem* a = FindAudio();
  return a ? a->GetActiveSounds() : std::vector<ActiveSound>();
}

}  // namespace engine
