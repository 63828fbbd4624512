/*
 * A tap flips the door's state at once, starts a timed slide and passes the new state to the
 * partner box; LateUpdate then moves the model over the following frames. Only the state is saved,
 * so a record made in mid-slide holds the end the door is heading for.
 */
#include "items/care/CatMachineItem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "items/care/CatMachineBoxItem.h"
#include "items/care/PetSteps.h"

namespace items::care {

void CatMachineItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  state = archiveData && archiveData->state == static_cast<int32_t>(State::Open) ? State::Open : State::Close;
  // A door saved open is placed there directly, with no slide.
  if (state == State::Open) SetModelX(OPEN_POSITION);
}

void CatMachineItem::LateUpdate() {
  if (anim == Anim::Static) return;
  animTimer += engine::Time::GetDeltaTime();
  // Capped at 1 so a long frame ends exactly on the target. Half a second into opening, t is 0.5
  // and x is 0.71.
  const float t = std::min(1.0f, animTimer / SLIDE_TIME);
  SetModelX(anim == Anim::Open ? engine::Mathf::Lerp(0.0f, OPEN_POSITION, t)
                               : engine::Mathf::Lerp(OPEN_POSITION, 0.0f, t));
  if (t >= 1.0f) anim = Anim::Static;
}

void CatMachineItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  engine::Ref<CatMachineItem> self(this);
  BaseItem::QuicklyTouch(touchEventData);
  // The item may be gone after the base call, so self is tested before any field. Taps during a
  // slide are dropped.
  if (!self || anim != Anim::Static) return;
  if (state == State::Open) {
    state = State::Close;
    anim = Anim::Close;
    core::AudioManager::Instance().PlaySound(core::AudioConst::CAT_DOOR_MOVE_CLOSE, 0);
  } else {
    state = State::Open;
    anim = Anim::Open;
    core::AudioManager::Instance().PlaySound(core::AudioConst::CAT_DOOR_MOVE_OPEN, 0);
  }
  if (auto* box = FindPartner<CatMachineBoxItem>(core::ItemScriptTypeConst::CAT_MACHINE_BOX)) {
    box->SetState(state == State::Open ? CatMachineBoxItem::State::Open : CatMachineBoxItem::State::Close);
  }
  animTimer = 0.0f;
}

void CatMachineItem::SetModelX(float x) {
  if (!model) return;
  const engine::Vector3 p = model->GetLocalPosition();
  model->SetLocalPosition({x, p.y, p.z});
}

void CatMachineItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

}  // namespace items::care
