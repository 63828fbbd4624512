// The dental set beside characters built through the real engine: the screen's three games
// driven by corded tools in mouths, their loop and sparkle, the screen switching between
// tools, and the toothbrush brushing only on a mouth.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EffectManager.h"
#include "core/consts/PathConst.h"
#include "engine/ParticleSystem.h"
#include "items/care/ToothBrushItem.h"
#include "items/care/ToothMachineDisplayerItem.h"
#include "items/care/ToothToolItem.h"
#include "tests/characters/CharacterTestSupport.h"

namespace {

using characters::CharacterItem;
using items::BaseItem;
using items::care::ToothBrushItem;
using items::care::ToothMachineDisplayerItem;
using items::care::ToothToolItem;
using MouthState = characters::Face::MouthState;

constexpr int32_t SCREEN_SCRIPT = 114;
constexpr int32_t TOOL_SCRIPT = 113;
constexpr const char* LOOP = "sound_suture";
constexpr const char* BRUSH_SOUND = "sound_comb";
// Well clear of the characters at 0 and -3 and of the screen at -6, so a tool touches no mouth
// until a case moves it there.
constexpr float TOOL_X = 5.0f;
// A step of the test clock past a boundary, and a little less than one.
constexpr float PAST = 0.05f;

// Here contacts come from position: a tool is held at a mouth and frames are stepped until the
// engine reports the touch. HoldAt, MoveTo and Away drive a finger for that, and the cases then
// read the screen's state directly.
class DentalSetTest : public chartest::CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    PoolChangeEffects();
  }

  // The screen at (-6, 0): Displayer / Game1 (Hole0, Hole1), Game2 (Tile0, Tile1, Sprite,
  // CompleteSprite), Game3 (Mask0, Mask1, CompleteSprite).
  ToothMachineDisplayerItem* Screen() {
    auto kind = itemtest::MakeKind("tooth_screen", [](scene::ItemData& k) { k.scriptType = SCREEN_SCRIPT; });
    itemtest::ModelSpec spec;
    spec.children = {"Displayer/Game1/Hole0", "Displayer/Game1/Hole1", "Displayer/Game2/Tile0",
                     "Displayer/Game2/Tile1", "Displayer/Game2/Sprite", "Displayer/Game2/CompleteSprite",
                     "Displayer/Game3/Mask0", "Displayer/Game3/Mask1", "Displayer/Game3/CompleteSprite"};
    engine::Node* root = BuildModel(kind->id, spec);
    // These are the pieces that fade in or out, so they need a renderer whose alpha can be read.
    // The other nodes are switched on and off as a whole.
    for (const char* path : {"Displayer/Game1/Hole0", "Displayer/Game1/Hole1", "Displayer/Game2/Tile0",
                             "Displayer/Game2/Tile1", "Displayer/Game3/Mask0", "Displayer/Game3/Mask1"}) {
      root->Find(std::string("Model/") + path)->AddComponent<engine::SpriteRenderer>();
    }
    return PlaceRoot<ToothMachineDisplayerItem>(root, kind, -6.0f, 0.0f);
  }

  // A corded tool of item type `type` (112 to 114) whose home is the kind `home`.
  ToothToolItem* Tool(int32_t type, const std::string& home = "nowhere") {
    // The type is part of the kind's id, so two different tools in one scene do not share a kind.
    // The default home "nowhere" matches no kind placed here, which leaves the tool without a
    // home.
    auto kind = itemtest::MakeKind("tooth_tool_" + std::to_string(type), [&](scene::ItemData& k) {
      k.scriptType = TOOL_SCRIPT;
      k.type = type;
      k.canDrag = true;
      k.scriptParams = home;
      k.dragSound = {LOOP};
    });
    itemtest::ModelSpec spec;
    spec.colliderSize = {0.3f, 0.3f};
    // With the model at the item's origin and a small collider, the item's position is the point
    // that touches. Setting the item to the mouth's position therefore puts the tool in the mouth.
    spec.modelPosition = {0.0f, 0.0f, 0.0f};
    auto* tool = Place<ToothToolItem>(kind, TOOL_X, 0.0f, spec);
    tool->ResetState();
    return tool;
  }

  static engine::Vector3 MouthOf(CharacterItem* ch) {
    return ch->GetNode()->Find("Model/Body/Head/Face/Mouth")->GetPosition();
  }
  static MouthState MouthOpen(CharacterItem* ch) { return ch->face->mouthState; }

  // Picks the item up with `t` and holds it at `at`, where it is from the next frame on.
  void HoldAt(BaseItem* item, engine::Vector3 at, scene::TouchEventData& t) {
    const engine::Vector3 p = item->GetPosition();
    Down(item, p.x, p.y, t);
    MoveTo(at, t);
  }
  void HoldAt(BaseItem* item, engine::Vector3 at) { HoldAt(item, at, finger); }
  void MoveTo(engine::Vector3 at, scene::TouchEventData& t) {
    Move(at.x, at.y, t);
    // The drag alone need not put the item right under the finger, so it is set to the exact point
    // as well. It keeps its own z, and a finger that holds nothing moves nothing.
    if (BaseItem* item = t.selectItem.Get()) item->SetPosition(at.x, at.y, item->GetPosition().z);
  }
  void Away(scene::TouchEventData& t) {
    // The finger keeps holding the tool. Two frames follow so that the end of the contact is
    // noticed and acted on before the caller checks.
    MoveTo({TOOL_X + 10.0f, 6.0f, 0.0f}, t);
    StepFrames(2);
  }
  void Away() { Away(finger); }

  static float Alpha(const engine::Ref<engine::SpriteRenderer>& r) { return r->GetColor().a; }
  // Reads the node's own switch and not whether its parents are on, so a piece can count as shown
  // while its game is hidden.
  static bool Shown(const engine::Ref<engine::SpriteRenderer>& r) { return r->GetNode()->IsActiveSelf(); }
  static bool Shown(const engine::Ref<engine::Node>& n) { return n->IsActiveSelf(); }
};

