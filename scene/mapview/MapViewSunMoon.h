#pragma once
// The sun or the moon of the day/night button: it blinks its child "Eye" every 3 or 4
// seconds and, when it has a child "Light", turns those rays clockwise at 10° a second.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Node;
}

namespace scene {

class MapViewSunMoon : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(MapViewSunMoon, engine::Behaviour)

 public:
  // Degrees per second of the rays (clockwise).
  static constexpr float LIGHT_SPEED = 10.0f;

  void Start() override;
  void Update() override;

  engine::Ref<engine::Node> eye;
  float blinkTimer = 0.0f;
  bool isBlink = false;
  engine::Ref<engine::Node> lightTrans;
  // World angle of the rays, degrees.
  float angle = 0.0f;
};

}  // namespace scene
