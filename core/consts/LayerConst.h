/*
 * The values are layer indices, not bit masks: GROUND is 8, whereas its bit would be 1 << 8 = 256.
 */
#pragma once
// The engine's physics layers used for contacts and raycasts.
#include <cstdint>

namespace core {

struct LayerConst {
  static constexpr int32_t DEFAULT = 0;
  static constexpr int32_t UI = 5;
  static constexpr int32_t GROUND = 8;
  // GameConst::LAYER_STORAGE_BOX is also 9 but numbers an item record's layer.
  static constexpr int32_t ITEM = 9;
  static constexpr int32_t PLATFORM = 10;
  static constexpr int32_t PLATFORM_CHECK_AREA = 11;
  static constexpr int32_t ITEM_COMPONENT = 12;
  static constexpr int32_t STORAGE_BOX = 13;
  static constexpr int32_t STORAGE_BOX_BTN = 14;
  static constexpr int32_t ITEM_CHECK_AREA = 15;
  static constexpr int32_t CAMERA_CULL = 16;
};

}  // namespace core
