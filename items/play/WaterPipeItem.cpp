/*
 * Moves a nozzle with the finger and keeps its place between sessions. A press starts the sound
 * and the spray, each move adds the finger's step to the model's local position, and the release
 * stops both. lastTouchPoint links the touch calls, so TouchDown has to come before the first
 * TouchMove.
 */
#include "items/play/WaterPipeItem.h"

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/consts/AttributeName.h"
#include "scene/TouchEventData.h"

namespace play {

namespace {
constexpr float SPRAY_Z = -0.0004f;
constexpr int32_t SAVED_DECIMALS = 3;
}  // namespace

void WaterPipeItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  // Both coordinates at zero mean no saved place, and the model stays where it is; x 0 with y 8 is
  // still restored.
  if (!model || !data || (data->modelX == 0.0f && data->modelY == 0.0f)) return;
  model->SetLocalPosition({data->modelX, data->modelY, model->GetLocalPosition().z});
}

void WaterPipeItem::TouchDown(scene::TouchEventData& touchEventData) {
  lastTouchPoint = touchEventData.curPos;
  core::AudioManager::Instance().PlayAudio("sound_car_water", true, GetAudioPlayer(true));
  PlayDragEffect(SPRAY_Z, 0);
}

void WaterPipeItem::TouchMove(scene::TouchEventData& touchEventData) {
  if (!model) return;
  const engine::Vector2 finger = touchEventData.curPos;
  const engine::Vector3 at = model->GetLocalPosition();
  // From x 0.5, a step of 0.3 gives 0.8, which is cut to maxX 0.6.
  const float x = engine::Mathf::Clamp(at.x + finger.x - lastTouchPoint.x, minX, maxX);
  const float y = engine::Mathf::Clamp(at.y + finger.y - lastTouchPoint.y, minY, maxY);
  model->SetLocalPosition({x, y, at.z});
  lastTouchPoint = finger;
}

void WaterPipeItem::TouchUp(scene::TouchEventData&) {
  RemoveAudioPlayer();
  StopDragEffect();
}

void WaterPipeItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // Without a model this writes zeros.
  const engine::Vector3 at = model ? model->GetLocalPosition() : engine::Vector3();
  obj[core::AttributeName::MODEL_X] = scene::ItemArchiveData::FormatFixed(at.x, SAVED_DECIMALS);
  obj[core::AttributeName::MODEL_Y] = scene::ItemArchiveData::FormatFixed(at.y, SAVED_DECIMALS);
}

}  // namespace play
