/*
 * Moves the table between three heights through a cycle of four states and switches the room's
 * display and monitor with the character lying on it. A tap picks the next state and sets curVal
 * and targetVal, and LateUpdate carries the model between them. ResetState places the model
 * directly from the archive instead. AttachItem and ReleaseAttachItem look up the partner items
 * and act only on those found.
 */
#include "items/care/OperationBedItem.h"

#include <nlohmann/json.hpp>

#include "characters/CharacterItem.h"
#include "core/AudioManager.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "items/care/MachineSteps.h"
#include "items/care/OperationECGItem.h"
#include "items/framework/OperationDisplay.h"

namespace items::care {

OperationBedItem::OperationBedItem() : Y_1(1.45f), Y_2(1.75f), Y_3(2.05f) {}

void OperationBedItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!isPlayAnim) return;
  // The timer is both seconds elapsed and the fraction of the way, so each move lasts one second.
  timer += engine::Time::GetDeltaTime();
  if (engine::Node* m = model.Get()) {
    const engine::Vector3 at = m->GetLocalPosition();
    m->SetLocalPosition({at.x, engine::Mathf::Lerp(curVal, targetVal, timer), at.z});
  }
  if (timer >= 1.0f) isPlayAnim = false;
}

void OperationBedItem::ResetState() {
  BaseItem::ResetState();
  // Without an archive the value is 0, the low position.
  SetState(SavedEnum(archiveData ? archiveData->state : 0, State::Y_2_1));
}

void OperationBedItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  // Taps during a move are dropped, so curVal below matches where the model really stands.
  if (isPlayAnim) return;
  // Must be read before the state steps. From Y_1, curVal is 1.45 and targetVal becomes 1.75;
  // further taps go to 2.05, 1.75 and back to 1.45.
  curVal = HeightOf(state);
  switch (state) {
    case State::Y_1:
      state = State::Y_2_3;
      break;
    case State::Y_2_3:
      state = State::Y_3;
      break;
    case State::Y_3:
      state = State::Y_2_1;
      break;
    case State::Y_2_1:
      state = State::Y_1;
      break;
  }
  targetVal = HeightOf(state);
  core::AudioManager::Instance().PlaySound(core::AudioConst::OPERATION_BED_1);
  timer = 0.0f;
  isPlayAnim = true;
}

bool OperationBedItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  if (!BaseItem::AttachItem(item, depthType, attachType, updatePosition)) return false;
  // Other items may lie here too, but leave the display and monitor alone.
  if (!IsCharacter(item)) return true;
  if (OperationDisplay* display = Display()) {
    // A restored arrangement shows the display at once; a child laid down brings it sliding.
    if (updatePosition) {
      display->SetRunningState();
    } else {
      display->OpenDisplayer();
    }
  }
  if (OperationECGItem* monitor = KeepPartner(ecg, core::ItemScriptTypeConst::OPERATION_ECG)) monitor->IsRunning(true);
  return true;
}

void OperationBedItem::ReleaseAttachItem(BaseItem* item) {
  BaseItem::ReleaseAttachItem(item);
  if (!IsCharacter(item)) return;
  if (auto* child = dynamic_cast<characters::CharacterItem*>(item)) {
    child->ChangeFaceAnimation(characters::Face::State::Happy);
  }
  if (OperationDisplay* display = Display()) display->CloseDisplayer();
  if (OperationECGItem* monitor = KeepPartner(ecg, core::ItemScriptTypeConst::OPERATION_ECG)) monitor->IsRunning(false);
}

void OperationBedItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // The state already names the target during a move, so a save made midway restores the table at
  // the end height.
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

void OperationBedItem::SetState(State val) {
  state = val;
  if (engine::Node* m = model.Get()) {
    const engine::Vector3 at = m->GetLocalPosition();
    m->SetLocalPosition({at.x, HeightOf(val), at.z});
  }
}

float OperationBedItem::HeightOf(State val) const {
  switch (val) {
    case State::Y_1:
      return Y_1;
    case State::Y_3:
      return Y_3;
    // Both middle states share one height; they differ only in which way the next tap goes.
    default:
      return Y_2;
  }
}

OperationDisplay* OperationBedItem::Display() {
  // The partner is held as a plain BaseItem, so the cast decides whether it can be used as a
  // display.
  return dynamic_cast<OperationDisplay*>(KeepPartner(displayer, core::ItemScriptTypeConst::OPERATION_DISPLAYER));
}

}  // namespace items::care
