#pragma once
// The phone of a telephone booth: a plain item.
#include "engine/Object.h"
#include "items/framework/BaseItem.h"

namespace items {

class TelephoneBoothPhoneItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(TelephoneBoothPhoneItem, BaseItem)
};

}  // namespace items
