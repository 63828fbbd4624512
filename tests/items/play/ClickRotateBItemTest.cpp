// The tipping part: to -30 degrees in a quarter second and back in another.
#include "items/play/ClickRotateBItem.h"

#include <gtest/gtest.h>

#include "tests/items/play/PlayItemTest.h"

namespace {

class ClickRotateBItemTest : public playtest::PlayItemTest {};

TEST_F(ClickRotateBItemTest, TipsOverAndBackInHalfASecond) {
  playtest::ModelSpec spec;
  spec.children = {"RotateObj"};
  auto* bird = Make<play::ClickRotateBItem>(playtest::MakeKind("bird"), 0.0f, 0.0f, spec);
  auto angle = [&] { return engine::Mathf::DeltaAngle(0.0f, bird->rotateObj->GetLocalEulerAngles().z); };
  Tap(bird);
  Frames(16);
  EXPECT_NEAR(angle(), -30.0f, 4.5f);
  EXPECT_TRUE(bird->isBack);
  Frames(16);
  EXPECT_FALSE(bird->isPlayAnim);
  EXPECT_NEAR(angle(), 0.0f, 1e-3f);
}

}  // namespace
