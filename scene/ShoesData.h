#pragma once
// One row of "shoes.bytes": the left and right shoe sprites with their local offsets.
#include <cstdint>
#include <string>

#include "scene/ConfigTable.h"

namespace scene {

class ShoesData {
 public:
  static const TableLayout<ShoesData>& Layout();

  int32_t id = 0;
  std::string leftSprite;
  float leftX = 0.0f;
  float leftY = 0.0f;
  std::string rightSprite;
  float rightX = 0.0f;
  float rightY = 0.0f;
};

}  // namespace scene
