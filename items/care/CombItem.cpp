/*
 * Each frame of a drag picks one pet contact out of itemColls and compares it with targetColl: a
 * different contact restarts collTimer, the same one adds the frame time until the pet is told to
 * turn clean. Touch down and touch up both clear that pair, so time gathered in one drag does not
 * count in the next.
 */
#include "items/care/CombItem.h"

#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Time.h"
#include "items/care/AnimalBItem.h"

namespace items::care {

namespace {

// Collider and item must both match; two empty contacts are equal, so staying off every pet is not
// a change.
bool SameContact(const ColliderData& a, const ColliderData& b) {
  return a.coll.Get() == b.coll.Get() && a.item.Get() == b.item.Get();
}

}  // namespace

void CombItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!isDrag) return;
  // The nearest pet touched: the smallest z, the first of equals.
  const ColliderData* chosen = nullptr;
  float chosenZ = 0.0f;
  for (const ColliderData& contact : itemColls) {
    const BaseItem* item = contact.item.Get();
    const engine::Collider2D* coll = contact.coll.Get();
    const scene::ItemData* kind = item ? item->itemData() : nullptr;
    if (!coll || !kind || kind->scriptType != core::ItemScriptTypeConst::ANIMAL_B) continue;
    const float z = coll->GetNode()->GetPosition().z;
    if (!chosen || z < chosenZ) {
      chosen = &contact;
      chosenZ = z;
    }
  }
  const ColliderData none;
  if (!SameContact(chosen ? *chosen : none, targetColl)) {
    targetColl = chosen ? *chosen : none;
    collTimer = 0.0f;
    return;
  }
  if (!targetColl.coll) return;
  // The frame that picked the pet returned above uncounted. At 0.25 s a frame, the fourth frame
  // after it reaches CLEAN_AFTER.
  collTimer += engine::Time::GetDeltaTime();
  if (collTimer < CLEAN_AFTER) return;
  if (auto* pet = dynamic_cast<AnimalBItem*>(targetColl.item.Get())) pet->TurnToClean();
}

void CombItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  ResetTargetAnimal();
}

void CombItem::TouchUp(scene::TouchEventData& touchEventData) {
  BaseItem::TouchUp(touchEventData);
  ResetTargetAnimal();
}

void CombItem::ResetTargetAnimal() {
  targetColl = ColliderData();
  collTimer = 0.0f;
}

}  // namespace items::care
