/*
 * Narrows the platform rule of the base item: another dish is refused while a child is attached,
 * and other cases go to the base check.
 */
#include "items/home/DishItem.h"

#include <algorithm>

#include "core/consts/ItemScriptTypeConst.h"

namespace items {

bool DishItem::CanPlaceOnPlatform(BaseItem* item) {
  const scene::ItemData* kind = item ? item->itemData() : nullptr;
  // Null references do not count, so a list that is merely non-empty does not block a dish.
  const bool holdsSomething = std::any_of(childItems.begin(), childItems.end(),
                                          [](const engine::Ref<BaseItem>& child) { return child.Get() != nullptr; });
  if (kind && kind->scriptType == core::ItemScriptTypeConst::DISH && holdsSomething) return false;
  return BaseItem::CanPlaceOnPlatform(item);
}

}  // namespace items
