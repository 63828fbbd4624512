// The hair machines and the two-part machine's chair beside real characters: the style arrows
// and their preview, the colour buttons, the hood's sequence on the test clock, the link of
// console and hood, and what is saved.
#include "items/care/HairMachineItem.h"

#include <gtest/gtest.h>

#include <string>

#include "core/consts/ItemScriptTypeConst.h"
#include "items/care/HairMachineChairItem.h"
#include "tests/items/care/BeautyTestSupport.h"

namespace items::care {
namespace {

using ST = core::ItemScriptTypeConst;
using characters::CharacterItem;
using State = HairMachineState;

// Characters and machines share one scene and one test clock. The three Make functions build the
// same panel in different parts: the one-piece machine has display and cover, the console just the
// display, the hood just the cover. A path such as "Display/LeftBtn" therefore exists on the
// console but not on the hood.
class HairMachineTest : public beautytest::BeautyTest {
 protected:
  // Display (LeftBtn, RightBtn, Color1Btn to Color3Btn, Head with Face, FrontHair and
  // BackHair, Color) and, when asked, HeadCover (ConfirmBtn) at `coverY` and Back at 2.6.
  static void BuildPanel(engine::Node* model, bool withDisplay, bool withCover, float coverY) {
    if (withDisplay) {
      engine::Node* display = AddPath(model, "Display");
      display->SetLocalPosition({-2.0f, 0.0f, 0.0f});
      AddButton(display, "LeftBtn", 0.0f, 0.0f);
      AddButton(display, "RightBtn", 0.5f, 0.0f);
      AddButton(display, "Color1Btn", 0.0f, -0.5f);
      AddButton(display, "Color2Btn", 0.5f, -0.5f);
      AddButton(display, "Color3Btn", 1.0f, -0.5f);
      AddPath(display, "Head/Face");
      AddPath(display, "Head/FrontHair", true);
      AddPath(display, "Head/BackHair", true);
      engine::Node::Create("Color", display)->AddComponent<engine::SpriteRenderer>();
    }
    if (withCover) {
      engine::Node* cover = AddPath(model, "HeadCover");
      cover->SetLocalPosition({0.0f, coverY, 0.0f});
      AddButton(cover, "ConfirmBtn", 0.0f, 0.5f);
      engine::Node::Create("Back", model)->SetLocalPosition({0.0f, 2.6f, 0.0f});
    }
  }

  // savedIndex goes into the record's state field, so the machine starts as one loaded from a
  // save. It is a position in the style list, not a style number: with "2,1,7" a saved 1 means
  // style 1 and a saved 0 means style 2.
  HairMachineItem* MakeMachine(float x, const std::string& params, int32_t savedIndex = 0) {
    auto kind = itemtest::MakeKind("hair_machine", [&](scene::ItemData& k) {
      k.scriptType = ST::HAIR_MACHINE;
      k.scriptParams = params;
      k.bodyColor = {10, 20, 30, 255};
    });
    return Machine<HairMachineItem>(
        kind, x, 0.0f, [](engine::Node* model) { BuildPanel(model, true, true, HairMachineItem::UP_POSITION); },
        [savedIndex](scene::ItemArchiveData& r) { r.state = savedIndex; });
  }

  // The text before the bar in params is the style list, the text after it the kind id of the hood
  // to link. The default savedColor has alpha 0.
  HairMachineBAItem* MakeConsole(float x, const std::string& params, int32_t savedIndex = 0,
                                 engine::Color32 savedColor = {0, 0, 0, 0}) {
    auto kind = itemtest::MakeKind("hair_console", [&](scene::ItemData& k) {
      k.scriptType = ST::HAIR_MACHINE_B_A;
      k.scriptParams = params;
    });
    return Machine<HairMachineBAItem>(
        kind, x, 0.0f, [](engine::Node* model) { BuildPanel(model, true, false, 0.0f); },
        [&](scene::ItemArchiveData& r) {
          r.state = savedIndex;
          r.hairColor = savedColor;
        });
  }

