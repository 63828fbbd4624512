#pragma once
// Helpers of the binary readers and writers: 7-bit varints and short texts combined with a
// caller's key.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/utility/BinaryReader.h"
#include "platform/utility/BinaryWriter.h"

namespace platform {

class BinaryExtension {
 public:
  static int32_t Read7BitEncodedInt32(BinaryReader& binaryReader) { return binaryReader.Read7BitEncodedInt32(); }
  static uint32_t Read7BitEncodedUInt32(BinaryReader& binaryReader) { return binaryReader.Read7BitEncodedUInt32(); }
  static int64_t Read7BitEncodedInt64(BinaryReader& binaryReader) { return binaryReader.Read7BitEncodedInt64(); }
  static uint64_t Read7BitEncodedUInt64(BinaryReader& binaryReader) { return binaryReader.Read7BitEncodedUInt64(); }
  static void Write7BitEncodedInt32(BinaryWriter& binaryWriter, int32_t value) {
    binaryWriter.Write7BitEncodedInt32(value);
  }
  static void Write7BitEncodedUInt32(BinaryWriter& binaryWriter, uint32_t value) {
    binaryWriter.Write7BitEncodedUInt32(value);
  }
  static void Write7BitEncodedInt64(BinaryWriter& binaryWriter, int64_t value) {
    binaryWriter.Write7BitEncodedInt64(value);
  }
  static void Write7BitEncodedUInt64(BinaryWriter& binaryWriter, uint64_t value) {
    binaryWriter.Write7BitEncodedUInt64(value);
  }

  // One length byte, then the UTF-8 bytes combined with the key; the empty text is the
  // single byte 0. A text over 255 bytes logs "String '...' is too long." (with its size,
  // not its content) and writes nothing.
  static void WriteEncryptedString(BinaryWriter& binaryWriter, const std::string& value,
                                   const std::vector<uint8_t>& encryptBytes);
  // Reads what WriteEncryptedString wrote. The work buffer is per thread.
  static std::string ReadEncryptedString(BinaryReader& binaryReader, const std::vector<uint8_t>& encryptBytes);

  static constexpr size_t CachedBytesLength = 255;
};

}  // namespace platform
