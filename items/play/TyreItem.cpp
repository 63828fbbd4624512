/*
 * Picks a loose tyre's picture at set-up and, when its contacts are checked, looks for a car wheel
 * among them. The first one found gets the tyre id, and the item asks for its own removal by
 * event. With no such wheel the base handling runs.
 */
#include "items/play/TyreItem.h"

#include <string>
#include <utility>

#include "core/BaseEvent.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/SpriteAssets.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/ItemComponentTrigger.h"
#include "items/play/CarItem.h"

namespace play {

void TyreItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  const scene::ItemData* kind = itemData();
  if (!model || !kind) return;
  const core::SpriteAssets* assets = model->GetComponent<core::SpriteAssets>();
  auto* renderer = model->GetComponent<engine::SpriteRenderer>();
  if (!assets || !renderer) return;
  // With no such sprite in the list the renderer keeps the picture it has.
  if (std::shared_ptr<engine::Sprite> picture = assets->GetSprite("tyre_" + std::to_string(kind->tyreId))) {
    renderer->SetSprite(std::move(picture));
  }
}

void TyreItem::CheckColls() {
  using TriggerType = items::ItemComponentTrigger::Type;
  const scene::ItemData* kind = itemData();
  // Walks a copy, so the loop does not depend on itemCompColls staying unchanged.
  for (const items::ColliderData& contact : std::vector<items::ColliderData>(itemCompColls)) {
    items::ItemComponentTrigger* trigger = contact.trigger.Get();
    if (!trigger || !kind || (trigger->type != TriggerType::LeftTyre && trigger->type != TriggerType::RightTyre)) {
      continue;
    }
    items::BaseItem* owner = trigger->owner.Get();
    if (!owner || !owner->itemData() || owner->itemData()->scriptType != core::ItemScriptTypeConst::CAR) continue;
    auto* car = dynamic_cast<CarItem*>(owner);
    if (!car) continue;
    // Read before the car is changed, so the event below needs nothing more from archiveData.
    const uint32_t index = archiveData->index;
    car->ChangeTyre(trigger->type == TriggerType::LeftTyre, kind->tyreId);
    core::GlobalEventSystem::Fire(core::BaseEvent(core::GameEvent::REMOVE_ITEM, core::EventValue(index)));
    // Leaves without the base call, so a fitted tyre is not also landed.
    return;
  }
  BaseItem::CheckColls();
}

}  // namespace play