  // The hood gets no script parameters: its styles come from the linked console. The kind id must
  // stay "hair_hood", the name the consoles give after their bar.
  HairMachineBBItem* MakeHood(float x) {
    auto kind = itemtest::MakeKind("hair_hood", [](scene::ItemData& k) { k.scriptType = ST::HAIR_MACHINE_B_B; });
    return Machine<HairMachineBBItem>(
        kind, x, 0.0f, [](engine::Node* model) { BuildPanel(model, false, true, HairMachineBBItem::UP_POSITION); });
  }

  // A sittable child of `machine` (a plain seat, or the two-part machine's chair).
  template <class T = BaseItem>
  T* AddSeat(BaseItem* machine, const std::string& id, float dx) {
    // The script type follows T, so the record's kind agrees with the class that is made: the
    // chair gets its own type, a plain seat gets 0.
    auto kind = itemtest::MakeKind(id, [](scene::ItemData& k) {
      k.canSit = true;
      k.scriptType = std::is_same_v<T, HairMachineChairItem> ? ST::HAIR_MACHINE_CHAIR : 0;
    });
    const engine::Vector3 p = machine->GetPosition();
    T* seat = Machine<T>(kind, p.x + dx, p.y, [](engine::Node* model) { AddPath(model, "SitPoint"); });
    machine->AttachItem(seat, DepthType::Front, BaseItem::AttachType::Place, true);
    return seat;
  }

  // `restored` is handed on as the last argument of AttachItem and tells a character loaded with
  // its seat from one the child has just put there; the console takes over the hair colour in the
  // second case alone. Look 1 starts with hair 1, which the tests below use as the "unchanged"
  // value.
  CharacterItem* SeatOn(BaseItem* seat, bool restored, int32_t look = 1) {
    CharacterItem* character = MakeCharacter(look, {}, seat->GetPosition().x, 0.0f);
    EXPECT_TRUE(seat->AttachItem(character, DepthType::Front, BaseItem::AttachType::Sit, restored));
    return character;
  }

  void PressPanel(BaseItem* machine, const std::string& path) { Press(machine, machine->FindModelChild(path)); }

  // Gives the frame name of the front hair, such as "frontHair2", or an empty string when no
  // picture is set, as for a style without a row.
  static std::string FrontPreview(BaseItem* machine) {
    return itemtest::ShownFrame(machine->FindModelChild("Display/Head/FrontHair/Sprite"));
  }
  static std::string BackPreview(BaseItem* machine) {
    return itemtest::ShownFrame(machine->FindModelChild("Display/Head/BackHair/Sprite"));
  }
  // Local heights, so they compare directly with the rest height the panel was built with,
  // wherever the machine stands.
  static float CoverY(BaseItem* machine) { return machine->FindModelChild("HeadCover")->GetLocalPosition().y; }
  static float BackY(BaseItem* machine) { return machine->FindModelChild("Back")->GetLocalPosition().y; }
  // Goes through Color32 so that the renderer's float colour can be compared byte for byte with
  // the colours of the console.
  static engine::Color32 Tint(BaseItem* machine) {
    return engine::Color32(
        machine->FindModelChild("Display/Head/FrontHair/Sprite")->GetComponent<engine::SpriteRenderer>()->GetColor());
  }
};

// All cases use the list 2,1,7, so position and style number differ: position 0 shows "frontHair2"
// and position 1 "frontHair1". A preview that used the position as the style number would fail
// here.
TEST_F(HairMachineTest, ArrowsStepThroughTheStylesWrappingBothWays) {
  struct Case {
    bool console;
    int32_t start;
    const char* button;
    int32_t want;
    const char* shows;
  };
  const Case cases[] = {
      {false, 0, "Display/LeftBtn", 2, ""},  // style 7 has no row
      {false, 2, "Display/RightBtn", 0, "frontHair2"},
      {false, 0, "Display/RightBtn", 1, "frontHair1"},
      {true, 0, "Display/LeftBtn", 2, ""},
      {true, 2, "Display/RightBtn", 0, "frontHair2"},
      {true, 1, "Display/LeftBtn", 0, "frontHair2"},
  };
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.console ? "console " : "machine ") + c.button + " from " + std::to_string(c.start));
    // Both kinds are held as BaseItem because the two branches of the conditional need one common
    // type; the index is read below through the matching cast.
    BaseItem* machine = c.console ? static_cast<BaseItem*>(MakeConsole(x, "2,1,7|hair_hood", c.start))
                                  : static_cast<BaseItem*>(MakeMachine(x, "2,1,7", c.start));
    PressPanel(machine, c.button);
    const int32_t index = c.console ? static_cast<HairMachineBAItem*>(machine)->hairIndex
                                    : static_cast<HairMachineItem*>(machine)->hairIndex;
    EXPECT_EQ(index, c.want);
    EXPECT_EQ(FrontPreview(machine), c.shows);
    EXPECT_TRUE(Played("sound_btn_1"));
    Frames(10);  // past the sound manager's repeat guard
    // Without this the click of one case would still be in the list and satisfy Played in the
    // next.
    engine::Audio::ClearPlayedSounds();
    // The machines of earlier cases stay in the scene, so each new one stands 10 units further
    // along.
    x += 10.0f;
  }
}

