#pragma once
// Helpers for the table tests: rows whose every field holds a value of its own, field-by-field
// comparison through the table layouts, and the table traits of the scene model.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ConfigScramble.h"
#include "scene/ConfigTable.h"
#include "scene/SceneModel.h"

namespace scenetest {

using scene::FieldEncoding;
using scene::TableField;
using scene::TableLayout;

// A row in which field i holds a value made from seed and i, different from every other
// field's and from the zero row's.
template <class R>
R DistinctRow(const TableLayout<R>& layout, int32_t seed) {
  R row{};
  for (size_t i = 0; i < layout.fields.size(); ++i) {
    const TableField<R>& f = layout.fields[i];
    const int32_t k = seed * 1000 + static_cast<int32_t>(i) + 1;
    switch (f.encoding) {
      case FieldEncoding::Byte:
        row.*std::get<int32_t R::*>(f.member) = (k % 250) + 1;
        break;
      case FieldEncoding::Bool:
        row.*std::get<bool R::*>(f.member) = i % 2 == 0;
        break;
      case FieldEncoding::Int32:
        row.*std::get<int32_t R::*>(f.member) = (k % 2 ? -1 : 1) * (k * 7919);
        break;
      case FieldEncoding::Float32:
        row.*std::get<float R::*>(f.member) = static_cast<float>(k) * 0.1f + 0.03125f;
        break;
      case FieldEncoding::String:
        row.*std::get<std::string R::*>(f.member) = "f" + std::to_string(k) + (i % 3 == 0 ? "苹果" : "");
        break;
      case FieldEncoding::Int32Array:
        row.*std::get<std::vector<int32_t> R::*>(f.member) = {k, -k, 6666};
        break;
      case FieldEncoding::StringArray:
        row.*std::get<std::vector<std::string> R::*>(f.member) = {"s" + std::to_string(k), "", "t"};
        break;
      case FieldEncoding::Colour:
        row.*std::get<engine::Color32 R::*>(f.member) =
            engine::Color32(static_cast<uint8_t>(k % 256), static_cast<uint8_t>((k + 1) % 256),
                            static_cast<uint8_t>((k + 2) % 256), 255);
        break;
    }
  }
  return row;
}

// Compares two rows field by field, naming the field that differs.
template <class R>
void ExpectSameRow(const TableLayout<R>& layout, const R& expected, const R& actual, const std::string& where) {
  for (const TableField<R>& f : layout.fields) {
    std::string what = where + " field " + f.name;
    std::visit(
        [&](auto member) {
          using Value = std::remove_cvref_t<decltype(expected.*member)>;
          if constexpr (std::is_same_v<Value, engine::Color32>) {
            const engine::Color32& a = expected.*member;
            const engine::Color32& b = actual.*member;
            EXPECT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && b.a == 255) << what;
          } else {
            EXPECT_EQ(expected.*member, actual.*member) << what;
          }
        },
        f.member);
  }
}

// Each table with its parse operation and its rows on the scene model.
template <class R>
struct TableTraits;
template <>
struct TableTraits<scene::ItemData> {
  static constexpr auto parse = &scene::SceneModel::ParseItemConfig;
  static constexpr auto rows = &scene::SceneModel::itemConfig;
};
template <>
struct TableTraits<scene::ComposeData> {
  static constexpr auto parse = &scene::SceneModel::ParseComposeConfig;
  static constexpr auto rows = &scene::SceneModel::composeConfig;
};
template <>
struct TableTraits<scene::TopsData> {
  static constexpr auto parse = &scene::SceneModel::ParseTopsConfig;
  static constexpr auto rows = &scene::SceneModel::topsConfig;
};
template <>
struct TableTraits<scene::PantsData> {
  static constexpr auto parse = &scene::SceneModel::ParsePantsConfig;
  static constexpr auto rows = &scene::SceneModel::pantsConfig;
};
template <>
struct TableTraits<scene::ShoesData> {
  static constexpr auto parse = &scene::SceneModel::ParseShoesConfig;
  static constexpr auto rows = &scene::SceneModel::shoesConfig;
};
template <>
struct TableTraits<scene::BodyData> {
  static constexpr auto parse = &scene::SceneModel::ParseBodyConfig;
  static constexpr auto rows = &scene::SceneModel::bodyConfig;
};

// The unscrambled bytes of a table of these rows; fails the test when they cannot be written.
template <class R>
std::vector<uint8_t> TableBytes(const std::vector<R>& rows) {
  std::string error;
  std::vector<uint8_t> bytes = scene::WriteTable(R::Layout(), rows, error);
  EXPECT_EQ(error, "");
  return bytes;
}

// Parses unscrambled table bytes into the scene model; the parser's answer.
template <class R>
bool Parse(std::vector<uint8_t> bytes) {
  core::MemoryStream stream(std::move(bytes));
  return (scene::SceneModel::Instance().*TableTraits<R>::parse)(stream);
}

}  // namespace scenetest
