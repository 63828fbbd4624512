/*
 * A tap chooses the opposite end as the target, and LateUpdate moves the model's local y there.
 * TakePoints must have measured the ends first, in ResetState or on the first tap. curPoint names
 * the target as soon as the move starts, and that is what PackData saves.
 */
#include "items/play/ClickMoveItem.h"

#include <nlohmann/json.hpp>

#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "engine/Time.h"
#include "items/play/PlayItemSupport.h"

namespace play {

void ClickMoveItem::TakePoints() {
  hasPoints = true;
  if (!model) return;
  startPoint = model->GetLocalPosition().y;
  engine::Node* end = FindModelChild("EndPoint");
  // "EndPoint" gives an offset: a rest height of 1 and a child at 0.5 make the end 1.5. Without
  // the child both ends are equal.
  endPoint = startPoint + (end ? end->GetLocalPosition().y : 0.0f);
  curPoint = archiveData && archiveData->state != 0 ? Point::EndPoint : Point::StartPoint;
  core::ZPTransform::SetLocalY(model.Get(), curPoint != Point::StartPoint ? endPoint : startPoint);
}

void ClickMoveItem::ResetState() {
  BaseItem::ResetState();
  TakePoints();
}

void ClickMoveItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (isPlayAnim) return;
  // Not repeated on later taps: measured at the far end, the start would shift by the offset.
  if (!hasPoints) TakePoints();
  const bool toEnd = curPoint == Point::StartPoint;
  startVal = toEnd ? startPoint : endPoint;
  endVal = toEnd ? endPoint : startPoint;
  curPoint = toEnd ? Point::EndPoint : Point::StartPoint;
  animTimer = 0.0f;
  isPlayAnim = true;
  PlaySound(core::AudioConst::BTN_1);
}

void ClickMoveItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!isPlayAnim) return;
  animTimer += engine::Time::GetDeltaTime() * MOVE_SPEED;
  core::ZPTransform::SetLocalY(model.Get(), engine::Mathf::Lerp(startVal, endVal, animTimer));
  if (animTimer >= 1.0f) isPlayAnim = false;
}

void ClickMoveItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  scene::ItemArchiveData::SetJsonObject(obj, core::AttributeName::STATE, static_cast<int32_t>(curPoint));
}

}  // namespace play
