/*
 * Times how long the spray stays on one character and applies the change once that time is full.
 * While the item is dragged, LateUpdate refreshes the target through FindTarget, which shares
 * targetObject, targetItem and stayTime with ClearTarget. Letting go clears the target before the
 * base handles the touch.
 */
#include "items/care/Face1aSprayItem.h"

#include "characters/CharacterItem.h"
#include "engine/Time.h"
#include "items/care/AimedToolSteps.h"
#include "items/framework/NewItemBurst.h"

namespace items::care {

void Face1aSprayItem::FindTarget() {
  AimAtCharacter(*this, AIM_OFFSET, AIM_SIZE, &FaceOwner, targetObject, targetItem, stayTime);
}

void Face1aSprayItem::ClearTarget() { DropAimedTarget(targetObject, targetItem, stayTime); }

void Face1aSprayItem::LateUpdate() {
  engine::Ref<Face1aSprayItem> self(this);
  BaseItem::LateUpdate();
  if (!self) return;
  if (isDrag) FindTarget();
  auto* character = dynamic_cast<characters::CharacterItem*>(targetItem.Get());
  // With frames of 0.4 s the timer reads 0.4, 0.8, 1.2: the third frame fires, and the fourth
  // stops here because 1.2 is past 1.0.
  if (!character || !targetObject || stayTime >= SPRAY_TIME) return;
  stayTime += engine::Time::GetDeltaTime();
  if (stayTime < SPRAY_TIME) return;
  // Once per target: the timer now stays at or above SPRAY_TIME.
  character->IsIll(true);
  if (const scene::ItemData* kind = itemData()) character->ChangeHeadColor(kind->color);
  const engine::Vector3 at = character->GetPosition();
  ShowNewItemBurst(at + EXPLODE_OFFSET, at + BLINK_OFFSET, EXPLODE_TIME);
}

void Face1aSprayItem::PlayDragEffect(float z, int32_t sortType) {
  BaseItem::PlayDragEffect(z, sortType);
  TintDragEffectWithColor(*this);
}

void Face1aSprayItem::TouchUp(scene::TouchEventData& touchEventData) {
  ClearTarget();
  BaseItem::TouchUp(touchEventData);
}

}  // namespace items::care
