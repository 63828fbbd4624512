/*
 * Sounds for each entering item, but stays silent for null and for CharacterItem with its
 * subclasses.
 */
#include "items/home/ItemScannerItem.h"

#include "characters/CharacterItem.h"
#include "items/play/PlayItemSupport.h"

namespace items {

void ItemScannerItem::OnOtherItemTriggerEnter(BaseItem* item) {
  BaseItem::OnOtherItemTriggerEnter(item);
  if (item && !dynamic_cast<characters::CharacterItem*>(item)) play::PlaySound("sound_di");
}

}  // namespace items
