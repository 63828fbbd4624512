/*
 * Ties a chest's state to the height of its parent lift and to a container item found by id.
 * ResetState works out the closed height and finds the container, then SetState passes the saved
 * state to both. Keys come in through AddKey, and at the needed count OpenTreasure starts a
 * movement that LateUpdate carries on frame by frame; a tap goes the other way through
 * CloseTreasure. The state changes at the start of a movement, so it runs ahead of the lift until
 * the movement ends.
 */
#include "items/play/TreasureBItem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "engine/Time.h"
#include "items/play/PlayItemSupport.h"
#include "items/play/TreasureKeyItem.h"
#include "scene/Scene.h"

namespace play {

namespace {
// Only the number of Open reads as open; any other saved number gives a closed chest.
TreasureBItem::State StateOf(int32_t saved) {
  return saved == static_cast<int32_t>(TreasureBItem::State::Open) ? TreasureBItem::State::Open
                                                                   : TreasureBItem::State::Close;
}
}  // namespace

void TreasureBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  SetState(StateOf(data ? data->state : 0), true);
}

void TreasureBItem::ResetState() {
  BaseItem::ResetState();
  const State saved = StateOf(archiveData->state);
  // Takes the lift to stand where the saved state puts it: at y 5 with an open chest the closed
  // height is 2, and SetState below sets the lift to 5 again. Must come before that call, which
  // adds to originalY.
  if (BaseItem* lift = parentItem.Get()) originalY = lift->GetPosition().y - (saved == State::Open ? LIFT_Y : 0.0f);
  const scene::ItemData* kind = itemData();
  treasureContainer =
      dynamic_cast<TreasureBContainerItem*>(scene::Scene::Instance().GetItemById(kind ? kind->scriptParams : ""));
  SetState(saved, true);
}

void TreasureBItem::SetState(State val, bool needUpdateY) {
  state = val;
  if (TreasureBContainerItem* container = treasureContainer.Get()) {
    container->SetState(state == State::Open ? TreasureBContainerItem::State::Open
                                             : TreasureBContainerItem::State::Close);
  }
  // The flag is false when a movement starts: LateUpdate then moves the lift, and setting it here
  // would make it jump to the end first.
  if (needUpdateY) SetLiftY(state == State::Open ? LIFT_Y : 0.0f);
}

void TreasureBItem::SetLiftY(float val) {
  if (BaseItem* lift = parentItem.Get()) lift->SetPositionY(originalY + val);
}

void TreasureBItem::OpenTreasure() {
  // The call is dropped, not kept for later, while a movement runs, when the chest is open or when
  // there is no lift.
  if (isPlayAnim || state == State::Open || !parentItem) return;
  isPlayAnim = true;
  isOpenAnim = true;
  animTimer = 0.0f;
  PlaySound(core::AudioConst::BLINK);
  SetState(State::Open, false);
}

void TreasureBItem::CloseTreasure() {
  if (isPlayAnim || state == State::Close || !parentItem) return;
  isPlayAnim = true;
  isOpenAnim = false;
  animTimer = 0.0f;
  SetState(State::Close, false);
}

void TreasureBItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!isPlayAnim) return;
  animTimer += ANIM_SPEED * engine::Time::GetDeltaTime();
  const float t = engine::Mathf::Clamp01(animTimer);
  // After one second t is 0.5 and the lift is halfway, 1.5 up. The flag below is cleared after the
  // write at t = 1, which leaves the lift exactly at its end.
  SetLiftY(isOpenAnim ? engine::Mathf::Lerp(0.0f, LIFT_Y, t) : engine::Mathf::Lerp(LIFT_Y, 0.0f, t));
  if (animTimer >= 1.0f) isPlayAnim = false;
}

void TreasureBItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (isPlayAnim || state != State::Open) return;
  CloseTreasure();
  PlaySound(core::AudioConst::BTN_1);
}

bool TreasureBItem::AttachItem(BaseItem* item, items::DepthType depthType, AttachType attachType,
                               bool updatePosition) {
  if (!BaseItem::AttachItem(item, depthType, attachType, updatePosition)) return false;
  if (state == State::Close) item->SetAllCollidersEnabled(false);
  return true;
}

void TreasureBItem::AddKey(TreasureKeyItem* key) {
  if (!key) return;
  // Empty refs go first, so they do not count towards the number needed.
  std::erase_if(keys, [](const engine::Ref<TreasureKeyItem>& k) { return !k; });
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.emplace_back(key);
  // Tested even for a key already listed, so a chest closed by a tap can open again when a key is
  // added anew.
  if (keys.size() >= KEYS_TO_OPEN) OpenTreasure();
}

void TreasureBItem::RemoveKey(TreasureKeyItem* key) {
  std::erase_if(keys, [key](const engine::Ref<TreasureKeyItem>& k) { return !k || k.Get() == key; });
}

void TreasureBItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

bool TreasureBContainerItem::AttachItem(BaseItem* item, items::DepthType depthType, AttachType attachType,
                                        bool updatePosition) {
  if (!BaseItem::AttachItem(item, depthType, attachType, updatePosition)) return false;
  // Covers an item that arrives after SetState has already run for the closed state.
  if (state == State::Close) item->SetAllCollidersEnabled(false);
  return true;
}

void TreasureBContainerItem::SetState(State val) {
  state = val;
  SetAllCollidersEnabled(state == State::Open);
}

}  // namespace play
