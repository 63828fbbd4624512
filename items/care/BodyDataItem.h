#pragma once
// The body data display: a monitor on a two-jointed arm that a tap folds in or swings out; it
// shows three drifting heart readings with a trace and a beep while the examination bed holds
// someone and the arm is folded in.
#include <cstdint>
#include <memory>

#include "core/FrameAnimation.h"
#include "engine/Math.h"
#include "items/care/MachineSteps.h"
#include "items/framework/BaseItem.h"

namespace items::care {

class BodyDataItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(BodyDataItem, BaseItem)

 public:
  enum class State : int32_t { Shrink = 0, Extend = 1 };
  enum class Anim : int32_t { Static = 0, Extend = 1, Shrink = 2 };
  static constexpr int32_t MIN_NUM = 60;
  static constexpr int32_t MAX_NUM = 99;
  // Joint angles (degrees) of the folded and the swung-out arm.
  static constexpr float SHRINK_1 = -45.0f;
  static constexpr float SHRINK_2 = 45.0f;
  static constexpr float EXTEND_1 = -60.0f;
  static constexpr float EXTEND_2 = 100.0f;
  // The monitor hangs this far from the arm's tip.
  static constexpr float MONITOR_X = 0.27f;
  static constexpr float MONITOR_Y = -0.42f;

  State state = State::Shrink;
  Anim anim = Anim::Static;
  engine::Ref<engine::Node> pole1;
  engine::Ref<engine::Node> pole2;
  engine::Ref<engine::Node> point;
  engine::Ref<engine::Node> displayer;
  float animTimer = 0.0f;
  float curAnimVal1 = 0.0f;
  float targetAnimVal1 = 0.0f;
  float curAnimVal2 = 0.0f;
  float targetAnimVal2 = 0.0f;
  engine::Vector2 newPosition;
  bool isShowNum = false;
  int32_t num1 = 0;
  int32_t num2 = 0;
  int32_t num3 = 0;
  engine::Ref<engine::Node> num1Trans;
  engine::Ref<engine::Node> num2Trans;
  engine::Ref<engine::Node> num3Trans;
  // The digit pictures and the renderers of the three displays.
  DigitDisplays numDic;
  float timer = 0.0f;
  engine::Ref<core::FrameAnimation> ecg;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  // The arm in `val` at once.
  void SetState(State val);
  // The bed's report: someone is on it.
  void IsShowNum(bool val);
  // Starts the readings (someone on the bed, the arm folded in) or stops them at zero.
  void CheckNumShow();
  void SetNumber(int32_t num, engine::Node* numTrans);

 private:
  void SetJoints(float angle1, float angle2);
  // The monitor at the arm's tip.
  void FollowTip();
  void ShowNumbers();
};

}  // namespace items::care
