/*
 * Cycles the button through its modes and passes each change to the dryer. Both a tap and
 * ResetState go through SetBtnState, which stores the mode, updates the archive, informs the dryer
 * and then lights the matching lamp. The dryer is looked up on demand, and the button works
 * without one.
 */
#include "items/care/PetDryerBtnItem.h"

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "items/care/PetDryerItem.h"
#include "items/care/PetSteps.h"

namespace items::care {

namespace {

// Must equal the number of State values, as the tap wraps by it: (3 + 1) % 4 = 0 returns from
// ModelC to None.
constexpr int32_t MODE_COUNT = 4;

// A saved mode the button has, else None.
PetDryerBtnItem::State SavedMode(int32_t saved) {
  // An out-of-range number must not be cast, since no lamp or colour would belong to it.
  if (saved < 0 || saved > static_cast<int32_t>(PetDryerBtnItem::State::ModelC)) return PetDryerBtnItem::State::None;
  return static_cast<PetDryerBtnItem::State>(saved);
}

}  // namespace

void PetDryerBtnItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  btnLight1 = FindModelChild("BtnLight1");
  btnLight2 = FindModelChild("BtnLight2");
  btnLight3 = FindModelChild("BtnLight3");
}

void PetDryerBtnItem::ResetState() {
  BaseItem::ResetState();
  SetBtnState(SavedMode(archiveData ? archiveData->state : 0));
}

void PetDryerBtnItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  engine::Ref<PetDryerBtnItem> self(this);
  BaseItem::QuicklyTouch(touchEventData);
  if (!self) return;
  core::AudioManager::Instance().PlaySound(core::AudioConst::BTN_1, 0);
  SetBtnState(static_cast<State>((static_cast<int32_t>(state) + 1) % MODE_COUNT));
}

void PetDryerBtnItem::SetBtnState(State val) {
  // An unchanged mode does nothing, so resetting to None from None leaves the lamps as they are.
  if (val == state) return;
  state = val;
  if (archiveData) archiveData->state = static_cast<int32_t>(val);
  InitPetDryer();
  // The dryer reads the mode from this button, so state has to be set before this call.
  if (PetDryerItem* dryer = petDryer.Get()) dryer->InitPetDryerState(this);
  if (engine::Node* light = btnLight1.Get()) light->SetActive(val == State::ModelA);
  if (engine::Node* light = btnLight2.Get()) light->SetActive(val == State::ModelB);
  if (engine::Node* light = btnLight3.Get()) light->SetActive(val == State::ModelC);
}

void PetDryerBtnItem::InitPetDryer() {
  if (!petDryer) petDryer = FindPartner<PetDryerItem>(core::ItemScriptTypeConst::PET_DRYER);
}

void PetDryerBtnItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

}  // namespace items::care
