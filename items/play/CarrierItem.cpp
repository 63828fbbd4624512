/*
 * Moves a carrier sideways and counts down to a scene change, while its record keeps the resting
 * place. A derived class sets the start and target, calls BeginMove once, then StepMove each frame
 * until it returns true. For the change it sets `changeSceneId` and `waitChangeSceneTimer` and
 * calls StepChangeSceneCountdown each frame.
 */
#include "items/play/CarrierItem.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "core/BaseEvent.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/consts/AttributeName.h"
#include "engine/Time.h"
#include "scene/Scene.h"

namespace play {

namespace {
// Digits of the stored resting place.
constexpr int32_t PLACE_DECIMALS = 5;
}  // namespace

CarrierItem::CarrierItem(int32_t carrierMapId, std::string changeSceneEvent)
    : carrierMapId(carrierMapId), changeSceneEvent(std::move(changeSceneEvent)) {}

void CarrierItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  saveChildNodesData = false;
}

void CarrierItem::ResetState() {
  BaseItem::ResetState();
  // PackData saves this position in place of the live one, so it has to be taken while the carrier
  // stands at rest.
  const engine::Vector3 pos = GetPosition();
  originalX = pos.x;
  originalY = pos.y;
  curSceneId = scene::Scene::Instance().GetMapId();
}

void CarrierItem::SetChildItemLayer(items::BaseItem* item, int32_t layer, int32_t /*mapId*/) {
  BaseItem::SetChildItemLayer(item, layer, carrierMapId);
}

void CarrierItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // Written after the base call, so these values replace any x and y it stored.
  obj[core::AttributeName::X] = scene::ItemArchiveData::FormatFixed(originalX, PLACE_DECIMALS);
  obj[core::AttributeName::Y] = scene::ItemArchiveData::FormatFixed(originalY, PLACE_DECIMALS);
}

void CarrierItem::TurnTouchOff() {
  core::GlobalEventSystem::Fire(core::BaseEvent(core::GameEvent::CAN_TOUCH_UI, core::EventValue(false)));
  core::GlobalEventSystem::Fire(core::BaseEvent(core::GameEvent::CAN_TOUCH_SCENE, core::EventValue(false)));
}

void CarrierItem::BeginMove() {
  curMoveX = startMoveX;
  // From 5 to 1 the speed is -2 and the move lasts about 2 s. With equal ends it is positive, and
  // the first StepMove already reports arrival.
  moveSpeed = startMoveX > targetMoveX ? -SPEED : SPEED;
}

bool CarrierItem::StepMove() {
  // Not clamped: the last step may pass the target by one frame's travel.
  curMoveX += engine::Time::GetDeltaTime() * moveSpeed;
  SetPositionX(curMoveX);
  return moveSpeed > 0.0f ? curMoveX >= targetMoveX : curMoveX <= targetMoveX;
}

void CarrierItem::StepChangeSceneCountdown() {
  // Also keeps the event from firing again once the timer has run out.
  if (waitChangeSceneTimer <= 0.0f) return;
  waitChangeSceneTimer -= engine::Time::GetDeltaTime() * 0.5f;
  if (waitChangeSceneTimer <= 0.0f) {
    core::GlobalEventSystem::Fire(core::BaseEvent(changeSceneEvent, core::EventValue(changeSceneId)));
  }
}

}  // namespace play
