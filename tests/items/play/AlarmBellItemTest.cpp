// The alarms: the bell rings with its shaking clapper and stops, the alertor flashes green
// and red while on, shows steady red when off, and sounds again after a reload.
#include "items/play/AlarmBellItem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/items/play/PlayItemTest.h"

namespace {

using play::AlarmBellItem;
using play::AlertorItem;
using playtest::MakeKind;
using playtest::ModelSpec;

class AlarmBellItemTest : public playtest::PlayItemTest {
 protected:
  // One kind serves both the bell and the alertor, which differ only in id. The tap case listens
  // for sound_btn_1, which comes from quicklyClickSound.
  static std::shared_ptr<scene::ItemData> Kind(const std::string& id) {
    return MakeKind(id, [](scene::ItemData& k) {
      k.canTouch = true;
      k.dragSound = {"sound_drag"};
      k.quicklyClickSound = {"sound_btn_1"};
    });
  }
  // audioPlayer can be empty, so it is tested first and IsPlaying is asked only of a player that
  // is there.
  static bool Looping(items::BaseItem* item) { return item->audioPlayer && item->audioPlayer.IsPlaying(); }
};

TEST_F(AlarmBellItemTest, ATapRingsTheBellWithItsClapperShakingAndTheNextStopsIt) {
  ModelSpec spec;
  spec.children = {"Pole"};
  auto* bell = Make<AlarmBellItem>(Kind("bell"), 0.0f, 0.0f, spec);
  // DeltaAngle folds the angle into the half turns around 0, so a z read back as 300 counts as
  // -60. Without it the bounds below would compare the wrong numbers.
  auto angle = [&] { return engine::Mathf::DeltaAngle(0.0f, bell->pole->GetLocalEulerAngles().z); };
  Tap(bell);
  EXPECT_TRUE(bell->isPlayAnim);
  EXPECT_TRUE(Looping(bell));
  EXPECT_TRUE(Played("sound_btn_1"));
  // Both starting values lie outside the swing of -60 to -40 on the far side, so the first frame
  // replaces them.
  float lowest = 0.0f;
  float highest = -90.0f;
  const float start = bell->animTimer;
  for (int32_t i = 0; i < 60; ++i) {
    Frames(1);
    lowest = std::min(lowest, angle());
    highest = std::max(highest, angle());
    // The sine is moved from -1..1 to 0..1 and scaled by 20: a sine of -1 gives -60 degrees, 0
    // gives -50 and 1 gives -40.
    EXPECT_NEAR(angle(), -60.0f + 20.0f * (std::sin(bell->animTimer) + 1.0f) / 2.0f, 1e-3f);
  }
  // The timer gains 1 a frame and is used as radians, so 60 frames make more than nine full
  // swings. That is enough for the samples to come within a degree of both ends.
  EXPECT_NEAR(bell->animTimer - start, 60.0f, 0.01f);
  EXPECT_GT(lowest, -60.01f);
  EXPECT_LT(highest, -39.99f);
  EXPECT_LT(lowest, -59.0f);
  EXPECT_GT(highest, -41.0f);
  Frames(12);
  Tap(bell);
  EXPECT_FALSE(bell->isPlayAnim);
  EXPECT_FALSE(Looping(bell));
  // Stopping puts the clapper back at -60, the low end of its swing, from whatever angle it had
  // reached.
  EXPECT_NEAR(angle(), -60.0f, 1e-3f);
  // A bell saves nothing of its own.
  EXPECT_FALSE(Packed(bell).contains("33"));
}

TEST_F(AlarmBellItemTest, TheAlertorFlashesFromGreenEveryThirdOfASecondAndShowsSteadyRedWhenOff) {
  ModelSpec spec;
  spec.children = {"Red", "Green"};
  auto* alertor = Make<AlertorItem>(Kind("alertor"), 0.0f, 0.0f, spec);
  // Red is always written first, so both lamps lit read "redgreen" and none lit reads as an empty
  // string.
  auto shows = [&] { return std::string(alertor->red->IsActiveSelf() ? "red" : "") + (alertor->green->IsActiveSelf() ? "green" : ""); };
  // As authored until switched.
  EXPECT_EQ(shows(), "redgreen");
  Tap(alertor);
  EXPECT_EQ(alertor->state, AlertorItem::State::Open);
  EXPECT_TRUE(Looping(alertor));
  EXPECT_EQ(shows(), "green");
  // Sampled in the middle of each 0.3 s step.
  std::vector<std::string> seen;
  // The samples fall at 0.15, 0.45, 0.75 and 1.05 s while the lamps change at 0.3, 0.6 and 0.9 s,
  // so a frame of drift cannot carry a sample across a change.
  Seconds(0.15f);
  for (int32_t step = 0; step < 4; ++step) {
    seen.push_back(shows());
    Seconds(0.3f);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"green", "red", "green", "red"}));
  // The default of -1 is neither state, so a missing key fails here instead of passing for Close,
  // which is saved as 0.
  EXPECT_EQ(Packed(alertor).value("33", -1), 1);

  Tap(alertor);
  EXPECT_EQ(alertor->state, AlertorItem::State::Close);
  EXPECT_FALSE(Looping(alertor));
  Seconds(1.0f);
  EXPECT_EQ(shows(), "red");
  EXPECT_EQ(Packed(alertor).value("33", -1), 0);
}

TEST_F(AlarmBellItemTest, AnAlertorSavedOnSoundsAgainAndFlashesAfterItsFirstStep) {
  ModelSpec spec;
  spec.children = {"Red", "Green"};
  auto* alertor = Make<AlertorItem>(Kind("alertor"), 0.0f, 0.0f, spec);
  Tap(alertor);
  // The reloaded alertor gets no tap, so its state and its sound can only come from what was
  // saved.
  AlertorItem* back = Reload(alertor, spec);
  EXPECT_EQ(back->state, AlertorItem::State::Open);
  EXPECT_TRUE(Looping(back));
  // Just past one 0.3 s step. A tap shows green at once and red after the first step; after a
  // reload green comes with the first step and red with the second.
  Seconds(0.32f);
  // curIndex 0 on a reload: the first step shows green.
  EXPECT_FALSE(back->red->IsActiveSelf());
  EXPECT_TRUE(back->green->IsActiveSelf());
  Seconds(0.3f);
  EXPECT_TRUE(back->red->IsActiveSelf());
  // Hiding the model keeps state and sound.
  back->SetModelEnabled(false);
  EXPECT_FALSE(back->model->IsActiveSelf());
  EXPECT_TRUE(Looping(back));
  EXPECT_EQ(back->state, AlertorItem::State::Open);
}

}  // namespace
