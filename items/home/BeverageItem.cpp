/*
 * Runs a drink from first sip to empty. A mouth trigger entering the drink starts it: the owner
 * becomes targetItem, its mouth opens and the bottle tilts. LateUpdate then lowers fillAmount each
 * frame until the mouth leaves, the touch ends or nothing is left, and all three end in
 * RecoverNormal. The covered kind reuses this whole path and only blocks its start, through
 * CanDrink, until a tap removes the cover.
 */
#include "items/home/BeverageItem.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "items/framework/CupItem.h"
#include "items/framework/FillSprite.h"
#include "items/framework/ItemComponentTrigger.h"
#include "items/framework/NewItemBurst.h"
#include "items/framework/PetAnimal.h"
#include "scene/TouchEventData.h"

namespace items {

// ---- BeverageItem ----

void BeverageItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  if (engine::Node* liquid = model ? model->FindChild("WaterFill") : nullptr) {
    const engine::Vector3 p = liquid->GetLocalPosition();
    liquid->SetLocalPosition({p.x, p.y, WATER_Z});
    waterSprite = liquid->GetComponent<engine::SpriteRenderer>();
    InitFillSprite(waterSprite.Get());
  }
  // Saved as the amount less 1, so a record without it is full; a damaged one stays within
  // the bottle.
  const float restored = archiveData->floatParam1 + 1.0f;
  // A NaN or infinite record counts as full; a finite one is clamped to 0 to 1.
  SetFillAmount(std::isfinite(restored) ? engine::Mathf::Clamp01(restored) : 1.0f);
}

bool BeverageItem::CanDrink() { return true; }

// Does not clamp: Init and MinusFill, the callers here, pass values already in range.
void BeverageItem::SetFillAmount(float val) {
  fillAmount = val;
  SetFillLevel(waterSprite.Get(), val);
}

void BeverageItem::MinusFill(float val) {
  if (fillAmount > 0.0f) SetFillAmount(std::max(0.0f, fillAmount - val));
}

void BeverageItem::OnItemCompTriggerEnter(ColliderData collData) {
  BaseItem::OnItemCompTriggerEnter(collData);
  ItemComponentTrigger* trigger = collData.trigger.Get();
  BaseItem* owner = trigger ? trigger->owner.Get() : nullptr;
  // Trigger contacts other than a mouth are ignored, as is an empty or still covered drink.
  if (fillAmount <= 0.0f || !CanDrink() || !owner || trigger->type != ItemComponentTrigger::Type::Mouth) return;
  isDrinking = true;
  // When the drink passes straight from one mouth to another, the first drinker's mouth is closed
  // here, because targetItem is about to forget it.
  if (BaseItem* previous = targetItem.Get(); previous && previous != owner) CupItem::SetDrinkerMouth(previous, false);
  targetItem = owner;
  CupItem::SetDrinkerMouth(owner, true);
  RotateToAngle(DRINK_ANGLE);
  PlayAudio(core::AudioConst::DRINKING, true);
}

void BeverageItem::OnItemCompTriggerExit(ColliderData collData) {
  BaseItem::OnItemCompTriggerExit(collData);
  ItemComponentTrigger* trigger = collData.trigger.Get();
  // Only the current drinker's mouth ends the sip; another mouth moving away changes nothing.
  if (trigger && trigger->type == ItemComponentTrigger::Type::Mouth && trigger->owner && trigger->owner == targetItem) {
    RecoverNormal();
  }
}

void BeverageItem::TouchUp(scene::TouchEventData& touchEventData) {
  BaseItem::TouchUp(touchEventData);
  RecoverNormal();
}

void BeverageItem::LateUpdate() {
  BaseItem::LateUpdate();
  if (!isDrinking) return;
  // A 0.02 s frame drinks 0.5 * 0.02 = 0.01 of the bottle, and a pet drinking it grows by 5 * 0.01
  // = 0.05.
  minusVal = DRINK_SPEED * engine::Time::GetDeltaTime();
  MinusFill(minusVal);
  // Taken before the last sip forgets the drinker: that sip still feeds a pet.
  BaseItem* drinker = targetItem.Get();
  if (fillAmount <= 0.0f) {
    RecoverNormal();
    RemoveAudioPlayer();
  }
  if (auto* pet = dynamic_cast<PetAnimal*>(drinker)) pet->AddGrowUpTime(PET_GROW_UP_SHARE * minusVal);
}

// May be called with nobody drinking, as on any touch release: the tilt is then left alone, and
// only the flag and the sound are cleared.
void BeverageItem::RecoverNormal() {
  isDrinking = false;
  if (BaseItem* drinker = targetItem.Get()) {
    CupItem::SetDrinkerMouth(drinker, false);
    RotateToAngle(0.0f);
    targetItem = nullptr;
  }
  RemoveAudioPlayer();
}

void BeverageItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // A quarter-full bottle is saved as 0.25 - 1 = -0.75, and Init adds the 1 back.
  obj[core::AttributeName::FLOAT_PARAM_1] = scene::ItemArchiveData::FloatNumber(fillAmount - 1.0f);
}

void BeverageItem::OnDestroy() {
  // A drink gone mid-sip leaves no mouth open.
  if (BaseItem* drinker = targetItem.Get()) CupItem::SetDrinkerMouth(drinker, false);
  targetItem = nullptr;
  BaseItem::OnDestroy();
}

// ---- BeverageBItem ----

bool BeverageBItem::CanDrink() { return state == State::Nncover; }

void BeverageBItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BeverageItem::Init(std::move(data));
  cover = FindModelChild("Cover");
  // Any saved value other than Nncover leaves the cover on.
  SetState(archiveData->state == static_cast<int32_t>(State::Nncover) ? State::Nncover : State::HadCover);
}

// Has no early return for an unchanged state, so the call from Init sets the cover's visibility
// even when the state stays HadCover.
void BeverageBItem::SetState(State val) {
  state = val;
  if (engine::Node* lid = cover.Get()) lid->SetActive(state == State::HadCover);
}

void BeverageBItem::QuicklyTouch(scene::TouchEventData& touchEventData) {
  BeverageItem::QuicklyTouch(touchEventData);
  // The cover comes off once and a tap never puts it back, so the burst shows on that first tap
  // only.
  if (state != State::HadCover) return;
  SetState(State::Nncover);
  const engine::Vector3 fx = GetPosition() + EFFECT_OFFSET;
  ShowNewItemBurst(fx, fx);
}

void BeverageBItem::PackData(nlohmann::ordered_json& obj) {
  BeverageItem::PackData(obj);
  scene::ItemArchiveData::SetJsonObject(obj, core::AttributeName::STATE, static_cast<int32_t>(state));
}

}  // namespace items
