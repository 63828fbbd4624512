// The body scanner and its screen through the real engine: the game buttons and their record,
// the screen dark while the scanner is empty, the pill dissolving in game 1 and the markers
// of game 2.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/CharacterItem.h"
#include "core/consts/AttributeName.h"
#include "core/consts/ItemTypeConst.h"
#include "items/care/BodyScannerDisplayerItem.h"
#include "items/care/BodyScannerItem.h"
#include "tests/items/care/StationTestSupport.h"

namespace {

using items::BaseItem;
using items::care::BodyScannerDisplayerItem;
using items::care::BodyScannerItem;
using stationtest::EPS;
using stationtest::FLOOR_Y;
using State = BodyScannerItem::State;

constexpr int32_t SCANNER_SCRIPT = 111;
constexpr int32_t SCREEN_SCRIPT = 112;

// The fixture puts a scanner, its screen and a character into one scene, with the screen at x 6
// and things to eat at x 9, clear of the scanner. Control runs from the scanner outward: attaching
// or releasing the character, a press on a game button and a meal eaten while attached are what
// change the screen. The tests then read the screen's own nodes and fields, so a broken link
// between the two items shows up as a wrong screen.
class BodyScannerItemTest : public stationtest::StationTest {
 protected:
  BodyScannerItem* Scanner(float x = 0.0f, int32_t saved = 0) {
    // The saved value goes into the record's state, where 0 stands for Game1 and 1 for Game2, so a
    // test can start in either game without pressing a button.
    return Machine<BodyScannerItem>(
        "body_scanner", SCANNER_SCRIPT, itemtest::ModelSpec{},
        [](engine::Node* model) {
          AddButton(model, "BtnGame1", -0.3f);
          AddButton(model, "BtnGame2", 0.3f);
        },
        x, [saved](scene::ItemArchiveData& d) { d.state = saved; });
  }
  BodyScannerDisplayerItem* Screen() {
    itemtest::ModelSpec spec;
    spec.children = {"Displayer/Game1/WaterFill", "Displayer/Game1/Pill", "Displayer/Game1/PillEfc",
                     "Displayer/Game1/WaterLine", "Displayer/Game2/Anim/Copy"};
    return Machine<BodyScannerDisplayerItem>(
        "body_scanner_screen", SCREEN_SCRIPT, spec,
        [](engine::Node* model) {
          for (const char* path : {"Displayer/Game1/WaterFill", "Displayer/Game1/Pill", "Displayer/Game2/Anim/Copy"}) {
            model->Find(path)->AddComponent<engine::SpriteRenderer>();
          }
          // Copy is the template for the moving copies of game 2. It starts inactive, and a later
          // test relies on it staying so while its copies are active.
          model->Find("Displayer/Game2/Anim/Copy")->SetActive(false);
        },
        6.0f);
  }
  characters::CharacterItem* Patient(BodyScannerItem* scanner) {
    characters::CharacterItem* kid = MakeCharacter(1, {}, scanner->GetPosition().x, FLOOR_Y);
    // EXPECT is used because ASSERT returns without a value and so does not compile in a function
    // that returns a pointer. If the attach fails the character still comes back, and the test
    // goes on with an empty scanner.
    EXPECT_TRUE(scanner->AttachItem(kid, items::DepthType::Front, BaseItem::AttachType::Place, true));
    return kid;
  }
  BaseItem* Pill() {
    BaseItem* pill = Thing("pill", 9.0f, core::ItemTypeConst::PILL);
    // The pill gets a sprite name of its own, so a test can tell that the screen took its picture
    // from the item eaten.
    pill->model->GetComponent<engine::SpriteRenderer>()->SetSprite(chartables::MakeSprite("pill_look"));
    return pill;
  }
  static std::vector<engine::Node*> Copies(BodyScannerDisplayerItem* screen) {
    std::vector<engine::Node*> out;
    for (engine::Node* child : screen->game2->Find("Anim")->GetChildren()) {
      // A moving copy is recognised by its MoveAnimAObject, which leaves out the template.
      // Destroyed nodes can remain among the children until the frame ends, so those pending
      // destruction are left out too.
      if (child->GetComponent<core::MoveAnimAObject>() && !child->IsDestroyPending()) out.push_back(child);
    }
    return out;
  }
};

TEST_F(BodyScannerItemTest, TheButtonsPickTheGameShowItAndSaveIt) {
  BodyScannerItem* scanner = Scanner();
  engine::Node* btn1 = scanner->btnGame1.Get();
  engine::Node* btn2 = scanner->btnGame2.Get();
  EXPECT_EQ(btn1->GetLayer(), core::LayerConst::ITEM_CHECK_AREA);
  EXPECT_FLOAT_EQ(btn1->GetLocalPosition().z, BodyScannerItem::BTN_Z);
  EXPECT_TRUE(Active(btn1->FindChild("Sprite")));
  EXPECT_FALSE(Active(btn2->FindChild("Sprite")));
  Frames(1);
  // Reading the played sounds also empties the list, so the check after the press sees only what
  // the press caused.
  PlayedNow();
  Press(scanner, btn2);
  EXPECT_EQ(scanner->state, State::Game2);
  EXPECT_TRUE(Active(btn2->FindChild("Sprite")));
  EXPECT_FALSE(Active(btn1->FindChild("Sprite")));
  EXPECT_TRUE(Contains(PlayedNow(), "sound_btn_1"));
  EXPECT_EQ(Packed(scanner)[core::AttributeName::STATE], 1);
  // A touch beside the buttons changes nothing and is silent.
  const engine::Vector3 at = scanner->model->GetPosition();
  // The buttons sit at x -0.3 and 0.3; this touch lies between them at x 0 and 0.4 above the
  // model's position.
  Down(scanner, at.x, at.y + 0.4f);
  Up();
  EXPECT_EQ(scanner->state, State::Game2);
  EXPECT_FALSE(Contains(PlayedNow(), "sound_btn_1"));
}

TEST_F(BodyScannerItemTest, AnotherScannersButtonIsNotHit) {
  BodyScannerItem* near = Scanner(0.0f);
  BodyScannerItem* far = Scanner(3.0f);
  Frames(1);
  const engine::Vector3 at = far->btnGame2->GetPosition();
  // The touch is handed to the near scanner but lies on the far one's second button. The near
  // scanner must match hits against its own buttons, and the far one must not react to a touch it
  // was not given.
  Down(near, at.x, at.y);
  Up();
  EXPECT_EQ(near->state, State::Game1);
  EXPECT_EQ(far->state, State::Game1);
}

TEST_F(BodyScannerItemTest, ASavedChoiceLoadsShownAndADamagedOneReadsAsGameOne) {
  BodyScannerItem* saved = Scanner(0.0f, 1);
  EXPECT_EQ(saved->state, State::Game2);
  EXPECT_TRUE(Active(saved->btnGame2->FindChild("Sprite")));
  EXPECT_FALSE(Active(saved->btnGame1->FindChild("Sprite")));
  // 7 lies above the known states and -1 below them, so both sides of the range check are covered.
  EXPECT_EQ(Scanner(3.0f, 7)->state, State::Game1);
  EXPECT_EQ(Scanner(6.0f, -1)->state, State::Game1);
}

TEST_F(BodyScannerItemTest, TheScreenIsDarkWhileTheScannerIsEmpty) {
  BodyScannerDisplayerItem* screen = Screen();
  BodyScannerItem* scanner = Scanner();
  EXPECT_FALSE(Active(screen->game1.Get()));
  EXPECT_FALSE(Active(screen->game2.Get()));
  characters::CharacterItem* kid = Patient(scanner);
  // No frame passes between the attach and this check, so the screen must be updated by the attach
  // itself and not by a later poll. The release below is checked in the same way.
  EXPECT_TRUE(Active(screen->game1.Get()));
  EXPECT_FALSE(Active(screen->game2.Get()));
  Frames(1);
  Press(scanner, scanner->btnGame2.Get());
  EXPECT_FALSE(Active(screen->game1.Get()));
  EXPECT_TRUE(Active(screen->game2.Get()));
  scanner->ReleaseAttachItem(kid);
  EXPECT_FALSE(Active(screen->game1.Get()));
  EXPECT_FALSE(Active(screen->game2.Get()));
}

TEST_F(BodyScannerItemTest, ADestroyedScreenIsSoughtAgain) {
  BodyScannerDisplayerItem* first = Screen();
  BodyScannerItem* scanner = Scanner();
  EXPECT_EQ(scanner->displayer.Get(), first);
  engine::Object::Destroy(first->GetNode());
  // Destruction completes with the frame. Without this step the old screen could still be found
  // when the second one is built.
  Frames(1);
  BodyScannerDisplayerItem* second = Screen();
  // The second screen is built after the scanner, so the reference taken at the scanner's start
  // cannot be the one used here. It must be renewed by the time a character is attached.
  Patient(scanner);
  EXPECT_EQ(scanner->displayer.Get(), second);
  EXPECT_TRUE(Active(second->game1.Get()));
}

TEST_F(BodyScannerItemTest, APillFadesInForASecondThenTurnsAndShrinksForFourWhileTheWaterFallsToHalf) {
  BodyScannerDisplayerItem* screen = Screen();
  BodyScannerItem* scanner = Scanner();
  characters::CharacterItem* kid = Patient(scanner);
  PlayedNow();
  kid->EatThings(Pill());
  EXPECT_EQ(screen->anim, BodyScannerDisplayerItem::Anim::Game1);
  EXPECT_EQ(itemtest::ShownFrame(screen->pill->GetNode()), "pill_look");
  EXPECT_TRUE(Active(screen->pillEfc.Get()));
  EXPECT_TRUE(Contains(PlayedNow(), "sound_blink"));
  const std::vector<engine::Vector3> sparks = EffectsShown("efc_blink_1");
  ASSERT_EQ(sparks.size(), 1u);
  // The spark appears 0.7 above the character's position and slightly smaller in z.
  EXPECT_NEAR(sparks[0].y, kid->GetPosition().y + 0.7f, EPS);
  EXPECT_NEAR(sparks[0].z, kid->GetPosition().z - 0.003f, EPS);

  Seconds(0.5f);
  EXPECT_NEAR(screen->pillAlpha, 0.5f, 0.02f);
  EXPECT_NEAR(screen->pill->GetColor().a, 0.5f, 0.02f);
  EXPECT_EQ(screen->game1AnimStage, 0);
  EXPECT_FLOAT_EQ(screen->fillAmount, 1.0f);
  // The total is now 1.05 seconds, just past the one-second fade, so rounding to whole frames
  // cannot leave the stage at 0.
  Seconds(0.55f);
  EXPECT_EQ(screen->game1AnimStage, 1);
  Seconds(1.95f);  // two seconds of dissolving
  // At 3 seconds in all, two of the four dissolving seconds are gone: 360 degrees a second gives
  // 720, the scale is 1 - 2/4 = 0.5, and the water is 1 - 0.5 * 2/4 = 0.75.
  EXPECT_NEAR(screen->pillRotate, 720.0f, 8.0f);
  EXPECT_NEAR(screen->pillScale, 0.5f, 0.01f);
  EXPECT_NEAR(screen->pill->GetNode()->GetLocalScale().x, 0.5f, 0.01f);
  EXPECT_NEAR(screen->fillAmount, 0.75f, 0.01f);
  // The line follows the water level: 0.75 * 1.5 - 1.04 = 0.085.
  EXPECT_NEAR(screen->waterLineTrans->GetLocalPosition().y, 0.75f * 1.5f - 1.04f, 0.02f);
  // This reaches 5.05 seconds, just past one second of fading and four of dissolving.
  Seconds(2.05f);
  EXPECT_EQ(screen->game1AnimStage, 2);
  EXPECT_NEAR(screen->fillAmount, 0.5f, 0.01f);
  const float fill = screen->fillAmount;
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(screen->fillAmount, fill) << "nothing more happens until the next pill";
}

TEST_F(BodyScannerItemTest, ANonPillMealInGameOneCausesNothing) {
  BodyScannerDisplayerItem* screen = Screen();
  characters::CharacterItem* kid = Patient(Scanner());
  PlayedNow();
  kid->EatThings(Thing("apple", 9.0f));
  EXPECT_EQ(screen->anim, BodyScannerDisplayerItem::Anim::Static);
  EXPECT_FALSE(Contains(PlayedNow(), "sound_blink"));
  EXPECT_TRUE(EffectsShown("efc_blink_1").empty());
}

TEST_F(BodyScannerItemTest, EachMealInGameTwoSendsOneMoreCopyAlongThePathAndEmptyingDestroysThem) {
  BodyScannerDisplayerItem* screen = Screen();
  BodyScannerItem* scanner = Scanner(0.0f, 1);
  characters::CharacterItem* kid = Patient(scanner);
  // The three meals follow each other with no frame between them, so a new meal must add a copy
  // and not restart or replace the one before.
  for (int32_t meal = 0; meal < 3; ++meal) kid->EatThings(Thing("apple" + std::to_string(meal), 9.0f));
  const std::vector<engine::Node*> copies = Copies(screen);
  ASSERT_EQ(copies.size(), 3u);
  ASSERT_EQ(screen->animObjs.size(), 3u);
  const engine::Vector3 first = BodyScannerDisplayerItem::Game2Points().front();
  for (engine::Node* copy : copies) {
    EXPECT_TRUE(copy->IsActiveSelf());
    EXPECT_NEAR(copy->GetLocalPosition().x, first.x, EPS);
    EXPECT_NEAR(copy->GetLocalPosition().y, first.y, EPS);
    EXPECT_EQ(copy->GetComponent<core::MoveAnimAObject>()->points.size(), 11u);
  }
  EXPECT_FALSE(screen->game2->Find("Anim/Copy")->IsActiveSelf()) << "the original stays hidden";
  Seconds(2.0f);
  EXPECT_GT(copies[0]->GetLocalPosition().x, first.x + 0.5f) << "on its way along the first leg";
  scanner->ReleaseAttachItem(kid);
  // The frame lets the destruction finish, and the list in animObjs must be emptied with the nodes
  // so that it keeps no dead entries.
  Frames(1);
  EXPECT_TRUE(Copies(screen).empty());
  EXPECT_TRUE(screen->animObjs.empty());
}

TEST_F(BodyScannerItemTest, WithoutAScreenTheScannerStillSwitchesAndMealsShowNothing) {
  BodyScannerItem* scanner = Scanner();
  characters::CharacterItem* kid = Patient(scanner);
  // With no screen in the scene, the attach, the meal and the press all run with an empty
  // displayer. The choice of game must still change, since it belongs to the scanner's own record.
  kid->EatThings(Pill());
  Frames(1);
  Press(scanner, scanner->btnGame2.Get());
  EXPECT_EQ(scanner->state, State::Game2);
  kid->EatThings(Thing("apple", 9.0f));
  EXPECT_TRUE(EffectsShown("efc_blink_1").empty());
}

}  // namespace
