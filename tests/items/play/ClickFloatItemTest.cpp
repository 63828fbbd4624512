// The dipping part: down by up to 0.5 and back in about 1.57 seconds, once per tap.
#include "items/play/ClickFloatItem.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/items/play/PlayItemTest.h"

namespace {

class ClickFloatItemTest : public playtest::PlayItemTest {};

TEST_F(ClickFloatItemTest, DipsOnceByHalfAUnitAndComesBack) {
  auto* spring = Make<play::ClickFloatItem>(playtest::MakeKind("spring"), 0.0f, 0.0f);
  Tap(spring);
  EXPECT_TRUE(Played("sound_btn_1"));
  float lowest = 1.0f;
  int frames = 0;
  while (spring->isPlayAnim) {
    Frames(1);
    ++frames;
    lowest = std::min(lowest, spring->model->GetLocalPosition().y);
    if (frames == 30) Tap(spring);  // ignored while dipping
  }
  EXPECT_NEAR(lowest, 0.0f, 1e-3f);
  EXPECT_NEAR(frames / 60.0f, 1.57f, 0.05f);
  EXPECT_FLOAT_EQ(spring->model->GetLocalPosition().y, 0.5f);
}

}  // namespace
