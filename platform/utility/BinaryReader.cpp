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
  if (count > 0) std::memcpy(out, data.data() + position, count);
  position += count;
}

std::vector<uint8_t> BinaryReader::ReadBytes(size_t count) {
  Need(count);
  std::vector<uint8_t> out(data.begin() + static_cast<std::ptrdiff_t>(position),
                           data.begin() + static_cast<std::ptrdiff_t>(position + count));
  position += count;
  return out;
}

std::string BinaryReader::ReadString() {
  const size_t start = position;
  const int32_t length = Read7BitEncodedInt32();
  if (length < 0) {
    position = start;
    throw GameFrameworkException("Text length " + std::to_string(length) + " at offset " + std::to_string(start) +
                                 " is invalid.");
  }
  if (static_cast<size_t>(length) > GetRemaining()) {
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
  const size_t start = position;
  uint32_t value = 0;
  for (int32_t i = 0; i < 5; ++i) {
    uint8_t b = ReadByte();
    // The fifth byte holds the top 4 bits only.
    if (i == 4 && (b & 0xF0) != 0) {
      position = start;
      InvalidVarint();
    }
    value |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
    if ((b & 0x80) == 0) return value;
  }
  position = start;
  InvalidVarint();
}

uint64_t BinaryReader::Read7BitEncodedUInt64() {
  const size_t start = position;
  uint64_t value = 0;
  for (int32_t i = 0; i < 10; ++i) {
    uint8_t b = ReadByte();
    // The tenth byte holds the top bit only.
    if (i == 9 && (b & 0xFE) != 0) {
      position = start;
      InvalidVarint();
    }
    value |= static_cast<uint64_t>(b & 0x7F) << (7 * i);
    if ((b & 0x80) == 0) return value;
  }
  position = start;
  InvalidVarint();
}

}  // namespace platform
