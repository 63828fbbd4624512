#pragma once
// The germ game: four or five germs sit in distinct random slots; a tapped germ jumps, spins
// and fades away, and its slot blinks.
#include "minigames/OperationComponent.h"

namespace minigames {

class Game1Component : public OperationGameComponent {
  ENGINE_COMPONENT_NO_FIELDS(Game1Component, OperationGameComponent)

 public:
  // Germs drawn: from MIN_GERMS up to, not including, MAX_GERMS.
  static constexpr int32_t MIN_GERMS = 4;
  static constexpr int32_t MAX_GERMS = 6;
  // A germ's local height in its slot, and the half width of its random x.
  static constexpr float GERM_Y = 0.6f;
  static constexpr float GERM_X_RANGE = 0.4f;

  // Lays out the germs.
  void Awake() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;

  // A blink at a germ's slot (world position).
  void PlayCompleteEfc(const engine::Vector3& position);
};

}  // namespace minigames
