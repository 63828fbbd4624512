#pragma once
// A wheeled ride-on toy: its wheels turn while it is dragged, and a character riding it sits
// astride, its far hand and leg behind the toy.
#include <memory>

#include "items/framework/BaseItem.h"

namespace characters {
class CharacterItem;
}

namespace play {

class RideItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(RideItem, items::BaseItem)

 public:
  // Wheel turn while dragged, degrees a second.
  static constexpr float WHEEL_SPEED = 180.0f;

  engine::Ref<characters::CharacterItem> rideCharacter;
  engine::Ref<engine::Node> leftTyre;
  engine::Ref<engine::Node> rightTyre;
  float angle = 0.0f;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void FlipHorizontal(bool turnToFront) override;
  bool AttachItem(BaseItem* item, items::DepthType depthType, AttachType attachType, bool updatePosition) override;
  void ReleaseAttachItem(BaseItem* item) override;

  void CheckRideCharacter();
};

}  // namespace play
