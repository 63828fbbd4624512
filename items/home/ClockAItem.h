#pragma once
// Clocks that show the device's local time, refreshed once every 60 seconds of play: the
// wall clock with its hour and minute hands (a configured number of hours ahead for another
// time zone), and the digital clock with two two-digit numbers.
#include <cstdint>
#include <memory>

#include "core/SpriteAssets.h"
#include "items/framework/BaseItem.h"
#include "items/framework/DigitSprites.h"

namespace items {

// Seconds of play between two readings of the local clock.
inline constexpr float CLOCK_REFRESH_TIME = 60.0f;

class ClockAItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ClockAItem, BaseItem)

 public:
  // ---- fields ----
  float timer = 0.0f;
  engine::Ref<engine::Node> hour;
  engine::Ref<engine::Node> minute;
  // Hours ahead of local time; 0 or less shows local time.
  int32_t difVal = 0;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Replaces the base update: only the refresh runs.
  void LateUpdate() override;

  // The hands for hour `hourVal` (0 to 11) and minute `minuteVal`.
  void UpdateTime(float hourVal, float minuteVal);

 private:
  void UpdateNow();
};

class ClockBItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ClockBItem, BaseItem)

 public:
  // ---- fields ----
  engine::Ref<engine::Node> num1Trans;
  engine::Ref<engine::Node> num2Trans;
  TwoDigits num1Digits;
  TwoDigits num2Digits;
  float timer = 0.0f;
  engine::Ref<core::SpriteAssets> spriteAssets;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;

  // Hours 0 to 23 on "Num1", minutes on "Num2".
  void UpdateTime(float hourVal, float minuteVal);
  // Two digits of `num` on the number node's children "0" and "1".
  void SetNumber(int32_t num, engine::Node* numTrans);

 private:
  void UpdateNow();
};

}  // namespace items
