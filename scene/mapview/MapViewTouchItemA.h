#pragma once
// A decoration on the map that wobbles when touched: five half wobbles of 5°, 4°, 3°, 2°
// and 1°, alternating sides, each lasting π / 10 s, then it rests at 0°. A touch while it
// wobbles is ignored.
#include "engine/Component.h"

namespace scene {

class MapViewTouchItemA : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(MapViewTouchItemA, engine::Behaviour)

 public:
  // Phase speed, radians per second, and the first half wobble's amplitude, degrees.
  static constexpr float ANIM_SPEED = 10.0f;
  static constexpr float START_ANGLE = 5.0f;

  // Starts the wobble and plays the button sound; ignored while it wobbles.
  void Touch();

  void LateUpdate() override;

  bool isPlayAnim = false;
  // The current half wobble turns anticlockwise (positive angles).
  bool isUp = true;
  // Phase within the half wobble, radians.
  float animTimer = 0.0f;
  // Amplitude of the current half wobble, degrees.
  float difVal = 0.0f;
  // The angle shown, degrees.
  float tempVal = 0.0f;
};

}  // namespace scene
