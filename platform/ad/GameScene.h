#pragma once
// Placed in the game scene: hides the service layer's loading panel and on-screen log once
// the game scene runs.
#include "engine/Component.h"

namespace platform {

class GameScene : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(GameScene, engine::Behaviour)

 public:
  void Start() override;
};

}  // namespace platform