// ---- the three games ----

struct GameCase {
  const char* what;
  int32_t toolType;
  int32_t game;
  // Seconds per hole, tile or mask.
  float period;
};

class DentalGameTest : public DentalSetTest, public ::testing::WithParamInterface<GameCase> {};

TEST_P(DentalGameTest, AToolInAMouthPlaysItsGameStepByStepToTheSparkle) {
  const GameCase& c = GetParam();
  ToothMachineDisplayerItem* screen = Screen();
  CharacterItem* ch = MakeCharacter(1, {}, 0.0f, 0.0f);
  ToothToolItem* tool = Tool(c.toolType);

  // The tool is in the mouth from the next frame, and that one frame is enough for the mouth to
  // open and the screen to choose its game.
  HoldAt(tool, MouthOf(ch));
  StepFrames(1);
  EXPECT_EQ(MouthOpen(ch), MouthState::Open);
  ASSERT_EQ(screen->type, c.game);
  EXPECT_EQ(Shown(screen->game1), c.game == 1);
  EXPECT_EQ(Shown(screen->game2), c.game == 2);
  EXPECT_EQ(Shown(screen->game3), c.game == 3);
  ASSERT_TRUE(screen->audioPlayer);
  EXPECT_TRUE(screen->audioPlayer.IsPlaying());
  EXPECT_TRUE(Played(LOOP));

  // The lambda reads the field anew at each call, so it follows the game as time passes. Both it
  // and the piece list pick by game, which lets one body of checks serve all three.
  auto index = [&] { return c.game == 1 ? screen->game1Index : c.game == 2 ? screen->game2Index : screen->game3Index; };
  auto& pieces = c.game == 1 ? screen->game1Sprites : c.game == 2 ? screen->game2Sprites : screen->game3Sprites;
  ASSERT_EQ(pieces.size(), 2u);
  StepSeconds(c.period / 2.0f);
  EXPECT_EQ(index(), 0);
  // Holes and tiles come in, masks go.
  EXPECT_NEAR(Alpha(pieces[0]), 0.5f, 0.05f);
  // Masks are there from the start and go one by one, so the second is still visible. The second
  // hole or tile must not appear before its turn.
  EXPECT_EQ(Shown(pieces[1]), c.game == 3);
  // Closes in on the step from both sides: with a period of 2.0 the index is still 0 at 1.95 s and
  // is 1 at 2.05 s.
  StepSeconds(c.period / 2.0f - PAST);
  EXPECT_EQ(index(), 0);
  StepSeconds(2.0f * PAST);
  EXPECT_EQ(index(), 1);
  EXPECT_EQ(PlayedCount("sound_blink"), 0);

  StepSeconds(c.period);
  // An index equal to the number of pieces means finished. At that moment the loop stops, its
  // player is dropped, and the end sound and the sparkle come once.
  EXPECT_EQ(index(), 2);
  EXPECT_EQ(PlayedCount("sound_blink"), 1);
  EXPECT_FALSE(screen->audioPlayer);
  ASSERT_TRUE(screen->efc);
  EXPECT_TRUE(screen->efc->IsActiveInHierarchy());
  // The sparkle is measured against the first game's node whichever game was played.
  const engine::Vector3 at = screen->game1->GetPosition();
  EXPECT_NEAR(screen->efc->GetPosition().x, at.x, 1e-4f);
  EXPECT_NEAR(screen->efc->GetPosition().y, at.y, 1e-4f);
  if (c.game == 2) {
    EXPECT_FALSE(Shown(screen->game2Sprite));
    EXPECT_TRUE(Shown(screen->game2CompleteSprite));
  }
  if (c.game == 3) {
    EXPECT_TRUE(Shown(screen->game3CompleteSprite));
  }
  if (c.game != 1) {
    EXPECT_FALSE(Shown(pieces[0]));
  }
  // A finished game stays finished.
  StepSeconds(c.period);
  // A whole further period with the tool still in the mouth neither moves the index on nor repeats
  // the end sound.
  EXPECT_EQ(index(), 2);
  EXPECT_EQ(PlayedCount("sound_blink"), 1);
}

