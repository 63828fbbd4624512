/*
 * Links a tool held at a character's mouth to the dental screen. Entering the mouth trigger opens
 * the mouth and registers the tool; leaving it or letting go runs ResetTarget, which closes the
 * mouth and withdraws the tool. The target field names the one character whose mouth this tool
 * holds open.
 */
#include "items/care/ToothToolItem.h"

#include "core/consts/ItemScriptTypeConst.h"
#include "items/care/MachineSteps.h"
#include "items/framework/ItemComponentTrigger.h"

namespace items::care {

namespace {

using MouthState = characters::Face::MouthState;

}  // namespace

void ToothToolItem::LateUpdate() {
  BaseItem::LateUpdate();
  UpdatePutBackAnim();
}

void ToothToolItem::OnItemCompTriggerEnter(ColliderData collData) {
  HadRopeItem::OnItemCompTriggerEnter(collData);
  ItemComponentTrigger* trigger = collData.trigger.Get();
  if (!trigger || trigger->type != ItemComponentTrigger::Type::Mouth) return;
  auto* character = dynamic_cast<characters::CharacterItem*>(trigger->owner.Get());
  if (!character) return;
  // Passing false closes the former character's mouth but keeps the tool listed on the screen, so
  // moving straight from one mouth to another does not restart the game.
  ResetTarget(false);
  targetItem = character;
  character->SetMouthState(MouthState::Open);
  if (auto* screen = KeepPartner(displayer, core::ItemScriptTypeConst::TOOTH_MACHINE_DISPLAYER)) {
    screen->AddToothTool(this);
  }
}

void ToothToolItem::OnItemCompTriggerExit(ColliderData collData) {
  HadRopeItem::OnItemCompTriggerExit(collData);
  ItemComponentTrigger* trigger = collData.trigger.Get();
  characters::CharacterItem* target = targetItem.Get();
  if (!target || !trigger || trigger->type != ItemComponentTrigger::Type::Mouth) return;
  // If the tool has already gone on to a second character, a late exit from the first must not
  // close the second one's mouth.
  if (trigger->owner.Get() == target) ResetTarget(true);
}

void ToothToolItem::TouchDown(scene::TouchEventData& touchEventData) {
  HadRopeItem::TouchDown(touchEventData);
  needBack = true;
}

void ToothToolItem::PlayDragSound() {}

void ToothToolItem::ResetState() {
  HadRopeItem::ResetState();
  InitPlaceItem();
}

void ToothToolItem::TouchUp(scene::TouchEventData& touchEventData) {
  HadRopeItem::TouchUp(touchEventData);
  PutBackPlaceItem();
  ResetTarget(true);
}

void ToothToolItem::ResetTarget(bool stopDisplayer) {
  if (characters::CharacterItem* target = targetItem.Get()) {
    target->SetMouthState(MouthState::Normal);
    targetItem = nullptr;
  }
  if (!stopDisplayer) return;
  if (auto* screen = KeepPartner(displayer, core::ItemScriptTypeConst::TOOTH_MACHINE_DISPLAYER)) {
    screen->RemoveToothTool(this);
  }
}

}  // namespace items::care
