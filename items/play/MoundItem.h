#pragma once
// A soil mound that holds a growing plant, refuses items brought from below it, and keeps
// following its plant stage by stage while it grows.
#include "items/framework/BaseItem.h"
#include "items/play/GrowPlantItem.h"

namespace play {

class MoundItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(MoundItem, items::BaseItem)

 public:
  // ---- fields ----
  engine::Ref<GrowPlantItem> plantItem;

  // ---- overrides ----
  bool CanPlaceItem(items::BaseItem* item) override;
  bool AttachItem(items::BaseItem* item, items::DepthType depthType, AttachType attachType,
                  bool updatePosition) override;
  void ReleaseAttachItem(items::BaseItem* item) override;

  bool CanGrowUp();
  // True when the plant grew; the mound follows the new stage while it is a growing plant.
  bool GrowUp();
};

}  // namespace play
