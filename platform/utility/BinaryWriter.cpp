/*
 * Appends varints and length-prefixed text to the caller's buffer, with the length going through
 * the same 7-bit loop.
 */
#include "platform/utility/BinaryWriter.h"

#include <limits>

#include "platform/utility/GameFrameworkException.h"

namespace platform {

void BinaryWriter::WriteString(const std::string& value) {
  if (value.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    throw GameFrameworkException("Text of " + std::to_string(value.size()) + " bytes is too long to write.");
  }
  Write7BitEncodedInt32(static_cast<int32_t>(value.size()));
  output.insert(output.end(), value.begin(), value.end());
}

// For example, 300 writes 0xAC, then 0x02; zero skips the loop and still writes one byte.
void BinaryWriter::Write7BitEncodedUInt64(uint64_t value) {
  while (value >= 0x80) {
    output.push_back(static_cast<uint8_t>(value | 0x80));
    value >>= 7;
  }
  output.push_back(static_cast<uint8_t>(value));
}

}  // namespace platform
