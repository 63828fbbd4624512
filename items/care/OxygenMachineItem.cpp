/*
 * Runs the machine's knob, number and two pointers from one Open or Close state. SetState changes
 * the number, the effect and the pointers' random parameters, and LateUpdate does the movement
 * over time. QuicklyTouch sets up the knob's turn around SetState, so the machine is already on or
 * off while the knob is still turning. Only the state is saved; the readings are drawn afresh at
 * each opening.
 */
#include "items/care/OxygenMachineItem.h"

#include <nlohmann/json.hpp>

#include "core/Trace.h"
#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace items::care {

namespace {
// The working effect sits just in front of the machine.
constexpr float EFFECT_Z = -0.0004f;
}  // namespace

void OxygenMachineItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  btn = FindModelChild("Btn");
  numTrans = FindModelChild("Num");
  pointer1 = FindModelChild("Pointer1");
  pointer2 = FindModelChild("Pointer2");
  numRenders.Init(*this);
  // The nodes and digits above must be ready first, since SetState writes the number at once. A
  // saved Close changes nothing, as the state already starts at Close.
  const int32_t saved = archiveData ? archiveData->state : 0;
  if (saved != static_cast<int32_t>(State::Close) && saved != static_cast<int32_t>(State::Open)) {
    core::Trace::LogWarning("oxygen machine: saved state " + std::to_string(saved) + " is none; closed");
    return;
  }
  SetState(static_cast<State>(saved));
}

void OxygenMachineItem::SetState(State val) {
  if (val == state) return;
  state = val;
  if (state == State::Close) {
    SetNumber(0, numTrans.Get());
    StopDragEffect();
    return;
  }
  // Starts at 10 to 98; the later drift may reach 99.
  SetNumber(RandomInclusive(MIN_NUM, MAX_NUM - 1), numTrans.Get());
  RandomPointerParam(waitTimer1, addVal1, addVal1);
  RandomPointerParam(waitTimer2, addVal2, addVal2);
  PlayDragEffect(EFFECT_Z, 0);
}

void OxygenMachineItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  engine::Ref<OxygenMachineItem> self(this);
  BaseItem::QuicklyTouch(touchEventData);
  // The base call comes before any member is used, and self tells whether the item outlived it.
  // Taps are ignored while the knob turns.
  if (!self || isPlayAnim) return;
  if (state == State::Open) {
    originalBtnAngle = OPEN_KNOB_ANGLE;
    targetBtnAngle = CLOSE_KNOB_ANGLE;
    SetState(State::Close);
  } else {
    originalBtnAngle = CLOSE_KNOB_ANGLE;
    targetBtnAngle = OPEN_KNOB_ANGLE;
    SetState(State::Open);
  }
  // Clears the knob's progress and restarts the waits, so no time left from an earlier run cuts
  // the first ones short.
  pointer1Timer = pointer2Timer = timer = numTimer = 0.0f;
  isPlayAnim = true;
}

void OxygenMachineItem::SetNumber(int32_t val, engine::Node* node) {
  num = val;
  numRenders.SetNumber(val, node, 2);
}

// Callers pass the same variable as addVal and originalAddVal. This works because originalAddVal
// is a copy and keeps the old sign while addVal is rewritten.
void OxygenMachineItem::RandomPointerParam(float& waitTimer, float& addVal, float originalAddVal) {
  waitTimer = engine::Random::Range(0.8f, 1.5f);
  // A speed of -0.9 is followed by one from 0.5 to 1.0, and 0.7 by one from -1.2 to -0.7. A moving
  // pointer therefore never draws rest again.
  if (originalAddVal < 0.0f) {
    addVal = engine::Random::Range(0.5f, 1.0f);
  } else if (originalAddVal > 0.0f) {
    addVal = engine::Random::Range(-1.2f, -0.7f);
  } else {
    // From rest, half the draws go negative, a quarter positive and a quarter stay at 0.
    const float pick = engine::Random::Range(0.0f, 1.0f);
    if (pick < 0.5f) {
      addVal = engine::Random::Range(-1.2f, -0.7f);
    } else if (pick < 0.75f) {
      addVal = engine::Random::Range(0.5f, 1.0f);
    } else {
      addVal = 0.0f;
    }
  }
}

void OxygenMachineItem::SetPointer1Angle(float val) {
  // The signed angle is kept here because LateUpdate adds to it and clamps it to -60..60.
  curPointer1Angle = val;
  core::ZPTransform::SetLocalRotationZ(pointer1.Get(), val);
}

void OxygenMachineItem::SetPointer2Angle(float val) {
  curPointer2Angle = val;
  core::ZPTransform::SetLocalRotationZ(pointer2.Get(), val);
}

void OxygenMachineItem::SetBtnAngle(float val) {
  curBtnAngle = val;
  core::ZPTransform::SetLocalRotationZ(btn.Get(), val);
}

void OxygenMachineItem::LateUpdate() {
  BaseItem::LateUpdate();
  const float t = engine::Time::GetDeltaTime();
  if (isPlayAnim) {
    // At two units a second the turn takes half a second.
    timer += KNOB_SPEED * t;
    SetBtnAngle(engine::Mathf::LerpAngle(originalBtnAngle, targetBtnAngle, engine::Mathf::Clamp01(timer)));
    if (timer >= 1.0f) isPlayAnim = false;
  }
  const auto lo = static_cast<float>(MIN_ANGLE);
  const auto hi = static_cast<float>(MAX_ANGLE);
  if (state == State::Open) {
    numTimer += t;
    if (numTimer > NUM_STEP_TIME) {
      numTimer = 0.0f;
      // Each step is -1, 0 or 1, so at 99 a step up leaves the number at 99.
      SetNumber(engine::Mathf::Clamp(num + RandomInclusive(-1, 1), MIN_NUM, MAX_NUM), numTrans.Get());
    }
    pointer1Timer += t;
    if (pointer1Timer > waitTimer1) {
      pointer1Timer = 0.0f;
      RandomPointerParam(waitTimer1, addVal1, addVal1);
    }
    // The speed is added per frame, without the frame time. At 1.0 a pointer goes from 0 to the
    // stop at 60 in 60 frames and rests there until its direction turns.
    SetPointer1Angle(engine::Mathf::Clamp(curPointer1Angle + addVal1, lo, hi));
    pointer2Timer += t;
    if (pointer2Timer > waitTimer2) {
      pointer2Timer = 0.0f;
      RandomPointerParam(waitTimer2, addVal2, addVal2);
    }
    SetPointer2Angle(engine::Mathf::Clamp(curPointer2Angle + addVal2, lo, hi));
    return;
  }
  // A closed machine's pointers return gradually: from 45 degrees it takes 45 frames.
  if (curPointer1Angle != 0.0f) SetPointer1Angle(engine::Mathf::MoveTowardsAngle(curPointer1Angle, 0.0f, POINTER_BACK_STEP));
  if (curPointer2Angle != 0.0f) SetPointer2Angle(engine::Mathf::MoveTowardsAngle(curPointer2Angle, 0.0f, POINTER_BACK_STEP));
}

void OxygenMachineItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

}  // namespace items::care
