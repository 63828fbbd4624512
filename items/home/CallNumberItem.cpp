/*
 * Keeps a call number and draws it with two digit sprites. Loading and tapping both go through
 * InitNumber, so the range rule and the redraw live in one place.
 */
#include "items/home/CallNumberItem.h"

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/SpriteAssets.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"

namespace items {

void CallNumberItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  nums = FindTwoDigits(model.Get());
  InitNumber(archiveData ? archiveData->state : 0);
}

void CallNumberItem::InitNumber(int32_t val) {
  // A tap at 10 asks for 11 and gets 1; a saved 0 also becomes 1.
  if (val < MIN_NUM || val > MAX_NUM) val = MIN_NUM;
  num = val;
  ShowTwoDigits(nums, model ? model->GetComponent<core::SpriteAssets>() : nullptr, val);
}

void CallNumberItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  InitNumber(num + 1);
  core::AudioManager::Instance().PlaySound(core::AudioConst::BTN_1, 0);
}

void CallNumberItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = num;
}

}  // namespace items
