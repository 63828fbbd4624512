#pragma once
// A baby bed: a character may always lie down on it, however many already lie there.
#include "items/framework/BaseItem.h"

namespace items {

class BabyBedItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(BabyBedItem, BaseItem)

 public:
  bool CanLie() override { return true; }
};

}  // namespace items
