#pragma once
// Reads little-endian binary data from a byte range. Every read is checked against the
// end: a read that would pass it is refused with GameFrameworkException and reads nothing.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

class BinaryReader {
 public:
  explicit BinaryReader(std::span<const uint8_t> data) : data(data) {}

  uint8_t ReadByte();
  bool ReadBoolean() { return ReadByte() != 0; }
  void ReadBytes(uint8_t* out, size_t count);
  std::vector<uint8_t> ReadBytes(size_t count);
  // A UTF-8 text after its byte length as a 7-bit varint.
  std::string ReadString();

  // Unsigned varints, 7 bits a byte, low group first, high bit set on every byte but the
  // last. A 32-bit value takes at most 5 bytes and a 64-bit one 10; a longer or
  // overflowing encoding logs "7 bit encoded int is invalid." and is refused.
  uint32_t Read7BitEncodedUInt32();
  uint64_t Read7BitEncodedUInt64();
  int32_t Read7BitEncodedInt32() { return static_cast<int32_t>(Read7BitEncodedUInt32()); }
  int64_t Read7BitEncodedInt64() { return static_cast<int64_t>(Read7BitEncodedUInt64()); }

  size_t GetPosition() const { return position; }
  size_t GetRemaining() const { return data.size() - position; }
  bool AtEnd() const { return position >= data.size(); }

 private:
  void Need(size_t count) const;
  void ReadVarint(size_t maxBytes, uint8_t lastByteMask, uint64_t& value, size_t& used);

  std::span<const uint8_t> data;
  size_t position = 0;
};

}  // namespace platform
