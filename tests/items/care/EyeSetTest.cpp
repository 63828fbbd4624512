// The eye examination set beside a character built through the real engine: the knobs under
// the finger and their limits and record, the blur, the targets drawn, the card's picture,
// a new card clearing the box, and the picture following the character on the box.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/SpriteAssets.h"
#include "engine/Material.h"
#include "engine/Random.h"
#include "items/care/EyeMachineBoxItem.h"
#include "items/care/EyeMachineDisplayerItem.h"
#include "items/care/EyeMachineItem.h"
#include "items/care/EyeTestToolItem.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/items/framework/ItemClassTest.h"

namespace {

using characters::CharacterItem;
using items::BaseItem;
using namespace items::care;
using AttachType = BaseItem::AttachType;

constexpr float EPS = 1e-4f;
// Keeps the screen well apart from the machine at -5, the character at 0 and the cards from 3 to
// 6. Its knobs are then at x 9 and 11.
constexpr float SCREEN_X = 10.0f;
constexpr float BOX_Y = 1.0f;
// Shared by the box's accepted place types and the cards' own place type; a card with any other
// number is refused.
constexpr int32_t CARD_PLACE = 17;

class EyeSetTest : public chartest::CharacterTest {
 protected:
  void SetUp() override {
    // The base set-up runs before the ground is added to its layer.
    CharacterTest::SetUp();
    itemtest::AddGround(layer, "Floor", 0.0f, -2.0f, 60.0f);
    // A fixed seed makes the random targets the same on every run.
    engine::Random::InitState(125);
  }

  // The screen at (SCREEN_X, 0): BtnLeft at (-1, 0) and BtnRight at (1, 0) (0.5 boxes) with
  // their "Scale", Displayer / BlurImage, and the pictures "5" and "7".
  EyeMachineDisplayerItem* Screen(std::shared_ptr<scene::ItemArchiveData> record = nullptr) {
    auto kind = itemtest::MakeKind("eye_screen", [](scene::ItemData& k) { k.scriptType = 108; });
    itemtest::ModelSpec spec;
    spec.children = {"BtnLeft/Scale", "BtnRight/Scale", "Displayer/BlurImage"};
    engine::Node* root = BuildModel(kind->id, spec);
    engine::Node* model = root->FindChild("Model");
    for (const char* name : {"BtnLeft", "BtnRight"}) {
      engine::Node* btn = model->FindChild(name);
      btn->SetLocalPosition({std::string(name) == "BtnLeft" ? -1.0f : 1.0f, 0.0f, 0.0f});
      btn->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    }
    // The renderer must exist before the item is placed, as the blur is read back from its
    // material and the picture from its sprite.
    model->Find("Displayer/BlurImage")->AddComponent<engine::SpriteRenderer>();
    std::shared_ptr<core::AtlasData> pictures;
    // Sprites are named by number, because the first number on a card picks the picture.
    chartables::AddSprite(pictures, "5", texture, 20.0f, 20.0f);
    chartables::AddSprite(pictures, "7", texture, 20.0f, 20.0f);
    model->AddComponent<core::SpriteAssets>()->data = pictures;
    return PlaceRoot<EyeMachineDisplayerItem>(root, kind, SCREEN_X, 0.0f, std::move(record));
  }

  // The machine at (-5, 0) with its box on it.
  EyeMachineBoxItem* MachineWithBox() {
    // Also fills the fixture's machine pointer, which the tests read after this call to see the
    // character and the cards it has found.
    machine = Place<EyeMachineItem>(itemtest::MakeKind("eye_machine", [](scene::ItemData& k) { k.scriptType = 109; }),
                                    -5.0f, 0.0f, PointSpec());
    auto boxKind = itemtest::MakeKind("eye_box", [](scene::ItemData& k) {
      k.scriptType = 110;
      k.canPlaceTypes = {CARD_PLACE};
    });
    auto* box = Place<EyeMachineBoxItem>(boxKind, -5.0f, BOX_Y, PointSpec());
    // EXPECT and not ASSERT, since a fatal assertion can only stand in a function that returns
    // void.
    EXPECT_TRUE(machine->AttachItem(box, items::DepthType::Front, AttachType::PlacePoint, false));
    return box;
  }
  static itemtest::ModelSpec PointSpec() {
    itemtest::ModelSpec spec;
    spec.children = {"Platform/Point"};
    return spec;
  }

