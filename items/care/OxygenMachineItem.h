#pragma once
// The oxygen machine: a tap turns its knob and switches it; while on, its two gauge pointers
// wander, its reading drifts and its working effect runs.
#include <cstdint>
#include <memory>

#include "items/care/MachineSteps.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class OxygenMachineItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(OxygenMachineItem, BaseItem)

 public:
  static constexpr int32_t MIN_NUM = 10;
  static constexpr int32_t MAX_NUM = 99;
  static constexpr int32_t MIN_ANGLE = -60;
  static constexpr int32_t MAX_ANGLE = 60;
  // The knob's angles when open and closed; its turn takes 1 / KNOB_SPEED seconds.
  static constexpr float OPEN_KNOB_ANGLE = 0.0f;
  static constexpr float CLOSE_KNOB_ANGLE = 90.0f;
  static constexpr float KNOB_SPEED = 2.0f;
  static constexpr float NUM_STEP_TIME = 0.5f;
  // Degrees a closed machine's pointer returns per frame.
  static constexpr float POINTER_BACK_STEP = 1.0f;

  enum class State : int32_t { Close = 0, Open = 1 };

  // ---- fields ----
  State state = State::Close;
  engine::Ref<engine::Node> btn;
  engine::Ref<engine::Node> numTrans;
  engine::Ref<engine::Node> pointer1;
  engine::Ref<engine::Node> pointer2;
  int32_t num = 0;
  float curBtnAngle = 0.0f;
  float originalBtnAngle = 0.0f;
  float targetBtnAngle = 0.0f;
  float curPointer1Angle = 0.0f;
  float curPointer2Angle = 0.0f;
  float timer = 0.0f;
  float numTimer = 0.0f;
  float pointer1Timer = 0.0f;
  float waitTimer1 = 0.0f;
  float addVal1 = 0.0f;
  float pointer2Timer = 0.0f;
  float waitTimer2 = 0.0f;
  float addVal2 = 0.0f;
  bool isPlayAnim = false;
  DigitDisplays numRenders;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void SetState(State val);
  void SetNumber(int32_t val, engine::Node* node);
  // A new wait of 0.8..1.5 s and a speed (degrees per frame) turning the other way from
  // originalAddVal; a resting pointer may move either way or rest on.
  static void RandomPointerParam(float& waitTimer, float& addVal, float originalAddVal);
  void SetPointer1Angle(float val);
  void SetPointer2Angle(float val);

 private:
  void SetBtnAngle(float val);
};

}  // namespace items::care
