#pragma once
// The result of a platform search: whether a point was found and the world point to land on.
#include "engine/Math.h"

namespace items {

class PlacePointData {
 public:
  PlacePointData() = default;
  PlacePointData(bool result, engine::Vector2 position) : result(result), position(position) {}

  bool result = false;
  engine::Vector2 position;
};

}  // namespace items
