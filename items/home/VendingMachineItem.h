#pragma once
// A vending machine: the body its product boxes stand on, with the outlet "CreatePoint" the
// products drop from.
#include "engine/Math.h"
#include "items/framework/BaseItem.h"

namespace items {

class VendingMachineItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(VendingMachineItem, BaseItem)

 public:
  // The world position of "CreatePoint"; without it the machine's own, with the log
  // "<id>未配置创建点".
  engine::Vector3 GetCreatePosition();
};

}  // namespace items
