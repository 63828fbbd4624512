/*
 * Moves liquid into and out of a cup while it touches an outlet or a mouth. Entering a trigger
 * sets state and targetItem, LateUpdate then changes the level each frame according to state, and
 * leaving the trigger, lifting the finger, running empty or filling up ends it. Both the target
 * and its owner are told of the change, so each path that drops targetItem must also close the
 * mouth or take the cup off the dispenser. The colour lives in the archive record, the level in
 * fillAmount, and both are written out when packing.
 */
#include "items/framework/CupItem.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "characters/CharacterItem.h"
#include "core/Trace.h"
#include "core/consts/AttributeName.h"
#include "engine/Time.h"
#include "items/framework/FillSprite.h"
#include "items/framework/PetAnimal.h"
#include "items/framework/WaterDispenserItem.h"
#include "scene/TouchEventData.h"

namespace items {

namespace {

using Part = ItemComponentTrigger::Type;

characters::CharacterItem* AsCharacter(BaseItem* item) { return dynamic_cast<characters::CharacterItem*>(item); }

PetAnimal* AsPet(BaseItem* owner) { return dynamic_cast<PetAnimal*>(owner); }

// A character's or a pet's mouth opens or closes; other owners have none.
void SetMouth(BaseItem* owner, bool open) {
  if (characters::CharacterItem* character = AsCharacter(owner)) {
    character->SetMouthState(open ? characters::Face::MouthState::Open : characters::Face::MouthState::Normal);
  } else if (PetAnimal* pet = AsPet(owner)) {
    pet->SetMouthState(open ? PetMouthState::Open : PetMouthState::Normal);
  }
}

}  // namespace

void CupItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(std::move(data));
  const scene::ItemData* kind = itemData();
  if (kind && kind->scriptParams == "1") pour = false;
  InitWater(archiveData);
}

void CupItem::InitWater(const std::shared_ptr<scene::ItemArchiveData>& data) {
  engine::Node* liquid = model ? model->FindChild("WaterFill") : nullptr;
  // The liquid may sit under the front mask instead of the model. With neither, waterSprite stays
  // null and the cup still tracks its level and colour.
  if (!liquid && frontMask) liquid = frontMask->FindChild("WaterFill");
  if (!liquid) {
    const scene::ItemData* kind = itemData();
    core::Trace::LogWarning("物件" + (kind ? kind->id : std::string()) + " 未配置WaterFill");
  }
  waterSprite = liquid ? liquid->GetComponent<engine::SpriteRenderer>() : nullptr;
  InitFillSprite(waterSprite.Get());
  if (data) SetWaterColor(data->bodyColor);
  // A damaged record may hold any number: the level stays within the cup.
  const float restored = data ? data->floatParam1 : 0.0f;
  // A stored 1.7 becomes 1, while NaN or infinity becomes 0; the finite test is needed because
  // clamping does not reliably remove NaN.
  SetFillAmount(std::isfinite(restored) ? engine::Mathf::Clamp01(restored) : 0.0f);
  needMixColor = true;
}

void CupItem::LateUpdate() {
  BaseItem::LateUpdate();
  LatedUpdateFill();
}

void CupItem::LatedUpdateFill() {
  const float dt = engine::Time::GetDeltaTime();
  if (state == State::MinusFill) {
    // A frame of 0.02 s drinks 0.5 * 0.02 = 0.01 of the cup, and a drinking pet grows by 5 * 0.01
    // = 0.05.
    minusVal = FILL_SPEED * dt;
    if (fillAmount > 0.0f) MinusFill(minusVal);
    // A pet drinking grows by what it drinks.
    if (ItemComponentTrigger* target = targetItem.Get(); target && target->type == Part::Mouth) {
      if (PetAnimal* pet = AsPet(target->owner.Get())) pet->AddGrowUpTime(PET_GROW_UP_SHARE * minusVal);
    }
    // Tested after the subtraction, so the mouth closes and the sound stops in the same frame the
    // cup runs dry.
    if (fillAmount <= 0.0f) {
      RecoverNormal();
      RemoveAudioPlayer();
    }
  } else if (state == State::AddFill) {
    AddFill(FILL_SPEED * dt);
    // Mixes after the level has risen. In an empty cup's first 0.02 s frame the level is 0.01, so
    // the weights are 0.01 / 0.03 and 0.02 / 0.03, and the new colour takes two thirds at once.
    if (needMixColor) UpdateMixColor(mixColor);
    if (isFull()) {
      // Clears targetItem, so the RecoverNormal that follows finds no target and only resets the
      // state and stops the sound.
      RemoveOldTarget();
      RecoverNormal();
      state = State::Static;
    }
  }
}

bool CupItem::CanAdd() { return fillAmount < 1.0f; }

void CupItem::UpdateMixColor(engine::Color32 color) {
  if (!needMixColor) return;
  SetWaterColor(MixColor(GetWaterColor(), color, fillAmount, engine::Time::GetDeltaTime()));
}

engine::Color32 CupItem::MixColor(engine::Color32 color1, engine::Color32 color2, float fill1, float fill2) {
  const float total = fill1 + fill2;
  // Written as a negated comparison so that a NaN total also returns the old colour instead of
  // reaching the division.
  if (!(total > 0.0f) || !std::isfinite(total)) return color1;
  // A full cup of 1.0 in a 0.02 s frame would give 0.980 and 0.0196; the limits make that 0.97 and
  // 0.03, so the incoming colour keeps a visible pull however full the cup is.
  const float w1 = engine::Mathf::Clamp(fill1 / total, 0.0f, MAX_OLD_WEIGHT);
  const float w2 = engine::Mathf::Clamp(fill2 / total, MIN_NEW_WEIGHT, 1.0f);
  auto mix = [w1, w2](uint8_t a, uint8_t b) {
    const float v = w1 * static_cast<float>(a) + w2 * static_cast<float>(b);
    return static_cast<uint8_t>(engine::Mathf::Clamp(v, 0.0f, 255.0f));
  };
  return engine::Color32(mix(color1.r, color2.r), mix(color1.g, color2.g), mix(color1.b, color2.b), 255);
}

