/*
 * Keeps two digits and opens when their sum meets a target from the configuration. ResetState
 * fetches the wheels and restores digits and state; after that TouchDown steps a wheel and
 * CheckNum compares. SetState passes the opening on to the treasure, with isInit telling it
 * whether to jump or slide. An open lock takes no more touches, so its digits stay as they were.
 */
#include "items/play/TreasureKeyItem.h"

#include <nlohmann/json.hpp>

#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "items/framework/CheckArea.h"
#include "items/play/PlayItemSupport.h"
#include "items/play/TreasureItem.h"
#include "scene/Scene.h"
#include "scene/TouchEventData.h"

namespace play {

namespace {
// Configuration fields: first digit, second digit, target sum, treasure id.
constexpr size_t FIELD_NUM1 = 0;
constexpr size_t FIELD_NUM2 = 1;
constexpr size_t FIELD_TARGET = 2;
constexpr size_t FIELD_TREASURE = 3;

// A missing or unreadable field counts as 0.
int32_t IntField(const std::vector<std::string>& fields, size_t i) {
  if (i >= fields.size()) return 0;
  return ParseIntParam(fields[i]).value_or(0);
}

// A digit shown on a wheel: 0 to 9, anything else 0.
int32_t Digit(int32_t val) { return val >= 0 && val < TreasureKeyItem::DIGIT_COUNT ? val : 0; }
}  // namespace

void TreasureKeyItem::ResetState() {
  BaseItem::ResetState();
  spriteAssets = model ? model->GetComponent<core::SpriteAssets>() : nullptr;
  num1Trans = items::TakeCheckAreaChild(*this, "Num1");
  num2Trans = items::TakeCheckAreaChild(*this, "Num2");
  num1Sprite = num1Trans ? num1Trans->GetComponent<engine::SpriteRenderer>() : nullptr;
  num2Sprite = num2Trans ? num2Trans->GetComponent<engine::SpriteRenderer>() : nullptr;
  const scene::ItemData* kind = itemData();
  const std::vector<std::string> fields = SplitParams(kind ? kind->scriptParams : std::string());
  const std::vector<int32_t>& saved = archiveData->intList;
  // Only a list of exactly two numbers counts as saved digits; otherwise the configured ones are
  // used.
  const bool restored = saved.size() == 2;
  targetNum = IntField(fields, FIELD_TARGET);
  treasureId = FIELD_TREASURE < fields.size() ? fields[FIELD_TREASURE] : std::string();
  // The renderers and the sprite list must be fetched by now, as these calls draw at once.
  SetNum1(restored ? saved[0] : IntField(fields, FIELD_NUM1));
  SetNum2(restored ? saved[1] : IntField(fields, FIELD_NUM2));
  // Comes after treasureId is set, because opening looks the treasure up by it. The sum is not
  // checked here, so starting digits that already meet the target wait for a touch.
  SetState(archiveData->state == static_cast<int32_t>(State::Open) ? State::Open : State::Close, true);
}

void TreasureKeyItem::SetNum1(int32_t val) {
  num1 = Digit(val);
  ShowNamedSprite(num1Sprite.Get(), spriteAssets.Get(), std::to_string(num1));
}

void TreasureKeyItem::SetNum2(int32_t val) {
  num2 = Digit(val);
  ShowNamedSprite(num2Sprite.Get(), spriteAssets.Get(), std::to_string(num2));
}

void TreasureKeyItem::SetState(State val, bool isInit) {
  // The state starts as Close, so restoring a closed lock does nothing here.
  if (val == state) return;
  state = val;
  if (state != State::Open) return;
  InitTreasure();
  if (TreasureItem* box = treasure.Get()) box->OpenTreasure(isInit);
}

void TreasureKeyItem::InitTreasure() {
  if (treasure) return;
  // An id that names another kind of item gives null; the lock then opens with no treasure to
  // tell.
  treasure = dynamic_cast<TreasureItem*>(scene::Scene::Instance().GetItemById(treasureId));
}

void TreasureKeyItem::TouchDown(scene::TouchEventData& touchEventData) {
  BaseItem::TouchDown(touchEventData);
  if (state == State::Open) return;
  const engine::Vector2 finger = touchEventData.curPos;
  if (items::CheckAreaHits(finger, num1Trans.Get())) {
    // After 9 the value 10 is outside Digit's range and becomes 0, so the wheel goes round.
    SetNum1(num1 + 1);
  } else if (items::CheckAreaHits(finger, num2Trans.Get())) {
    SetNum2(num2 + 1);
  } else {
    return;
  }
  CheckNum();
  PlaySound(core::AudioConst::BTN_1);
}

void TreasureKeyItem::CheckNum() {
  // With target 10 and digits 3 and 6, one touch on the first wheel gives 4 + 6 and opens the
  // lock. Two digits reach 18 at most.
  if (num1 + num2 == targetNum) SetState(State::Open, false);
}

void TreasureKeyItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
  obj[core::AttributeName::INT_LIST] = PackIntList({num1, num2});
}

}  // namespace play