INSTANTIATE_TEST_SUITE_P(Games, DentalGameTest,
                         ::testing::Values(GameCase{"Holes", 112, 1, 2.0f}, GameCase{"Tiles", 113, 2, 4.0f / 3.0f},
                                           GameCase{"Masks", 114, 3, 4.0f / 3.0f}),
                         [](const ::testing::TestParamInfo<GameCase>& info) { return std::string(info.param.what); });

// ---- switching ----

TEST_F(DentalSetTest, OutOfTheMouthTheScreenIsOffAndBackInTheGameStartsAfresh) {
  ToothMachineDisplayerItem* screen = Screen();
  CharacterItem* ch = MakeCharacter(1, {}, 0.0f, 0.0f);
  ToothToolItem* tool = Tool(112);
  HoldAt(tool, MouthOf(ch));
  // Just past the first hole, so there is progress to lose and the fresh start below can be told
  // from a resumed game.
  StepSeconds(2.0f + PAST);
  ASSERT_EQ(screen->game1Index, 1);

  Away();
  EXPECT_EQ(MouthOpen(ch), MouthState::Normal);
  EXPECT_EQ(screen->type, 0);
  EXPECT_FALSE(Shown(screen->game1));
  EXPECT_FALSE(screen->audioPlayer);
  EXPECT_TRUE(screen->toothTools.empty());

  // MoveTo and not HoldAt, because the finger still has the tool from before.
  MoveTo(MouthOf(ch), finger);
  StepFrames(2);
  EXPECT_EQ(screen->type, 1);
  EXPECT_EQ(screen->game1Index, 0);
  EXPECT_FALSE(Shown(screen->game1Sprites[1]));
  EXPECT_TRUE(screen->audioPlayer);
}

