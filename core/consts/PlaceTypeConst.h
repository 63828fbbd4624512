#pragma once
// The kind of place a carrier offers and an item needs.
#include <cstdint>

namespace core {

struct PlaceTypeConst {
  // "NULL" is taken by the C library's macro.
  static constexpr int32_t NULL_ = 0;
  static constexpr int32_t NORMAL = 1;
  static constexpr int32_t TOPS = 3;
  static constexpr int32_t SHOES = 4;
  static constexpr int32_t PANTS = 5;
  static constexpr int32_t FLOWER_POT = 6;
  static constexpr int32_t WALL = 7;
  static constexpr int32_t KITCHEN_TOOLS = 8;
  static constexpr int32_t ELEMENT = 9;
  static constexpr int32_t BREAK_MAKER = 10;
  static constexpr int32_t BALL = 11;
  static constexpr int32_t RACKET = 12;
  static constexpr int32_t DUSTER = 13;
  static constexpr int32_t EXTINGUISHER = 14;
  static constexpr int32_t BAG = 15;
  static constexpr int32_t SKELETON_MODEL = 16;
  static constexpr int32_t TEST_TUBE = 17;
  static constexpr int32_t CHARACTER = 1024;
  static constexpr int32_t ALL = 6666;
};

}  // namespace core
