// The eight games of the operating-room display, each on a fresh copy in a display built in
// the case and driven by the finger: their random layouts, the taps and drags and what they
// move, fade, colour and fill, the sounds and the blinks, and the effects handed back when a
// game goes.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/EffectManager.h"
#include "core/consts/LayerConst.h"
#include "engine/Collider2D.h"
#include "engine/Material.h"
#include "engine/Pool.h"
#include "minigames/Game1Component.h"
#include "minigames/Game2Component.h"
#include "minigames/Game3Component.h"
#include "minigames/Game4Component.h"
#include "minigames/Game5Component.h"
#include "minigames/Game6Component.h"
#include "minigames/Game7Component.h"
#include "minigames/GermObject.h"
#include "minigames/NeedleObject.h"
#include "tests/minigames/DisplayTestSupport.h"

namespace {

using minitest::Type;

// Tolerance for positions and fades that are built up from several finger steps or frames, where
// float rounding adds up.
constexpr float EPS = 1e-3f;

// Drives the games through the finger and reads the result from the copy on the display. Cases
// about layout reopen a game for several rounds, since positions are random. Cases about movement
// first put the pieces at fixed places, because a drag from a random start could not be checked
// against exact numbers. Pointers taken from a screen are good only until that screen is left, so
// they are fetched again after each OpenGame. Cases that build a display per row take it down at
// the end of the row.
class OperationGamesTest : public minitest::DisplayTest {
 protected:
  template <class T>
  std::vector<T*> InScreen() const {
    // Needs an open screen, because ScreenNode is null while the display is closed.
    return ScreenNode()->GetComponentsInChildren<T>(true);
  }
  static float LocalX(const engine::Node* n) { return n->GetLocalPosition().x; }
  static float LocalY(const engine::Node* n) { return n->GetLocalPosition().y; }
  static float Alpha(const engine::Node* n) { return n->GetComponent<engine::SpriteRenderer>()->GetColor().a; }
  // Also false for a node with no box collider at all, so a false result means the node cannot be
  // touched through one, not that one was switched off.
  static bool ColliderOn(const engine::Node* n) {
    auto* coll = n->GetComponent<engine::BoxCollider2D>();
    return coll && coll->IsEnabled();
  }
  static void ExpectAt(const engine::Vector3& got, const engine::Vector3& want, float eps = EPS) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    // Depth gets a much tighter tolerance: the offsets that put one sprite before another are as
    // small as 0.00001, which EPS would hide.
    EXPECT_NEAR(got.z, want.z, 1e-6f);
  }
  // The last blink of the game: shown under the game's node at `at`, just in front.
  void ExpectBlinkAt(minigames::OperationGameComponent* game, const engine::Vector3& at) {
    // A failed ASSERT here leaves only this helper, and the calling case carries on.
    ASSERT_FALSE(game->efcs.empty());
    engine::Node* efc = game->efcs.back().Get();
    ASSERT_NE(efc, nullptr);
    EXPECT_EQ(efc->GetParent(), game->GetNode());
    ExpectAt(efc->GetPosition(), at + engine::Vector3(0.0f, 0.0f, -0.00001f));
  }
  // A finger that starts on `node` and moves by the given steps.
  void DragOn(const engine::Node* node, const std::vector<engine::Vector2>& steps) {
    // The finger is left down on purpose, so that a case can go on with MoveBy and check each
    // stage. The caller must lift it with Up. Steps are relative to the finger's last place.
    DownOn(node);
    for (const engine::Vector2& s : steps) MoveBy(s.x, s.y);
  }
};

// ---- germs ----

TEST_F(OperationGamesTest, GermsSitFourOrFiveInDistinctSlots) {
  MakeDisplay();
  std::set<size_t> counts;
  // Repeated because one layout shows only one count. If four and five are equally likely, twelve
  // rounds miss one of them about once in 2048 runs.
  for (int32_t round = 0; round < 12; ++round) {
    OpenGame(Type::Game1);
    const auto germs = InScreen<minigames::GermObject>();
    counts.insert(germs.size());
    std::set<engine::Node*> slots;
    for (minigames::GermObject* germ : germs) {
      engine::Node* node = germ->GetNode();
      EXPECT_EQ(node->GetParent(), germ->box.Get());
      EXPECT_TRUE(node->GetParent()->GetName().starts_with("Box"));
      EXPECT_TRUE(node->IsActiveInHierarchy());
      EXPECT_FLOAT_EQ(LocalY(node), 0.6f);
      EXPECT_LE(std::fabs(LocalX(node)), 0.4f);
      slots.insert(node->GetParent());
    }
    // The set drops repeats, so equal sizes mean that no two germs share a slot: five germs in
    // four slots would give 4 against 5.
    EXPECT_EQ(slots.size(), germs.size());
    TapOn(Part("BtnBack"));
  }
  EXPECT_EQ(counts, (std::set<size_t>{4, 5}));
}

TEST_F(OperationGamesTest, WithFewerSlotsThanGermsEachSlotTakesOne) {
  minitest::DisplaySpec spec;
  // Fewer slots than the smallest usual count of four. The number of germs must drop to two,
  // without doubling up and without searching endlessly for a free slot.
  spec.germBoxes = 2;
  MakeDisplay(spec);
  for (int32_t round = 0; round < 4; ++round) {
    OpenGame(Type::Game1);
    const auto germs = InScreen<minigames::GermObject>();
    ASSERT_EQ(germs.size(), 2u);
    EXPECT_NE(germs[0]->box.Get(), germs[1]->box.Get());
    TapOn(Part("BtnBack"));
  }
}

