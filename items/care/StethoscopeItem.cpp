/*
 * Listens to one patient at a time, kept in targetItem: a pet through an item contact, or a
 * character through a body contact. Entering starts the listening sound and leaving that same
 * patient stops it. Letting go sends the stethoscope towards its place item and ends the
 * listening.
 */
#include "items/care/StethoscopeItem.h"

#include "core/consts/ItemScriptTypeConst.h"
#include "items/care/MachineSteps.h"
#include "items/framework/ItemComponentTrigger.h"

namespace items::care {

namespace {
bool IsPet(const BaseItem* item) { return HasScriptType(item, core::ItemScriptTypeConst::ANIMAL_B); }
// The character whose chest the contact is.
BaseItem* ChestOwner(const ColliderData& collData) {
  const ItemComponentTrigger* trigger = collData.trigger.Get();
  // Contacts with other parts, or with no trigger, give null and are ignored.
  if (!trigger || trigger->type != ItemComponentTrigger::Type::Body) return nullptr;
  BaseItem* owner = trigger->owner.Get();
  return IsCharacter(owner) ? owner : nullptr;
}
}  // namespace

void StethoscopeItem::Init(std::shared_ptr<scene::ItemArchiveData> data) { HadRopeItem::Init(std::move(data)); }

void StethoscopeItem::LateUpdate() {
  // Calls BaseItem directly, passing over any update of HadRopeItem, and then advances the return
  // itself.
  BaseItem::LateUpdate();
  UpdatePutBackAnim();
}

void StethoscopeItem::ListenTo(BaseItem* patient) {
  // The old patient's sound is stopped before the new one starts; the other way round would
  // silence the new one.
  ResetTargetItem();
  targetItem = patient;
  BaseItem::PlayDragSound();
}

void StethoscopeItem::OnItemTriggerEnter(ColliderData collData) {
  HadRopeItem::OnItemTriggerEnter(collData);
  if (IsPet(collData.item.Get())) ListenTo(collData.item.Get());
}

void StethoscopeItem::OnItemCompTriggerEnter(ColliderData collData) {
  HadRopeItem::OnItemCompTriggerEnter(collData);
  if (BaseItem* owner = ChestOwner(collData)) ListenTo(owner);
}

void StethoscopeItem::OnItemTriggerExit(ColliderData collData) {
  HadRopeItem::OnItemTriggerExit(collData);
  // With two patients touched, the later one is the target; leaving the earlier one must not stop
  // the sound.
  if (targetItem && IsPet(collData.item.Get()) && collData.item.Get() == targetItem.Get()) ResetTargetItem();
}

void StethoscopeItem::OnItemCompTriggerExit(ColliderData collData) {
  HadRopeItem::OnItemCompTriggerExit(collData);
  BaseItem* owner = ChestOwner(collData);
  if (targetItem && owner && owner == targetItem.Get()) ResetTargetItem();
}

void StethoscopeItem::TouchDown(scene::TouchEventData& touchEventData) {
  engine::Ref<StethoscopeItem> self(this);
  HadRopeItem::TouchDown(touchEventData);
  if (self) needBack = true;
}

// Empty so that carrying alone is silent; ListenTo names BaseItem's version to get the sound.
void StethoscopeItem::PlayDragSound() {}

void StethoscopeItem::ResetState() {
  HadRopeItem::ResetState();
  InitPlaceItem();
}

void StethoscopeItem::TouchMove(scene::TouchEventData& touchEventData) { HadRopeItem::TouchMove(touchEventData); }

void StethoscopeItem::TouchUp(scene::TouchEventData& touchEventData) {
  engine::Ref<StethoscopeItem> self(this);
  HadRopeItem::TouchUp(touchEventData);
  // The base release may end the item, and the return must not start on one that is gone.
  if (!self) return;
  PutBackPlaceItem();
  ResetTargetItem();
}

void StethoscopeItem::ResetTargetItem() {
  targetItem = nullptr;
  BaseItem::StopDragSound();
}

void StethoscopeItem::PutBackPlaceItemImmediately() {
  BaseItem* home = placeItem.Get();
  if (!home) return;
  // Leaves its present parent before joining its home, so that two items do not hold it at once;
  // with no home it stays where it is.
  if (BaseItem* parent = parentItem.Get()) parent->ReleaseAttachItem(this);
  home->AttachItem(this, DepthType::Front, AttachType::PlacePoint, true);
}

}  // namespace items::care
