/*
 * Ties the container's open and close collider hooks to a door box helper, which Init fills for
 * this item.
 */
#include "items/home/DoubleDoorCabinetItem.h"

namespace items {

void DoubleDoorCabinetItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  ContainerItem::Init(std::move(data));
  doors.Find(*this, CONFIG_ERROR);
}

void DoubleDoorCabinetItem::SetOpenColl() { doors.Take(true); }

void DoubleDoorCabinetItem::SetCloseColl() { doors.Take(false); }

}  // namespace items
