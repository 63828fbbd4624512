/*
 * Switches a looping spray effect and a water sound together with a saved open or closed state.
 * SetState does the switching at once; the switch node either jumps to its angle, as on loading,
 * or is turned over the following frames by LateUpdate after a tap. The effect node is spawned on
 * the first opening that needs it and reused afterwards.
 */
#include "items/home/ShowerNozzleItem.h"

#include <nlohmann/json.hpp>

#include "core/GamePoolManager.h"
#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/PathConst.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "items/play/PlayItemSupport.h"

namespace items {

void ShowerNozzleItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  switchTrans = FindModelChild("Switch");
  // The state starts as Close, so a saved 0 changes nothing and leaves the switch as the model has
  // it.
  SetState(static_cast<State>(archiveData->state), true);
}

void ShowerNozzleItem::SetState(State val, bool updateRotate) {
  if (val == state) return;
  state = val;
  const bool isOpen = state == State::Open;
  if (isOpen) {
    PlayBubbleEffect();
    PlayAudio("sound_water_2", true);
  } else {
    StopBubbleEffect();
    RemoveAudioPlayer();
  }
  if (updateRotate) core::ZPTransform::SetLocalRotationZ(switchTrans.Get(), isOpen ? OPEN_ANGLE : 0.0f);
}

void ShowerNozzleItem::PlayBubbleEffect() {
  const scene::ItemData* kind = itemData();
  // A kind without a drag effect still opens with sound and switch, only without spray.
  if (!kind || kind->dragEfc.empty()) return;
  // The node is kept in bubbleEfc, so later openings skip the spawn and just turn its loop on
  // again.
  if (!bubbleEfc) {
    engine::Node* holder = FindModelChild("Efc");
    if (!holder) return;
    core::ZPTransform::SetLocalZ(holder, EFC_Z);
    engine::Node* efc = core::GamePoolManager::Instance().Spawn(core::PathConst::EFFECT + kind->dragEfc);
    if (!efc) return;
    efc->SetParent(holder, false);
    efc->SetLocalPosition(engine::Vector3::Zero());
    efc->SetLocalScale(engine::Vector3::One());
    bubbleEfc = efc;
  }
  SetEffectLoop(bubbleEfc.Get(), true);
}

void ShowerNozzleItem::StopBubbleEffect() { SetEffectLoop(bubbleEfc.Get(), false); }

void ShowerNozzleItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  // Taps are ignored while the switch turns, so the running turn keeps matching the state.
  if (isPlayAnim) return;
  play::PlaySound("sound_btn_1");
  SetState(state == State::Open ? State::Close : State::Open, false);
  // Without a switch node isPlayAnim stays false, so the next tap is not held back.
  if (!switchTrans) return;
  isPlayAnim = true;
  animTimer = 0.0f;
  // The state is already the new one here, so the start is the other state's angle: opening runs
  // from 0 to 90.
  curAnimVal = state == State::Open ? 0.0f : OPEN_ANGLE;
  targetAnimVal = state == State::Open ? OPEN_ANGLE : 0.0f;
}

void ShowerNozzleItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!isPlayAnim) return;
  // Elapsed seconds serve directly as the fraction of a one-second turn; an opening switch stands
  // at 22.5 degrees after 0.25 seconds.
  animTimer += engine::Time::GetDeltaTime();
  core::ZPTransform::SetLocalRotationZ(switchTrans.Get(), engine::Mathf::Lerp(curAnimVal, targetAnimVal, animTimer));
  if (animTimer >= 1.0f) {
    isPlayAnim = false;
    animTimer = 0.0f;
  }
}

void ShowerNozzleItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

}  // namespace items