TEST_F(DentalSetTest, TheFirstToolRulesAndWhenItLeavesTheNextOnesGameStarts) {
  ToothMachineDisplayerItem* screen = Screen();
  CharacterItem* a = MakeCharacter(1, {}, 0.0f, 0.0f);
  CharacterItem* b = MakeCharacter(2, {}, -3.0f, 0.0f);
  ToothToolItem* holes = Tool(112);
  ToothToolItem* tiles = Tool(113);
  // Both tools are placed at the same spot, so one is moved aside before either is picked up.
  tiles->SetPosition(TOOL_X + 2.0f, 0.0f, 0.0f);
  scene::TouchEventData second{1};

  HoldAt(holes, MouthOf(a));
  StepFrames(2);
  // The second finger brings its tool in later and on another character, so both stay in mouths
  // together. The screen lists the two but keeps playing the game of the one that came first.
  HoldAt(tiles, MouthOf(b), second);
  StepSeconds(1.0f);
  EXPECT_EQ(screen->type, 1);
  EXPECT_EQ(screen->toothTools.size(), 2u);
  EXPECT_EQ(MouthOpen(b), MouthState::Open);

  Away();
  EXPECT_EQ(screen->type, 2);
  EXPECT_EQ(screen->game2Index, 0);
  // The tiles tool had already been in a mouth for a second, which would be three quarters of a
  // tile. Near-zero progress shows that its game begins when the first tool leaves, without
  // counting the wait.
  EXPECT_LT(screen->game2Progress, 0.1f);
  EXPECT_TRUE(Shown(screen->game2));
  EXPECT_FALSE(Shown(screen->game1));
  Up(second);
}

TEST_F(DentalSetTest, LetGoTheToolClosesTheMouthLeavesTheScreenAndSpringsHome) {
  ToothMachineDisplayerItem* screen = Screen();
  CharacterItem* ch = MakeCharacter(1, {}, 0.0f, 0.0f);
  itemtest::ModelSpec homeSpec;
  homeSpec.children = {"Platform/Point"};
  // The home stands before the tool is made, so that the tool finds it by its id and hangs on it
  // from the start.
  BaseItem* home = Place(itemtest::MakeKind("tooth_home", [](scene::ItemData& k) { k.canPlaceTypes = {6666}; }),
                         TOOL_X + 3.0f, 0.0f, homeSpec);
  ToothToolItem* tool = Tool(112, "tooth_home");
  ASSERT_EQ(tool->parentItem.Get(), home);
  HoldAt(tool, MouthOf(ch));
  StepFrames(2);
  ASSERT_EQ(screen->type, 1);
  Up();
  // Checked with no frame stepped after the release: closing the mouth, switching off the screen
  // and going back to the home belong to letting go. The springing back itself takes time and is
  // looked at a second later.
  EXPECT_EQ(MouthOpen(ch), MouthState::Normal);
  EXPECT_EQ(screen->type, 0);
  EXPECT_EQ(tool->parentItem.Get(), home);
  StepSeconds(1.0f);
  EXPECT_NEAR(tool->GetPosition().x, home->GetPlacePoint()->GetPosition().x, 1e-3f);
}

// ---- the sparkle ----

TEST_F(DentalSetTest, TheSparkleGoesWhenTheScreenTurnsOffWithinItsLife) {
  ToothMachineDisplayerItem* screen = Screen();
  CharacterItem* ch = MakeCharacter(1, {}, 0.0f, 0.0f);
  HoldAt(Tool(113), MouthOf(ch));
  StepSeconds(2.0f * 4.0f / 3.0f + PAST);
  // The plain pointer is kept because the screen empties its own reference when it turns off, and
  // the node still has to be looked at after that.
  engine::Node* sparkle = screen->efc.Get();
  ASSERT_TRUE(sparkle);
  ASSERT_TRUE(sparkle->IsActiveInHierarchy());
  Away();
  EXPECT_FALSE(screen->efc);
  EXPECT_FALSE(sparkle->IsActiveInHierarchy());
}

