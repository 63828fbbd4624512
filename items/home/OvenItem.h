#pragma once
// An oven: it bakes while its door is closed with something inside, the grilling sound
// looping and smoke rising at its "Efc"; burnable items inside cook as on a grill.
#include <memory>

#include "items/framework/ContainerItem.h"

namespace items {

class OvenItem : public ContainerItem {
  ENGINE_COMPONENT_NO_FIELDS(OvenItem, ContainerItem)

 public:
  // ---- fields ----
  // Closed with items inside, from the last state change on.
  bool isBurn = false;
  engine::Ref<engine::Node> smokeEfc;

  // ---- overrides ----
  void LateUpdate() override;
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
  // Every open, close and restored state decides whether the oven bakes.
  void SetState(State val) override;

  void IsBurn(bool val);
  void ShowSmokeEffect();
};

}  // namespace items
