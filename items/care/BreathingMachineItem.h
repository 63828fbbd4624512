#pragma once
// The breathing machine's mask on its tube: dropped on a character it stays there and
// breathes audibly; dropped anywhere else it springs back to its machine.
#include <memory>

#include "items/framework/HadRopeItem.h"

namespace items::care {

class BreathingMachineItem : public HadRopeItem {
  ENGINE_COMPONENT_NO_FIELDS(BreathingMachineItem, HadRopeItem)

 public:
  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void ResetState() override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  // Taken off a character it falls silent.
  void OnReleaseAttachItem(BaseItem* oldParent) override;
};

}  // namespace items::care
