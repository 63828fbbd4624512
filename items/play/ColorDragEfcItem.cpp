/*
 * The base call comes first, then TintDragEffect recolours the particle systems under dragEfc,
 * inactive ones included.
 */
#include "items/play/ColorDragEfcItem.h"

#include "engine/ParticleSystem.h"

namespace play {

namespace {
uint8_t Darker(uint8_t channel) {
  // The cast drops the fraction: 201 gives 160.8, stored as 160.
  return static_cast<uint8_t>(static_cast<float>(channel) * ColorDragEfcItem::DARK_SHARE);
}
}  // namespace

void ColorDragEfcItem::PlayDragEffect(float z, int32_t sortType) {
  BaseItem::PlayDragEffect(z, sortType);
  TintDragEffect(*this);
}

void TintDragEffect(items::BaseItem& item) {
  engine::Node* efc = item.dragEfc.Get();
  const scene::ItemData* data = item.itemData();
  if (!efc || !data) return;
  const engine::Color32 upper = data->color;
  // Alpha is not looked at, so white of any opacity counts as no tint.
  if (upper.r == 255 && upper.g == 255 && upper.b == 255) return;
  const engine::Color32 lower(Darker(upper.r), Darker(upper.g), Darker(upper.b), 255);
  for (engine::ParticleSystem* fx : efc->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    fx->SetStartColor(engine::ParticleColor::RandomBetween(lower, upper));
  }
}

}  // namespace play
