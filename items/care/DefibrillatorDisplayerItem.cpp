/*
 * The list of targets drives the monitor: the first paddle added starts a run with random readings
 * and the trace, and removing the last one zeroes the readings and rewinds the trace. In between,
 * LateUpdate lets the readings drift, timed by timer1 for the whole cycle and timer2 for the
 * single steps.
 */
#include "items/care/DefibrillatorDisplayerItem.h"

#include <algorithm>

#include "engine/Math.h"
#include "engine/Time.h"

namespace items::care {

void DefibrillatorDisplayerItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  numDic.Init(*this);
  num1Trans = FindModelChild("Num1");
  num2Trans = FindModelChild("Num2");
  num3Trans = FindModelChild("Num3");
  if (engine::Node* node = FindModelChild("ECG")) ecg = node->GetComponent<core::FrameAnimation>();
}

void DefibrillatorDisplayerItem::AddTarget(BaseItem* item) {
  if (!item) return;
  // Pruning comes before the empty test, so a list holding only destroyed paddles still starts a
  // fresh run.
  DropGoneTargets();
  if (targets.empty()) {
    num1 = RandomInclusive(START_MIN, START_MAX);
    num2 = RandomInclusive(START_MIN, START_MAX);
    num3 = RandomInclusive(START_MIN, START_MAX);
    timer1 = 0.0f;
    timer2 = 0.0f;
    DrawNumbers();
    if (core::FrameAnimation* anim = ecg.Get()) anim->Play(false);
  }
  // A paddle can report a new body without having left the last one, so it may already be listed.
  const bool listed = std::any_of(targets.begin(), targets.end(),
                                  [item](const engine::Ref<BaseItem>& t) { return t.Get() == item; });
  if (!listed) targets.emplace_back(item);
}

void DefibrillatorDisplayerItem::RemoveTarget(BaseItem* item) {
  std::erase_if(targets, [item](const engine::Ref<BaseItem>& t) { return !t || t.Get() == item; });
  if (!targets.empty()) return;
  // Zero lies below MIN_NUM, but it is never drifted from: an empty list stops LateUpdate, and the
  // next run draws new starting values.
  num1 = num2 = num3 = 0;
  DrawNumbers();
  if (core::FrameAnimation* anim = ecg.Get()) {
    anim->GotoFirstFrame();
    anim->Stop();
  }
}

void DefibrillatorDisplayerItem::DropGoneTargets() {
  std::erase_if(targets, [](const engine::Ref<BaseItem>& t) { return !t; });
}

void DefibrillatorDisplayerItem::LateUpdate() {
  if (targets.empty()) return;
  const float t = engine::Time::GetDeltaTime();
  timer1 += t;
  // timer2 stands still during the rest. A cycle of 1.4 s less 0.4 s of rest leaves room for about
  // five steps of 0.2 s.
  if (timer1 < REST_TIME) return;
  timer2 += t;
  if (timer2 >= STEP_TIME) {
    timer2 = 0.0f;
    // Each reading takes its own step and is held within the limits: 98 with a step of +2 becomes
    // 99.
    for (int32_t* num : {&num1, &num2, &num3}) {
      *num = engine::Mathf::Clamp(*num + RandomInclusive(-2, 2), MIN_NUM, MAX_NUM);
    }
    DrawNumbers();
  }
  if (timer1 > CYCLE_TIME) timer1 = 0.0f;
}

void DefibrillatorDisplayerItem::SetNumber(int32_t num, engine::Node* numTrans) { numDic.SetNumber(num, numTrans, 2); }

void DefibrillatorDisplayerItem::DrawNumbers() {
  SetNumber(num1, num1Trans.Get());
  SetNumber(num2, num2Trans.Get());
  SetNumber(num3, num3Trans.Get());
}

}  // namespace items::care
