/*
 * Moves a shutter panel between two heights taken from marker nodes, while the logical state
 * switches at once. A tap calls SetState without placing the panel and records a start and end
 * height, which LateUpdate then plays out; ResetState goes through the same SetState but puts the
 * panel in place directly. SetState also swaps the collision shape, platform and child colliders,
 * and sends the light event. Init has to read the marker heights before either path uses them.
 */
#include "items/home/RollingDoorItem.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/BaseEvent.h"
#include "core/EventValue.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "items/play/PlayItemSupport.h"

namespace items {

void RollingDoorItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  door = FindModelChild("Door");
  open = FindModelChild("Open");
  close = FindModelChild("Close");
  if (open) openY = open->GetLocalPosition().y;
  if (close) closeY = close->GetLocalPosition().y;
  const scene::ItemData* kind = itemData();
  // A light value that does not parse counts as 0, which keeps IsLightOn silent.
  if (kind && !kind->scriptParams.empty()) lightVal = play::ParseFloatParam(kind->scriptParams).value_or(0.0f);
}

void RollingDoorItem::ResetState() {
  BaseItem::ResetState();
  // Only a saved 1 means closed; any other number, or no archive data, gives an open shutter.
  const bool closed = archiveData && archiveData->state == static_cast<int32_t>(State::Close);
  SetState(closed ? State::Close : State::Open, true);
}

void RollingDoorItem::SetState(State val, bool updateDoorPos) {
  // Placing the panel and sending the light come before the equality test. The state starts as
  // Open, so a shutter reset to open would otherwise return with neither done.
  if (updateDoorPos) core::ZPTransform::SetLocalY(door.Get(), val == State::Close ? closeY : openY);
  IsLightOn(val == State::Open);
  if (val == state) return;
  state = val;
  const bool isOpen = val == State::Open;
  TakeColliderShape(isOpen ? open.Get() : close.Get(), true);
  SetPlatformColliderEnable(isOpen);
  SetChildsColliderEnabled(isOpen);
}

void RollingDoorItem::IsLightOn(bool val) {
  if (!(lightVal > 0.0f) || !archiveData) return;
  // A closed shutter sends its index and false; an open one adds the light value as a third entry.
  core::EventValue::Array parms{core::EventValue(archiveData->index), core::EventValue(val)};
  if (val) parms.emplace_back(lightVal);
  core::GlobalEventSystem::Fire(core::BaseEvent(core::GameEvent::OPEN_CLOSE_LAMP, core::EventValue(std::move(parms))));
}

void RollingDoorItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  // Taps during a roll are dropped, so a roll starts from one of the two marker heights.
  if (anim != Anim::None) return;
  animTimer = 0.0f;
  if (state == State::Close) {
    anim = Anim::Up;
    curY = closeY;
    targetY = openY;
    SetState(State::Open, false);
    // The clip named for closing is the one that goes with opening.
    PlayAudio("sound_rolling_door_close", false);
  } else {
    anim = Anim::Down;
    curY = openY;
    targetY = closeY;
    SetState(State::Close, false);
    PlayAudio("sound_rolling_door_open", false);
  }
}

void RollingDoorItem::LateUpdate() {
  if (anim == Anim::None) return;
  // At a rate of 0.5 a frame of 0.02 seconds adds 0.01, so the roll takes 100 such frames.
  animTimer += engine::Time::GetDeltaTime() * ROLL_RATE;
  if (animTimer >= 1.0f) {
    anim = Anim::None;
    // Clamped before the Lerp below, so the last frame lands on targetY.
    animTimer = 1.0f;
    RemoveAudioPlayer();
  }
  core::ZPTransform::SetLocalY(door.Get(), engine::Mathf::Lerp(curY, targetY, animTimer));
}

bool RollingDoorItem::AttachItem(BaseItem* item, DepthType depthType, AttachType attachType, bool updatePosition) {
  if (!BaseItem::AttachItem(item, depthType, attachType, updatePosition)) return false;
  // SetState touches the children's colliders only when the state changes, so an item attached to
  // an already closed shutter is locked here.
  if (state == State::Close) item->SetAllCollidersEnabled(false);
  return true;
}

void RollingDoorItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

}  // namespace items
