// The swings on the test clock: the playground swing swings while occupied and dies down in
// half swings of 5, 3 and 1 degrees, a sitter arriving meanwhile brings it back without a
// jump; the second swing swings from the start; the ball toy knocks its end balls out in 26
// half swings, each smaller.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/Math.h"
#include "items/play/SwingBallItem.h"
#include "items/play/SwingItem.h"
#include "tests/items/play/PlayItemTest.h"

namespace {

using items::BaseItem;
using play::SwingBallItem;
using play::SwingBItem;
using play::SwingItem;
using playtest::MakeKind;

// Runs the swings and the ball toy frame by frame and judges their motion by the model's z angle.
// For the first swing the tests seat a sitter with Sit, which starts the motion, and release it to
// start the dying down; HalfSwings then collects the peaks until the swing rests. The second swing
// is compared with its sine curve from the first frame, and the ball toy is started by a tap and
// followed through its stages. Expected times and angles rest on a clock of 60 frames a second.
constexpr float PI = std::numbers::pi_v<float>;

// Folds the angle into -180..180, so a swing to the negative side that reads as 355 counts as -5
// and fabs gives its true width.
float Angle(const engine::Node* node) { return engine::Mathf::DeltaAngle(0.0f, node->GetLocalEulerAngles().z); }

class SwingItemsTest : public playtest::PlayItemTest {
 protected:
  SwingItem* Swing() {
    playtest::ModelSpec spec;
    spec.children = {"Swing/SitPoint"};
    return Make<SwingItem>(MakeKind("swing", [](scene::ItemData& k) {
      k.canSit = true;
      k.sitType = static_cast<int32_t>(scene::ItemData::SIT_TYPE::Point);
    }), 2.0f, FLOOR_Y, spec);
  }
  BaseItem* Sitter(float x) { return Add(MakeKind("teddy", [](scene::ItemData& k) { k.canDrag = true; }), x, FLOOR_Y); }
  static void Sit(SwingItem* swing, BaseItem* sitter) {
    // A failed ASSERT leaves just this helper, not the calling test, and needs a function that
    // returns void.
    ASSERT_TRUE(swing->AttachItem(sitter, items::DepthType::Front, BaseItem::AttachType::Sit, true));
  }

  // The widest angle of each half swing (each ends where the amplitude drops) until the
  // swing rests.
  std::vector<float> HalfSwings(SwingItem* swing, int32_t maxFrames = 2000) {
    std::vector<float> widest;
    float best = 0.0f;
    int32_t index = swing->nextIndex;
    // Call this after the release: with stopAnimStage at anything but 1 the loop is skipped and
    // the result is empty. maxFrames ends the loop if the swing does not come to rest.
    for (int32_t i = 0; i < maxFrames && swing->stopAnimStage == 1; ++i) {
      Frames(1);
      best = std::max(best, std::fabs(Angle(swing->model.Get())));
      if (swing->nextIndex != index) {
        // The frame in which nextIndex moves on still counts towards the half swing it ends, and
        // the last one is caught too, because this check runs before the loop looks at
        // stopAnimStage again.
        widest.push_back(best);
        best = 0.0f;
        index = swing->nextIndex;
      }
    }
    return widest;
  }

