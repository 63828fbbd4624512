// The spinning wheel: 30 degrees per second a tap up to 360, and 24 seconds from full speed
// to rest.
#include "items/play/ClickRotateItem.h"

#include <gtest/gtest.h>

#include "tests/items/play/PlayItemTest.h"

namespace {

using play::ClickRotateItem;
using playtest::MakeKind;

class ClickRotateItemTest : public playtest::PlayItemTest {
 protected:
  ClickRotateItem* Wheel() {
    playtest::ModelSpec spec;
    spec.children = {"Back/Wheel"};
    return Make<ClickRotateItem>(MakeKind("wheel"), 0.0f, 0.0f, spec);
  }
};

TEST_F(ClickRotateItemTest, EachTapAddsSpeedUpToTheCap) {
  ClickRotateItem* wheel = Wheel();
  ASSERT_NE(wheel->wheel.Get(), nullptr);
  struct Case {
    int taps;
    float speed;
  };
  // Each tap also lets a frame or so of slowing pass.
  for (const Case& c : {Case{1, 30.0f}, Case{3, 120.0f}, Case{20, 360.0f}}) {
    for (int i = 0; i < c.taps; ++i) Tap(wheel);
    EXPECT_NEAR(wheel->rotateSpeed, c.speed, 1.0f) << c.taps;
  }
  EXPECT_LE(wheel->rotateSpeed, 360.0f);
}

TEST_F(ClickRotateItemTest, FromFullSpeedTheWheelTurnsAndComesToRestAfterTwentyFourSeconds) {
  ClickRotateItem* wheel = Wheel();
  wheel->rotateSpeed = 360.0f;
  Seconds(1.0f);
  EXPECT_NEAR(wheel->wheel->GetLocalEulerAngles().z, engine::Mathf::Repeat(352.5f, 360.0f), 1.0f);
  Seconds(22.8f);
  EXPECT_GT(wheel->rotateSpeed, 0.0f);
  Seconds(0.3f);
  EXPECT_LE(wheel->rotateSpeed, 0.0f);
  const float rest = wheel->rotateVal;
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(wheel->rotateVal, rest);
  // Half of 360 °/s over 24 s.
  EXPECT_NEAR(rest, 4320.0f, 5.0f);
}

}  // namespace
