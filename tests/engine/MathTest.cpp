/*
 * Checks the scalar helpers, the byte colour blend and the random ranges against fixed
 * expectations. The scalar checks run from a table, and each row's label is printed on failure.
 * The random checks depend on global generator state, so the seed is set again before the replay
 * and the stored draws must come back in the same order.
 */
#include <gtest/gtest.h>

#include "engine/Math.h"
#include "engine/Random.h"

using engine::Color32;
using engine::Mathf;

TEST(MathTest, ScalarHelpers) {
  struct Case {
    const char* what;
    float got;
    float expected;
  };
  // Blended angles are not wrapped: 350 to 10 is +20 the short way, so half of it gives 360 rather
  // than 0.
  const Case cases[] = {
      {"lerp clamps high", Mathf::Lerp(0, 10, 2), 10},
      {"lerp clamps low", Mathf::Lerp(0, 10, -1), 0},
      {"lerp angle short way over 0", Mathf::LerpAngle(350, 10, 0.5f), 360},
      {"lerp angle short way backwards", Mathf::LerpAngle(10, 350, 0.5f), 0},
      {"delta angle 180 stays +180", Mathf::DeltaAngle(0, 180), 180},
      {"delta angle -180 becomes +180", Mathf::DeltaAngle(180, 0), 180},
      {"delta angle wraps", Mathf::DeltaAngle(10, 370), 0},
      {"move towards stops at target", Mathf::MoveTowards(0, 1, 5), 1},
      {"move towards steps", Mathf::MoveTowards(0, 10, 3), 3},
      {"move towards angle the short way", Mathf::MoveTowardsAngle(350, 10, 5), 355},
      {"repeat negative", Mathf::Repeat(-1, 3), 2},
      {"ping pong up", Mathf::PingPong(1, 2), 1},
      {"ping pong down", Mathf::PingPong(3, 2), 1},
      {"round half to even down", Mathf::Round(2.5f), 2},
      {"round half to even up", Mathf::Round(3.5f), 4},
      {"round negative half", Mathf::Round(-0.5f), 0},
      {"clamp", Mathf::Clamp(5, 0, 3), 3},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(c.got, c.expected) << c.what;
  EXPECT_EQ(Mathf::RoundToInt(1.5f), 2);
  EXPECT_EQ(Mathf::RoundToInt(0.5f), 0);
  EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(MathTest, Color32LerpTruncates) {
  Color32 a(0, 0, 0, 255);
  Color32 b(255, 10, 3, 255);
  Color32 mid = Color32::Lerp(a, b, 0.5f);
  EXPECT_EQ(mid.r, 127);  // 127.5 truncates
  EXPECT_EQ(mid.g, 5);
  EXPECT_EQ(mid.b, 1);
  // Truncation applies after the blend, so the reverse direction also lands on 127.5 and drops to
  // 127.
  EXPECT_EQ(Color32::Lerp(b, a, 0.5f).r, 127);
  // A factor of 3 is clamped to 1, so it yields the end colour exactly instead of overflowing the
  // bytes.
  EXPECT_EQ(Color32::Lerp(a, b, 3.0f), b);
}

TEST(MathTest, RandomIsRepeatableAndInRange) {
  engine::Random::InitState(42);
  std::vector<int32_t> first;
  for (int i = 0; i < 100; ++i) first.push_back(engine::Random::Range(0, 6));
  engine::Random::InitState(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(engine::Random::Range(0, 6), first[static_cast<size_t>(i)]);
  bool sawTop = false;
  for (int i = 0; i < 1000; ++i) {
    int32_t v = engine::Random::Range(3, 5);
    // The integer range excludes its upper bound, while the float range below accepts both ends.
    EXPECT_TRUE(v == 3 || v == 4);
    float f = engine::Random::Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
    sawTop |= v == 4;
  }
  EXPECT_TRUE(sawTop);
  // An empty integer range returns its lower bound.
  EXPECT_EQ(engine::Random::Range(7, 7), 7);
}
