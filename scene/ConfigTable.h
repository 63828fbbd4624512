#pragma once
// The field descriptions of the configuration tables, shared by the game's parsers and the
// table writer of the content pipeline, so both read and write the same layout.
//
// A table is an int32 row count n followed by n rows and nothing else; a row is its record's
// fields, in the order of its layout, each in its encoding (core/ParseUtil.h). Every record
// type lists its fields once:
//
//   const scene::TableLayout<ShoesData>& ShoesData::Layout();   // "shoes.bytes": id, leftSprite, ...
//
// ReadTable checks everything it reads: a negative row count, a count whose rows cannot fit
// the bytes left, a truncated row, a bad string length or array count, and bytes left over
// after the last row all fail the table with the reason and the row.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "core/ParseUtil.h"
#include "engine/Math.h"

namespace scene {

enum class FieldEncoding : uint8_t {
  Byte,         // one unsigned byte, held in an int32_t
  Bool,         // one byte, true only when 1
  Int32,        // 4 bytes
  Float32,      // 4 bytes, IEEE 754 single precision
  String,       // 2-byte length, UTF-8 bytes
  Int32Array,   // 2-byte count, int32 elements; count 0 = absent, held as an empty vector
  StringArray,  // 2-byte count, string elements; count 0 = absent, held as an empty vector
  Colour,       // three bytes red, green, blue; alpha reads as 255
};

template <class R>
struct TableField {
  using Member = std::variant<int32_t R::*, bool R::*, float R::*, std::string R::*, std::vector<int32_t> R::*,
                              std::vector<std::string> R::*, engine::Color32 R::*>;
  const char* name;
  FieldEncoding encoding;
  Member member;
};

// The makers tie each encoding to the member type that holds it.
namespace field {
template <class R>
constexpr TableField<R> Byte(const char* name, int32_t R::*m) { return {name, FieldEncoding::Byte, m}; }
template <class R>
constexpr TableField<R> Bool(const char* name, bool R::*m) { return {name, FieldEncoding::Bool, m}; }
template <class R>
constexpr TableField<R> Int32(const char* name, int32_t R::*m) { return {name, FieldEncoding::Int32, m}; }
template <class R>
constexpr TableField<R> Float32(const char* name, float R::*m) { return {name, FieldEncoding::Float32, m}; }
template <class R>
constexpr TableField<R> String(const char* name, std::string R::*m) { return {name, FieldEncoding::String, m}; }
template <class R>
constexpr TableField<R> Int32Array(const char* name, std::vector<int32_t> R::*m) {
  return {name, FieldEncoding::Int32Array, m};
}
template <class R>
constexpr TableField<R> StringArray(const char* name, std::vector<std::string> R::*m) {
  return {name, FieldEncoding::StringArray, m};
}
template <class R>
constexpr TableField<R> Colour(const char* name, engine::Color32 R::*m) { return {name, FieldEncoding::Colour, m}; }
}  // namespace field

template <class R>
struct TableLayout {
  const char* file;  // the table's file name, "item.bytes"
  std::span<const TableField<R>> fields;
};

// Bytes of a field at its smallest (empty string, absent array).
constexpr size_t MinFieldBytes(FieldEncoding encoding) {
  switch (encoding) {
    case FieldEncoding::Byte:
    case FieldEncoding::Bool:
      return 1;
    case FieldEncoding::Int32:
    case FieldEncoding::Float32:
      return 4;
    case FieldEncoding::String:
    case FieldEncoding::Int32Array:
    case FieldEncoding::StringArray:
      return 2;
    case FieldEncoding::Colour:
      return 3;
  }
  return 1;
}

template <class R>
size_t MinRowBytes(const TableLayout<R>& layout) {
  size_t bytes = 0;
  for (const TableField<R>& f : layout.fields) bytes += MinFieldBytes(f.encoding);
  return bytes;
}

template <class R>
void ReadField(core::MemoryStream& stream, const TableField<R>& f, R& row) {
  using core::ParseUtil;
  switch (f.encoding) {
    case FieldEncoding::Byte:
      row.*std::get<int32_t R::*>(f.member) = ParseUtil::ReadByte(stream);
      break;
    case FieldEncoding::Bool:
      row.*std::get<bool R::*>(f.member) = ParseUtil::ReadBool(stream);
      break;
    case FieldEncoding::Int32:
      row.*std::get<int32_t R::*>(f.member) = ParseUtil::ReadInt32(stream);
      break;
    case FieldEncoding::Float32:
      row.*std::get<float R::*>(f.member) = ParseUtil::ReadFloat32(stream);
      break;
    case FieldEncoding::String:
      row.*std::get<std::string R::*>(f.member) = ParseUtil::ReadString(stream);
      break;
    case FieldEncoding::Int32Array:
      row.*std::get<std::vector<int32_t> R::*>(f.member) = ParseUtil::ReadInt32List(stream);
      break;
    case FieldEncoding::StringArray:
      row.*std::get<std::vector<std::string> R::*>(f.member) = ParseUtil::ReadStringList(stream);
      break;
    case FieldEncoding::Colour: {
      uint8_t r = ParseUtil::ReadByte(stream);
      uint8_t g = ParseUtil::ReadByte(stream);
      uint8_t b = ParseUtil::ReadByte(stream);
      row.*std::get<engine::Color32 R::*>(f.member) = engine::Color32(r, g, b, 255);
      break;
    }
  }
}

// Fails the stream, naming the field, when a value has no encoding (a byte field outside
// 0..255, a string too long).
template <class R>
void WriteField(core::MemoryStream& stream, const TableField<R>& f, const R& row) {
  using core::ParseUtil;
  switch (f.encoding) {
    case FieldEncoding::Byte: {
      int32_t v = row.*std::get<int32_t R::*>(f.member);
      if (v < 0 || v > 255) {
        stream.Fail(std::string("field ") + f.name + ": " + std::to_string(v) + " does not fit a byte (0..255)");
        return;
      }
      ParseUtil::WriteByte(stream, static_cast<uint8_t>(v));
      break;
    }
    case FieldEncoding::Bool:
      ParseUtil::WriteBool(stream, row.*std::get<bool R::*>(f.member));
      break;
    case FieldEncoding::Int32:
      ParseUtil::WriteInt32(stream, row.*std::get<int32_t R::*>(f.member));
      break;
    case FieldEncoding::Float32:
      ParseUtil::WriteFloat32(stream, row.*std::get<float R::*>(f.member));
      break;
    case FieldEncoding::String: {
      const std::string& v = row.*std::get<std::string R::*>(f.member);
      if (v.size() > static_cast<size_t>(ParseUtil::MAX_STRING_BYTES)) {
        stream.Fail(std::string("field ") + f.name + ": text of " + std::to_string(v.size()) +
                    " bytes is longer than " + std::to_string(ParseUtil::MAX_STRING_BYTES));
        return;
      }
      ParseUtil::WriteString(stream, v);
      break;
    }
    case FieldEncoding::Int32Array:
      ParseUtil::WriteList(stream, row.*std::get<std::vector<int32_t> R::*>(f.member));
      break;
    case FieldEncoding::StringArray:
      ParseUtil::WriteList(stream, row.*std::get<std::vector<std::string> R::*>(f.member));
      break;
    case FieldEncoding::Colour: {
      const engine::Color32& c = row.*std::get<engine::Color32 R::*>(f.member);
      ParseUtil::WriteByte(stream, c.r);
      ParseUtil::WriteByte(stream, c.g);
      ParseUtil::WriteByte(stream, c.b);
      break;
    }
  }
}

template <class R>
void ReadRow(core::MemoryStream& stream, const TableLayout<R>& layout, R& row) {
  for (const TableField<R>& f : layout.fields) ReadField(stream, f, row);
}

template <class R>
void WriteRow(core::MemoryStream& stream, const TableLayout<R>& layout, const R& row) {
  for (const TableField<R>& f : layout.fields) {
    WriteField(stream, f, row);
    if (!stream.Ok()) return;
  }
}

// Reads a whole table from the stream's position. On any fault `rows` is left as it was and
// `error` says what went wrong and where.
template <class R>
bool ReadTable(core::MemoryStream& stream, const TableLayout<R>& layout, std::vector<std::shared_ptr<R>>& rows,
               std::string& error) {
  int32_t count = core::ParseUtil::ReadInt32(stream);
  if (!stream.Ok()) {
    error = "no row count: " + stream.Error();
    return false;
  }
  if (count < 0) {
    error = "negative row count " + std::to_string(count);
    return false;
  }
  // Checked before allocating, so a damaged count cannot ask for a huge table.
  size_t minRow = MinRowBytes(layout);
  if (static_cast<uint64_t>(count) * minRow > stream.Remaining()) {
    error = std::to_string(count) + " rows of at least " + std::to_string(minRow) + " bytes do not fit the " +
            std::to_string(stream.Remaining()) + " bytes after the row count";
    return false;
  }
  std::vector<std::shared_ptr<R>> read;
  read.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    auto row = std::make_shared<R>();
    ReadRow(stream, layout, *row);
    if (!stream.Ok()) {
      error = "row " + std::to_string(i + 1) + " of " + std::to_string(count) + ": " + stream.Error();
      return false;
    }
    read.push_back(std::move(row));
  }
  if (!stream.AtEnd()) {
    error = std::to_string(stream.Remaining()) + " bytes left over after the last of " + std::to_string(count) +
            " rows";
    return false;
  }
  rows = std::move(read);
  return true;
}

// The unscrambled bytes of a table holding `rows`; empty, with `error` naming the row and the
// field, when a value cannot be encoded.
template <class R>
std::vector<uint8_t> WriteTable(const TableLayout<R>& layout, const std::vector<R>& rows, std::string& error) {
  core::MemoryStream stream;
  if (rows.size() > static_cast<size_t>(INT32_MAX)) {
    error = "too many rows";
    return {};
  }
  core::ParseUtil::WriteInt32(stream, static_cast<int32_t>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    WriteRow(stream, layout, rows[i]);
    if (!stream.Ok()) {
      error = "row " + std::to_string(i + 1) + ": " + stream.Error();
      return {};
    }
  }
  return stream.TakeBuffer();
}

}  // namespace scene
