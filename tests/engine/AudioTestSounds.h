#pragma once
// Sounds made in memory for the audio tests: WAV files written by hand and Ogg Vorbis files
// encoded with libvorbisenc; plus a log catcher and the engine options the tests use.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace audiotest {

inline void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}
inline void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int32_t i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

struct WavSpec {
  int32_t frequency = 8000;
  int32_t channels = 1;
  int32_t bits = 16;
  int64_t frames = 4000;
  uint16_t encoding = 1;          // 1 PCM, 3 float
  bool extraChunkFirst = false;   // an odd-sized "LIST" chunk before "fmt "
};

// A 440 Hz tone. Without extra chunks the layout is the plain 44-byte header: "fmt " at
// 12, channels at 22, rate at 24, block size at 32, bits at 34, "data" at 36.
inline std::vector<uint8_t> MakeWav(const WavSpec& spec) {
  const uint32_t blockAlign = static_cast<uint32_t>(spec.channels * spec.bits / 8);
  const uint32_t dataBytes = static_cast<uint32_t>(spec.frames) * blockAlign;
  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
  PutU32(out, 0);  // filled in below
  PutTag(out, "WAVE");
  if (spec.extraChunkFirst) {
    PutTag(out, "LIST");
    PutU32(out, 5);
    PutTag(out, "INFO");
    PutU16(out, 'x');  // the fifth byte and a pad byte
  }
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, spec.encoding);
  PutU16(out, static_cast<uint32_t>(spec.channels));
  PutU32(out, static_cast<uint32_t>(spec.frequency));
  PutU32(out, static_cast<uint32_t>(spec.frequency) * blockAlign);
  PutU16(out, blockAlign);
  PutU16(out, static_cast<uint32_t>(spec.bits));
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (int64_t i = 0; i < spec.frames; ++i) {
    const double s = 0.5 * std::sin(2.0 * M_PI * 440.0 * static_cast<double>(i) / spec.frequency);
    for (int32_t c = 0; c < spec.channels; ++c) {
      if (spec.encoding == 3) {
        const float f = static_cast<float>(s);
        uint32_t bitsOf;
        std::memcpy(&bitsOf, &f, 4);
        PutU32(out, bitsOf);
      } else if (spec.bits == 8) {
        out.push_back(static_cast<uint8_t>(128 + s * 127));
      } else if (spec.bits == 16) {
        PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(s * 32767)));
      } else {
        for (int32_t b = 0; b < spec.bits / 8; ++b) out.push_back(0);
      }
    }
  }
  const uint32_t riffSize = static_cast<uint32_t>(out.size() - 8);
  std::memcpy(out.data() + 4, &riffSize, 4);
  return out;
}

inline std::vector<uint8_t> MakeWavSeconds(float seconds, int32_t frequency = 8000) {
  WavSpec spec;
  spec.frequency = frequency;
  spec.frames = static_cast<int64_t>(std::lround(seconds * frequency));
  return MakeWav(spec);
}

// A 440 Hz tone of `frames` sample frames, encoded at low quality.
inline std::vector<uint8_t> MakeOggVorbis(int32_t frequency, int32_t channels, int64_t frames) {
  std::vector<uint8_t> out;
  auto write = [&out](const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  };
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, frequency, 0.1f) != 0) {
    vorbis_info_clear(&info);
    return out;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 7);
  ogg_packet identification, comments, codebooks;
  vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
  ogg_stream_packetin(&stream, &identification);
  ogg_stream_packetin(&stream, &comments);
  ogg_stream_packetin(&stream, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) write(page);

  auto drain = [&] {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) write(page);
      }
    }
  };
  for (int64_t done = 0; done < frames;) {
    const int64_t chunk = std::min<int64_t>(1024, frames - done);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(chunk));
    for (int64_t i = 0; i < chunk; ++i) {
      const double t = static_cast<double>(done + i) / frequency;
      for (int32_t c = 0; c < channels; ++c) buffer[c][i] = 0.5f * static_cast<float>(std::sin(2.0 * M_PI * 440.0 * t));
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(chunk));
    done += chunk;
    drain();
  }
  vorbis_analysis_wrote(&dsp, 0);  // end of stream
  drain();
  while (ogg_stream_flush(&stream, &page) != 0) write(page);
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

// Calls visit(page) for each whole page of an Ogg file in turn, the page pointing into
// `bytes`; stops at the first byte that does not begin a whole page.
template <class Visit>
inline void ForEachOggPage(std::vector<uint8_t>& bytes, Visit visit) {
  constexpr size_t kPageHeader = 27;
  size_t pos = 0;
  while (bytes.size() - pos >= kPageHeader && std::memcmp(bytes.data() + pos, "OggS", 4) == 0) {
    const size_t segments = bytes[pos + 26];
    if (bytes.size() - pos < kPageHeader + segments) return;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += bytes[pos + kPageHeader + i];
    const size_t headerLength = kPageHeader + segments;
    if (bytes.size() - pos < headerLength + body) return;
    ogg_page page;
    page.header = bytes.data() + pos;
    page.header_len = static_cast<long>(headerLength);
    page.body = bytes.data() + pos + headerLength;
    page.body_len = static_cast<long>(body);
    visit(page);
    pos += headerLength + body;
  }
}

// Sets the checksum of every whole page, after its bytes were changed.
inline void SetOggChecksums(std::vector<uint8_t>& bytes) {
  ForEachOggPage(bytes, [](ogg_page& page) { ogg_page_checksum_set(&page); });
}

// Collects engine log lines while it lives.
class LogCatcher {
 public:
  LogCatcher() {
    engine::Log::SetListener([this](engine::LogLevel level, const std::string& text) {
      lines.push_back({level, text});
    });
  }
  ~LogCatcher() { engine::Log::SetListener(nullptr); }
  LogCatcher(const LogCatcher&) = delete;
  LogCatcher& operator=(const LogCatcher&) = delete;

  // Lines at `level` or above that contain `part`.
  int32_t Count(engine::LogLevel level, const std::string& part) const {
    int32_t n = 0;
    for (const auto& l : lines) {
      if (static_cast<int32_t>(l.level) >= static_cast<int32_t>(level) && l.text.find(part) != std::string::npos) ++n;
    }
    return n;
  }

 private:
  struct Line {
    engine::LogLevel level;
    std::string text;
  };
  std::vector<Line> lines;
};

inline engine::EngineOptions TestOptions() {
  engine::EngineOptions opts;
  opts.fixedDeltaTime = 1.0f / 60.0f;
  opts.seed = 1;
  return opts;
}

}  // namespace audiotest
