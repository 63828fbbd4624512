#pragma once
// The cable car shuttling along its rope: at 50 per second between minX and maxX at its own
// height, rightwards first, waiting 2 to 4 whole seconds at each end before it turns back.
// Its pole ("Pole1/Pole2") rocks between 0° and 8° at 10° a second, and the cabin ("Body")
// hangs from the pole's "Point". During a wait nothing moves.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Node;
}

namespace scene {

class MapViewCableCar : public engine::Behaviour {
  ENGINE_COMPONENT(MapViewCableCar, engine::Behaviour)

 public:
  // Degrees per second and the far end of the pole's rocking.
  static constexpr float POLE_SPEED = 10.0f;
  static constexpr float POLE_MAX_ANGLE = 8.0f;
  // World offset of the cabin from the pole's point.
  static constexpr float BODY_OFFSET_X = -0.003f;
  static constexpr float BODY_OFFSET_Y = -0.72f;

  void Start() override;
  void Update() override;

  float minX = 1440.0f;
  float maxX = 2420.0f;
  float defaultY = 0.0f;
  bool moveLeft = false;
  float curX = 0.0f;
  float speed = 50.0f;
  // The pole is rocking back towards 0°.
  bool isDown = false;
  float angle = 0.0f;
  float waitTimer = 0.0f;
  engine::Ref<engine::Node> pole;
  engine::Ref<engine::Node> polePoint;
  engine::Ref<engine::Node> body;
};

}  // namespace scene
