#pragma once
// The face of the elevator the scene reaches when riders arrive: the doors opened at once.
// The scene knows the item base only and finds this face by a checked cast.
#include <cstdint>

namespace items {

class ElevatorCabin {
 public:
  // The door states of the cabin.
  static constexpr int32_t OPEN = 0;
  static constexpr int32_t CLOSE = 1;

  virtual ~ElevatorCabin() = default;
  // Puts the doors at `value` at once; nothing when they already are.
  virtual void SetState(int32_t value) = 0;
};

}  // namespace items
