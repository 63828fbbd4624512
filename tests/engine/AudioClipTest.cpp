// Audio clips without a sound device: lengths from WAV and Ogg Vorbis files, damaged
// files, loading from disk.
#include "engine/AudioClip.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "tests/engine/AudioTestSounds.h"

namespace {

using audiotest::LogCatcher;
using audiotest::MakeOggVorbis;
using audiotest::MakeWav;
using audiotest::WavSpec;
using engine::AudioClip;
using engine::AudioClipFormat;
using engine::LogLevel;

struct WavLengthCase {
  const char* label;
  WavSpec spec;
  float seconds;
};

// Builds a spec in one expression so that it can sit in a case table. An encoding of 3 needs 32
// bits, because MakeWav then writes four bytes per sample.
WavSpec Spec(int32_t frequency, int32_t channels, int32_t bits, int64_t frames, uint16_t encoding = 1,
             bool extraChunkFirst = false) {
  WavSpec s;
  s.frequency = frequency;
  s.channels = channels;
  s.bits = bits;
  s.frames = frames;
  s.encoding = encoding;
  s.extraChunkFirst = extraChunkFirst;
  return s;
}

// The expected length is frames divided by rate, as in 4000 / 8000 = 0.5 s. The 8-bit case has an
// odd 5513 data bytes and lasts about 0.250023 s, which the tolerance of 1e-6 keeps apart from a
// rounded 0.25 s.
TEST(AudioClipTest, WavLengthComesFromTheHeader) {
  const WavLengthCase cases[] = {
      {"8 kHz mono 16-bit", Spec(8000, 1, 16, 4000), 0.5f},
      {"44.1 kHz stereo 16-bit", Spec(44100, 2, 16, 22050), 0.5f},
      {"22.05 kHz mono 8-bit", Spec(22050, 1, 8, 5513), 5513.0f / 22050.0f},
      {"16 kHz mono 24-bit", Spec(16000, 1, 24, 8000), 0.5f},
      {"48 kHz stereo float", Spec(48000, 2, 32, 12000, 3), 0.25f},
      {"odd-sized chunk before the format", Spec(8000, 1, 16, 12000, 1, true), 1.5f},
  };
  for (const WavLengthCase& c : cases) {
    SCOPED_TRACE(c.label);
    std::shared_ptr<AudioClip> clip = AudioClip::LoadFromMemory(MakeWav(c.spec), "tone");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetName(), "tone");
    EXPECT_EQ(clip->GetFormat(), AudioClipFormat::Wav);
    EXPECT_NEAR(clip->GetLength(), c.seconds, 1e-6f);
    EXPECT_EQ(clip->GetFrequency(), c.spec.frequency);
    EXPECT_EQ(clip->GetChannels(), c.spec.channels);
    EXPECT_EQ(clip->GetSamples(), c.spec.frames);
  }
}

// The granule position of a Vorbis page counts frames per channel, so stereo does not double it:
// 33075 frames at 44100 Hz last 0.75 s.
TEST(AudioClipTest, OggVorbisLengthComesFromTheLastPage) {
  struct Case {
    int32_t frequency;
    int32_t channels;
    int64_t frames;
  };
  const Case cases[] = {{22050, 1, 11025}, {44100, 2, 33075}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.frequency) + " Hz, " + std::to_string(c.channels) + " channels");
    std::vector<uint8_t> bytes = MakeOggVorbis(c.frequency, c.channels, c.frames);
    // MakeOggVorbis returns an empty vector when the encoder refuses its settings. Stopping here
    // keeps that from looking like a loader failure.
    ASSERT_GT(bytes.size(), 100u);
    std::shared_ptr<AudioClip> clip = AudioClip::LoadFromMemory(bytes, "music_main_view");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetFormat(), AudioClipFormat::OggVorbis);
    EXPECT_EQ(clip->GetSamples(), c.frames);
    EXPECT_EQ(clip->GetFrequency(), c.frequency);
    EXPECT_EQ(clip->GetChannels(), c.channels);
    EXPECT_NEAR(clip->GetLength(), static_cast<float>(c.frames) / c.frequency, 1e-6f);
  }
}

