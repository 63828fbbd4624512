// The CT machine and its bed through the real engine: the bed's slide and its refusal while
// sliding, the readings' starting bands and their drift, and an empty bed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "characters/CharacterItem.h"
#include "items/care/CTBedItem.h"
#include "items/care/CTItem.h"
#include "tests/items/care/StationTestSupport.h"

namespace {

using items::BaseItem;
using items::care::CTBedItem;
using items::care::CTItem;
using stationtest::EPS;
using stationtest::FLOOR_Y;

constexpr int32_t CT_SCRIPT = 128;
constexpr int32_t CT_BED_SCRIPT = 129;

// The fixture pairs the machine with a bed at x 3. A touch on the machine starts the bed's slide,
// and the bed in turn starts or stops the machine's readings, depending on whether it is in and
// has something on it. The tests follow the slide through the bed model's local x, from 0 when out
// to -1.8 when in.
class CTItemTest : public stationtest::StationTest {
 protected:
  CTItem* Ct() {
    itemtest::ModelSpec spec;
    spec.children = {"BtnConfirm/Down", "BtnConfirm/Up", "ECG"};
    return Machine<CTItem>("ct", CT_SCRIPT, spec, [](engine::Node* model) {
      AddDigits(model);
      for (const char* name : {"Num1", "Num2", "Num3", "Num4"}) AddDisplay(model, name);
      itemtest::AddFrameAnim(model->FindChild("ECG"), 4);
    });
  }
  CTBedItem* Bed() {
    itemtest::ModelSpec spec;
    spec.modelPosition = {0.0f, 0.3f, 0.0f};
    return Machine<CTBedItem>("ct_bed", CT_BED_SCRIPT, spec, {}, 3.0f);
  }
  static std::vector<int32_t> Readings(CTItem* ct) {
    const items::care::FourReadings& r = ct->readings;
    // The values are read back from the digits on show and not from the number fields, so drawing
    // is tested as well. A display with nothing drawn yet reads as -1.
    return {ShownNumber(r.num1Trans.Get()), ShownNumber(r.num2Trans.Get()), ShownNumber(r.num3Trans.Get()),
            ShownNumber(r.num4Trans.Get())};
  }
  void Touch(CTItem* ct) {
    const engine::Vector3 p = ct->model->GetPosition();
    Down(ct, p.x, p.y);
    Frames(1);
    Up();
  }
  float BedX(CTBedItem* bed) { return bed->model->GetLocalPosition().x; }
};

TEST_F(CTItemTest, ATouchSendsTheBedInAndOutInASecondAndASecondTouchWhileSlidingIsRefused) {
  CTItem* ct = Ct();
  CTBedItem* bed = Bed();
  PlayedNow();
  const engine::Vector3 p = ct->model->GetPosition();
  // The press is split into its parts here, because the Down look has to be checked before the
  // release turns it back.
  Down(ct, p.x, p.y);
  EXPECT_TRUE(ct->btnConfirm->FindChild("Down")->IsActiveSelf());
  EXPECT_FALSE(ct->btnConfirm->FindChild("Up")->IsActiveSelf());
  std::vector<std::string> played = PlayedNow();
  EXPECT_TRUE(Contains(played, "sound_btn_1"));
  EXPECT_TRUE(Contains(played, "sound_ct_bed_1"));
  Frames(1);
  Up();
  EXPECT_FALSE(ct->btnConfirm->FindChild("Down")->IsActiveSelf());
  EXPECT_EQ(bed->state, CTBedItem::State::Running);
  Seconds(0.5f);
  // One frame passed during the press and 30 in the half second, so the bed has moved 31/60 of the
  // way: -1.8 * 31 / 60 = -0.93.
  EXPECT_NEAR(BedX(bed), -1.8f * 31.0f / 60.0f, 0.05f);
  Touch(ct);
  EXPECT_TRUE(Contains(PlayedNow(), "sound_error"));
  // Running means sent in, not moving: it stays after the slide has ended, while isPlayAnim tells
  // whether the bed is under way. A refused touch must leave it unchanged.
  EXPECT_EQ(bed->state, CTBedItem::State::Running);
  Seconds(0.6f);
  EXPECT_FALSE(bed->isPlayAnim);
  EXPECT_FLOAT_EQ(BedX(bed), -1.8f);
  Touch(ct);
  EXPECT_EQ(bed->state, CTBedItem::State::Static);
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(BedX(bed), 0.0f);
}

TEST_F(CTItemTest, AnEmptyBedSlidesInWithoutReadingsAndACharacterLaidOnItStartsThemAtOnce) {
  CTItem* ct = Ct();
  CTBedItem* bed = Bed();
  Touch(ct);
  Seconds(1.2f);
  EXPECT_FALSE(ct->readings.isRunning);
  EXPECT_EQ(Readings(ct), (std::vector<int32_t>{-1, -1, -1, -1})) << "nothing drawn before the first start";
  characters::CharacterItem* kid = MakeCharacter(1, {}, 3.0f, FLOOR_Y);
  ASSERT_TRUE(bed->AttachItem(kid, items::DepthType::Front, BaseItem::AttachType::LieCenter, true));
  // The bed is already in, so no slide end is left to start the readings and the attach must do
  // it.
  EXPECT_TRUE(ct->readings.isRunning);
  EXPECT_TRUE(ct->readings.ecg->isPlaying);
  bed->ReleaseAttachItem(kid);
  EXPECT_FALSE(ct->readings.isRunning);
  // Stopping draws zeros, with two digits each, which differs from the undrawn -1 before the first
  // start.
  EXPECT_EQ(Readings(ct), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(Shown(ct->readings.num1Trans.Get()), "00");
  EXPECT_EQ(ct->readings.ecg->curFrame, 0);
  EXPECT_FALSE(ct->readings.ecg->isPlaying);
}

TEST_F(CTItemTest, ABedWithSomethingOnItStartsTheReadingsWhenTheSlideInEndsAndSendingItOutStopsThem) {
  CTItem* ct = Ct();
  CTBedItem* bed = Bed();
  BaseItem* thing = Thing("box", 3.0f);
  ASSERT_TRUE(bed->AttachItem(thing, items::DepthType::Front, BaseItem::AttachType::Place, true));
  EXPECT_FALSE(ct->readings.isRunning) << "out: no readings";
  Touch(ct);
  // With the frame of the touch this makes 55 frames, short of the 60 of the slide. The next 0.2
  // seconds bring it to 67.
  Seconds(0.9f);
  EXPECT_FALSE(ct->readings.isRunning);
  Seconds(0.2f);
  EXPECT_TRUE(ct->readings.isRunning);
  Touch(ct);
  EXPECT_FALSE(ct->readings.isRunning) << "stopped at once when sent out";
}

TEST_F(CTItemTest, ReadingsStartInTheirBandsAndDriftAtMostTwoPerFifthOfASecondInsideTheRange) {
  CTItem* ct = Ct();
  struct Band {
    int32_t min, max;
  };
  const Band bands[] = {{10, 29}, {30, 59}, {60, 89}, {10, 88}};
  std::vector<bool> lowSeen(4, false), highSeen(4, false);
  for (int32_t run = 0; run < 400; ++run) {
    // The machine is switched directly, without a bed, so each run draws fresh starting values at
    // once.
    ct->IsRunning(true);
    const std::vector<int32_t> start = Readings(ct);
    for (size_t i = 0; i < 4; ++i) {
      ASSERT_GE(start[i], bands[i].min) << i;
      ASSERT_LE(start[i], bands[i].max) << i;
      lowSeen[i] = lowSeen[i] || start[i] == bands[i].min;
      highSeen[i] = highSeen[i] || start[i] == bands[i].max;
    }
    ct->IsRunning(false);
  }
  for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(lowSeen[i] && highSeen[i]) << "both ends drawn, band " << i;

  ct->IsRunning(true);
  // 1 and 98 lie within one drift step of the limits: a step of two would give -1 or 100, so the
  // range limit is put to the test.
  ct->readings.num1 = 1;
  ct->readings.num3 = 98;
  // The starting point comes from the fields, because the two values just set there have not been
  // drawn yet.
  std::vector<int32_t> last = {ct->readings.num1, ct->readings.num2, ct->readings.num3, ct->readings.num4};
  int32_t changes = 0;
  for (int32_t step = 0; step < 200; ++step) {
    // 12 frames at 60 a second are a fifth of a second, the time of one drift step.
    Frames(12);
    const std::vector<int32_t> now = Readings(ct);
    for (size_t i = 0; i < 4; ++i) {
      ASSERT_LE(std::abs(now[i] - last[i]), 2) << "reading " << i << " step " << step;
      ASSERT_GE(now[i], 0);
      ASSERT_LE(now[i], 99);
      changes += now[i] != last[i] ? 1 : 0;
    }
    last = now;
  }
  // Of 800 comparisons more than 100 must differ, otherwise readings that stand still would pass
  // the limits above.
  EXPECT_GT(changes, 100);
}

TEST_F(CTItemTest, WithoutABedTheButtonOnlyLooksPressedAndWithoutAMachineTheBedStillSlides) {
  CTItem* ct = Ct();
  PlayedNow();
  Touch(ct);
  EXPECT_TRUE(Contains(PlayedNow(), "sound_btn_1"));
  EXPECT_FALSE(ct->readings.isRunning);
  engine::Object::Destroy(ct->GetNode());
  Frames(1);
  CTBedItem* bed = Bed();
  // With the machine gone there is nothing to touch, so the bed is started directly. Something
  // lies on it when the slide ends, which is when a machine would be told to start its readings;
  // the slide must finish without one.
  bed->ClickButton();
  BaseItem* thing = Thing("box", 3.0f);
  ASSERT_TRUE(bed->AttachItem(thing, items::DepthType::Front, BaseItem::AttachType::Place, true));
  Seconds(1.1f);
  EXPECT_NEAR(BedX(bed), -1.8f, EPS);
}

}  // namespace
