/*
 * Queues items attached inside the packing zone and gives each its own timer. LateUpdate advances
 * the timers and hands an item whose wait is over to Pack, which moves it from the machine into a
 * new box. ReleaseAttachItem also takes the item off the queue, so an item lifted away early is
 * not packed.
 */
#include "items/home/PackerItem.h"

#include <algorithm>

#include "core/Trace.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Time.h"
#include "items/framework/NewItemBurst.h"
#include "items/play/PlayItemSupport.h"
#include "scene/Scene.h"

namespace items {

void PackerItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  const scene::ItemData* kind = itemData();
  packPoint = model ? model->FindChild("PackPoint") : nullptr;
  if (packPoint) range = play::FloatParamAt(*this, {kind->scriptParams}, 0);
  if (kind->createIds.empty()) core::Trace::LogError("打包机未配置包装盒物件" + kind->id);
}

bool PackerItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  const bool attached = BaseItem::AttachItem(item, depthType, attachType, updatePosition);
  const scene::ItemData* kind = item ? item->itemData() : nullptr;
  // Packing boxes are attached but not queued; otherwise a box landing on the machine could itself
  // be packed into another box.
  if (!attached || !kind || kind->scriptType == core::ItemScriptTypeConst::PACKING_BOX) return attached;
  if (engine::Node* point = packPoint.Get()) {
    const float x = item->GetPosition().x;
    const float middle = point->GetPosition().x;
    // Both edges belong to the zone: with the middle at 2 and a range of 0.5, x from 1.5 to 2.5 is
    // queued. Items outside it stay attached, unpacked.
    if (x < middle - range || x > middle + range) return attached;
  }
  // An item attached again while waiting keeps its running timer instead of getting a second
  // entry.
  if (!IsContainsItem(item)) waitPackItems.emplace_back(item, 0.0f);
  return attached;
}

bool PackerItem::IsContainsItem(BaseItem* item) const {
  return std::any_of(waitPackItems.begin(), waitPackItems.end(),
                     [item](const WaitPackItem& entry) { return entry.item.Get() == item; });
}

void PackerItem::ReleaseAttachItem(BaseItem* item) {
  auto found = std::find_if(waitPackItems.begin(), waitPackItems.end(),
                            [item](const WaitPackItem& entry) { return entry.item.Get() == item; });
  if (found != waitPackItems.end()) waitPackItems.erase(found);
  BaseItem::ReleaseAttachItem(item);
}

void PackerItem::LateUpdate() {
  const scene::ItemData* kind = itemData();
  if (!kind || kind->createIds.empty()) return;
  const float dt = engine::Time::GetDeltaTime();
  // Walks backwards, so erasing entry i shifts just the entries already visited.
  for (size_t i = waitPackItems.size(); i-- > 0;) {
    // Pack shortens the list through ReleaseAttachItem, so the index is checked again before use.
    if (i >= waitPackItems.size()) continue;
    WaitPackItem& entry = waitPackItems[i];
    entry.time += dt;
    if (entry.time <= PACK_TIME) continue;
    BaseItem* item = entry.item.Get();
    // An item gone from the scene, or packed elsewhere already, waits no more.
    if (!item || item->isDestroy || item->attachType == AttachType::Pack || !Pack(item)) {
      // Pack returns false before it releases the item, so i still names this entry. After a
      // successful Pack the entry is already gone and must not be erased here.
      waitPackItems.erase(waitPackItems.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

bool PackerItem::Pack(BaseItem* item) {
  const scene::ItemData* kind = itemData();
  const scene::ItemData* packed = item->itemData();
  // The item's own box kinds take precedence over the machine's.
  const std::vector<std::string>& boxes = packed && !packed->packIds.empty() ? packed->packIds : kind->createIds;
  const engine::Vector3 at = item->GetPosition();
  BaseItem* box = scene::Scene::Instance().CreateItem(play::RandomId(boxes), at.x, at.y, 0);
  if (!box) return false;
  engine::Ref<BaseItem> made(box);
  // Comes after the box is known to exist, so a failed creation leaves the item on the machine;
  // and before the attach, so the item has left machine and queue when the box takes it.
  ReleaseAttachItem(item);
  box->AttachItem(item, DepthType::Back, AttachType::Pack, false);
  box->DropDown(at, true);
  // The reference is tested again after the drop, before the box's position is read for the burst.
  if (!made) return true;
  const engine::Vector3 fx = box->GetPosition() + EFFECT_OFFSET;
  ShowNewItemBurst(fx, fx);
  return true;
}

}  // namespace items
