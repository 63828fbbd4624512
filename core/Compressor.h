#pragma once
// In-memory gzip (one RFC 1952 member, deflate) and its Base64 text form.
//
// The two gunzip operations are `Uncompress` (bytes to bytes) and `UncompressToString`
// (bytes to UTF-8 text). Bad input never throws: it gives an empty optional (not gzip, a
// truncated or damaged stream, bytes after the member, a result past kMaxUncompressedSize).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class Compressor {
 public:
  // No archive or carried text comes near this; past it the input is taken as damaged.
  static constexpr size_t kMaxUncompressedSize = size_t{512} * 1024 * 1024;

  // Gzip of the UTF-8 bytes of the text.
  static std::vector<uint8_t> Compress(std::string_view text);
  static std::vector<uint8_t> Compress(std::span<const uint8_t> bytes);
  // Base64 (standard alphabet, padded) of Compress(bytes).
  static std::string CompressToString(std::span<const uint8_t> bytes);

  // Empty as well when the result would pass maxSize.
  static std::optional<std::vector<uint8_t>> Uncompress(std::span<const uint8_t> bytes,
                                                        size_t maxSize = kMaxUncompressedSize);
  static std::optional<std::string> UncompressToString(std::span<const uint8_t> bytes,
                                                       size_t maxSize = kMaxUncompressedSize);
  // Uncompress of the Base64-decoded text; empty when the text is not Base64.
  static std::optional<std::vector<uint8_t>> UncompressToBytes(std::string_view text);

  static std::string ToBase64(std::span<const uint8_t> bytes);
  // Strict: standard alphabet, length a multiple of 4, padding only at the end.
  static std::optional<std::vector<uint8_t>> FromBase64(std::string_view text);
};

}  // namespace core
