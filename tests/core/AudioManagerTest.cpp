// The audio manager on the silent back-end: one-shot ring and repeat guard, music, the
// per-object players with their distance fade and hand-back, mute and clear. Playback time
// follows the test clock, so "still playing" is exact.
#include "core/AudioManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/consts/AudioConst.h"
#include "engine/Audio.h"
#include "engine/AudioClip.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "tests/core/CoreTest.h"

namespace {

namespace fs = std::filesystem;
using core::AudioManager;
using core::AudioPlayer;
using core::AudioPlayerData;
using engine::AudioSource;
using engine::Node;

// Samples per second of the generated clips. With two bytes a sample, a 3 s clip holds 24000
// samples or 48000 bytes, which keeps the files small.
constexpr int32_t kRate = 8000;

// Appends the lowest `bytes` bytes of v, least significant first, as WAV fields need. Higher bytes
// are dropped: 0x1000 written with 2 bytes becomes 00 10.
void PutLE(std::vector<uint8_t>& out, uint32_t v, int32_t bytes) {
  for (int32_t i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A mono 16-bit PCM WAV of the given length (a quiet square wave).
std::vector<uint8_t> MakeWav(float seconds) {
  const uint32_t frames = static_cast<uint32_t>(seconds * kRate);
  std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
  // The RIFF size counts what follows this field: 36 bytes of headers plus the samples. A clip of
  // 0.5 s has 4000 frames, so 36 + 8000 = 8036.
  PutLE(out, 36 + frames * 2, 4);
  for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<uint8_t>(c));
  // The format chunk: its length of 16, then PCM, one channel, the sample rate, bytes per second,
  // bytes per frame and bits per sample. Order and widths are fixed by the format, and the byte
  // rate and frame size must change along with the channel count or sample width.
  PutLE(out, 16, 4);
  PutLE(out, 1, 2);
  PutLE(out, 1, 2);
  PutLE(out, kRate, 4);
  PutLE(out, kRate * 2, 4);
  PutLE(out, 2, 2);
  PutLE(out, 16, 2);
  for (char c : std::string("data")) out.push_back(static_cast<uint8_t>(c));
  PutLE(out, frames * 2, 4);
  // The sign flips every 20 samples, so a full wave takes 40 and sounds at 200 Hz. As signed
  // 16-bit values the two levels are -4096 and 4096, an eighth of full scale.
  for (uint32_t i = 0; i < frames; ++i) PutLE(out, (i / 20) % 2 ? 0x1000u : 0xF000u, 2);
  return out;
}

// Pads to two digits, so 3 gives sound_ring_03 and 14 gives sound_ring_14. The files are written
// and played through this one function, so the names cannot drift apart.
std::string RingName(int32_t i) { return "sound_ring_" + std::string(i < 10 ? "0" : "") + std::to_string(i); }

// A content folder of its own with clips of known lengths, a main camera, and the manager.
class AudioManagerTest : public coretest::CoreEngineTest {
 protected:
  // The lengths matter to the tests: fifteen ring clips are one more than the ring has slots, and
  // at 3 s they go on sounding while a test fills the ring. The drag and short clips are over
  // within the usual half-second wait.
  void Configure(engine::EngineOptions& options) override {
    contentDir = testsupport::MakeTempDir("audio-content");
    const fs::path folder = contentDir / "StreamingAssets" / "prefabs" / "audio";
    fs::create_directories(folder);
    auto write = [&](const std::string& name, float seconds) {
      std::vector<uint8_t> bytes = MakeWav(seconds);
      // The stream is a temporary, so the file is flushed and closed at the end of this statement,
      // before anything can read it.
      std::ofstream(folder / (name + ".wav"), std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    for (int32_t i = 0; i < 15; ++i) write(RingName(i), 3.0f);
    write("sound_drag", 0.5f);
    write("sound_short", 0.1f);
    write("sound_loop", 1.0f);
    write("music_a", 4.0f);
    write("music_b", 4.0f);
    options.contentDir = contentDir.string();
  }
  // The manager keeps its sources on the main camera, so the camera is made before the manager is
  // fetched. Clearing the log last makes every count in a test start from zero.
  void SetUp() override {
    coretest::CoreEngineTest::SetUp();
    MakeMainCamera();
    audio = &AudioManager::Instance();
    engine::Audio::ClearPlayedSounds();
  }
  // The engine goes down first, so the folder is not removed under a running engine. The
  // error_code overload keeps a failed removal from throwing out of the teardown.
  void TearDown() override {
    coretest::CoreEngineTest::TearDown();
    std::error_code ec;
    fs::remove_all(contentDir, ec);
  }

  Node* MakeMainCamera() {
    // Storing the node also redirects SourcesOnCamera, so after a second call the counts refer to
    // the new camera.
    cameraNode = Node::Create("Main Camera");
    cameraNode->AddComponent<engine::Camera>()->SetMain(true);
    return cameraNode;
  }
  // Frames of 1/60 s.
  void Seconds(float seconds) { Frames(static_cast<int32_t>(seconds * 60.0f + 0.5f)); }

  // Counts how often the clip was started since the last ClearPlayedSounds, whether or not it
  // still sounds. IsActive answers the other question, whether it is sounding now.
  static int32_t PlayCount(const std::string& clip) {
    int32_t n = 0;
    for (const engine::PlayedSound& s : engine::Audio::GetPlayedSounds()) n += s.clip == clip ? 1 : 0;
    return n;
  }
  static int32_t PlayCount() { return static_cast<int32_t>(engine::Audio::GetPlayedSounds().size()); }
  static bool IsActive(const std::string& clip) {
    for (const engine::ActiveSound& s : engine::Audio::GetActiveSounds()) {
      if (s.clip == clip) return true;
    }
    return false;
  }
  // Gives an empty string both for a null source and for a source without a clip, so a comparison
  // fails with a readable message instead of a crash.
  static std::string ClipOn(const AudioSource* source) {
    return source && source->GetClip() ? source->GetClip()->GetName() : "";
  }
  // Counts the music source, the fourteen ring sources and one source for each player handed out
  // or kept for reuse.
  int32_t SourcesOnCamera() const { return static_cast<int32_t>(cameraNode->GetComponents<AudioSource>().size()); }

  fs::path contentDir;
  // A plain pointer: after the node is destroyed it must not be used until MakeMainCamera has set
  // it again.
  Node* cameraNode = nullptr;
  AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, MakesTheMusicSourceAndFourteenRingSourcesOnTheCamera) {
  // One music source plus fourteen for the ring; no player has been handed out yet.
  EXPECT_EQ(SourcesOnCamera(), 15);
  ASSERT_NE(audio->GetMusicPlayer(), nullptr);
  EXPECT_TRUE(audio->GetMusicPlayer()->GetLoop());
  for (int32_t i = 0; i < AudioManager::SOUNDS_PLAYER_NUM; ++i) {
    ASSERT_NE(audio->GetSoundsPlayer(i).source.Get(), nullptr) << i;
    EXPECT_FALSE(audio->GetSoundsPlayer(i).source->GetLoop()) << i;
  }
  // Re-activating the camera does not start a finished sound again.
  audio->PlaySound("sound_short", 0);
  // Half a second outlasts the 0.1 s clip, so the source below is idle yet still holds a clip that
  // re-activation might start.
  Seconds(0.5f);
  engine::Audio::ClearPlayedSounds();
  cameraNode->SetActive(false);
  cameraNode->SetActive(true);
  Frames(1);
  EXPECT_EQ(PlayCount(), 0);
}

TEST_F(AudioManagerTest, PlaySoundTakesTheTrimmedNameOfAnExistingClip) {
  struct Case {
    const char* name;
    bool soundOn;
    const char* expectedClip;  // empty: nothing plays
  };
  const Case cases[] = {
      {" sound_drag ", true, "sound_drag"},
      {"\tsound_drag\r\n", true, "sound_drag"},
      {"sound_drag", false, ""},
      {"", true, ""},
      {"   ", true, ""},
      {"sound_missing", true, ""},
      {"../music_a", true, ""},
      {"sub/sound_drag", true, ""},
  };
  for (const Case& c : cases) {
    // Set anew for every row, so the row that turns sound off does not silence the ones after it.
    audio->playSound = c.soundOn;
    engine::Audio::ClearPlayedSounds();
    audio->PlaySound(c.name, 0);
    const auto played = engine::Audio::GetPlayedSounds();
    if (std::string(c.expectedClip).empty()) {
      EXPECT_TRUE(played.empty()) << "'" << c.name << "'";
    } else {
      // Has to be fatal, since the checks below index the first entry.
      ASSERT_EQ(played.size(), 1u) << "'" << c.name << "'";
      EXPECT_EQ(played[0].clip, c.expectedClip);
      EXPECT_EQ(played[0].node, "Main Camera");
      EXPECT_FALSE(played[0].loop);
    }
    Seconds(0.5f);  // past the repeat guard
  }
  // A name that found nothing stays known as nothing.
  EXPECT_TRUE(audio->IsClipCached("sound_missing"));
  // Cached and null together mean that the name was looked up and not found. IsClipCached is what
  // tells this apart from a name that was never asked for.
  EXPECT_EQ(audio->GetCachedClip("sound_missing"), nullptr);
}

// The guard is kept per name, after trimming, and measures from the last call that really played.
// In the refused-call row the calls fall at 0, 0.05 and 0.15 s: the second is held back, and the
// third plays because it is measured from 0, not from 0.05.
TEST_F(AudioManagerTest, TheSameSoundIsNotRestartedWithinATenthOfASecond) {
  struct Call {
    float after;  // seconds after the previous call
    const char* name;
  };
  struct Case {
    const char* what;
    std::vector<Call> calls;
    int32_t plays;
  };
  const Case cases[] = {
      {"0.05 s apart", {{0.0f, "sound_drag"}, {0.05f, "sound_drag"}}, 1},
      {"0.15 s apart", {{0.0f, "sound_drag"}, {0.15f, "sound_drag"}}, 2},
      {"same frame", {{0.0f, "sound_drag"}, {0.0f, "sound_drag"}}, 1},
      {"other names are not held back", {{0.0f, "sound_drag"}, {0.0f, "sound_short"}, {0.0f, "sound_loop"}}, 3},
      // A refused call does not restart the guard: 0.15 s after the first it plays again.
      {"refused call keeps the first time", {{0.0f, "sound_drag"}, {0.05f, "sound_drag"}, {0.10f, "sound_drag"}}, 2},
      {"blanks do not make another name", {{0.0f, "sound_drag"}, {0.05f, " sound_drag"}}, 1},
  };
  for (const Case& c : cases) {
    // Separates the cases: the guard of the previous one has long run out, so the first call of
    // each case plays.
    Seconds(1.0f);
    engine::Audio::ClearPlayedSounds();
    for (const Call& call : c.calls) {
      // Whole frames are run: 0.05 s is 3 frames and 0.10 s is 6, while 0 runs none and puts both
      // calls in the same frame.
      Seconds(call.after);
      audio->PlaySound(call.name, 0);
    }
    EXPECT_EQ(PlayCount(), c.plays) << c.what;
  }
}

// Frames of 0.05 s make the guard's edge exact: 0.1 s after a sound the name is still held.
class AudioManagerCoarseClockTest : public AudioManagerTest {
 protected:
  // The base version must run too, as it writes the clips. Seconds() assumes 1/60 s frames and
  // would be wrong by a factor of three here, so tests on this clock count frames directly.
  void Configure(engine::EngineOptions& options) override {
    AudioManagerTest::Configure(options);
    options.fixedDeltaTime = 0.05f;
  }
};

// Three names with separate guards test three distances in one run: after 1 frame (0.05 s) and 2
// frames (0.1 s) the repeat is refused, after 3 frames (0.15 s) it plays and the count reaches 2.
TEST_F(AudioManagerCoarseClockTest, TheGuardHoldsUpToAndIncludingATenthOfASecond) {
  struct Case {
    const char* name;
    int32_t frames;  // of 0.05 s after the first call, all made at time 0
    int32_t plays;
  };
  const Case cases[] = {{"sound_short", 1, 1}, {"sound_drag", 2, 1}, {"sound_loop", 3, 2}};
  // The edge is only exact from zero: 0.05f added to itself gives precisely 0.1f, whereas from a
  // later time rounding could put the difference on either side of the limit.
  ASSERT_EQ(engine::Time::GetTime(), 0.0f);
  for (const Case& c : cases) audio->PlaySound(c.name, 0);
  for (int32_t frame = 1; frame <= 3; ++frame) {
    Frames(1);
    for (const Case& c : cases) {
      // Each name is repeated just once, at its own frame, so no earlier repeat can disturb its
      // result.
      if (c.frames == frame) audio->PlaySound(c.name, 0);
    }
  }
  for (const Case& c : cases) EXPECT_EQ(PlayCount(c.name), c.plays) << c.name << " after " << c.frames << " frames";
}

TEST_F(AudioManagerTest, AFifteenthOverlappingSoundCutsOffTheOldest) {
  for (int32_t i = 0; i < 15; ++i) {
    audio->PlaySound(RingName(i), 0);
    // One frame between sounds gives them an order in time. All fifteen starts take a quarter of a
    // second, far less than the 3 s of a clip, so none has ended by itself.
    Frames(1);
  }
  EXPECT_EQ(PlayCount(), 15);
  // The ring starts after position 0: the first sound went to 1, the fourteenth to 0, the
  // fifteenth to 1 again.
  EXPECT_EQ(audio->GetCurSoundsPlayerIndex(), 1);
  // Sound i goes to slot (i + 1) % 14, so 14 lands in slot 1 and replaces sound 0, while 13 sits
  // in slot 0.
  EXPECT_EQ(ClipOn(audio->GetSoundsPlayer(1).source.Get()), RingName(14));
  EXPECT_EQ(ClipOn(audio->GetSoundsPlayer(0).source.Get()), RingName(13));
  EXPECT_FALSE(IsActive(RingName(0)));
  for (int32_t i = 1; i < 15; ++i) EXPECT_TRUE(IsActive(RingName(i))) << i;
  // Fifteen were started and one was cut off.
  EXPECT_EQ(engine::Audio::GetActiveSounds().size(), 14u);
  // No source is made per sound.
  EXPECT_EQ(SourcesOnCamera(), 15);
}

// A new sound looks for a slot from the one after the last used, and may take a slot that is
// silent or whose priority is not above its own. If the whole ring is busy with higher priorities
// it is dropped.
TEST_F(AudioManagerTest, APrioritySoundIsNotCutOffByALowerOne) {
  struct Case {
    const char* what;
    int32_t ringPriority;
    // In the row with 6, the slots at offsets 1 to 5 still play with priority 5 and turn away a
    // sound of priority 0, so the stopped slot at offset 6 is the first it can have.
    int32_t stoppedOffset;  // a slot (after the last used one) whose sound is stopped, or -1
    int32_t newPriority;
    int32_t expectedOffset;  // where the new sound goes, after the last used slot; -1: dropped
  };
  const Case cases[] = {
      {"lower priority, ring busy", 5, -1, 0, -1},
      {"equal priority takes the next", 5, -1, 5, 1},
      {"higher priority takes the next", 5, -1, 7, 1},
      {"a stopped slot is free for any priority", 5, 6, 0, 6},
      {"priority 0 everywhere takes the next", 0, -1, 0, 1},
  };
  const int32_t ring = AudioManager::SOUNDS_PLAYER_NUM;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Seconds(4.0f);  // every earlier sound has ended
    // The position carries over from case to case, so all slots are worked out relative to it
    // rather than from 0.
    const int32_t start = audio->GetCurSoundsPlayerIndex();
    // Fourteen sounds fill the ring once round, ending where it started.
    for (int32_t i = 0; i < ring; ++i) audio->PlaySound(RingName(i), c.ringPriority);
    // Fourteen steps in a ring of fourteen come back to the start. This is what puts sound i at
    // offset i + 1, which the checks below build on.
    ASSERT_EQ(audio->GetCurSoundsPlayerIndex(), start);
    if (c.stoppedOffset >= 0) audio->GetSoundsPlayer((start + c.stoppedOffset) % ring).source->Stop();
    // Moves time on while the 3 s ring sounds are still playing, so the outcome depends on
    // priority alone.
    Seconds(0.5f);
    engine::Audio::ClearPlayedSounds();
    audio->PlaySound(RingName(14), c.newPriority);
    if (c.expectedOffset < 0) {
      EXPECT_EQ(PlayCount(), 0);
      // A dropped sound must leave no trace: the position stays, and every slot keeps the clip it
      // had.
      EXPECT_EQ(audio->GetCurSoundsPlayerIndex(), start);
      for (int32_t i = 0; i < ring; ++i) {
        EXPECT_EQ(ClipOn(audio->GetSoundsPlayer((start + 1 + i) % ring).source.Get()), RingName(i)) << i;
      }
    } else {
      const int32_t slot = (start + c.expectedOffset) % ring;
      EXPECT_EQ(PlayCount(RingName(14)), 1);
      EXPECT_EQ(audio->GetCurSoundsPlayerIndex(), slot);
      EXPECT_EQ(ClipOn(audio->GetSoundsPlayer(slot).source.Get()), RingName(14));
      // The slot takes over the priority of the new sound, so later sounds are measured against
      // that and not against the one it replaced.
      EXPECT_EQ(audio->GetSoundsPlayer(slot).priority, c.newPriority);
    }
  }
}

// One run through connected steps: each starts from the music the previous one left, so a row
// cannot be moved or removed without rethinking those after it.
TEST_F(AudioManagerTest, MusicSwitchesRestartsAndKeepsPlaying) {
  enum class Op { Play, Stop, MusicOff };
  struct Step {
    Op op;
    const char* name;
    const char* expectedClip;  // on the music source
    bool expectedPlaying;
    int32_t newPlays;
  };
  const Step steps[] = {
      {Op::Play, "music_a", "music_a", true, 1},
      {Op::Play, "music_a", "music_a", true, 0},  // already playing: untouched
      {Op::Stop, "", "music_a", false, 0},
      {Op::Play, "music_a", "music_a", true, 1},  // restarted with the clip it has
      {Op::Play, "music_b", "music_b", true, 1},
      {Op::Play, "music_missing", "music_b", true, 0},
      {Op::MusicOff, "music_a", "music_b", true, 0},
  };
  std::shared_ptr<engine::AudioClip> firstA;
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string("step ") + s.name);
    engine::Audio::ClearPlayedSounds();
    // Read before the call. No frame runs between this and the check below, so for music left
    // alone the time must be exactly equal, while a restart would set it back to 0.
    const float timeBefore = audio->GetMusicPlayer()->GetTime();
    switch (s.op) {
      case Op::Play:
        audio->PlayMusic(s.name);
        break;
      case Op::Stop:
        audio->StopMusic();
        break;
      case Op::MusicOff:
        audio->playMusic = false;
        audio->PlayMusic(s.name);
        break;
    }
    AudioSource* music = audio->GetMusicPlayer();
    EXPECT_EQ(ClipOn(music), s.expectedClip);
    EXPECT_EQ(music->IsPlaying(), s.expectedPlaying);
    EXPECT_EQ(PlayCount(), s.newPlays);
    if (s.newPlays == 0 && s.expectedPlaying) {
      EXPECT_EQ(music->GetTime(), timeBefore);
    }
    if (s.newPlays == 1) {
      EXPECT_TRUE(engine::Audio::GetPlayedSounds()[0].loop);
      EXPECT_EQ(music->GetTime(), 0.0f);
    }
    if (std::string(s.expectedClip) == "music_a") {
      // Remembers the clip object of the first play. Later steps compare the object itself, so a
      // second load under the same name would be noticed.
      if (!firstA) firstA = music->GetClip();
      EXPECT_EQ(music->GetClip(), firstA);  // not loaded again
    }
    if (s.op != Op::Stop) {
      // The wanted name is recorded even if its clip is missing or music is off, so GetMusicName
      // can differ from the clip on the source. StopMusic takes no name and is left out.
      EXPECT_EQ(audio->GetMusicName(), s.name);
    }
    Seconds(0.5f);
  }
  // The last request was made with music off: its name is kept although music_b is still the clip
  // playing.
  EXPECT_EQ(audio->GetMusicName(), "music_a");
}

TEST_F(AudioManagerTest, HandedOutPlayersStartAtTheirVolumesAndPlayTheirClip) {
  Node* owner = Node::Create("Item");
  AudioPlayer positional = audio->CreateAudioPlayer(owner, true);
  AudioPlayer flat = audio->CreateAudioPlayer(owner, false);
  ASSERT_TRUE(positional);
  ASSERT_TRUE(flat);
  // The fifteen fixed sources plus one for each of the two players.
  EXPECT_EQ(SourcesOnCamera(), 17);
  EXPECT_EQ(positional.GetSource()->GetVolume(), 0.0f);  // until the scene's first fade
  EXPECT_EQ(flat.GetSource()->GetVolume(), 1.0f);
  EXPECT_EQ(positional.Get()->owner.Get(), owner);

  audio->PlayAudio(" sound_loop ", true, positional);
  audio->PlayAudio("sound_drag", false, flat);
  EXPECT_TRUE(positional.IsPlaying());
  EXPECT_TRUE(positional.GetSource()->GetLoop());
  EXPECT_TRUE(flat.IsPlaying());
  EXPECT_FALSE(flat.GetSource()->GetLoop());
  // Two seconds is past the end of the 0.5 s clip and twice round the looping one of 1 s.
  Seconds(2.0f);
  EXPECT_TRUE(positional.IsPlaying());  // looping
  EXPECT_FALSE(flat.IsPlaying());       // ended with its clip
  audio->StopAudio(positional);
  EXPECT_FALSE(positional.IsPlaying());

  // Nothing plays for a blank or unknown name, sound off, or a null player.
  engine::Audio::ClearPlayedSounds();
  audio->PlayAudio("  ", true, flat);
  audio->PlayAudio("sound_missing", true, flat);
  // A default-made handle stands for no player, and the call must simply do nothing with it.
  audio->PlayAudio("sound_drag", true, AudioPlayer());
  audio->playSound = false;
  audio->PlayAudio("sound_drag", true, flat);
  EXPECT_EQ(PlayCount(), 0);
  audio->playSound = true;

  // Reused: a positional player is set to full volume, a flat one keeps its volume.
  flat.GetSource()->SetVolume(0.4f);
  // The order of giving back and asking again matters. The second request can read 0.4 only if it
  // gets the former flat player, so the first must have taken the former positional one, which was
  // raised from 0 to 1.
  audio->RemoveAudio(positional);
  audio->RemoveAudio(flat);
  AudioPlayer again = audio->CreateAudioPlayer(owner, true);
  AudioPlayer againFlat = audio->CreateAudioPlayer(owner, false);
  EXPECT_EQ(again.GetSource()->GetVolume(), 1.0f);
  EXPECT_FLOAT_EQ(againFlat.GetSource()->GetVolume(), 0.4f);
  // Still two, so both requests were met by reuse and no player was added.
  EXPECT_EQ(audio->GetAudioPlayerCount(), 2);
}

// Volume follows the distance along x only: an owner straight above the camera's x gets full
// volume despite its y of 1. The expected values fit 1 - (d / 20)^2, so 10 units away on either
// side gives 0.75, and from 20 units on it is 0.
TEST_F(AudioManagerTest, PositionalPlayersFadeWithDistanceFromTheCamera) {
  struct Case {
    float ownerX;
    bool ownerActive;
    bool positional;
    float expectedVolume;
  };
  const float cameraX = 30.0f;
  // Differs from every faded result in the table, so a volume that was left alone cannot be
  // mistaken for a computed one.
  const float before = 0.5f;
  const Case cases[] = {
      {30.0f, true, true, 1.0f},   {40.0f, true, true, 0.75f}, {20.0f, true, true, 0.75f},
      {50.0f, true, true, 0.0f},   {55.0f, true, true, 0.0f},  {35.0f, false, true, 0.0f},
      {10.0f, true, false, before},  // flat players are not faded
  };
  for (const Case& c : cases) {
    Node* parent = Node::Create("Layer");
    Node* owner = Node::Create("Item", parent);
    owner->SetPosition({c.ownerX, 1.0f, 0.0f});
    // The parent is switched off, not the owner itself, so the fade has to respect the owner's
    // state in the whole hierarchy.
    parent->SetActive(c.ownerActive);
    AudioPlayer player = audio->CreateAudioPlayer(owner, c.positional);
    audio->PlayAudio("sound_loop", true, player);
    // Set after the sound has started, so the value the fade begins from is known whichever player
    // was handed out.
    player.GetSource()->SetVolume(before);
    audio->UpdateAudioPlayers(cameraX);
    EXPECT_FLOAT_EQ(player.GetSource()->GetVolume(), c.expectedVolume) << "owner at " << c.ownerX;
    audio->RemoveAudio(player);
  }

  // A player that is not playing, or has lost its owner, keeps its volume.
  Node* owner = Node::Create("Item");
  AudioPlayer idle = audio->CreateAudioPlayer(owner, true);
  idle.GetSource()->SetVolume(0.3f);
  // Called with the owner's own x, where a playing player would go to full volume, so the
  // unchanged 0.3 shows that an idle one is skipped.
  audio->UpdateAudioPlayers(owner->GetPosition().x);
  EXPECT_FLOAT_EQ(idle.GetSource()->GetVolume(), 0.3f);
  audio->PlayAudio("sound_loop", true, idle);
  engine::Object::Destroy(owner);
  // Lets the destruction take effect, so that the player's reference to its owner is empty when
  // the fade runs.
  Frames(1);
  audio->UpdateAudioPlayers(0.0f);
  EXPECT_FLOAT_EQ(idle.GetSource()->GetVolume(), 0.3f);
}

// The limit applies to all players in the list, used or not. It is checked at the moment of giving
// back: with 16 listed the player is destroyed, with 15 it stays.
TEST_F(AudioManagerTest, KeepsFifteenGivenBackPlayersAndDestroysTheRest) {
  std::vector<AudioPlayer> players;
  // An owner is not required; a player without one can still be handed out and given back.
  for (int32_t i = 0; i < 16; ++i) players.push_back(audio->CreateAudioPlayer(nullptr, false));
  EXPECT_EQ(audio->GetAudioPlayerCount(), 16);
  EXPECT_EQ(SourcesOnCamera(), 15 + 16);

  // With 16 in the list the given-back player's source is destroyed.
  engine::Ref<AudioSource> destroyed(players[3].GetSource());
  audio->RemoveAudio(players[3]);
  Frames(1);
  // The engine reference turns false once its object is gone, which a plain pointer could not
  // show.
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(audio->GetAudioPlayerCount(), 15);
  EXPECT_EQ(SourcesOnCamera(), 15 + 15);

  // With 15 it is kept for reuse, and handed out again first.
  const AudioPlayerData* kept = players[7].Get();
  audio->RemoveAudio(players[7]);
  Frames(1);
  ASSERT_EQ(audio->GetAudioPlayerCount(), 15);
  EXPECT_EQ(SourcesOnCamera(), 15 + 15);
  EXPECT_FALSE(kept->inUse);
  // A kept player lets go of its clip, so waiting for reuse does not hold the sound in memory
  // through its source.
  EXPECT_EQ(kept->source->GetClip(), nullptr);
  AudioPlayer reused = audio->CreateAudioPlayer(nullptr, false);
  // Comparing the record's address proves reuse, not merely that some player was returned.
  EXPECT_EQ(reused.Get(), kept);
  EXPECT_EQ(audio->GetAudioPlayerCount(), 15);
  // When none is free another is made.
  AudioPlayer more = audio->CreateAudioPlayer(nullptr, false);
  EXPECT_TRUE(more);
  EXPECT_EQ(audio->GetAudioPlayerCount(), 16);
}

// A handle of a player that was given back (kept or destroyed) or cleared reads null, and
// the manager ignores it, also when the player now belongs to someone else.
TEST_F(AudioManagerTest, AGivenBackPlayerCannotBeUsedAfterwards) {
  enum class Way { GiveBackKept, GiveBackDestroyed, Clear };
  struct Case {
    const char* what;
    Way way;
  };
  const Case cases[] = {
      {"given back and kept for reuse", Way::GiveBackKept},
      {"given back and destroyed", Way::GiveBackDestroyed},
      {"cleared with the scene", Way::Clear},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case with an empty list, so the number of players made below decides between
    // keeping and destroying.
    audio->Clear();
    std::vector<AudioPlayer> others;
    if (c.way == Way::GiveBackDestroyed) {
      // Fifteen others and the one made next are sixteen, which is over the limit, so giving that
      // one back destroys it. In the other cases the list is short and the player is kept.
      for (int32_t i = 0; i < 15; ++i) others.push_back(audio->CreateAudioPlayer(nullptr, false));
    }
    Node* owner = Node::Create("Item");
    AudioPlayer mine = audio->CreateAudioPlayer(owner, true);
    audio->PlayAudio("sound_loop", true, mine);
    ASSERT_TRUE(mine.IsPlaying());
    // Handles are values that may be copied. Giving back through one must turn the others null as
    // well.
    AudioPlayer copy = mine;

    if (c.way == Way::Clear) {
      audio->Clear();
    } else {
      audio->RemoveAudio(mine);
    }
    Frames(1);
    EXPECT_FALSE(mine);
    EXPECT_FALSE(copy);
    EXPECT_EQ(mine.GetSource(), nullptr);
    EXPECT_FALSE(mine.IsPlaying());
    EXPECT_FALSE(IsActive("sound_loop"));

    // Someone else now holds a player (the kept one is handed out again).
    Node* newOwner = Node::Create("Other");
    // In the kept case this is the very player that `mine` used to stand for. An old handle that
    // only remembered the player would work again here and could stop or give away a sound that
    // belongs to the new owner.
    AudioPlayer theirs = audio->CreateAudioPlayer(newOwner, false);
    audio->PlayAudio("sound_drag", false, theirs);
    // From here on the log holds only what the calls with the old handle would cause.
    engine::Audio::ClearPlayedSounds();
    audio->PlayAudio("sound_loop", true, mine);
    audio->StopAudio(mine);
    audio->RemoveAudio(mine);
    EXPECT_EQ(PlayCount(), 0);
    // The new holder must notice nothing: its handle, clip, owner and playback are all as before.
    ASSERT_TRUE(theirs);
    EXPECT_TRUE(theirs.IsPlaying());
    EXPECT_EQ(ClipOn(theirs.GetSource()), "sound_drag");
    EXPECT_EQ(theirs.Get()->owner.Get(), newOwner);
    EXPECT_FALSE(mine == theirs);
  }
}

TEST_F(AudioManagerTest, MuteReachesEverySourceAndPlayersMadeLater) {
  AudioPlayer before = audio->CreateAudioPlayer(nullptr, false);
  // In spite of its name this call sets the mute state. It is made between the two players so that
  // one existed before and the other has to take the state over when it is created.
  audio->IsMute(true);
  AudioPlayer after = audio->CreateAudioPlayer(nullptr, false);
  audio->PlayMusic("music_a");
  audio->PlaySound("sound_drag", 0);
  audio->PlayAudio("sound_loop", true, before);
  audio->PlayAudio("sound_short", true, after);
  auto played = engine::Audio::GetPlayedSounds();
  // Muting does not prevent a start: the music, the ring sound and both players are all logged,
  // only with their mute flag set.
  ASSERT_EQ(played.size(), 4u);
  for (const engine::PlayedSound& s : played) EXPECT_TRUE(s.mute) << s.clip;
  for (int32_t i = 0; i < AudioManager::SOUNDS_PLAYER_NUM; ++i) EXPECT_TRUE(audio->GetSoundsPlayer(i).source->GetMute());

  audio->IsMute(false);
  // Nothing is started again after the change, so sounds already running must have been switched
  // back.
  for (const engine::ActiveSound& s : engine::Audio::GetActiveSounds()) EXPECT_FALSE(s.mute) << s.clip;
}

TEST_F(AudioManagerTest, ClearForgetsClipsAndDestroysThePlayers) {
  audio->PlayMusic("music_a");
  audio->PlaySound("sound_drag", 0);
  AudioPlayer player = audio->CreateAudioPlayer(nullptr, true);
  audio->PlayAudio("sound_loop", true, player);
  // Puts a failed lookup in the cache, so that Clear can be shown to forget misses as well.
  // Otherwise a clip that turned up later would never be found.
  audio->PlaySound("sound_missing", 0);
  ASSERT_TRUE(audio->IsClipCached("sound_missing"));

  audio->Clear();
  // Gives the destroyed sources a frame to leave the camera before they are counted.
  Frames(1);
  EXPECT_TRUE(engine::Audio::GetActiveSounds().empty());
  EXPECT_EQ(audio->GetMusicPlayer()->GetClip(), nullptr);
  for (int32_t i = 0; i < AudioManager::SOUNDS_PLAYER_NUM; ++i) {
    EXPECT_EQ(audio->GetSoundsPlayer(i).source->GetClip(), nullptr);
  }
  EXPECT_EQ(audio->GetAudioPlayerCount(), 0);
  // The music and ring sources survive, empty of clips; only those of the handed-out players are
  // gone.
  EXPECT_EQ(SourcesOnCamera(), 15);
  EXPECT_FALSE(audio->IsClipCached("sound_missing"));
  EXPECT_FALSE(audio->IsClipCached("music_a"));
  EXPECT_FALSE(player);

  // Everything works again afterwards.
  audio->PlayMusic("music_a");
  EXPECT_TRUE(audio->GetMusicPlayer()->IsPlaying());
}

TEST_F(AudioManagerTest, MovesToANewMainCameraWhenTheOldOneIsGone) {
  AudioPlayer player = audio->CreateAudioPlayer(nullptr, false);
  engine::Object::Destroy(cameraNode);
  // After this frame the old camera and all sources on it are gone, and `cameraNode` is not to be
  // used until a new one is made.
  Frames(1);
  EXPECT_EQ(audio->GetMusicPlayer(), nullptr);
  // Without a camera nothing plays and nothing breaks.
  audio->PlaySound("sound_drag", 0);
  audio->PlayMusic("music_a");
  // With no camera to carry a source, the caller gets a null handle instead of a player.
  EXPECT_FALSE(audio->CreateAudioPlayer(nullptr, false));
  EXPECT_EQ(PlayCount(), 0);

  MakeMainCamera();
  // The same name was asked for just before without a camera; half a second rules out the repeat
  // guard as a reason for silence.
  Seconds(0.5f);
  audio->PlaySound("sound_drag", 0);
  audio->PlayMusic("music_a");
  EXPECT_EQ(PlayCount("sound_drag"), 1);
  EXPECT_EQ(PlayCount("music_a"), 1);
  // Music and ring are built anew, but not the handed-out player: its handle is null and its
  // holder has to ask for another.
  EXPECT_EQ(SourcesOnCamera(), 15);
  EXPECT_FALSE(player);
  EXPECT_EQ(audio->GetAudioPlayerCount(), 0);
}

// The generated clips of the content folder.
class AudioContentTest : public coretest::CoreEngineTest {};

TEST_F(AudioContentTest, PlaysTheGeneratedClipsOfTheGame) {
  // Without a main camera the manager has no sources and the clips below could not play.
  Node::Create("Main Camera")->AddComponent<engine::Camera>()->SetMain(true);
  AudioManager& audio = AudioManager::Instance();
  const std::string sounds[] = {core::AudioConst::DRAG,    core::AudioConst::PUT_DOWN, core::AudioConst::EXPLODE,
                                core::AudioConst::BLINK,   core::AudioConst::BTN_1,    core::AudioConst::DESTROY_1,
                                core::AudioConst::RESET,   core::AudioConst::ERROR,    core::AudioConst::FALL_INTO_WATER,
                                core::AudioConst::GRILLING, core::AudioConst::EAT,     core::AudioConst::WATER};
  for (const std::string& name : sounds) {
    audio.LoadAudioClip(name);
    std::shared_ptr<engine::AudioClip> clip = audio.GetCachedClip(name);
    // Catches a constant whose file is missing from the content, since a missing clip is cached as
    // null rather than raised as an error.
    ASSERT_NE(clip, nullptr) << name;
    // Wide limits that only catch empty or far too long clips, not exact lengths.
    EXPECT_GT(clip->GetLength(), 0.02f) << name;
    EXPECT_LT(clip->GetLength(), 5.0f) << name;
    audio.PlaySound(name, 0);
  }
  // All are started in the same frame, and twelve fit into the fourteen slots without cutting one
  // off. Two constants with the same clip name would also show here, as the repeat guard would
  // refuse the second.
  EXPECT_EQ(engine::Audio::GetPlayedSounds().size(), std::size(sounds));
  for (const std::string& music : {core::AudioConst::MAIN_VIEW, core::AudioConst::MAIN_SCENE}) {
    audio.PlayMusic(music);
    // The log is not cleared between plays, so the last entry is the one just started.
    ASSERT_EQ(engine::Audio::GetPlayedSounds().back().clip, music);
    EXPECT_TRUE(engine::Audio::GetPlayedSounds().back().loop);
    EXPECT_GT(audio.GetMusicPlayer()->GetClip()->GetLength(), 2.0f) << music;
  }
}

}  // namespace
