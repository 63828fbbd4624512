/*
 * Touching a mouth trigger opens the mouth and starts the effect and sound; leaving that same
 * trigger undoes this, and letting go closes the mouth. The overrides of PlayDragEffect and
 * PlayDragSound are empty, so virtual calls to them stay silent, and the enter handler reaches the
 * working versions by naming BaseItem.
 */
#include "items/care/ToothBrushItem.h"

#include "characters/CharacterItem.h"
#include "core/consts/ZAxisConst.h"
#include "items/care/AnimalBItem.h"

namespace items::care {

namespace {

// Opens or closes the mouth of a character or a pet; false for any other item.
bool SetMouthOpen(BaseItem* item, bool open) {
  if (auto* character = dynamic_cast<characters::CharacterItem*>(item)) {
    character->SetMouthState(open ? characters::Face::MouthState::Open : characters::Face::MouthState::Normal);
    return true;
  }
  if (auto* pet = dynamic_cast<AnimalBItem*>(item)) {
    pet->SetMouthState(open ? PetMouthState::Open : PetMouthState::Normal);
    return true;
  }
  return false;
}

}  // namespace

void ToothBrushItem::OnItemCompTriggerEnter(ColliderData collData) {
  BaseItem::OnItemCompTriggerEnter(collData);
  ItemComponentTrigger* trigger = collData.trigger.Get();
  if (!trigger || trigger->type != ItemComponentTrigger::Type::Mouth) return;
  BaseItem* owner = trigger->owner.Get();
  if (!SetMouthOpen(owner, true)) return;
  targetTrigger = trigger;
  targetItem = owner;
  BaseItem::PlayDragEffect(-core::ZAxisConst::ITEM_INSIDE_EFC, 0);
  BaseItem::PlayDragSound();
}

void ToothBrushItem::OnItemCompTriggerExit(ColliderData collData) {
  BaseItem::OnItemCompTriggerExit(collData);
  ItemComponentTrigger* trigger = collData.trigger.Get();
  // Leaving a trigger other than the one being brushed must not end the brushing.
  if (!trigger || trigger != targetTrigger.Get()) return;
  ResetTarget();
  StopDragSound();
  StopDragEffect();
}

void ToothBrushItem::PlayDragEffect(float, int32_t) {}

void ToothBrushItem::PlayDragSound() {}

void ToothBrushItem::TouchUp(scene::TouchEventData& touchEventData) {
  BaseItem::TouchUp(touchEventData);
  ResetTarget();
}

// With no target both casts in SetMouthOpen yield null, so a repeated call, such as TouchUp after
// an exit, changes no mouth. The mouth has to close before the reference to its owner is dropped.
void ToothBrushItem::ResetTarget() {
  SetMouthOpen(targetItem.Get(), false);
  targetItem = nullptr;
  targetTrigger = nullptr;
}

}  // namespace items::care
