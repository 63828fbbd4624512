#pragma once
// The bird flying to and fro over the map: horizontally at 80 per second between minX and
// maxX, facing its way (local scale x 1 going left, −1 going right, set at each turn),
// and bobbing at 20 per second between minY and maxY, downwards first.
#include "engine/Component.h"

namespace scene {

class MapViewFlyItem : public engine::Behaviour {
  ENGINE_COMPONENT(MapViewFlyItem, engine::Behaviour)

 public:
  void Start() override;
  void Update() override;

  float minX = -1350.0f;
  float maxX = 200.0f;
  float minY = 1400.0f;
  float maxY = 1440.0f;
  float curX = 0.0f;
  float curY = 0.0f;
  float speedX = 80.0f;
  float speedY = 20.0f;
  bool isMoveRight = false;
  bool isUp = false;
};

}  // namespace scene
