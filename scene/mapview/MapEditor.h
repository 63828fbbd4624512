#pragma once
// A development aid on the map: while an arrow key is held the main camera moves at 2 units
// a second (left −x, right +x, up +y, down −y; only the first held key in that order).
#include "engine/Component.h"

namespace scene {

class MapEditor : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(MapEditor, engine::Behaviour)

 public:
  static constexpr float CAMERA_SPEED = 2.0f;

  void Update() override;
};

}  // namespace scene
