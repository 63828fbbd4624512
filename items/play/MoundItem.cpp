/*
 * Tracks the one growing plant on the mound through plantItem, set on attach, cleared on release
 * and replaced at each growth.
 */
#include "items/play/MoundItem.h"

namespace play {

bool MoundItem::CanPlaceItem(BaseItem* item) {
  // An item at exactly the mound's height is accepted.
  if (!item || item->GetPosition().y < GetPosition().y) return false;
  return BaseItem::CanPlaceItem(item);
}

bool MoundItem::AttachItem(BaseItem* item, items::DepthType depthType, AttachType attachType, bool updatePosition) {
  const bool attached = BaseItem::AttachItem(item, depthType, attachType, updatePosition);
  if (attached) {
    // Other items may be attached without displacing the plant.
    if (GrowPlantItem* plant = AsGrowPlant(item)) plantItem = plant;
  }
  return attached;
}

void MoundItem::ReleaseAttachItem(BaseItem* item) {
  BaseItem::ReleaseAttachItem(item);
  // Only its own plant leaving empties the mound.
  if (item && item == plantItem.Get()) plantItem = nullptr;
}

bool MoundItem::CanGrowUp() { return plantItem && plantItem->CanGrowUp(); }

bool MoundItem::GrowUp() {
  GrowPlantItem* plant = plantItem.Get();
  if (!plant) return false;
  BaseItem* grown = plant->GrowUp();
  if (!grown) return false;
  // Becomes null once the grown item is no longer a growing plant.
  plantItem = AsGrowPlant(grown);
  return true;
}

}  // namespace play
