/*
 * Fades a character's hair towards the dye's colour while the tool stays aimed at its head. Each
 * late update aims first, then advances the timer and sets the blended colour; release clears the
 * target before the base handles the touch.
 */
#include "items/care/HairDyeItem.h"

#include <algorithm>

#include "characters/CharacterItem.h"
#include "engine/Time.h"
#include "items/care/AimedToolSteps.h"

namespace items::care {

namespace {
// The whole part of the channel's way from `from` to `to` at `t`.
uint8_t Channel(uint8_t from, uint8_t to, float t) {
  return static_cast<uint8_t>(engine::Mathf::Lerp(static_cast<float>(from), static_cast<float>(to), t));
}
}  // namespace

void HairDyeItem::FindTarget() {
  characters::CharacterItem* taken =
      AimAtCharacter(*this, AIM_OFFSET, AIM_SIZE, &HeadOwner, targetObject, targetItem, stayTime);
  // A new target fades from its own hair colour.
  if (taken) originalColor = taken->GetHairColor();
}

void HairDyeItem::ClearTarget() { DropAimedTarget(targetObject, targetItem, stayTime); }

void HairDyeItem::LateUpdate() {
  engine::Ref<HairDyeItem> self(this);
  BaseItem::LateUpdate();
  if (!self) return;
  if (isDrag) FindTarget();
  auto* character = dynamic_cast<characters::CharacterItem*>(targetItem.Get());
  // The frame that passes three seconds still writes once, with t clamped to 1, so the fade ends
  // exactly on the dye's colour and later frames leave the hair alone.
  if (!character || !targetObject || stayTime > DYE_TIME) return;
  stayTime += engine::Time::GetDeltaTime();
  const engine::Color32 dye = itemData() ? itemData()->color : engine::Color32{255, 255, 255, 255};
  const float t = std::clamp(stayTime / DYE_TIME, 0.0f, 1.0f);
  // Blending starts from the stored original, not from the hair's current colour: red 100 towards
  // 200 is 150 at 1.5 s.
  newColor = engine::Color32(Channel(originalColor.r, dye.r, t), Channel(originalColor.g, dye.g, t),
                             Channel(originalColor.b, dye.b, t), 255);
  character->SetHairColor(newColor);
}

void HairDyeItem::PlayDragEffect(float z, int32_t sortType) {
  BaseItem::PlayDragEffect(z, sortType);
  TintDragEffectWithColor(*this);
}

void HairDyeItem::TouchUp(scene::TouchEventData& touchEventData) {
  ClearTarget();
  BaseItem::TouchUp(touchEventData);
}

}  // namespace items::care
