#pragma once
// An item whose drag effect is tinted with the kind's colour: each particle starts between
// 80 % of the colour and the colour itself. A white colour leaves the effect's own colours.
#include "items/framework/BaseItem.h"

namespace play {

class ColorDragEfcItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(ColorDragEfcItem, items::BaseItem)

 public:
  // The darker end of the tint, as a share of each channel.
  static constexpr float DARK_SHARE = 0.8f;

  void PlayDragEffect(float z, int32_t sortType) override;
};

// The tint of `item`'s drag effect by its kind's colour, for every item whose drops take it.
void TintDragEffect(items::BaseItem& item);

}  // namespace play
