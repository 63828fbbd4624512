#pragma once
// Synthesised sounds: a text description (.sound) of tone and noise segments, rendered to a
// 16-bit PCM mono WAV at 44100 Hz.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/contentc/SourceText.h"

namespace contentc {

constexpr int32_t kSampleRate = 44100;
// Longest sound a source may describe, in seconds.
constexpr double kMaxSoundSeconds = 30.0;

struct SoundSegment {
  enum class Kind : int32_t { Sine = 0, Square = 1, Triangle = 2, Saw = 3, Noise = 4 };
  Kind kind = Kind::Sine;
  int32_t line = 0;
  double start = 0.0;     // seconds from the start of the sound
  double duration = 0.0;  // seconds
  double freq0 = 440.0, freq1 = 440.0;
  bool exponentialSweep = true;
  double volume = 1.0;
  // Envelope: linear attack to 1, decay to the sustain level, release to 0 at the end.
  double attack = 0.005, decay = 0.0, sustain = 1.0, release = 0.01;
  double lowpass = 0.0;  // noise only: one-pole low-pass cut-off in Hz, 0 = off
  uint32_t seed = 1;     // noise only
};

struct SoundDef {
  double volume = 1.0;
  double length = 0.0;  // seconds; the end of the last segment when it is longer
  std::vector<SoundSegment> segments;
};

// Parses .sound text; throws SourceError on the first fault.
SoundDef ParseSound(const std::string& text);
// Mixed samples, clipped to 16 bits.
std::vector<int16_t> SynthesiseSound(const SoundDef& sound);
// A RIFF/WAVE file: PCM, mono, 16-bit, kSampleRate.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples);

}  // namespace contentc
