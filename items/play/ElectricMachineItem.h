#pragma once
// An item of the electricity theme with no behaviour of its own beyond the plain item's.
#include <memory>

#include "items/framework/BaseItem.h"

namespace play {

class ElectricMachineItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ElectricMachineItem, items::BaseItem)

 public:
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
};

}  // namespace play
