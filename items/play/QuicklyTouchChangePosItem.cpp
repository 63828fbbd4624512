/*
 * Moves the model between two stored points when tapped. QuicklyTouch sets the start and end of
 * the glide and flips the state at once, and LateUpdate then carries the model across. TakePoints
 * has to run before the first glide, from ResetState or else from the tap itself.
 */
#include "items/play/QuicklyTouchChangePosItem.h"

#include <nlohmann/json.hpp>

#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "engine/Time.h"
#include "items/play/PlayItemSupport.h"

namespace play {

void QuicklyTouchChangePosItem::TakePoints() {
  hasPoints = true;
  if (!model) return;
  const engine::Vector3 rest = model->GetPosition();
  originalPoint = {rest.x, rest.y};
  // EndPoint sits under the model and moves with it, so its world position is stored here instead
  // of being read during a glide.
  engine::Node* end = FindModelChild("EndPoint");
  const engine::Vector3 to = end ? end->GetPosition() : rest;
  endPoint = {to.x, to.y};
  // The state starts as OriginalPoint, so a saved 0 moves nothing and a saved 1 jumps to the end.
  SetState(archiveData ? archiveData->state : 0);
}

void QuicklyTouchChangePosItem::ResetState() {
  BaseItem::ResetState();
  TakePoints();
}

void QuicklyTouchChangePosItem::SetState(int32_t val) {
  const State next = val != 0 ? State::EndPoint : State::OriginalPoint;
  if (next == state) return;
  state = next;
  PutModel(state == State::EndPoint ? endPoint : originalPoint);
}

void QuicklyTouchChangePosItem::PutModel(engine::Vector2 point) {
  core::ZPTransform::SetXY(model.Get(), point.x, point.y);
}

void QuicklyTouchChangePosItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (isPlayAnim) return;
  if (!hasPoints) TakePoints();
  PlaySound(core::AudioConst::BTN_1);
  const bool toEnd = state == State::OriginalPoint;
  startPos = toEnd ? originalPoint : endPoint;
  endPos = toEnd ? endPoint : originalPoint;
  state = toEnd ? State::EndPoint : State::OriginalPoint;
  animTimer = 0.0f;
  isPlayAnim = true;
}

void QuicklyTouchChangePosItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!isPlayAnim) return;
  animTimer += engine::Time::GetDeltaTime();
  // Held at 1 so the last frame lands exactly on endPos: 0.98 plus a 0.05 frame counts as 1, not
  // 1.03.
  if (animTimer >= 1.0f) {
    animTimer = 1.0f;
    isPlayAnim = false;
  }
  tempPos = engine::Vector2::Lerp(startPos, endPos, animTimer);
  PutModel(tempPos);
}

void QuicklyTouchChangePosItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  scene::ItemArchiveData::SetJsonObject(obj, core::AttributeName::STATE, static_cast<int32_t>(state));
}

}  // namespace play
