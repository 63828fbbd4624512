/*
 * Settles at the end of a touch whether the item stays on a character or heads back, a return that
 * LateUpdate then carries on frame by frame.
 */
#include "items/care/BreathingMachineItem.h"

#include "characters/CharacterItem.h"
#include "core/consts/AudioConst.h"

namespace items::care {

void BreathingMachineItem::Init(std::shared_ptr<scene::ItemArchiveData> data) { HadRopeItem::Init(std::move(data)); }

void BreathingMachineItem::LateUpdate() {
  BaseItem::LateUpdate();
  UpdatePutBackAnim();
}

void BreathingMachineItem::ResetState() {
  HadRopeItem::ResetState();
  InitPlaceItem();
}

void BreathingMachineItem::TouchUp(scene::TouchEventData& touchEventData) {
  engine::Ref<BreathingMachineItem> self(this);
  HadRopeItem::TouchUp(touchEventData);
  // The base call may end this item's life, so the reference is tested before `parentItem`, which
  // by now reflects the drop, is read.
  if (!self) return;
  if (dynamic_cast<characters::CharacterItem*>(parentItem.Get())) {
    PlayAudio(core::AudioConst::BREATHING_MACHINE, false);
    needBack = false;
  } else {
    PutBackPlaceItem();
  }
}

void BreathingMachineItem::OnReleaseAttachItem(BaseItem* oldParent) {
  HadRopeItem::OnReleaseAttachItem(oldParent);
  RemoveAudioPlayer();
}

}  // namespace items::care
