#pragma once
// One row of "pants.bytes": the sprites of a pair of trousers, each with its local offset:
// the front and back, then the left and right legs, upper and lower leg.
#include <cstdint>
#include <string>

#include "scene/ConfigTable.h"

namespace scene {

class PantsData {
 public:
  static const TableLayout<PantsData>& Layout();

  int32_t id = 0;
  std::string pantsSprite;
  float pantsX = 0.0f;
  float pantsY = 0.0f;
  std::string pantsBackSprite;
  float pantsBackX = 0.0f;
  float pantsBackY = 0.0f;
  std::string leftUpperSprite;
  float leftUpperX = 0.0f;
  float leftUpperY = 0.0f;
  std::string leftLowerSprite;
  float leftLowerX = 0.0f;
  float leftLowerY = 0.0f;
  std::string rightUpperSprite;
  float rightUpperX = 0.0f;
  float rightUpperY = 0.0f;
  std::string rightLowerSprite;
  float rightLowerX = 0.0f;
  float rightLowerY = 0.0f;
};

}  // namespace scene