TEST_F(OperationGamesTest, ATappedGermRisesThenSpinsAndFadesAndItsSlotBlinks) {
  MakeDisplay();
  OpenGame(Type::Game1);
  auto* game = ScreenAs<minigames::Game1Component>();
  minigames::GermObject* germ = InScreen<minigames::GermObject>().front();
  // The reference shows when the germ is destroyed. The slot is kept as well, because the blink is
  // checked against it after the germ has gone.
  engine::Ref<engine::Node> node(germ->GetNode());
  engine::Node* box = germ->box.Get();
  const engine::Vector3 at = node->GetPosition();
  engine::Audio::ClearPlayedSounds();
  DownAt({at.x, at.y});
  Up();
  EXPECT_EQ(PlayedCount("sound_btn_1"), 1);
  // The collider goes off with the first tap, not at the end of the animation, so one germ cannot
  // be tapped twice and blink twice.
  EXPECT_FALSE(ColliderOn(node.Get()));
  Seconds(0.25f);
  EXPECT_NEAR(LocalY(node.Get()), 0.6f + 0.5f, EPS);
  // A second tap finds nothing to tap.
  TapAt({at.x, at.y});
  EXPECT_EQ(PlayedCount("sound_btn_1"), 1);
  Seconds(0.5f);
  // Half a second into the spin, a quarter faded.
  EXPECT_NEAR(LocalY(node.Get()), 1.6f, EPS);
  // The germ turns 180 degrees in half a second, which is 6 degrees a frame at 60 frames a second.
  // The tolerance of 7 allows for one frame of difference, and the 0.01 on the fade does the same.
  EXPECT_NEAR(node->GetLocalEulerAngles().z, 180.0f, 7.0f);
  EXPECT_NEAR(Alpha(node.Get()), 0.75f, 0.01f);
  EXPECT_EQ(BlinksShown(), 0);
  Seconds(1.6f);
  EXPECT_EQ(node.Get(), nullptr);
  EXPECT_EQ(BlinksShown(), 1);
  EXPECT_TRUE(Played("sound_blink"));
  // The blink belongs at the slot, not at the germ's own last place, which is one unit higher.
  ExpectBlinkAt(game, box->GetPosition());
}

TEST_F(OperationGamesTest, AGermStillAnimatingWhenTheGameIsLeftLeavesNoBlink) {
  MakeDisplay();
  OpenGame(Type::Game1);
  TapOn(InScreen<minigames::GermObject>().front()->GetNode());
  Seconds(0.5f);
  TapOn(Part("BtnBack"));
  // Longer than the whole germ animation, so a blink would have come by now if the animation had
  // outlived its game.
  Seconds(3.0f);
  EXPECT_EQ(BlinksShown(), 0);
  EXPECT_FALSE(Played("sound_blink"));
}

// Effects come from a pool, so an instance the game still lists may already be serving someone
// else. Leaving the game must hand back a blink still under its node, and must leave alone one
// that has moved on.
TEST_F(OperationGamesTest, LeavingAGameHandsBackOnlyTheBlinksStillUnderIt) {
  struct Case {
    const char* name;
    float waitBeforeLeaving;
    bool otherUser;
    int32_t shownAfter;
  };
  for (const Case& c : {Case{"a blink still showing", 0.0f, false, 0},
                        Case{"a blink gone back and serving another", 3.1f, true, 1}}) {
    SCOPED_TRACE(c.name);
    MakeDisplay();
    OpenGame(Type::Game1);
    auto* game = ScreenAs<minigames::Game1Component>();
    TapOn(InScreen<minigames::GermObject>().front()->GetNode());
    // Long enough for the germ to rise, fade and vanish, and for its blink to appear.
    Seconds(2.6f);
    ASSERT_EQ(BlinksShown(), 1);
    engine::Node* blink = game->efcs.front().Get();
    Seconds(c.waitBeforeLeaving);
    engine::Node* other = nullptr;
    if (c.otherUser) {
      ASSERT_EQ(BlinksShown(), 0);
      // The game's list still names the old instance at this point. Showing the same effect
      // elsewhere takes that instance from the pool, which sets up the clash the second row is
      // about.
      other = core::EffectManager::Instance().ShowEffect(BlinkPath(), {20.0f, 0.0f, 0.0f}, 10.0f);
      // Asserted because the row would prove nothing with a different instance: leaving the game
      // could not then touch the new user's effect.
      ASSERT_EQ(other, blink) << "the pool hands the same instance out again";
    }
    TapOn(Part("BtnBack"));
    EXPECT_EQ(BlinksShown(), c.shownAfter);
    if (other) {
      EXPECT_TRUE(engine::Pool::IsSpawned(other));
    }
    scene::Scene::Instance().items.clear();
    display->DestroySelf();
    // The pool outlives the display, and the other user's blink is not under it. Without this it
    // would still count as shown in whatever runs next.
    core::GamePoolManager::Instance().DespawnAllToPool();
    Frames(1);
  }
}

// ---- sutures ----

