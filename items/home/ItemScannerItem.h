#pragma once
// A checkout scanner: it beeps when any item but a character is dragged across it.
#include "items/framework/BaseItem.h"

namespace items {

class ItemScannerItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ItemScannerItem, BaseItem)

 public:
  void OnOtherItemTriggerEnter(BaseItem* item) override;
};

}  // namespace items
