#pragma once
// A still animal that blinks now and then: its eye closes to a tenth and opens again.
#include <memory>

#include "engine/Node.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class AnimalAItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(AnimalAItem, BaseItem)

 public:
  static constexpr float MIN_BLINK_DELAY = 5.0f;
  static constexpr float MAX_BLINK_DELAY = 10.0f;
  // The blink's clock runs this many times faster than the game's: a blink lasts 0.2 s.
  static constexpr float BLINK_SPEED = 5.0f;
  // Closing and opening per unit of the blink's clock.
  static constexpr float EYE_SCALE_SPEED = 1.8f;

  // ---- fields, in order ----
  engine::Ref<engine::Node> eye;
  float blinkTimer = 0.0f;
  bool isBlink = false;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
};

}  // namespace items::care
