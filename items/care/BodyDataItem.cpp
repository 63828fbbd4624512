/*
 * Swings a two-jointed arm between two poses in one second and keeps a monitor hanging at its tip.
 * A tap flips `state` at once and lets LateUpdate carry the joints over, while SetState, used by
 * Init, sets the pose directly. The readings depend on both `isShowNum` and `state`, so a tap and
 * IsShowNum each end in CheckNumShow, which starts or stops them.
 */
#include "items/care/BodyDataItem.h"

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "engine/Collider2D.h"
#include "engine/Time.h"

namespace items::care {

namespace {
// Collider offsets of the folded and the swung-out arm.
const engine::Vector2 SHRINK_OFFSET{1.45f, -0.52f};
const engine::Vector2 EXTEND_OFFSET{0.9f, -0.48f};
constexpr float POLE2_Z = -0.00001f;
constexpr float DISPLAYER_Z = -0.00003f;
constexpr float SCREEN_Z = 0.00001f;

// Changes the depth alone and keeps x and y; a null node is skipped, so a child absent from the
// model does not stop Init.
void SetLocalZ(engine::Node* node, float z) {
  if (!node) return;
  const engine::Vector3 at = node->GetLocalPosition();
  node->SetLocalPosition({at.x, at.y, z});
}
void SetAngle(engine::Node* node, float angle) {
  if (node) node->SetLocalEulerAngles({0.0f, 0.0f, angle});
}
}  // namespace

void BodyDataItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  pole1 = FindModelChild("Pole1");
  pole2 = FindModelChild("Pole1/Sprite/Pole2");
  SetLocalZ(pole2.Get(), POLE2_Z);
  point = FindModelChild("Pole1/Sprite/Pole2/Sprite/Point");
  displayer = FindModelChild("Displayer");
  SetLocalZ(displayer.Get(), DISPLAYER_Z);
  SetLocalZ(FindModelChild("Displayer/Sprite"), SCREEN_Z);
  numDic.Init(*this);
  num1Trans = FindModelChild("Displayer/Num1");
  num2Trans = FindModelChild("Displayer/Num2");
  num3Trans = FindModelChild("Displayer/Num3");
  engine::Node* trace = FindModelChild("Displayer/ECG");
  ecg = trace ? trace->GetComponent<core::FrameAnimation>() : nullptr;
  // Comes last because it turns the joints and moves the monitor through the references taken
  // above. Without saved data the value is 0, which is Shrink.
  SetState(SavedEnum(data ? data->state : 0, State::Extend));
}

void BodyDataItem::LateUpdate() {
  BaseItem::LateUpdate();
  const float dt = engine::Time::GetDeltaTime();
  if (isShowNum && state == State::Shrink) {
    timer += dt;
    if (timer >= READING_STEP_TIME) {
      // Set to zero, not reduced by the step, so one long frame gives a single drift and not
      // several.
      timer = 0.0f;
      DriftReadings({&num1, &num2, &num3}, MIN_NUM, MAX_NUM);
      ShowNumbers();
    }
  }
  if (anim == Anim::Static) return;
  animTimer += dt;
  // `animTimer` doubles as the blend factor. A quarter second into folding, the first joint is at
  // -60 + 0.25 × 15 = -56.25 degrees and the second at 100 - 0.25 × 55 = 86.25.
  SetJoints(engine::Mathf::Lerp(curAnimVal1, targetAnimVal1, animTimer),
            engine::Mathf::Lerp(curAnimVal2, targetAnimVal2, animTimer));
  FollowTip();
  if (animTimer >= 1.0f) anim = Anim::Static;
}

void BodyDataItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  // Taps during a swing are dropped, so a swing starts from a full pose and can use the constants
  // as its start angles.
  if (anim != Anim::Static) return;
  core::AudioManager::Instance().PlaySound(core::AudioConst::BTN_1);
  if (state == State::Shrink) {
    // From here `state` names the pose being headed for, so a save in mid-swing stores the
    // destination.
    state = State::Extend;
    anim = Anim::Extend;
    curAnimVal1 = SHRINK_1;
    targetAnimVal1 = EXTEND_1;
    curAnimVal2 = SHRINK_2;
    targetAnimVal2 = EXTEND_2;
  } else {
    state = State::Shrink;
    anim = Anim::Shrink;
    curAnimVal1 = EXTEND_1;
    targetAnimVal1 = SHRINK_1;
    curAnimVal2 = EXTEND_2;
    targetAnimVal2 = SHRINK_2;
  }
  // Needs the new `state`: readings start as folding begins and stop as soon as the arm swings
  // out.
  CheckNumShow();
  animTimer = 0.0f;
}

void BodyDataItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

void BodyDataItem::SetState(State val) {
  state = val;
  const bool folded = val == State::Shrink;
  SetJoints(folded ? SHRINK_1 : EXTEND_1, folded ? SHRINK_2 : EXTEND_2);
  if (engine::BoxCollider2D* box = coll.Get()) box->SetOffset(folded ? SHRINK_OFFSET : EXTEND_OFFSET);
  FollowTip();
}

void BodyDataItem::IsShowNum(bool val) {
  isShowNum = val;
  CheckNumShow();
}

void BodyDataItem::CheckNumShow() {
  const bool run = isShowNum && state == State::Shrink;
  if (run) {
    num1 = RandomInclusive(70, 88);
    num2 = RandomInclusive(70, 88);
    num3 = RandomInclusive(70, 88);
    PlayAudio(core::AudioConst::ECG, true);
  } else {
    num1 = num2 = num3 = 0;
    RemoveAudioPlayer();
  }
  RunTrace(ecg.Get(), run);
  ShowNumbers();
  timer = 0.0f;
}

void BodyDataItem::SetNumber(int32_t num, engine::Node* numTrans) { numDic.SetNumber(num, numTrans); }

void BodyDataItem::SetJoints(float angle1, float angle2) {
  SetAngle(pole1.Get(), angle1);
  SetAngle(pole2.Get(), angle2);
}

void BodyDataItem::FollowTip() {
  engine::Node* tip = point.Get();
  engine::Node* monitor = displayer.Get();
  if (!tip || !monitor) return;
  // World positions keep the offset the same however the joints are turned: a tip at (1, 2) puts
  // the monitor at (1.27, 1.58), at its own depth.
  const engine::Vector3 at = tip->GetPosition();
  newPosition = {at.x + MONITOR_X, at.y + MONITOR_Y};
  monitor->SetPosition({newPosition.x, newPosition.y, monitor->GetPosition().z});
}

void BodyDataItem::ShowNumbers() {
  SetNumber(num1, num1Trans.Get());
  SetNumber(num2, num2Trans.Get());
  SetNumber(num3, num3Trans.Get());
}

}  // namespace items::care
