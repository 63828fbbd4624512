#pragma once
// The chair of the two-part hair machine: a character the child seats on it shows its hair
// colour on the machine's console.
#include "items/framework/BaseItem.h"

namespace items::care {

class HairMachineChairItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(HairMachineChairItem, BaseItem)

 public:
  // ---- overrides, in slot order ----
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
};

}  // namespace items::care