TEST_F(HairMachineTest, ASavedIndexOutsideTheListIsWrappedAndSaved) {
  struct Case {
    int32_t saved;
    int32_t want;
  };
  // The list has two styles. The wrap is a single step to the other end, not a remainder: 5 lies
  // past the end and gives 0, where 5 % 2 would give 1. Both -1 and -7 lie before the start and
  // give the last position, 1.
  const Case cases[] = {{1, 1}, {5, 0}, {-1, 1}, {-7, 1}};
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    HairMachineItem* machine = MakeMachine(x, "1,2", c.saved);
    HairMachineBAItem* console = MakeConsole(x + 5.0f, "1,2|hood", c.saved);
    EXPECT_EQ(machine->hairIndex, c.want);
    EXPECT_EQ(console->hairIndex, c.want);
    // The list is "1,2", so the style number is the position plus one.
    EXPECT_EQ(FrontPreview(machine), "frontHair" + std::to_string(c.want + 1));
    EXPECT_EQ(BackPreview(console), "backHair" + std::to_string(c.want + 1));
    nlohmann::ordered_json obj = nlohmann::ordered_json::object();
    machine->PackData(obj);
    // The record gets the corrected position and not the one it was loaded with: a machine loaded
    // with 5 saves 0.
    EXPECT_EQ(obj["33"], c.want);
    x += 10.0f;
  }
}

TEST_F(HairMachineTest, PiecesThatAreNoNumberAreLeftOutAndAConsoleWithoutABarLinksNoHood) {
  // Blanks around a number are accepted, so "2 " counts as 2. " x", the empty piece and "3.5" are
  // dropped without ending the list, and the numbers kept close up to positions 0 and 1.
  HairMachineItem* machine = MakeMachine(0.0f, "1, x,,2 ,3.5");
  EXPECT_EQ(machine->hairIds, (std::vector<int32_t>{1, 2}));
  const engine::Color shade =
      machine->FindModelChild("Display/Color")->GetComponent<engine::SpriteRenderer>()->GetColor();
  EXPECT_EQ(engine::Color32(shade), (engine::Color32{10, 20, 30, 255})) << "the display's skin takes the kind's colour";
  // The hood stands before the unlinked console is reset, so the null link below comes from the
  // missing bar and not from there being no hood to find.
  HairMachineBBItem* hood = MakeHood(10.0f);
  HairMachineBAItem* unlinked = MakeConsole(20.0f, "1,2");
  unlinked->ResetState();
  EXPECT_EQ(unlinked->hairIds, (std::vector<int32_t>{1, 2}));
  EXPECT_TRUE(unlinked->compBId.empty());
  EXPECT_EQ(unlinked->compB.Get(), nullptr);
  EXPECT_EQ(hood->compA.Get(), nullptr);
  HairMachineBAItem* linked = MakeConsole(30.0f, "2|hair_hood");
  linked->ResetState();
  // The link is kept on both sides: the console holds the hood in compB, the hood holds the
  // console in compA.
  EXPECT_EQ(linked->compB.Get(), hood);
  EXPECT_EQ(hood->compA.Get(), linked);
}

