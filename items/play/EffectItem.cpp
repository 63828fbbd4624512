/*
 * Keeps a two-value state that the saved record or a tap sets through SetState, which starts or
 * ends the loop on a real change. The effect node is fetched from the pool on first need and
 * reused on later starts.
 */
#include "items/play/EffectItem.h"

#include <nlohmann/json.hpp>

#include "core/GamePoolManager.h"
#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/PathConst.h"

namespace play {

void EffectItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  SetState(data->state);
}

void EffectItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  SetState(state == State::Hide ? 1 : 0);
}

void EffectItem::SetState(int32_t val) {
  const State next = val != 0 ? State::Show : State::Hide;
  // The state starts as Hide, so loading a saved 0 on a new item does nothing and spawns no
  // effect.
  if (next == state) return;
  state = next;
  if (state == State::Show) {
    ShowEffect();
  } else {
    SetEffectLoop(effect.Get(), false);
  }
}

void EffectItem::ShowEffect() {
  const scene::ItemData* data = itemData();
  if (!data || data->effect.empty()) return;
  // If the holder or the spawn is missing, effect stays null and the next start tries again.
  if (!effect && model) {
    if (engine::Node* holder = model->FindChild("Efc")) {
      core::ZPTransform::SetLocalZ(holder, EFFECT_Z);
      if (engine::Node* fx = core::GamePoolManager::Instance().Spawn(core::PathConst::EFFECT + data->effect)) {
        fx->SetParent(holder, false);
        // Clears whatever local position and scale the pooled node brought along, so it sits
        // exactly on the holder.
        fx->SetLocalPosition(engine::Vector3::Zero());
        fx->SetLocalScale(engine::Vector3::One());
        effect = fx;
      }
    }
  }
  SetEffectLoop(effect.Get(), true);
}

void EffectItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  scene::ItemArchiveData::SetJsonObject(obj, core::AttributeName::STATE, static_cast<int32_t>(state));
}

}  // namespace play
