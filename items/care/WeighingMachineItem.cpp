/*
 * Keeps a running sum: a successful attach adds a scaled amount, and release subtracts that same
 * stored amount, so rounding or a changed weight leaves no remainder.
 */
#include "items/care/WeighingMachineItem.h"

#include <algorithm>

namespace items::care {

void WeighingMachineItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  numTrans = FindModelChild("Num");
  numRenders.Init(*this);
}

bool WeighingMachineItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  if (!BaseItem::AttachItem(item, depthType, attachType, updatePosition)) return false;
  // The cast drops the fraction for each item: a weight of 2 gives 27.8 and adds 27, so two such
  // items read 54.
  const auto amount = static_cast<int32_t>(item->GetWeight() * WEIGHT_SCALE);
  added.emplace_back(item, amount);
  SetNumber(weight + amount, numTrans.Get());
  return true;
}

void WeighingMachineItem::ReleaseAttachItem(BaseItem* item) {
  BaseItem::ReleaseAttachItem(item);
  if (!item) return;
  // The weight read again now may differ from the one added (the item changed meanwhile).
  auto found = std::find_if(added.begin(), added.end(), [item](const auto& entry) { return entry.first.Get() == item; });
  // An item without an entry, such as one whose attach was refused, leaves the reading alone.
  if (found == added.end()) return;
  const int32_t amount = found->second;
  added.erase(found);
  SetNumber(weight - amount, numTrans.Get());
}

void WeighingMachineItem::SetNumber(int32_t num, engine::Node* node) {
  weight = num;
  numRenders.SetNumber(num, node, 4);
}

}  // namespace items::care