TEST_F(HairMachineTest, TheHoodComesDownGivesTheStyleAtTwoSecondsAndIsBackAtRestAtFourSixtyFive) {
  // Position 1 of "1,2" is style 2, while the character starts with hair 1, so the change can be
  // seen.
  HairMachineItem* machine = MakeMachine(0.0f, "1,2", 1);
  // The customer sits on a seat attached to the machine, not on the machine itself; the machine
  // has to look through its seats to find one.
  CharacterItem* character = SeatOn(AddSeat(machine, "seat", 0.0f), true);
  engine::Audio::ClearPlayedSounds();
  PressPanel(machine, "HeadCover/ConfirmBtn");
  EXPECT_EQ(machine->state, State::MoveDown);
  EXPECT_TRUE(Played("sound_btn_1"));
  // The customer cannot be touched from the press until the style is given, so the child cannot
  // pull the character out from under the hood.
  EXPECT_FALSE(Touchable(character));

  StepSeconds(0.5f - 1.0f / 60.0f);
  // Half of the way down is (5.0 + 3.28) / 2 = 4.14. The whole way is 1.72 in one second, about
  // 0.029 a frame at 60 frames a second, so the tolerance of 0.03 leaves room for one frame. The
  // back moves just 0.46, which is why 0.01 is enough there.
  EXPECT_NEAR(CoverY(machine), (5.0f + 3.28f) / 2.0f, 0.03f);
  EXPECT_NEAR(BackY(machine), (2.6f + 2.14f) / 2.0f, 0.01f);
  StepSeconds(0.55f);
  EXPECT_FLOAT_EQ(CoverY(machine), 3.28f) << "on the head after 1 s";
  EXPECT_FLOAT_EQ(BackY(machine), 2.14f);
  StepSeconds(0.3f);
  // This check and the next one enclose the moment of the sound, which plays while the hood rests
  // on the head and before the hair changes.
  EXPECT_FALSE(Played("sound_hair_change"));
  StepSeconds(0.1f);
  EXPECT_TRUE(Played("sound_hair_change")) << "at 1.4 s";

  StepSeconds(0.6f);  // 2.0 s
  // Still the old hair: this check and the one 0.1 s later enclose the change. Style, touch and
  // the two effects are all there at the later one.
  EXPECT_EQ(character->GetHairId(), 1);
  EXPECT_FALSE(Touchable(character));
  StepSeconds(0.1f);  // 2.1 s
  EXPECT_EQ(character->GetHairId(), 2);
  EXPECT_TRUE(Touchable(character));
  const engine::Vector3 c = character->GetPosition();
  ASSERT_EQ(EffectsShown("efc_explode_1").size(), 1u);
  EXPECT_NEAR(EffectsShown("efc_explode_1")[0].y, c.y + 2.8f, 1e-4f);
  EXPECT_EQ(EffectsShown("efc_blink_1").size(), 1u);

  StepSeconds(2.5f);  // 4.6 s
  // The customer has been free since the style was given, yet the machine stays in MoveUp until
  // the hood has arrived; the two ends of the sequence are separate.
  EXPECT_EQ(machine->state, State::MoveUp);
  StepSeconds(0.1f);  // 4.7 s
  EXPECT_EQ(machine->state, State::Static);
  EXPECT_FLOAT_EQ(CoverY(machine), 5.0f);
  EXPECT_FLOAT_EQ(BackY(machine), 2.6f);
}

TEST_F(HairMachineTest, WithoutACustomerTheHoodShakesAndTheConfirmStaysPressedUntilTheTouchEnds) {
  HairMachineItem* machine = MakeMachine(0.0f, "1,2");
  engine::Node* confirm = machine->FindModelChild("HeadCover/ConfirmBtn");
  // The touch goes down and is held, so the button's look can be followed separately from the
  // machine's state.
  Down(machine, confirm->GetPosition().x, confirm->GetPosition().y);
  EXPECT_EQ(machine->state, State::Error);
  EXPECT_TRUE(Played("sound_error"));
  EXPECT_TRUE(confirm->FindChild("Down")->IsActiveSelf());
  StepSeconds(0.2f);
  // Cover and back dip together by 0.2 at this moment: 5.0 to 4.8 and 2.6 to 2.4.
  EXPECT_NEAR(CoverY(machine), 4.8f, 0.02f);
  EXPECT_NEAR(BackY(machine), 2.4f, 0.02f);
  EXPECT_TRUE(confirm->FindChild("Down")->IsActiveSelf());
  StepSeconds(0.25f);
  // The shake has ended after 0.45 s while the finger is still down. The machine returns to Static
  // by itself; the button waits for Up.
  EXPECT_EQ(machine->state, State::Static);
  EXPECT_FLOAT_EQ(CoverY(machine), 5.0f);
  Up();
  EXPECT_FALSE(confirm->FindChild("Down")->IsActiveSelf());
  EXPECT_TRUE(confirm->FindChild("Up")->IsActiveSelf());
}