TEST_F(OperationGamesTest, ThreeWoundsTakeThreeOfTheFourSlotsAtRandomAngles) {
  MakeDisplay();
  // The areas do not overlap, so a wound falls in one of them at most. Three used slots therefore
  // show two things together: each wound is inside an area, and no two share one.
  const minigames::SlotArea slots[] = {
      {-0.9f, -0.7f, 1.8f, 2.3f}, {0.7f, 0.9f, 1.8f, 2.3f}, {-0.9f, -0.7f, -1.2f, -0.8f}, {0.7f, 0.9f, -1.2f, -0.8f}};
  std::set<int32_t> emptySlots;
  for (int32_t round = 0; round < 12; ++round) {
    OpenGame(Type::Game2);
    auto* game = ScreenAs<minigames::Game2Component>();
    std::set<int32_t> used;
    for (engine::Node* wound : {game->wound1.Get(), game->wound2.Get(), game->wound3.Get()}) {
      const engine::Vector3 p = wound->GetLocalPosition();
      for (int32_t i = 0; i < 4; ++i) {
        const minigames::SlotArea& s = slots[i];
        if (p.x >= s.minX && p.x <= s.maxX && p.y >= s.minY && p.y <= s.maxY) used.insert(i);
      }
      const float angle = wound->GetLocalEulerAngles().z;
      // Angles are read from 0 to 360, so a turn between -45 and 45 degrees shows up at either end
      // of the range: -30 reads as 330.
      EXPECT_TRUE(angle <= 45.0f || angle >= 315.0f) << angle;
    }
    ASSERT_EQ(used.size(), 3u);
    for (int32_t i = 0; i < 4; ++i) {
      if (!used.count(i)) emptySlots.insert(i);
    }
    TapOn(Part("BtnBack"));
  }
  // The free slot must vary between rounds. With an even draw, the same slot would stay free for
  // all twelve about once in four million runs.
  EXPECT_GT(emptySlots.size(), 1u);
}

TEST_F(OperationGamesTest, EachTapOnAWoundStitchesItWhereTappedUntilItCloses) {
  struct Case {
    const char* wound;
    size_t needed;
  };
  MakeDisplay();
  OpenGame(Type::Game2);
  auto* game = ScreenAs<minigames::Game2Component>();
  for (const Case& c : {Case{"Wound1", 5}, Case{"Wound2", 4}, Case{"Wound3", 3}}) {
    SCOPED_TRACE(c.wound);
    engine::Node* wound = Part(c.wound);
    // Taken by reference, so the list is seen growing with each tap. A copy would stay empty.
    const auto& sutures = wound == game->wound1.Get()   ? game->wound1Sutures
                          : wound == game->wound2.Get() ? game->wound2Sutures
                                                        : game->wound3Sutures;
    const engine::Vector3 centre = wound->GetPosition();
    // The game keeps adding to one list for its three wounds, so the count before this wound is
    // the base to compare with.
    const size_t blinks = game->efcs.size();
    // One tap more than the wound needs: the last pass finds it closed and must add neither a
    // stitch nor a sound.
    for (size_t i = 0; i < c.needed + 1; ++i) {
      engine::Audio::ClearPlayedSounds();
      // The taps move along the wound by 0.02, from 0.05 left of the centre, so a stitch placed at
      // the centre or at the previous tap would be caught.
      const engine::Vector2 at{centre.x + 0.02f * static_cast<float>(i) - 0.05f, centre.y + 0.03f};
      TapAt(at);
      if (i == c.needed) {
        // Closed: nothing more.
        EXPECT_FALSE(Played("sound_suture"));
        EXPECT_EQ(sutures.size(), c.needed);
        break;
      }
      EXPECT_TRUE(Played("sound_suture"));
      ASSERT_EQ(sutures.size(), i + 1);
      engine::Node* stitch = sutures.back().Get();
      ASSERT_NE(stitch, nullptr);
      EXPECT_EQ(stitch->GetParent(), wound);
      EXPECT_TRUE(stitch->IsActiveSelf());
      EXPECT_NEAR(stitch->GetPosition().x, at.x, EPS);
      EXPECT_NEAR(stitch->GetPosition().y, at.y, EPS);
      const float turn = stitch->GetLocalEulerAngles().z;
      // The turn is drawn in whole degrees from 80 to 99, which is why it is compared with its own
      // rounded value.
      EXPECT_NEAR(turn, std::round(turn), 1e-3f);
      EXPECT_GE(turn, 80.0f - 1e-3f);
      EXPECT_LE(turn, 99.0f + 1e-3f);
      const bool closed = i + 1 == c.needed;
      // Closing switches off the wound's sprite and not its node, since the node is the parent of
      // the stitches and of the Complete child that takes the sprite's place.
      EXPECT_EQ(wound->GetComponent<engine::SpriteRenderer>()->IsEnabled(), !closed);
      EXPECT_EQ(wound->FindChild("Complete")->IsActiveSelf(), closed);
      EXPECT_EQ(game->efcs.size(), blinks + (closed ? 1 : 0));
      if (closed) {
        EXPECT_TRUE(Played("sound_blink"));
        ExpectBlinkAt(game, wound->GetPosition());
      }
    }
  }
}

// ---- wiping ----

