// The operating set through the real engine: the table's height cycle and its restore, the
// display and the heart monitor following a child laid on it, the lamp's switching and its
// events, and where a stretcher may go.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "characters/CharacterItem.h"
#include "core/BaseEvent.h"
#include "core/EventObjectHandler.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/Trackable.h"
#include "core/consts/AttributeName.h"
#include "items/care/OperationBedItem.h"
#include "items/care/OperationECGItem.h"
#include "items/care/OperationLampItem.h"
#include "items/care/StretcherItem.h"
#include "items/framework/OperationDisplay.h"
#include "tests/items/care/StationTestSupport.h"

namespace {

using items::BaseItem;
using items::care::OperationBedItem;
using items::care::OperationECGItem;
using items::care::OperationLampItem;
using items::care::StretcherItem;
using stationtest::EPS;
using stationtest::FLOOR_Y;
using State = OperationBedItem::State;
using AttachType = BaseItem::AttachType;

// The items find their partners by script type, so these numbers have to agree with the ones the
// items search for. With another number for the display, for example, the table would not reach
// the fake one.
constexpr int32_t BED_SCRIPT = 125;
constexpr int32_t DISPLAY_SCRIPT = 127;
constexpr int32_t LAMP_SCRIPT = 172;
constexpr int32_t ECG_SCRIPT = 173;

// Notes what the table asks of the operating display.
class FakeDisplay : public BaseItem, public items::OperationDisplay {
  // It is both an item, so that it can stand in the scene and be found by script type, and an
  // OperationDisplay, through which the table calls it. The calls are kept in order, so a test can
  // compare the whole list and notice an extra or missing one.
  ENGINE_COMPONENT_NO_FIELDS(FakeDisplay, BaseItem)

 public:
  void OpenDisplayer() override { calls.push_back("open"); }
  void CloseDisplayer() override { calls.push_back("close"); }
  void SetRunningState() override { calls.push_back("running"); }
  std::vector<std::string> calls;
};

// Stores each lamp event as the text of its parameters, for example "[7u, true, 0.8]" for index 7
// switched on at strength 0.8. An event for switching off has no strength.
struct LampListener : core::Trackable {
  void OnLamp(const core::BaseEvent& evt) { events.push_back(evt.Parameters().ToString()); }
  std::vector<std::string> events;
};

class OperationBedItemTest : public stationtest::StationTest {
 protected:
  void SetUp() override {
    StationTest::SetUp();
    core::GlobalEventSystem::Bind(core::GameEvent::OPEN_CLOSE_LAMP, core::MakeHandler(&lamps, &LampListener::OnLamp));
  }
  // The bound handler refers to the lamps member, which ends with this fixture. The bindings are
  // therefore cleared here, before the base class takes the scene down, and none is left for the
  // next test.
  void TearDown() override {
    core::GlobalEventSystem::Clear();
    StationTest::TearDown();
  }
  // The saved state is written into the record before the table is set up, and ResetState then
  // runs before the test reads anything, so height and state are those of a restored table. The
  // "LiePoint" child and the lie type are there for laying a child on it.
  OperationBedItem* Table(int32_t saved = 0) {
    itemtest::ModelSpec spec;
    spec.children = {"LiePoint"};
    auto* table = Machine<OperationBedItem>(
        "operation_bed", BED_SCRIPT, spec, {}, 0.0f, [saved](scene::ItemArchiveData& d) { d.state = saved; },
        [](scene::ItemData& k) { k.lieType = 1; });
    table->ResetState();
    return table;
  }
  FakeDisplay* Display() { return Machine<FakeDisplay>("operation_display", DISPLAY_SCRIPT, itemtest::ModelSpec{}, {}, 6.0f); }
  // The model has four number displays of two digits and a four-frame animation on "ECG", matching
  // the four readings and the trace that the tests look at.
  OperationECGItem* Monitor() {
    itemtest::ModelSpec spec;
    spec.children = {"ECG"};
    return Machine<OperationECGItem>("operation_ecg", ECG_SCRIPT, spec, [](engine::Node* model) {
      AddDigits(model);
      for (const char* name : {"Num1", "Num2", "Num3", "Num4"}) AddDisplay(model, name);
      itemtest::AddFrameAnim(model->FindChild("ECG"), 4);
    }, 9.0f);
  }
  // The "Open" and "Close" boxes differ in size and offset on purpose: a collider height of 0.9
  // means the closed box is in use, a width of 1.5 the open one. params becomes the kind's script
  // parameter, which the lamp reads as its strength.
  OperationLampItem* Lamp(const std::string& params, int32_t saved = 0) {
    itemtest::ModelSpec spec;
    spec.children = {"Light", "Open", "Close"};
    return Machine<OperationLampItem>(
        "operation_lamp", LAMP_SCRIPT, spec,
        [](engine::Node* model) {
          itemtest::AddFrameAnim(model, 4);
          itemtest::AddBox(model->FindChild("Open"), {0.1f, 0.2f}, {1.5f, 0.8f});
          itemtest::AddBox(model->FindChild("Close"), {0.0f, 0.4f}, {0.6f, 0.9f});
        },
        3.0f, [saved](scene::ItemArchiveData& d) { d.state = saved; },
        [&params](scene::ItemData& k) { k.scriptParams = params; });
  }
  static float Height(OperationBedItem* table) { return table->model->GetLocalPosition().y; }
  // Reads the numbers back from the digits on show, so the tests check what a player sees and not
  // an internal value.
  static std::vector<int32_t> Readings(OperationECGItem* ecg) {
    const items::care::FourReadings& r = ecg->readings;
    return {ShownNumber(r.num1Trans.Get()), ShownNumber(r.num2Trans.Get()), ShownNumber(r.num3Trans.Get()),
            ShownNumber(r.num4Trans.Get())};
  }
  // The "u" suffix matches how an unsigned index is written in the event text.
  std::string Index(BaseItem* item) { return std::to_string(item->archiveData->index) + "u"; }

