#pragma once
// A cloud drifting leftwards across the map's sky. Leaving the left edge it comes back at
// the right edge at a new height and speed.
#include "engine/Component.h"

namespace scene {

class MapViewClound : public engine::Behaviour {
  ENGINE_COMPONENT(MapViewClound, engine::Behaviour)

 public:
  // A new height in [minY, maxY], a new speed (a whole number from 20 to 39 per second) and
  // x at the right edge.
  void RandomParams();

  void Start() override;
  void Update() override;

  float minX = -1400.0f;
  float maxX = 1400.0f;
  float minY = 158.0f;
  float maxY = 477.0f;
  float curX = 0.0f;
  float curY = 0.0f;
  float speed = 0.0f;
};

}  // namespace scene
