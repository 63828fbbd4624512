/*
 * Holds on to a newly seated character until it stops moving, then hides its body and hair once.
 * AttachItem stores the reference, LateUpdate polls it each frame, and ReleaseAttachItem drops it
 * and shows both again.
 */
#include "items/play/ArmourItem.h"

namespace play {

void ArmourItem::LateUpdate() {
  BaseItem::LateUpdate();
  characters::CharacterItem* character = characterItem.Get();
  if (!character || !character->IsStatic()) return;
  character->SetBodyVisible(false);
  character->SetHairVisible(false);
  // Clearing the reference ends the polling, so hiding runs once per seating; a character still
  // moving keeps it and is tested again next frame.
  characterItem = nullptr;
}

bool ArmourItem::CanSit(BaseItem* item) { return BaseItem::CanSit(item) && items::IsCharacter(item); }

bool ArmourItem::AttachItem(BaseItem* item, items::DepthType depthType, AttachType attachType, bool updatePosition) {
  const bool attached = BaseItem::AttachItem(item, depthType, attachType, updatePosition);
  if (attached && items::IsCharacter(item)) characterItem = dynamic_cast<characters::CharacterItem*>(item);
  return attached;
}

void ArmourItem::ReleaseAttachItem(BaseItem* item) {
  BaseItem::ReleaseAttachItem(item);
  auto* character = items::IsCharacter(item) ? dynamic_cast<characters::CharacterItem*>(item) : nullptr;
  if (!character) return;
  // Taken out before it settled: nothing is hidden later.
  if (characterItem.Get() == character) characterItem = nullptr;
  character->SetBodyVisible(true);
  character->SetHairVisible(true);
}

}  // namespace play
