#pragma once
// A swing on the map. A touch sets it swinging: one full swing of SHAKE_ANGLE degrees (or,
// from the other starting phase, only its second half), then half swings each 0.8 times
// the one before, smaller ones faster, until the amplitude falls to 0.8° or less and it
// rests. A touch while it swings is ignored.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Node;
}

namespace scene {

class MapViewSwingItem : public engine::Behaviour {
  ENGINE_COMPONENT(MapViewSwingItem, engine::Behaviour)

 public:
  // Phase speed, radians per second at full amplitude.
  static constexpr float SPEED = 4.0f;
  // Each half swing of the settling stage is this fraction of the one before.
  static constexpr float DAMPING = 0.8f;
  // Amplitude at or below which the swing stops, degrees.
  static constexpr float MIN_ANGLE = 0.8f;

  // Starts the swing and plays the button sound; ignored while it swings.
  void Touch();

  void Start() override;
  void LateUpdate() override;

  // Full amplitude, degrees.
  float SHAKE_ANGLE = 10.0f;
  bool isShake = false;
  // Phase, radians.
  float curVal = 0.0f;
  // The settling stage holds the phase at nextIndex × π.
  int32_t nextIndex = 0;
  // Current amplitude, degrees.
  float shakeAngle = 0.0f;
  // 0: the first full swing; 1: settling.
  int32_t shakeStage = 0;
  engine::Ref<engine::Node> swing;

 private:
  void Stop();
};

}  // namespace scene
