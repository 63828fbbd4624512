#pragma once
// The cat on the map: it blinks its child "Eye" every 3 or 4 seconds.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Node;
}

namespace scene {

class MapViewCat : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(MapViewCat, engine::Behaviour)

 public:
  void Start() override;
  void Update() override;

  engine::Ref<engine::Node> eye;
  float blinkTimer = 0.0f;
  bool isBlink = false;
};

}  // namespace scene
