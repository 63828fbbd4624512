#pragma once
// What a clip read from arbitrary bytes must keep, WAV or Ogg: refused is null with a log
// line; read has a channel count and rate the engine plays and a length the bytes can hold.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/LogCount.h"

namespace fuzz {

// Sample frames one byte of the file can stand for: 4-bit ADPCM holds two a byte; a Vorbis
// packet of one byte decodes to at most half the largest block, 4096 frames.
constexpr int64_t kWavFramesPerByte = 2;
constexpr int64_t kOggFramesPerByte = 4096;

inline void LoadClipAndCheck(Input input) {
  LogCount log;
  const std::shared_ptr<engine::AudioClip> clip =
      engine::AudioClip::LoadFromMemory(std::vector<uint8_t>(input.begin(), input.end()), "fuzz");
  if (!clip) {
    SP_FUZZ_CHECK(log.Errors() > 0);
    return;
  }
  SP_FUZZ_CHECK(clip->GetName() == "fuzz");
  SP_FUZZ_CHECK(clip->GetChannels() >= 1 && clip->GetChannels() <= 8);
  SP_FUZZ_CHECK(clip->GetFrequency() >= 1 && clip->GetFrequency() <= 384000);
  const int64_t perByte =
      clip->GetFormat() == engine::AudioClipFormat::Wav ? kWavFramesPerByte : kOggFramesPerByte;
  SP_FUZZ_CHECK(clip->GetSamples() >= 1);
  SP_FUZZ_CHECK(clip->GetSamples() <= static_cast<int64_t>(input.size()) * perByte);
  const double expected = static_cast<double>(clip->GetSamples()) / clip->GetFrequency();
  SP_FUZZ_CHECK(std::isfinite(clip->GetLength()) && clip->GetLength() > 0.0f);
  SP_FUZZ_CHECK(std::abs(clip->GetLength() - expected) <= expected * 1e-5);
}

}  // namespace fuzz
