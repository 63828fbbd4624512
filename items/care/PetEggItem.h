#pragma once
// A pet egg: kept warm long enough in an incubator, it hatches into one of its pet kinds.
#include <memory>

#include "items/framework/BaseItem.h"

namespace items::care {

class PetEggItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(PetEggItem, BaseItem)

 public:
  // Seconds of warming when the kind gives none that can be read.
  static constexpr float DEFAULT_INCUBATION_TIME = 60.0f;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;

  // Hatches: the egg becomes a kind drawn from its changeIds, hanging where the egg hung or
  // dropping from where it lay. The egg is not used afterwards.
  void CreatePet();

  // The kind's scriptParams as seconds of warming; an empty or unreadable text, zero, a
  // negative or a non-finite number give DEFAULT_INCUBATION_TIME.
  static float IncubationTime(const BaseItem& egg);
};

}  // namespace items::care
