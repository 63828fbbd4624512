/*
 * Checks the sound tool from source text to WAV bytes. Synth chains ParseSound and
 * SynthesiseSound, and most tests examine the 16-bit samples it returns by count, peak or sign
 * changes, with durations turned into sample positions at 44100 per second. EncodeWav is checked
 * by reading header fields back at fixed offsets. The error test calls ParseSound alone and
 * inspects the SourceError it throws.
 */
#include "tools/contentc/Sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using contentc::EncodeWav;
using contentc::ParseSound;
using contentc::SourceError;
using contentc::SynthesiseSound;

std::vector<int16_t> Synth(const std::string& text) { return SynthesiseSound(ParseSound(text)); }

// Assembles a little-endian value; bytes 44 AC 00 00 give 44100. Each byte is widened to unsigned
// before the shift, because shifting a promoted int by 24 could run into its sign bit. There is no
// bounds check, so at + 3 must lie inside b.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t{b[at]} | (uint32_t{b[at + 1]} << 8) | (uint32_t{b[at + 2]} << 16) | (uint32_t{b[at + 3]} << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

// Largest magnitude in the half-open range [from, to), cut off at the end of s; an empty range
// gives 0. Widening to int32_t first lets -32768 yield 32768, which does not fit int16_t.
int32_t Peak(const std::vector<int16_t>& s, size_t from, size_t to) {
  int32_t peak = 0;
  for (size_t i = from; i < to && i < s.size(); ++i) peak = std::max(peak, std::abs(int32_t{s[i]}));
  return peak;
}

TEST(SoundTest, WavHeaderAndLength) {
  std::vector<int16_t> samples = Synth("tone sine 440 0.25\n");
  // 0.25 s * 44100 = 11025 samples. This and the size check below are ASSERTs because the later
  // reads use fixed offsets.
  ASSERT_EQ(samples.size(), 11025u);
  std::vector<uint8_t> wav = EncodeWav(samples);
  ASSERT_EQ(wav.size(), 44u + 2 * 11025);
  EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
  EXPECT_EQ(U32(wav, 4), wav.size() - 8);
  EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(U32(wav, 16), 16u);     // fmt block size
  EXPECT_EQ(U16(wav, 20), 1);       // PCM
  EXPECT_EQ(U16(wav, 22), 1);       // mono
  EXPECT_EQ(U32(wav, 24), 44100u);  // rate
  EXPECT_EQ(U32(wav, 28), 88200u);  // bytes per second
  EXPECT_EQ(U16(wav, 32), 2);       // frame size
  EXPECT_EQ(U16(wav, 34), 16);      // bits
  EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
  EXPECT_EQ(U32(wav, 40), 2u * 11025);
  int16_t third;
  // Sample 2 starts 4 bytes into the data. Copying avoids a misaligned read, and the comparison
  // expects a little-endian host.
  std::memcpy(&third, wav.data() + 44 + 4, 2);
  EXPECT_EQ(third, samples[2]);
}

TEST(SoundTest, SegmentsFollowOneAnotherOrMixWithAt) {
  struct Case {
    const char* text;
    size_t samples;
  };
  // 0.1 s is 4410 samples. With a rest the third case is 4410 + 2205 + 4410 = 11025, and in the
  // last one the second tone ends at 0.1 s, inside the first, so the length stays 8820.
  for (const Case& c : std::vector<Case>{
           {"tone sine 440 0.1\ntone square 220 0.1\n", 8820},
           {"tone sine 440 0.1\ntone square 220 0.1 at=0\n", 4410},
           {"tone sine 440 0.1\nrest 0.05\nnoise 0.1\n", 11025},
           {"length 0.5\ntone saw 440 0.1\n", 22050},
           {"tone triangle 440 0.2\ntone sine 880 0.05 at=0.05\n", 8820},
       }) {
    EXPECT_EQ(Synth(c.text).size(), c.samples) << c.text;
  }
  // The rest is silent; the tones around it are not.
  std::vector<int16_t> s = Synth("tone sine 440 0.1 release=0\nrest 0.1\ntone sine 440 0.1\n");
  EXPECT_GT(Peak(s, 0, 4410), 30000);
  EXPECT_EQ(Peak(s, 4410, 8820), 0);
  EXPECT_GT(Peak(s, 8820, 13230), 30000);
}

