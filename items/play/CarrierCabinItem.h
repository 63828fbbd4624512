#pragma once
// What the estate car's container and the cable car's cabin share: the body the riders sit
// in, locked while its carrier moves (its platform and everything inside it then take no
// touch, and an item put in gets its colliders off).
#include <cstdint>

#include "items/framework/BaseItem.h"

namespace play {

class CarrierCabinItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CarrierCabinItem, items::BaseItem)

 public:
  enum class State : int32_t { Open = 0, Close = 1 };

  State state = State::Open;

  bool AttachItem(items::BaseItem* item, items::DepthType depthType, AttachType attachType,
                  bool updatePosition) override;

  // Stores the state; the platform and the riders take touch again exactly when it is not
  // Close. The carriers lock and unlock their cabin through it.
  void SetState(int32_t value);
};

}  // namespace play
