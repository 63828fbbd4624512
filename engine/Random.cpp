/*
 * Implements a seedable stream of 32-bit draws and the static Random calls, which forward to one
 * shared stream. Seed expands a 64-bit number into the four state words, NextUInt advances them,
 * and the ranged and float calls are derived from its result. Equal seeds followed by the same
 * calls therefore give equal results.
 */
#include "engine/Random.h"

namespace engine {
namespace {

// Starts from seed 1, so a run that never calls InitState still repeats the same sequence.
RandomStream& Global() {
  static RandomStream stream(1);
  return stream;
}

// Advances x in place, so successive calls yield different words from one seed.
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void RandomStream::Seed(uint64_t seed) {
  uint64_t x = seed;
  for (uint32_t& word : s) {
    word = static_cast<uint32_t>(SplitMix(x));
    // An all-zero state would make the generator return zero forever, so no word is left at zero.
    if (word == 0) word = 0x6C078965u;
  }
}

// xoshiro128** : small, fast, and good enough for gameplay.
uint32_t RandomStream::NextUInt() {
  auto rotl = [](uint32_t v, int k) { return (v << k) | (v >> (32 - k)); };
  uint32_t result = rotl(s[1] * 5u, 7) * 9u;
  uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = rotl(s[3], 11);
  return result;
}

int32_t RandomStream::Range(int32_t minInclusive, int32_t maxExclusive) {
  // Returns without drawing, so an empty range does not advance the sequence.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits because the span of two int32 values can exceed int32. For Range(-3, 4) the
  // span is 7, and a draw of 10 gives -3 + 3 = 0.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int32_t>(minInclusive + static_cast<int64_t>(NextUInt() % span));
}

float RandomStream::Value() {
  // 24 bits give every float step in [0, 1], both ends included.
  return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1);
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

void Random::InitState(uint64_t seed) { Global().Seed(seed); }
int32_t Random::Range(int32_t a, int32_t b) { return Global().Range(a, b); }
float Random::Range(float a, float b) { return Global().Range(a, b); }
float Random::Value() { return Global().Value(); }
uint32_t Random::NextUInt() { return Global().NextUInt(); }

}  // namespace engine