  EyeTestToolItem* Card(const std::string& params, float x = 3.0f) {
    // The parameters are part of the kind's id, so cards with different parameters do not share a
    // kind.
    auto kind = itemtest::MakeKind("card_" + params, [&](scene::ItemData& k) {
      k.scriptType = 171;
      k.canDrag = true;
      k.placeType = CARD_PLACE;
      k.scriptParams = params;
    });
    itemtest::ModelSpec spec;
    spec.colliderSize = {0.3f, 0.3f};
    return Place<EyeTestToolItem>(kind, x, 0.0f, spec);
  }

  // The card let go over the box, as the drop logic asks it.
  static bool DropOn(EyeTestToolItem* card, EyeMachineBoxItem* box) {
    // Puts the box among the platforms the card touches, runs the card's own check and empties the
    // list again, so no contact is left over for a later drop. The result says whether the card
    // was placed.
    card->platformColls.emplace_back(box->coll.Get(), box);
    const bool placed = card->ScriptCheckCollsStart();
    card->platformColls.clear();
    return placed;
  }

  static float Offset(EyeMachineDisplayerItem* screen) {
    return screen->blurImage->GetMaterial()->GetFloat("_Offset");
  }
  static bool PictureShown(EyeMachineDisplayerItem* screen) {
    // Both nodes count, because they are switched separately: a card that names no picture leaves
    // the displayer on and only the image off.
    return screen->displayer->IsActiveSelf() && screen->blurImage->GetNode()->IsActiveSelf();
  }

