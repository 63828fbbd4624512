#pragma once
// A bank card: swiped against a card terminal, it makes the terminal count its amount down.
#include "items/framework/BaseItem.h"

namespace items {

class CreditCardItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CreditCardItem, BaseItem)

 public:
  void OnItemTriggerEnter(ColliderData collData) override;
};

}  // namespace items
