/*
 * The boat's world x runs between home and the far landing, while bobbing touches only the model's
 * local y. ResetState fixes home and places the boat, a tap chooses the ends of a trip, and
 * LateUpdate sails it. The landing switches at the start of a trip, so a save made on the way
 * loads with the boat already at its destination.
 */
#include "items/play/TouristBoatItem.h"

#include <algorithm>
#include <cmath>

#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "engine/Time.h"
#include "scene/ItemArchiveData.h"

namespace play {

void TouristBoatItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  if (model) originalModelY = model->GetLocalPosition().y;
  if (archiveData) point = archiveData->state == static_cast<int32_t>(Point::End) ? Point::End : Point::Origin;
}

void TouristBoatItem::ResetState() {
  BaseItem::ResetState();
  // Home is where the boat was saved from; the position it was saved at may be the far
  // landing or mid-trip, which would move home on each reload.
  if (archiveData && archiveData->hasPlacePosition) SetLocalPosition(archiveData->placeX, archiveData->placeY);
  // Home is read in both spaces once the saved place is applied: world coordinates for sailing,
  // local ones for saving. LandingX depends on originalX, so the boat is placed last.
  const engine::Vector3 world = GetPosition();
  const engine::Vector3 local = GetLocalPosition();
  originalX = world.x;
  originalY = world.y;
  originalPlaceX = local.x;
  originalPlaceY = local.y;
  SetBoatX(LandingX(point));
}

void TouristBoatItem::SetBoatX(float x) {
  curX = x;
  SetPositionX(x);
  if (engine::Node* line = waterLine.Get()) {
    const engine::Vector3 p = line->GetPosition();
    line->SetPosition({x, p.y, p.z});
  }
}

void TouristBoatItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (isMoving) return;
  // The landing switches as the trip starts.
  if (point == Point::Origin) {
    startX = originalX;
    endX = originalX - MOVE_DIST;
    point = Point::End;
    FlipHorizontal(true);
  } else {
    startX = originalX - MOVE_DIST;
    endX = originalX;
    point = Point::Origin;
    FlipHorizontal(false);
  }
  curX = startX;
  isMoving = true;
}

// This moves the boat to the landing at once, without a trip. A value other than End counts as
// Origin.
void TouristBoatItem::SetPoint(int32_t value) {
  const Point to = value == static_cast<int32_t>(Point::End) ? Point::End : Point::Origin;
  if (to == point) return;
  point = to;
  SetPosition(LandingX(point), originalY);
}

void TouristBoatItem::LateUpdate() {
  BaseItem::LateUpdate();
  LateUpdateFloat();
  if (!isMoving) return;
  const float step = moveSpeed * engine::Time::GetDeltaTime();
  // At 0.5 units a second a frame of 0.02 s moves 0.01, and the whole trip takes 38 seconds. A
  // remainder no longer than one step is closed exactly, so the boat cannot overshoot and swing
  // back.
  if (std::fabs(endX - curX) <= step) {
    curX = endX;
    isMoving = false;
  } else {
    curX += endX > curX ? step : -step;
  }
  SetBoatX(curX);
}

void TouristBoatItem::LateUpdateFloat() {
  floatTimer += engine::Time::GetDeltaTime();
  // The sine takes the timer as radians, so one bob lasts about 6.3 seconds and reaches 0.1 above
  // and below the rest height.
  core::ZPTransform::SetLocalY(model.Get(), originalModelY + floatRange * std::sin(floatTimer));
}

void TouristBoatItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // Home is written here, not the current position, so that ResetState finds the same home after
  // loading.
  obj[core::AttributeName::PLACE_X] = scene::ItemArchiveData::FormatFixed(originalPlaceX, 5);
  obj[core::AttributeName::PLACE_Y] = scene::ItemArchiveData::FormatFixed(originalPlaceY, 5);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(point);
}

}  // namespace play
