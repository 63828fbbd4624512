/*
 * curNum is the live digit: Init loads it from the archive data, a touch moves it on and PackData
 * writes it out. Changes go through SetNumber, so the digit and its sprite stay in step.
 */
#include "items/play/SingleNumItem.h"

#include <string>

#include <nlohmann/json.hpp>

#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "items/play/PlayItemSupport.h"

namespace play {

void SingleNumItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  // Copied rather than moved, because data->state is still read below.
  BaseItem::Init(data);
  spriteAssets = model ? model->GetComponent<core::SpriteAssets>() : nullptr;
  engine::Node* num = FindModelChild("Num");
  numSprite = num ? num->GetComponent<engine::SpriteRenderer>() : nullptr;
  SetNumber(data->state);
}

void SingleNumItem::SetNumber(int32_t num) {
  curNum = num >= 0 && num < DIGIT_COUNT ? num : 0;
  ShowNamedSprite(numSprite.Get(), spriteAssets.Get(), std::to_string(curNum));
}

void SingleNumItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  // At 9 this passes 10, which fails SetNumber's range test and becomes 0.
  SetNumber(curNum + 1);
  PlaySound(core::AudioConst::BTN_1);
}

void SingleNumItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  scene::ItemArchiveData::SetJsonObject(obj, core::AttributeName::STATE, curNum);
}

}  // namespace play
