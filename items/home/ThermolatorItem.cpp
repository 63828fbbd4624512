/*
 * Keeps a number within a range and shows it on two digit sprites, with two buttons that change it
 * by one. Init reads the range from the kind before restoring the saved number, because SetNumber
 * clamps to that range. Button presses go through the same SetNumber, so the stored value and the
 * digits change together.
 */
#include "items/home/ThermolatorItem.h"

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/consts/AttributeName.h"
#include "engine/Math.h"
#include "items/framework/CheckArea.h"
#include "items/play/PlayItemSupport.h"
#include "scene/TouchEventData.h"

namespace items {

void ThermolatorItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  spriteAssets = model ? model->GetComponent<core::SpriteAssets>() : nullptr;
  numTrans = FindModelChild("Num");
  btnUp = TakeCheckAreaChild(*this, "BtnUp");
  btnDown = TakeCheckAreaChild(*this, "BtnDown");
  if (const scene::ItemData* kind = itemData()) {
    const std::vector<std::string> range = play::SplitParams(kind->scriptParams);
    // The range is replaced only when there are exactly two parts and both parse: "18,30" gives 18
    // to 30, while "18" alone keeps the defaults.
    if (range.size() == 2) {
      const std::optional<int32_t> min = play::ParseIntParam(range[0]);
      const std::optional<int32_t> max = play::ParseIntParam(range[1]);
      if (min && max) {
        MIN_TEMPATURE = *min;
        MAX_TEMPATURE = *max;
      }
    }
  }
  // A saved 0 stands for a value never set, so the digits stay as the model has them. With the
  // default range, the first press on either button then gives 20.
  if (archiveData && archiveData->state != 0) SetNumber(archiveData->state, numTrans.Get());
}

void ThermolatorItem::SetNumber(int32_t num, engine::Node* numNode) {
  if (num < MIN_TEMPATURE) num = MIN_TEMPATURE;
  if (num > MAX_TEMPATURE) num = MAX_TEMPATURE;
  temprature = num;
  // The digits are looked up on the first call only; a different numNode passed later has no
  // effect on them.
  if (!digitsTaken) {
    numRenders = FindTwoDigits(numNode);
    digitsTaken = true;
  }
  // Two digits: a leading "0" below 10, the first two figures above 99. The digit set has no
  // picture of a minus sign, so a value below 0 leaves the digits as they were.
  if (num < 0) return;
  // Only the picture is shortened: 125 shows as 12, while temprature keeps 125.
  int32_t shown = num;
  while (shown > 99) shown /= 10;
  ShowTwoDigits(numRenders, spriteAssets.Get(), shown);
}

void ThermolatorItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  const engine::Vector2 at = touchEventData.curPos;
  engine::Node* pressed = nullptr;
  int32_t step = 0;
  // The up button is tested first and wins where both areas are hit.
  if (CheckAreaHits(at, btnUp.Get())) {
    pressed = btnUp.Get();
    step = 1;
  } else if (CheckAreaHits(at, btnDown.Get())) {
    pressed = btnDown.Get();
    step = -1;
  } else {
    return;
  }
  play::PlaySound("sound_btn_1");
  // At a limit the press still clicks and moves the button, but 40 + 1 is clamped back to 40.
  SetNumber(temprature + step, numTrans.Get());
  SetBtnState(pressed, true);
}

void ThermolatorItem::TouchUp(scene::TouchEventData& touchEventData) {
  BaseItem::TouchUp(touchEventData);
  // Both buttons are raised because the pressed one is not remembered.
  SetBtnState(btnUp.Get(), false);
  SetBtnState(btnDown.Get(), false);
}

void ThermolatorItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = temprature;
}

}  // namespace items
