#pragma once
// The swim ring: only a baby can be put into it.
#include "items/framework/BaseItem.h"

namespace play {

class SwimRingItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(SwimRingItem, items::BaseItem)

 public:
  bool CanPlaceItem(BaseItem* item) override;
};

}  // namespace play
