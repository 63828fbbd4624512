/*
 * Wraps pills that have lain on the packer long enough. AttachItem puts each packable pill on a
 * waiting list, LateUpdate counts its time, and Pack replaces it on the spot with a package that
 * holds it. Taking a pill off drops its entry, so its wait starts from zero if it comes back.
 */
#include "items/care/MedicinePackerItem.h"

#include <algorithm>

#include "core/consts/ItemTypeConst.h"
#include "engine/Time.h"
#include "items/framework/NewItemBurst.h"
#include "scene/Scene.h"

namespace items::care {

namespace {
// The package's burst, just above it and in front.
const engine::Vector3 BURST_OFFSET{0.0f, 0.1f, -0.0004f};

// Demanding a non-empty createIds here is what lets Pack take the first id unchecked.
bool IsPackablePill(const BaseItem* item) {
  const scene::ItemData* kind = item ? item->itemData() : nullptr;
  return kind && kind->type == core::ItemTypeConst::PILL && !kind->createIds.empty();
}
}  // namespace

void MedicinePackerItem::Init(std::shared_ptr<scene::ItemArchiveData> data) { BaseItem::Init(std::move(data)); }

bool MedicinePackerItem::IsContainsItem(BaseItem* item) const {
  return std::any_of(waitPackItems.begin(), waitPackItems.end(),
                     [item](const WaitPackItem& w) { return w.item.Get() == item; });
}

bool MedicinePackerItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  const bool attached = BaseItem::AttachItem(item, depthType, attachType, updatePosition);
  // A pill the packer refused is not wrapped wherever it ends up.
  if (attached && IsPackablePill(item) && !IsContainsItem(item)) waitPackItems.emplace_back(item, 0.0f);
  return attached;
}

void MedicinePackerItem::ReleaseAttachItem(BaseItem* item) {
  auto found = std::find_if(waitPackItems.begin(), waitPackItems.end(),
                            [item](const WaitPackItem& w) { return w.item.Get() == item; });
  if (found != waitPackItems.end()) waitPackItems.erase(found);
  BaseItem::ReleaseAttachItem(item);
}

void MedicinePackerItem::LateUpdate() {
  const float t = engine::Time::GetDeltaTime();
  // Runs backwards so that an erase does not shift entries still to be visited. Pack can shorten
  // the list as well, through ReleaseAttachItem, which is why i is tested again.
  for (size_t i = waitPackItems.size(); i-- > 0;) {
    if (i >= waitPackItems.size()) continue;
    WaitPackItem& entry = waitPackItems[i];
    entry.time += t;
    if (entry.time <= PACK_TIME) continue;
    // Copied before the erase, as entry refers into the vector and is no longer valid afterwards.
    engine::Ref<BaseItem> pill = entry.item;
    waitPackItems.erase(waitPackItems.begin() + static_cast<std::ptrdiff_t>(i));
    if (pill && pill->attachType != AttachType::Pack) Pack(pill.Get());
  }
}

void MedicinePackerItem::Pack(BaseItem* pill) {
  const engine::Vector3 at = pill->GetPosition();
  BaseItem* package = scene::Scene::Instance().CreateItem(pill->itemData()->createIds.front(), at.x, at.y, 0);
  // The pill then stays attached, but its entry is already gone, so it is not tried again until it
  // is attached anew.
  if (!package) return;
  engine::Ref<BaseItem> kept(package);
  // The packer lets go before the package takes the pill, so the pill is never held by both.
  ReleaseAttachItem(pill);
  package->AttachItem(pill, DepthType::Back, AttachType::Pack, false);
  if (!kept) return;
  package->DropDown(at, true);
  const engine::Vector3 burst = package->GetPosition() + BURST_OFFSET;
  ShowNewItemBurst(burst, burst, 1.0f);
}

}  // namespace items::care
