/*
 * Looks the outlet up in the model on each call instead of keeping it, so a moved machine gives
 * its current position.
 */
#include "items/home/VendingMachineItem.h"

#include "core/Trace.h"

namespace items {

engine::Vector3 VendingMachineItem::GetCreatePosition() {
  engine::Node* point = model ? model->FindChild("CreatePoint") : nullptr;
  if (point) return point->GetPosition();
  const scene::ItemData* kind = itemData();
  core::Trace::LogError((kind ? kind->id : std::string()) + "未配置创建点");
  return GetPosition();
}

}  // namespace items
