/*
 * Moves the car along x and counts down to the scene change, both stepped from LateUpdate.
 * StartMove records the destination and the wait, and in scene 1 also starts a drive through
 * PlayMoveAnim. A running drive is marked by isPlayAnim, which turns further starts away.
 */
#include "items/play/EstateCarItem.h"

#include "core/GameEvent.h"
#include "core/consts/GameConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "items/play/EstateCarContainerItem.h"

namespace play {

EstateCarItem::EstateCarItem()
    : CarrierItem(core::GameConst::MAP_ESTATE_CAR, core::GameEvent::CHANGE_SCENE_BY_ESTATE_CAR) {}

void EstateCarItem::StartMove(int32_t sceneId) {
  if (isPlayAnim) return;
  TurnTouchOff();
  if (curSceneId == DRIVE_SCENE_ID) {
    PlayMoveAnim(false);
    waitChangeSceneTimer = DRIVE_WAIT;
  } else {
    waitChangeSceneTimer = STAND_WAIT;
  }
  changeSceneId = sceneId;
}

void EstateCarItem::PlayMoveAnim(bool isMoveBack) {
  if (isPlayAnim) return;
  if (isMoveBack) {
    if (curSceneId == DRIVE_SCENE_ID) return;
    startMoveX = 0.0f;
    // The parked x must be read as the target before the car is put at 0, or the drive would end
    // where it starts.
    targetMoveX = GetPosition().x;
    SetPositionX(0.0f);
  } else {
    startMoveX = GetPosition().x;
    targetMoveX = curSceneId == 2 ? moveDists[1] : moveDists[0];
  }
  BeginMove();
  isPlayAnim = true;

  EstateCarContainerItem* found = nullptr;
  for (const engine::Ref<items::BaseItem>& ref : childItems) {
    items::BaseItem* child = ref.Get();
    if (child && child->itemData() && child->itemData()->scriptType == core::ItemScriptTypeConst::ESTATE_CAR_CONTAINER) {
      found = dynamic_cast<EstateCarContainerItem*>(child);
      break;
    }
  }
  if (found) {
    container = found;
    found->SetState(static_cast<int32_t>(CarrierCabinItem::State::Close));
    found->isMove = true;
  }
  PlayDragSound();
}

void EstateCarItem::LateUpdate() {
  BaseItem::LateUpdate();
  // StepMove runs only during a drive; the countdown after it is called every frame, as a
  // departure outside scene 1 has no drive.
  if (isPlayAnim && StepMove()) {
    isPlayAnim = false;
    if (EstateCarContainerItem* box = container.Get()) {
      box->isMove = false;
      box->SetState(static_cast<int32_t>(CarrierCabinItem::State::Open));
    }
    StopDragSound();
  }
  StepChangeSceneCountdown();
}

}  // namespace play