  SwingBallItem* BallToy(const std::string& params) {
    playtest::ModelSpec spec;
    spec.children = {"BallLeft", "BallRight"};
    return Make<SwingBallItem>(MakeKind("ball_toy", [&](scene::ItemData& k) { k.scriptParams = params; }), 6.0f,
                               FLOOR_Y, spec);
  }
};

TEST_F(SwingItemsTest, AnEmptySwingStaysStillAndASitterSwingsItsModelFiveDegrees) {
  SwingItem* swing = Swing();
  Seconds(2.0f);
  EXPECT_FLOAT_EQ(Angle(swing->model.Get()), 0.0f);
  EXPECT_EQ(swing->GetSitPoint(), swing->swing->FindChild("SitPoint"));

  BaseItem* sitter = Sitter(2.0f);
  Sit(swing, sitter);
  EXPECT_EQ(sitter->GetNode()->GetParent(), swing->swing->FindChild("SitPoint"));
  float widest = 0.0f;
  // One cycle takes 4 pi / 3 seconds.
  for (int32_t i = 0; i < 260; ++i) {
    Frames(1);
    widest = std::max(widest, std::fabs(Angle(swing->model.Get())));
  }
  EXPECT_NEAR(widest, 5.0f, 0.01f);
  // The phase grows by 1.5 a second, so 260 frames give 6.5. That is past a full turn of about
  // 6.28, so curVal is not folded back within this run.
  EXPECT_NEAR(swing->curVal, 1.5f * 260.0f / 60.0f, 1e-3f);
}

TEST_F(SwingItemsTest, TheLastSitterLeavingDiesTheSwingDownInHalfSwingsOfFiveThreeAndOne) {
  SwingItem* swing = Swing();
  BaseItem* sitter = Sitter(2.0f);
  Sit(swing, sitter);
  // A quarter cycle in: the swing is at its widest on the positive side.
  Frames(63);
  // 63 frames put the phase at 1.575, just past pi / 2. Released here, the swing still has its
  // peak in the first recorded half; released much later, widest[0] would miss the 5 degrees.
  swing->ReleaseAttachItem(sitter);
  EXPECT_EQ(swing->stopAnimStage, 1);
  EXPECT_EQ(swing->nextIndex, 1);
  const std::vector<float> widest = HalfSwings(swing);
  ASSERT_EQ(widest.size(), 3u);
  EXPECT_NEAR(widest[0], 5.0f, 0.05f);
  EXPECT_NEAR(widest[1], 3.0f, 0.05f);
  EXPECT_NEAR(widest[2], 1.0f, 0.05f);
  EXPECT_FLOAT_EQ(swing->shakeAngle, 0.0f);
  EXPECT_FLOAT_EQ(Angle(swing->model.Get()), 0.0f);
  // A further second shows that the swing stays at rest and does not start again by itself.
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(Angle(swing->model.Get()), 0.0f);
}

TEST_F(SwingItemsTest, ASecondSitterChangesNothingInTheMotion) {
  SwingItem* alone = Swing();
  SwingItem* shared = Swing();
  Sit(alone, Sitter(2.0f));
  Sit(shared, Sitter(2.0f));
  Frames(100);
  Sit(shared, Sitter(2.0f));
  for (int32_t i = 0; i < 400; ++i) {
    Frames(1);
    // The wrap at a full cycle drops less than a frame's phase step.
    ASSERT_NEAR(Angle(shared->model.Get()), Angle(alone->model.Get()), 0.13f) << i;
  }
  // One of two leaving keeps it swinging.
  shared->ReleaseAttachItem(shared->childItems.back().Get());
  EXPECT_TRUE(shared->isShake);
  EXPECT_EQ(shared->stopAnimStage, 0);
}

TEST_F(SwingItemsTest, ASitterArrivingWhileItDiesDownCompletesTheCycleThenSwingsFullWithoutAJump) {
  SwingItem* swing = Swing();
  BaseItem* first = Sitter(2.0f);
  Sit(swing, first);
  Frames(63);
  swing->ReleaseAttachItem(first);
  // Into the 3-degree half swing.
  while (swing->shakeAngle > 3.0f) Frames(1);
  // Ten more frames take the swing away from the centre, where a sudden change of amplitude would
  // hardly show in the angle.
  Frames(10);
  ASSERT_FLOAT_EQ(swing->shakeAngle, 3.0f);
  Sit(swing, Sitter(2.0f));
  EXPECT_TRUE(swing->isContinueShake);
  EXPECT_EQ(swing->stopAnimStage, 0);
  float prev = Angle(swing->model.Get());
  float widestBefore = 0.0f;
  int32_t frames = 0;
  while (swing->isContinueShake && frames < 600) {
    Frames(1);
    ++frames;
    const float a = Angle(swing->model.Get());
    // A full swing moves about 0.125 degrees a frame, so 0.5 leaves room for normal motion but
    // catches an amplitude that changes at once: at the peak, going from 3 to 5 would jump 2
    // degrees.
    EXPECT_LT(std::fabs(a - prev), 0.5f) << frames;
    // The flag is read again after the frame, because the frame that clears it may already belong
    // to the 5-degree swing.
    if (swing->isContinueShake) widestBefore = std::max(widestBefore, std::fabs(a));
    prev = a;
  }
  ASSERT_FALSE(swing->isContinueShake);
  EXPECT_LE(widestBefore, 3.0f + 1e-3f);
  EXPECT_FLOAT_EQ(swing->shakeAngle, 5.0f);
  float widestAfter = 0.0f;
  // prev is carried over from the loop above, so the step from the old amplitude to the full one
  // is held to the same limit. 260 frames cover a whole cycle of about 251.
  for (int32_t i = 0; i < 260; ++i) {
    Frames(1);
    const float a = Angle(swing->model.Get());
    EXPECT_LT(std::fabs(a - prev), 0.5f) << i;
    widestAfter = std::max(widestAfter, std::fabs(a));
    prev = a;
  }
  EXPECT_NEAR(widestAfter, 5.0f, 0.01f);
}

TEST_F(SwingItemsTest, TheSecondSwingSwingsTwentyFiveDegreesFromTheStart) {
  playtest::ModelSpec spec;
  spec.children = {"Swing"};
  auto* swing = Make<SwingBItem>(MakeKind("swing_b"), 4.0f, FLOOR_Y, spec);
  float widest = 0.0f;
  for (int32_t i = 1; i <= 200; ++i) {
    Frames(1);
    const float a = Angle(swing->swing.Get());
    // The angle is checked against the curve from frame 1, without a sitter or a tap. A cycle
    // takes pi seconds, about 188 frames, so 200 frames contain both peaks.
    ASSERT_NEAR(a, 25.0f * std::sin(2.0f * static_cast<float>(i) / 60.0f), 1e-3f) << i;
    widest = std::max(widest, std::fabs(a));
  }
  EXPECT_NEAR(widest, 25.0f, 0.01f);
}

// ---- the ball toy ----

TEST_F(SwingItemsTest, ATapKnocksTheEndBallsOutInTurnInShrinkingHalfSwings) {
  struct Case {
    const char* params;
    float rest;
    float first;
    size_t halfSwings;
  };
  // 12 degrees take 26 tenths off to reach 0.8 or less, 10 degrees 24.
  for (const Case& c : {Case{"", 8.0f, 12.0f, 26}, Case{"5,15", 5.0f, 10.0f, 24}}) {
    SCOPED_TRACE(c.params);
    SwingBallItem* toy = BallToy(c.params);
    EXPECT_FLOAT_EQ(toy->MIN_ANGLE, c.rest);
    EXPECT_FLOAT_EQ(toy->SHAKE_ANGLE, c.first);
    engine::Audio::ClearPlayedSounds();
    Tap(toy);
    EXPECT_TRUE(Played("sound_btn_1"));
    ASSERT_TRUE(toy->isShake);
    std::vector<float> widest;
    std::vector<float> seconds;
    float best = 0.0f;
    int32_t frames = 0;
    int32_t stage = 0;
    for (int32_t i = 0; i < 3000 && toy->isShake; ++i) {
      // Even stages move the right ball, odd ones the left. This is read before the frame, since
      // the frame may move on to the next stage while its angle still belongs to the old one.
      const bool right = toy->shakeStage % 2 == 0;
      Frames(1);
      ++frames;
      // The left ball hangs on the negative side, so its angle is negated; taking the rest angle
      // off then leaves the outward swing as a positive number for both balls.
      const float a = right ? Angle(toy->rightBall.Get()) - c.rest : -Angle(toy->leftBall.Get()) - c.rest;
      best = std::max(best, a);
      if (toy->shakeStage != stage) {
        widest.push_back(best);
        seconds.push_back(static_cast<float>(frames) / 60.0f);
        best = 0.0f;
        frames = 0;
        stage = toy->shakeStage;
      }
    }
    ASSERT_FALSE(toy->isShake);
    ASSERT_EQ(widest.size(), c.halfSwings);
    EXPECT_NEAR(widest[0], c.first, 0.05f);
    EXPECT_NEAR(widest[1], c.first * 0.9f, 0.05f);
    // A quarter of pi is about 47 frames. The second half swing is shorter in time as well as in
    // angle, by the same factor of 0.9.
    EXPECT_NEAR(seconds[0], PI / 4.0f, 1.0f / 60.0f);
    EXPECT_NEAR(seconds[1], 0.9f * PI / 4.0f, 1.0f / 60.0f);
    // Both balls end at their rest angles.
    EXPECT_NEAR(Angle(toy->rightBall.Get()), c.rest, 1e-3f);
    EXPECT_NEAR(Angle(toy->leftBall.Get()), -c.rest, 1e-3f);
    Forget(toy);
  }
}

TEST_F(SwingItemsTest, ATapWhileTheBallsSwingDoesNothing) {
  SwingBallItem* toy = BallToy("");
  Tap(toy);
  // Sixty frames outlast the first half swing of about 47, so the stage is past 0 and a restart by
  // the second tap would show.
  Frames(60);
  const int32_t stage = toy->shakeStage;
  const float amplitude = toy->shakeAngle;
  ASSERT_GT(stage, 0);
  engine::Audio::ClearPlayedSounds();
  Tap(toy);
  EXPECT_FALSE(Played("sound_btn_1"));
  EXPECT_EQ(toy->shakeStage, stage);
  EXPECT_FLOAT_EQ(toy->shakeAngle, amplitude);
}

TEST_F(SwingItemsTest, EqualMinimumAndMaximumLeaveTheBallsStill) {
  SwingBallItem* toy = BallToy("5,5");
  EXPECT_FLOAT_EQ(toy->SHAKE_ANGLE, 0.0f);
  // Placed at the rest angle by hand, so the last check can tell a ball that stayed from one that
  // moved.
  toy->rightBall->SetLocalEulerAngles({0.0f, 0.0f, 5.0f});
  Tap(toy);
  EXPECT_FALSE(toy->isShake);
  Seconds(1.0f);
  EXPECT_FALSE(toy->isShake);
  // With an amplitude of 0, a division of zero by it would give NaN, which would then spoil the
  // angles computed from curVal.
  EXPECT_FALSE(std::isnan(toy->curVal));
  EXPECT_NEAR(Angle(toy->rightBall.Get()), 5.0f, 1e-4f);
}

}  // namespace
