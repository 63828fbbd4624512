/*
 * Narrows where items may be put: the placement checks here either turn an item away early or hand
 * the decision to the item base, so they can refuse more than the base does but never accept more.
 */
#include "items/play/SpecialPlatformItem.h"

namespace play {

void IDPlatformItem::Init(std::shared_ptr<scene::ItemArchiveData> data) { BaseItem::Init(std::move(data)); }

bool IDPlatformItem::CanPlaceItem(BaseItem* item) {
  const scene::ItemData* kind = itemData();
  const scene::ItemData* offered = item ? item->itemData() : nullptr;
  // Without script parameters no kind matches.
  if (!kind || !offered || kind->scriptParams.empty() || offered->id != kind->scriptParams) return false;
  return BaseItem::CanPlaceItem(item);
}

void SpecialPlatformItem::Init(std::shared_ptr<scene::ItemArchiveData> data) { BaseItem::Init(std::move(data)); }

bool SpecialPlatformItem::CanPlaceOnPoint(BaseItem* item) {
  // The comparison is strict, so an item exactly level with this one still reaches the base check.
  if (!item || item->GetPosition().y < GetPosition().y) return false;
  return BaseItem::CanPlaceOnPoint(item);
}

void ZNullItem::Init(std::shared_ptr<scene::ItemArchiveData> data) { BaseItem::Init(std::move(data)); }

}  // namespace play
