// The breathing glow: the alpha the player sees through a breath, for sprites and UI images.
#include "core/BreathObject.h"

#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "engine/UIImage.h"
#include "tests/core/CoreTest.h"

namespace {

using core::BreathObject;
using engine::Node;

// Frames of 0.125 s (exact in binary), so times add up without rounding.
class BreathObjectTest : public coretest::CoreEngineTest {
 protected:
  void Configure(engine::EngineOptions& options) override { options.fixedDeltaTime = 0.125f; }

  // A glow waiting 0.5 s first and 4 s between breaths, fading between 1 and 0.3.
  BreathObject* Make(BreathObject::Type type) {
    Node* n = Node::Create("Glow");
    // The node stays inactive while it is put together, so the component first runs with the
    // fields below already set.
    n->SetActive(false);
    // Only the pointer for the requested picture is set. Alpha() must therefore get the same type
    // as Make(), or it reads through a null pointer.
    if (type == BreathObject::Type::Sprite) {
      sprite = n->AddComponent<engine::SpriteRenderer>();
    } else {
      image = n->AddComponent<engine::ui::Image>();
    }
    auto* b = n->AddComponent<BreathObject>();
    b->type = type;
    b->isRandom = false;
    b->delayTime = 0.5f;
    b->intervalTime = 4.0f;
    b->minAlpha = 0.3f;
    b->maxAlpha = 1.0f;
    n->SetActive(true);
    return b;
  }
  float Alpha(BreathObject::Type type) const {
    return type == BreathObject::Type::Sprite ? sprite->GetColor().a : image->GetColor().a;
  }
  engine::SpriteRenderer* sprite = nullptr;
  engine::ui::Image* image = nullptr;
};

struct BreathCase {
  int32_t frames;
  float alpha;
  bool breathing;
};

class BreathCurveTest : public BreathObjectTest,
                        public ::testing::WithParamInterface<std::tuple<BreathObject::Type, BreathCase>> {};

// Frame 4 ends the 0.5 s wait; frames 5 to 12 fade to 0.3, 13 to 20 back, then 4 s of rest.
TEST_P(BreathCurveTest, FadesToMinAndBackInTwoSecondsThenWaits) {
  const BreathObject::Type type = std::get<0>(GetParam());
  const BreathCase& c = std::get<1>(GetParam());
  BreathObject* b = Make(type);
  Frames(c.frames);
  EXPECT_NEAR(Alpha(type), c.alpha, 1e-5f) << "after " << c.frames << " frames";
  EXPECT_EQ(b->isBreath, c.breathing);
  // The fade may touch only the alpha, so the other three channels must still be at full white.
  const engine::Color colour =
      type == BreathObject::Type::Sprite ? sprite->GetColor() : image->GetColor();
  EXPECT_EQ(colour.r, 1.0f);
  EXPECT_EQ(colour.g, 1.0f);
  EXPECT_EQ(colour.b, 1.0f);
}

// The fade covers 0.7 in 8 frames, 0.0875 a frame: frame 5 gives 1 - 0.0875 = 0.9125, frame 11
// gives 1 - 0.6125 = 0.3875, and frame 16, four frames into the way back, gives 0.3 + 0.35 = 0.65.
// The 4 s rest is 32 frames, so the breath that ends at frame 20 is followed by one that begins at
// frame 52.
INSTANTIATE_TEST_SUITE_P(
    Frames, BreathCurveTest,
    ::testing::Combine(::testing::Values(BreathObject::Type::Sprite, BreathObject::Type::UIImage),
                       ::testing::Values(BreathCase{3, 1.0f, false}, BreathCase{4, 1.0f, true},
                                         BreathCase{5, 0.9125f, true}, BreathCase{8, 0.65f, true},
                                         BreathCase{11, 0.3875f, true}, BreathCase{12, 0.3f, true},
                                         BreathCase{16, 0.65f, true}, BreathCase{19, 0.9125f, true},
                                         BreathCase{20, 1.0f, false}, BreathCase{51, 1.0f, false},
                                         BreathCase{52, 1.0f, true}, BreathCase{53, 0.9125f, true})));

TEST_F(BreathObjectTest, RandomWaitsLieBetweenTheResetTimes) {
  Node* n = Node::Create("Glow");
  n->AddComponent<engine::SpriteRenderer>();
  auto* b = n->AddComponent<BreathObject>();
  Frames(1);
  // The first frame may already have taken its 0.125 s off the drawn wait, hence the lower bound
  // of 1.875.
  EXPECT_GE(b->time, 2.0f - 0.125f);
  EXPECT_LE(b->time, 5.0f);
  // This range does not overlap the 2 to 5 checked above, so a draw that ignored the changed
  // fields would fail.
  b->minResetTime = 7.0f;
  b->maxResetTime = 8.0f;
  for (int32_t i = 0; i < 20; ++i) {
    const float t = b->ResetTime();
    EXPECT_GE(t, 7.0f);
    EXPECT_LE(t, 8.0f);
  }
}

TEST_F(BreathObjectTest, WithoutItsPictureItRunsQuietly) {
  Node* n = Node::Create("Glow");
  auto* b = n->AddComponent<BreathObject>();
  // The type asks for a UI image that the node does not have. The 30 frames (3.75 s) must pass
  // without a crash, and both picture references stay empty.
  b->type = BreathObject::Type::UIImage;
  b->isRandom = false;
  Frames(30);
  EXPECT_FALSE(b->image);
  EXPECT_FALSE(b->sprite);
}

}  // namespace
