#pragma once
// A dishwasher: it opens and closes as a container and sparkles once its door has finished
// opening.
#include "items/framework/ContainerItem.h"

namespace items {

class DishWasherItem : public ContainerItem {
  ENGINE_COMPONENT_NO_FIELDS(DishWasherItem, ContainerItem)

 public:
  // Where the sparkle shows from the item.
  static constexpr float BLINK_Y = 0.5f;
  static constexpr float BLINK_Z = -0.0004f;
  static constexpr float BLINK_TIME = 3.0f;

  // Works only while the door moves.
  void LateUpdate() override;
};

}  // namespace items
