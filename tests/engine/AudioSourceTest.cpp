// Audio sources on the silent back-end: playback time by the test clock, loop, pause, seek,
// stop, many sources at once, destruction, volume, the log of sounds played.
#include "engine/AudioSource.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/AudioClip.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "tests/engine/AudioTestSounds.h"
#include "tests/support/ScopedEnv.h"

namespace {

using engine::Audio;
using engine::AudioClip;
using engine::AudioEchoFilter;
using engine::AudioSource;
using engine::Node;
using testsupport::ScopedEnv;

// Must equal the fixed step in TestOptions, or Seconds would run the wrong number of frames.
constexpr float kFrame = 1.0f / 60.0f;

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<engine::Engine>(audiotest::TestOptions());
    half = AudioClip::LoadFromMemory(audiotest::MakeWavSeconds(0.5f), "sound_half");
    other = AudioClip::LoadFromMemory(audiotest::MakeWavSeconds(2.0f), "sound_other");
    ASSERT_NE(half, nullptr);
    ASSERT_NE(other, nullptr);
    // An open device would mean the silent setting had no effect, and the tests would depend on
    // the machine's sound card.
    ASSERT_FALSE(Audio::IsDeviceOpen());
  }
  void TearDown() override { engine.reset(); }

  AudioSource* MakeSource(const std::string& nodeName, const std::shared_ptr<AudioClip>& clip) {
    AudioSource* s = Node::Create(nodeName)->AddComponent<AudioSource>();
    s->SetClip(clip);
    return s;
  }
  // Rounds to whole frames, because a float quotient just under a whole number would lose a frame
  // if cut off: 0.35 s must give 21 frames, not 20.
  void Seconds(float seconds) { engine->RunFrames(static_cast<int32_t>(std::lround(seconds / kFrame))); }

  // Set during construction of the fixture, so it is in force when SetUp creates the engine.
  ScopedEnv silent{"SP_AUDIO", "silent"};
  std::unique_ptr<engine::Engine> engine;
  std::shared_ptr<AudioClip> half;
  std::shared_ptr<AudioClip> other;
};

// The clip lasts 0.5 s. Without a loop, 0.6 s ends it and the time returns to 0. With one, the
// time wraps by whole lengths: 1.3 - 2 * 0.5 = 0.3.
TEST_F(AudioSourceTest, PlaybackTimeFollowsTheClock) {
  struct Case {
    float after;
    bool loop;
    bool playing;
    float time;
  };
  const Case cases[] = {
      {0.4f, false, true, 0.4f},
      {0.6f, false, false, 0.0f},
      {0.6f, true, true, 0.1f},
      {1.3f, true, true, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.after) + (c.loop ? " s, looping" : " s"));
    AudioSource* source = MakeSource("Player", half);
    source->SetLoop(c.loop);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Seconds(c.after);
    EXPECT_EQ(source->IsPlaying(), c.playing);
    EXPECT_NEAR(source->GetTime(), c.time, 1e-4f);
    EXPECT_EQ(Audio::GetActiveSounds().size(), c.playing ? 1u : 0u);
    engine::Object::Destroy(source->GetNode());
    // The destroyed source leaves during this frame, so the next case's count of active sounds
    // starts from none.
    engine->RunFrame();
  }
}

TEST_F(AudioSourceTest, PauseHoldsTheTime) {
  AudioSource* source = MakeSource("Player", half);
  source->Play();
  Seconds(0.2f);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(source->IsPaused());
  Seconds(1.0f);
  EXPECT_NEAR(source->GetTime(), 0.2f, 1e-4f);
  // A paused source stays in the active list, marked as paused, although IsPlaying is false for
  // it.
  ASSERT_EQ(Audio::GetActiveSounds().size(), 1u);
  EXPECT_TRUE(Audio::GetActiveSounds()[0].paused);

  source->UnPause();
  Seconds(0.2f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->GetTime(), 0.4f, 1e-4f);
  Seconds(0.2f);  // 0.6 s of sound heard: over
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FALSE(source->IsPaused());
}

