/*
 * Packs bytes into one gzip member and back with zlib's streaming calls, and turns bytes into
 * Base64 text and back. Both zlib loops work alike: they hand over input in slices, let zlib fill
 * a fixed buffer and append what was produced to the result. The text operations are chains of
 * these steps, so CompressToString is Compress then ToBase64, and UncompressToBytes is FromBase64
 * then Uncompress. Compressing reports failure by exception, decoding by an empty optional.
 */
#include "core/Compressor.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <new>
#include <stdexcept>

namespace core {

namespace {

// zlib's window bits plus 16: a gzip header and trailer rather than zlib's own.
constexpr int kGzipWindowBits = 15 + 16;
constexpr size_t kChunk = 16 * 1024;
constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// zlib counts in uInt; larger inputs go in slices.
uInt SliceSize(size_t remaining) { return static_cast<uInt>(std::min<size_t>(remaining, UINT_MAX)); }

}  // namespace

std::vector<uint8_t> Compressor::Compress(std::string_view text) {
  return Compress(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::vector<uint8_t> Compressor::Compress(std::span<const uint8_t> bytes) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::bad_alloc();
  }
  std::vector<uint8_t> out;
  // A first guess only; the vector grows when the data compresses less well.
  out.reserve(bytes.size() / 4 + 64);
  std::array<uint8_t, kChunk> buffer;
  size_t consumed = 0;
  int result = Z_OK;
  // Each pass offers an empty output buffer, so a pass may yield output without taking new input.
  // Empty input goes straight to Z_FINISH and still gives a complete member.
  do {
    if (stream.avail_in == 0 && consumed < bytes.size()) {
      stream.next_in = const_cast<Bytef*>(bytes.data() + consumed);
      stream.avail_in = SliceSize(bytes.size() - consumed);
      consumed += stream.avail_in;
    }
    // Z_FINISH is passed as soon as the last slice has been handed over, even if zlib has not read
    // all of it, and is repeated until Z_STREAM_END.
    const int flush = consumed == bytes.size() ? Z_FINISH : Z_NO_FLUSH;
    stream.next_out = buffer.data();
    stream.avail_out = static_cast<uInt>(buffer.size());
    result = deflate(&stream, flush);
    out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - stream.avail_out));
  } while (result != Z_STREAM_END && result != Z_STREAM_ERROR);
  // Comes before the throw, so zlib's state is released on failure too.
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("gzip: deflate failed");
  return out;
}

std::string Compressor::CompressToString(std::span<const uint8_t> bytes) { return ToBase64(Compress(bytes)); }

// Success needs both the end of the gzip stream and no input left over; every other way out of the
// loop leaves ok false, and the partial output is dropped.
std::optional<std::vector<uint8_t>> Compressor::Uncompress(std::span<const uint8_t> bytes, size_t maxSize) {
  z_stream stream{};
  if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) return std::nullopt;
  std::vector<uint8_t> out;
  std::array<uint8_t, kChunk> buffer;
  size_t consumed = 0;
  bool ok = false;
  try {
    while (true) {
      if (stream.avail_in == 0 && consumed < bytes.size()) {
        stream.next_in = const_cast<Bytef*>(bytes.data() + consumed);
        stream.avail_in = SliceSize(bytes.size() - consumed);
        consumed += stream.avail_in;
      }
      stream.next_out = buffer.data();
      stream.avail_out = static_cast<uInt>(buffer.size());
      const int result = inflate(&stream, Z_NO_FLUSH);
      const size_t produced = buffer.size() - stream.avail_out;
      // Tested before the append, so the result never grows past maxSize; a result of exactly
      // maxSize is accepted.
      if (out.size() + produced > maxSize) break;
      out.insert(out.end(), buffer.data(), buffer.data() + produced);
      if (result == Z_STREAM_END) {
        // One member and nothing after it.
        ok = stream.avail_in == 0 && consumed == bytes.size();
        break;
      }
      // Z_OK means progress was made, so the loop goes round for more input or a fresh output
      // buffer.
      if (result == Z_OK) continue;
      // Z_BUF_ERROR with all input used: the stream is cut short. Anything else: damaged.
      break;
    }
  } catch (const std::bad_alloc&) {
    // Running out of memory while the output grows is reported like damaged input, and inflateEnd
    // below still runs.
    ok = false;
  }
  inflateEnd(&stream);
  if (!ok) return std::nullopt;
  return out;
}

std::optional<std::string> Compressor::UncompressToString(std::span<const uint8_t> bytes, size_t maxSize) {
  std::optional<std::vector<uint8_t>> raw = Uncompress(bytes, maxSize);
  if (!raw) return std::nullopt;
  return std::string(raw->begin(), raw->end());
}

std::optional<std::vector<uint8_t>> Compressor::UncompressToBytes(std::string_view text) {
  std::optional<std::vector<uint8_t>> raw = FromBase64(text);
  if (!raw) return std::nullopt;
  return Uncompress(*raw);
}

std::string Compressor::ToBase64(std::span<const uint8_t> bytes) {
  std::string text;
  // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    text += kBase64Alphabet[(v >> 18) & 63];
    text += kBase64Alphabet[(v >> 12) & 63];
    text += kBase64Alphabet[(v >> 6) & 63];
    text += kBase64Alphabet[v & 63];
  }
  const size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One or two bytes remain and the missing ones count as zero. The single byte 0x4D gives v =
    // 0x4D0000, digits 19 and 16, and so "TQ==".
    uint32_t v = uint32_t{bytes[i]} << 16;
    if (rest == 2) v |= uint32_t{bytes[i + 1]} << 8;
    text += kBase64Alphabet[(v >> 18) & 63];
    text += kBase64Alphabet[(v >> 12) & 63];
    text += rest == 2 ? kBase64Alphabet[(v >> 6) & 63] : '=';
    text += '=';
  }
  return text;
}

std::optional<std::vector<uint8_t>> Compressor::FromBase64(std::string_view text) {
  auto value = [](char c) -> int32_t {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    // Padding is accepted only in the last group and only as its third or fourth character.
    const bool last = i + 4 == text.size();
    int32_t v[4];
    int32_t pad = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      if (c == '=' && last && k >= 2) {
        v[k] = 0;
        ++pad;
        continue;
      }
      // A digit after padding, or padding elsewhere, is not Base64.
      if (pad > 0) return std::nullopt;
      v[k] = value(c);
      if (v[k] < 0) return std::nullopt;
    }
    const uint32_t n = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) | uint32_t(v[3]);
    // Each '=' takes one byte off the group: "TQ==" has pad 2 and yields 0x4D alone.
    out.push_back(static_cast<uint8_t>(n >> 16));
    if (pad < 2) out.push_back(static_cast<uint8_t>(n >> 8));
    if (pad < 1) out.push_back(static_cast<uint8_t>(n));
  }
  return out;
}

}  // namespace core
