#pragma once
// Items that change only where others may be put on them, or nothing at all: a place for one
// item kind only, a place that takes items only from above, and marker classes that behave
// as the item base and let kinds be told apart by class.
#include <memory>

#include "items/framework/BaseItem.h"

namespace play {

// Takes only the item kind its script parameters name.
class IDPlatformItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(IDPlatformItem, items::BaseItem)

 public:
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  bool CanPlaceItem(BaseItem* item) override;
};

// Takes items only from above its own height.
class SpecialPlatformItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(SpecialPlatformItem, items::BaseItem)

 public:
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  bool CanPlaceOnPoint(BaseItem* item) override;
};

class ZNullItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ZNullItem, items::BaseItem)

 public:
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
};

class IslandItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(IslandItem, items::BaseItem)
};

class IslandDoorItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(IslandDoorItem, items::BaseItem)
};

class GashaponMachineItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(GashaponMachineItem, items::BaseItem)
};

}  // namespace play
