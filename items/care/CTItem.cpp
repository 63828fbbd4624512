#include "items/care/CTItem.h"

#include "core/AudioManager.h"
#include "core/consts/AudioConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "items/care/CTBedItem.h"
#include "items/framework/CheckArea.h"

namespace items::care {

void CTItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  numDic.Init(*this);
  num1Trans = FindModelChild("Num1");
  num2Trans = FindModelChild("Num2");
  num3Trans = FindModelChild("Num3");
  num4Trans = FindModelChild("Num4");
  engine::Node* ecgNode = FindModelChild("ECG");
  ecg = ecgNode ? ecgNode->GetComponent<core::FrameAnimation>() : nullptr;
  btnConfirm = FindModelChild("BtnConfirm");
}

void CTItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!isRunning) return;
  timer += engine::Time::GetDeltaTime();
  if (timer < STEP_TIME) return;
  timer = 0.0f;
  for (int32_t* num : {&num1, &num2, &num3, &num4}) {
    *num = engine::Mathf::Clamp(*num + RandomInclusive(-DRIFT, DRIFT), MIN_NUM, MAX_NUM);
  }
  ShowNumbers();
}

void CTItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  core::AudioManager::Instance().PlaySound(core::AudioConst::BTN_1);
  SetBtnState(btnConfirm.Get(), true);
  if (CTBedItem* partner = KeepPartner(bed, core::ItemScriptTypeConst::CT_BED)) partner->ClickButton();
}

void CTItem::TouchUp(scene::TouchEventData& touchEventData) {
  BaseItem::TouchUp(touchEventData);
  SetBtnState(btnConfirm.Get(), false);
}

void CTItem::IsRunning(bool val) {
  if (isRunning == val) return;
  isRunning = val;
  core::FrameAnimation* trace = ecg.Get();
  if (val) {
    num1 = RandomInclusive(10, 29);
    num2 = RandomInclusive(30, 59);
    num3 = RandomInclusive(60, 89);
    num4 = RandomInclusive(10, 88);
    if (trace) trace->Play(false);
  } else {
    num1 = num2 = num3 = num4 = 0;
    if (trace) {
      trace->GotoFirstFrame();
      trace->Stop();
    }
  }
  ShowNumbers();
  timer = 0.0f;
}

void CTItem::SetNumber(int32_t num, engine::Node* numTrans) { numDic.SetNumber(num, numTrans); }

void CTItem::ShowNumbers() {
  SetNumber(num1, num1Trans.Get());
  SetNumber(num2, num2Trans.Get());
  SetNumber(num3, num3Trans.Get());
  SetNumber(num4, num4Trans.Get());
}

}  // namespace items::care
