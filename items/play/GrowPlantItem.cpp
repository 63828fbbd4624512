/*
 * Grows plants in two ways. GrowPlantItem has the scene exchange it for the next kind and then
 * gives the new plant the old one's place, in its parent or on its own. GrowPlantBItem stays the
 * same object and switches child nodes through SetState. Neither class derives from the other, so
 * AsGrowPlant returns null for a GrowPlantBItem.
 */
#include "items/play/GrowPlantItem.h"

#include <nlohmann/json.hpp>

#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "items/framework/DepthSystem.h"
#include "items/framework/NewItemBurst.h"
#include "scene/Scene.h"

namespace play {

namespace {
const engine::Vector3 EXPLODE_OFFSET{0.0f, 0.6f, -1.0f};
const engine::Vector3 BLINK_OFFSET{0.0f, 0.4f, -1.0f};
}  // namespace

void PlayGrowBurst(const engine::Vector3& position) {
  items::ShowNewItemBurst(position + EXPLODE_OFFSET, position + BLINK_OFFSET);
}

GrowPlantItem* AsGrowPlant(items::BaseItem* item) {
  const scene::ItemData* kind = item ? item->itemData() : nullptr;
  if (!kind || kind->scriptType != core::ItemScriptTypeConst::GROW_PLANT) return nullptr;
  return dynamic_cast<GrowPlantItem*>(item);
}

bool GrowPlantItem::CanGrowUp() {
  const scene::ItemData* kind = itemData();
  return kind && !kind->changeIds.empty();
}

items::BaseItem* GrowPlantItem::GrowUp() {
  if (!CanGrowUp()) return nullptr;
  // Parent, depth, attachment and position are copied before ChangeItem, since the exchange may
  // undo them on this plant.
  engine::Ref<BaseItem> parent = parentItem;
  const items::DepthType depthType = depthSystem ? depthSystem->depthType : items::DepthType::Behind;
  const AttachType oldAttachType = attachType;
  const engine::Vector3 position = GetPosition();
  // Only the first entry of changeIds is used; CanGrowUp has made sure there is one.
  BaseItem* grown = scene::Scene::Instance().ChangeItem(this, itemData()->changeIds.front());
  if (!grown) return nullptr;
  if (BaseItem* holder = parent.Get()) {
    holder->AttachItem(grown, depthType, oldAttachType, true);
  } else {
    grown->DropDown(position, true);
  }
  if (grown->depthSystem) grown->depthSystem->SortBaseNode();
  PlayGrowBurst(position);
  return grown;
}

void GrowPlantBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  // Passed by copy, not moved, because data->state is still read below.
  BaseItem::Init(data);
  platform = FindModelChild("Platform");
  state1 = FindModelChild("State1");
  state2 = FindModelChild("State2");
  // A new plant starts small; SetState applies the look whichever state it is.
  state = data && data->state == static_cast<int32_t>(State::State2) ? State::State2 : State::State1;
  SetState(state);
}

void GrowPlantBItem::SetState(State val) {
  state = val;
  core::ZPTransform::SetObjectActive(state1.Get(), state == State::State1);
  core::ZPTransform::SetObjectActive(state2.Get(), state == State::State2);
  core::ZPTransform::SetObjectActive(platform.Get(), state == State::State2);
  // state1 supplies the shape in both states, also while that node is switched off.
  TakeColliderShape(state1.Get(), true);
}

items::BaseItem* GrowPlantBItem::GrowUp() {
  // Once in State2 this check fails, so a second call changes nothing and plays no burst.
  if (!CanGrowUp()) return nullptr;
  SetState(State::State2);
  PlayGrowBurst(GetPosition());
  return this;
}

void GrowPlantBItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

}  // namespace play