  EyeMachineItem* machine = nullptr;
};

// ---- knobs ----

TEST_F(EyeSetTest, TheKnobsFollowTheFingerWithinTheirLimitsAndAreSaved) {
  EyeMachineDisplayerItem* screen = Screen();
  EXPECT_FALSE(screen->displayer->IsActiveSelf());
  EXPECT_EQ(screen->btnLeft->GetLayer(), 15);
  struct Knob {
    float x;
    // A pointer to the field, so each check in the loop reads the knob's current height and not a
    // copy from before the drag.
    float* y;
    engine::Node* scale;
  };
  for (const Knob& k : {Knob{SCREEN_X - 1.0f, &screen->leftScaleY, screen->leftScale.Get()},
                        Knob{SCREEN_X + 1.0f, &screen->rightScaleY, screen->rightScale.Get()}}) {
    // Forgets what the first knob played, so the second has to make its own sound.
    engine::Audio::ClearPlayedSounds();
    Down(screen, k.x, 0.5f);
    EXPECT_NE(screen->touchType, EyeMachineDisplayerItem::TouchType::Static);
    EXPECT_TRUE(Played("sound_btn_1"));
    Move(k.x, 1.0f);
    EXPECT_NEAR(*k.y, 0.5f, EPS);
    EXPECT_NEAR(k.scale->GetLocalPosition().y, 0.5f, EPS);
    // The finger's movement is added to the knob and then limited to -0.8 and 0.8: 0.5 + 2 = 2.5
    // becomes 0.8.
    Move(k.x, 3.0f);
    EXPECT_NEAR(*k.y, 0.8f, EPS);
    Move(k.x, 2.0f);
    // Counted from the limit and not from the finger's overshoot: 0.8 - 1 = -0.2.
    EXPECT_NEAR(*k.y, -0.2f, EPS);
    Move(k.x, -5.0f);
    EXPECT_NEAR(*k.y, -0.8f, EPS);
    Up();
    // A sound asked for again at once plays once.
    StepSeconds(0.5f);
  }
  // Touched off the knobs, nothing moves.
  Down(screen, SCREEN_X, 0.5f);
  EXPECT_EQ(screen->touchType, EyeMachineDisplayerItem::TouchType::Static);
  // A move of 1 would take a held knob from -0.8 to 0.2; with neither knob held, the left one
  // stays at -0.8.
  Move(SCREEN_X, 1.5f);
  Up();
  EXPECT_NEAR(screen->leftScaleY, -0.8f, EPS);

  nlohmann::ordered_json obj = nlohmann::ordered_json::object();
  screen->PackData(obj);
  EXPECT_NEAR(obj["62"].get<float>(), -0.8f, EPS);
  EXPECT_NEAR(obj["63"].get<float>(), -0.8f, EPS);
}

// Limits apply to loaded values too: 0.3 is kept, 9 comes back as 0.8, and in both cases the
// knob's node stands at the same height as the field.
TEST_F(EyeSetTest, SavedKnobsComeBackWithinTheirLimits) {
  auto kind = itemtest::MakeKind("eye_screen", [](scene::ItemData& k) { k.scriptType = 108; });
  auto record = BaseItem::CreateBasicData(kind, 0, SCREEN_X, 0.0f, false);
  record->floatParam1 = 0.3f;
  record->floatParam2 = 9.0f;
  EyeMachineDisplayerItem* screen = Screen(record);
  EXPECT_NEAR(screen->leftScaleY, 0.3f, EPS);
  EXPECT_NEAR(screen->leftScale->GetLocalPosition().y, 0.3f, EPS);
  EXPECT_NEAR(screen->rightScaleY, 0.8f, EPS);
  EXPECT_NEAR(screen->rightScale->GetLocalPosition().y, 0.8f, EPS);
}

// ---- blur and targets ----

TEST_F(EyeSetTest, TheBlurGrowsWithTheKnobsDistanceFromTheirTargetsUpToALimit) {
  EyeMachineDisplayerItem* screen = Screen();
  struct BlurCase {
    float left, targetLeft, right, targetRight, offset;
  };
  // The blur is 0.006 times the sum of both distances. One knob 0.8 off gives 0.0048. Both 1.6 off
  // would give 0.0192, which is cut to 0.01.
  for (const BlurCase& c : {BlurCase{0.2f, 0.2f, -0.4f, -0.4f, 0.0f}, BlurCase{0.0f, 0.8f, 0.3f, 0.3f, 0.0048f},
                            BlurCase{-0.8f, 0.8f, 0.8f, -0.8f, 0.01f}}) {
    // The targets are plain fields and writing them refreshes nothing, so they are set before the
    // knobs, whose setters work out the blur.
    screen->targetLeftY = c.targetLeft;
    screen->targetRightY = c.targetRight;
    screen->SetLeftScaleY(c.left);
    screen->SetRightScaleY(c.right);
    EXPECT_NEAR(Offset(screen), c.offset, 1e-6f) << c.left << " " << c.right;
  }
}

TEST_F(EyeSetTest, ATargetLiesAKnobsWidthAwayWithinTheLimitsWhicheverWayTheCoinFalls) {
  EyeMachineDisplayerItem* screen = Screen();
  bool sawUp = false;
  bool sawDown = false;
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    engine::Random::InitState(seed);
    screen->SetLeftScaleY(0.5f);
    screen->SetRightScaleY(0.0f);
    screen->SetImageId(5);
    // From 0.5 the two choices are 1.3 and -0.3. The first is beyond the 0.8 limit, so every seed
    // must give -0.3.
    ASSERT_NEAR(screen->targetLeftY, -0.3f, EPS);
    // From 0 both 0.8 and -0.8 fit, so only the distance is fixed; the 30 seeds together have to
    // show both signs.
    ASSERT_NEAR(std::fabs(screen->targetRightY), 0.8f, EPS);
    sawUp = sawUp || screen->targetRightY > 0.0f;
    sawDown = sawDown || screen->targetRightY < 0.0f;
  }
  EXPECT_TRUE(sawUp && sawDown);
  EXPECT_EQ(chartables::SpriteName(screen->blurImage.Get()), "5");
}

// ---- cards and the character ----

TEST_F(EyeSetTest, OnlyAThreePieceCardNamesAPicture) {
  EXPECT_EQ(EyeCardImageId("5,1,2"), 5);
  // 0 stands for no picture. The last case has three pieces but no number in front, so the count
  // alone is not enough.
  for (const char* bad : {"", "5", "5,1", "5,1,2,3", "x,1,2"}) EXPECT_EQ(EyeCardImageId(bad), 0) << bad;
}

