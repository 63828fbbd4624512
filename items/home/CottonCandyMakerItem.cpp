/*
 * The drag hooks are emptied so that moving the machine stays quiet, while the two candy methods
 * run the base effect and sound on demand.
 */
#include "items/home/CottonCandyMakerItem.h"

namespace items {

namespace {
constexpr float EFFECT_Z = -0.0004f;
}  // namespace

void CottonCandyMakerItem::PlayDragEffect(float /*z*/, int32_t /*sortType*/) {}
void CottonCandyMakerItem::StopDragEffect() {}
void CottonCandyMakerItem::PlayDragSound() {}

void CottonCandyMakerItem::PlayCottonCandyEfc() {
  // The explicit base call is needed, as a plain one would end in the empty override.
  BaseItem::PlayDragEffect(EFFECT_Z, 0);
  BaseItem::PlayDragSound();
}

void CottonCandyMakerItem::StopCottonCandyEfc() {
  BaseItem::StopDragEffect();
  BaseItem::StopDragSound();
}

}  // namespace items
