/*
 * Refuses an item without item data, or with a script type other than BABY, before the base check
 * is asked.
 */
#include "items/play/SwimRingItem.h"

#include "core/consts/ItemScriptTypeConst.h"
#include "scene/ItemData.h"

namespace play {

bool SwimRingItem::CanPlaceItem(BaseItem* item) {
  if (!item || !item->itemData() || item->itemData()->scriptType != core::ItemScriptTypeConst::BABY) return false;
  return BaseItem::CanPlaceItem(item);
}

}  // namespace play
