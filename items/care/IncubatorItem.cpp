/*
 * Carries an egg from attachment to hatching. Attaching an egg loads its incubation time into the
 * timer and remembers it as the target; LateUpdate passes each frame's time to the count and, when
 * that answers true, tells the target egg to create its pet.
 */
#include "items/care/IncubatorItem.h"

#include "engine/Time.h"
#include "items/care/PetEggItem.h"

namespace items::care {

void IncubatorItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  InitCounter(model.Get(), backMask.Get());
}

void IncubatorItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!StepCount(engine::Time::GetDeltaTime())) return;
  if (PetEggItem* egg = TargetEgg()) egg->CreatePet();
}

bool IncubatorItem::CanPlaceOnPoint(BaseItem* item) { return ComesFromAbove(item) && BaseItem::CanPlaceOnPoint(item); }

bool IncubatorItem::CanPlaceItem(BaseItem* item) { return IsPetEgg(item); }

bool IncubatorItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  const bool attached = BaseItem::AttachItem(item, depthType, attachType, updatePosition);
  // The base must accept the item first, so a refused egg leaves the timer and target as they
  // were.
  if (attached && IsPetEgg(item)) {
    incubateTimer = PetEggItem::IncubationTime(*item);
    lightAphaAnimTimer = 0.0f;
    UpdateTime(incubateTimer);
    targetItem = item;
    ShowLight(true);
  }
  return attached;
}

void IncubatorItem::ReleaseAttachItem(BaseItem* item) {
  BaseItem::ReleaseAttachItem(item);
  incubateTimer = 0.0f;
  UpdateTime(0.0f);
  targetItem = nullptr;
  ShowLight(false);
}

}  // namespace items::care
