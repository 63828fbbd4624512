#pragma once
// The game's one seedable random source. A fixed seed makes a run repeatable.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
  // Uniform float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Uniform float in [0, 1].
  static float Value();
  // Raw 32 random bits.
  static uint32_t NextUInt();
};

// A separate stream with the same algorithm, for systems that must not disturb the game's
// sequence (particles, tests).
class RandomStream {
 public:
  explicit RandomStream(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextUInt();
  int32_t Range(int32_t minInclusive, int32_t maxExclusive);
  float Range(float minInclusive, float maxInclusive);
  float Value();

 private:
  uint32_t s[4] = {1, 2, 3, 4};
};

}  // namespace engine
