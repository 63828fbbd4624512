/*
 * Turns the switch's position into power for the lamps. Taps and the restored save both go through
 * SetState, which changes the state, tells the lamps and swaps the lever's look together, so these
 * cannot drift apart.
 */
#include "items/play/EletricBrakeItem.h"

#include <nlohmann/json.hpp>

#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "items/play/LampItem.h"
#include "items/play/PlayItemSupport.h"
#include "scene/Scene.h"

namespace play {

void EletricBrakeItem::Init(std::shared_ptr<scene::ItemArchiveData> data) { BaseItem::Init(std::move(data)); }

void EletricBrakeItem::ResetState() {
  BaseItem::ResetState();
  // The switch starts as Open, so a saved 0 changes nothing and a saved 1 cuts the lamps.
  if (archiveData) SetState(static_cast<State>(archiveData->state));
}

void EletricBrakeItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (state != State::Open) {
    SetState(State::Open);
    PlaySound(core::AudioConst::ELETRIC_BRAKE_2);
  } else {
    SetState(State::Close);
    PlaySound(core::AudioConst::ELETRIC_BRAKE_1);
  }
}

void EletricBrakeItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

void EletricBrakeItem::SetState(State value) {
  // Skipping an unchanged value keeps the lamps from being told again.
  if (value == state) return;
  state = value;
  const bool powered = value == State::Open;
  for (const engine::Ref<items::BaseItem>& ref : scene::Scene::Instance().GetItemsByScriptType(core::ItemScriptTypeConst::LAMP)) {
    // An item of the lamp type that is not a LampItem is passed over.
    if (auto* lamp = dynamic_cast<LampItem*>(ref.Get())) lamp->HadEletric(powered);
  }
  engine::Node* look = model.Get();
  core::ZPTransform::SetObjectActive(look ? look->FindChild("Open") : nullptr, powered);
  core::ZPTransform::SetObjectActive(look ? look->FindChild("Close") : nullptr, !powered);
}

}  // namespace play
