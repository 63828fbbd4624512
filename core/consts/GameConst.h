#pragma once
// Game-wide codes.
#include <cstdint>
#include <vector>

namespace core {

struct GameConst {
  // Clothing id lists; the game never fills them, so a membership test on them is false
  // (a test fills one to see the rule and empties it again).
  static inline std::vector<int32_t> NULL_PANTS_SHOES_TOPS{};
  static inline std::vector<int32_t> NULL_PANTS_TOPS{};
  static inline std::vector<int32_t> NULL_SHOES_PANTS{};
  static inline std::vector<int32_t> HIDE_RIGHT_LEG_PANTS{};

  static constexpr int32_t CLICK_EVT_CHANGE = 1;
  static constexpr int32_t CLICK_EVT_CHANGE_OTHER = 2;
  static constexpr int32_t CLICK_EVT_CREATE = 3;
  static constexpr int32_t CLICK_EVT_SHAKE = 4;

  static constexpr int32_t DRAG_EVT_ANIM = 1;

  // An item record's layer.
  static constexpr int32_t LAYER_SCENE = 0;
  static constexpr int32_t LAYER_DIST = 1;
  static constexpr int32_t LAYER_STORAGE_BOX = 9;
  static constexpr int32_t LAYER_ESTATE_CAR = 10;
  static constexpr int32_t LAYER_CABLE_CAR = 11;

  static constexpr int32_t ATTACH_TYPE_NORMAL = 0;
  static constexpr int32_t ATTACH_TYPE_POINT = 1;

  static constexpr int32_t FLOAT_IN_WATER = 0;
  static constexpr int32_t FLOAT_UNDER_WATER = 1;
  static constexpr int32_t FLOAT_STATIC_IN_WATER = 2;

  static constexpr uint8_t LIE_LEFT = 1;
  static constexpr uint8_t LIE_RIGHT = 2;
  static constexpr uint8_t LIE_CENTER = 3;
  static constexpr uint8_t LIE_LEFT_PLACE = 4;

  // Map ids of the three carriers.
  static constexpr uint8_t MAP_ELEVATOR = 101;
  static constexpr uint8_t MAP_ESTATE_CAR = 102;
  static constexpr uint8_t MAP_CABLE_CAR = 103;
};

}  // namespace core