TEST_F(HairMachineTest, OnlyTheFirstSeatedCharacterIsServed) {
  HairMachineItem* machine = MakeMachine(0.0f, "2");
  // seat_a is attached before seat_b. The customer is chosen once for the sequence: the second
  // character is neither locked at the start nor restyled at the end.
  CharacterItem* first = SeatOn(AddSeat(machine, "seat_a", -1.0f), true);
  CharacterItem* second = SeatOn(AddSeat(machine, "seat_b", 1.0f), true);
  PressPanel(machine, "HeadCover/ConfirmBtn");
  EXPECT_FALSE(Touchable(first));
  EXPECT_TRUE(Touchable(second));
  StepSeconds(2.2f);
  EXPECT_EQ(first->GetHairId(), 2);
  EXPECT_EQ(second->GetHairId(), 1);
  EXPECT_TRUE(Touchable(second));
}

TEST_F(HairMachineTest, WithoutStylesTheIndexStaysZeroThePreviewIsEmptyAndTheHairIsKept) {
  // The list is empty, so the saved 3 has no valid position to go to and the index is set to 0.
  // The arrows must leave it there too, as there is no last position to wrap to.
  HairMachineItem* machine = MakeMachine(0.0f, "", 3);
  EXPECT_EQ(machine->hairIndex, 0);
  EXPECT_EQ(FrontPreview(machine), "");
  PressPanel(machine, "Display/LeftBtn");
  EXPECT_EQ(machine->hairIndex, 0);
  PressPanel(machine, "Display/RightBtn");
  EXPECT_EQ(machine->hairIndex, 0);
  EXPECT_EQ(BackPreview(machine), "");
  CharacterItem* character = SeatOn(AddSeat(machine, "seat", 0.0f), true);
  PressPanel(machine, "HeadCover/ConfirmBtn");
  // The sequence runs even without a style to give. What matters is that the customer is unlocked
  // at the usual moment with hair 1 kept, and that the hood still returns to rest.
  StepSeconds(2.2f);
  EXPECT_EQ(character->GetHairId(), 1);
  EXPECT_TRUE(Touchable(character));
  StepSeconds(3.0f);
  EXPECT_EQ(machine->state, State::Static);

  // With styles a saved -1 would go to the last position; with none it becomes 0 as well.
  // GetHairId answers 0 when the list holds nothing.
  HairMachineBAItem* console = MakeConsole(10.0f, "|hood", -1);
  EXPECT_EQ(console->hairIndex, 0);
  EXPECT_EQ(console->GetHairId(), 0);
  EXPECT_EQ(FrontPreview(console), "");
}

TEST_F(HairMachineTest, TheColourButtonsTintThePreviewAndTheConsoleSavesStyleAndColour) {
  HairMachineBAItem* console = MakeConsole(0.0f, "1,2|hood", 1, {5, 6, 7, 0});
  // The saved alpha of 0 is replaced by 255, and red, green and blue are kept; otherwise the
  // preview tinted with this colour would be invisible.
  EXPECT_EQ(console->hairColor, (engine::Color32{5, 6, 7, 255}));
  const char* buttons[] = {"Display/Color1Btn", "Display/Color2Btn", "Display/Color3Btn"};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(buttons[i]);
    PressPanel(console, buttons[i]);
    EXPECT_EQ(console->hairColor, console->colors[i]);
    // Each press must change both the stored colour, which the hood gives and the record saves,
    // and the tint on show.
    EXPECT_EQ(Tint(console), console->colors[i]);
  }
  nlohmann::ordered_json obj = nlohmann::ordered_json::object();
  console->PackData(obj);
  // The saved value is the position 1, not the style number 2. The three colour values after it
  // belong to the button pressed last, Color3Btn.
  EXPECT_EQ(obj["33"], 1);
  EXPECT_EQ(obj["24"], 101);
  EXPECT_EQ(obj["25"], 58);
  EXPECT_EQ(obj["26"], 46);
}

