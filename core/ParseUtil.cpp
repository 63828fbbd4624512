/*
 * Turns typed values into big-endian bytes and back, with all traffic passing through ReadRaw and
 * WriteRaw on one stream. Both refuse to work once an error is stored, so the first failure makes
 * the later calls harmless and the position stops moving. Arrays and lists share one layout, a
 * count followed by elements. Reader and writer must call matching methods in the same order,
 * since the bytes carry no type marks.
 */
#include "core/ParseUtil.h"

#include <bit>
#include <cstring>

namespace core {

// The position suffix makes the text non-empty even for an empty reason, so Ok() turns false in
// any case. A failed read has not advanced, so it reports the byte where that read began.
void MemoryStream::Fail(std::string_view reason) {
  if (error.empty()) error = std::string(reason) + " at byte " + std::to_string(position);
}

bool MemoryStream::ReadRaw(uint8_t* out, size_t n) {
  if (!Ok()) return false;
  // Compared with the bytes left rather than position + n, which could wrap for a huge n.
  if (Remaining() < n) {
    Fail("read of " + std::to_string(n) + " byte(s) past the end (" + std::to_string(Remaining()) + " left)");
    return false;
  }
  if (n > 0) std::memcpy(out, buffer.data() + position, n);
  position += n;
  return true;
}

void MemoryStream::WriteRaw(const uint8_t* data, size_t n) {
  if (!Ok() || n == 0) return;
  // Bytes already there are overwritten and the buffer grows only for the excess: at position 3 of
  // 4 bytes, writing 2 gives a length of 5.
  if (buffer.size() < position + n) buffer.resize(position + n);
  std::memcpy(buffer.data() + position, data, n);
  position += n;
}

void MemoryStream::Close() {
  buffer.clear();
  // clear() alone keeps the capacity; this asks for the memory back as well.
  buffer.shrink_to_fit();
  position = 0;
  error.clear();
}

namespace {

template <class U>
U ReadBigEndian(MemoryStream& stream) {
  uint8_t bytes[sizeof(U)] = {};
  if (!stream.ReadRaw(bytes, sizeof(U))) return 0;
  U value = 0;
  // Bytes 12 34 (hex) give 0x12 first, then 0x1200 | 0x34 = 0x1234. The cast is needed because
  // small types are widened to int by the shift.
  for (uint8_t b : bytes) value = static_cast<U>((value << 8) | b);
  return value;
}

template <class U>
void WriteBigEndian(MemoryStream& stream, U value) {
  uint8_t bytes[sizeof(U)];
  // For a 16-bit 0x1234 the shifts are 8 and then 0, giving bytes 12 34.
  for (size_t i = 0; i < sizeof(U); ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * (sizeof(U) - 1 - i)));
  stream.WriteRaw(bytes, sizeof(U));
}

}  // namespace

void ParseUtil::WriteByte(MemoryStream& stream, uint8_t value) { stream.WriteRaw(&value, 1); }

uint8_t ParseUtil::ReadByte(MemoryStream& stream) {
  uint8_t value = 0;
  // 255 is also a valid byte, so only Ok() tells a failure apart. ReadBool compares with 1 and
  // therefore gives false on failure.
  return stream.ReadRaw(&value, 1) ? value : 255;
}

void ParseUtil::WriteBool(MemoryStream& stream, bool value) { WriteByte(stream, value ? 1 : 0); }

bool ParseUtil::ReadBool(MemoryStream& stream) { return ReadByte(stream) == 1; }

void ParseUtil::WriteUInt16(MemoryStream& stream, uint16_t value) { WriteBigEndian<uint16_t>(stream, value); }
// Keeps the bit pattern: -1 is stored as FF FF, which ReadUInt16 returns as 65535 and ReadInt16 as
// -1.
void ParseUtil::WriteUInt16(MemoryStream& stream, int16_t value) {
  WriteBigEndian<uint16_t>(stream, static_cast<uint16_t>(value));
}
uint16_t ParseUtil::ReadUInt16(MemoryStream& stream) { return ReadBigEndian<uint16_t>(stream); }
void ParseUtil::WriteInt16(MemoryStream& stream, int16_t value) {
  WriteBigEndian<uint16_t>(stream, static_cast<uint16_t>(value));
}
int16_t ParseUtil::ReadInt16(MemoryStream& stream) { return static_cast<int16_t>(ReadBigEndian<uint16_t>(stream)); }

void ParseUtil::WriteInt32(MemoryStream& stream, int32_t value) {
  WriteBigEndian<uint32_t>(stream, static_cast<uint32_t>(value));
}
int32_t ParseUtil::ReadInt32(MemoryStream& stream) { return static_cast<int32_t>(ReadBigEndian<uint32_t>(stream)); }
void ParseUtil::WriteLong(MemoryStream& stream, int64_t value) {
  WriteBigEndian<uint64_t>(stream, static_cast<uint64_t>(value));
}
int64_t ParseUtil::ReadLong(MemoryStream& stream) { return static_cast<int64_t>(ReadBigEndian<uint64_t>(stream)); }

void ParseUtil::WriteFloat32(MemoryStream& stream, float value) {
  // Copies the bits without numeric conversion, so 1.0f is stored as 3F 80 00 00.
  WriteBigEndian<uint32_t>(stream, std::bit_cast<uint32_t>(value));
}
float ParseUtil::ReadFloat32(MemoryStream& stream) { return std::bit_cast<float>(ReadBigEndian<uint32_t>(stream)); }

