#pragma once
// A pet as the play items see it: an item of the pet's script type that takes the pet's
// face, fat until slimmed, counting the slimming calls.
#include <cstdint>
#include <memory>

#include "core/consts/ItemScriptTypeConst.h"
#include "items/framework/BaseItem.h"
#include "items/framework/PetAnimal.h"
#include "tests/items/framework/ItemTestSupport.h"

namespace playtest {

class PetStandIn : public items::BaseItem, public items::PetAnimal {
  ENGINE_COMPONENT_NO_FIELDS(PetStandIn, items::BaseItem)

 public:
  void SetMouthState(items::PetMouthState) override {}
  void AddGrowUpTime(float) override {}
  void TurnToThin() override {
    ++thinCalls;
    fat = false;
  }
  bool fat = true;
  int32_t thinCalls = 0;
};

inline std::shared_ptr<scene::ItemData> PetKind() {
  return itemtest::MakeKind("pet", [](scene::ItemData& k) { k.scriptType = core::ItemScriptTypeConst::ANIMAL_B; });
}

}  // namespace playtest