void CupItem::AddFill(float val) {
  if (fillAmount < 1.0f) SetFillAmount(std::min(1.0f, fillAmount + val));
}

void CupItem::MinusFill(float val) {
  if (fillAmount > 0.0f) SetFillAmount(std::max(0.0f, fillAmount - val));
}

void CupItem::SetFillAmount(float val) {
  fillAmount = val;
  SetFillLevel(waterSprite.Get(), val);
}

engine::Color32 CupItem::GetWaterColor() const {
  return archiveData ? archiveData->bodyColor : engine::Color32(255, 255, 255, 255);
}

void CupItem::SetWaterColor(engine::Color32 color) {
  // The liquid is kept opaque, which is why PackDetailData writes just red, green and blue.
  color.a = 255;
  if (archiveData) archiveData->bodyColor = color;
  if (engine::SpriteRenderer* sprite = waterSprite.Get()) sprite->SetColor32(color);
}

void CupItem::OnItemCompTriggerEnter(ColliderData collData) {
  BaseItem::OnItemCompTriggerEnter(collData);
  ItemComponentTrigger* trigger = collData.trigger.Get();
  if (!trigger) return;
  BaseItem* owner = trigger->owner.Get();
  // An empty cup ignores a mouth and a full one ignores an outlet; the current target then stays
  // as it was.
  if (trigger->type == Part::Mouth && fillAmount > 0.0f) {
    state = State::MinusFill;
    // Must come before the new target is stored and its mouth opened. If both triggers belong to
    // one drinker, the reverse order would leave the mouth closed.
    RemoveOldTarget();
    targetItem = trigger;
    SetMouth(owner, true);
    if (pour) RotateToAngle(POUR_ANGLE);
    PlayAudio("sound_drinking", true);
  } else if (trigger->type == Part::WaterOutlet && CanAdd()) {
    // Read once on contact: a later change of the outlet's body colour does not reach this
    // filling.
    if (owner) mixColor = owner->GetBodyColor();
    state = State::AddFill;
    RemoveOldTarget();
    targetItem = trigger;
    if (auto* dispenser = dynamic_cast<WaterDispenserItem*>(owner)) dispenser->AddTargetItem(this);
    PlayAudio("sound_fruit_machine", true);
  }
}

void CupItem::OnItemCompTriggerExit(ColliderData collData) {
  BaseItem::OnItemCompTriggerExit(collData);
  ItemComponentTrigger* trigger = collData.trigger.Get();
  // Leaving a trigger that is no longer the target must not stop work with the current one.
  if (trigger && trigger == targetItem.Get()) RecoverNormal();
}

void CupItem::TouchUp(scene::TouchEventData& touchEventData) {
  BaseItem::TouchUp(touchEventData);
  RecoverNormal();
}

void CupItem::RemoveOldTarget() {
  ItemComponentTrigger* target = targetItem.Get();
  // Cleared before the owner is called, so targetItem no longer names the old target while the
  // dispenser or mouth reacts.
  targetItem = nullptr;
  if (!target) return;
  BaseItem* owner = target->owner.Get();
  // Anything but an outlet is treated as a mouth; SetMouth does nothing for an owner that is
  // neither character nor pet.
  if (target->type != Part::WaterOutlet) {
    SetMouth(owner, false);
  } else if (auto* dispenser = dynamic_cast<WaterDispenserItem*>(owner)) {
    dispenser->RemoveTargetItem(this);
  }
}

void CupItem::RecoverNormal() {
  state = State::Static;
  // Without a target just the state and the sound are reset, so calling this on a resting cup, as
  // TouchUp can, is harmless.
  if (ItemComponentTrigger* target = targetItem.Get()) {
    BaseItem* owner = target->owner.Get();
    targetItem = nullptr;
    if (auto* dispenser = dynamic_cast<WaterDispenserItem*>(owner)) {
      dispenser->RemoveTargetItem(this);
    } else if (AsCharacter(owner) || AsPet(owner)) {
      SetMouth(owner, false);
      if (pour) RotateToAngle(0.0f);
    }
  }
  RemoveAudioPlayer();
}

bool CupItem::IsWaterDispenser(BaseItem* item) { return dynamic_cast<WaterDispenserItem*>(item) != nullptr; }

bool CupItem::IsDrinker(BaseItem* item) { return AsCharacter(item) || AsPet(item); }

void CupItem::SetDrinkerMouth(BaseItem* drinker, bool open) { SetMouth(drinker, open); }

void CupItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  PackDetailData(obj);
}

void CupItem::PackDetailData(nlohmann::ordered_json& obj) {
  const engine::Color32 color = GetWaterColor();
  obj[core::AttributeName::FLOAT_PARAM_1] = scene::ItemArchiveData::FloatNumber(fillAmount);
  obj[core::AttributeName::BODY_COLOR_R] = color.r;
  obj[core::AttributeName::BODY_COLOR_G] = color.g;
  obj[core::AttributeName::BODY_COLOR_B] = color.b;
}

void CupItem::OnDestroy() {
  // A cup gone mid-drink or mid-fill closes the mouth and leaves the dispenser.
  RemoveOldTarget();
  BaseItem::OnDestroy();
}

}  // namespace items
