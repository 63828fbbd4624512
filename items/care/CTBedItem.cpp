/*
 * Slides a bed between two x positions in one second and tells the CT item when to run. A click
 * changes `state` at once and LateUpdate moves the model. The machine is started when the slide
 * ends with a child aboard, or when a child is attached while `state` is Running.
 */
#include "items/care/CTBedItem.h"

#include "core/AudioManager.h"
#include "core/consts/AudioConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "items/care/CTItem.h"
#include "items/care/MachineSteps.h"

namespace items::care {

CTBedItem::CTBedItem() : LEFT_X(-1.8f) {}

void CTBedItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!isPlayAnim) return;
  timer += engine::Time::GetDeltaTime();
  if (engine::Node* m = model.Get()) {
    const engine::Vector3 at = m->GetLocalPosition();
    m->SetLocalPosition({engine::Mathf::Lerp(curVal, targetVal, timer), at.y, at.z});
  }
  if (timer < 1.0f) return;
  isPlayAnim = false;
  if (state != State::Running) {
    IsCTRunning(false);
  } else if (HoldsChild(*this)) {
    IsCTRunning(true);
  }
}

bool CTBedItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  const bool attached = BaseItem::AttachItem(item, depthType, attachType, updatePosition);
  if (attached && state == State::Running && HoldsChild(*this)) IsCTRunning(true);
  return attached;
}

void CTBedItem::ReleaseAttachItem(BaseItem* item) {
  BaseItem::ReleaseAttachItem(item);
  // Asked after the base call, so the machine goes on if a child is still aboard.
  if (!HoldsChild(*this)) IsCTRunning(false);
}

void CTBedItem::ClickButton() {
  // A click in mid-slide only sounds the error, so each slide starts from an end position.
  if (isPlayAnim) {
    core::AudioManager::Instance().PlaySound(core::AudioConst::ERROR);
    return;
  }
  if (state == State::Running) {
    curVal = LEFT_X;
    targetVal = RIGHT_X;
    // Stopping comes before the bed moves, whereas starting waits for the slide to end.
    IsCTRunning(false);
    state = State::Static;
  } else {
    curVal = RIGHT_X;
    targetVal = LEFT_X;
    state = State::Running;
  }
  core::AudioManager::Instance().PlaySound(core::AudioConst::CT_BED_1);
  isPlayAnim = true;
  timer = 0.0f;
}

void CTBedItem::IsCTRunning(bool val) {
  if (CTItem* machine = KeepPartner(ct, core::ItemScriptTypeConst::CT)) machine->IsRunning(val);
}

void CTBedItem::SetState(State val) {
  if (val != state) state = val;
}

}  // namespace items::care
