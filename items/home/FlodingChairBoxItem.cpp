/*
 * Refuses an item that carries something and leaves other placement checks to the base.
 */
#include "items/home/FlodingChairBoxItem.h"

#include "items/home/CarriedItems.h"

namespace items {

bool FlodingChairBoxItem::CanPlaceItem(BaseItem* item) {
  if (item && CarriesItems(*item)) return false;
  return BaseItem::CanPlaceItem(item);
}

}  // namespace items
