#pragma once
// A dish: things go on it as on any platform, and another dish only while it holds nothing.
#include "items/framework/BaseItem.h"

namespace items {

class DishItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(DishItem, BaseItem)

 public:
  bool CanPlaceOnPlatform(BaseItem* item) override;
};

}  // namespace items
