#pragma once
// Appends little-endian binary data to a byte buffer.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

class BinaryWriter {
 public:
  explicit BinaryWriter(std::vector<uint8_t>& output) : output(output) {}

  void Write(uint8_t value) { output.push_back(value); }
  void Write(std::span<const uint8_t> bytes) { output.insert(output.end(), bytes.begin(), bytes.end()); }
  // A UTF-8 text after its byte length as a 7-bit varint.
  void WriteString(const std::string& value);

  // Unsigned varints, 7 bits a byte, low group first; signed values as their unsigned bit
  // pattern (a negative 32-bit value takes 5 bytes).
  void Write7BitEncodedUInt32(uint32_t value) { Write7BitEncodedUInt64(value); }
  void Write7BitEncodedUInt64(uint64_t value);
  void Write7BitEncodedInt32(int32_t value) { Write7BitEncodedUInt32(static_cast<uint32_t>(value)); }
  void Write7BitEncodedInt64(int64_t value) { Write7BitEncodedUInt64(static_cast<uint64_t>(value)); }

  size_t GetLength() const { return output.size(); }

 private:
  std::vector<uint8_t>& output;
};

}  // namespace platform
