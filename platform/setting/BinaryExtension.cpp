#include "platform/setting/BinaryExtension.h"

#include <algorithm>

#include "engine/Log.h"
#include "platform/utility/Utility.h"

namespace platform {

namespace {
// Per thread, so that reads on two threads cannot mix their texts.
thread_local std::vector<uint8_t> s_CachedBytes(BinaryExtension::CachedBytesLength);
}  // namespace

void BinaryExtension::WriteEncryptedString(BinaryWriter& binaryWriter, const std::string& value,
                                           const std::vector<uint8_t>& encryptBytes) {
  if (value.empty()) {
    binaryWriter.Write(static_cast<uint8_t>(0));
    return;
  }
  std::vector<uint8_t> bytes = Utility::Converter::GetBytes(value);
  if (bytes.size() > CachedBytesLength) {
    // The text may be a secret: its size is logged, not its content.
    engine::Log::Write(engine::LogLevel::Error,
                       Utility::Text::Format("String '{0}' is too long.",
                                             "<" + std::to_string(bytes.size()) + " bytes>"));
    return;
  }
  Utility::Encryption::GetSelfXorBytes(&bytes, &encryptBytes);
  binaryWriter.Write(static_cast<uint8_t>(bytes.size()));
  binaryWriter.Write(bytes);
}

std::string BinaryExtension::ReadEncryptedString(BinaryReader& binaryReader, const std::vector<uint8_t>& encryptBytes) {
  const uint8_t length = binaryReader.ReadByte();
  if (length == 0) return {};
  std::vector<uint8_t>& cached = s_CachedBytes;
  binaryReader.ReadBytes(cached.data(), length);
  Utility::Encryption::GetSelfXorBytes(&cached, &encryptBytes, length);
  std::string value(reinterpret_cast<const char*>(cached.data()), length);
  std::fill(cached.begin(), cached.begin() + length, static_cast<uint8_t>(0));
  return value;
}

}  // namespace platform