TEST_F(DentalSetTest, ASparkleThePoolHasSinceLentToAnotherEffectIsLeftAlone) {
  ToothMachineDisplayerItem* screen = Screen();
  CharacterItem* ch = MakeCharacter(1, {}, 0.0f, 0.0f);
  HoldAt(Tool(113), MouthOf(ch));
  StepSeconds(2.0f * 4.0f / 3.0f + PAST);
  engine::Node* sparkle = screen->efc.Get();
  ASSERT_TRUE(sparkle);
  // Its own life over, the pool takes it back and hands the same instance to someone else.
  StepSeconds(3.1f);
  ASSERT_FALSE(sparkle->IsActiveInHierarchy());
  engine::Node* other = core::EffectManager::Instance().ShowEffect(core::PathConst::EFFECT + "efc_blink_1",
                                                                  {10.0f, 10.0f, 0.0f}, 10.0f);
  // Makes sure the pool really lent out the same instance; with a different one, the check at the
  // end would prove nothing.
  ASSERT_EQ(other, sparkle);

  Away();
  EXPECT_FALSE(screen->efc);
  // The screen still held a reference to this node from its own sparkle. Turning off must drop
  // that reference without hiding the node, which now belongs to an effect with a 10 s life.
  EXPECT_TRUE(other->IsActiveInHierarchy());
}

// ---- the toothbrush ----

TEST_F(DentalSetTest, TheBrushBrushesOnlyOnAMouth) {
  // The pool's prefab is made by hand: switched off, and with a particle system whose looping flag
  // can be read later. Its pool name must end in the same "efc_brush" that the kind gives as its
  // drag effect.
  engine::Node* brushEfc = engine::Node::Create("efc_brush");
  brushEfc->SetActive(false);
  brushEfc->AddComponent<engine::ParticleSystem>();
  core::GamePoolManager::Instance().InitPrefabPool(core::PathConst::EFFECT + "efc_brush", brushEfc, 1, 10, 1, 10);
  CharacterItem* ch = MakeCharacter(1, {}, 0.0f, 0.0f);
  auto kind = itemtest::MakeKind("tooth_brush", [](scene::ItemData& k) {
    k.scriptType = 80;
    k.canDrag = true;
    k.dragEfc = "efc_brush";
    k.dragSound = {BRUSH_SOUND};
  });
  itemtest::ModelSpec spec;
  spec.colliderSize = {0.3f, 0.3f};
  spec.modelPosition = {0.0f, 0.0f, 0.0f};
  spec.children = {"DragEfc"};
  auto* brush = Place<ToothBrushItem>(kind, TOOL_X, 0.0f, spec);

  // Held in the open air first. Ten frames of being dragged bring neither effect nor sound, so
  // dragging alone is not what starts them.
  HoldAt(brush, {TOOL_X, 4.0f, 0.0f});
  StepFrames(10);
  EXPECT_FALSE(brush->dragEfc);
  EXPECT_FALSE(Played(BRUSH_SOUND));

  MoveTo(MouthOf(ch), finger);
  StepFrames(2);
  EXPECT_EQ(MouthOpen(ch), MouthState::Open);
  EXPECT_EQ(brush->targetItem.Get(), ch);
  ASSERT_TRUE(brush->dragEfc);
  // Taken while the brush has its effect, as the looping flag is read once more after the brush
  // has left the mouth.
  auto* particles = brush->dragEfc->GetComponent<engine::ParticleSystem>();
  ASSERT_TRUE(particles);
  EXPECT_TRUE(particles->GetLooping());
  EXPECT_TRUE(Played(BRUSH_SOUND));
  EXPECT_TRUE(brush->audioPlayer.IsPlaying());

  Away();
  EXPECT_EQ(MouthOpen(ch), MouthState::Normal);
  EXPECT_FALSE(brush->targetItem);
  // The finger has not let go yet, so it is leaving the mouth, not the release, that ends the
  // looping and the sound.
  EXPECT_FALSE(particles->GetLooping());
  EXPECT_FALSE(brush->audioPlayer.IsPlaying());
  Up();
}

}  // namespace
