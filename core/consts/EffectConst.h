#pragma once
// Effect names, placed after PathConst::EFFECT.
#include <string>

namespace core {

struct EffectConst {
  static inline const std::string WATER_WAVE = "efc_water_wave";
  static inline const std::string WATER_FALL = "efc_water_fall";
  static inline const std::string BLINK_1 = "efc_blink_1";
  static inline const std::string EXPLODE_1 = "efc_explode_1";
};

}  // namespace core
