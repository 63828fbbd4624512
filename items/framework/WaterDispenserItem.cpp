/*
 * Finds the outlet and the stream in the model, tints the stream and keeps a list of the vessels
 * being filled. Adding and removing both end in UpdateWaterState, which drops vessels that are
 * gone and shows the stream if the list still has entries.
 */
#include "items/framework/WaterDispenserItem.h"

#include <algorithm>

#include "core/consts/LayerConst.h"
#include "engine/Collider2D.h"

namespace items {

void WaterDispenserItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  waterOutlet = FindModelChild("WaterOutlet");
  if (engine::Node* outlet = waterOutlet.Get()) InitComponentTrigger(outlet, ItemComponentTrigger::Type::WaterOutlet);
  water = FindModelChild("Water");
  waterSprite = water ? water->GetComponent<engine::SpriteRenderer>() : nullptr;
  const scene::ItemData* kind = itemData();
  // Without a renderer or a kind the stream keeps the colour it has.
  if (engine::SpriteRenderer* stream = waterSprite.Get(); stream && kind) stream->SetColor32(kind->bodyColor);
}

void WaterDispenserItem::InitComponentTrigger(engine::Node* node, ItemComponentTrigger::Type type) {
  InitPartTrigger(this, node, type);
}

void WaterDispenserItem::AddTargetItem(BaseItem* item) {
  // A vessel is listed once however often it registers, so the list shows who is filling, not how
  // many calls came. A null or repeated vessel still refreshes the stream.
  if (item && std::none_of(targetItems.begin(), targetItems.end(),
                           [item](const engine::Ref<BaseItem>& listed) { return listed.Get() == item; })) {
    targetItems.emplace_back(item);
  }
  UpdateWaterState();
}

void WaterDispenserItem::RemoveTargetItem(BaseItem* item) {
  // An unlisted vessel removes nothing, so calling this twice does no harm.
  std::erase_if(targetItems, [item](const engine::Ref<BaseItem>& listed) { return listed.Get() == item; });
  UpdateWaterState();
}

void WaterDispenserItem::UpdateWaterState() {
  // A vessel destroyed while it filled reads null.
  std::erase_if(targetItems, [](const engine::Ref<BaseItem>& listed) { return !listed.Get(); });
  if (engine::Node* stream = water.Get()) stream->SetActive(!targetItems.empty());
}

}  // namespace items
