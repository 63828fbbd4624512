#pragma once
// Small UTF-8 helpers for the UI texts. Malformed bytes read as U+FFFD, one byte each, so
// damaged text never stalls a loop.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine::ui::utf8 {

// Decodes the code point at byte `i`; `length` gets its byte count (at least 1).
inline char32_t Decode(const std::string& s, size_t i, size_t& length) {
  length = 1;
  if (i >= s.size()) return 0;
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) return b0;
  size_t n = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    n = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 4;
    cp = b0 & 0x07;
  } else {
    return 0xFFFD;
  }
  if (i + n > s.size()) return 0xFFFD;
  for (size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms and surrogates are malformed.
  if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF)) {
    return 0xFFFD;
  }
  length = n;
  return cp;
}

inline int32_t Count(const std::string& s) {
  int32_t count = 0;
  for (size_t i = 0; i < s.size();) {
    size_t len = 1;
    Decode(s, i, len);
    i += len;
    ++count;
  }
  return count;
}

// Byte offset of code point `index` (the size for an index at or past the end).
inline size_t ByteOffset(const std::string& s, int32_t index) {
  size_t i = 0;
  for (int32_t k = 0; k < index && i < s.size(); ++k) {
    size_t len = 1;
    Decode(s, i, len);
    i += len;
  }
  return i;
}

// The first `count` code points.
inline std::string Prefix(const std::string& s, int32_t count) { return s.substr(0, ByteOffset(s, count)); }

}  // namespace engine::ui::utf8
