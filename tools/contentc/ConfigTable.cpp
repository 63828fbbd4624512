/*
 * Turns JSON lines into the binary bytes of one configuration table. WriteConfigTable picks a
 * record layout by table name and hands it to WriteRows, which matches each JSON key to a layout
 * field and lets SetField convert and range-check the value. The converters throw without a
 * position; WriteRows catches that and adds the display path, line number and field name. Faults
 * collect in the caller's Diagnostics list, and growth of that list during a call means the call
 * returns nothing. CompileConfigTable adds the scrambling and the output path.
 */
#include "tools/contentc/ConfigTable.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/ConfigScramble.h"
#include "core/ParseUtil.h"
#include "scene/BodyData.h"
#include "scene/ComposeData.h"
#include "scene/ConfigTable.h"
#include "scene/ItemData.h"
#include "scene/PantsData.h"
#include "scene/ShoesData.h"
#include "scene/TopsData.h"

namespace contentc {

namespace {

using nlohmann::json;
using scene::FieldEncoding;
using scene::TableField;
using scene::TableLayout;

std::string Describe(const json& value) {
  std::string text = value.dump();
  // 37 characters plus three dots keep the quoted value within 40.
  return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

int64_t IntegerIn(const json& value, int64_t low, int64_t high, const char* what) {
  // Tests the JSON type, not the value, so 5.0 is refused although it is whole.
  if (!value.is_number_integer()) throw std::runtime_error(std::string("needs ") + what + ", not " + Describe(value));
  // The parser stores non-negative integers as unsigned, up to 2^64 - 1. Comparing before the cast
  // keeps 18446744073709551615 from becoming -1. This path does not test low, so callers must pass
  // a low of zero or less and a high that is not negative.
  if (value.is_number_unsigned()) {
    uint64_t v = value.get<uint64_t>();
    if (v > static_cast<uint64_t>(high)) {
      throw std::runtime_error(std::to_string(v) + " is outside " + std::to_string(low) + ".." + std::to_string(high));
    }
    return static_cast<int64_t>(v);
  }
  int64_t v = value.get<int64_t>();
  if (v < low || v > high) {
    throw std::runtime_error(std::to_string(v) + " is outside " + std::to_string(low) + ".." + std::to_string(high));
  }
  return v;
}

int32_t Int32Of(const json& value) {
  return static_cast<int32_t>(
      IntegerIn(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), "an integer"));
}

std::string StringOf(const json& value) {
  if (!value.is_string()) throw std::runtime_error("needs a text, not " + Describe(value));
  std::string text = value.get<std::string>();
  // The limit counts bytes, so a non-ASCII UTF-8 character uses two to four of it.
  if (text.size() > static_cast<size_t>(core::ParseUtil::MAX_STRING_BYTES)) {
    throw std::runtime_error("text of " + std::to_string(text.size()) + " bytes is longer than " +
                             std::to_string(core::ParseUtil::MAX_STRING_BYTES));
  }
  return text;
}

// Returns its own argument so that a caller can loop over it directly; the reference lives as long
// as that value.
const json& ArrayOf(const json& value) {
  if (!value.is_array()) throw std::runtime_error("needs an array, not " + Describe(value));
  if (value.size() > core::ParseUtil::MAX_ARRAY_COUNT) {
    throw std::runtime_error("array of " + std::to_string(value.size()) + " elements is longer than " +
                             std::to_string(core::ParseUtil::MAX_ARRAY_COUNT));
  }
  return value;
}

// Takes two notations: [255, 128, 0] and "#ff8000" give the same colour. Alpha is 255 in both
// cases.
engine::Color32 ColourOf(const json& value) {
  if (value.is_string()) {
    engine::Color32 c = ParseColor(value.get<std::string>(), 0);
    if (c.a != 255) throw std::runtime_error("a table colour has no alpha; use #rrggbb");
    return c;
  }
  if (!value.is_array() || value.size() != 3) {
    throw std::runtime_error("needs a colour [r, g, b] (0..255 each) or \"#rrggbb\", not " + Describe(value));
  }
  return engine::Color32(static_cast<uint8_t>(IntegerIn(value[0], 0, 255, "an integer")),
                         static_cast<uint8_t>(IntegerIn(value[1], 0, 255, "an integer")),
                         static_cast<uint8_t>(IntegerIn(value[2], 0, 255, "an integer")), 255);
}

// The encoding decides which member pointer type is taken from f.member, so a layout must pair
// them as here; Byte, for example, is held in an int32_t member and limited to 0..255.
template <class R>
void SetField(R& row, const TableField<R>& f, const json& value) {
  switch (f.encoding) {
    case FieldEncoding::Byte:
      row.*std::get<int32_t R::*>(f.member) = static_cast<int32_t>(IntegerIn(value, 0, 255, "an integer"));
      break;
    case FieldEncoding::Bool:
      if (!value.is_boolean()) throw std::runtime_error("needs true or false, not " + Describe(value));
      row.*std::get<bool R::*>(f.member) = value.get<bool>();
      break;
    case FieldEncoding::Int32:
      row.*std::get<int32_t R::*>(f.member) = Int32Of(value);
      break;
    case FieldEncoding::Float32: {
      if (!value.is_number()) throw std::runtime_error("needs a number, not " + Describe(value));
      double v = value.get<double>();
      // Checked as a double before narrowing: 1e39 is a valid double but exceeds FLT_MAX, about
      // 3.4e38.
      if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) throw std::runtime_error("number out of single-precision range");
      row.*std::get<float R::*>(f.member) = static_cast<float>(v);
      break;
    }
    case FieldEncoding::String:
      row.*std::get<std::string R::*>(f.member) = StringOf(value);
      break;
    case FieldEncoding::Int32Array: {
      // Filled locally first, so a bad element throws before the row is changed.
      std::vector<int32_t> values;
      for (const json& e : ArrayOf(value)) values.push_back(Int32Of(e));
      row.*std::get<std::vector<int32_t> R::*>(f.member) = std::move(values);
      break;
    }
    case FieldEncoding::StringArray: {
      std::vector<std::string> values;
      for (const json& e : ArrayOf(value)) values.push_back(StringOf(e));
      row.*std::get<std::vector<std::string> R::*>(f.member) = std::move(values);
      break;
    }
    case FieldEncoding::Colour:
      row.*std::get<engine::Color32 R::*>(f.member) = ColourOf(value);
      break;
  }
}

// Parses every line even after a fault, so one run reports all the broken lines together.
template <class R>
std::vector<uint8_t> WriteRows(const TableLayout<R>& layout, const std::string& text, const std::string& display,
                               Diagnostics& errors) {
  std::vector<R> rows;
  // The list may already hold errors from elsewhere, so success is judged by growth, not by
  // emptiness.
  size_t before = errors.size();
  int32_t lineNumber = 0;
  size_t start = 0;
  // With <=, text ending in a newline gets one more, empty line, which is skipped below. For
  // "a\nb" start takes 0 and 2, then 4 ends the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // Accepts sources with Windows line ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;

    json object;
    try {
      object = json::parse(line);
    } catch (const json::parse_error& e) {
      std::string what = e.what();
      // The library's messages begin with a bracketed exception id; the text after "] " is what an
      // author needs.
      size_t cut = what.find("] ");
      errors.push_back({display, lineNumber, "bad JSON: " + (cut == std::string::npos ? what : what.substr(cut + 2))});
      continue;
    }
    if (!object.is_object()) {
      errors.push_back({display, lineNumber, "a row is one JSON object {\"field\": value, ...}"});
      continue;
    }
    // Made anew for each line, so a field left out cannot inherit the previous row's value.
    R row{};
    bool good = true;
    for (auto it = object.begin(); it != object.end(); ++it) {
      const TableField<R>* found = nullptr;
      for (const TableField<R>& f : layout.fields) {
        if (it.key() == f.name) {
          found = &f;
          break;
        }
      }
      // The loop goes on after an unknown or bad field, so each faulty field of the row gets its
      // own message.
      if (!found) {
        errors.push_back({display, lineNumber, "unknown field '" + it.key() + "' of " + layout.file});
        good = false;
        continue;
      }
      try {
        SetField(row, *found, it.value());
      } catch (const std::exception& e) {
        errors.push_back({display, lineNumber, "field '" + it.key() + "': " + e.what()});
        good = false;
      }
    }
    if (good) rows.push_back(std::move(row));
  }
  // One bad row withholds the whole table, so a table with rows missing is not produced.
  if (errors.size() != before) return {};
  std::string error;
  std::vector<uint8_t> bytes = scene::WriteTable(layout, rows, error);
  if (!error.empty()) {
    errors.push_back({display, 0, error});
    return {};
  }
  return bytes;
}