// Console, hood and chair as they work together: the chair is attached to the hood, and the hood
// is linked to the console, so style and colour reach the customer from the console through the
// hood.
class HairMachineTwoPartTest : public HairMachineTest {
 protected:
  void SetUp() override {
    HairMachineTest::SetUp();
    console = MakeConsole(-5.0f, "1,2|hair_hood", 1);
    hood = MakeHood(0.0f);
    // The console is made before the hood, so it is reset again here, once a hood of the kind it
    // names exists. Without the link the hood would answer a press with Error.
    console->ResetState();
    chair = AddSeat<HairMachineChairItem>(hood, "hair_chair", 0.0f);
  }
  HairMachineBAItem* console = nullptr;
  HairMachineBBItem* hood = nullptr;
  HairMachineChairItem* chair = nullptr;
};

TEST_F(HairMachineTwoPartTest, TheHoodGivesTheConsolesStyleAndColourChosenMeanwhile) {
  CharacterItem* character = SeatOn(chair, true);
  // The two-part hood is pressed on its own node, not on a panel button.
  Press(hood, hood->GetNode());
  EXPECT_EQ(hood->state, State::MoveDown);
  EXPECT_FALSE(Touchable(character));
  StepSeconds(1.0f);
  // The console starts at position 1, style 2; one step left gives position 0, style 1. A hood
  // that had noted the style when it was pressed would give 2 at the check below.
  PressPanel(console, "Display/LeftBtn");  // the console answers during the sequence
  PressPanel(console, "Display/Color3Btn");
  StepSeconds(1.1f);
  EXPECT_EQ(character->GetHairId(), 1);
  // The customer had hair 1 from the start, so it is the colour that proves something was given.
  EXPECT_EQ(character->GetHairColor(), console->colors[2]);
  EXPECT_TRUE(Touchable(character));
  StepSeconds(2.6f);
  EXPECT_EQ(hood->state, State::Static);
  EXPECT_FLOAT_EQ(CoverY(hood), 7.5f);
}

TEST_F(HairMachineTwoPartTest, AnUnlinkedHoodShakesAsIfNobodyWereSeated) {
  // The fixture's console names the same kind id but is already linked to the first hood, so this
  // one has no console. A customer is seated, so the Error state comes from the missing link
  // alone.
  HairMachineBBItem* lone = MakeHood(20.0f);
  CharacterItem* character = SeatOn(AddSeat<HairMachineChairItem>(lone, "hair_chair", 0.0f), true);
  Press(lone, lone->GetNode());
  EXPECT_EQ(lone->state, State::Error);
  EXPECT_TRUE(Played("sound_error"));
  EXPECT_TRUE(Touchable(character));
  StepSeconds(0.2f);
  // The same dip of 0.2 as on the one-piece machine, here from the rest height of 7.5.
  EXPECT_NEAR(CoverY(lone), 7.3f, 0.02f);
}

TEST_F(HairMachineTwoPartTest, ACharacterSeatedByTheChildShowsItsHairColourOnTheConsoleARestoredOneDoesNot) {
  // A colour no look brings along, so a change by the seating cannot be missed.
  console->SetHairColor({1, 2, 3, 255});
  SeatOn(chair, true, 2);
  EXPECT_EQ(console->hairColor, (engine::Color32{1, 2, 3, 255}));
  // Frees the chair for the second seating; SeatOn makes a new character each time.
  chair->ReleaseAllAttachItems();
  SeatOn(chair, false, 2);
  EXPECT_EQ(console->hairColor, HAIR_COLOR_2);
  EXPECT_EQ(Tint(console), HAIR_COLOR_2);
}

TEST_F(HairMachineTwoPartTest, ACharacterWhoseConsoleWentIsLetGo) {
  CharacterItem* character = SeatOn(chair, true);
  Press(hood, hood->GetNode());
  // The console goes after the press, with the customer already locked. The hood must cope with
  // the lost link when the time to give the style comes: hair 1 stays, though the console stood at
  // style 2, and the customer can be touched again.
  engine::Object::Destroy(console->GetNode());
  StepSeconds(2.2f);
  EXPECT_EQ(character->GetHairId(), 1);
  EXPECT_TRUE(Touchable(character));
}

}  // namespace
}  // namespace items::care
