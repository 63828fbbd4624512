/*
 * Supplies the non-template part of the serializer: logging, throwing and header bytes as text.
 */
#include "platform/setting/GameFrameworkSerializer.h"

#include <cstdio>

#include "engine/Log.h"
#include "platform/utility/GameFrameworkException.h"

namespace platform::detail {

void LogSerializerError(const std::string& message) { engine::Log::Write(engine::LogLevel::Error, message); }

// Bytes outside printable ASCII become hex escapes: 0x47 gives "G", 0x0A gives "\x0A".
std::string HeaderByteText(uint8_t b) {
  if (b >= 0x20 && b < 0x7F) return std::string(1, static_cast<char>(b));
  char buffer[8];
  std::snprintf(buffer, sizeof(buffer), "\\x%02X", b);
  return buffer;
}

void ThrowSerializerError(const std::string& message) { throw GameFrameworkException(message); }

}  // namespace platform::detail
