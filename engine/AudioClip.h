#pragma once
// A sound loaded from a WAV or Ogg Vorbis file. The file's own header gives the source
// format and the length, never more than the file's data can hold (a header that claims
// more is cut down, with a log line); when a sound device is open the mixer decodes the
// samples at load and the length follows the decoded data. The decoded samples belong to
// the device and are dropped when it closes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Reflect.h"

namespace engine {

namespace detail {
struct AudioClipAccess;
}

enum class AudioClipFormat : int32_t { Wav = 0, OggVorbis = 1 };

class AudioClip : public Asset {
 public:
  // Null, with a log line, when the file is missing or damaged. The clip is named after
  // the file, without folder and extension.
  static std::shared_ptr<AudioClip> LoadFromFile(const std::string& path);
  // Null, with a log line, when the bytes are no sound this engine reads.
  static std::shared_ptr<AudioClip> LoadFromMemory(std::vector<uint8_t> bytes, const std::string& clipName);

  ~AudioClip() override;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& GetName() const { return name; }
  // Seconds of sound.
  float GetLength() const { return length; }
  // The source file's sample rate, channel count and sample frames per channel.
  int32_t GetFrequency() const { return frequency; }
  int32_t GetChannels() const { return channels; }
  int64_t GetSamples() const { return samples; }
  AudioClipFormat GetFormat() const { return format; }

 private:
  friend struct detail::AudioClipAccess;
  AudioClip() = default;

  float length = 0.0f;
  int32_t frequency = 0;
  int32_t channels = 0;
  int64_t samples = 0;
  AudioClipFormat format = AudioClipFormat::Wav;
  // Unique per clip; the device keys its decoded samples by it.
  uint64_t clipId = 0;
  // The encoded file, kept until a device has decoded it (guarded by the device's lock).
  std::vector<uint8_t> encoded;
};

}  // namespace engine
