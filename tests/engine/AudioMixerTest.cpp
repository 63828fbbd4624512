// The mixer back-end on SDL's dummy audio driver (no sound card): clips are decoded by the
// mixer, and playback keeps the same game-thread time as the silent back-end.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "tests/engine/AudioTestSounds.h"
#include "tests/support/ScopedEnv.h"

namespace {

using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;
using engine::Node;
using testsupport::ScopedEnv;

class AudioMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<engine::Engine>(audiotest::TestOptions());
    // Without an open device the tests would run on the silent back-end and prove nothing about
    // the mixer, so they stop here.
    ASSERT_TRUE(Audio::IsDeviceOpen());
  }
  void TearDown() override { engine.reset(); }

  // The pointer is not owning. It must not be used once the node has been destroyed and a frame
  // has run.
  AudioSource* MakeSource(const std::string& nodeName, const std::shared_ptr<AudioClip>& clip) {
    AudioSource* s = Node::Create(nodeName)->AddComponent<AudioSource>();
    s->SetClip(clip);
    return s;
  }

  // Both variables are set while the fixture is constructed, before SetUp builds the engine that
  // depends on them. Being declared before the engine, they also outlive it.
  ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
  ScopedEnv device{"SP_AUDIO", "device"};
  std::unique_ptr<engine::Engine> engine;
};

TEST_F(AudioMixerTest, MixerDecodesWavAndOgg) {
  // The device runs at 44.1 kHz: these clips are resampled, their length stays.
  std::shared_ptr<AudioClip> wav = AudioClip::LoadFromMemory(audiotest::MakeWavSeconds(0.5f), "sound_wav");
  std::shared_ptr<AudioClip> ogg = AudioClip::LoadFromMemory(audiotest::MakeOggVorbis(22050, 1, 11025), "sound_ogg");
  ASSERT_NE(wav, nullptr);
  ASSERT_NE(ogg, nullptr);
  // The tolerance is wider than in the clip tests because resampling to the device rate can change
  // the frame count slightly; 0.002 s is about 88 frames at 44.1 kHz.
  EXPECT_NEAR(wav->GetLength(), 0.5f, 0.002f);
  EXPECT_NEAR(ogg->GetLength(), 0.5f, 0.002f);

  audiotest::LogCatcher log;
  EXPECT_EQ(AudioClip::LoadFromMemory({'R', 'I', 'F', 'F', 1, 2, 3}, "sound_broken"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "sound_broken"), 1);
}

TEST_F(AudioMixerTest, PlaybackKeepsGameTime) {
  std::shared_ptr<AudioClip> half = AudioClip::LoadFromMemory(audiotest::MakeWavSeconds(0.5f), "sound_half");
  std::shared_ptr<AudioClip> music = AudioClip::LoadFromMemory(audiotest::MakeOggVorbis(22050, 2, 22050), "music");
  ASSERT_NE(half, nullptr);
  ASSERT_NE(music, nullptr);

  AudioSource* sound = MakeSource("Sound", half);
  sound->Play();
  // 24 frames of 1/60 s make 0.4 s. The next 12 bring the total to 0.6 s, past the end of the 0.5
  // s clip.
  engine->RunFrames(24);
  EXPECT_TRUE(sound->IsPlaying());
  EXPECT_NEAR(sound->GetTime(), 0.4f, 1e-4f);
  engine->RunFrames(12);
  EXPECT_FALSE(sound->IsPlaying());
  // A sound that has ended must give its channel back, or the counts further down would be off.
  EXPECT_EQ(engine->GetSystem<engine::AudioSystem>().GetDeviceVoiceCount(), 0);

  // Seek, pause, volume, mute and loop changes all go through the mixer's channel.
  AudioSource* looped = MakeSource("Music", music);
  looped->SetLoop(true);
  looped->Play();
  // The clip lasts 1 s, so 0.9 + 0.2 comes out at 0.1 after the wrap.
  looped->SetTime(0.9f);
  engine->RunFrames(12);  // wraps past the end
  EXPECT_TRUE(looped->IsPlaying());
  EXPECT_NEAR(looped->GetTime(), 0.1f, 1e-3f);
  looped->Pause();
  looped->SetTime(0.5f);
  looped->SetVolume(0.5f);
  looped->SetMute(true);
  Audio::SetMasterVolume(0.5f);
  // Half a second passes here, and a pause that leaked would show as a changed time.
  engine->RunFrames(30);
  EXPECT_NEAR(looped->GetTime(), 0.5f, 1e-6f);
  looped->UnPause();
  looped->SetLoop(false);
  // Play resumes at 0.5 and reaches 0.9. With the loop off, 12 more frames pass the end and stop
  // it.
  engine->RunFrames(24);
  EXPECT_NEAR(looped->GetTime(), 0.9f, 1e-3f);
  engine->RunFrames(12);
  EXPECT_FALSE(looped->IsPlaying());

  // More sources than the mixer starts with channels for.
  std::vector<AudioSource*> many;
  for (int32_t i = 0; i < 80; ++i) {
    many.push_back(MakeSource("Many" + std::to_string(i), music));
    many.back()->Play();
  }
  engine::AudioSystem& system = engine->GetSystem<engine::AudioSystem>();
  EXPECT_EQ(system.GetDeviceVoiceCount(), 80);
  Audio::SetPaused(true);
  // These six frames must not count. With them each source would stand at 0.2 s instead of 0.1 s.
  engine->RunFrames(6);
  Audio::SetPaused(false);
  engine->RunFrames(6);
  for (AudioSource* s : many) {
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->GetTime(), 0.1f, 1e-4f);
  }
  engine::Object::Destroy(many.front()->GetNode());
  many.back()->Stop();
  engine->RunFrame();
  // One of the 80 sources was destroyed and one stopped. The frame before this lets the
  // destruction take effect.
  EXPECT_EQ(Audio::GetActiveSounds().size(), 78u);
  EXPECT_EQ(system.GetDeviceVoiceCount(), 78);
  many[1]->Pause();
  many[1]->SetTime(0.5f);  // a held channel cannot move: it is let go until resumed
  EXPECT_EQ(system.GetDeviceVoiceCount(), 77);
  many[1]->UnPause();
  EXPECT_EQ(system.GetDeviceVoiceCount(), 78);
  engine->DestroyAllNodes();
  EXPECT_EQ(system.GetDeviceVoiceCount(), 0);
}

// The fixture's engine already has the device. Audio's static calls answer for the engine built
// last, so the check reads the state of the second one.
TEST_F(AudioMixerTest, ASecondEngineIsSilentWhileTheDeviceIsHeld) {
  engine::Engine second(audiotest::TestOptions());
  EXPECT_FALSE(Audio::IsDeviceOpen());
}

}  // namespace
