/*
 * Keeps one randomly chosen item on offer. ResetState, RemoveCreateItem and ReleaseAttachItem all
 * end in CreateItem, which itself decides whether a new item is due, so calling it once too often
 * does no harm. The base call comes first in each, because CreateItem reads the child and created
 * lists as that call leaves them.
 */
#include "items/framework/CreateItemBoxItem.h"

#include <algorithm>

#include "engine/Random.h"
#include "items/framework/DepthSystem.h"
#include "scene/Scene.h"

namespace items {

void CreateItemBoxItem::Init(std::shared_ptr<scene::ItemArchiveData> data) { BaseItem::Init(std::move(data)); }

void CreateItemBoxItem::ResetState() {
  BaseItem::ResetState();
  CreateItem(false);
}

void CreateItemBoxItem::RemoveCreateItem(BaseItem* item) {
  BaseItem::RemoveCreateItem(item);
  CreateItem(true);
}

void CreateItemBoxItem::ReleaseAttachItem(BaseItem* item) {
  BaseItem::ReleaseAttachItem(item);
  CreateItem(true);
}

bool CreateItemBoxItem::IsBeingRemoved() const {
  // Walks from the box up through its parents. A release or removal reported during teardown also
  // leads to CreateItem, and without this check it would put a new item into a box that is going
  // away.
  for (const BaseItem* item = this; item; item = item->parentItem.Get()) {
    if (item->isDestroy || item->IsDestroyPending()) return true;
    const engine::Node* node = item->GetNode();
    if (!node || node->IsDestroyPending()) return true;
  }
  return false;
}

void CreateItemBoxItem::CreateItem(bool needSort) {
  const scene::ItemData* kind = itemData();
  if (!kind || !archiveData || IsBeingRemoved()) return;
  // Entries whose item is gone read null and do not count as an occupant.
  const bool holdsOne = std::any_of(childItems.begin(), childItems.end(),
                                    [](const engine::Ref<BaseItem>& child) { return child.Get() != nullptr; });
  if (holdsOne || kind->createIds.empty()) return;
  // With a createAmount of 3, three recorded items stop creation even when the box is empty.
  if (static_cast<int32_t>(archiveData->createIndexs.size()) >= kind->createAmount) return;

  engine::Node* point = model ? model->Find("CreatePoint") : nullptr;
  const engine::Vector3 at = point ? point->GetPosition() : GetPosition();
  const int32_t pick = engine::Random::Range(0, static_cast<int32_t>(kind->createIds.size()));
  BaseItem* item =
      scene::Scene::Instance().CreateItem(kind->createIds[static_cast<size_t>(pick)], at.x, at.y, 0);
  if (!item) return;
  AttachItem(item, static_cast<DepthType>(kind->placeSortType), static_cast<AttachType>(kind->placeAttachType + 1),
             true);
  item->ResetAngle();
  // Needs the attachment above: the sort starts at the base node of the tree the item hangs in.
  if (needSort && item->depthSystem) item->depthSystem->SortBaseNode();
  AddCreateItem(item);
}

}  // namespace items
