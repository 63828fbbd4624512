/*
 * Changes a character's mouth after steady contact during a drag. Entering a mouth trigger stores
 * the character and trigger, restarts the timer and starts the drag effect and sound; LateUpdate
 * counts the contact and makes the change. Leaving that trigger or lifting the finger clears the
 * target.
 */
#include "items/care/LipstickItem.h"

#include <optional>

#include "core/AudioManager.h"
#include "core/EffectManager.h"
#include "core/consts/AudioConst.h"
#include "core/consts/EffectConst.h"
#include "core/consts/PathConst.h"
#include "core/consts/ZAxisConst.h"
#include "engine/Time.h"
#include "items/care/MachineSteps.h"

namespace items::care {

namespace {

constexpr float BLINK_TIME = 3.0f;

}  // namespace

void LipstickItem::LateUpdate() {
  BaseItem::LateUpdate();
  characters::CharacterItem* character = targetItem.Get();
  if (!isDrag || !character) return;
  stayTimer += engine::Time::GetDeltaTime();
  if (stayTimer < CHANGE_AFTER) return;
  // Restarted before the checks below, so a longer hold tries again every half second; once the
  // mouth matches, those tries end without sound or effect.
  stayTimer = 0.0f;
  const scene::ItemData* kind = itemData();
  const std::optional<int32_t> mouthId = kind ? ParseWholeNumber(kind->scriptParams) : std::nullopt;
  if (!mouthId || *mouthId == character->GetMouthId()) return;
  character->ChangeMouth(*mouthId);
  core::AudioManager::Instance().PlaySound(core::AudioConst::BLINK, 0);
  const engine::Vector3 p = character->GetPosition();
  core::EffectManager::Instance().ShowEffect(core::PathConst::EFFECT + core::EffectConst::BLINK_1,
                                             {p.x, p.y + 1.8f, p.z - core::ZAxisConst::ITEM_GAP}, BLINK_TIME);
}

void LipstickItem::OnItemCompTriggerEnter(ColliderData collData) {
  BaseItem::OnItemCompTriggerEnter(collData);
  ItemComponentTrigger* trigger = collData.trigger.Get();
  if (!trigger || trigger->type != ItemComponentTrigger::Type::Mouth) return;
  auto* character = dynamic_cast<characters::CharacterItem*>(trigger->owner.Get());
  if (!character) return;
  targetTrigger = trigger;
  targetItem = character;
  // Time spent on one mouth must not count towards the next.
  stayTimer = 0.0f;
  PlayDragEffect(-core::ZAxisConst::ITEM_INSIDE_EFC, 0);
  PlayDragSound();
}

void LipstickItem::OnItemCompTriggerExit(ColliderData collData) {
  BaseItem::OnItemCompTriggerExit(collData);
  ItemComponentTrigger* trigger = collData.trigger.Get();
  // Only the current mouth's exit counts. Moving from mouth A to B, B's enter can come before A's
  // exit, and that late exit must not clear B.
  if (!trigger || trigger != targetTrigger.Get()) return;
  ResetTarget();
  StopDragSound();
  StopDragEffect();
}

void LipstickItem::TouchUp(scene::TouchEventData& touchEventData) {
  BaseItem::TouchUp(touchEventData);
  ResetTarget();
}

void LipstickItem::ResetTarget() {
  targetItem = nullptr;
  targetTrigger = nullptr;
}

}  // namespace items::care
