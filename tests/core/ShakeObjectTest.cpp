// The wiggling sign: its angle through a wiggle, the still frame and the repeat.
#include "core/ShakeObject.h"

#include <gtest/gtest.h>

#include "engine/Math.h"
#include "engine/Node.h"
#include "tests/core/CoreTest.h"

namespace {

using core::ShakeObject;
using engine::Node;

struct ShakeCase {
  float speed;
  int32_t frames;  // of 1/16 s
  float angle;     // world angle, degrees
};

class ShakeObjectTest : public coretest::CoreEngineTest, public ::testing::WithParamInterface<ShakeCase> {
 protected:
  void Configure(engine::EngineOptions& options) override { options.fixedDeltaTime = 0.0625f; }
};

TEST_P(ShakeObjectTest, FollowsTheWiggleCurve) {
  const ShakeCase& c = GetParam();
  Node* sign = Node::Create("Sign");
  auto* s = sign->AddComponent<ShakeObject>();
  s->speed = c.speed;
  Frames(c.frames);
  EXPECT_NEAR(engine::Mathf::DeltaAngle(sign->GetEulerAngles().z, c.angle), 0.0f, 1e-3f);
}

// Angle 30: t = 0.125 gives 3.75, 0.5 gives −3, 1.0 gives 6 (the peak of 0.2 × 30), 1.5
// gives −3; at 1.625 it stands still and starts again. At speed 2 the same wiggle takes half
// the time: still at frame 13 (0.8125 s, the first frame past 0.8 s).
INSTANTIATE_TEST_SUITE_P(Frames, ShakeObjectTest,
                         ::testing::Values(ShakeCase{1.0f, 2, 3.75f}, ShakeCase{1.0f, 4, 4.5f},
                                           ShakeCase{1.0f, 8, -3.0f}, ShakeCase{1.0f, 16, 6.0f},
                                           ShakeCase{1.0f, 24, -3.0f}, ShakeCase{1.0f, 26, 0.0f},
                                           ShakeCase{1.0f, 28, 3.75f}, ShakeCase{2.0f, 1, 3.75f},
                                           ShakeCase{2.0f, 8, 6.0f}, ShakeCase{2.0f, 12, -3.0f},
                                           ShakeCase{2.0f, 13, 0.0f}, ShakeCase{2.0f, 14, 3.75f}));

TEST(ShakeObjectCurveTest, PeaksAtAFifthOfTheAngle) {
  EXPECT_FLOAT_EQ(ShakeObject::Curve(0.2f), 0.2f);
  EXPECT_FLOAT_EQ(ShakeObject::Curve(0.6f), -0.2f);
  EXPECT_FLOAT_EQ(ShakeObject::Curve(1.0f), 0.2f);
  EXPECT_FLOAT_EQ(ShakeObject::Curve(1.4f), -0.2f);
  EXPECT_NEAR(ShakeObject::Curve(1.599f), 0.0f, 2e-3f);
}

}  // namespace