// Overwrites two bytes in little-endian order without changing the size, so the other header
// offsets stay valid. Both `at` and `at + 1` must lie inside the vector.
void PutU16At(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

TEST(AudioClipTest, DamagedFilesGiveNullAndALogLine) {
  // With one 16-bit channel the block size is 2, which is why 0 and 4 both contradict the header
  // in the cases below. The offsets used there hold only for the plain 44-byte layout, without an
  // extra chunk.
  const std::vector<uint8_t> wav = MakeWav(Spec(8000, 1, 16, 4000));
  const std::vector<uint8_t> ogg = MakeOggVorbis(22050, 1, 11025);
  struct Case {
    const char* label;
    // A function rather than stored bytes, so that each case damages its own copy and the shared
    // sound stays intact for the next one.
    std::function<std::vector<uint8_t>()> make;
  };
  // Cutting at 30 leaves 10 of the format chunk's 16 bytes, and cutting at 36 ends exactly after
  // that chunk. The sample rate is 32 bits wide, so clearing it takes two writes. The flipped Ogg
  // byte is left without a new checksum, so its page no longer matches.
  const Case cases[] = {
      {"empty", [] { return std::vector<uint8_t>(); }},
      {"text", [] { const std::string t = "not a sound at all"; return std::vector<uint8_t>(t.begin(), t.end()); }},
      {"RIFF but not WAVE", [&] { auto b = wav; b[8] = 'A'; return b; }},
      {"cut inside the format chunk", [&] { return std::vector<uint8_t>(wav.begin(), wav.begin() + 30); }},
      {"no data chunk", [&] { return std::vector<uint8_t>(wav.begin(), wav.begin() + 36); }},
      {"no channels", [&] { auto b = wav; PutU16At(b, 22, 0); return b; }},
      {"zero sample rate", [&] { auto b = wav; PutU16At(b, 24, 0); PutU16At(b, 26, 0); return b; }},
      {"zero block size", [&] { auto b = wav; PutU16At(b, 32, 0); return b; }},
      {"block size too large", [&] { auto b = wav; PutU16At(b, 32, 4); return b; }},
      {"12-bit samples", [&] { auto b = wav; PutU16At(b, 34, 12); return b; }},
      {"compressed encoding", [&] { auto b = wav; PutU16At(b, 20, 0x55); return b; }},
      {"empty data chunk", [&] { auto b = std::vector<uint8_t>(wav.begin(), wav.begin() + 44); b[40] = b[41] = b[42] = b[43] = 0; return b; }},
      {"Ogg with a flipped byte", [&] { auto b = ogg; b[b.size() / 2] ^= 0x5A; return b; }},
      {"Ogg cut inside a page", [&] { return std::vector<uint8_t>(ogg.begin(), ogg.end() - 10); }},
      {"Ogg capture pattern only", [] { return std::vector<uint8_t>{'O', 'g', 'g', 'S', 0, 2, 0, 0}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    LogCatcher log;
    EXPECT_EQ(AudioClip::LoadFromMemory(c.make(), "sound_broken"), nullptr);
    // Exactly one line is expected, so reporting the same failure at two levels of the loader
    // would break this.
    EXPECT_EQ(log.Count(LogLevel::Error, "sound_broken"), 1);
  }
}

TEST(AudioClipTest, WavWithCutShortSamplesKeepsWhatIsThere) {
  std::vector<uint8_t> wav = MakeWav(Spec(8000, 1, 16, 4000));
  // The header still promises 8000 data bytes while 4000 remain: 2000 frames, or 0.25 s at 8000
  // Hz.
  wav.resize(44 + 2 * 2000);  // half the samples
  LogCatcher log;
  std::shared_ptr<AudioClip> clip = AudioClip::LoadFromMemory(wav, "sound_cut");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->GetLength(), 0.25f, 1e-6f);
  EXPECT_EQ(log.Count(LogLevel::Warning, "cut short"), 1);
}

// An IMA ADPCM file: blocks of 256 bytes holding 505 frames each, and a "fact" chunk with
// the frame count.
std::vector<uint8_t> MakeImaAdpcmWav(uint32_t dataBytes, uint32_t factFrames) {
  std::vector<uint8_t> out;
  audiotest::PutTag(out, "RIFF");
  // The size counts what follows it: the "WAVE" tag (4), the format chunk (8 + 20), the fact chunk
  // (8 + 4), the data chunk's header (8) and the data.
  audiotest::PutU32(out, 4 + 28 + 12 + 8 + dataBytes);
  audiotest::PutTag(out, "WAVE");
  audiotest::PutTag(out, "fmt ");
  audiotest::PutU32(out, 20);
  audiotest::PutU16(out, 0x0011);
  audiotest::PutU16(out, 1);
  audiotest::PutU32(out, 8000);
  // Average bytes per second: 8000 * 256 / 505, rounded down.
  audiotest::PutU32(out, 4055);
  audiotest::PutU16(out, 256);
  audiotest::PutU16(out, 4);
  audiotest::PutU16(out, 2);
  // A mono block starts with a 4-byte header that carries one sample, and the other 252 bytes hold
  // two each: 252 * 2 + 1 = 505.
  audiotest::PutU16(out, 505);
  audiotest::PutTag(out, "fact");
  audiotest::PutU32(out, 4);
  audiotest::PutU32(out, factFrames);
  audiotest::PutTag(out, "data");
  audiotest::PutU32(out, dataBytes);
  out.resize(out.size() + dataBytes, 0x11);
  return out;
}

TEST(AudioClipTest, AdpcmLengthIsBoundedByItsData) {
  {
    LogCatcher log;
    std::shared_ptr<AudioClip> clip = AudioClip::LoadFromMemory(MakeImaAdpcmWav(512, 1000), "sound_adpcm");
    ASSERT_NE(clip, nullptr);
    // Two blocks can hold 1010 frames, so the fact chunk's 1000 fits and is taken as it stands.
    EXPECT_EQ(clip->GetSamples(), 1000);
    EXPECT_EQ(log.Count(LogLevel::Warning, "more than"), 0);
  }
  // A damaged frame count (a year of sound in 512 bytes) keeps what four-bit samples can hold.
  LogCatcher log;
  std::shared_ptr<AudioClip> clip = AudioClip::LoadFromMemory(MakeImaAdpcmWav(512, 0x7FFFFFF7u), "sound_adpcm");
  ASSERT_NE(clip, nullptr);
  // The bound is two samples per byte, 512 * 2 = 1024. It does not subtract the block headers,
  // which would give 1010.
  EXPECT_EQ(clip->GetSamples(), 1024);
  EXPECT_NEAR(clip->GetLength(), 1024.0f / 8000.0f, 1e-6f);
  EXPECT_EQ(log.Count(LogLevel::Warning, "more than its 512 bytes of ADPCM data"), 1);
}

// Sets `granule` on the last page.
void SetLastGranule(std::vector<uint8_t>& ogg, uint64_t granule) {
  uint8_t* last = nullptr;
  audiotest::ForEachOggPage(ogg, [&](ogg_page& page) { last = page.header; });
  for (int32_t i = 0; i < 8; ++i) last[6 + i] = static_cast<uint8_t>(granule >> (8 * i));
  audiotest::SetOggChecksums(ogg);
}

TEST(AudioClipTest, OggLengthIsBoundedByItsPackets) {
  std::vector<uint8_t> ogg = MakeOggVorbis(22050, 1, 2000);
  // At 22050 Hz this granule claims more than twelve hours of sound for 2000 encoded frames.
  SetLastGranule(ogg, 1000000000ull);
  LogCatcher log;
  std::shared_ptr<AudioClip> clip = AudioClip::LoadFromMemory(ogg, "sound_long");
  ASSERT_NE(clip, nullptr);
  // A few dozen packets of at most 1024 frames each (the encoder's large block is 2048).
  EXPECT_GE(clip->GetSamples(), 2000);
  EXPECT_LT(clip->GetSamples(), 200000);
  EXPECT_EQ(log.Count(LogLevel::Warning, "more than its"), 1);
}

TEST(AudioClipTest, OggWithoutSoundOrWithBadBlockSizesIsRefused) {
  const std::vector<uint8_t> ogg = MakeOggVorbis(22050, 1, 2000);
  std::vector<uint8_t> badBlocks = ogg;
  // The identification packet has 28 bytes before its block sizes: type and "vorbis" (7), version
  // (4), channels (1), rate (4) and three bitrates (12). The low half of the byte gives a short
  // block of 2^14 and the high half a long block of 2^5, and Vorbis does not allow the short one
  // to be larger.
  badBlocks[27 + 1 + 28] = 0x5E;  // past the first page's header and its one lacing value
  audiotest::SetOggChecksums(badBlocks);
  // The header pages alone, with a granule on the last.
  std::vector<uint8_t> headers;
  // The walk needs a vector it may change, and `ogg` is const.
  std::vector<uint8_t> walked = ogg;
  audiotest::ForEachOggPage(walked, [&](ogg_page& page) {
    // Header pages carry granule 0, so this drops the pages that hold sound.
    if (ogg_page_granulepos(&page) != 0) return;
    headers.insert(headers.end(), page.header, page.header + page.header_len);
    headers.insert(headers.end(), page.body, page.body + page.body_len);
  });
  // Gives the headers a claimed length with no sound packets behind it.
  SetLastGranule(headers, 4096);
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"block sizes", badBlocks},
      {"no sound data", headers},
  };
  for (const auto& [why, bytes] : cases) {
    SCOPED_TRACE(why);
    LogCatcher log;
    EXPECT_EQ(AudioClip::LoadFromMemory(bytes, "sound_odd"), nullptr);
    // The case name doubles as the text looked for in the log, so it must stay a part of the
    // loader's message.
    EXPECT_EQ(log.Count(LogLevel::Error, why), 1);
  }
}

class AudioClipFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side from sharing a folder and deleting
    // each other's files.
    dir = std::filesystem::temp_directory_path() / ("sp_audio_clip_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(AudioClipFileTest, LoadsFromFileNamedAfterIt) {
  const std::filesystem::path path = dir / "sound_drag.wav";
  const std::vector<uint8_t> bytes = audiotest::MakeWavSeconds(0.75f);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before it is loaded.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

  std::shared_ptr<AudioClip> clip = AudioClip::LoadFromFile(path.string());
  ASSERT_NE(clip, nullptr);
  // The clip takes the file name without folder or extension.
  EXPECT_EQ(clip->GetName(), "sound_drag");
  EXPECT_NEAR(clip->GetLength(), 0.75f, 1e-6f);
}

TEST_F(AudioClipFileTest, MissingOrDamagedFileGivesNull) {
  {
    LogCatcher log;
    EXPECT_EQ(AudioClip::LoadFromFile((dir / "sound_none.ogg").string()), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "sound_none.ogg"), 1);
  }
  {
    const std::filesystem::path path = dir / "sound_bad.ogg";
    std::ofstream(path, std::ios::binary) << "OggS and then nothing that makes sense";
    LogCatcher log;
    EXPECT_EQ(AudioClip::LoadFromFile(path.string()), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "sound_bad"), 1);
  }
}

}  // namespace
