#pragma once
// Big-endian readers and writers of the configuration tables, over an in-memory stream.
//
//   core::MemoryStream stream(bytes);
//   int32_t count = core::ParseUtil::ReadInt32(stream);
//   std::string id = core::ParseUtil::ReadString(stream);
//   if (!stream.Ok()) ... stream.Error() ...
//
// Every multi-byte value is most significant byte first, whatever the machine's order.
// Reads are bounds-checked: a read past the end, a string length outside 1..2048 (read as a
// signed 16-bit value; 0 is the empty string) or an array count larger than the bytes left
// can hold marks the stream failed with the reason and its position. A failed stream reads
// zeros (ReadByte: 255, as at the end of a stream), empty strings and no arrays, and writes
// nothing, so a parser may read a whole row and look once at the end.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class MemoryStream {
 public:
  // An empty stream to write into.
  MemoryStream() = default;
  // A stream over these bytes, positioned at 0.
  explicit MemoryStream(std::vector<uint8_t> bytes) : buffer(std::move(bytes)) {}

  size_t Position() const { return position; }
  size_t Length() const { return buffer.size(); }
  size_t Remaining() const { return position < buffer.size() ? buffer.size() - position : 0; }
  bool AtEnd() const { return position >= buffer.size(); }

  bool Ok() const { return error.empty(); }
  // The first failure: what went wrong and at which byte; empty while the stream is good.
  const std::string& Error() const { return error; }
  // Marks the stream failed; only the first reason is kept.
  void Fail(std::string_view reason);

  // Copies n bytes out and advances; on too few bytes, fails and copies nothing.
  bool ReadRaw(uint8_t* out, size_t n);
  // Writes n bytes at the position (growing the buffer) and advances.
  void WriteRaw(const uint8_t* data, size_t n);

  const std::vector<uint8_t>& GetBuffer() const { return buffer; }
  std::vector<uint8_t> TakeBuffer() {
    position = 0;
    return std::move(buffer);
  }
  // Drops the bytes and any failure.
  void Close();

 private:
  std::vector<uint8_t> buffer;
  size_t position = 0;
  std::string error;
};

class ParseUtil {
 public:
  // The longest string a table may hold, in UTF-8 bytes.
  static constexpr int32_t MAX_STRING_BYTES = 2048;
  // The largest element count of an array or list.
  static constexpr size_t MAX_ARRAY_COUNT = 0xFFFF;

  static void WriteByte(MemoryStream& stream, uint8_t value);
  // 255 at the end of the stream.
  static uint8_t ReadByte(MemoryStream& stream);

  static void WriteBool(MemoryStream& stream, bool value);
  // True only when the byte is 1.
  static bool ReadBool(MemoryStream& stream);

  static void WriteUInt16(MemoryStream& stream, uint16_t value);
  static void WriteUInt16(MemoryStream& stream, int16_t value);
  static uint16_t ReadUInt16(MemoryStream& stream);
  static void WriteInt16(MemoryStream& stream, int16_t value);
  static int16_t ReadInt16(MemoryStream& stream);

  static void WriteInt32(MemoryStream& stream, int32_t value);
  static int32_t ReadInt32(MemoryStream& stream);
  static void WriteLong(MemoryStream& stream, int64_t value);
  static int64_t ReadLong(MemoryStream& stream);

  // IEEE 754 single precision.
  static void WriteFloat32(MemoryStream& stream, float value);
  static float ReadFloat32(MemoryStream& stream);

  // A 2-byte length of the UTF-8 bytes, then the bytes; the empty string is length 0. A
  // string longer than MAX_STRING_BYTES cannot be read back, so writing one fails the stream.
  static void WriteString(MemoryStream& stream, std::string_view value);
  static std::string ReadString(MemoryStream& stream);

  // An unsigned 2-byte count, then the elements; an absent or empty array is count 0, and
  // count 0 reads back as no array.
  static void WriteArray(MemoryStream& stream, const std::optional<std::vector<uint8_t>>& values);
  static void WriteArray(MemoryStream& stream, const std::optional<std::vector<int32_t>>& values);
  static void WriteArray(MemoryStream& stream, const std::optional<std::vector<float>>& values);
  static void WriteArray(MemoryStream& stream, const std::optional<std::vector<std::string>>& values);
  static std::optional<std::vector<uint8_t>> ReadByteArray(MemoryStream& stream);
  static std::optional<std::vector<int32_t>> ReadInt32Array(MemoryStream& stream);
  static std::optional<std::vector<float>> ReadFloat32Array(MemoryStream& stream);
  static std::optional<std::vector<std::string>> ReadStringArray(MemoryStream& stream);

  // The same bytes as arrays; the readers always give a list (empty for count 0).
  static void WriteList(MemoryStream& stream, const std::vector<int32_t>& values);
  static void WriteList(MemoryStream& stream, const std::vector<std::string>& values);
  static std::vector<int32_t> ReadInt32List(MemoryStream& stream);
  static std::vector<std::string> ReadStringList(MemoryStream& stream);

 private:
  // Reads an element count and checks that `minElementBytes` per element can still follow.
  static size_t ReadCount(MemoryStream& stream, size_t minElementBytes);
  // Writes an element count; fails the stream above MAX_ARRAY_COUNT.
  static bool WriteCount(MemoryStream& stream, size_t count);
};

}  // namespace core
