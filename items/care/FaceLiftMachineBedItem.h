#pragma once
// The bed of a face-lift machine: a character the child lays on it shows its own face and
// skin on the machine's preview head.
#include "items/framework/BaseItem.h"

namespace items::care {

class FaceLiftMachineBedItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(FaceLiftMachineBedItem, BaseItem)

 public:
  // ---- overrides, in slot order ----
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
};

}  // namespace items::care