// Card and character reach the screen by way of the box on the machine. The card alone shows
// nothing; the character's arrival turns the picture on.
TEST_F(EyeSetTest, ThePictureShowsWhileACharacterIsOnTheBoxAndANewCardClearsTheBox) {
  EyeMachineDisplayerItem* screen = Screen();
  EyeMachineBoxItem* box = MachineWithBox();
  CharacterItem* ch = MakeCharacter(1, {}, 0.0f, 0.0f);
  EyeTestToolItem* first = Card("5,1,2");
  ASSERT_TRUE(DropOn(first, box));
  EXPECT_EQ(first->parentItem.Get(), box);
  // The card is already the box's child while it is still falling into place.
  EXPECT_EQ(first->CurMoveAnimType(), BaseItem::MoveAnimType::FreeFall);
  EXPECT_FALSE(screen->displayer->IsActiveSelf());

  ASSERT_TRUE(box->AttachItem(ch, items::DepthType::Front, AttachType::Place, false));
  EXPECT_EQ(machine->targetCharacter.Get(), ch);
  EXPECT_TRUE(PictureShown(screen));
  EXPECT_EQ(chartables::SpriteName(screen->blurImage.Get()), "5");
  // The knobs start at 0 and each target is drawn 0.8 away, so a fresh picture is never sharp.
  EXPECT_GT(Offset(screen), 0.0f);

  // A second card drops everything on the box, the character too, and names no picture.
  StepSeconds(1.0f);
  EyeTestToolItem* second = Card("7,1", 4.0f);
  ASSERT_TRUE(DropOn(second, box));
  EXPECT_EQ(first->parentItem.Get(), nullptr);
  // The second stepped above gives the first card's own fall time to end, so the fall seen here
  // comes from being thrown off the box.
  EXPECT_EQ(first->CurMoveAnimType(), BaseItem::MoveAnimType::FreeFall);
  EXPECT_EQ(ch->parentItem.Get(), nullptr);
  EXPECT_EQ(second->parentItem.Get(), box);
  // Fatal on purpose, since the next line reads element 0.
  ASSERT_EQ(machine->eyeTestTools.size(), 1u);
  EXPECT_EQ(machine->eyeTestTools[0].Get(), second);
  EXPECT_EQ(machine->targetCharacter.Get(), nullptr);
  EXPECT_FALSE(screen->displayer->IsActiveSelf());

  // Back on the box, the two-piece card shows no picture.
  ASSERT_TRUE(box->AttachItem(ch, items::DepthType::Front, AttachType::Place, false));
  EXPECT_TRUE(screen->displayer->IsActiveSelf());
  EXPECT_FALSE(screen->blurImage->GetNode()->IsActiveSelf());

  // A card on the box that the box is not for is refused.
  auto other = itemtest::MakeKind("other_card", [](scene::ItemData& k) {
    k.scriptType = 171;
    k.placeType = CARD_PLACE + 1;
  });
  auto* stranger = Place<EyeTestToolItem>(other, 6.0f, 0.0f);
  // The contact is there, but the place type is 18 and the box takes only 17.
  EXPECT_FALSE(DropOn(stranger, box));
  EXPECT_EQ(stranger->parentItem.Get(), nullptr);
}

// A character coming back must draw again. The knobs are put on the old targets first, so keeping
// those would give distance 0 and no blur.
TEST_F(EyeSetTest, TakingTheCharacterOffHidesThePictureAndPuttingItBackDrawsNewTargets) {
  EyeMachineDisplayerItem* screen = Screen();
  EyeMachineBoxItem* box = MachineWithBox();
  CharacterItem* ch = MakeCharacter(1, {}, 0.0f, 0.0f);
  ASSERT_TRUE(DropOn(Card("7,0,0"), box));
  ASSERT_TRUE(box->AttachItem(ch, items::DepthType::Front, AttachType::Place, false));
  ASSERT_TRUE(PictureShown(screen));
  EXPECT_EQ(chartables::SpriteName(screen->blurImage.Get()), "7");

  box->ReleaseAttachItem(ch);
  EXPECT_EQ(machine->targetCharacter.Get(), nullptr);
  EXPECT_FALSE(screen->displayer->IsActiveSelf());

  // The knobs moved to where the old targets were: new ones lie 0.8 from them again.
  screen->SetLeftScaleY(screen->targetLeftY);
  screen->SetRightScaleY(screen->targetRightY);
  ASSERT_TRUE(box->AttachItem(ch, items::DepthType::Front, AttachType::Place, false));
  EXPECT_TRUE(PictureShown(screen));
  EXPECT_NEAR(std::fabs(screen->targetLeftY - screen->leftScaleY), 0.8f, EPS);
  EXPECT_NEAR(std::fabs(screen->targetRightY - screen->rightScaleY), 0.8f, EPS);
  // Both knobs are 0.8 off: 1.6 * 0.006 = 0.0096, just under the 0.01 limit, so this is the full
  // sum and not the cut value.
  EXPECT_NEAR(Offset(screen), 0.0096f, 1e-6f);
}

}  // namespace
