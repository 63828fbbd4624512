// Items of the scene: a record made into a live item (the kind's loaded model, a kinematic
// body for draggable kinds, the script type's behaviour, the layer's parent and depth root,
// scale and place), items created and changed at run time, hung on layers and removed with
// their links.
#include <algorithm>
#include <exception>
#include <string>

#include "core/DepthManager.h"
#include "core/ResourceLoader.h"
#include "core/Trace.h"
#include "core/consts/GameConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Prefab.h"
#include "engine/Rigidbody2D.h"
#include "items/framework/BaseItem.h"
#include "items/framework/DepthSystem.h"
#include "scene/ItemFactory.h"
#include "scene/Map.h"
#include "scene/Scene.h"
#include "scene/SceneModel.h"
#include "scene/StorageBox.h"

namespace scene {

namespace {

using GC = core::GameConst;

// The loaded model of that name, or null when this map did not load it.
std::shared_ptr<engine::Prefab> LoadedModel(const std::map<std::string, std::shared_ptr<core::ResourceLoader>>& dic,
                                            const std::string& model) {
  // A name listed with an empty loader counts as not loaded, the same as a name that is not
  // listed.
  auto found = dic.find(model);
  if (found == dic.end() || !found->second) return nullptr;
  return found->second->GetResource<engine::Prefab>();
}

// Gives an empty string for a null item or one without a kind, so log lines can be built without
// testing first.
std::string KindId(const items::BaseItem* item) {
  const ItemData* data = item ? item->itemData() : nullptr;
  return data ? data->id : std::string();
}

}  // namespace

// Returns null when the record, its kind, its model or the item's own Init fails. On success the
// new item takes the place of a live one with the same index. isChange says that this replacement
// is intended.
items::BaseItem* Scene::InitItem(std::shared_ptr<ItemArchiveData> archiveData, bool isChange, bool /*isGameInit*/) {
  if (!archiveData || !archiveData->itemData) return nullptr;
  const std::shared_ptr<ItemData> kind = archiveData->itemData;
  std::shared_ptr<engine::Prefab> prefab = LoadedModel(modelLoaderDic, kind->model);
  if (!prefab) {
    core::Trace::LogError("不存在该模型 " + kind->id + " " + kind->model);
    return nullptr;
  }
  SceneModel& model = SceneModel::Instance();
  const bool isNew = archiveData->index == 0;
  // Index 0 marks a record that was never placed. The number is drawn only after the model was
  // found, so a missing model uses none up.
  if (isNew) archiveData->index = model.GenerateItemIndex();
  const uint32_t index = archiveData->index;

  engine::Node* node = prefab->Instantiate();
  if (!node) {
    core::Trace::LogError("不存在该模型 " + kind->id + " " + kind->model);
    return nullptr;
  }
  // Index 12 of kind "cup" with model "cup_a" is named "12.cup.cup_a".
  node->SetName(std::to_string(index) + "." + kind->id + "." + kind->model);

  engine::Rigidbody2D* body = node->GetComponent<engine::Rigidbody2D>();
  // A draggable kind whose model brings its own body keeps that body and its type; only a missing
  // one is added as kinematic. The body of a kind that cannot be dragged is removed at once,
  // before the behaviour is added and initialised.
  if (kind->canDrag && !body) {
    node->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
  } else if (!kind->canDrag && body) {
    engine::Object::DestroyImmediate(body);
  }

  items::BaseItem* item = ItemFactory::AddItemComponent(node, *kind);
  try {
    item->Init(archiveData);
  } catch (const std::exception& e) {
    // A half-made item would be packed and saved as it is: it goes instead.
    core::Trace::LogError("物件初始化失败：" + kind->id + " " + e.what());
    engine::Object::DestroyImmediate(node);
    return nullptr;
  }
  // The parent comes before scale and place, because a local scale is relative to the parent.
  SetItemParent(item);
  item->SetLocalScale(kind->scale, kind->scale, 1.0f);
  item->SetPosition(archiveData->x, archiveData->y);

  // The new item is not in the list yet, so the lookup can find only its predecessor. In an
  // intended change the old item goes without its links, which the shared record still needs. An
  // unexpected duplicate is logged and removed together with its links.
  if (items::BaseItem* old = GetItem(index)) {
    if (!isChange) core::Trace::LogError("场景出现了重复的物件" + std::to_string(index) + " " + kind->id + " " + KindId(old));
    RemoveItem(old, !isChange);
  }
  AddItem(item);
  // One line per item made during play, as removals have theirs: the world's count can be
  // followed through the log.
  if (isNew) core::Trace::Log("新建物件 " + std::to_string(index) + " " + kind->id + " 地图" + std::to_string(GetMapId()));
  return item;
}

items::BaseItem* Scene::CreateItem(const std::string& id, float pos_x, float pos_y, int32_t layer) {
  std::shared_ptr<ItemData> data = SceneModel::Instance().GetItemData(id);
  if (!data) return nullptr;
  // Checked before a record is made, so a kind this map did not load leaves nothing behind.
  if (!LoadedModel(modelLoaderDic, data->model)) {
    core::Trace::LogError("模型" + data->model + "未预加载");
    return nullptr;
  }
  return InitItem(items::BaseItem::CreateBasicData(data, layer, pos_x, pos_y, false), false, false);
}

// Swaps the kind but keeps the record and its index, so creation links held by other items stay
// right. On success the old item is destroyed and the caller must go on with the returned one; on
// null the old item is still in the scene.
items::BaseItem* Scene::ChangeItem(items::BaseItem* item, const std::string& id) {
  if (!item || !item->archiveData) return nullptr;
  // Only children that are still alive block the change; dead references do not count.
  const bool hasChild = std::any_of(item->childItems.begin(), item->childItems.end(),
                                    [](const engine::Ref<items::BaseItem>& child) { return child.Get() != nullptr; });
  if (hasChild) {
    core::Trace::LogError(std::to_string(item->archiveData->index) + "含有子节点数据，无法改变物件");
    return nullptr;
  }
  std::shared_ptr<ItemData> data = SceneModel::Instance().GetItemData(id);
  if (!data) return nullptr;
  // Checked before the record changes: a record pointing at a kind that was never built
  // would be saved as that kind while the old item stays on screen.
  if (!LoadedModel(modelLoaderDic, data->model)) {
    core::Trace::LogError("不存在该模型 " + data->id + " " + data->model);
    return nullptr;
  }
  std::shared_ptr<ItemArchiveData> record = item->archiveData;
  const float oldX = record->x;
  const float oldY = record->y;
  std::shared_ptr<ItemData> oldKind = record->itemData;
  // InitItem places the item from the record, so the live position is copied there first. A record
  // at x 2.0 whose item now stands at 5.5 gives a new item at 5.5.
  const engine::Vector3 position = item->GetPosition();
  record->x = position.x;
  record->y = position.y;
  record->itemData = data;
  items::BaseItem* changed = InitItem(record, true, false);
  if (!changed) {
    // Building can still fail after the model check, when the instance or Init fails. Kind and
    // place go back, so the record matches the old item again.
    record->itemData = oldKind;
    record->x = oldX;
    record->y = oldY;
  }
  return changed;
}

void Scene::AttachChildNode(items::BaseItem* item, const std::vector<ChildNodeData>& childNodes,
                            core::DepthType depthType) {
  if (!item || !item->archiveData) return;
  // Walks a copy, so the loop stays valid even if attaching changes the list that was passed in.
  for (const ChildNodeData& entry : std::vector<ChildNodeData>(childNodes)) {
    items::BaseItem* child = GetItem(entry.index);
    if (!child) {
      core::Trace::LogWarning(KindId(item) + "物件的子节点丢失：" + std::to_string(entry.index));
      continue;
    }
    // Children must share the parent's layer and map. One that has moved elsewhere is skipped
    // without a log line; only a missing child is reported.
    if (!child->archiveData || child->archiveData->layer != item->archiveData->layer ||
        child->archiveData->mapId != item->archiveData->mapId) {
      continue;
    }
    item->AttachItem(child, depthType, static_cast<items::BaseItem::AttachType>(entry.attachType), true);
  }
}

// Reads the layer from the record, so the record must be up to date before the call. A layer that
// is neither the distance nor the storage box is treated as the scene layer. If the map or box is
// missing, the parent is null, but the depth entry is still made.
void Scene::SetItemParent(items::BaseItem* item) {
  if (!item || !item->archiveData) return;
  core::DepthManager& depth = core::DepthManager::Instance();
  const int32_t layer = item->archiveData->layer;
  if (layer == GC::LAYER_DIST) {
    item->SetParent(map ? map->distLayerItem.Get() : nullptr);
    // Within the distance layer the sun gets its own depth type, Front, while the rest go to
    // Ahead.
    const bool isSun = item->itemData() && item->itemData()->scriptType == core::ItemScriptTypeConst::SUN;
    depth.AddToDistLayer(item->depthSystem.get(), isSun ? core::DepthType::Front : core::DepthType::Ahead);
  } else if (layer == GC::LAYER_STORAGE_BOX) {
    item->SetParent(storageBox ? storageBox->itemTrans.Get() : nullptr);
    depth.AddToStorageBoxLayer(item->depthSystem.get(), core::DepthType::Front);
  } else {
    item->SetParent(map ? map->sceneLayerItem.Get() : nullptr);
    depth.AddToSceneLayer(item->depthSystem.get(), core::DepthType::Behind);
  }
}

void Scene::AttachItemToLayer(items::BaseItem* item, int32_t layer) {
  if (!item) return;
  if (layer == GC::LAYER_STORAGE_BOX) {
    // The layer is set first because SetItemParent picks the parent from it. Items in the storage
    // box carry map id 0 and not the current map's.
    item->SetLayer(GC::LAYER_STORAGE_BOX, 0);
    SetItemParent(item);
    if (storageBox) storageBox->AddItem(item);
  } else {
    item->SetLayer(layer, GetMapId());
    SetItemParent(item);
  }
}

// A linear search that skips dead references and returns the first match; InitItem removes an
// older item with the same index, so one match is expected.
items::BaseItem* Scene::GetItem(uint32_t index) const {
  for (const engine::Ref<items::BaseItem>& ref : items) {
    items::BaseItem* item = ref.Get();
    if (item && item->archiveData && item->archiveData->index == index) return item;
  }
  return nullptr;
}

// GetItemByScriptType: SceneServices.cpp.

void Scene::AddItem(items::BaseItem* item) {
  if (item) items.emplace_back(item);
}

bool Scene::RemoveItem(items::BaseItem* item, bool removeRelationship) {
  if (!item) return false;
  // Marked first: what the removal of its children and creations asks of it (an item box
  // refilling itself) must not put anything new into an item on its way out.
  item->isDestroy = true;
  SceneModel& model = SceneModel::Instance();
  if (removeRelationship) {
    // Works on a copy of the references, because removing a child may change the list, and tests
    // each one, as an earlier removal may already have destroyed it. Children go last to first,
    // each with its own children and links.
    const std::vector<engine::Ref<items::BaseItem>> children = item->childItems;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      if (items::BaseItem* child = it->Get()) RemoveItem(child, true);
    }
    if (const std::shared_ptr<ItemArchiveData> record = item->archiveData) {
      // Index 0 means no creator. A live creator drops the link itself; otherwise the stored data
      // is corrected: for item 12 made by 7, record 7 is checked for the created index 12.
      if (record->createParentIndex != 0) {
        if (items::BaseItem* creator = GetItem(record->createParentIndex)) {
          creator->RemoveCreateItem(item);
        } else {
          model.CheckRedundantData(GetMapId(), record->createParentIndex, RedundantData::DataType::CreateIndex,
                                   record->index, isElevatorExist, isEstateCarExist, isCableCarExist);
        }
      }
      // Copied too, since RemoveCreateItem may change the record's list during the loop. The check
      // for items that are not live runs the other way, on their link back to this creator.
      const std::vector<uint32_t> created = record->createIndexs;
      for (auto it = created.rbegin(); it != created.rend(); ++it) {
        if (items::BaseItem* live = GetItem(*it)) {
          item->RemoveCreateItem(live);
        } else {
          model.CheckRedundantData(GetMapId(), *it, RedundantData::DataType::CreateParentIndex, record->index,
                                   isElevatorExist, isEstateCarExist, isCableCarExist);
        }
      }
    }
  }
  // A swap by ChangeItem passes false and is not logged, because the item's index lives on in its
  // successor.
  if (removeRelationship) {
    const uint32_t index = item->archiveData ? item->archiveData->index : 0;
    core::Trace::Log("移除物件 " + std::to_string(index) + " " + KindId(item) + " 地图" + std::to_string(GetMapId()));
  }
  // The touch and the list entry are released while the pointer is still good; DestroySelf has to
  // come last.
  ReleaseTouchItem(item);
  std::erase_if(items, [item](const engine::Ref<items::BaseItem>& ref) { return ref.Get() == item; });
  item->DestroySelf();
  return true;
}

// An unknown index gives a null item, which RemoveItem turns away without doing anything.
void Scene::RemoveItemByIndex(uint32_t index, bool removeRelationship) { RemoveItem(GetItem(index), removeRelationship); }

}  // namespace scene
