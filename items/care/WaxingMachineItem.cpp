/*
 * Touch events switch a state that LateUpdate reads each frame to shake the model around the local
 * position stored in Init.
 */
#include "items/care/WaxingMachineItem.h"

#include "items/care/GroomingSteps.h"

namespace items::care {

void WaxingMachineItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  if (engine::Node* m = model.Get()) originalPos = m->GetLocalPosition();
}

void WaxingMachineItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (anim == Anim::Shake) ShakeModel(model.Get(), originalPos, SHAKE);
}

void WaxingMachineItem::TouchDown(scene::TouchEventData& touchEventData) {
  anim = Anim::Shake;
  BaseItem::TouchDown(touchEventData);
}

void WaxingMachineItem::TouchUp(scene::TouchEventData& touchEventData) {
  // Set before the model is put to rest, so the next LateUpdate does not shake it again.
  anim = Anim::Static;
  RestModel(model.Get(), originalPos);
  BaseItem::TouchUp(touchEventData);
}

}  // namespace items::care
