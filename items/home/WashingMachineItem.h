#pragma once
// Washing machines: containers that wash while their door is closed with items inside, with
// the washing sound and, for the first, the kind's drag effect at "DragEfc", for the second a
// shaking model and the items hidden. Opened again with items inside, a sparkle and its sound
// mark them clean; the items themselves do not change.
#include <memory>

#include "items/framework/ContainerItem.h"

namespace items {

class WashingMachineItem : public ContainerItem {
  ENGINE_COMPONENT_NO_FIELDS(WashingMachineItem, ContainerItem)

 public:
  // Only while the door moves: the container's step, then washing or the sparkle.
  void LateUpdate() override;
  // Resumes washing for a machine loaded closed with items inside.
  void ResetState() override;

  // Washing exactly while closed with items inside.
  void CheckIsWashing();
};

class WashingMachineBItem : public ContainerItem {
  ENGINE_COMPONENT_NO_FIELDS(WashingMachineBItem, ContainerItem)

 public:
  // Washing: the model shakes.
  bool isShake = false;

  // The door animation is the one on the model's "BackMask".
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  // An item dropped into a closed machine is hidden and starts the washing.
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
  void SetState(State val) override;

  void CheckIsWashing();
};

}  // namespace items
