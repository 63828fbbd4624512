/*
 * Turns WAV or Ogg Vorbis bytes into an AudioClip, or logs why it cannot and returns null.
 * LoadFromFile reads the file and passes it to LoadFromMemory, which has the header parsed, fills
 * the clip and offers it to the sound device for decoding. The parsers work out format, rate,
 * channels and frame count from the container alone, so a clip has a length even with no device
 * open. Offsets and sizes found in the data are checked against the bytes present before they are
 * used.
 */
#include "engine/AudioClip.h"

#include <array>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/Audio.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Larger files are refused rather than read into memory.
constexpr uintmax_t kMaxFileBytes = 512ull * 1024 * 1024;

// The device keys decoded chunks by this id. It is atomic because clips may be loaded on several
// threads at once.
std::atomic<uint64_t> nextClipId{1};

// These readers assemble little-endian values byte by byte, so neither alignment nor the host's
// byte order matters. The caller makes sure the bytes exist.
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t ReadU64(const uint8_t* p) { return ReadU32(p) | (static_cast<uint64_t>(ReadU32(p + 4)) << 32); }

bool HasTag(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// What a parser found, written only when it succeeds. samples counts frames, so a stereo pair is
// one.
struct Header {
  AudioClipFormat format = AudioClipFormat::Wav;
  int32_t frequency = 0;
  int32_t channels = 0;
  int64_t samples = 0;
};

// ---- WAV ----

constexpr uint16_t kWavePcm = 0x0001;
constexpr uint16_t kWaveMsAdpcm = 0x0002;
constexpr uint16_t kWaveFloat = 0x0003;
constexpr uint16_t kWaveALaw = 0x0006;
constexpr uint16_t kWaveMuLaw = 0x0007;
constexpr uint16_t kWaveImaAdpcm = 0x0011;
constexpr uint16_t kWaveExtensible = 0xFFFE;

// Walks the chunk list, taking the format, the first data chunk and the optional sample count in
// any order and skipping the rest. Checks that need several chunks wait until the walk is over.
bool ParseWav(const uint8_t* data, size_t size, Header& out, std::string& error) {
  if (size < 12 || !HasTag(data, "RIFF") || !HasTag(data + 8, "WAVE")) {
    error = "not a WAV file";
    return false;
  }
  bool haveFormat = false;
  bool haveData = false;
  uint16_t tag = 0, channels = 0, blockAlign = 0, bits = 0, samplesPerBlock = 0;
  uint32_t rate = 0;
  uint64_t dataBytes = 0;
  int64_t factSamples = -1;

  size_t pos = 12;
  // pos never exceeds size here, so the unsigned subtraction cannot wrap.
  while (size - pos >= 8) {
    const uint8_t* chunk = data + pos;
    const uint64_t chunkSize = ReadU32(chunk + 4);
    pos += 8;
    const uint64_t available = size - pos;
    const uint8_t* body = data + pos;
    if (HasTag(chunk, "fmt ")) {
      if (chunkSize < 16 || chunkSize > available) {
        error = "the format chunk is cut short";
        return false;
      }
      tag = ReadU16(body);
      channels = ReadU16(body + 2);
      rate = ReadU32(body + 4);
      blockAlign = ReadU16(body + 12);
      bits = ReadU16(body + 14);
      // For ADPCM this field follows the two-byte extension size at offset 16; a shorter chunk
      // leaves it 0, meaning unknown.
      if (chunkSize >= 20) samplesPerBlock = ReadU16(body + 18);
      if (tag == kWaveExtensible) {
        if (chunkSize < 40) {
          error = "the extensible format chunk is cut short";
          return false;
        }
        // The extensible tag only announces a longer chunk; the real encoding stands here and goes
        // through the same switch as a plain tag.
        tag = ReadU16(body + 24);  // first two bytes of the sub-format id
      }
      haveFormat = true;
    } else if (HasTag(chunk, "data") && !haveData) {
      // A data chunk that claims more than the file holds is cut to what is there, not refused.
      dataBytes = chunkSize <= available ? chunkSize : available;
      if (chunkSize > available) {
        Log::Warning("WAV sound data is cut short (%llu of %llu bytes); the rest is silent",
                     static_cast<unsigned long long>(available), static_cast<unsigned long long>(chunkSize));
      }
      haveData = true;
    } else if (HasTag(chunk, "fact") && chunkSize >= 4 && available >= 4) {
      factSamples = ReadU32(body);
    }
    if (chunkSize > available) break;
    pos += static_cast<size_t>(chunkSize) + (chunkSize & 1);  // chunks are padded to even sizes
    // An odd last chunk without its pad byte puts pos one past size, and the loop test would then
    // wrap.
    if (pos > size) break;
  }

  if (!haveFormat) {
    error = "no format chunk";
    return false;
  }
  if (channels < 1 || channels > 8) {
    error = "unsupported channel count " + std::to_string(channels);
    return false;
  }
  if (rate < 1 || rate > 384000) {
    error = "unsupported sample rate " + std::to_string(rate);
    return false;
  }
  // Both kinds of encoding divide by this value below.
  if (blockAlign == 0) {
    error = "zero block size";
    return false;
  }
  uint64_t frames = 0;
  switch (tag) {
    case kWavePcm:
    case kWaveFloat:
    case kWaveALaw:
    case kWaveMuLaw: {
      const bool bitsOk = tag == kWavePcm     ? (bits == 8 || bits == 16 || bits == 24 || bits == 32)
                          : tag == kWaveFloat ? (bits == 32 || bits == 64)
                                              : bits == 8;
      if (!bitsOk) {
        error = "unsupported sample size of " + std::to_string(bits) + " bits";
        return false;
      }
      // 16-bit stereo has to say 2 * 2 = 4 here, otherwise the division below would not count
      // frames.
      if (blockAlign != static_cast<uint32_t>(channels) * (bits / 8)) {
        error = "block size " + std::to_string(blockAlign) + " does not fit the samples";
        return false;
      }
      frames = dataBytes / blockAlign;
      break;
    }
    case kWaveMsAdpcm:
    case kWaveImaAdpcm: {
      // The stated count is preferred because the last ADPCM block may be only partly filled.
      // Without it, whole blocks are counted: 10240 bytes in blocks of 1024 with 2041 samples each
      // give 10 * 2041 = 20410 frames.
      if (factSamples >= 0) {
        frames = static_cast<uint64_t>(factSamples);
      } else if (samplesPerBlock > 0) {
        frames = dataBytes / blockAlign * samplesPerBlock;
      } else {
        error = "ADPCM without a block length";
        return false;
      }
      // Four bits a sample at the least: more frames than the data holds is a damaged header.
      const uint64_t most = dataBytes * 2 / channels;
      if (frames > most) {
        Log::Warning("WAV header claims %llu sample frames, more than its %llu bytes of ADPCM data hold; %llu kept",
                     static_cast<unsigned long long>(frames), static_cast<unsigned long long>(dataBytes),
                     static_cast<unsigned long long>(most));
        frames = most;
      }
      break;
    }
    default:
      error = "unsupported WAV encoding " + std::to_string(tag);
      return false;
  }
  // Refusing zero frames here means an accepted WAV clip has a length above 0.
  if (!haveData || frames == 0) {
    error = "no sound data";
    return false;
  }
  out.format = AudioClipFormat::Wav;
  out.frequency = static_cast<int32_t>(rate);
  out.channels = channels;
  out.samples = static_cast<int64_t>(frames);
  return true;
}

// ---- Ogg Vorbis ----

// Ogg page checksum: CRC-32, polynomial 0x04C11DB7, not reflected, starting at 0.
constexpr std::array<uint32_t, 256> MakeOggCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t r = i << 24;
    for (int32_t bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : (r << 1);
    table[i] = r;
  }
  return table;
}
// Built at compile time, one entry for each value of the top byte.
constexpr std::array<uint32_t, 256> kOggCrc = MakeOggCrcTable();

