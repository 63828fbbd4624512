/*
 * The base item's drag effect and sound serve as a loop that the saved state controls. The virtual
 * drag methods are overridden with empty ones, so StartLoop and StopLoop reach the working
 * versions by naming BaseItem. Init starts the loop again for a saved open state, and each tap
 * flips it.
 */
#include "items/play/ClickPlayEfcItem.h"

#include <nlohmann/json.hpp>

#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "items/play/PlayItemSupport.h"

namespace play {

void ClickPlayEfcItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  state = data->state == static_cast<int32_t>(State::Open) ? State::Open : State::Close;
  if (state == State::Open) StartLoop();
}

// Touch and drag do not switch the effect or the sound.
void ClickPlayEfcItem::PlayDragEffect(float, int32_t) {}
void ClickPlayEfcItem::StopDragEffect() {}
void ClickPlayEfcItem::PlayDragSound() {}
void ClickPlayEfcItem::StopDragSound() {}

void ClickPlayEfcItem::StartLoop() {
  // Without the BaseItem prefix these two calls would land in the empty overrides and start
  // nothing.
  BaseItem::PlayDragEffect(DRAG_EFFECT_Z, 0);
  BaseItem::PlayDragSound();
}

void ClickPlayEfcItem::StopLoop() {
  BaseItem::StopDragEffect();
  BaseItem::StopDragSound();
}

void ClickPlayEfcItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  PlaySound(core::AudioConst::BTN_1);
  if (state == State::Open) {
    state = State::Close;
    StopLoop();
  } else {
    state = State::Open;
    StartLoop();
  }
}

void ClickPlayEfcItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  scene::ItemArchiveData::SetJsonObject(obj, core::AttributeName::STATE, static_cast<int32_t>(state));
}

}  // namespace play