void ParseUtil::WriteString(MemoryStream& stream, std::string_view value) {
  // Checked before the length goes out, so a refused string leaves no partial bytes behind.
  if (value.size() > static_cast<size_t>(MAX_STRING_BYTES)) {
    stream.Fail("string of " + std::to_string(value.size()) + " bytes is longer than " +
                std::to_string(MAX_STRING_BYTES));
    return;
  }
  WriteUInt16(stream, static_cast<uint16_t>(value.size()));
  stream.WriteRaw(reinterpret_cast<const uint8_t*>(value.data()), value.size());
}

std::string ParseUtil::ReadString(MemoryStream& stream) {
  // Read as signed, so a length of FF FF arrives as -1 and is rejected below instead of asking for
  // 65535 bytes.
  int16_t length = ReadInt16(stream);
  if (!stream.Ok() || length == 0) return {};
  if (length < 0 || length > MAX_STRING_BYTES) {
    stream.Fail("string length " + std::to_string(length) + " outside 0.." + std::to_string(MAX_STRING_BYTES));
    return {};
  }
  std::string value(static_cast<size_t>(length), '\0');
  if (!stream.ReadRaw(reinterpret_cast<uint8_t*>(value.data()), value.size())) return {};
  return value;
}

size_t ParseUtil::ReadCount(MemoryStream& stream, size_t minElementBytes) {
  // The count is at most 65535 and the callers pass 1, 2 or 4, so the product below cannot
  // overflow. With 10 bytes left, 3 four-byte elements need 12 and fail the stream.
  size_t count = ReadUInt16(stream);
  if (!stream.Ok()) return 0;
  // Checked before allocating, so a damaged count cannot ask for a huge array.
  if (count * minElementBytes > stream.Remaining()) {
    stream.Fail("array of " + std::to_string(count) + " element(s) does not fit the " +
                std::to_string(stream.Remaining()) + " byte(s) left");
    return 0;
  }
  return count;
}

bool ParseUtil::WriteCount(MemoryStream& stream, size_t count) {
  if (count > MAX_ARRAY_COUNT) {
    stream.Fail("array of " + std::to_string(count) + " elements is longer than " + std::to_string(MAX_ARRAY_COUNT));
    return false;
  }
  WriteUInt16(stream, static_cast<uint16_t>(count));
  return true;
}

void ParseUtil::WriteArray(MemoryStream& stream, const std::optional<std::vector<uint8_t>>& values) {
  // An absent array still writes its count of 0, then stops before values is dereferenced. The
  // same order holds in the other overloads.
  if (!WriteCount(stream, values ? values->size() : 0) || !values) return;
  stream.WriteRaw(values->data(), values->size());
}
void ParseUtil::WriteArray(MemoryStream& stream, const std::optional<std::vector<int32_t>>& values) {
  if (!WriteCount(stream, values ? values->size() : 0) || !values) return;
  for (int32_t v : *values) WriteInt32(stream, v);
}
void ParseUtil::WriteArray(MemoryStream& stream, const std::optional<std::vector<float>>& values) {
  if (!WriteCount(stream, values ? values->size() : 0) || !values) return;
  for (float v : *values) WriteFloat32(stream, v);
}
void ParseUtil::WriteArray(MemoryStream& stream, const std::optional<std::vector<std::string>>& values) {
  if (!WriteCount(stream, values ? values->size() : 0) || !values) return;
  // One string over the limit fails the stream after the count and earlier strings were written,
  // so check Ok() before using the buffer.
  for (const std::string& v : *values) WriteString(stream, v);
}

std::optional<std::vector<uint8_t>> ParseUtil::ReadByteArray(MemoryStream& stream) {
  size_t count = ReadCount(stream, 1);
  // Reached for a stored 0 and for a failed count alike; Ok() separates the two.
  if (count == 0) return std::nullopt;
  std::vector<uint8_t> values(count);
  if (!stream.ReadRaw(values.data(), count)) return std::nullopt;
  return values;
}

std::optional<std::vector<int32_t>> ParseUtil::ReadInt32Array(MemoryStream& stream) {
  std::vector<int32_t> values = ReadInt32List(stream);
  if (values.empty()) return std::nullopt;
  return values;
}

std::optional<std::vector<float>> ParseUtil::ReadFloat32Array(MemoryStream& stream) {
  size_t count = ReadCount(stream, 4);
  if (count == 0) return std::nullopt;
  std::vector<float> values(count);
  for (float& v : values) v = ReadFloat32(stream);
  if (!stream.Ok()) return std::nullopt;
  return values;
}

std::optional<std::vector<std::string>> ParseUtil::ReadStringArray(MemoryStream& stream) {
  std::vector<std::string> values = ReadStringList(stream);
  if (values.empty()) return std::nullopt;
  return values;
}

void ParseUtil::WriteList(MemoryStream& stream, const std::vector<int32_t>& values) {
  WriteArray(stream, std::optional<std::vector<int32_t>>(values));
}
void ParseUtil::WriteList(MemoryStream& stream, const std::vector<std::string>& values) {
  WriteArray(stream, std::optional<std::vector<std::string>>(values));
}

std::vector<int32_t> ParseUtil::ReadInt32List(MemoryStream& stream) {
  size_t count = ReadCount(stream, 4);
  // A failed count is 0, so the list is empty and the loop does not run.
  std::vector<int32_t> values(count);
  for (int32_t& v : values) v = ReadInt32(stream);
  if (!stream.Ok()) return {};
  return values;
}

std::vector<std::string> ParseUtil::ReadStringList(MemoryStream& stream) {
  // Two bytes is the smallest string, a bare length. Longer ones can still run out midway, and
  // then the whole list is dropped rather than returned in part.
  size_t count = ReadCount(stream, 2);
  std::vector<std::string> values(count);
  for (std::string& v : values) v = ReadString(stream);
  if (!stream.Ok()) return {};
  return values;
}

}  // namespace core
