// Press feedback: the scale the player sees while a button swells and shrinks back.
#include "core/ButtonObject.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Node.h"
#include "tests/core/CoreTest.h"

namespace {

using core::ButtonObject;
using engine::Node;

// One step is a list of calls, then some frames, then the expected scale and state.
struct Step {
  enum class Call { None, ZoomIn, ZoomOut } call;
  int32_t frames;
  float scaleX;
  float scaleY;
  ButtonObject::Anim anim;
};

struct ButtonCase {
  const char* name;
  float params[4];
  std::vector<Step> steps;
};

using Call = Step::Call;
using Anim = ButtonObject::Anim;

class ButtonObjectTest : public coretest::CoreEngineTest, public ::testing::WithParamInterface<ButtonCase> {};

// At 60 frames a second a full press takes 10 frames (the timer reaches 1 by the 10th or
// 11th, as 0.1 added ten times may fall just short of 1).
TEST_P(ButtonObjectTest, ScalesAsPressedAndReleased) {
  const ButtonCase& c = GetParam();
  Node* n = Node::Create("Btn");
  auto* b = n->AddComponent<ButtonObject>();
  b->InitParams(c.params[0], c.params[1], c.params[2], c.params[3]);
  Frames(1);
  for (size_t i = 0; i < c.steps.size(); ++i) {
    const Step& s = c.steps[i];
    if (s.call == Call::ZoomIn) b->ZoomIn();
    if (s.call == Call::ZoomOut) b->ZoomOut();
    Frames(s.frames);
    const engine::Vector3 scale = n->GetLocalScale();
    EXPECT_NEAR(scale.x, s.scaleX, 1e-4f) << "step " << i;
    EXPECT_NEAR(scale.y, s.scaleY, 1e-4f) << "step " << i;
    EXPECT_EQ(scale.z, 1.0f) << "step " << i;
    EXPECT_EQ(b->anim, s.anim) << "step " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonObjectTest,
    ::testing::Values(
        ButtonCase{"FullPressEndsExactly",
                   {1.25f, 1.25f, 1.0f, 1.0f},
                   {{Call::ZoomIn, 5, 1.125f, 1.125f, Anim::ZoomIn}, {Call::None, 6, 1.25f, 1.25f, Anim::Static}}},
        ButtonCase{"ReleaseEndsAtRest",
                   {1.25f, 1.25f, 1.0f, 1.0f},
                   {{Call::ZoomIn, 11, 1.25f, 1.25f, Anim::Static},
                    {Call::ZoomOut, 4, 1.15f, 1.15f, Anim::ZoomOut},
                    {Call::None, 7, 1.0f, 1.0f, Anim::Static}}},
        ButtonCase{"PressOnAPressedButtonDoesNothing",
                   {1.25f, 1.25f, 1.0f, 1.0f},
                   {{Call::ZoomIn, 11, 1.25f, 1.25f, Anim::Static}, {Call::ZoomIn, 3, 1.25f, 1.25f, Anim::Static}}},
        ButtonCase{"ReleaseAtRestDoesNothing",
                   {1.25f, 1.25f, 1.0f, 1.0f},
                   {{Call::ZoomOut, 3, 1.0f, 1.0f, Anim::Static}}},
        ButtonCase{"InterruptedPressReversesFromWhereItIs",
                   {1.25f, 1.25f, 1.0f, 1.0f},
                   {{Call::ZoomIn, 3, 1.075f, 1.075f, Anim::ZoomIn},
                    {Call::ZoomOut, 1, 1.05f, 1.05f, Anim::ZoomOut},
                    {Call::None, 3, 1.0f, 1.0f, Anim::Static}}},
        // The y condition holds from the start; the press ends when x reaches 1.01.
        ButtonCase{"MapButtonEndsOnX",
                   {1.01f, 0.95f, 1.0f, 1.0f},
                   {{Call::ZoomIn, 5, 1.005f, 0.975f, Anim::ZoomIn}, {Call::None, 6, 1.01f, 0.95f, Anim::Static},
                    {Call::ZoomOut, 11, 1.0f, 1.0f, Anim::Static}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ButtonObjectCallsTest, ZoomCallsRespectTheTimer) {
  ButtonObject b;
  b.ZoomOut();
  EXPECT_EQ(b.anim, Anim::Static);
  b.ZoomIn();
  EXPECT_EQ(b.anim, Anim::ZoomIn);
  b.timer = 1.0f;
  b.anim = Anim::Static;
  b.ZoomIn();
  EXPECT_EQ(b.anim, Anim::Static);
  b.ZoomOut();
  EXPECT_EQ(b.anim, Anim::ZoomOut);
}

}  // namespace
