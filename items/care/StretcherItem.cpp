/*
 * Narrows the base placement check: a target whose data is absent or of another script type is
 * refused, while a null target goes straight to the base.
 */
#include "items/care/StretcherItem.h"

#include "core/consts/ItemScriptTypeConst.h"

namespace items::care {

bool StretcherItem::CanPlaceOnItem(BaseItem* item) {
  const scene::ItemData* kind = item ? item->itemData() : nullptr;
  if (item && (!kind || (kind->scriptType != core::ItemScriptTypeConst::ESTATE_CAR_CONTAINER &&
                         kind->scriptType != core::ItemScriptTypeConst::ELEVATOR))) {
    return false;
  }
  return BaseItem::CanPlaceOnItem(item);
}

}  // namespace items::care
