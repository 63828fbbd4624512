#pragma once
// The stretcher: it may be put on another item only when that item is a lift or an estate
// car's load space.
#include "items/framework/BaseItem.h"

namespace items::care {

class StretcherItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(StretcherItem, BaseItem)

 public:
  bool CanPlaceOnItem(BaseItem* item) override;
};

}  // namespace items::care
