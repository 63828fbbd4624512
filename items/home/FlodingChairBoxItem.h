#pragma once
// The folding chairs' holder: it takes the chairs its place types name, but not a chair that
// carries someone or something.
#include "items/framework/BaseItem.h"

namespace items {

class FlodingChairBoxItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(FlodingChairBoxItem, BaseItem)

 public:
  bool CanPlaceItem(BaseItem* item) override;
};

}  // namespace items