uint32_t OggPageCrc(const uint8_t* page, size_t length) {
  uint32_t crc = 0;
  for (size_t i = 0; i < length; ++i) {
    const uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];  // the stored checksum counts as zero
    // The register's top byte, mixed with the next input byte, picks the entry that stands for
    // eight single-bit steps.
    crc = (crc << 8) ^ kOggCrc[((crc >> 24) ^ byte) & 0xFF];
  }
  return crc;
}

// Walks every page of the first logical stream, checking each page's checksum. The length
// is the last page's granule position: the sample frames decoded up to there.
bool ParseOgg(const uint8_t* data, size_t size, Header& out, std::string& error) {
  constexpr size_t kPageHeader = 27;
  // Ogg marks a page on which no packet ends with this value, so it must not replace the last real
  // position.
  constexpr uint64_t kNoGranule = ~0ull;
  size_t pos = 0;
  bool first = true;
  uint32_t serial = 0;
  uint32_t rate = 0;
  uint8_t channels = 0;
  uint64_t lastGranule = 0;
  // Packets of the stream (the first three are its headers) and the larger block size: each
  // audio packet decodes to at most half a large block.
  uint64_t packets = 0;
  uint64_t packetBytes = 0;
  uint64_t largeBlock = 0;
  while (pos < size) {
    const size_t left = size - pos;
    const uint8_t* page = data + pos;
    const std::string where = " at byte " + std::to_string(pos);
    if (left < kPageHeader || !HasTag(page, "OggS")) {
      error = "damaged Ogg page" + where;
      return false;
    }
    if (page[4] != 0) {
      error = "unknown Ogg version" + where;
      return false;
    }
    const uint8_t headerType = page[5];
    const uint64_t granule = ReadU64(page + 6);
    const uint32_t pageSerial = ReadU32(page + 14);
    const uint32_t storedCrc = ReadU32(page + 22);
    const size_t segments = page[26];
    // The segment table has to be inside the data before its entries are summed into the body
    // length.
    if (left < kPageHeader + segments) {
      error = "Ogg page cut short" + where;
      return false;
    }
    size_t bodyLength = 0;
    for (size_t i = 0; i < segments; ++i) bodyLength += page[kPageHeader + i];
    const size_t pageLength = kPageHeader + segments + bodyLength;
    if (left < pageLength) {
      error = "Ogg page cut short" + where;
      return false;
    }
    // Checked for pages of other streams too, since a damaged page could also carry a wrong serial
    // number.
    if (OggPageCrc(page, pageLength) != storedCrc) {
      error = "Ogg page checksum mismatch" + where;
      return false;
    }
    const uint8_t* body = page + kPageHeader + segments;
    if (first) {
      first = false;
      // Bit 0x02 of the header type marks the page that begins a stream.
      if (!(headerType & 0x02)) {
        error = "the first Ogg page does not begin a stream";
        return false;
      }
      if (bodyLength >= 8 && std::memcmp(body, "OpusHead", 8) == 0) {
        error = "Opus sound is not supported";
        return false;
      }
      // Vorbis identification header: type 1, "vorbis", version, channels, rate, ...
      if (bodyLength < 30 || body[0] != 1 || std::memcmp(body + 1, "vorbis", 6) != 0) {
        error = "not an Ogg Vorbis file";
        return false;
      }
      if (ReadU32(body + 7) != 0) {
        error = "unknown Vorbis version";
        return false;
      }
      channels = body[11];
      rate = ReadU32(body + 12);
      if (channels < 1 || channels > 8 || rate < 1 || rate > 384000) {
        error = "unsupported Vorbis stream (" + std::to_string(channels) + " channels, " +
                std::to_string(rate) + " Hz)";
        return false;
      }
      // Block sizes are powers of two from 64 to 8192, the small one not above the large.
      const uint32_t smallBits = body[28] & 0x0F;
      // One byte holds both exponents, the small one in the low half: 0xB8 means blocks of 2^8 =
      // 256 and 2^11 = 2048.
      const uint32_t largeBits = body[28] >> 4;
      if (smallBits < 6 || largeBits > 13 || smallBits > largeBits) {
        error = "unsupported Vorbis block sizes (2^" + std::to_string(smallBits) + ", 2^" +
                std::to_string(largeBits) + ")";
        return false;
      }
      largeBlock = uint64_t{1} << largeBits;
      serial = pageSerial;
    } else if (pageSerial == serial && granule != kNoGranule) {
      lastGranule = granule;
    }
    if (pageSerial == serial) {
      for (size_t i = 0; i < segments; ++i) {
        const uint8_t lace = page[kPageHeader + i];
        // A packet is a run of segments ended by one shorter than 255: 600 bytes are stored as
        // 255, 255, 90, and exactly 255 bytes as 255, 0. The running size is kept across pages
        // because a packet may continue on the next one.
        packetBytes += lace;
        if (lace < 255) {
          if (packetBytes > 0) ++packets;  // an empty packet decodes to nothing
          packetBytes = 0;
        }
      }
    }
    pos += pageLength;
    // Whatever follows the end of the first stream (a chained stream) is not played.
    if (pageSerial == serial && (headerType & 0x04)) break;
  }
  if (first) {
    error = "empty file";
    return false;
  }
  // Granule positions beyond an hour at the highest rate are damage, not sound.
  const uint64_t audioPackets = packets > 3 ? packets - 3 : 0;
  if (lastGranule == 0 || lastGranule > 3600ull * 384000ull || audioPackets == 0) {
    error = "no sound data";
    return false;
  }
  // An upper bound, as it treats each packet as a large block: 100 sound packets with blocks of
  // 2048 allow at most 102400 frames. A larger claim is lowered to the bound, not refused.
  const uint64_t most = audioPackets * (largeBlock / 2);
  if (lastGranule > most) {
    Log::Warning("Ogg Vorbis stream claims %llu sample frames, more than its %llu sound packets hold; %llu kept",
                 static_cast<unsigned long long>(lastGranule), static_cast<unsigned long long>(audioPackets),
                 static_cast<unsigned long long>(most));
    lastGranule = most;
  }
  out.format = AudioClipFormat::OggVorbis;
  out.frequency = static_cast<int32_t>(rate);
  out.channels = channels;
  out.samples = static_cast<int64_t>(lastGranule);
  return true;
}

