#pragma once
// A flowerpot that holds one growing plant and grows it when watered.
#include "items/framework/BaseItem.h"
#include "items/play/GrowPlantItem.h"

namespace play {

class FlowerpotItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(FlowerpotItem, items::BaseItem)

 public:
  // ---- fields ----
  engine::Ref<GrowPlantItem> plant;

  // ---- overrides ----
  // Nothing more goes in while the pot holds anything.
  bool CanAttatchItem() override;
  bool AttachItem(items::BaseItem* item, items::DepthType depthType, AttachType attachType,
                  bool updatePosition) override;
  void ReleaseAttachItem(items::BaseItem* item) override;

  bool CanGrowUp();
  void GrowUp();
};

}  // namespace play
