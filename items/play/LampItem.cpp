/*
 * Each lamp keeps two separate facts, the switch state and the power flag hadEletric, and lights
 * up when both allow it. Taps and Init go through SetState to ApplyState, and power changes go
 * through HadEletric to ApplyPower; both store their value first and then call SwitchLight, which
 * changes the light node and fires the lamp event. The templates hold this logic once and reach
 * what differs through the lamp's own ShowLight. The lamp classes therefore must expose
 * lightTrans, hadEletric and ShowLight under these names.
 */
#include "items/play/LampItem.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "core/BaseEvent.h"
#include "core/EventValue.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "engine/Time.h"
#include "items/play/PlayItemSupport.h"

namespace play {

namespace {

// Entry `i` of the kind's click sounds when the list has at least `needed` entries, else
// "sound_lamp_open_close"; without arguments always the latter.
void PlayLampSound(const items::BaseItem& lamp, size_t i = 0, size_t needed = SIZE_MAX) {
  const scene::ItemData* data = lamp.itemData();
  // `needed` may exceed i + 1: with (0, 2), a list of one sound falls back to the shared sound
  // although entry 0 exists.
  if (data && needed != SIZE_MAX && data->clickSound.size() >= needed && i < data->clickSound.size()) {
    PlaySound(data->clickSound[i]);
  } else {
    PlaySound(core::AudioConst::LAMP_OPEN_CLOSE);
  }
}

// Shows (through `show`) or hides `light` and fires the lamp event to match.
template <class ShowLight>
void SwitchLight(const items::BaseItem& lamp, engine::Node* light, bool lit, ShowLight&& show) {
  if (lit) {
    show();
  } else {
    light->SetActive(false);
  }
  FireLampEvent(lamp, lit);
}

int32_t SavedState(const std::shared_ptr<scene::ItemArchiveData>& data) { return data ? data->state : 0; }

// The state stored; the light follows it only with a light node and power.
template <class Lamp, class State>
void ApplyState(Lamp& lamp, State& field, State value, bool on) {
  // Stored before the light is touched, because ShowLight of some lamps reads the state to choose
  // its look. It is stored without power too, so a tap in the dark counts once power returns.
  field = value;
  engine::Node* light = lamp.lightTrans.Get();
  // Returning here also skips the event, so a lamp without a light node or power announces
  // nothing.
  if (!light || !lamp.hadEletric) return;
  SwitchLight(lamp, light, on, [&lamp] { lamp.ShowLight(); });
}

// The power flag stored; a lamp switched on lights or goes dark with it.
template <class Lamp>
void ApplyPower(Lamp& lamp, bool value, bool on) {
  // A repeated value fires no second event.
  if (value == lamp.hadEletric) return;
  lamp.hadEletric = value;
  engine::Node* light = lamp.lightTrans.Get();
  // For a lamp that is switched off the flag alone changes; the next SetState uses it.
  if (!on || !light) return;
  SwitchLight(lamp, light, value, [&lamp] { lamp.ShowLight(); });
}

// Off, on, the third state, off again; another state stays as it is.
template <class Lamp>
void CycleThreeStates(Lamp& lamp) {
  using State = typename Lamp::State;
  // With a single click sound configured, switching on plays it and the other two steps play the
  // shared sound. With two, entry 0 serves the first two steps and entry 1 switching off.
  switch (lamp.state) {
    case State::Close:
      PlayLampSound(lamp, 0, 1);
      lamp.SetState(State::Open);
      break;
    case State::Open:
      PlayLampSound(lamp, 0, 2);
      lamp.SetState(State::PlayAnim);
      break;
    case State::PlayAnim:
      PlayLampSound(lamp, 1, 2);
      lamp.SetState(State::Close);
      break;
    // Reached when a saved number outside the enum was cast in Init; taps then change nothing.
    default:
      break;
  }
}

}  // namespace

void FireLampEvent(const items::BaseItem& lamp, bool lit) {
  if (!lamp.archiveData) return;
  const uint32_t index = lamp.archiveData->index;
  // The dark form is the default. A lamp with index 7 and scriptParams "0.8" sends [7, true, 0.8]
  // when lit and [7, false] when dark.
  core::EventValue parms = core::EventValue::MakeArray({index, false});
  if (lit) {
    const scene::ItemData* data = lamp.itemData();
    // Logged and read as 0 when the kind's text is not a number.
    const float strength = FloatParamAt(lamp, {data ? data->scriptParams : std::string()}, 0);
    parms = core::EventValue::MakeArray({index, true, strength});
  }
  core::GlobalEventSystem::Fire(core::BaseEvent(core::GameEvent::OPEN_CLOSE_LAMP, parms));
}

// ---- LampItem ----

void LampItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  lightTrans = FindModelChild("Light");
  // Must follow the light lookup, since ApplyState does nothing visible without the node. With a
  // light and power, loading thus fires an event even for a lamp that is off.
  SetState(static_cast<State>(SavedState(data)));
}

void LampItem::PlayClickSound() {}

void LampItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (state == State::Open) {
    PlayLampSound(*this, 1, 2);
    const scene::ItemData* data = itemData();
    // Done before SetState(Close), while the light is still showing; it needs a light node and a
    // configured effect.
    if (engine::Node* light = lightTrans.Get(); light && data && !data->effect.empty()) {
      const engine::Vector3 at = light->GetPosition();
      ShowEffect(data->effect, {at.x, at.y, at.z - 0.00001f}, EFFECT_TIME);
    }
    SetState(State::Close);
  } else {
    PlayLampSound(*this, 0, 1);
    SetState(State::Open);
  }
}

void LampItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // The switch position is saved, not whether the lamp is lit; a lamp left on without power is
  // saved as on.
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

void LampItem::SetState(State value) { ApplyState(*this, state, value, value != State::Close); }

void LampItem::HadEletric(bool value) { ApplyPower(*this, value, state == State::Open); }

void LampItem::ShowLight() { core::ZPTransform::SetObjectActive(lightTrans.Get(), true); }

// ---- LampBItem ----

void LampBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  lightTrans = FindModelChild("Light");
  // Fetched before SetState, which may already show the light and start its animation.
  if (engine::Node* light = lightTrans.Get()) lightAnim = light->GetComponent<core::FrameAnimation>();
  SetState(static_cast<State>(SavedState(data)));
}

void LampBItem::PlayClickSound() {}

void LampBItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  CycleThreeStates(*this);
}

void LampBItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

void LampBItem::SetState(State value) { ApplyState(*this, state, value, value != State::Close); }

void LampBItem::HadEletric(bool value) { ApplyPower(*this, value, state != State::Close); }

void LampBItem::InitAnimState() {
  core::FrameAnimation* anim = lightAnim.Get();
  // A light without a frame animation is simply shown steadily in both lit states.
  if (!anim) return;
  if (state == State::Open) {
    anim->Stop();
    anim->GotoFirstFrame();
  } else {
    anim->Play(true);
  }
}

void LampBItem::ShowLight() {
  // Uses the state that ApplyState has just stored, so the steady or looping look is ready before
  // the node appears.
  InitAnimState();
  core::ZPTransform::SetObjectActive(lightTrans.Get(), true);
}

// ---- LampCItem ----

void LampCItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  lightTrans = FindModelChild("Light");
  SetState(SavedState(data));
}

void LampCItem::PlayClickSound() {}

void LampCItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  const engine::Node* light = lightTrans.Get();
  const int32_t levels = light ? light->GetChildCount() : 0;
  if (lightState == 0) {
    PlayLampSound(*this, 0, 1);
    // With three children taps go 0, 1, 2, 3, 0. With none, level 1 still exists: 0, 1, 0.
    SetState(1);
  } else if (lightState + 1 <= levels) {
    PlayLampSound(*this);
    SetState(lightState + 1);
  } else {
    PlayLampSound(*this, 1, 2);
    SetState(0);
  }
}

void LampCItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = lightState;
}

// Moving from one lit level to the next also fires a lit event, as any level but 0 counts as on.
void LampCItem::SetState(int32_t value) { ApplyState(*this, lightState, value, value != 0); }

void LampCItem::HadEletric(bool value) { ApplyPower(*this, value, lightState != 0); }

void LampCItem::UpdateLightState() {
  engine::Node* light = lightTrans.Get();
  if (!light) return;
  light->SetActive(true);
  const std::vector<engine::Node*> levels = light->GetChildren();
  // Levels count from 1 and children from 0, so level 2 shows child 1 alone. A saved level above
  // the child count shows no child.
  for (size_t i = 0; i < levels.size(); ++i) levels[i]->SetActive(lightState == static_cast<int32_t>(i) + 1);
}

// ---- LampDItem ----

void LampDItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  lamp = FindModelChild("Lamp");
  // The light sits under the head and so swings with it.
  lightTrans = FindModelChild("Lamp/Light");
  SetState(static_cast<State>(SavedState(data)));
}

void LampDItem::LateUpdate() {
  BaseItem::LateUpdate();
  // Power is not asked: a dark lamp in this state swings too. On leaving it the head stops at its
  // current angle and the timer keeps its value, so the swing later goes on from there.
  if (state != State::PlayAnim) return;
  animTimer += engine::Time::GetDeltaTime() * SWING_SPEED;
  // The angle is 0 at timer 0 and -40 at pi; one full swing takes about 4.2 seconds.
  core::ZPTransform::SetLocalRotationZ(lamp.Get(), std::cos(animTimer) * SWING_ANGLE - SWING_ANGLE);
}

void LampDItem::PlayClickSound() {}

void LampDItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  CycleThreeStates(*this);
}

void LampDItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

void LampDItem::SetState(State value) { ApplyState(*this, state, value, value != State::Close); }

void LampDItem::HadEletric(bool value) { ApplyPower(*this, value, state != State::Close); }

void LampDItem::ShowLight() { core::ZPTransform::SetObjectActive(lightTrans.Get(), true); }

}  // namespace play