// Chooses the parser by the first four bytes; the file's extension plays no part.
bool ParseHeader(const std::vector<uint8_t>& bytes, Header& out, std::string& error) {
  if (bytes.size() >= 4 && HasTag(bytes.data(), "RIFF")) return ParseWav(bytes.data(), bytes.size(), out, error);
  if (bytes.size() >= 4 && HasTag(bytes.data(), "OggS")) return ParseOgg(bytes.data(), bytes.size(), out, error);
  error = bytes.empty() ? "empty file" : "neither a WAV nor an Ogg file";
  return false;
}

}  // namespace

// The device's chunks are not owned by the clip, so the decoded copy has to be released by id.
AudioClip::~AudioClip() { detail::ForgetClipOnDevice(clipId); }

// Names the clip after the file without folder or extension: sounds/door.ogg becomes door. The
// size is checked before the buffer is allocated.
std::shared_ptr<AudioClip> AudioClip::LoadFromFile(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  if (ec) {
    Log::Error("audio clip '%s' cannot be read: %s", path.c_str(), ec.message().c_str());
    return nullptr;
  }
  if (size > kMaxFileBytes) {
    Log::Error("audio clip '%s' is too large (%llu bytes)", path.c_str(), static_cast<unsigned long long>(size));
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // An empty file passes this test and is refused by ParseHeader, which reports it as empty.
  if (!in || (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))) {
    Log::Error("audio clip '%s' cannot be read", path.c_str());
    return nullptr;
  }
  return LoadFromMemory(std::move(bytes), fs::path(path).stem().string());
}

// Takes the bytes by value because the clip keeps them until a device has decoded them.
std::shared_ptr<AudioClip> AudioClip::LoadFromMemory(std::vector<uint8_t> bytes, const std::string& clipName) {
  Header header;
  std::string error;
  if (!ParseHeader(bytes, header, error)) {
    Log::Error("audio clip '%s' is damaged or not a sound: %s", clipName.c_str(), error.c_str());
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name = clipName;
  clip->format = header.format;
  clip->frequency = header.frequency;
  clip->channels = header.channels;
  clip->samples = header.samples;
  // Both parsers refuse a rate of 0, so the division is defined: 88200 frames at 44100 Hz give 2
  // seconds. An open device replaces this with the length of the decoded data.
  clip->length = static_cast<float>(static_cast<double>(header.samples) / header.frequency);
  clip->clipId = nextClipId.fetch_add(1);
  clip->encoded = std::move(bytes);
  // Comes last because decoding needs the id as its key and the encoded bytes as its source. On
  // failure the clip is dropped, and its destructor finds no chunk to free.
  if (!detail::DecodeClipForDevice(*clip)) return nullptr;
  return clip;
}

}  // namespace engine
