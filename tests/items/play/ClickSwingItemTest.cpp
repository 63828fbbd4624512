// The pendulum: the configured amplitude, half swings dying away, and none for an amplitude
// of 0 or less.
#include "items/play/ClickSwingItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/items/play/PlayItemTest.h"

namespace {

using play::ClickSwingItem;
using playtest::MakeKind;

// Taps a swinging item, steps frames and judges the motion only by the signed angle of its swing
// node. Pendulum builds an item from a parameter string, so the cases differ in nothing but the
// amplitude the item took from it. Forget drops an item before the next case builds its own at the
// same place.
class ClickSwingItemTest : public playtest::PlayItemTest {
 protected:
  ClickSwingItem* Pendulum(const std::string& params) {
    playtest::ModelSpec spec;
    spec.children = {"Swing"};
    return Make<ClickSwingItem>(MakeKind("pendulum", [&](scene::ItemData& k) { k.scriptParams = params; }), 0.0f,
                                0.0f, spec);
  }
  // The swing's angle as -180..180.
  static float Angle(const ClickSwingItem* item) {
    // A tilt to the negative side reads as 350 from the engine and comes out here as -10, so fabs
    // gives a deflection of 10, not 350.
    return engine::Mathf::DeltaAngle(0.0f, item->swing->GetLocalEulerAngles().z);
  }
};

TEST_F(ClickSwingItemTest, SwingsAtTheConfiguredAmplitudeThenDiesAway) {
  struct Case {
    const char* params;
    float amplitude;
  };
  // A text that is no number, such as "wide", gives 24 degrees.
  for (const Case& c : {Case{"40", 40.0f}, Case{"", 24.0f}, Case{"wide", 24.0f}}) {
    ClickSwingItem* item = Pendulum(c.params);
    EXPECT_FLOAT_EQ(item->SHAKE_ANGLE, c.amplitude) << c.params;
    Tap(item);
    ASSERT_TRUE(item->isShake);
    float widest = 0.0f;
    // The first swing takes at most 2 pi / 4 seconds.
    for (int i = 0; i < 100; ++i) {
      Frames(1);
      widest = std::max(widest, std::fabs(Angle(item)));
    }
    EXPECT_NEAR(widest, c.amplitude, c.amplitude * 0.02f) << c.params;
    Seconds(30.0f);
    EXPECT_FALSE(item->isShake) << c.params;
    EXPECT_NEAR(Angle(item), 0.0f, 0.05f) << c.params;
    Forget(item);
  }
}

TEST_F(ClickSwingItemTest, TheHalfSwingsShrinkByAFifthEach) {
  ClickSwingItem* item = Pendulum("40");
  Tap(item);
  while (item->isShake && item->shakeStage == 0) Frames(1);
  // The first half swing of the dying stage is already 80 %.
  float widest = 0.0f;
  // nextIndex is read at the moment the stage changes, and the loop runs until it passes half. The
  // widest angle seen is then 40 * 0.8 = 32.
  const int32_t half = item->nextIndex + 1;
  while (item->isShake && item->nextIndex <= half) {
    Frames(1);
    widest = std::max(widest, std::fabs(Angle(item)));
  }
  EXPECT_NEAR(widest, 32.0f, 1.0f);
}

TEST_F(ClickSwingItemTest, AnAmplitudeOfZeroOrLessDoesNotSwing) {
  for (const char* params : {"0", "-5"}) {
    ClickSwingItem* item = Pendulum(params);
    Tap(item);
    Seconds(1.0f);
    EXPECT_FALSE(item->isShake) << params;
    EXPECT_FLOAT_EQ(Angle(item), 0.0f) << params;
    Forget(item);
  }
}

}  // namespace
