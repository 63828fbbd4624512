#include "items/play/ThermometerBItem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "items/framework/FillSprite.h"
#include "items/play/PlayItemSupport.h"

namespace play {

namespace {
// The saved level is kept about the half-full column, so a record without it reads as half.
constexpr float SAVED_OFFSET = 0.5f;
}  // namespace

void ThermometerBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  engine::Node* fill = FindModelChild("WaterFill");
  waterSprite = fill ? fill->GetComponent<engine::SpriteRenderer>() : nullptr;
  items::InitFillSprite(waterSprite.Get());
  SetFillAmount((data ? data->floatParam1 : 0.0f) + SAVED_OFFSET);
}

void ThermometerBItem::SetFillAmount(float val) {
  fillAmount = std::clamp(val, 0.0f, 1.0f);
  items::SetFillLevel(waterSprite.Get(), fillAmount);
}

void ThermometerBItem::NewRun() { changeTimer = engine::Random::Range(MIN_CHANGE_TIME, MAX_CHANGE_TIME); }

void ThermometerBItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  PlaySound(core::AudioConst::BTN_1);
  // A tap during the wobble lets it run to its end.
  if (anim != Anim::Static) return;
  anim = Anim::Change;
  animTimer = 0.0f;
  NewRun();
  isAdd = engine::Random::Range(0, 2) == 1;
}

void ThermometerBItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (anim != Anim::Change || animTimer >= ANIM_TIME) return;
  const float dt = engine::Time::GetDeltaTime();
  animTimer += dt;
  if (changeTimer > 0.0f) {
    changeTimer -= dt;
    SetFillAmount(fillAmount + (isAdd ? FILL_SPEED : -FILL_SPEED) * dt);
    // At the top or the bottom the column turns at once.
    if (changeTimer <= 0.0f || fillAmount == 1.0f || fillAmount == 0.0f) {
      NewRun();
      isAdd = !isAdd;
    }
  }
  if (animTimer >= ANIM_TIME) {
    anim = Anim::Static;
    animTimer = 0.0f;
  }
}

void ThermometerBItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::FLOAT_PARAM_1] = scene::ItemArchiveData::FloatNumber(fillAmount - SAVED_OFFSET);
}

}  // namespace play
