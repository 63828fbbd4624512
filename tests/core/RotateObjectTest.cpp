// The turning wheel: its world angle after some time, either way, under a turned parent.
#include "core/RotateObject.h"

#include <gtest/gtest.h>

#include "engine/Math.h"
#include "engine/Node.h"
#include "tests/core/CoreTest.h"

namespace {

using core::RotateObject;
using engine::Node;

// A row's angle is frames × 0.125 s × speed, positive to the right and negative to the left: 4
// frames are 0.5 s, which at 90 degrees per second give 45 or −45.
struct RotateCase {
  const char* name;
  bool isLeft;
  float speed;
  float parentAngle;
  int32_t frames;  // of 0.125 s
  float worldAngle;
};

class RotateObjectTest : public coretest::CoreEngineTest, public ::testing::WithParamInterface<RotateCase> {
 protected:
  void Configure(engine::EngineOptions& options) override { options.fixedDeltaTime = 0.125f; }
};

TEST_P(RotateObjectTest, TurnsItsWorldAngle) {
  const RotateCase& c = GetParam();
  Node* parent = Node::Create("Cart");
  parent->SetEulerAngles({0, 0, c.parentAngle});
  // The parent is already turned when the wheel is created, and its 30 degrees must not add to the
  // result: that row expects 45, not 75.
  Node* wheel = Node::Create("Wheel", parent);
  auto* r = wheel->AddComponent<RotateObject>();
  r->isLeft = c.isLeft;
  r->speed = c.speed;
  Frames(c.frames);
  // DeltaAngle compares the two modulo a full turn, so 10 frames at 360, expected as 450, also
  // match a wheel that reads back 90.
  EXPECT_NEAR(engine::Mathf::DeltaAngle(wheel->GetEulerAngles().z, c.worldAngle), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RotateObjectTest,
                         ::testing::Values(RotateCase{"Right", false, 90.0f, 0.0f, 4, 45.0f},
                                           RotateCase{"Left", true, 90.0f, 0.0f, 4, -45.0f},
                                           RotateCase{"Default", false, 5.0f, 0.0f, 8, 5.0f},
                                           RotateCase{"ParentTurned", false, 90.0f, 30.0f, 4, 45.0f},
                                           RotateCase{"PastAFullTurn", false, 360.0f, 0.0f, 10, 450.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
