/*
 * Swings a lamp arm through four states over three angles, one step per tap. QuicklyTouch picks
 * the next state and hands both end angles to Swing, and LateUpdate then turns the joint between
 * them until ROLL_TIME is reached. A saved state goes to its resting angle through SetState,
 * without a swing.
 */
#include "items/care/FaceLiftLightItem.h"

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "engine/Math.h"
#include "engine/Time.h"

namespace items::care {

void FaceLiftLightItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  joint = FindModelChild("Joint");
  core::ZPTransform::SetLocalZ(joint.Get(), 0.00001f);
  SetState(archiveData ? archiveData->state : 0);
}

void FaceLiftLightItem::SetState(int32_t value) {
  if (value == static_cast<int32_t>(state)) return;
  state = static_cast<State>(value);
  float angle = 0.0f;
  switch (state) {
    case State::Point1: angle = angle1; break;
    case State::Point2: angle = angle2; break;
    case State::Point3: angle = angle3; break;
    // Point4 rests at the same angle as Point2 but remembers that the arm is on its way back: from
    // 20 it goes to 0, not on to 40.
    case State::Point4: angle = angle2; break;
    default: return;
  }
  core::ZPTransform::SetLocalRotationZ(joint.Get(), angle);
}

void FaceLiftLightItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  // Taps during a swing are dropped before the base sees them, so one swing ends before the next
  // begins.
  if (anim == Anim::Roll) return;
  engine::Ref<FaceLiftLightItem> self(this);
  BaseItem::QuicklyTouch(touchEventData);
  if (!self) return;
  switch (state) {
    case State::Point1: Swing(angle1, angle2, State::Point2); break;
    case State::Point2: Swing(angle2, angle3, State::Point3); break;
    case State::Point3: Swing(angle3, angle2, State::Point4); break;
    case State::Point4: Swing(angle2, angle1, State::Point1); break;
    default: return;
  }
  anim = Anim::Roll;
  animTimer = 0.0f;
  core::AudioManager::Instance().PlaySound(core::AudioConst::FACE_LIFT_LIGHT, 0);
}

void FaceLiftLightItem::Swing(float from, float to, State next) {
  curAngleVal = from;
  targetAngleVal = to;
  // The state moves to the destination at once, so PackData during a swing saves where the arm
  // will end up.
  state = next;
}

void FaceLiftLightItem::LateUpdate() {
  if (anim != Anim::Roll) return;
  animTimer += engine::Time::GetDeltaTime();
  core::ZPTransform::SetLocalRotationZ(joint.Get(),
                                       engine::Mathf::Lerp(curAngleVal, targetAngleVal, animTimer / ROLL_TIME));
  if (animTimer >= ROLL_TIME) anim = Anim::Static;
}

void FaceLiftLightItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

}  // namespace items::care
