// The bobbing float: where its node is over a cycle, for the triangle and the sine wave.
#include "core/FloatObject.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Node.h"
#include "tests/core/CoreTest.h"

namespace {

using core::FloatObject;
using engine::Node;

// One wave sampled at one moment: after frames * 0.125 s the node must stand rise above its
// starting y, or below it when rise is negative.
struct FloatCase {
  const char* name;
  FloatObject::FloatType type;
  float height;
  float speed;
  int32_t frames;  // of 0.125 s
  float rise;
};

class FloatObjectTest : public coretest::CoreEngineTest, public ::testing::WithParamInterface<FloatCase> {
 protected:
  // 0.125 is a power of two, so adding up frame times brings no rounding error.
  void Configure(engine::EngineOptions& options) override { options.fixedDeltaTime = 0.125f; }
};

TEST_P(FloatObjectTest, RisesAboveWhereItWasMade) {
  const FloatCase& c = GetParam();
  Node* n = Node::Create("Duck");
  // Set before the component is added, and away from zero, so that an offset measured from the
  // origin would show up.
  n->SetLocalPosition({3.0f, 4.0f, 0.5f});
  auto* f = n->AddComponent<FloatObject>();
  f->floatType = c.type;
  f->height = c.height;
  f->speed = c.speed;
  Frames(c.frames);
  const engine::Vector3 p = n->GetLocalPosition();
  EXPECT_EQ(p.x, 3.0f);
  EXPECT_EQ(p.z, 0.5f);
  EXPECT_NEAR(p.y, 4.0f + c.rise, 1e-5f);
}

// The triangle climbs to height in half a cycle and falls back in the other half, with speed
// cycles a second. One frame at speed 5 is 0.625 of a cycle, so the rise is 2 * (1 - 0.625) =
// 0.75. The sine takes time * speed as radians: nine frames at speed 4 give 4.5, and 2 * sin(4.5)
// is about -1.96, below the start.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatObjectTest,
    ::testing::Values(FloatCase{"NormalQuarter", FloatObject::FloatType::Normal, 2.0f, 1.0f, 2, 1.0f},
                      FloatCase{"NormalTop", FloatObject::FloatType::Normal, 2.0f, 1.0f, 4, 2.0f},
                      FloatCase{"NormalThreeQuarters", FloatObject::FloatType::Normal, 2.0f, 1.0f, 6, 1.0f},
                      FloatCase{"NormalCycleEnd", FloatObject::FloatType::Normal, 2.0f, 1.0f, 8, 0.0f},
                      FloatCase{"NormalSecondCycle", FloatObject::FloatType::Normal, 2.0f, 1.0f, 10, 1.0f},
                      // Defaults: height 1 and speed 5, five bobs a second.
                      FloatCase{"DefaultsFifthOfASecond", FloatObject::FloatType::Normal, 1.0f, 5.0f, 1, 0.75f},
                      FloatCase{"SineQuarter", FloatObject::FloatType::Sine, 2.0f, 1.0f, 4, 2.0f * std::sin(0.5f)},
                      FloatCase{"SineLow", FloatObject::FloatType::Sine, 2.0f, 4.0f, 9, 2.0f * std::sin(4.5f)}),
    [](const auto& info) { return std::string(info.param.name); });

// Built without a node or a running engine, so it reads the bare field values. The defaults row
// above sets 1 and 5 by hand and relies on this test to tie them to the class.
TEST(FloatObjectDefaultsTest, StartsAsTheArtPlacesIt) {
  FloatObject f;
  EXPECT_EQ(f.floatType, FloatObject::FloatType::Normal);
  EXPECT_EQ(f.height, 1.0f);
  EXPECT_EQ(f.speed, 5.0f);
}

}  // namespace