TEST(SoundTest, PitchAndChirp) {
  auto crossings = [](const std::vector<int16_t>& s, size_t from, size_t to) {
    int32_t n = 0;
    // Zero counts as non-negative, so touching zero from above is no crossing.
    for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0) ? 1 : 0;
    return n;
  };
  std::vector<int16_t> tone = Synth("tone sine 441 1\n");
  // A sine changes sign twice per period: 2 * 441 = 882.
  EXPECT_NEAR(crossings(tone, 0, tone.size()), 882, 3);
  std::vector<int16_t> chirp = Synth("tone square 200..1600 1\n");
  // The first tenth runs near 200 Hz, the last tenth near 1600 Hz.
  int32_t low = crossings(chirp, 0, 4410), high = crossings(chirp, chirp.size() - 4410, chirp.size());
  // Both windows last 0.1 s, so about 44 and 290 crossings are expected; a tone of constant pitch
  // could not meet both.
  EXPECT_NEAR(low, 2 * 0.1 * 220, 10);
  EXPECT_NEAR(high, 2 * 0.1 * 1450, 40);
}

TEST(SoundTest, EnvelopeShapesTheVolume) {
  std::vector<int16_t> s = Synth("tone square 100 1 attack=0.1 decay=0.4 sustain=0 release=0 volume=0.5\n");
  EXPECT_LT(std::abs(s[1]), 100);           // starts silent
  EXPECT_NEAR(Peak(s, 4000, 4800), 16383, 400);  // full at the end of the attack (volume 0.5)
  // The decay runs from sample 4410 to 22050, so its middle is 13230, where half of 16383 remains.
  EXPECT_NEAR(Peak(s, 13000, 13300), 8192, 500);  // half way down the decay
  EXPECT_EQ(Peak(s, 22100, 44100), 0);      // nothing after it with no sustain
  std::vector<int16_t> loud = Synth("volume 3\ntone square 100 0.1\n");
  EXPECT_EQ(Peak(loud, 0, loud.size()), 32767);  // clipped, not wrapped
}

TEST(SoundTest, NoiseIsTheSameEveryTime) {
  const char* text = "noise 0.1 lowpass=3000\n";
  std::vector<int16_t> a = Synth(text);
  EXPECT_EQ(a, Synth(text));
  // Rules out silence, which would make the equality above meaningless.
  EXPECT_GT(Peak(a, 0, a.size()), 1000);
  EXPECT_NE(a, Synth("noise 0.1 lowpass=3000 seed=7\n"));
  EXPECT_NE(a, Synth("noise 0.1\n"));
}

TEST(SoundTest, ErrorsGiveTheLine) {
  struct Case {
    std::string text;
    int32_t line;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"tone sinus 440 0.1\n", 1, "unknown wave 'sinus'"},
      {"\n# a comment\nbeep 440\n", 3, "unknown directive 'beep'"},
      {"tone sine 440\n", 1, "usage: tone WAVE"},
      {"tone sine 0 0.1\n", 1, "frequency must be above 0"},
      {"tone sine 440..x 0.1\n", 1, "bad number 'x' for frequency"},
      {"tone sine 440 0\n", 1, "duration must be above 0"},
      {"tone sine 440 99\n", 1, "duration must be 0 to 30 seconds"},
      {"tone sine 440 0.1 sustain=2\n", 1, "sustain must be 0 to 1"},
      {"tone sine 440 0.1 sweep=log\n", 1, "sweep must be exp or linear"},
      {"noise 0.1 pitch=3\n", 1, "unknown attribute 'pitch' for 'noise'"},
      {"volume 0.5\n", 0, "the sound has no tone or noise segment"},
  };
  for (const Case& c : cases) {
    try {
      ParseSound(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const SourceError& e) {
      EXPECT_EQ(e.line, c.line) << c.text;
      // Compares just the start, so a message may continue after the expected words.
      EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message) << e.what();
    }
  }
}

}  // namespace
