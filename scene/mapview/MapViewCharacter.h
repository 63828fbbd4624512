#pragma once
// A figure on the map that waves both hands once a second (the left between −2° and 2°,
// the right between −9° and 9°) and blinks every 3 or 4 seconds, the first time at once.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Node;
}

namespace scene {

class MapViewCharacter : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(MapViewCharacter, engine::Behaviour)

 public:
  void Start() override;
  void Update() override;

  engine::Ref<engine::Node> eye;
  engine::Ref<engine::Node> leftHand;
  engine::Ref<engine::Node> rightHand;
  // Phase of the wave in [0, 1).
  float animTimer = 0.0f;
  bool isBlink = false;
  float blinkTimer = 0.0f;
};

}  // namespace scene
