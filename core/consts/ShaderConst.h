#pragma once
// Shader names. The first four are mapped to the default sprite shader when bundles load.
#include <string>

namespace core {

struct ShaderConst {
  static inline const std::string Lit = "Sprites/Lit";
  static inline const std::string FILL = "Sprites/FillLit";
  // The fill look without the scene light, for sprites among unlit ones.
  static inline const std::string FILL_UNLIT = "Sprites/Fill";
  static inline const std::string WATER = "Sprites/WaterLit";
  static inline const std::string WATER_FILL = "Sprites/WaterFillLit";
  static inline const std::string UI_GREY = "Custom/UIGrey";
};

}  // namespace core
