#pragma once
// A wheeled toy whose two wheels turn while it is dragged, the same way whichever way it
// faces.
#include "items/framework/BaseItem.h"

namespace play {

class HadWheelItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(HadWheelItem, items::BaseItem)

 public:
  // Wheel turn while dragged, degrees per second.
  static constexpr float SPEED = 180.0f;

  engine::Ref<engine::Node> leftTyre;
  engine::Ref<engine::Node> rightTyre;
  float angle = 0.0f;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
};

}  // namespace play
