#pragma once
// The cotton-candy machine: it spins (its drag effect and drag sound) while a cotton-candy
// stick touches it, and makes neither of its own when it is moved.
#include <cstdint>

#include "items/framework/BaseItem.h"

namespace items {

class CottonCandyMakerItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CottonCandyMakerItem, BaseItem)

 public:
  void PlayDragEffect(float z, int32_t sortType) override;
  void StopDragEffect() override;
  void PlayDragSound() override;

  void PlayCottonCandyEfc();
  void StopCottonCandyEfc();
};

}  // namespace items
