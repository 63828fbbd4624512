/*
 * Switches diving on for an item the base accepts and off again for one it releases.
 */
#include "items/home/WaterVatItem.h"

#include <string>

namespace items {

namespace {
const std::string& BubbleEffect(const BaseItem& vat) {
  // Static, so the reference returned for a vat without a kind stays valid.
  static const std::string none;
  return vat.itemData() ? vat.itemData()->effect : none;
}
}  // namespace

bool WaterVatItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  if (!BaseItem::AttachItem(item, depthType, attachType, updatePosition)) return false;
  const bool needFloat = !itemData() || itemData()->scriptParams != "DontFloat";
  item->IsDiving(true, BubbleEffect(*this), needFloat, updatePosition);
  return true;
}

void WaterVatItem::ReleaseAttachItem(BaseItem* item) {
  // Held as a Ref across the base call and looked up again afterwards, so an item that is gone by
  // then is skipped.
  engine::Ref<BaseItem> released(item);
  BaseItem::ReleaseAttachItem(item);
  if (BaseItem* out = released.Get()) out->IsDiving(false, BubbleEffect(*this), false, false);
}

}  // namespace items
