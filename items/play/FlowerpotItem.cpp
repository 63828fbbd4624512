/*
 * Keeps plant pointing at the growing plant attached to the pot, set on attach and cleared on
 * release, and passes growth requests on to it.
 */
#include "items/play/FlowerpotItem.h"

#include <algorithm>

namespace play {

bool FlowerpotItem::CanAttatchItem() {
  // References whose item is gone count as empty, so they don't block a new plant.
  const bool holds = std::any_of(childItems.begin(), childItems.end(),
                                 [](const engine::Ref<BaseItem>& child) { return child.Get() != nullptr; });
  return !holds && BaseItem::CanAttatchItem();
}

bool FlowerpotItem::AttachItem(BaseItem* item, items::DepthType depthType, AttachType attachType,
                               bool updatePosition) {
  const bool attached = BaseItem::AttachItem(item, depthType, attachType, updatePosition);
  if (attached) {
    if (GrowPlantItem* grown = AsGrowPlant(item)) plant = grown;
  }
  return attached;
}

void FlowerpotItem::ReleaseAttachItem(BaseItem* item) {
  BaseItem::ReleaseAttachItem(item);
  if (item && item == plant.Get()) plant = nullptr;
}

bool FlowerpotItem::CanGrowUp() { return plant && plant->CanGrowUp(); }

void FlowerpotItem::GrowUp() {
  // The plant attaches its next stage to its parent; when that is this pot, AttachItem sets plant
  // anew.
  if (GrowPlantItem* p = plant.Get()) p->GrowUp();
}

}  // namespace play
