#pragma once
// The eye machine's box: what is put on it is told to the machine (a character, or a card),
// and a new card first clears it.
#include "items/framework/BaseItem.h"

namespace items::care {

class EyeMachineItem;

class EyeMachineBoxItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(EyeMachineBoxItem, BaseItem)

 public:
  // ---- overrides, in slot order ----
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
  void ReleaseAttachItem(BaseItem* item) override;

  // Everything on the box is released and drops straight down from the box's height.
  void ReleaseEyeTestTool();

 private:
  // The eye machine the box sits on; null elsewhere.
  EyeMachineItem* Machine() const;
};

}  // namespace items::care
