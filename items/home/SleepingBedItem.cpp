#include "items/home/SleepingBedItem.h"

#include <string>

#include "items/home/CarriedItems.h"
#include "scene/Scene.h"

namespace items {

void SleepingBedItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  const scene::ItemData* kind = itemData();
  if (!kind || kind->changeIds.empty()) return;
  if (CarriesItems(*this)) return;
  // The exchange ends this item; only the new one is touched after it.
  const std::string id = kind->changeIds.front();
  if (BaseItem* changed = scene::Scene::Instance().ChangeItem(this, id)) changed->DropDown(changed->GetPosition(), true);
}

}  // namespace items