TEST_F(OperationGamesTest, TheCottonBallWipesALiveWoundByTheFingersTravel) {
  MakeDisplay();
  OpenGame(Type::Game3);
  auto* game = ScreenAs<minigames::Game3Component>();
  for (const auto& wound : game->wounds) EXPECT_EQ(wound->GetLayer(), core::LayerConst::ITEM_CHECK_AREA);
  // One wound on the ball's path, the others out of it.
  engine::Node* wound = game->wounds[0].Get();
  // The layout is random, so the wounds are placed by hand: this one on the path of the ball,
  // which starts at (0, -2), and the others well away from it.
  wound->SetLocalPosition({0.0f, 0.0f, 0.0f});
  wound->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  game->wounds[1]->SetLocalPosition({-1.5f, -2.5f, 0.0f});
  game->wounds[2]->SetLocalPosition({1.5f, -2.5f, 0.0f});
  game->wounds[3]->SetLocalPosition({-1.5f, 2.0f, 0.0f});
  engine::Node* ball = game->cottonBall.Get();

  // A touch that begins on a wound does not take the ball.
  DownOn(wound);
  // The finger moves with nothing held, and the ball must stay where it is.
  MoveBy(1.0f, 1.0f);
  Up();
  EXPECT_FLOAT_EQ(LocalX(ball), 0.0f);
  EXPECT_FLOAT_EQ(LocalY(ball), -2.0f);

  // One finger movement, then the ball's place, the wound's alpha and whether the wipe sound plays
  // after it. The ball's place is the clamped one, so it can differ from the sum of the movements.
  struct Step {
    float dx, dy;
    float ballX, ballY;
    float alpha;
    bool wiping;
  };
  // Rows run in one drag, each starting where the last left off. Contact is judged from the ball's
  // place before the move, and alpha falls by a tenth of the finger's travel: 5 units take 0.99 to
  // 0.49, though the ball itself moves only 1.9 before the edge. Travel past the edge is dropped,
  // so moving back by 2 brings the ball to 0 at once.
  const Step steps[] = {
      {0.0f, 2.0f, 0.0f, 0.0f, 1.0f, false},    // measured from the ball's old place: off the wound
      {0.1f, 0.0f, 0.1f, 0.0f, 0.99f, true},    // on it: a tenth of the travel
      {5.0f, 0.0f, 2.0f, 0.0f, 0.49f, true},    // the ball stops at the edge, the wipe follows the finger
      {-2.0f, 0.0f, 0.0f, 0.0f, 0.49f, false},  // off every wound: the sound stops
      {5.0f, 0.0f, 2.0f, 0.0f, 0.0f, true},     // wiped away, with a blink
      {-2.0f, 0.0f, 0.0f, 0.0f, 0.0f, false},
      {0.1f, 0.0f, 0.1f, 0.0f, 0.0f, false},    // a wiped wound starts nothing
      {0.0f, 10.0f, 0.1f, 3.76f, 0.0f, false},
      {0.0f, -20.0f, 0.1f, -2.94f, 0.0f, false},
  };
  engine::Audio::ClearPlayedSounds();
  DownOn(ball);
  EXPECT_TRUE(game->isTouchCottonBall);
  EXPECT_TRUE(Played("sound_btn_1"));
  int32_t i = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(i++);
    MoveBy(s.dx, s.dy);
    EXPECT_NEAR(LocalX(ball), s.ballX, EPS);
    EXPECT_NEAR(LocalY(ball), s.ballY, EPS);
    EXPECT_NEAR(Alpha(wound), s.alpha, EPS);
    EXPECT_EQ(game->audioPlayer.IsPlaying(), s.wiping);
  }
  // The sound starts when wiping begins, in the second and fifth rows. The third row goes on
  // wiping and must not start it again.
  EXPECT_EQ(PlayedCount("sound_wipe_1"), 2);
  // The later passes over the cleared wound must not bring a second blink.
  EXPECT_EQ(PlayedCount("sound_blink"), 1);
  ASSERT_EQ(game->efcs.size(), 1u);
  ExpectBlinkAt(game, wound->GetPosition());
  Up();
}

TEST_F(OperationGamesTest, LeavingTheWipingGameStopsTheWipeSound) {
  MakeDisplay();
  OpenGame(Type::Game3);
  auto* game = ScreenAs<minigames::Game3Component>();
  // Placed under the ball's starting point, so the first small move already wipes and starts the
  // sound.
  game->wounds[0]->SetLocalPosition({0.0f, -2.0f, 0.0f});
  DownOn(game->cottonBall.Get());
  MoveBy(0.1f, 0.0f);
  // The game and its own player go when the screen is left. This copy of the handle can still be
  // asked, and tests false once the sound has ended.
  const core::AudioPlayer player = game->audioPlayer;
  ASSERT_TRUE(player.IsPlaying());
  Up();
  TapOn(Part("BtnBack"));
  EXPECT_FALSE(player);
}

// ---- tile embedding ----

