#pragma once
// The medicine packer: a pill put on it is wrapped, 0.6 s later, into the package its kind
// names, which takes the pill's place with the pill inside.
#include <memory>
#include <vector>

#include "items/framework/BaseItem.h"

namespace items::care {

class MedicinePackerItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(MedicinePackerItem, BaseItem)

 public:
  static constexpr float PACK_TIME = 0.6f;

  // ---- fields ----
  std::vector<WaitPackItem> waitPackItems;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Replaces the base one: the packer does not move of its own.
  void LateUpdate() override;
  // A pill waits only once it has been taken.
  bool AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) override;
  void ReleaseAttachItem(BaseItem* item) override;

  bool IsContainsItem(BaseItem* item) const;

 private:
  // Wraps the pill into its package where it lies.
  void Pack(BaseItem* pill);
};

}  // namespace items::care
