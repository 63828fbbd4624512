/*
 * Integer codes to compare with a category read from data, so the numbers have to match that data.
 * They have gaps: 2, 6 and 9 have no name here.
 */
#pragma once
// An item kind's category (the type column of the item table).
#include <cstdint>

namespace core {

struct ItemTypeConst {
  static constexpr int32_t DEFAULT = 0;
  static constexpr int32_t CHARACTER = 1;
  static constexpr int32_t HANGER = 3;
  // PlaceTypeConst::TOPS is 3, yet PANTS is 5 in both sets, so they are not interchangeable.
  static constexpr int32_t TOPS = 4;
  static constexpr int32_t PANTS = 5;
  static constexpr int32_t PET_HEAD_ITEM = 7;
  static constexpr int32_t STACK_FOOD = 8;
  static constexpr int32_t TOWEL_BOX = 10;
  static constexpr int32_t ICE_CREAM_MAKER = 101;
  static constexpr int32_t PROJECTOR_TILE = 102;
  static constexpr int32_t POPCORN = 109;
  static constexpr int32_t PILL = 110;
  static constexpr int32_t TOOTH_TOOL_1 = 112;
  static constexpr int32_t TOOTH_TOOL_2 = 113;
  static constexpr int32_t TOOTH_TOOL_3 = 114;
  static constexpr int32_t TEST_TUBE_PLATFORM = 115;
};

}  // namespace core
