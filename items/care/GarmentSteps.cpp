/*
 * Stateless helpers around a garment's folded and unfolded forms: one draws the folded sprite,
 * several answer whether a contact, a parent or another item suits the garment, and the last asks
 * for an item's removal by event.
 */
#include "items/care/GarmentSteps.h"

#include "core/BaseEvent.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/ItemTypeConst.h"
#include "core/consts/LayerConst.h"
#include "items/framework/ItemComponentTrigger.h"

namespace items::care {

void ShowFoldSprite(engine::Node* icon, const core::SpriteAssets* assets, int32_t id) {
  if (!icon) return;
  std::shared_ptr<engine::Sprite> sprite = assets ? assets->GetSprite(std::to_string(id)) : nullptr;
  if (auto* renderer = icon->GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(sprite);
  // With a central pivot, a sprite 1.2 high puts the icon at y 0.6 and its lower edge at 0.
  // Without a sprite the icon is emptied and returns to y 0.
  const float half = sprite ? sprite->GetBounds().height * 0.5f : 0.0f;
  icon->SetLocalPosition({0.0f, half, 0.0f});
}

bool IsCarriedHandContact(const BaseItem& garment, bool unfolded, const engine::Collider2D* other) {
  if (!garment.isDrag || !unfolded || !other || !other->GetNode()) return false;
  engine::Node* node = other->GetNode();
  if (node->GetLayer() != core::LayerConst::ITEM_COMPONENT) return false;
  const auto* trigger = node->GetComponent<ItemComponentTrigger>();
  return trigger && (trigger->type == ItemComponentTrigger::Type::LeftHand ||
                     trigger->type == ItemComponentTrigger::Type::RightHand);
}

bool KeepsUnfolded(const BaseItem* parent) {
  // A garment with no parent, or whose parent has no data, is not kept unfolded.
  const scene::ItemData* data = parent ? parent->itemData() : nullptr;
  return data && (data->type == core::ItemTypeConst::HANGER ||
                  data->scriptType == core::ItemScriptTypeConst::CLOTHING_MACHINE);
}

bool GarmentTakesItem(const BaseItem& garment, bool unfolded) { return !unfolded && garment.childItems.empty(); }

bool GarmentHangsOn(const BaseItem& garment, const BaseItem* item) {
  const scene::ItemData* data = item ? item->itemData() : nullptr;
  // Only a garment with a child meeting a hanger gives false; an item without data does not count
  // as a hanger.
  return garment.childItems.empty() || !data || data->type != core::ItemTypeConst::HANGER;
}

engine::SpriteRenderer* SpriteAt(engine::Node* node, const std::string& path) {
  engine::Node* found = node ? node->Find(path) : nullptr;
  return found ? found->GetComponent<engine::SpriteRenderer>() : nullptr;
}

void RemoveFromScene(const BaseItem* item) {
  // The event names the item by its archive index, so an item without archive data fires nothing.
  if (!item || !item->archiveData) return;
  core::GlobalEventSystem::Fire(
      core::BaseEvent(core::GameEvent::REMOVE_ITEM, core::EventValue(item->archiveData->index)));
}

}  // namespace items::care
