#pragma once
// A product box on a vending machine: a tap sounds the machine and, a second later, one
// product of the box's kind drops out of the machine's outlet. The box is hidden while all
// the products it may have out are in the scene.
#include <cstdint>

#include "items/framework/BaseItem.h"

namespace items {

class VendingMachineBoxItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(VendingMachineBoxItem, BaseItem)

 public:
  // Seconds from the tap to the drop.
  static constexpr float DROP_DELAY = 1.0f;

  // ---- fields ----
  // Seconds until the product drops; 0 when idle.
  float waitTimer = 0.0f;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void AddCreateItem(BaseItem* item) override;
  void RemoveCreateItem(BaseItem* item) override;

  // The box's model is shown exactly while fewer than `createAmount` of its products exist.
  void UpdateState();
  // A product of the first `createIds` kind dropped from the machine's outlet; null at the
  // limit, without `createIds`, off a vending machine or when the scene cannot make it.
  BaseItem* CreateItem();
  // How many of the products still in the scene have the archive index `itemId`.
  int32_t GetCreateItemAmount(int32_t itemId) const;

 private:
  bool BelowLimit() const;
};

}  // namespace items