// The two pauses read differently: a source's own pause makes IsPlaying false, while the
// listener's leaves it true. Both stop the clock, and lifting one does not lift the other.
TEST_F(AudioSourceTest, ListenerPauseHoldsEverySource) {
  AudioSource* a = MakeSource("A", half);
  AudioSource* b = MakeSource("B", other);
  a->Play();
  b->Play();
  Seconds(0.1f);
  b->Pause();
  Audio::SetPaused(true);
  Seconds(1.0f);
  EXPECT_TRUE(a->IsPlaying());  // still playing, only held
  EXPECT_NEAR(a->GetTime(), 0.1f, 1e-4f);
  EXPECT_NEAR(b->GetTime(), 0.1f, 1e-4f);

  Audio::SetPaused(false);
  Seconds(0.2f);
  EXPECT_NEAR(a->GetTime(), 0.3f, 1e-4f);
  EXPECT_TRUE(b->IsPaused());  // its own pause outlasts the listener's
  EXPECT_NEAR(b->GetTime(), 0.1f, 1e-4f);
}

TEST_F(AudioSourceTest, SeekMovesThePlaybackTime) {
  AudioSource* source = MakeSource("Player", half);

  // Set while stopped: the next Play starts there.
  source->SetTime(0.3f);
  EXPECT_NEAR(source->GetTime(), 0.3f, 1e-6f);
  source->Play();
  Seconds(0.1f);
  EXPECT_NEAR(source->GetTime(), 0.4f, 1e-4f);

  // While playing: close to the end, so it ends soon.
  source->SetTime(0.45f);
  // 0.45 s plus two frames is about 0.483 s, still inside the clip. Two more give about 0.517 s,
  // past its end.
  engine->RunFrames(2);
  EXPECT_TRUE(source->IsPlaying());
  engine->RunFrames(2);
  EXPECT_FALSE(source->IsPlaying());

  // While paused: the time moves, the pause holds.
  source->Play();
  source->Pause();
  source->SetTime(0.1f);
  // The half second spent paused is not added, so after resuming the time runs on from 0.1 to 0.3.
  Seconds(0.5f);
  EXPECT_NEAR(source->GetTime(), 0.1f, 1e-6f);
  source->UnPause();
  Seconds(0.2f);
  EXPECT_NEAR(source->GetTime(), 0.3f, 1e-4f);

  // Out of range or not a number.
  source->SetTime(7.0f);
  // Times are clamped to the clip's range, here 0 to 0.5. No frame runs between setting and
  // reading, so playback has no chance to end at the upper limit.
  EXPECT_NEAR(source->GetTime(), 0.5f, 1e-6f);
  source->SetTime(-1.0f);
  EXPECT_NEAR(source->GetTime(), 0.0f, 1e-6f);
  audiotest::LogCatcher log;
  source->SetTime(std::numeric_limits<float>::quiet_NaN());
  EXPECT_NEAR(source->GetTime(), 0.0f, 1e-6f);
  // The warning carries the node's name, which is how a bad value can be traced to its source.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Player"), 1);
}

TEST_F(AudioSourceTest, StopAndPlayAgainStartFromTheBeginning) {
  AudioSource* source = MakeSource("Player", half);
  source->Play();
  Seconds(0.3f);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  // Exact comparison is right here: stopping sets the time to zero rather than computing it.
  EXPECT_EQ(source->GetTime(), 0.0f);
  EXPECT_TRUE(Audio::GetActiveSounds().empty());

  source->Play();
  Seconds(0.2f);
  source->Play();  // restarts while playing
  EXPECT_EQ(source->GetTime(), 0.0f);
  // 0.4 s since the restart is still inside the clip. Had the second Play been ignored, 0.6 s
  // would have passed and the sound would be over.
  Seconds(0.4f);
  EXPECT_TRUE(source->IsPlaying());
  // The log counts calls to Play that started a sound, so the restart has an entry of its own.
  EXPECT_EQ(Audio::GetPlayedSounds().size(), 3u);
}