  LampListener lamps;
};

TEST_F(OperationBedItemTest, FourTapsStepTheTableUpAndDownASecondEach) {
  OperationBedItem* table = Table();
  EXPECT_NEAR(Height(table), 1.45f, EPS);
  // The middle height of 1.75 occurs twice, as Y_2_3 on the way up and as Y_2_1 on the way down.
  // Height alone cannot tell what the next tap will do, so state and height are both compared.
  const struct {
    State state;
    float height;
  } steps[] = {{State::Y_2_3, 1.75f}, {State::Y_3, 2.05f}, {State::Y_2_1, 1.75f}, {State::Y_1, 1.45f}};
  float from = Height(table);
  for (const auto& step : steps) {
    // Takes out the sounds heard so far, so that the next check sees those of this tap.
    PlayedNow();
    table->QuicklyTouch(finger);
    EXPECT_EQ(table->state, step.state);
    EXPECT_TRUE(Contains(PlayedNow(), "sound_operation_bed_1"));
    // Half-way through the second the table is at the mean of both heights, for example (1.45 +
    // 1.75) / 2 = 1.60 on the first step.
    Seconds(0.5f);
    EXPECT_NEAR(Height(table), (from + step.height) / 2.0f, 0.01f);
    table->QuicklyTouch(finger);  // ignored while moving, without sound
    EXPECT_EQ(table->state, step.state);
    EXPECT_FALSE(Contains(PlayedNow(), "sound_operation_bed_1"));
    // 0.5 + 0.55 = 1.05 s since the accepted tap. The ignored tap in between must not have
    // restarted or lengthened the movement.
    Seconds(0.55f);
    EXPECT_FALSE(table->isPlayAnim);
    EXPECT_NEAR(Height(table), step.height, EPS);
    from = step.height;
  }
  EXPECT_EQ(Packed(table)[core::AttributeName::STATE], 0);
}

TEST_F(OperationBedItemTest, ATableSavedOnTheWayDownRestoresInTheMiddleAndNextGoesDown) {
  OperationBedItem* table = Table(3);
  // Saved value 3 is the middle height on the way down. It has to survive loading and packing
  // unchanged, or the next tap would raise the table instead of lowering it to 1.45.
  EXPECT_EQ(table->state, State::Y_2_1);
  EXPECT_NEAR(Height(table), 1.75f, EPS);
  EXPECT_EQ(Packed(table)[core::AttributeName::STATE], 3);
  table->QuicklyTouch(finger);
  Seconds(1.05f);
  EXPECT_EQ(table->state, State::Y_1);
  EXPECT_NEAR(Height(table), 1.45f, EPS);
  EXPECT_EQ(Table(17)->state, State::Y_1) << "a damaged state reads as the first";
}

TEST_F(OperationBedItemTest, AChildLaidOnTheTableOpensTheDisplayAndStartsTheMonitorAndTakenOffIsHappy) {
  // Display and monitor are placed before the child is laid down, since the table reaches for them
  // at that moment. The last argument of AttachItem is false for a live placing, which makes the
  // table ask for "open"; a restored child gives "running".
  FakeDisplay* display = Display();
  OperationECGItem* ecg = Monitor();
  OperationBedItem* table = Table();
  characters::CharacterItem* kid = MakeCharacter(1, {}, 0.0f, FLOOR_Y);
  ASSERT_TRUE(table->AttachItem(kid, items::DepthType::Front, AttachType::LieCenter, false));
  EXPECT_EQ(display->calls, (std::vector<std::string>{"open"}));
  ASSERT_TRUE(ecg->readings.isRunning);
  const std::vector<int32_t> start = Readings(ecg);
  // Inclusive limits for the first value of each reading. They are applied to the start values,
  // and later values are checked for their step size.
  const int32_t bands[4][2] = {{10, 29}, {30, 59}, {60, 89}, {10, 88}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_GE(start[i], bands[i][0]);
    EXPECT_LE(start[i], bands[i][1]);
  }
  ASSERT_TRUE(ecg->audioPlayer.IsPlaying());
  EXPECT_EQ(ecg->audioPlayer.GetSource()->GetClip()->name, "sound_ecg");
  EXPECT_TRUE(ecg->readings.ecg->isPlaying);
  std::vector<int32_t> last = start;
  // Sixty rounds of 12 frames. Each reading is compared with the previous round, not with the
  // start, so it may drift far over time but must not jump by more than 2 within one round.
  for (int32_t step = 0; step < 60; ++step) {
    Frames(12);
    const std::vector<int32_t> now = Readings(ecg);
    for (size_t i = 0; i < 4; ++i) ASSERT_LE(std::abs(now[i] - last[i]), 2);
    last = now;
  }

  // Taking the child off must undo everything at once, without a frame passing: the display is
  // closed, the readings show zero with both digits, the trace is back on frame 0 and the sound
  // has ended. The sound check holds both for a released player and for a stopped one.
  table->ReleaseAttachItem(kid);
  EXPECT_EQ(kid->face->state, characters::Face::State::Happy);
  EXPECT_EQ(display->calls, (std::vector<std::string>{"open", "close"}));
  EXPECT_FALSE(ecg->readings.isRunning);
  EXPECT_EQ(Shown(ecg->readings.num1Trans.Get()), "00");
  EXPECT_EQ(Readings(ecg), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_FALSE(ecg->audioPlayer && ecg->audioPlayer.IsPlaying());
  EXPECT_EQ(ecg->readings.ecg->curFrame, 0);
}

TEST_F(OperationBedItemTest, ARestoredChildPutsTheDisplayUpAtOnceAndAThingChangesNothing) {
  FakeDisplay* display = Display();
  OperationECGItem* ecg = Monitor();
  OperationBedItem* table = Table();
  // A thing that is no character is attached and released first. The display must get no call at
  // all from it, not even a "close" on release.
  BaseItem* thing = Thing("towel", 0.0f);
  ASSERT_TRUE(table->AttachItem(thing, items::DepthType::Front, AttachType::Place, true));
  table->ReleaseAttachItem(thing);
  EXPECT_TRUE(display->calls.empty());
  EXPECT_FALSE(ecg->readings.isRunning);
  characters::CharacterItem* kid = MakeCharacter(1, {}, 0.0f, FLOOR_Y);
  ASSERT_TRUE(table->AttachItem(kid, items::DepthType::Front, AttachType::LieCenter, true));
  // The exact list shows that a restored child skips "open" and goes straight to the running
  // picture.
  EXPECT_EQ(display->calls, (std::vector<std::string>{"running"}));
  EXPECT_TRUE(ecg->readings.isRunning);
}

TEST_F(OperationBedItemTest, WithoutADisplayTheTableJustMoves) {
  // An item of the display's script type that is no display.
  Machine<BaseItem>("not_a_display", DISPLAY_SCRIPT, itemtest::ModelSpec{}, {}, 6.0f);
  // The table has to check the class of what it finds and not just its script type. Laying,
  // releasing and moving must work with nothing to call.
  OperationBedItem* table = Table();
  characters::CharacterItem* kid = MakeCharacter(1, {}, 0.0f, FLOOR_Y);
  EXPECT_TRUE(table->AttachItem(kid, items::DepthType::Front, AttachType::LieCenter, false));
  table->ReleaseAttachItem(kid);
  table->QuicklyTouch(finger);
  Seconds(1.05f);
  EXPECT_NEAR(Height(table), 1.75f, EPS);
}

TEST_F(OperationBedItemTest, TheLampAnnouncesItselfAtSetUpAndLightsOnlyOnceItsFramesHaveRun) {
  OperationLampItem* lamp = Lamp("0.8");
  const std::string index = Index(lamp);
  // A lamp that is off still sends its event during set-up, so listeners learn of it without a
  // tap.
  EXPECT_EQ(lamps.events, (std::vector<std::string>{"[" + index + ", false]"}));
  EXPECT_FALSE(Active(lamp->lightTrans.Get()));
  EXPECT_NEAR(lamp->coll->GetSize().y, 0.9f, EPS);
  EXPECT_EQ(lamp->frameAnim->curFrame, 0);
  lamps.events.clear();
  PlayedNow();
  lamp->QuicklyTouch(finger);
  EXPECT_TRUE(Contains(PlayedNow(), "sound_lamp_open_close"));
  // While the head swings, anim already says Open but state is still Close. The light, the event
  // and the larger collider wait until the frames have run.
  EXPECT_EQ(lamp->anim, OperationLampItem::Anim::Open);
  EXPECT_EQ(lamp->state, OperationLampItem::State::Close);
  EXPECT_TRUE(lamps.events.empty());
  lamp->QuicklyTouch(finger);  // ignored while the head swings
  EXPECT_TRUE(PlayedNow().empty());
  // Still dark at 0.5 s and lit at 0.8 s, so the four frames end somewhere between these two
  // moments.
  Seconds(0.5f);
  EXPECT_FALSE(Active(lamp->lightTrans.Get()));
  Seconds(0.3f);
  EXPECT_EQ(lamp->state, OperationLampItem::State::Open);
  EXPECT_EQ(lamp->anim, OperationLampItem::Anim::Static);
  EXPECT_TRUE(Active(lamp->lightTrans.Get()));
  EXPECT_NEAR(lamp->coll->GetSize().x, 1.5f, EPS);
  EXPECT_NEAR(lamp->coll->GetOffset().y, 0.2f, EPS);
  ASSERT_EQ(lamps.events.size(), 1u);
  EXPECT_EQ(lamps.events[0], "[" + index + ", true, 0.8]");
  EXPECT_EQ(Packed(lamp)[core::AttributeName::STATE], 1);

  // Switching off works the other way round: state, light and event change with the tap and the
  // frames run afterwards. The final count of one shows that the end of the animation sends no
  // second event.
  lamps.events.clear();
  lamp->QuicklyTouch(finger);
  EXPECT_EQ(lamp->state, OperationLampItem::State::Close) << "off at once";
  EXPECT_FALSE(Active(lamp->lightTrans.Get()));
  EXPECT_EQ(lamps.events, (std::vector<std::string>{"[" + index + ", false]"}));
  EXPECT_EQ(lamp->anim, OperationLampItem::Anim::Close);
  Seconds(0.8f);
  EXPECT_EQ(lamp->anim, OperationLampItem::Anim::Static);
  EXPECT_EQ(lamp->frameAnim->curFrame, 0);
  EXPECT_EQ(lamps.events.size(), 1u);
}

TEST_F(OperationBedItemTest, ASavedLampLightsAtSetUpAndAStrengthThatIsNoNumberSendsZero) {
  // A lamp saved as on skips the swing: it stands on frame 3, the last of four, lit, and sends its
  // strength at once.
  OperationLampItem* lit = Lamp("2", 1);
  EXPECT_EQ(lit->frameAnim->curFrame, 3);
  EXPECT_TRUE(Active(lit->lightTrans.Get()));
  ASSERT_EQ(lamps.events.size(), 1u);
  EXPECT_EQ(lamps.events[0], "[" + Index(lit) + ", true, 2]");
  lamps.events.clear();
  // Emptied so that the log check below finds the line about "bright" and nothing older.
  log.lines.clear();
  OperationLampItem* odd = Lamp("bright", 1);
  ASSERT_EQ(lamps.events.size(), 1u);
  EXPECT_EQ(lamps.events[0], "[" + Index(odd) + ", true, 0]");
  EXPECT_TRUE(log.Contains("bright"));
  lamps.events.clear();
  EXPECT_EQ(Lamp("", 4)->state, OperationLampItem::State::Close) << "a damaged state reads as off";
}

TEST_F(OperationBedItemTest, AStretcherGoesOnlyOnALiftOrAnEstateCarsLoadSpace) {
  auto stretcherKind = itemtest::MakeKind("stretcher", [](scene::ItemData& k) {
    k.scriptType = 156;
    k.canDrag = true;
  });
  auto* stretcher = Place<StretcherItem>(stretcherKind, 0.0f, FLOOR_Y);
  struct Case {
    int32_t scriptType;
    bool accepted;
  };
  // Script types 73 and 154 are accepted. 125, the operating table of this set, is among those
  // refused, so being an item to lie on is not enough.
  const Case cases[] = {{73, true}, {154, true}, {0, false}, {125, false}, {30, false}};
  float x = 3.0f;
  for (const Case& c : cases) {
    // The name is built from the script type to keep the kinds apart, and x grows by 2 with each
    // case (5, 7, 9 and so on), so the items do not stand on one another.
    BaseItem* under = Machine<BaseItem>("under" + std::to_string(c.scriptType), c.scriptType,
                                        itemtest::ModelSpec{}, {}, x += 2.0f);
    EXPECT_EQ(stretcher->CanPlaceOnItem(under), c.accepted) << c.scriptType;
  }
  // With nothing underneath, the answer is a refusal and not a crash.
  EXPECT_FALSE(stretcher->CanPlaceOnItem(nullptr));
}

}  // namespace
