#pragma once
// One row of "tops.bytes": the sprites of an upper garment, each with its local offset: the
// front and back of the torso, then the left and right sleeves, upper and lower arm.
#include <cstdint>
#include <string>

#include "scene/ConfigTable.h"

namespace scene {

class TopsData {
 public:
  static const TableLayout<TopsData>& Layout();

  int32_t id = 0;
  std::string topsSprite;
  float topsX = 0.0f;
  float topsY = 0.0f;
  std::string topsBackSprite;
  float topsBackX = 0.0f;
  float topsBackY = 0.0f;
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
