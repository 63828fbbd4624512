/*
 * Passes input and frame time on: a press lights the button and goes to the partner bed, while
 * each late update steps the readings, which IsRunning starts and stops.
 */
#include "items/care/CTItem.h"

#include "core/AudioManager.h"
#include "core/consts/AudioConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Time.h"
#include "items/care/CTBedItem.h"
#include "items/framework/CheckArea.h"

namespace items::care {

void CTItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  readings.Init(*this);
  btnConfirm = FindModelChild("BtnConfirm");
}

void CTItem::LateUpdate() {
  BaseItem::LateUpdate();
  readings.Step(engine::Time::GetDeltaTime());
}

void CTItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  core::AudioManager::Instance().PlaySound(core::AudioConst::BTN_1);
  SetBtnState(btnConfirm.Get(), true);
  // Without a partner bed the press still sounds and lights the button, but nothing is sent in or
  // out.
  if (CTBedItem* partner = KeepPartner(bed, core::ItemScriptTypeConst::CT_BED)) partner->ClickButton();
}

void CTItem::TouchUp(scene::TouchEventData& touchEventData) {
  BaseItem::TouchUp(touchEventData);
  SetBtnState(btnConfirm.Get(), false);
}

void CTItem::IsRunning(bool val) { readings.IsRunning(val); }

}  // namespace items::care
