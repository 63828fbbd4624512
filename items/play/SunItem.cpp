/*
 * Turns the model half a circle to swap sun and moon, and reports it through global events: one as
 * the change starts, then the light share on each frame until it ends. A touch starts a change
 * only when none is running. Apart from that, camera events slide the item over the width set by
 * InitWidth; until that is called the item stays at startX.
 */
#include "items/play/SunItem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/CameraManager.h"
#include "core/EventObjectHandler.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "engine/Math.h"
#include "engine/Time.h"

namespace play {

namespace {
constexpr float NIGHT_ANGLE = 180.0f;
constexpr float FULL_TURN = 360.0f;
}  // namespace

void SunItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  sun = FindModelChild("Sun");
  moon = FindModelChild("Moon");
  // Any saved value other than the moon's counts as day.
  state = archiveData->state == static_cast<int32_t>(State::Moon) ? State::Moon : State::Sun;
  if (state == State::Moon) {
    curAngle = NIGHT_ANGLE;
    core::ZPTransform::SetLocalRotationZ(model.Get(), NIGHT_ANGLE);
    core::ZPTransform::SetObjectActive(sun.Get(), false);
  }
  core::CameraManager::Instance().Bind(core::GameEvent::CAMERA_POS_CHANGED,
                                       core::MakeHandler(this, &SunItem::OnCameraPositionChange));
}

void SunItem::OnDestroy() {
  // At shutdown the camera manager may already be gone.
  if (core::CameraManager* camera = core::CameraManager::TryInstance()) {
    camera->UnBind(core::GameEvent::CAMERA_POS_CHANGED, core::MakeHandler(this, &SunItem::OnCameraPositionChange));
  }
  BaseItem::OnDestroy();
}

void SunItem::OnCameraPositionChange(const core::BaseEvent& evt) { UpdatePosition(evt.Parameters().AsFloat()); }

void SunItem::UpdatePosition(float val) { core::ZPTransform::SetLocalX(GetNode(), startX + width * val); }

// Leaves a margin of startX at both ends: a layer 20 wide with startX 3 gives a width of 14, so
// camera values from 0 to 1 move the item from 3 to 17.
void SunItem::InitWidth(float layerWidth) { width = layerWidth - 2.0f * startX; }

void SunItem::TriggerTouchUpEvent() {
  if (animState == AnimState::Static) PlayChangeAnim();
}

void SunItem::PlayChangeAnim() {
  animState = AnimState::Changing;
  core::ZPTransform::SetObjectActive(sun.Get(), true);
  core::ZPTransform::SetObjectActive(moon.Get(), true);
  const bool toDay = state == State::Moon;
  isBrighten = toDay;
  // The state changes before the turn begins, so data packed in the middle of a change holds the
  // state being turned to.
  state = toDay ? State::Sun : State::Moon;
  // Day is reached at 360 and not at 0, so both targets lie above their start, as the end test in
  // LateUpdate expects. The next change to night starts from 0, the same pose as 360.
  startAngle = curAngle = toDay ? NIGHT_ANGLE : 0.0f;
  targetAngle = toDay ? FULL_TURN : NIGHT_ANGLE;
  moveTime = 0.0f;
  core::GlobalEventSystem::Fire(core::BaseEvent(core::GameEvent::CHANGE_SUN_STATE, core::EventValue(toDay)));
}

void SunItem::LateUpdate() {
  if (animState != AnimState::Changing) return;
  moveTime += engine::Time::GetDeltaTime();
  percent = std::min(moveTime * CHANGE_SPEED, 1.0f);
  curAngle = engine::Mathf::LerpAngle(startAngle, targetAngle, percent);
  core::ZPTransform::SetLocalRotationZ(model.Get(), curAngle);
  if (curAngle >= targetAngle) {
    animState = AnimState::Static;
    // The state already names the body now in view, so the other one is hidden.
    core::ZPTransform::SetObjectActive(state == State::Moon ? sun.Get() : moon.Get(), false);
  }
  // With percent capped at 1, the light ends at 1 for day and 0 for night; after one second of a
  // change to night it is 0.75.
  core::GlobalEventSystem::Fire(
      core::BaseEvent(core::GameEvent::CHANGE_SUN_LIGHT, core::EventValue(isBrighten ? percent : 1.0f - percent)));
}

void SunItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // Day adds no state here, because Init needs only the moon's value to tell the two apart.
  if (state == State::Moon) obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

}  // namespace play
