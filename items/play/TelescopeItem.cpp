/*
 * Both telescopes split a tap into two phases: QuicklyTouch picks the new state and the two ends
 * of the motion, then LateUpdate carries the parts there over time. A tap during the motion still
 * reaches the base class but changes no target. Since the state switches at the tap, saving in
 * mid-motion stores the destination, and Init puts the parts there without animating.
 */
#include "items/play/TelescopeItem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "items/play/PlayItemSupport.h"

namespace play {

// ---- TelescopeItem ----

void TelescopeItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  pole = FindModelChild("Pole");
  // The direction is saved beside the state because the middle angle does not tell which way comes
  // next: from state 1 the tube may go to 0 or to 2.
  turnDown = data && data->intParam1 == 1;
  SetState(data ? data->state : 0);
}

void TelescopeItem::SetState(int32_t val) {
  // A saved index outside the three angles, above or below, reads as the first.
  const auto count = static_cast<int32_t>(angles.size());
  state = val >= 0 && val < count ? val : 0;
  core::ZPTransform::SetLocalRotationZ(pole.Get(), angles[state]);
}

void TelescopeItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (isPlayAnim) return;
  isPlayAnim = true;
  timer = 0.0f;
  originalVal = angles[state];
  const auto count = static_cast<int32_t>(angles.size());
  // Back and forth between the ends: 0, 1, 2, 1, 0, 1, ...
  if (turnDown) {
    // From state 0 the decrement gives -1, so the direction flips and the state becomes 1. At the
    // other end, 2 goes to 3, which equals the count, and also turns back to 1.
    if (--state < 0) {
      turnDown = false;
      state = 1;
    }
  } else if (++state >= count) {
    turnDown = true;
    state = count - 2;
  }
  targetVal = angles[state];
}

void TelescopeItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!isPlayAnim) return;
  timer += STEP_SPEED * engine::Time::GetDeltaTime();
  // The timer is a fraction of the step, not seconds: a frame of 0.05 s adds 0.2. The cap at 1
  // makes a long frame land on the target angle instead of passing it.
  curVal = engine::Mathf::LerpAngle(originalVal, targetVal, std::min(timer, 1.0f));
  core::ZPTransform::SetLocalRotationZ(pole.Get(), curVal);
  if (timer >= 1.0f) isPlayAnim = false;
}

void TelescopeItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::INT_PARAM_1] = turnDown ? 1 : 0;
  obj[core::AttributeName::STATE] = state;
}

// ---- TelescopeBItem ----

void TelescopeBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  // The rest heights must be read before SetTelescopeY first runs. It adds its offset to them and
  // not to the current height, so repeated calls do not pile up.
  if (model) originalY = model->GetLocalPosition().y;
  pole = FindModelChild("Pole");
  if (engine::Node* p = pole.Get()) originalPoleY = p->GetLocalPosition().y;
  state = data && data->state == static_cast<int32_t>(State::Up) ? State::Up : State::Down;
  if (state == State::Up) SetTelescopeY(difY);
}

void TelescopeBItem::SetTelescopeY(float val) {
  core::ZPTransform::SetLocalY(model.Get(), originalY + val);
  // The stand stays where it was while the body rises.
  core::ZPTransform::SetLocalY(pole.Get(), originalPoleY - val);
}

void TelescopeBItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (isPlayAnim) return;
  isPlayAnim = true;
  animTimer = 0.0f;
  if (state == State::Up) {
    state = State::Down;
    curTelescopeY = difY;
    targetTelescopeY = 0.0f;
  } else {
    state = State::Up;
    curTelescopeY = 0.0f;
    targetTelescopeY = difY;
  }
  PlaySound(core::AudioConst::TELESCOPE_1);
}

void TelescopeBItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!isPlayAnim) return;
  animTimer += engine::Time::GetDeltaTime();
  const float t = std::min(animTimer / SLIDE_TIME, 1.0f);
  // Halfway through a rise t is 0.5 and the offset 0.2 of 0.4. The final frame is drawn with t at
  // 1 before the flag clears, so the slide ends exactly on its target.
  SetTelescopeY(curTelescopeY + (targetTelescopeY - curTelescopeY) * t);
  if (animTimer >= SLIDE_TIME) {
    isPlayAnim = false;
    animTimer = 0.0f;
  }
}

void TelescopeBItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

}  // namespace play
