/*
 * Reads bytes, blocks, length-prefixed text and 7-bit encoded numbers in sequence, each read
 * starting where the last one ended. Lengths are checked before the data is touched, and a failed
 * check throws. A read rejected this way leaves the position where it was before the call, which
 * ReadVarint gets by moving it last and ReadString by setting it back.
 */
#include "platform/utility/BinaryReader.h"

#include <cstring>

#include "engine/Log.h"
#include "platform/utility/GameFrameworkException.h"

namespace platform {

namespace {

[[noreturn]] void InvalidVarint() {
  engine::Log::Error("7 bit encoded int is invalid.");
  throw GameFrameworkException("7 bit encoded int is invalid.");
}

}  // namespace

// Compares with what remains instead of adding count to position, a sum that could wrap for a huge
// count.
void BinaryReader::Need(size_t count) const {
  if (count > GetRemaining()) {
    throw GameFrameworkException("Read past the end of the data: " + std::to_string(count) + " byte(s) at offset " +
                                 std::to_string(position) + " of " + std::to_string(data.size()) + ".");
  }
}

uint8_t BinaryReader::ReadByte() {
  Need(1);
  return data[position++];
}

void BinaryReader::ReadBytes(uint8_t* out, size_t count) {
  Need(count);
  // An empty read skips memcpy, whose pointers must be valid even for zero bytes.
  if (count > 0) std::memcpy(out, data.data() + position, count);
  position += count;
}

std::vector<uint8_t> BinaryReader::ReadBytes(size_t count) {
  // Checking first also keeps a damaged count from causing a huge allocation.
  Need(count);
  std::vector<uint8_t> out(data.begin() + static_cast<std::ptrdiff_t>(position),
                           data.begin() + static_cast<std::ptrdiff_t>(position + count));
  position += count;
  return out;
}

std::string BinaryReader::ReadString() {
  // Kept because reading the length moves the position; both failures below go back to the length
  // prefix.
  const size_t start = position;
  const int32_t length = Read7BitEncodedInt32();
  if (length < 0) {
    position = start;
    throw GameFrameworkException("Text length " + std::to_string(length) + " at offset " + std::to_string(start) +
                                 " is invalid.");
  }
  if (static_cast<size_t>(length) > GetRemaining()) {
    // Saved before the rewind so that the message gives the offset of the text, not of its length.
    const size_t at = position;
    position = start;
    throw GameFrameworkException("Read past the end of the data: text of " + std::to_string(length) +
                                 " byte(s) at offset " + std::to_string(at) + " of " + std::to_string(data.size()) +
                                 ".");
  }
  std::string out(reinterpret_cast<const char*>(data.data() + position), static_cast<size_t>(length));
  position += static_cast<size_t>(length);
  return out;
}

uint32_t BinaryReader::Read7BitEncodedUInt32() {
  uint64_t value = 0;
  size_t used = 0;
  // The fifth byte holds the top 4 bits only.
  ReadVarint(5, 0xF0, value, used);
  return static_cast<uint32_t>(value);
}

uint64_t BinaryReader::Read7BitEncodedUInt64() {
  uint64_t value = 0;
  size_t used = 0;
  // The tenth byte holds the top bit only.
  ReadVarint(10, 0xFE, value, used);
  return value;
}

// Each byte gives 7 bits, lowest group first, and a set high bit means another byte follows. For
// 0xAC 0x02, 0x2C gives 44 and 2 << 7 gives 256, so the value is 300 and used is 2.
void BinaryReader::ReadVarint(size_t maxBytes, uint8_t lastByteMask, uint64_t& value, size_t& used) {
  // Nothing is consumed unless the whole number is there and valid.
  value = 0;
  for (size_t i = 0; i < maxBytes; ++i) {
    Need(i + 1);
    const uint8_t b = data[position + i];
    // Both callers' masks include the high bit, so the last allowed byte can neither overflow the
    // type nor announce another byte.
    if (i + 1 == maxBytes && (b & lastByteMask) != 0) InvalidVarint();
    value |= static_cast<uint64_t>(b & 0x7F) << (7 * i);
    if ((b & 0x80) == 0) {
      used = i + 1;
      position += used;
      return;
    }
  }
  InvalidVarint();
}

}  // namespace platform
