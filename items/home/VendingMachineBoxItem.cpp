/*
 * Turns a tap into a delayed product drop, with the archive's `createIndexs` list as the count of
 * products out. QuicklyTouch only starts `waitTimer`; LateUpdate runs it down and calls
 * CreateItem, which needs a VendingMachineItem as parent to find the outlet. AddCreateItem and
 * RemoveCreateItem refresh the box's visibility.
 */
#include "items/home/VendingMachineBoxItem.h"

#include <algorithm>

#include "core/consts/AudioConst.h"
#include "engine/Time.h"
#include "items/framework/DepthSystem.h"
#include "items/home/VendingMachineItem.h"
#include "items/play/PlayItemSupport.h"
#include "scene/Scene.h"

namespace items {

void VendingMachineBoxItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  UpdateState();
}

// False without a kind, so callers that test this first may use `kind` unchecked. With a
// createAmount of 3, two products out give true and three give false.
bool VendingMachineBoxItem::BelowLimit() const {
  const scene::ItemData* kind = itemData();
  return kind && static_cast<int32_t>(archiveData->createIndexs.size()) < kind->createAmount;
}

void VendingMachineBoxItem::UpdateState() {
  if (engine::Node* shown = model.Get()) shown->SetActive(BelowLimit());
}

void VendingMachineBoxItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (waitTimer <= 0.0f) return;
  waitTimer -= engine::Time::GetDeltaTime();
  if (waitTimer <= 0.0f) {
    // Exactly 0 marks the box idle: 0.01 s left and a 0.016 s frame give -0.006, which becomes 0
    // before the drop.
    waitTimer = 0.0f;
    CreateItem();
  }
}

void VendingMachineBoxItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  const scene::ItemData* kind = itemData();
  if (!BelowLimit() || kind->createIds.empty() || waitTimer > 0.0f) return;
  waitTimer = DROP_DELAY;
  play::PlaySound(core::AudioConst::BTN_1);
  PlayAudio(core::AudioConst::VENDING_MACHINE_1, false);
}

BaseItem* VendingMachineBoxItem::CreateItem() {
  const scene::ItemData* kind = itemData();
  // Tested again here because the count may have changed during the delay.
  if (!BelowLimit() || kind->createIds.empty()) return nullptr;
  auto* machine = dynamic_cast<VendingMachineItem*>(parentItem.Get());
  if (!machine) return nullptr;
  const engine::Vector3 p = machine->GetCreatePosition();
  BaseItem* product = scene::Scene::Instance().CreateItem(kind->createIds.front(), p.x, p.y, 0);
  if (!product) return nullptr;
  machine->AttachItem(product, DepthType::Back, AttachType::Place, false);
  if (product->depthSystem) product->depthSystem->SortBaseNode();
  AddCreateItem(product);
  product->DropDown(p, true);
  return product;
}

void VendingMachineBoxItem::AddCreateItem(BaseItem* item) {
  // The base call comes first so that UpdateState counts the list as that call leaves it.
  BaseItem::AddCreateItem(item);
  UpdateState();
}

void VendingMachineBoxItem::RemoveCreateItem(BaseItem* item) {
  BaseItem::RemoveCreateItem(item);
  UpdateState();
}

int32_t VendingMachineBoxItem::GetCreateItemAmount(int32_t itemId) const {
  const std::vector<uint32_t>& list = archiveData->createIndexs;
  // Both sides are compared as 64-bit values, so an itemId of -1 does not match the index
  // 4294967295.
  return static_cast<int32_t>(
      std::count_if(list.begin(), list.end(), [itemId](uint32_t index) { return static_cast<int64_t>(index) == itemId; }));
}

}  // namespace items
