/*
 * Switches a water dispenser by touch and turns its handle to match. SetState does the immediate
 * part: outlet, stream, sound, splash and the handle's end angle. QuicklyTouch calls it and then
 * puts the handle back at the starting angle, from where LateUpdate turns it from curVal to
 * targetVal. Loading goes through SetState alone, so a saved open tap appears open without
 * turning.
 */
#include "items/home/FaucetItem.h"

#include <nlohmann/json.hpp>

#include "core/Trace.h"
#include "core/consts/AttributeName.h"
#include "core/ZPTransform.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "items/play/PlayItemSupport.h"

namespace items {

namespace {
constexpr const char* WATER_SOUND = "sound_water_2";
// Where the splash sits, as the base drag effect puts it.
constexpr float SPLASH_Z = -0.0004f;
}  // namespace

void FaucetItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  WaterDispenserItem::Init(std::move(data));
  // The handle is optional: a tap without one switches the water only.
  faucet = model ? model->FindChild("Faucet") : nullptr;
  waterTrans = water.Get();
  const scene::ItemData* kind = itemData();
  if (kind && !kind->scriptParams.empty()) {
    // Parameters that are not a whole number are logged and leave the angle at its default of -90.
    if (std::optional<int32_t> angle = play::ParseIntParam(kind->scriptParams)) {
      OPEN_ANGLE = static_cast<float>(*angle);
    } else {
      core::Trace::LogError("物件" + kind->id + " 开关角度参数" + kind->scriptParams + "不是整数");
    }
  }
  // The state starts as Close, so SetState returns early for a tap saved closed; the outlet has to
  // be hidden here.
  core::ZPTransform::SetObjectActive(waterOutlet.Get(), false);
  SetState(static_cast<State>(archiveData->state));
}

void FaucetItem::SetState(State val) {
  if (val == state) return;
  state = val;
  if (state == State::Open) {
    core::ZPTransform::SetObjectActive(waterOutlet.Get(), true);
    core::ZPTransform::SetObjectActive(waterTrans.Get(), true);
    if (engine::Node* handle = faucet.Get()) handle->SetEulerAngles({0.0f, 0.0f, OPEN_ANGLE});
    PlayAudio(WATER_SOUND, true);
    // Called with the base class named because this class overrides PlayDragEffect to do nothing;
    // a plain call would show no splash.
    BaseItem::PlayDragEffect(SPLASH_Z, 0);
  } else {
    core::ZPTransform::SetObjectActive(waterOutlet.Get(), false);
    core::ZPTransform::SetObjectActive(waterTrans.Get(), false);
    if (engine::Node* handle = faucet.Get()) handle->SetEulerAngles({0.0f, 0.0f, CLOSE_ANGLE});
    RemoveAudioPlayer();
    StopDragEffect();
  }
}

void FaucetItem::PlayDragEffect(float, int32_t) {}

void FaucetItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BaseItem::QuicklyTouch(touchEventData);
  // The base touch handling still runs during a turn, but the water does not switch again until
  // the handle has stopped.
  if (anim != Anim::Static) return;
  animTimer = 0.0f;
  if (state == State::Open) {
    anim = Anim::Close;
    curVal = OPEN_ANGLE;
    targetVal = CLOSE_ANGLE;
    SetState(State::Close);
  } else {
    anim = Anim::Open;
    curVal = CLOSE_ANGLE;
    targetVal = OPEN_ANGLE;
    SetState(State::Open);
  }
  // The handle starts its turn from where it was.
  if (engine::Node* handle = faucet.Get()) handle->SetEulerAngles({0.0f, 0.0f, curVal});
}

void FaucetItem::LateUpdate() {
  if (anim == Anim::Static) return;
  engine::Node* handle = faucet.Get();
  if (!handle) {
    // Without a handle the turn ends at the next update, so that the tap can be switched again.
    anim = Anim::Static;
    return;
  }
  animTimer += ANIM_SPEED * engine::Time::GetDeltaTime();
  const float t = engine::Mathf::Clamp01(animTimer);
  handle->SetEulerAngles({0.0f, 0.0f, engine::Mathf::Lerp(curVal, targetVal, t)});
  if (animTimer >= 1.0f) anim = Anim::Static;
}

void FaucetItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  obj[core::AttributeName::STATE] = static_cast<int32_t>(state);
}

}  // namespace items
