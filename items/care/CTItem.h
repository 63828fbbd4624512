#pragma once
// The CT machine: a touch sends its bed in or out; while the bed is in and carries something
// its four readings drift and its heart trace runs.
#include <cstdint>
#include <memory>

#include "core/FrameAnimation.h"
#include "items/care/MachineSteps.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class CTBedItem;

class CTItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CTItem, BaseItem)

 public:
  static constexpr int32_t MIN_NUM = 0;
  static constexpr int32_t MAX_NUM = 99;
  // Seconds between two drifts of the readings.
  static constexpr float STEP_TIME = 0.2f;
  static constexpr int32_t DRIFT = 2;

  engine::Ref<CTBedItem> bed;
  bool isRunning = false;
  float timer = 0.0f;
  int32_t num1 = 0;
  int32_t num2 = 0;
  int32_t num3 = 0;
  int32_t num4 = 0;
  engine::Ref<engine::Node> num1Trans;
  engine::Ref<engine::Node> num2Trans;
  engine::Ref<engine::Node> num3Trans;
  engine::Ref<engine::Node> num4Trans;
  engine::Ref<engine::Node> btnConfirm;
  // The digit pictures and the renderers of the four displays.
  DigitDisplays numDic;
  engine::Ref<core::FrameAnimation> ecg;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;

  // Starts (fresh readings, the trace once) or stops (zeros, the trace at its start).
  void IsRunning(bool val);
  void SetNumber(int32_t num, engine::Node* numTrans);
  // Draws the four readings.
  void ShowNumbers();
};

}  // namespace items::care
