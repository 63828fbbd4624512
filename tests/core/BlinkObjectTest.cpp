// The blinking eye: its waits, and the height of its node through a blink.
#include "core/BlinkObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/Node.h"
#include "tests/core/CoreTest.h"

namespace {

using core::BlinkObject;
using engine::Node;

// One physics step (0.02 s) per frame, so frame k of a blink is 0.02 × k seconds into it.
class BlinkObjectTest : public coretest::CoreEngineTest {
 protected:
  void Configure(engine::EngineOptions& options) override { options.fixedDeltaTime = 0.02f; }
};

TEST_F(BlinkObjectTest, WaitsAWholeNumberOfSecondsFromThreeToSeven) {
  std::set<float> waits;
  for (int32_t i = 0; i < 60; ++i) Node::Create("Eye")->AddComponent<BlinkObject>();
  Frames(1);
  for (const auto& root : eng->GetRoots()) {
    BlinkObject* b = root->GetComponent<BlinkObject>();
    if (!b) continue;
    EXPECT_FALSE(b->isBlink);
    EXPECT_EQ(b->time, std::floor(b->time));
    EXPECT_GE(b->time, 3.0f);
    EXPECT_LE(b->time, 7.0f);
    waits.insert(b->time);
  }
  EXPECT_EQ(waits.size(), 5u);  // 60 draws reach every value
}

struct BlinkCase {
  int32_t steps;  // physics steps into the blink
  float scaleY;
  bool blinking;
};

class BlinkShapeTest : public BlinkObjectTest, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(BlinkShapeTest, SqueezesToNothingAtPointTwoAndOpensByPointFour) {
  Node* eye = Node::Create("Eye");
  eye->SetLocalScale({2.0f, 3.0f, 1.0f});
  auto* blink = eye->AddComponent<BlinkObject>();
  Frames(1);
  blink->time = 0.02f;  // the wait ends at the next step
  Frames(1);
  ASSERT_TRUE(blink->isBlink);
  ASSERT_EQ(blink->time, 0.0f);
  Frames(GetParam().steps);
  const engine::Vector3 s = eye->GetLocalScale();
  EXPECT_NEAR(s.y, GetParam().scaleY, 1e-4f);
  EXPECT_EQ(blink->isBlink, GetParam().blinking);
  if (!GetParam().blinking) {
    // Whatever the scale was before, the open eye is (1, 1, 1), and a new wait begins.
    EXPECT_EQ(s, engine::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_GE(blink->time, 3.0f);
  } else {
    EXPECT_EQ(s.x, 1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, BlinkShapeTest,
                         ::testing::Values(BlinkCase{1, 0.9f, true}, BlinkCase{5, 0.5f, true},
                                           BlinkCase{10, 0.0f, true}, BlinkCase{15, 0.5f, true},
                                           BlinkCase{19, 0.9f, true}, BlinkCase{21, 1.0f, false}));

TEST_F(BlinkObjectTest, TheNextBlinkComesAfterTheNewWait) {
  Node* eye = Node::Create("Eye");
  auto* blink = eye->AddComponent<BlinkObject>();
  Frames(1);
  blink->time = 0.02f;
  Frames(22);
  ASSERT_FALSE(blink->isBlink);
  blink->time = 0.09f;
  Frames(4);
  EXPECT_FALSE(blink->isBlink);
  Frames(1);
  EXPECT_TRUE(blink->isBlink);
  Frames(10);
  EXPECT_NEAR(eye->GetLocalScale().y, 0.0f, 1e-4f);
}

}  // namespace
