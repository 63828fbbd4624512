/*
 * Prints a numbered card onto a machine that holds no child item. ResetState and ReleaseAttachItem
 * both lead to CreateNumberCard, which makes the card, gives it a number and attaches it.
 * createNumList ties the calls together: Init restores it, a print adds to it, RemoveCreateItem
 * takes a number out and PackData saves it.
 */
#include "items/play/QueuingMachineItem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/consts/AttributeName.h"
#include "items/framework/NumberedItem.h"
#include "scene/Scene.h"

namespace items {

void QueuingMachineItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  // The numbers have to be back before ResetState prints, or a number already out could be given
  // twice.
  if (archiveData && !archiveData->intList.empty()) createNumList = archiveData->intList;
}

void QueuingMachineItem::ResetState() {
  BaseItem::ResetState();
  CreateNumberCard();
}

void QueuingMachineItem::CreateNumberCard() {
  const scene::ItemData* data = itemData();
  if (!data || data->createIds.empty() || !childItems.empty() || createNumList.size() >= numList.size()) return;
  // numList ascends, so the first number missing from createNumList is the lowest free one: with
  // 1, 2 and 4 out it is 3.
  auto next = std::find_if(numList.begin(), numList.end(), [this](int32_t n) {
    return std::find(createNumList.begin(), createNumList.end(), n) == createNumList.end();
  });
  if (next == numList.end()) return;
  engine::Node* point = model ? model->Find("CreatePoint") : nullptr;
  const engine::Vector3 at = point ? point->GetPosition() : GetPosition();
  const std::string& id = data->createIds.front();
  BaseItem* card = cardCreator ? cardCreator(id, at.x, at.y) : scene::Scene::Instance().CreateItem(id, at.x, at.y, 0);
  if (!card) return;
  // The scene gives a kind of the card's script type without a card class the plain item
  // base: only a real card takes a number.
  if (auto* numbered = dynamic_cast<NumberedItem*>(card)) {
    numbered->InitNumber(*next);
    createNumList.push_back(*next);
  }
  AddCreateItem(card);
  AttachItem(card, DepthType::Front, AttachType::Place, false);
}

void QueuingMachineItem::ReleaseAttachItem(BaseItem* item) {
  // The base call comes first: CreateNumberCard prints nothing while childItems still has an
  // entry.
  BaseItem::ReleaseAttachItem(item);
  CreateNumberCard();
}

void QueuingMachineItem::RemoveCreateItem(BaseItem* item) {
  BaseItem::RemoveCreateItem(item);
  auto* numbered = dynamic_cast<NumberedItem*>(item);
  if (!numbered) return;
  auto found = std::find(createNumList.begin(), createNumList.end(), numbered->GetNum());
  if (found != createNumList.end()) createNumList.erase(found);
}

void QueuingMachineItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::INT_LIST] = PackIntList(createNumList);
}

}  // namespace items
