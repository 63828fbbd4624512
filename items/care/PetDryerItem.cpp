/*
 * Shows the button's mode through a coloured front light and pulsing white back lights.
 * InitPetDryerState is driven by the button and sets isLightOn, which lets LateUpdate advance the
 * pulse. Light nodes or sprites that were not found are skipped.
 */
#include "items/care/PetDryerItem.h"

#include "engine/Time.h"
#include "items/care/PetDryerBtnItem.h"
#include "items/care/PetSteps.h"

namespace items::care {

namespace {

engine::Color32 ModeColor(PetDryerBtnItem::State mode) {
  switch (mode) {
    case PetDryerBtnItem::State::ModelA: return {255, 255, 51, 255};
    case PetDryerBtnItem::State::ModelB: return {255, 51, 153, 255};
    // Serves ModelC; None does not get here, as the colour is set only when a mode is on.
    default: return {255, 102, 255, 255};
  }
}

}  // namespace

void PetDryerItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  ContainerItem::Init(std::move(data));
  // The masks are read only after the base Init has run.
  backLight = backMask ? backMask->FindChild("Light") : nullptr;
  frontLight = frontMask ? frontMask->FindChild("Light") : nullptr;
  frontLightSprite = frontLight ? frontLight->GetComponent<engine::SpriteRenderer>() : nullptr;
  // Emptied first, so a repeated Init does not list a sprite twice.
  backLightSprites.clear();
  if (engine::Node* lights = backLight.Get()) {
    for (engine::Node* child : lights->GetChildren()) {
      if (auto* sprite = child->GetComponent<engine::SpriteRenderer>()) backLightSprites.emplace_back(sprite);
    }
  }
}

void PetDryerItem::LateUpdate() {
  ContainerItem::LateUpdate();
  if (isLightOn) SetLightAlpha(NextPulseAlpha(lightAphaAnimTimer, engine::Time::GetDeltaTime()));
}

void PetDryerItem::InitPetDryerState(PetDryerBtnItem* item) {
  // A null button counts as None and turns the lights off.
  const PetDryerBtnItem::State mode = item ? item->state : PetDryerBtnItem::State::None;
  const bool on = mode != PetDryerBtnItem::State::None;
  isLightOn = on;
  if (on) {
    SetAlpha(RUNNING_ALPHA);
    // Each new mode starts the pulse from the beginning.
    lightAphaAnimTimer = 0.0f;
    if (engine::SpriteRenderer* sprite = frontLightSprite.Get()) sprite->SetColor32(ModeColor(mode));
  }
  if (engine::Node* node = backLight.Get()) node->SetActive(on);
  if (engine::Node* node = frontLight.Get()) node->SetActive(on);
}

void PetDryerItem::SetLightAlpha(float val) {
  for (const engine::Ref<engine::SpriteRenderer>& ref : backLightSprites) {
    if (engine::SpriteRenderer* sprite = ref.Get()) sprite->SetColor(engine::Color(1.0f, 1.0f, 1.0f, val));
  }
}

}  // namespace items::care
