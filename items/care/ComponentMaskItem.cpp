/*
 * Init finds the nodes, renderers and sprite lists of the four pieces and loads their saved ids,
 * and ResetState then draws them. InitMask is the one path to the screen: it stores the ids and
 * hands each piece to ShowComponent. PackData writes the same componentIds back, so what is saved
 * is what was last set.
 */
#include "items/care/ComponentMaskItem.h"

#include <nlohmann/json.hpp>

#include "core/consts/AttributeName.h"

namespace items::care {

void ComponentMaskItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  // The first piece is the model node itself, so the child names run one behind the fields: comp2
  // is "Component1".
  comp1 = model;
  if (model) {
    comp2 = model->FindChild("Component1");
    comp3 = model->FindChild("Component2");
    comp4 = model->FindChild("Component3");
  }
  auto renderer = [](const engine::Ref<engine::Node>& node) {
    return node ? node->GetComponent<engine::SpriteRenderer>() : nullptr;
  };
  auto assets = [](const engine::Ref<engine::Node>& node) {
    return node ? node->GetComponent<core::SpriteAssets>() : nullptr;
  };
  compSprite1 = renderer(comp1);
  compSprite2 = renderer(comp2);
  compSprite3 = renderer(comp3);
  compSprite4 = renderer(comp4);
  compAssets1 = assets(comp1);
  compAssets2 = assets(comp2);
  compAssets3 = assets(comp3);
  compAssets4 = assets(comp4);
  // A list of another length (a damaged record) falls back to the first sprites.
  if (archiveData && archiveData->intList.size() == COMPONENT_COUNT) {
    componentIds = archiveData->intList;
  } else {
    componentIds.assign(COMPONENT_COUNT, 0);
  }
}

void ComponentMaskItem::ResetState() {
  BaseItem::ResetState();
  // Indexes 0 to 3 exist because both branches of Init leave COMPONENT_COUNT entries.
  InitMask(componentIds[0], componentIds[1], componentIds[2], componentIds[3]);
}

void ComponentMaskItem::InitMask(int32_t id1, int32_t id2, int32_t id3, int32_t id4) {
  // The ids arrive by value, so replacing the vector they were read from in ResetState does not
  // disturb them.
  componentIds = {id1, id2, id3, id4};
  // The first piece passes no position list: moving the model node would shift the whole mask.
  ShowComponent(comp1.Get(), compSprite1.Get(), compAssets1.Get(), id1, nullptr);
  ShowComponent(comp2.Get(), compSprite2.Get(), compAssets2.Get(), id2, &comp2Pos);
  ShowComponent(comp3.Get(), compSprite3.Get(), compAssets3.Get(), id3, &comp3Pos);
  ShowComponent(comp4.Get(), compSprite4.Get(), compAssets4.Get(), id4, &comp4Pos);
}

void ComponentMaskItem::ShowComponent(engine::Node* node, engine::SpriteRenderer* sprite,
                                      const core::SpriteAssets* assets, int32_t id,
                                      const std::vector<engine::Vector2>* positions) {
  // A negative id (an edited record) shows nothing and moves nothing.
  if (sprite) sprite->SetSprite(id >= 0 && assets ? assets->GetSprite(id) : nullptr);
  // An index past the position list still changes the sprite but leaves the piece where it was.
  // For comp3, id 6 moves it to y 0.08, while id 7 has no entry.
  if (!node || !positions || id < 0 || static_cast<size_t>(id) >= positions->size()) return;
  const engine::Vector2 at = (*positions)[static_cast<size_t>(id)];
  const engine::Vector3 p = node->GetLocalPosition();
  node->SetLocalPosition({at.x, at.y, p.z});
}

void ComponentMaskItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::INT_LIST] = PackIntList(componentIds);
}

}  // namespace items::care
