#pragma once
// A versioned binary form: three header bytes of the concrete serializer, one version
// byte, then a body written and read by the callbacks registered for that version.
//
// Failures (no callback for the version, a body that ends early or is damaged) are thrown
// to the caller as exceptions after the log line; a header that differs is logged and
// reading goes on.
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/utility/BinaryReader.h"
#include "platform/utility/BinaryWriter.h"

namespace platform {

namespace detail {
void LogSerializerError(const std::string& message);
// The three header bytes as characters, control bytes escaped.
std::string HeaderByteText(uint8_t b);
[[noreturn]] void ThrowSerializerError(const std::string& message);
}  // namespace detail

template <class T>
class GameFrameworkSerializer {
 public:
  using SerializeCallback = std::function<bool(BinaryWriter& binaryWriter, const T& data)>;
  // Returns the object read (callers may return one they own, refilled in place).
  using DeserializeCallback = std::function<std::shared_ptr<T>(BinaryReader& binaryReader)>;
  using TryGetValueCallback =
      std::function<bool(BinaryReader& binaryReader, const std::string& key, std::any& value)>;

  virtual ~GameFrameworkSerializer() = default;

  void RegisterSerializeCallback(uint8_t version, SerializeCallback callback) {
    if (!callback) detail::LogSerializerError("Serialize callback is invalid.");
    m_SerializeCallbacks[version] = std::move(callback);
    if (version > m_LatestSerializeCallbackVersion) m_LatestSerializeCallbackVersion = version;
  }
  void RegisterDeserializeCallback(uint8_t version, DeserializeCallback callback) {
    if (!callback) detail::LogSerializerError("Deserialize callback is invalid.");
    m_DeserializeCallbacks[version] = std::move(callback);
  }
  void RegisterTryGetValueCallback(uint8_t version, TryGetValueCallback callback) {
    if (!callback) detail::LogSerializerError("Try get value callback is invalid.");
    m_TryGetValueCallbacks[version] = std::move(callback);
  }

  uint8_t GetLatestSerializeCallbackVersion() const { return m_LatestSerializeCallbackVersion; }

  // Appends the header, the latest version and the body to `stream`.
  bool Serialize(std::vector<uint8_t>& stream, const T& data) {
    if (m_SerializeCallbacks.empty()) detail::LogSerializerError("No serialize callback registered.");
    return Serialize(stream, data, m_LatestSerializeCallbackVersion);
  }

  bool Serialize(std::vector<uint8_t>& stream, const T& data, uint8_t version) {
    BinaryWriter binaryWriter(stream);
    const std::array<uint8_t, 3> header = GetHeader();
    binaryWriter.Write(std::span<const uint8_t>(header.data(), header.size()));
    binaryWriter.Write(version);
    auto it = m_SerializeCallbacks.find(version);
    if (it == m_SerializeCallbacks.end() || !it->second) {
      FailWith("Serialize callback '" + std::to_string(version) + "' is not exist.");
    }
    return it->second(binaryWriter, data);
  }

  std::shared_ptr<T> Deserialize(std::span<const uint8_t> stream) {
    BinaryReader binaryReader(stream);
    std::array<uint8_t, 3> read{};
    binaryReader.ReadBytes(read.data(), read.size());
    const std::array<uint8_t, 3> header = GetHeader();
    if (read != header) {
      detail::LogSerializerError("Header is invalid, need '" + detail::HeaderByteText(header[0]) +
                                 detail::HeaderByteText(header[1]) + detail::HeaderByteText(header[2]) +
                                 "', current '" + detail::HeaderByteText(read[0]) + detail::HeaderByteText(read[1]) +
                                 detail::HeaderByteText(read[2]) + "'.");
    }
    const uint8_t version = binaryReader.ReadByte();
    auto it = m_DeserializeCallbacks.find(version);
    if (it == m_DeserializeCallbacks.end() || !it->second) {
      FailWith("Deserialize callback '" + std::to_string(version) + "' is not exist.");
    }
    return it->second(binaryReader);
  }

  // False, without a log line, for another header, a short stream or a version without
  // a single-value reader.
  bool TryGetValue(std::span<const uint8_t> stream, const std::string& key, std::any& value) {
    value.reset();
    if (stream.size() < 4) return false;
    const std::array<uint8_t, 3> header = GetHeader();
    if (stream[0] != header[0] || stream[1] != header[1] || stream[2] != header[2]) return false;
    auto it = m_TryGetValueCallbacks.find(stream[3]);
    if (it == m_TryGetValueCallbacks.end() || !it->second) return false;
    BinaryReader binaryReader(stream.subspan(4));
    return it->second(binaryReader, key, value);
  }

 protected:
  virtual std::array<uint8_t, 3> GetHeader() const = 0;

 private:
  [[noreturn]] static void FailWith(const std::string& message) {
    detail::LogSerializerError(message);
    detail::ThrowSerializerError(message);
  }

  std::map<uint8_t, SerializeCallback> m_SerializeCallbacks;
  std::map<uint8_t, DeserializeCallback> m_DeserializeCallbacks;
  std::map<uint8_t, TryGetValueCallback> m_TryGetValueCallbacks;
  uint8_t m_LatestSerializeCallbackVersion = 0;
};

}  // namespace platform
