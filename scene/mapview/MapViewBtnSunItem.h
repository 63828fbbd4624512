#pragma once
// The map's day/night button. It shows its child "Sun" by day and "Moon" by night (each
// with a MapViewSunMoon). A touch turns it once clockwise in 2 s; half-way through it
// switches between sun and moon. Touches during the turn are refused.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Node;
}

namespace scene {

class MapViewBtnSunItem : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(MapViewBtnSunItem, engine::Behaviour)

 public:
  // Turns per second.
  static constexpr float ANIM_SPEED = 0.5f;

  // Sets the state and shows the matching child; safe before the behaviour has started
  // (it then shows the state itself when it starts).
  void IsSun(bool val);
  // False while the turn runs; otherwise starts the turn, plays the button sound and
  // returns true.
  bool Touch();

  void Start() override;
  void LateUpdate() override;

  bool isSun = true;
  bool isPlayAnim = false;
  // The sun and moon were swapped in this turn.
  bool isChanged = false;
  // Progress of the turn, 0 to 1.
  float animTimer = 0.0f;
  engine::Ref<engine::Node> swing;
  engine::Ref<engine::Node> sun;
  engine::Ref<engine::Node> moon;
};

}  // namespace scene
