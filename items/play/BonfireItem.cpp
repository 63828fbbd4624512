/*
 * Switches a fire's effect, sound and light together through SetState, which Init uses for the
 * saved state and QuicklyTouch for taps. Putting it out by a tap also plays a sound and a short
 * puff, which loading does not.
 */
#include "items/play/BonfireItem.h"

#include <nlohmann/json.hpp>

#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "items/play/LampItem.h"
#include "items/play/PlayItemSupport.h"

namespace play {

void BonfireItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  // The fire starts as Hide, so SetState returns at once unless the saved state is Show.
  SetState(data && data->state == static_cast<int32_t>(State::Show) ? State::Show : State::Hide);
}

void BonfireItem::SetState(State val) {
  if (val == state) return;
  state = val;
  const scene::ItemData* kind = itemData();
  if (state == State::Show) {
    ShowEffect();
    if (kind && !kind->dragSound.empty()) PlayAudio(kind->dragSound.front(), true);
  } else {
    // Only the looping is turned off; the node is kept, and ShowEffect starts it again at the next
    // lighting.
    SetEffectLoop(effect.Get(), false);
    RemoveAudioPlayer();
  }
  // Lit like a lamp with the kind's light value (a text that is no number logs and gives 0).
  FireLampEvent(*this, state == State::Show);
}

void BonfireItem::ShowEffect() {
  const scene::ItemData* kind = itemData();
  if (!kind || kind->effect.empty()) return;
  if (!effect) {
    engine::Node* efc = FindModelChild("Efc");
    if (!efc) return;
    core::ZPTransform::SetLocalZ(efc, EFC_Z);
    effect = SpawnEffectUnder(kind->effect, efc);
  }
  SetEffectLoop(effect.Get(), true);
}

void BonfireItem::PlayClickSound() {}

void BonfireItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (state == State::Hide) {
    SetState(State::Show);
    return;
  }
  SetState(State::Hide);
  PlaySound(core::AudioConst::FIRE_OUT);
  const scene::ItemData* kind = itemData();
  engine::Node* efc = model ? model->FindChild("Efc") : nullptr;
  if (kind && !kind->dragEfc.empty() && efc) {
    const engine::Vector3 at = efc->GetPosition();
    // The namespace is spelled out because the member ShowEffect would otherwise hide the free
    // function.
    play::ShowEffect(kind->dragEfc, {at.x, at.y, at.z + PUFF_Z}, PUFF_TIME);
  }
}

void BonfireItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

}  // namespace play
