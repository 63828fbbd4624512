/*
 * Reads the local clock on Init and then once per refresh interval, and passes hour and minute to
 * UpdateTime. One clock turns them into hand angles, the other into digit sprites. Each clock has
 * its own timer, which RefreshDue advances every frame, so the time shown can lag by up to one
 * interval.
 */
#include "items/home/ClockAItem.h"

#include "core/ZPTransform.h"
#include "engine/Time.h"
#include "items/play/PlayItemSupport.h"

namespace items {

namespace {
constexpr float HOURS_ON_DIAL = 12.0f;
constexpr float MINUTES_ON_DIAL = 60.0f;

// Whether a refresh of `timer` is due after this frame's time; restarts it when it is.
bool RefreshDue(float& timer) {
  timer += engine::Time::GetDeltaTime();
  if (timer < CLOCK_REFRESH_TIME) return false;
  // Restarts from zero and drops any overshoot, which is harmless since the time is read afresh
  // and not summed up.
  timer = 0.0f;
  return true;
}
}  // namespace

// ---- ClockAItem ----

void ClockAItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  hour = FindModelChild("Hour");
  minute = FindModelChild("Minute");
  const scene::ItemData* kind = itemData();
  // A missing kind or a parameter that is not a number means no shift.
  difVal = kind ? play::ParseIntParam(kind->scriptParams).value_or(0) : 0;
  UpdateNow();
}

void ClockAItem::UpdateNow() {
  const engine::LocalDateTime now = engine::Time::GetLocalNow();
  UpdateTime(static_cast<float>(now.hour % 12), static_cast<float>(now.minute));
}

void ClockAItem::UpdateTime(float hourVal, float minuteVal) {
  if (difVal > 0) {
    hourVal += static_cast<float>(difVal);
    // With difVal 7 at 9:30, 9 + 7 = 16 becomes 4, and the hour hand turns to -360 * 4.5 / 12 =
    // -135 degrees. A sum of exactly 12 stays, as a full turn looks the same as 0.
    if (hourVal > HOURS_ON_DIAL) hourVal -= HOURS_ON_DIAL;
  }
  core::ZPTransform::SetLocalRotationZ(hour.Get(), -360.0f * (hourVal + minuteVal / MINUTES_ON_DIAL) / HOURS_ON_DIAL);
  core::ZPTransform::SetLocalRotationZ(minute.Get(), -360.0f * minuteVal / MINUTES_ON_DIAL);
}

void ClockAItem::LateUpdate() {
  if (RefreshDue(timer)) UpdateNow();
}

// ---- ClockBItem ----

void ClockBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  spriteAssets = model ? model->GetComponent<core::SpriteAssets>() : nullptr;
  num1Trans = FindModelChild("Num1");
  num2Trans = FindModelChild("Num2");
  UpdateNow();
}

void ClockBItem::UpdateNow() {
  const engine::LocalDateTime now = engine::Time::GetLocalNow();
  UpdateTime(static_cast<float>(now.hour), static_cast<float>(now.minute));
}

void ClockBItem::UpdateTime(float hourVal, float minuteVal) {
  SetNumber(static_cast<int32_t>(hourVal), num1Trans.Get());
  SetNumber(static_cast<int32_t>(minuteVal), num2Trans.Get());
}

void ClockBItem::SetNumber(int32_t num, engine::Node* numTrans) {
  if (!numTrans) return;
  // The digit renderers are looked up once per number node.
  TwoDigits& digits = numTrans == num1Trans.Get() ? num1Digits : num2Digits;
  // Looked up again only while neither digit has been found.
  if (!digits[0] && !digits[1]) digits = FindTwoDigits(numTrans);
  ShowTwoDigits(digits, spriteAssets.Get(), num);
}

void ClockBItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (RefreshDue(timer)) UpdateNow();
}

}  // namespace items