TEST_F(AudioSourceTest, FortySourcesPlayAtOnce) {
  std::vector<AudioSource*> sources;
  for (int32_t i = 0; i < 40; ++i) {
    sources.push_back(MakeSource("Source" + std::to_string(i), other));
    sources.back()->Play();
  }
  Seconds(1.0f);
  for (AudioSource* s : sources) {
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->GetTime(), 1.0f, 1e-4f);
  }
  EXPECT_EQ(Audio::GetActiveSounds().size(), 40u);
  // 2.1 s in total, just past the 2 s clip, so all forty end.
  Seconds(1.1f);
  EXPECT_TRUE(Audio::GetActiveSounds().empty());
}

// Covers four ways to lose a source: its node destroyed, the component destroyed, the node made
// inactive, the component disabled. A fifth source is left alone to show that the others do not
// take it with them.
TEST_F(AudioSourceTest, DestroyedOrDeactivatedSourcesStop) {
  AudioSource* onDestroyedNode = MakeSource("DestroyedNode", other);
  AudioSource* destroyedItself = MakeSource("DestroyedSource", other);
  AudioSource* onInactiveNode = MakeSource("InactiveNode", other);
  AudioSource* disabled = MakeSource("Disabled", other);
  AudioSource* kept = MakeSource("Kept", other);
  for (AudioSource* s : {onDestroyedNode, destroyedItself, onInactiveNode, disabled, kept}) s->Play();
  // Taken before the destruction, because the raw pointer cannot be used to ask whether its object
  // still exists. The reference reads as null afterwards.
  engine::Ref<AudioSource> destroyedRef = onDestroyedNode;
  engine->RunFrame();

  engine::Object::Destroy(onDestroyedNode->GetNode());
  engine::Object::Destroy(destroyedItself);
  onInactiveNode->GetNode()->SetActive(false);
  disabled->SetEnabled(false);
  // Destroy needs a frame to take effect, so the checks come after it.
  engine->RunFrame();

  EXPECT_TRUE(destroyedRef.IsNull());
  EXPECT_FALSE(onInactiveNode->IsPlaying());
  EXPECT_FALSE(disabled->IsPlaying());
  const std::vector<engine::ActiveSound> active = Audio::GetActiveSounds();
  ASSERT_EQ(active.size(), 1u);
  EXPECT_EQ(active[0].node, "Kept");

  // Playing a disabled source is refused with a warning.
  audiotest::LogCatcher log;
  disabled->Play();
  EXPECT_FALSE(disabled->IsPlaying());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Disabled"), 1);
}

// Values below 0 and not-a-number become 0, and values above 1 become 1, infinities included. The
// same table is run against the source and the master volume, so both must follow one rule.
TEST_F(AudioSourceTest, VolumeIsClamped) {
  struct Case {
    float set;
    float read;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f},
                        {2.5f, 1.0f},  {inf, 1.0f},  {-inf, 0.0f},  {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  AudioSource* source = MakeSource("Player", half);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    source->SetVolume(c.set);
    EXPECT_EQ(source->GetVolume(), c.read);
    Audio::SetMasterVolume(c.set);
    EXPECT_EQ(Audio::GetMasterVolume(), c.read);
  }
}

