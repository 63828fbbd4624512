/*
 * Trigger contacts drive the paddle: entering a character's body makes that character the target,
 * starts the shaking, sound and effect, and adds the paddle to the monitor. Leaving that body or
 * letting go undoes all of it through StopTargetItemShake. Only one target is held at a time, so a
 * new body first releases the old one.
 */
#include "items/care/DefibrillatorItem.h"

#include "core/AudioManager.h"
#include "core/consts/AudioConst.h"
#include "core/consts/GameConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "items/care/MachineSteps.h"
#include "items/framework/ItemComponentTrigger.h"

namespace items::care {

namespace {
// The working effect sits just behind the paddle.
constexpr float EFFECT_Z = 0.0004f;

// The character whose body trigger the contact is, when it is not in the storage box.
characters::CharacterItem* BodyOwner(const ColliderData& collData) {
  // A contact with another kind of trigger, or with an owner that is no character, gives null,
  // which both trigger handlers ignore.
  const ItemComponentTrigger* trigger = collData.trigger.Get();
  if (!trigger || trigger->type != ItemComponentTrigger::Type::Body) return nullptr;
  BaseItem* owner = trigger->owner.Get();
  if (!IsCharacter(owner)) return nullptr;
  return dynamic_cast<characters::CharacterItem*>(owner);
}
}  // namespace

void DefibrillatorItem::Init(std::shared_ptr<scene::ItemArchiveData> data) { HadRopeItem::Init(std::move(data)); }

void DefibrillatorItem::LateUpdate() {
  BaseItem::LateUpdate();
  UpdatePutBackAnim();
}

void DefibrillatorItem::OnItemCompTriggerEnter(ColliderData collData) {
  characters::CharacterItem* owner = BodyOwner(collData);
  if (!owner || (owner->archiveData && owner->archiveData->layer == core::GameConst::LAYER_STORAGE_BOX)) return;
  // Passing false stops only the old character; the monitor keeps this paddle listed, so its run
  // goes on without a reset.
  StopTargetItemShake(false);
  targetItem = owner;
  owner->isPlayShakeAnim = true;
  // The base versions are named outright because this class overrides both with empty bodies; a
  // plain call would do nothing.
  BaseItem::PlayDragSound();
  BaseItem::PlayDragEffect(EFFECT_Z, 0);
  if (auto* monitor = KeepPartner(displayer, core::ItemScriptTypeConst::DEFIBRILLATOR_DISPLAYER)) {
    monitor->AddTarget(this);
  }
}

void DefibrillatorItem::OnItemCompTriggerExit(ColliderData collData) {
  if (!targetItem) return;
  characters::CharacterItem* owner = BodyOwner(collData);
  // Bodies can overlap: when the paddle enters B before leaving A, the target is already B, and
  // the late exit from A must not stop it.
  if (owner && owner == targetItem.Get()) StopTargetItemShake(true);
}

void DefibrillatorItem::TouchDown(scene::TouchEventData& touchEventData) {
  HadRopeItem::TouchDown(touchEventData);
  needBack = true;
  core::AudioManager::Instance().PlaySound(core::AudioConst::DEFIBRILLATOR_TAKE, 0);
}

void DefibrillatorItem::PlayDragEffect(float /*z*/, int32_t /*sortType*/) {}
void DefibrillatorItem::PlayDragSound() {}

void DefibrillatorItem::ResetState() {
  HadRopeItem::ResetState();
  InitPlaceItem();
}

void DefibrillatorItem::TouchUp(scene::TouchEventData& touchEventData) {
  // The base handling of the release may destroy this item; the reference shows whether it still
  // exists before its members are used again.
  engine::Ref<DefibrillatorItem> self(this);
  HadRopeItem::TouchUp(touchEventData);
  if (!self) return;
  PutBackPlaceItem();
  StopTargetItemShake(true);
}

void DefibrillatorItem::StopTargetItemShake(bool stopDisplayer) {
  // The target may have been destroyed while held, so it is checked before the call; the reference
  // is cleared either way.
  if (characters::CharacterItem* target = targetItem.Get()) target->StopShakeAnim();
  targetItem = nullptr;
  if (!stopDisplayer) return;
  BaseItem::StopDragSound();
  BaseItem::StopDragEffect();
  if (auto* monitor = KeepPartner(displayer, core::ItemScriptTypeConst::DEFIBRILLATOR_DISPLAYER)) {
    monitor->RemoveTarget(this);
  }
}

}  // namespace items::care
