/*
 * Treats a patient while the syringe touches one and drains its liquid meanwhile. The two enter
 * handlers choose targetItem and call its Cure once, at contact; LateUpdate then lowers fillAmount
 * as long as targetItem is set. RecoverNormal clears the target when the patient's trigger leaves,
 * the finger lifts or the liquid runs out. An empty syringe takes no new patient.
 */
#include "items/care/NeedleTubingItem.h"

#include <algorithm>

#include "characters/CharacterItem.h"
#include "core/ZPTransform.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Time.h"
#include "items/care/AnimalBItem.h"
#include "items/care/MachineSteps.h"
#include "items/framework/FillSprite.h"
#include "items/framework/ItemComponentTrigger.h"

namespace items::care {

void NeedleTubingItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  waterSprite = TakeFillSprite(*this, "WaterFill");
  if (const scene::ItemData* kind = itemData()) core::ZPTransform::SetSpriteColor(waterSprite.Get(), kind->bodyColor);
  pole = FindModelChild("Pole");
  // Sets only the number; the sprite level and plunger are written by SetFillAmount.
  fillAmount = 1.0f;
}

void NeedleTubingItem::SetFillAmount(float val) {
  fillAmount = val;
  SetFillLevel(waterSprite.Get(), val);
  // At half full the plunger's y is 0.19 * 0.5 + 0.11 = 0.205.
  core::ZPTransform::SetLocalY(pole.Get(), POLE_RANGE * val + POLE_BASE_Y);
}

void NeedleTubingItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!targetItem) return;
  // The floor at 0 keeps a long frame from pushing the level negative, so the empty test below is
  // met exactly.
  SetFillAmount(std::max(0.0f, fillAmount - DRAIN_PER_SECOND * engine::Time::GetDeltaTime()));
  if (fillAmount <= 0.0f) RecoverNormal();
}

void NeedleTubingItem::OnItemTriggerEnter(ColliderData collData) {
  BaseItem::OnItemTriggerEnter(collData);
  BaseItem* item = collData.item.Get();
  if (!HasScriptType(item, core::ItemScriptTypeConst::ANIMAL_B) || fillAmount <= 0.0f) return;
  targetItem = item;
  if (auto* pet = dynamic_cast<AnimalBItem*>(item)) pet->Cure();
}

void NeedleTubingItem::OnItemCompTriggerEnter(ColliderData collData) {
  BaseItem::OnItemCompTriggerEnter(collData);
  const ItemComponentTrigger* trigger = collData.trigger.Get();
  if (!trigger || fillAmount <= 0.0f) return;
  if (trigger->type != ItemComponentTrigger::Type::LeftHand && trigger->type != ItemComponentTrigger::Type::RightHand) {
    return;
  }
  targetItem = trigger->owner.Get();
  if (auto* character = dynamic_cast<characters::CharacterItem*>(targetItem.Get())) character->Cure();
}

void NeedleTubingItem::OnItemCompTriggerExit(ColliderData collData) {
  BaseItem::OnItemCompTriggerExit(collData);
  const ItemComponentTrigger* trigger = collData.trigger.Get();
  // Another character's trigger leaving must not end the treatment of the current patient.
  if (trigger && targetItem && trigger->owner.Get() == targetItem.Get()) RecoverNormal();
}

void NeedleTubingItem::TouchUp(scene::TouchEventData& touchEventData) {
  // Tested after the base call, so RecoverNormal runs only if this item still exists.
  engine::Ref<NeedleTubingItem> self(this);
  BaseItem::TouchUp(touchEventData);
  if (self) RecoverNormal();
}

void NeedleTubingItem::RecoverNormal() { targetItem = nullptr; }

}  // namespace items::care
