/*
 * Drives a three-digit display through SetNumber, which clamps, stores and draws the amount.
 * SwipingCard only arms the animation; LateUpdate then runs the pause and the count-down and
 * finally clears isPlayAnim, which lets the next swipe in.
 */
#include "items/home/POSItem.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/Time.h"
#include "items/play/PlayItemSupport.h"

namespace items {

namespace {
constexpr int32_t DIGITS = 3;
}  // namespace

void POSItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  numTrans = FindModelChild("Num");
  spriteAssets = model ? model->GetComponent<core::SpriteAssets>() : nullptr;
}

void POSItem::SetNumber(int32_t val, engine::Node* display) {
  // Keeps the number within three digits: 1200 becomes 999, a negative amount 0.
  num = std::clamp(val, 0, MAX_SHOWN);
  ShowNumber(numRenders, display, DIGITS, spriteAssets.Get(), num);
}

void POSItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  play::PlaySound("sound_btn_1");
  SetNumber(engine::Random::Range(MIN_NUM, MAX_NUM), numTrans.Get());
}

void POSItem::SwipingCard() {
  if (isPlayAnim) return;
  isPlayAnim = true;
  animStage = 0;
  animTimer = 0.0f;
  // SetNumber overwrites num in every count-down frame, so the interpolation needs this fixed
  // starting amount. From 200, a timer of 0.25 shows 150.
  originalNum = num;
  play::PlaySound("sound_pos");
}

void POSItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!isPlayAnim) return;
  const float dt = engine::Time::GetDeltaTime();
  if (animStage == 0) {
    animTimer += PAUSE_SPEED * dt;
    if (animTimer >= 1.0f) {
      animStage = 1;
      animTimer = 0.0f;
    }
    return;
  }
  animTimer += dt;
  if (animTimer < 1.0f) {
    SetNumber(static_cast<int32_t>(engine::Mathf::Lerp(static_cast<float>(originalNum), 0.0f, animTimer)),
              numTrans.Get());
    return;
  }
  // The branch above stops short of 1, so the exact zero is written here.
  SetNumber(0, numTrans.Get());
  animStage = 0;
  animTimer = 0.0f;
  isPlayAnim = false;
}

}  // namespace items
