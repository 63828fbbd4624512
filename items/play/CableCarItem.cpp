/*
 * Moves the car in or out of a scene and sways its pole on the way. ChangeScene starts the
 * departure and a countdown; PlayMoveAnim picks the start and end x for the current scene, closes
 * the cabin and sets anim, and LateUpdate then steps the move until the car arrives and the cabin
 * opens. While anim is Move, new requests are ignored.
 */
#include "items/play/CableCarItem.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "core/GameEvent.h"
#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/GameConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Time.h"
#include "items/play/CableCarContainerItem.h"
#include "scene/Scene.h"

namespace play {

CableCarItem::CableCarItem()
    : CarrierItem(core::GameConst::MAP_CABLE_CAR, core::GameEvent::CHANGE_SCENE_BY_CABLE_CAR) {}

void CableCarItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  CarrierItem::Init(std::move(data));
  pole = FindModelChild("Back/Pole1/Pole2");
  polePoint = FindModelChild("Back/Pole1/Pole2/Point");
  body = FindModelChild("Body");
  platform = FindModelChild("Platform");
}

void CableCarItem::PackData(nlohmann::ordered_json& obj) {
  CarrierItem::PackData(obj);
  using AN = core::AttributeName;
  // Written after the base has packed, so these nulls replace whatever it stored under the same
  // keys.
  for (const std::string* key : {&AN::FRONT_NODES, &AN::AHEAD_NODES, &AN::BEHIND_NODES, &AN::BACK_NODES}) {
    obj[*key] = nullptr;
  }
}

void CableCarItem::ChangeScene() {
  if (anim == Anim::Move) return;
  TurnTouchOff();
  waitChangeSceneTimer = CHANGE_WAIT;
  PlayMoveAnim(false);
  // A car outside its two scenes keeps the destination it had.
  if (curSceneId == RIGHT_SCENE_ID) {
    changeSceneId = LEFT_SCENE_ID;
  } else if (curSceneId == LEFT_SCENE_ID) {
    changeSceneId = RIGHT_SCENE_ID;
  }
}

void CableCarItem::PlayMoveAnim(bool isMoveBack) {
  if (anim == Anim::Move) return;
  if (isMoveBack) {
    if (curSceneId == 1) return;
    if (curSceneId == LEFT_SCENE_ID) {
      startMoveX = 0.0f;
      targetMoveX = originalX;
    } else if (curSceneId == RIGHT_SCENE_ID) {
      // With a resting x of 3, the car enters scene 6 from 11 and scene 2 from 0, and ends at 3 in
      // both.
      startMoveX = originalX + RIGHT_DIST;
      targetMoveX = originalX;
    }
    SetPositionX(startMoveX);
  } else {
    startMoveX = originalX;
    if (curSceneId == RIGHT_SCENE_ID) {
      targetMoveX = originalX + RIGHT_DIST;
    } else if (curSceneId == LEFT_SCENE_ID) {
      targetMoveX = 0.0f;
    }
  }
  BeginMove();
  anim = Anim::Move;
  if (CableCarContainerItem* cabin = ChildCabin()) {
    // Remembered so that the cabin closed here is the one LateUpdate opens again on arrival.
    container = cabin;
    cabin->isMoving = true;
    cabin->SetState(static_cast<int32_t>(CarrierCabinItem::State::Close));
  }
  PlayDragSound();
}

CableCarContainerItem* CableCarItem::ChildCabin() {
  if (container) return container.Get();
  for (const engine::Ref<items::BaseItem>& ref : childItems) {
    items::BaseItem* child = ref.Get();
    if (child && child->itemData() && child->itemData()->scriptType == core::ItemScriptTypeConst::CABLE_CAR_CONTAINER) {
      return dynamic_cast<CableCarContainerItem*>(child);
    }
  }
  return nullptr;
}

void CableCarItem::SwayPole() {
  const float step = POLE_SPEED * engine::Time::GetDeltaTime();
  // The angle climbs to 8 degrees in 0.8 s and falls back in the same time. The very first step,
  // from 0 with isDown false, is held at 0 and only turns the direction.
  if (isDown) {
    poleAngle += step;
    if (poleAngle >= MAX_POLE_ANGLE) {
      poleAngle = MAX_POLE_ANGLE;
      isDown = false;
    }
  } else {
    poleAngle -= step;
    if (poleAngle <= 0.0f) {
      poleAngle = 0.0f;
      isDown = true;
    }
  }
  core::ZPTransform::SetLocalRotationZ(pole.Get(), poleAngle);
  // The pole must be turned first, because the end point's position follows from its rotation.
  if (engine::Node* end = polePoint.Get()) {
    const engine::Vector3 p = end->GetPosition();
    core::ZPTransform::SetXY(body.Get(), p.x + DIF_X, p.y + DIF_Y);
    core::ZPTransform::SetXY(platform.Get(), p.x + PLATFORM_DIF_X, p.y + PLATFORM_DIF_Y);
  }
}

void CableCarItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (anim == Anim::Move) {
    const bool arrived = StepMove();
    // The result is kept in a variable because clearing anim must not skip the last sway or the
    // opening of the cabin below.
    if (arrived) anim = Anim::None;
    SwayPole();
    if (arrived) {
      // A cabin that was not among the children at the start is looked up in the scene instead.
      if (!container) {
        container = dynamic_cast<CableCarContainerItem*>(
            scene::Scene::Instance().GetItemByScriptType(core::ItemScriptTypeConst::CABLE_CAR_CONTAINER));
      }
      if (CableCarContainerItem* cabin = container.Get()) {
        cabin->isMoving = false;
        cabin->SetState(static_cast<int32_t>(CarrierCabinItem::State::Open));
      }
      StopDragSound();
    }
  }
  StepChangeSceneCountdown();
}

}  // namespace play
