/*
 * On contact with an item of the POS script type, tells that terminal to handle a swipe.
 */
#include "items/home/CreditCardItem.h"

#include "core/consts/ItemScriptTypeConst.h"
#include "items/home/POSItem.h"

namespace items {

void CreditCardItem::OnItemTriggerEnter(ColliderData collData) {
  BaseItem::OnItemTriggerEnter(collData);
  BaseItem* touched = collData.item.Get();
  if (!touched || !touched->itemData() || touched->itemData()->scriptType != core::ItemScriptTypeConst::POS) return;
  // The script type alone does not prove the class, so the cast decides.
  if (auto* terminal = dynamic_cast<POSItem*>(touched)) terminal->SwipingCard();
}

}  // namespace items
