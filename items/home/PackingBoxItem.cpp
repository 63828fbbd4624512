/*
 * Hides items attached as packed and shows them again on release. A tap takes one of two paths: a
 * box with contents releases and drops them, then asks for its own removal; an empty one is
 * exchanged for another kind. Either path ends in a burst at the position noted beforehand, while
 * a tap that does neither shows none.
 */
#include "items/home/PackingBoxItem.h"

#include <string>
#include <vector>

#include "core/BaseEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/consts/EffectConst.h"
#include "core/GameEvent.h"
#include "core/Trace.h"
#include "items/framework/DepthSystem.h"
#include "items/framework/NewItemBurst.h"
#include "items/play/PlayItemSupport.h"
#include "scene/Scene.h"

namespace items {

bool PackingBoxItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  const bool attached = BaseItem::AttachItem(item, depthType, attachType, updatePosition);
  // Items attached in another way, such as placed on the box, stay visible.
  if (attached && attachType == AttachType::Pack) item->SetVisible(false);
  return attached;
}

void PackingBoxItem::ReleaseAttachItem(BaseItem* item) {
  // attachType is read before the base release, while the item is still attached.
  if (item && item->attachType == AttachType::Pack) item->SetVisible(true);
  BaseItem::ReleaseAttachItem(item);
}

void PackingBoxItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  const scene::ItemData* kind = itemData();
  // Taken before the box goes or changes: where the contents come out and the burst shows.
  const engine::Vector3 at = GetPosition();
  const std::string effect = kind->effect.empty() ? core::EffectConst::EXPLODE_1 : kind->effect;
  // Contents go first: a filled box is unpacked even if its kind also lists changeIds.
  if (!childItems.empty()) {
    Unpack(at);
  } else if (kind->changeIds.empty() || !Change(at)) {
    return;
  }
  const engine::Vector3 fx = at + EFFECT_OFFSET;
  ShowNewItemBurst(fx, fx, 1.0f, effect);
}

void PackingBoxItem::Unpack(const engine::Vector3& at) {
  // Works on a copy, because releasing items can alter childItems during the walk.
  const std::vector<engine::Ref<BaseItem>> packed = childItems;
  // The last item attached comes out first.
  for (auto it = packed.rbegin(); it != packed.rend(); ++it) {
    BaseItem* item = it->Get();
    if (!item) continue;
    ReleaseAttachItem(item);
    // Out of the box at the size its kind has in the scene.
    const scene::ItemData* kind = item->itemData();
    const float scale = kind ? kind->scale : 1.0f;
    item->SetLocalScale(scale, scale, 1.0f);
    item->SetPosition(at.x, at.y, at.z);
    item->DropDown(at, true);
  }
  core::Trace::Log("包装盒" + (itemData() ? itemData()->id : std::string()) + " " + std::to_string(archiveData->index) +
                   "已拆开，物品已取出");
  // Fired after the loop, so the contents have been released from the box before its removal is
  // requested.
  core::GlobalEventSystem::Fire(core::BaseEvent(core::GameEvent::REMOVE_ITEM, core::EventValue(archiveData->index)));
}

bool PackingBoxItem::Change(const engine::Vector3& at) {
  // From here on the code works with the returned item and the position passed in, not with this
  // box, which has been exchanged.
  BaseItem* changed = scene::Scene::Instance().ChangeItem(this, play::RandomId(itemData()->changeIds));
  if (!changed) return false;
  changed->DropDown(at, true);
  if (changed->depthSystem) changed->depthSystem->SortBaseNode();
  return true;
}

}  // namespace items
