/*
 * Switches the lamp and keeps its collider shape, light node and scene event in line with its
 * state. Opening and closing are not symmetrical: a closing tap calls SetState at once, while an
 * opening tap only starts the animation and LateUpdate calls SetState when it ends. The anim field
 * marks a swing in progress and blocks further taps until LateUpdate returns it to Static.
 */
#include "items/care/OperationLampItem.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/BaseEvent.h"
#include "core/EventValue.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/Trace.h"
#include "core/ZPTransform.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "items/care/MachineSteps.h"

namespace items::care {

void OperationLampItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  // The pointer is copied, not moved, because the saved state is read from it below.
  BaseItem::Init(data);
  lightTrans = FindModelChild("Light");
  if (engine::Node* m = model.Get()) frameAnim = m->GetComponent<core::FrameAnimation>();
  // Needs lightTrans and frameAnim found first. It also fires the lamp event, so the scene learns
  // the starting state.
  SetState(SavedEnum(data ? data->state : 0, State::Open), true);
}

void OperationLampItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (anim == Anim::Static) return;
  const core::FrameAnimation* frames = frameAnim.Get();
  // With no frame animation the swing counts as finished on the next LateUpdate.
  if (frames && frames->isPlaying) return;
  // Closing needs nothing here, as its state was set by the tap.
  if (anim == Anim::Open) SetState(State::Open, false);
  anim = Anim::Static;
}

void OperationLampItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  if (anim != Anim::Static) return;
  core::AudioManager::Instance().PlaySound(core::AudioConst::LAMP_OPEN_CLOSE);
  core::FrameAnimation* frames = frameAnim.Get();
  if (state == State::Open) {
    if (frames) frames->PlayReversed();
    anim = Anim::Close;
    SetState(State::Close, false);
  } else {
    // State stays Close until the swing ends, so a save made meanwhile stores a closed lamp.
    if (frames) frames->Play(false);
    anim = Anim::Open;
  }
}

void OperationLampItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

void OperationLampItem::SetState(State val, bool isChangeAnim) {
  state = val;
  const bool open = val == State::Open;
  if (core::FrameAnimation* frames = frameAnim.Get(); frames && isChangeAnim) {
    if (open) {
      frames->GotoLastFrame();
    } else {
      frames->GotoFirstFrame();
    }
  }
  TakeColliderShape(FindModelChild(open ? "Open" : "Close"));
  core::ZPTransform::SetObjectActive(lightTrans.Get(), open);
  const uint32_t index = archiveData ? archiveData->index : 0;
  // An open lamp sends index, true and strength; a closed one sends only index and false.
  core::EventValue parms = open ? core::EventValue::MakeArray({index, true, LightStrength()})
                                : core::EventValue::MakeArray({index, false});
  core::GlobalEventSystem::Fire(core::BaseEvent(core::GameEvent::OPEN_CLOSE_LAMP, parms));
}

float OperationLampItem::LightStrength() const {
  const scene::ItemData* kind = itemData();
  const std::string text = kind ? kind->scriptParams : std::string();
  // A view into text, which must outlive it.
  std::string_view digits(text);
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The whole trimmed text must be a number: " 1.5 " gives 1.5, while "1.5x" stops early and gives
  // 0. The finite test is needed because from_chars also accepts "inf" and "nan".
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
    core::Trace::LogError("物件" + (kind ? kind->id : std::string()) + " 灯光参数" + text + "不是数，按 0 发送");
    return 0.0f;
  }
  return value;
}

}  // namespace items::care