// Gives "item" for "../config/item.jsonl". Cutting the folder off first keeps the dots of ".." out
// of the search for the extension.
std::string BaseName(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

// Keep this list in step with the names tested in WriteConfigTable: the pipeline uses it to accept
// source files before they are compiled.
std::vector<std::string> ConfigTableNames() { return {"body", "compose", "item", "pants", "shoes", "tops"}; }

std::vector<uint8_t> WriteConfigTable(const std::string& table, const std::string& text, const std::string& display,
                                      Diagnostics& errors) {
  if (table == "item") return WriteRows(scene::ItemData::Layout(), text, display, errors);
  if (table == "compose") return WriteRows(scene::ComposeData::Layout(), text, display, errors);
  if (table == "tops") return WriteRows(scene::TopsData::Layout(), text, display, errors);
  if (table == "pants") return WriteRows(scene::PantsData::Layout(), text, display, errors);
  if (table == "shoes") return WriteRows(scene::ShoesData::Layout(), text, display, errors);
  if (table == "body") return WriteRows(scene::BodyData::Layout(), text, display, errors);
  errors.push_back({display, 0, "unknown configuration table '" + table + "' (body, compose, item, pants, shoes or tops)"});
  return {};
}

std::vector<OutputFile> CompileConfigTable(const SourceFile& file, Diagnostics& errors) {
  std::string table = BaseName(file.relative);
  // Empty bytes alone do not tell a fault from success here, so the error count is compared.
  size_t before = errors.size();
  std::vector<uint8_t> bytes = WriteConfigTable(table, file.text, file.display, errors);
  if (errors.size() != before) return {};
  // Every table holds its 4-byte row count, so the scrambled byte is always there.
  core::ConfigScramble::Apply(bytes);
  // The final true lists the file in the index.
  return {{std::string(kConfigOutputFolder) + "/" + table + ".bytes", std::move(bytes), true}};
}

}  // namespace contentc
