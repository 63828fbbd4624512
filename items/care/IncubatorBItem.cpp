/*
 * Warms the first item held, if it is an egg, while the door is shut, and hatches it when the
 * count ends. Attaching, releasing and door changes let the container act first, then call
 * CheckState, which reads the resulting childItems and state and starts or stops the timer.
 */
#include "items/care/IncubatorBItem.h"

#include "engine/Time.h"
#include "items/care/PetEggItem.h"

namespace items::care {

void IncubatorBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  ContainerItem::Init(std::move(data));
  InitCounter(backMask.Get(), backMask.Get());
}

void IncubatorBItem::LateUpdate() {
  ContainerItem::LateUpdate();
  if (!StepCount(engine::Time::GetDeltaTime())) return;
  // CreatePet runs outside code that may remove this incubator, so members are touched afterwards
  // only if the reference still holds.
  engine::Ref<IncubatorBItem> self(this);
  if (PetEggItem* egg = TargetEgg()) egg->CreatePet();
  if (self) SetIncubatorTimer(nullptr);
}

bool IncubatorBItem::CanPlaceOnPoint(BaseItem* item) {
  return ComesFromAbove(item) && ContainerItem::CanPlaceOnPoint(item);
}

bool IncubatorBItem::CanPlaceItem(BaseItem* item) { return IsPetEgg(item); }

bool IncubatorBItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  if (!ContainerItem::AttachItem(item, depthType, attachType, updatePosition)) return false;
  CheckState();
  return true;
}

void IncubatorBItem::ReleaseAttachItem(BaseItem* item) {
  ContainerItem::ReleaseAttachItem(item);
  CheckState();
}

void IncubatorBItem::SetState(State val) {
  ContainerItem::SetState(val);
  CheckState();
}

void IncubatorBItem::SetIncubatorTimer(BaseItem* eggItem) {
  if (eggItem) {
    incubateTimer = PetEggItem::IncubationTime(*eggItem);
    lightAphaAnimTimer = 0.0f;
    ShowLight(true);
  } else {
    incubateTimer = 0.0f;
    ShowLight(false);
  }
  targetItem = eggItem;
  UpdateTime(incubateTimer);
}

void IncubatorBItem::CheckState() {
  BaseItem* first = childItems.empty() ? nullptr : childItems.front().Get();
  // Each call that finds the door shut and an egg first starts from the full time, even if that
  // egg was already counting.
  SetIncubatorTimer(state == State::Close && IsPetEgg(first) ? first : nullptr);
}

}  // namespace items::care