TEST_F(OperationGamesTest, TilesAreDraggedWithinTheirAreaAndSnapIntoTheirSockets) {
  struct Case {
    Type type;
    float minX, maxX, minY, maxY;
  };
  // Game8 runs on the same component as Game4 with a different area, so both rows go through the
  // same steps with their own limits.
  for (const Case& c : {Case{Type::Game4, -1.5f, 1.43f, -2.3f, 3.1f}, Case{Type::Game8, -2.2f, 2.1f, -1.82f, 2.59f}}) {
    SCOPED_TRACE(static_cast<int32_t>(c.type));
    MakeDisplay();
    for (int32_t round = 0; round < 6; ++round) {
      OpenGame(c.type);
      for (const char* name : {"Tile1", "Tile2"}) {
        const engine::Vector3 p = Part(name)->GetLocalPosition();
        EXPECT_TRUE(p.x >= c.minX && p.x <= c.maxX && p.y >= c.minY && p.y <= c.maxY) << name;
      }
      // Only the tiles are scattered. The sockets stay where the template has them, and the snap
      // further down relies on that 0.5.
      EXPECT_FLOAT_EQ(LocalX(Part("Tile1Box")), 0.5f);
      TapOn(Part("BtnBack"));
    }
    OpenGame(c.type);
    auto* game = ScreenAs<minigames::Game4Component>();
    engine::Node* tile = Part("Tile1");
    engine::Node* socket = Part("Tile1Box");
    // Fixed places away from both sockets and from each other, so that the press picks up the
    // intended tile and nothing snaps early.
    tile->SetLocalPosition({-1.0f, 2.0f, 0.0f});
    Part("Tile2")->SetLocalPosition({1.0f, -1.5f, 0.0f});

    // Touching a socket picks nothing up.
    DownOn(socket);
    EXPECT_EQ(game->touchTile.Get(), nullptr);
    Up();

    engine::Audio::ClearPlayedSounds();
    // Far beyond the area on both axes, so the tile stops in a corner. The step after it tests the
    // opposite corner, and gives the next move an exact starting point.
    DragOn(tile, {{100.0f, 100.0f}});
    EXPECT_NEAR(LocalX(tile), c.maxX, EPS);
    EXPECT_NEAR(LocalY(tile), c.maxY, EPS);
    MoveBy(-100.0f, -100.0f);
    EXPECT_NEAR(LocalX(tile), c.minX, EPS);
    EXPECT_NEAR(LocalY(tile), c.minY, EPS);
    EXPECT_FALSE(Played("sound_embed"));
    // Within 0.1 of the socket on both axes: it snaps.
    MoveBy(0.5f - c.minX + 0.08f, 0.5f - c.minY - 0.08f);
    // The move ended at (0.58, 0.42), 0.08 off on each axis. The straight distance is about 0.113,
    // so this snaps only because the axes are compared separately.
    EXPECT_FLOAT_EQ(LocalX(tile), 0.5f);
    EXPECT_FLOAT_EQ(LocalY(tile), 0.5f);
    EXPECT_TRUE(Played("sound_embed"));
    EXPECT_TRUE(Played("sound_blink"));
    ExpectBlinkAt(game, tile->GetPosition());
    EXPECT_FALSE(ColliderOn(tile));
    // The finger is still down. A tile that has snapped must let go by itself, or this move would
    // pull it out again.
    MoveBy(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(LocalX(tile), 0.5f);
    Up();
    // Set in its socket, it cannot be picked up again.
    DownOn(tile);
    EXPECT_EQ(game->touchTile.Get(), nullptr);
    Up();

    // A socket at the very edge is reached through the clamp.
    Part("Tile2Box")->SetLocalPosition({c.maxX, c.maxY, 0.0f});
    DragOn(Part("Tile2"), {{100.0f, 100.0f}});
    // The tile is clamped to the corner, exactly where the socket is. This works because the limit
    // is applied before the distance to the socket is measured.
    EXPECT_EQ(game->completeTiles.size(), 2u);
    EXPECT_FALSE(ColliderOn(Part("Tile2")));
    Up();
    scene::Scene::Instance().items.clear();
    display->DestroySelf();
    Frames(1);
  }
}

// ---- tile pairing ----

TEST_F(OperationGamesTest, PairingHalvesSlideOnTheirRailsAndJoinTheirPartners) {
  // Either half can be dragged to the other, so each pair has two rows. Both measure the blink
  // from the B half, which puts it at the same joint whichever half moved.
  struct Case {
    const char* half;
    const char* partner;
    float railMin, railMax;
    const char* blinkFrom;
    engine::Vector3 blinkOffset;
    bool pair1;
  };
  const Case cases[] = {
      {"Tile1A", "Tile1B", -1.33f, 1.37f, "Tile1B", {0.2f, 0.8f, 0.0f}, true},
      {"Tile1B", "Tile1A", -1.8f, 1.8f, "Tile1B", {0.2f, 0.8f, 0.0f}, true},
      {"Tile2A", "Tile2B", -1.42f, 1.24f, "Tile2B", {-1.0f, 2.0f, 0.0f}, false},
      {"Tile2B", "Tile2A", -0.9f, 3.3f, "Tile2B", {-1.0f, 2.0f, 0.0f}, false},
  };
  MakeDisplay();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.half);
    // Joining is final, so each row needs a new copy with both pairs open.
    OpenGame(Type::Game5);
    auto* game = ScreenAs<minigames::Game5Component>();
    engine::Node* half = Part(c.half);
    engine::Node* partner = Part(c.partner);
    EXPECT_TRUE(LocalX(half) >= c.railMin && LocalX(half) <= c.railMax);
    const float y = LocalY(half);
    // Only x matters for joining. The partner becomes the goal at 0.5 and the dragged half starts
    // one unit to its left, while both keep their own heights.
    partner->SetLocalPosition({0.5f, LocalY(partner), 0.0f});
    half->SetLocalPosition({-0.5f, y, 0.0f});
    engine::Audio::ClearPlayedSounds();
    // Up and down does nothing; sideways it stops at the rail's end.
    DragOn(half, {{0.0f, 3.0f}});
    EXPECT_FLOAT_EQ(LocalX(half), -0.5f);
    EXPECT_FLOAT_EQ(LocalY(half), y);
    MoveBy(100.0f, 0.0f);
    EXPECT_NEAR(LocalX(half), c.railMax, EPS);
    MoveBy(-100.0f, 0.0f);
    EXPECT_NEAR(LocalX(half), c.railMin, EPS);
    MoveBy(0.5f - c.railMin - 0.07f, 0.0f);
    // The step is counted from the left end of the rail, where the half now is: for Tile1A it is
    // 0.5 + 1.33 - 0.07 = 1.76, ending at 0.43. That is close enough to be pulled onto the
    // partner.
    EXPECT_FLOAT_EQ(LocalX(half), 0.5f);
    EXPECT_TRUE(Played("sound_embed"));
    EXPECT_TRUE(Played("sound_blink"));
    EXPECT_EQ(c.pair1 ? game->tile1Complete : game->tile2Complete, true);
    // The other pair's flag must stay down, since one pair joining does not finish the game.
    EXPECT_EQ(c.pair1 ? game->tile2Complete : game->tile1Complete, false);
    ExpectBlinkAt(game, Part(c.blinkFrom)->GetPosition() + c.blinkOffset);
    EXPECT_FALSE(ColliderOn(half));
    // The partner was never touched, but it must lose its collider too, or it could be dragged out
    // of the joined pair.
    EXPECT_FALSE(ColliderOn(partner));
    Up();
    // A joined pair ignores touches; the other pair still slides.
    DownOn(half);
    EXPECT_EQ(game->selectTile.Get(), nullptr);
    Up();
    engine::Node* other = Part(c.pair1 ? "Tile2A" : "Tile1A");
    DownOn(other);
    EXPECT_EQ(game->selectTile.Get(), other);
    Up();
    TapOn(Part("BtnBack"));
  }
}

