#pragma once
// The defibrillator's monitor: while any paddle touches a body it shows three heart-rate
// readings that rest and drift in a 1.4 s rhythm and plays its ECG trace; "00" otherwise.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/FrameAnimation.h"
#include "items/care/MachineSteps.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class DefibrillatorDisplayerItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(DefibrillatorDisplayerItem, BaseItem)

 public:
  static constexpr int32_t MIN_NUM = 60;
  static constexpr int32_t MAX_NUM = 99;
  // The first readings of a run.
  static constexpr int32_t START_MIN = 70;
  static constexpr int32_t START_MAX = 88;
  // The readings rest this long in each cycle, then step every STEP_TIME until CYCLE_TIME.
  static constexpr float REST_TIME = 0.4f;
  static constexpr float STEP_TIME = 0.2f;
  static constexpr float CYCLE_TIME = 1.4f;

  // ---- fields ----
  int32_t num1 = 0;
  int32_t num2 = 0;
  int32_t num3 = 0;
  engine::Ref<engine::Node> num1Trans;
  engine::Ref<engine::Node> num2Trans;
  engine::Ref<engine::Node> num3Trans;
  DigitDisplays numDic;
  float timer1 = 0.0f;
  float timer2 = 0.0f;
  engine::Ref<core::FrameAnimation> ecg;
  std::vector<engine::Ref<BaseItem>> targets;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Replaces the base one: the monitor does not move of its own.
  void LateUpdate() override;

  void AddTarget(BaseItem* item);
  void RemoveTarget(BaseItem* item);
  void SetNumber(int32_t num, engine::Node* numTrans);

 private:
  void DrawNumbers();
  // Paddles destroyed since they were counted no longer count.
  void DropGoneTargets();
};

}  // namespace items::care
