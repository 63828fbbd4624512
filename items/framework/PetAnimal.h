#pragma once
// The pet as items of other families feed and slim it (cups, drinks, sports machines): they
// reach it through this face, found by a checked cast, as the pet class lives in the care
// family.
#include <cstdint>

namespace items {

// The pet's mouth: closed, or open for food coming near.
enum class PetMouthState : int32_t { Normal = 0, Open = 1 };

class PetAnimal {
 public:
  virtual ~PetAnimal() = default;
  // Shows the open mouth only for Open; nothing when unchanged.
  virtual void SetMouthState(PetMouthState val) = 0;
  // Food towards growing, as a meal adds it: ignored while a growth is pending, while the pet
  // is fat and for a pet that cannot grow.
  virtual void AddGrowUpTime(float val) = 0;
  // A fat pet becomes normal (its mess goes too), with the change effect.
  virtual void TurnToThin() = 0;
};

}  // namespace items