// ---- injection ----

TEST_F(OperationGamesTest, TheSyringeLocksOnTheTargetChangesColourAndEmptiesWhenPulled) {
  MakeDisplay();
  OpenGame(Type::Game6);
  auto* game = ScreenAs<minigames::Game6Component>();
  engine::Node* syringe = game->needleTubing.Get();
  engine::Node* pole = game->pole.Get();
  engine::Node* target = game->target.Get();
  const engine::Vector3 placed = target->GetLocalPosition();
  // The target is placed at random, but never beyond the right and upper limits at which the
  // syringe stops further down, so it cannot lie out of reach on those sides.
  EXPECT_TRUE(placed.x >= -2.37f && placed.x <= -0.24f && placed.y >= -3.25f && placed.y <= -1.39f);
  engine::Material* material = game->waterSprite->GetMaterial().get();
  EXPECT_EQ(material->GetShaderName(), core::ShaderConst::FILL);
  EXPECT_FLOAT_EQ(material->GetFloat("_StartY"), 16.0f / 64.0f);
  // Both values are shares of the texture's height: the fill starts at 16/64 = 0.25 and spans
  // 48/64 - 16/64 = 0.5. The shader needs them because the water sprite covers only part of the
  // texture.
  EXPECT_FLOAT_EQ(material->GetFloat("_TotalY"), 48.0f / 64.0f - 16.0f / 64.0f);

  // The plunger cannot be pulled before the syringe is locked.
  DownOn(pole);
  EXPECT_FALSE(game->isTouching);
  Up();

  target->SetLocalPosition({-1.5f, -2.5f, 0.0f});
  engine::Audio::ClearPlayedSounds();
  DragOn(syringe, {{100.0f, 100.0f}});
  EXPECT_NEAR(LocalX(syringe), -0.24f, EPS);
  EXPECT_NEAR(LocalY(syringe), -1.39f, EPS);
  // From the corner at (-0.24, -1.39) this ends at (-1.44, -2.56), 0.06 off the target on each
  // axis, so the syringe has to snap the rest of the way.
  MoveBy(-1.5f + 0.24f + 0.06f, -2.5f + 1.39f - 0.06f);
  EXPECT_FLOAT_EQ(LocalX(syringe), -1.5f);
  EXPECT_FLOAT_EQ(LocalY(syringe), -2.5f);
  EXPECT_TRUE(game->isMoveComplete);
  // Locking is what makes the plunger touchable. Before it, the press on the pole above was
  // ignored.
  EXPECT_TRUE(ColliderOn(pole));
  EXPECT_TRUE(Played("sound_embed"));
  // Still the same drag: once locked, the syringe no longer follows the finger.
  MoveBy(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(LocalX(syringe), -1.5f);
  Up();

  // Each tap gives the next colour, wrapping round.
  const engine::Color32 authored = game->waterSprite->GetColor();
  EXPECT_EQ(authored, engine::Color32(255, 255, 255, 255));
  // The water starts white without a tap, and the first tap already gives index 1. After index 5
  // the count wraps to 0, so the seven taps pass through the six colours and one step beyond.
  const int32_t expected[] = {1, 2, 3, 4, 5, 0, 1};
  for (int32_t index : expected) {
    engine::Audio::ClearPlayedSounds();
    TapOn(syringe);
    EXPECT_TRUE(Played("sound_btn_1"));
    EXPECT_EQ(engine::Color32(game->waterSprite->GetColor()), minigames::Game6Component::colors[index]) << index;
  }

  // One movement of the plunger, with the fill it should leave and whether the game then counts as
  // finished.
  struct Pull {
    float dy;
    float fill;
    bool complete;
  };
  DownOn(pole);
  EXPECT_TRUE(game->isTouching);
  // The fill changes by the finger's vertical travel and is held between 0 and 1. Pushing up by
  // 0.5 when full is lost, so the next -0.25 gives 0.75, then 0.25, then 0. The last row pulls an
  // empty syringe, which must change nothing.
  for (const Pull& p : {Pull{0.5f, 1.0f, false}, Pull{-0.25f, 0.75f, false}, Pull{-0.5f, 0.25f, false},
                        Pull{-1.0f, 0.0f, true}, Pull{-1.0f, 0.0f, true}}) {
    SCOPED_TRACE(p.dy);
    MoveBy(0.0f, p.dy);
    EXPECT_NEAR(game->fillAmount, p.fill, EPS);
    EXPECT_NEAR(material->GetFloat("_Fill"), p.fill, EPS);
    // The plunger's height follows the fill, not the finger: 3.955 when full, 2.33 when empty.
    EXPECT_NEAR(LocalY(pole), p.fill * 1.625f + 2.33f, EPS);
    EXPECT_EQ(game->isComplete, p.complete);
  }
  Up();
  // Two rows ended at zero, but reaching it must blink only once.
  EXPECT_EQ(game->efcs.size(), 1u);
  ExpectBlinkAt(game, syringe->GetPosition());

  // Emptied: colour taps do nothing.
  const engine::Color32 last = game->waterSprite->GetColor();
  engine::Audio::ClearPlayedSounds();
  TapOn(syringe);
  EXPECT_FALSE(Played("sound_btn_1"));
  EXPECT_EQ(engine::Color32(game->waterSprite->GetColor()), last);
}

// ---- needles ----

TEST_F(OperationGamesTest, FiveToSevenNeedlesGoIntoDistinctRandomWounds) {
  MakeDisplay();
  std::set<size_t> counts;
  // The number of needles is drawn for each copy, and the check after the loop wants 5, 6 and 7 to
  // have turned up, so many copies are opened.
  for (int32_t round = 0; round < 12; ++round) {
    OpenGame(Type::Game7);
    const auto needles = InScreen<minigames::NeedleObject>();
    counts.insert(needles.size());
    std::set<engine::Node*> wounds;
    for (minigames::NeedleObject* needle : needles) {
      engine::Node* node = needle->GetNode();
      EXPECT_EQ(node->GetName(), "Needle");
      EXPECT_TRUE(node->GetParent()->GetName().starts_with("Wound"));
      EXPECT_TRUE(node->GetParent()->IsActiveSelf());
      // The rest position at the mouth of the wound. The tiny negative z draws the needle in front
      // of the wound without moving it visibly.
      ExpectAt(node->GetLocalPosition(), {0.0f, 0.437f, -0.00001f}, 1e-6f);
      EXPECT_FLOAT_EQ(node->GetLocalEulerAngles().z, 0.0f);
      // The needle keeps a link to the game that made it, and it must be the one on this copy, not
      // one left from an earlier round.
      EXPECT_EQ(needle->component.Get(), ScreenAs<minigames::Game7Component>());
      wounds.insert(node->GetParent());
    }
    // As with the germs, equal sizes mean that no wound holds two needles.
    EXPECT_EQ(wounds.size(), needles.size());
    int32_t shown = 0;
    for (engine::Node* child : ScreenNode()->GetChildren()) {
      if (child->GetName().starts_with("Wound") && child->IsActiveSelf()) ++shown;
    }
    EXPECT_EQ(static_cast<size_t>(shown), needles.size()) << "the wounds not chosen stay hidden";
    TapOn(Part("BtnBack"));
  }
  EXPECT_EQ(counts, (std::set<size_t>{5, 6, 7}));
}

TEST_F(OperationGamesTest, NeedlesGoOnlyIntoWoundsThatExist) {
  struct Case {
    const char* name;
    std::vector<int32_t> wounds;
    std::vector<std::string> others;
    size_t most;
  };
  // The first row has three wounds, which sets both bounds to 3. In the second, seven wounds
  // exist, so numbers 1 to 7 are tried: 3 is missing and 8 is never reached, which leaves six. The
  // lower bound is then 5, the smallest usual count.
  for (const Case& c : {Case{"fewer wounds than needles", {1, 2, 3}, {"Back"}, 3},
                        Case{"a wound number missing", {1, 2, 4, 5, 6, 7, 8}, {"Back"}, 6}}) {
    SCOPED_TRACE(c.name);
    minitest::DisplaySpec spec;
    spec.needleWounds = c.wounds;
    spec.needleOthers = c.others;
    MakeDisplay(spec);
    for (int32_t round = 0; round < 4; ++round) {
      OpenGame(Type::Game7);
      const auto needles = InScreen<minigames::NeedleObject>();
      EXPECT_LE(needles.size(), c.most);
      EXPECT_GE(needles.size(), std::min<size_t>(c.most, 5));
      for (minigames::NeedleObject* needle : needles) {
        EXPECT_NE(needle->GetNode()->GetParent()->GetName(), "Wound8") << "beyond the counted wounds";
      }
      TapOn(Part("BtnBack"));
    }
    scene::Scene::Instance().items.clear();
    display->DestroySelf();
    Frames(1);
  }
}

TEST_F(OperationGamesTest, ANeedleIsPushedAlongItsWoundAndSpringsBackWhenLetGo) {
  MakeDisplay();
  OpenGame(Type::Game7);
  // There are at least five needles, so each row below can take an untouched one.
  const auto needles = InScreen<minigames::NeedleObject>();
  // The screen is drawn at 0.9: a finger step of 0.09 pushes 0.1 along the wound.
  struct Case {
    const char* name;
    float woundTurn;
    engine::Vector2 along;
    engine::Vector2 across;
  };
  size_t used = 0;
  // The finger moves in world space but the needle moves along its wound. A wound turned by 90
  // degrees has its own upward direction pointing to world -x, so the push there is (-0.09, 0).
  for (const Case& c : {Case{"upright", 0.0f, {0.0f, 0.09f}, {0.09f, 0.0f}},
                        Case{"turned a quarter", 90.0f, {-0.09f, 0.0f}, {0.0f, 0.09f}}}) {
    SCOPED_TRACE(c.name);
    minigames::NeedleObject* needle = needles[used++];
    engine::Node* node = needle->GetNode();
    engine::Node* wound = node->GetParent();
    engine::Node* point = wound->FindChild("Point");
    wound->SetLocalEulerAngles({0.0f, 0.0f, c.woundTurn});
    // How far the finger goes along and across the wound, in multiples of the row's vectors, then
    // the needle's height and the pointer's stretch.
    struct Step {
      float alongSteps, acrossSteps;
      float curY, pointer;
    };
    Frames(10);
    engine::Audio::ClearPlayedSounds();
    DownOn(node);
    EXPECT_TRUE(Played("sound_btn_1"));
    EXPECT_TRUE(needle->isTouch);
    // One step along adds 0.1, giving 0.537. Moving across does nothing, and pulling back by five
    // stops at the rest height 0.437. The pointer's scale is 1 + 2 * (height - 0.437) / 0.2, so
    // 0.537 gives 2 and 0.487 gives 1.5.
    for (const Step& s : {Step{1.0f, 0.0f, 0.537f, 2.0f}, Step{0.0f, 5.0f, 0.537f, 2.0f},
                          Step{-5.0f, 0.0f, 0.437f, 1.0f}, Step{0.5f, 0.0f, 0.487f, 1.5f}}) {
      MoveBy(c.along.x * s.alongSteps + c.across.x * s.acrossSteps, c.along.y * s.alongSteps + c.across.y * s.acrossSteps);
      EXPECT_NEAR(needle->curY, s.curY, EPS);
      EXPECT_NEAR(LocalY(node), s.curY, EPS);
      EXPECT_NEAR(LocalX(node), 0.0f, EPS);
      EXPECT_FLOAT_EQ(node->GetLocalPosition().z, -0.00001f);
      EXPECT_NEAR(point->GetLocalScale().y, s.pointer, EPS);
    }
    Up();
    EXPECT_FALSE(needle->isTouch);
    // Back at 2 units a second.
    Frames(1);
    // One frame takes off 2/60, about 0.033, leaving 0.454 and a pointer scale of about 1.17, so
    // the pointer shrinks along with the needle.
    EXPECT_NEAR(needle->curY, 0.487f - 2.0f / 60.0f, EPS);
    EXPECT_NEAR(point->GetLocalScale().y, 1.0f + 2.0f * (0.05f - 2.0f / 60.0f) / 0.2f, EPS);
    Frames(1);
    // A second full step would end at 0.420, below the rest height, so it has to stop at 0.437.
    EXPECT_FLOAT_EQ(needle->curY, 0.437f);
    EXPECT_NEAR(point->GetLocalScale().y, 1.0f, EPS);
  }
}

TEST_F(OperationGamesTest, AFullyPushedNeedleShrinksItsPointerFadesAndBlinks) {
  MakeDisplay();
  OpenGame(Type::Game7);
  auto* game = ScreenAs<minigames::Game7Component>();
  minigames::NeedleObject* needle = InScreen<minigames::NeedleObject>().front();
  engine::Node* node = needle->GetNode();
  engine::Node* point = node->GetParent()->FindChild("Point");
  engine::Node* pointer = point->FindChild("Sprite");
  engine::Audio::ClearPlayedSounds();
  DownOn(node);
  MoveBy(0.0f, 0.5f);
  // The push of 0.5 is about 0.56 along the wound, but the needle stops 0.2 above its rest height,
  // and reaching that limit is what finishes it.
  EXPECT_FLOAT_EQ(needle->curY, 0.637f);
  // The needle lets go by itself while the finger is still down. Otherwise the pull back below
  // would move it and undo the finish.
  EXPECT_FALSE(needle->isTouch);
  EXPECT_TRUE(needle->isDestory);
  EXPECT_TRUE(Played("sound_embed"));
  EXPECT_FALSE(ColliderOn(node));
  EXPECT_NEAR(point->GetLocalScale().y, 3.0f, EPS);
  MoveBy(0.0f, -0.5f);
  EXPECT_FLOAT_EQ(needle->curY, 0.637f) << "no longer held";
  Up();

  // The pointer shrinks from 3 to 1 in an eighth of a second.
  Frames(1);
  // Going from 3 to 1 in 1/8 s is 16 units a second, so the first frame takes off 2 * 8/60, about
  // 0.27, and leaves 2.73.
  EXPECT_NEAR(point->GetLocalScale().y, 3.0f - 2.0f * (8.0f / 60.0f), EPS);
  // Nine frames in all are 0.15 s, just over the 0.125 s the shrinking needs. The fade starts only
  // after that.
  Frames(8);
  EXPECT_NEAR(point->GetLocalScale().y, 1.0f, EPS);
  // Then both fade over a second, white.
  Seconds(0.5f);
  for (engine::Node* faded : {node, pointer}) {
    const engine::Color colour = faded->GetComponent<engine::SpriteRenderer>()->GetColor();
    // Fading is 1/60, about 0.017, a frame, so 0.03 allows for the frame or so between the end of
    // the shrinking and the point where the half second is counted.
    EXPECT_NEAR(colour.a, 0.5f, 0.03f);
    EXPECT_FLOAT_EQ(colour.r, 1.0f);
  }
  EXPECT_TRUE(node->IsActiveSelf());
  // The blink must wait for the fade to end and not come with the full push.
  EXPECT_EQ(BlinksShown(), 0);
  Seconds(0.6f);
  // The needle is hidden and not destroyed, so its pointers can still be read here, unlike a
  // germ's node, which is gone after its fade.
  EXPECT_FALSE(node->IsActiveSelf());
  EXPECT_EQ(BlinksShown(), 1);
  ExpectBlinkAt(game, point->GetPosition());
  // No spring back once finished.
  EXPECT_FLOAT_EQ(needle->curY, 0.637f);
}

}  // namespace
