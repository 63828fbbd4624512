// The examination bed and its body data display through the real engine: the backrest change
// moving the child in a quarter second, the refusals by state and while changing, the record,
// and the display's arm, readings and beep.
#include <gtest/gtest.h>

#include <cstdlib>

#include "characters/CharacterItem.h"
#include "core/consts/AttributeName.h"
#include "items/care/BodyDataItem.h"
#include "items/care/SitLieBeDItem.h"
#include "tests/items/care/StationTestSupport.h"

namespace {

using items::BaseItem;
using items::care::BodyDataItem;
using items::care::SitLieBeDItem;
using stationtest::EPS;
using stationtest::FLOOR_Y;
using State = SitLieBeDItem::State;
using AttachType = BaseItem::AttachType;

constexpr int32_t BED_SCRIPT = 117;
constexpr int32_t DISPLAY_SCRIPT = 118;

class SitLieBeDItemTest : public stationtest::StationTest {
 protected:
  // The display's name travels in scriptParams, and the default matches the kind name used by
  // Display, which is how the bed finds its monitor. Order matters in the sounds: the first plays
  // when the bed goes flat, the second when the backrest rises. Only LiePoint gets a height; the
  // bed works out SitPoint itself.
  SitLieBeDItem* Bed(int32_t saved = 0, const std::string& display = "body_data",
                     std::vector<std::string> sounds = {"sound_embed", "sound_blink"}) {
    itemtest::ModelSpec spec;
    spec.children = {"Back", "Front", "LiePoint", "SitPoint"};
    return Machine<SitLieBeDItem>(
        "exam_bed", BED_SCRIPT, spec,
        [](engine::Node* model) {
          AddButton(model, "BtnConfirm", 0.4f);
          // With three frames, index 0 is the flat bed and index 2 the raised backrest.
          itemtest::AddFrameAnim(model->FindChild("Back"), 3);
          itemtest::AddFrameAnim(model->FindChild("Front"), 3);
          model->FindChild("LiePoint")->SetLocalPosition({0.0f, 0.3f, 0.0f});
        },
        0.0f, [saved](scene::ItemArchiveData& d) { d.state = saved; },
        [&](scene::ItemData& k) {
          k.canSit = true;
          k.sitType = static_cast<int32_t>(scene::ItemData::SIT_TYPE::Point);
          k.lieType = 1;
          k.scriptParams = display;
          k.quicklyClickSound = sounds;
        });
  }
  // The arm is a chain: Pole2 sits one unit along Pole1 and Point one unit along Pole2. Turning
  // Pole1 therefore carries the rest with it, and the tip's scene position depends on both angles.
  BodyDataItem* Display(int32_t saved = 0) {
    itemtest::ModelSpec spec;
    spec.children = {"Pole1/Sprite/Pole2/Sprite/Point", "Displayer/Sprite", "Displayer/ECG"};
    return Machine<BodyDataItem>(
        "body_data", DISPLAY_SCRIPT, spec,
        [](engine::Node* model) {
          AddDigits(model);
          engine::Node* displayer = model->FindChild("Displayer");
          for (const char* name : {"Num1", "Num2", "Num3"}) AddDisplay(displayer, name);
          itemtest::AddFrameAnim(displayer->FindChild("ECG"), 4);
          model->Find("Pole1/Sprite/Pole2")->SetLocalPosition({1.0f, 0.0f, 0.0f});
          model->Find("Pole1/Sprite/Pole2/Sprite/Point")->SetLocalPosition({1.0f, 0.0f, 0.0f});
        },
        5.0f, [saved](scene::ItemArchiveData& d) { d.state = saved; });
  }
  // Reads the digits actually drawn, not the num fields, so a value that changed without being
  // redrawn is noticed. A display with nothing drawn reads as -1.
  static std::vector<int32_t> Readings(BodyDataItem* display) {
    return {ShownNumber(display->num1Trans.Get()), ShownNumber(display->num2Trans.Get()),
            ShownNumber(display->num3Trans.Get())};
  }
  static int32_t Frame(SitLieBeDItem* bed) { return bed->backAnim->curFrame; }
  // Turns the angle into a signed one, so a pole stored at 315 degrees compares as -45.
  static float Angle(engine::Node* node) {
    return engine::Mathf::DeltaAngle(0.0f, node->GetLocalEulerAngles().z);
  }
  // The place where the monitor should hang, taken from the arm's tip as it stands now: 0.27 to
  // the right and 0.42 below. The same check therefore works for the folded and the extended arm.
  static engine::Vector2 MonitorGoal(BodyDataItem* display) {
    const engine::Vector3 tip = display->point->GetPosition();
    return {tip.x + 0.27f, tip.y - 0.42f};
  }
};

// State, attach type and parent switch at the press, while the child's position and the backrest
// follow over later frames. The test checks the two groups separately for that reason.
TEST_F(SitLieBeDItemTest, ConfirmSeatsTheLyingChildInAQuarterSecondAndAgainLaysItDown) {
  SitLieBeDItem* bed = Bed();
  EXPECT_EQ(bed->btnConfirm->GetLayer(), core::LayerConst::ITEM_CHECK_AREA);
  // The sitting point is set from the lying point: 0.3 + 1.102 = 1.402.
  EXPECT_NEAR(bed->sitPoint->GetLocalPosition().y, 0.3f + 1.102f, EPS);
  characters::CharacterItem* kid = MakeCharacter(1, {}, 0.0f, FLOOR_Y);
  ASSERT_TRUE(bed->CanLie());
  ASSERT_TRUE(bed->AttachItem(kid, items::DepthType::Front, AttachType::LieCenter, true));
  Frames(1);
  // Empties the list of played sounds, so those from laying the child down are not taken for the
  // button's.
  PlayedNow();
  Press(bed, bed->btnConfirm.Get());
  EXPECT_EQ(bed->state, State::Sit);
  EXPECT_TRUE(bed->isChanging);
  EXPECT_EQ(kid->attachType, AttachType::Sit);
  EXPECT_EQ(kid->GetNode()->GetParent(), bed->sitPoint.Get());
  EXPECT_TRUE(Contains(PlayedNow(), "sound_blink"));
  // A second press during the change does nothing.
  Press(bed, bed->btnConfirm.Get());
  EXPECT_EQ(bed->state, State::Sit);
  EXPECT_TRUE(PlayedNow().empty());
  Frames(13);
  EXPECT_FALSE(bed->isChanging);
  // The height is relative to the sitting point, so the child ends at 1.402 - 0.852 = 0.55 in the
  // model, a quarter unit above the lying point.
  EXPECT_NEAR(kid->GetLocalPosition().y, -0.852f, EPS);
  // A seated child is no longer kept in the bed's character field, so code that looks for an
  // occupant there finds nothing while the bed is up.
  EXPECT_EQ(bed->character.Get(), nullptr);
  Frames(20);
  EXPECT_EQ(Frame(bed), 2) << "the backrest is up";
  EXPECT_EQ(Packed(bed)[core::AttributeName::STATE], 1);

  Press(bed, bed->btnConfirm.Get());
  EXPECT_EQ(bed->state, State::Lie);
  EXPECT_EQ(kid->attachType, AttachType::LieCenter);
  EXPECT_TRUE(Contains(PlayedNow(), "sound_embed"));
  Frames(15);
  EXPECT_NEAR(kid->GetLocalPosition().y, 0.0f, EPS);
  Frames(20);
  EXPECT_EQ(Frame(bed), 0);
}

// The child is never attached; only the two questions are asked. A flat bed takes lying, a raised
// one takes sitting, and a changing one takes neither, even though its state already reads Sit.
TEST_F(SitLieBeDItemTest, TheBedRefusesByStateAndWhileChanging) {
  SitLieBeDItem* bed = Bed();
  characters::CharacterItem* kid = MakeCharacter(1, {}, 3.0f, FLOOR_Y);
  EXPECT_FALSE(bed->CanSit(kid)) << "lying bed";
  EXPECT_TRUE(bed->CanLie());
  Frames(1);
  Press(bed, bed->btnConfirm.Get());  // empty: the backrest still rises
  EXPECT_EQ(bed->state, State::Sit);
  EXPECT_FALSE(bed->CanSit(kid)) << "changing";
  EXPECT_FALSE(bed->CanLie());
  Frames(20);
  EXPECT_TRUE(bed->CanSit(kid));
  EXPECT_FALSE(bed->CanLie()) << "sitting bed";
}

// No frames are run here, so the backrest must take its saved place at set-up and not by playing
// the change. The saved 5 is no known state and falls back to Lie with frame 0.
TEST_F(SitLieBeDItemTest, ASavedBedLoadsWithItsBackrestAndADamagedStateLies) {
  SitLieBeDItem* up = Bed(1);
  EXPECT_EQ(up->state, State::Sit);
  EXPECT_EQ(Frame(up), 2);
  SitLieBeDItem* damaged = Bed(5);
  EXPECT_EQ(damaged->state, State::Lie);
  EXPECT_EQ(Frame(damaged), 0);
}

// The sounds are used as a pair, so a single one counts as none and the change goes ahead without
// it. An empty display name leaves the bed with no monitor, and seating a child must still work.
TEST_F(SitLieBeDItemTest, ABedWithoutTwoSoundsChangesSilentlyAndWithoutADisplayWorks) {
  SitLieBeDItem* bed = Bed(0, "", {"only_one"});
  Frames(1);
  PlayedNow();
  Press(bed, bed->btnConfirm.Get());
  EXPECT_EQ(bed->state, State::Sit);
  EXPECT_TRUE(PlayedNow().empty());
  characters::CharacterItem* kid = MakeCharacter(1, {}, 0.0f, FLOOR_Y);
  // The change has to finish first, since the bed refuses a sitter while it is changing.
  Frames(20);
  EXPECT_TRUE(bed->AttachItem(kid, items::DepthType::Front, AttachType::Sit, true));
  EXPECT_EQ(bed->bodyDataDisplayer.Get(), nullptr);
}

// A plain box is enough to start the readings; the bed does not ask for a character. Three stages
// can be told apart by the digits: -1 before any report, 70 to 88 at the start, and 0 once the bed
// is empty.
TEST_F(SitLieBeDItemTest, AnItemOnTheBedStartsTheReadingsWithTheBeepAndTakingItOffStopsThemAtZero) {
  BodyDataItem* display = Display();
  SitLieBeDItem* bed = Bed();
  EXPECT_EQ(Readings(display), (std::vector<int32_t>{-1, -1, -1})) << "nothing drawn before the first report";
  BaseItem* thing = Thing("box", 0.0f);
  ASSERT_TRUE(bed->AttachItem(thing, items::DepthType::Front, AttachType::Place, true));
  EXPECT_EQ(bed->bodyDataDisplayer.Get(), display);
  for (int32_t reading : Readings(display)) {
    EXPECT_GE(reading, 70);
    EXPECT_LE(reading, 88);
  }
  ASSERT_TRUE(display->audioPlayer.IsPlaying());
  EXPECT_EQ(display->audioPlayer.GetSource()->GetClip()->name, "sound_ecg");
  EXPECT_TRUE(display->audioPlayer.GetSource()->GetLoop());
  EXPECT_TRUE(display->ecg->isPlaying);
  EXPECT_FALSE(display->ecg->isLoop);

  // Two readings are put next to the ends of the range, so the drift soon meets the limits. From
  // 61 a step of -2 would give 59, and from 98 a step of +2 would give 100; both must be held
  // inside 60 to 99.
  display->num1 = 61;
  display->num2 = 98;
  std::vector<int32_t> last = {display->num1, display->num2, display->num3};
  for (int32_t step = 0; step < 150; ++step) {
    // Twelve frames hold at most one drift, which is why neighbouring samples may differ by no
    // more than 2.
    Frames(12);
    const std::vector<int32_t> now = Readings(display);
    for (size_t i = 0; i < 3; ++i) {
      ASSERT_LE(std::abs(now[i] - last[i]), 2);
      ASSERT_GE(now[i], 60);
      ASSERT_LE(now[i], 99);
    }
    last = now;
  }
  bed->ReleaseAttachItem(thing);
  EXPECT_EQ(Readings(display), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_FALSE(display->audioPlayer && display->audioPlayer.IsPlaying());
  EXPECT_EQ(display->ecg->curFrame, 0);
  EXPECT_FALSE(display->ecg->isPlaying);
}

// The box is put on the bed first, so there are readings for the arm to silence. State and
// readings change at the touch, while the poles need a second to arrive.
TEST_F(SitLieBeDItemTest, TheArmSwingsOutInASecondAndWhileOutTheReadingsStayAtZero) {
  BodyDataItem* display = Display();
  SitLieBeDItem* bed = Bed();
  EXPECT_NEAR(Angle(display->pole1.Get()), -45.0f, EPS);
  EXPECT_NEAR(Angle(display->pole2.Get()), 45.0f, EPS);
  EXPECT_NEAR(display->coll->GetOffset().x, 1.45f, EPS);
  EXPECT_NEAR(display->displayer->GetPosition().x, MonitorGoal(display).x, EPS);
  EXPECT_NEAR(display->displayer->GetPosition().y, MonitorGoal(display).y, EPS);
  ASSERT_TRUE(bed->AttachItem(Thing("box", 0.0f), items::DepthType::Front, AttachType::Place, true));

  PlayedNow();
  display->QuicklyTouch(finger);
  EXPECT_TRUE(Contains(PlayedNow(), "sound_btn_1"));
  EXPECT_EQ(display->state, BodyDataItem::State::Extend);
  EXPECT_EQ(Readings(display), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_FALSE(display->audioPlayer && display->audioPlayer.IsPlaying());
  Seconds(0.5f);
  // Halfway through an even swing, -45 to -60 passes -52.5 and 45 to 100 passes 72.5. The second
  // pole covers 55 degrees in the same time as the first covers 15, so it gets the wider
  // tolerance.
  EXPECT_NEAR(Angle(display->pole1.Get()), -52.5f, 0.5f);
  EXPECT_NEAR(Angle(display->pole2.Get()), 72.5f, 1.0f);
  display->QuicklyTouch(finger);
  EXPECT_EQ(display->state, BodyDataItem::State::Extend) << "ignored while the arm moves";
  // Brings the total to 1.05 seconds, just past the end of the swing.
  Seconds(0.55f);
  EXPECT_EQ(display->anim, BodyDataItem::Anim::Static);
  EXPECT_NEAR(Angle(display->pole1.Get()), -60.0f, EPS);
  EXPECT_NEAR(Angle(display->pole2.Get()), 100.0f, EPS);
  EXPECT_NEAR(display->displayer->GetPosition().x, MonitorGoal(display).x, EPS);
  EXPECT_NEAR(display->displayer->GetPosition().y, MonitorGoal(display).y, EPS);
  EXPECT_NEAR(display->coll->GetOffset().x, 1.45f, EPS) << "the collider moves only with SetState";
  // The box still lies on the bed, so this wait shows that an extended arm holds the readings at
  // zero and not merely the touch that reset them.
  Seconds(1.0f);
  EXPECT_EQ(Readings(display), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(Packed(display)[core::AttributeName::STATE], 1);

  display->QuicklyTouch(finger);
  // Folding brings back the readings and the beep at once, without waiting for the arm to arrive.
  EXPECT_EQ(display->state, BodyDataItem::State::Shrink);
  for (int32_t reading : Readings(display)) EXPECT_GE(reading, 70);
  EXPECT_TRUE(display->audioPlayer.IsPlaying());
}

// A loaded arm is already out with no swing, and its collider stands at (0.9, -0.48), unlike after
// a live swing, where it keeps its folded offset. The saved 9 is no known state and reads as
// Shrink.
TEST_F(SitLieBeDItemTest, ASavedArmLoadsOutWithItsColliderAndADamagedOneFolded) {
  BodyDataItem* out = Display(1);
  EXPECT_NEAR(Angle(out->pole1.Get()), -60.0f, EPS);
  EXPECT_NEAR(out->coll->GetOffset().x, 0.9f, EPS);
  EXPECT_NEAR(out->coll->GetOffset().y, -0.48f, EPS);
  EXPECT_EQ(Display(9)->state, BodyDataItem::State::Shrink);
}

}  // namespace
