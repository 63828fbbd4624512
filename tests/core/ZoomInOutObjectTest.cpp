// The pulsing badge: its scale over a pulse, relative to the scale it started with.
#include "core/ZoomInOutObject.h"

#include <gtest/gtest.h>

#include "engine/Node.h"
#include "tests/core/CoreTest.h"

namespace {

using core::ZoomInOutObject;
using engine::Node;

struct PulseCase {
  float range;
  float speed;
  int32_t frames;  // of 0.125 s
  float factor;
};

class ZoomInOutObjectTest : public coretest::CoreEngineTest, public ::testing::WithParamInterface<PulseCase> {
 protected:
  // An eighth of a second is exact in binary, so adding up frames brings no rounding into the
  // pulse's time.
  void Configure(engine::EngineOptions& options) override { options.fixedDeltaTime = 0.125f; }
};

TEST_P(ZoomInOutObjectTest, PulsesFromItsStartingScale) {
  const PulseCase& c = GetParam();
  Node* badge = Node::Create("Badge");
  // Unequal x and y show that each axis is scaled from its own start.
  badge->SetLocalScale({2.0f, 3.0f, 5.0f});
  auto* z = badge->AddComponent<ZoomInOutObject>();
  z->range = c.range;
  z->speed = c.speed;
  Frames(c.frames);
  const engine::Vector3 s = badge->GetLocalScale();
  EXPECT_NEAR(s.x, 2.0f * c.factor, 1e-5f);
  EXPECT_NEAR(s.y, 3.0f * c.factor, 1e-5f);
  // z is not pulsed: it ends at 1 although it started at 5.
  EXPECT_EQ(s.z, 1.0f);
}

// A pulse lasts 1 / speed seconds and reaches 1 + range halfway. At speed 1, 4 frames (0.5 s) give
// 1.5 and 8 give 1.0 again; a negative range shrinks the badge.
INSTANTIATE_TEST_SUITE_P(Frames, ZoomInOutObjectTest,
                         ::testing::Values(PulseCase{0.5f, 1.0f, 2, 1.25f}, PulseCase{0.5f, 1.0f, 4, 1.5f},
                                           PulseCase{0.5f, 1.0f, 6, 1.25f}, PulseCase{0.5f, 1.0f, 8, 1.0f},
                                           PulseCase{0.5f, 2.0f, 2, 1.5f}, PulseCase{0.0f, 1.0f, 4, 1.0f},
                                           PulseCase{-0.2f, 1.0f, 4, 0.8f}));

}  // namespace