// Play records the number of frames run so far: 3 for the music, then 5 after two more. The loop,
// mute and volume settings are recorded with it, and a muted sound is still logged.
TEST_F(AudioSourceTest, SoundsPlayedAreLoggedWithTheirFrame) {
  AudioSource* music = MakeSource("Music", other);
  music->SetLoop(true);
  AudioSource* sound = MakeSource("Sound", half);
  sound->SetMute(true);
  sound->SetVolume(0.5f);
  engine->RunFrames(3);
  music->Play();
  engine->RunFrames(2);
  sound->Play();

  const std::vector<engine::PlayedSound> played = Audio::GetPlayedSounds();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].clip, "sound_other");
  EXPECT_EQ(played[0].frame, 3);
  EXPECT_EQ(played[0].node, "Music");
  EXPECT_TRUE(played[0].loop);
  EXPECT_EQ(played[1].clip, "sound_half");
  EXPECT_EQ(played[1].frame, 5);
  EXPECT_TRUE(played[1].mute);
  EXPECT_EQ(played[1].volume, 0.5f);

  Audio::ClearPlayedSounds();
  EXPECT_TRUE(Audio::GetPlayedSounds().empty());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheSource) {
  AudioSource* source = MakeSource("Player", half);
  source->Play();
  engine->RunFrame();
  source->SetClip(half);  // the same clip: nothing changes
  EXPECT_TRUE(source->IsPlaying());
  source->SetClip(other);
  EXPECT_FALSE(source->IsPlaying());
  source->SetClip(nullptr);
  source->Play();  // no clip: nothing to play
  EXPECT_FALSE(source->IsPlaying());
  // Only the first Play counts. The call without a clip adds nothing to the log.
  EXPECT_EQ(Audio::GetPlayedSounds().size(), 1u);
}

TEST_F(AudioSourceTest, LoopCanChangeWhilePlaying) {
  AudioSource* source = MakeSource("Player", half);
  source->Play();
  Seconds(0.4f);
  source->SetLoop(true);
  // 0.7 s of playing in a 0.5 s clip wraps to 0.2. Once the loop is off, 0.35 s more would reach
  // 0.55, so the sound ends.
  Seconds(0.3f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->GetTime(), 0.2f, 1e-4f);
  source->SetLoop(false);
  Seconds(0.35f);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheSourceBecomesActive) {
  for (bool playOnAwake : {true, false}) {
    SCOPED_TRACE(playOnAwake);
    Node* node = Node::Create("Recorder");
    // The node is inactive while the source is set up, so the clip and the flag are in place when
    // activation decides whether to play. The result is checked at once, with no frame in between.
    node->SetActive(false);
    AudioSource* source = node->AddComponent<AudioSource>();
    source->SetClip(half);
    source->SetPlayOnAwake(playOnAwake);
    node->SetActive(true);
    EXPECT_EQ(source->IsPlaying(), playOnAwake);
    engine::Object::Destroy(node);
    engine->RunFrame();
  }
}

TEST_F(AudioSourceTest, CloneCopiesTheSettingsAndEcho) {
  Node* node = Node::Create("Recorder");
  node->SetActive(false);
  AudioSource* source = node->AddComponent<AudioSource>();
  source->SetClip(half);
  source->SetLoop(true);
  source->SetVolume(0.3f);
  source->SetMute(true);
  source->SetPitch(0.9f);
  // With this off, activating the copy must not start it, so IsPlaying below also shows that the
  // flag was copied.
  source->SetPlayOnAwake(false);
  AudioEchoFilter* echo = node->AddComponent<AudioEchoFilter>();
  echo->delay = 250.0f;
  echo->decayRatio = 0.4f;

  Node* copy = node->Clone();
  copy->SetActive(true);
  const AudioSource* cs = copy->GetComponent<AudioSource>();
  ASSERT_NE(cs, nullptr);
  // Compares pointers: the copy shares the clip instead of loading its own.
  EXPECT_EQ(cs->GetClip(), half);
  EXPECT_TRUE(cs->GetLoop());
  EXPECT_EQ(cs->GetVolume(), 0.3f);
  EXPECT_TRUE(cs->GetMute());
  EXPECT_EQ(cs->GetPitch(), 0.9f);
  EXPECT_FALSE(cs->GetPlayOnAwake());
  EXPECT_FALSE(cs->IsPlaying());
  const AudioEchoFilter* ce = copy->GetComponent<AudioEchoFilter>();
  ASSERT_NE(ce, nullptr);
  EXPECT_EQ(ce->delay, 250.0f);
  EXPECT_EQ(ce->decayRatio, 0.4f);

  source->SetPitch(5.0f);
  // Pitch is limited to 3 at the top.
  EXPECT_EQ(source->GetPitch(), 3.0f);
}

}  // namespace
