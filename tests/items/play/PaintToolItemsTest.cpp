/*
 * Checks the pots, brush and eraser through their effect on one paint board. A tapped pot sets the
 * board's finger colour, a dragged brush paints in its own colour without touching that setting,
 * and an eraser writes the board's back colour under its collider. The tests send touches through
 * the fixture, then compare the set of canvas pixels of one colour with the set worked out by
 * hand. Painted discs appear on the canvas as frames run, so the drawing tests step time or lift
 * the finger before they look.
 */
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Node.h"
#include "items/play/BoardEraserItem.h"
#include "items/play/PaintBoardItem.h"
#include "items/play/PaintBrushItem.h"
#include "items/play/PigmentItem.h"
#include "tests/items/play/PaintBoardTest.h"

namespace playtest {
namespace {

using play::BoardEraserItem;
using play::PaintBoardItem;
using play::PaintBrushItem;
using play::PigmentItem;
// Tool colours that differ from the fixture's PAINT and BACK, so a match on the canvas tells which
// tool wrote the pixel.
constexpr engine::Color32 RED{220, 30, 30, 255};
constexpr engine::Color32 BLUE{30, 30, 220, 255};
constexpr engine::Color32 GREEN{30, 200, 60, 255};

class PaintToolItemsTest : public PaintBoardTest {
 protected:
  // The pot finds its board by the item id in scriptParams, here the id that BoardKind gives. Two
  // pots made with the same id count as one kind and move together.
  PigmentItem* AddPot(const std::string& id, engine::Color32 colour, float x, const std::string& board = "paint_board") {
    auto kind = MakeKind(id, [&](scene::ItemData& k) {
      k.scriptType = core::ItemScriptTypeConst::PIGMENT;
      k.color = colour;
      k.scriptParams = board;
    });
    ModelSpec spec;
    spec.children = {"Brush"};
    // The brush node must stand at y 0.2 before the pot is set up, as the heights expected later
    // are that rest height and 0.3 above it.
    auto* pot = Make<PigmentItem>(kind, x, 0.0f, spec, [](engine::Node* root) {
      root->FindChild("Model")->FindChild("Brush")->SetLocalPosition({0.0f, 0.2f, 0.0f});
    });
    return pot;
  }
  static float BrushY(const PigmentItem* pot) { return pot->brush->GetLocalPosition().y; }

  // The brush kind carries its own colour, GREEN, which is what separates its strokes from those
  // of a finger on the board.
  PaintBrushItem* AddBrush(float x, float y) {
    auto kind = MakeKind("paint_brush", [](scene::ItemData& k) {
      k.scriptType = core::ItemScriptTypeConst::PAINT_BRUSH;
      k.color = GREEN;
      k.canDrag = true;
    });
    ModelSpec spec;
    spec.colliderSize = {0.05f, 0.3f};
    return Place<PaintBrushItem>(kind, x, y, spec);
  }

  BoardEraserItem* AddEraser(float x, float y, bool collider = true) {
    auto kind = MakeKind("board_eraser", [](scene::ItemData& k) {
      k.scriptType = core::ItemScriptTypeConst::BOARD_ERASER;
      k.canDrag = true;
    });
    ModelSpec spec;
    spec.collider = collider;
    spec.colliderSize = {0.1f, 0.06f};
    spec.modelPosition = {0.0f, 0.03f, 0.0f};
    return Place<BoardEraserItem>(kind, x, y, spec);
  }
};

TEST_F(PaintToolItemsTest, ATappedPotRaisesItsKindsBrushesSinksTheOthersAndColoursTheBoard) {
  PaintBoardItem* board = MakeBoard();
  PigmentItem* redA = AddPot("pot_red", RED, 2.0f);
  PigmentItem* blue = AddPot("pot_blue", BLUE, 3.0f);
  PigmentItem* redB = AddPot("pot_red", RED, 4.0f);

  Tap(redA);
  EXPECT_TRUE(Played("sound_select_paint"));
  EXPECT_EQ(board->paintColor, RED);
  for (PigmentItem* pot : {redA, redB}) EXPECT_EQ(pot->state, PigmentItem::State::Up);
  EXPECT_EQ(blue->state, PigmentItem::State::Default);
  // 1.6 units a second: 0.3 up in about 0.19 s.
  Seconds(0.1f);
  // After 0.1 s the brush has risen about 0.16, to 0.36, inside the bounds 0.3 and 0.45. Reading
  // redB shows that the pot that was not tapped is moving too.
  EXPECT_GT(BrushY(redB), 0.2f + 0.1f);
  EXPECT_LT(BrushY(redB), 0.5f - 0.05f);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(BrushY(redA), 0.5f);
  EXPECT_FLOAT_EQ(BrushY(redB), 0.5f);
  EXPECT_FLOAT_EQ(BrushY(blue), 0.2f);

  Tap(blue);
  EXPECT_EQ(board->paintColor, BLUE);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(BrushY(blue), 0.5f);
  for (PigmentItem* pot : {redA, redB}) {
    EXPECT_EQ(pot->state, PigmentItem::State::Default);
    EXPECT_FLOAT_EQ(BrushY(pot), 0.2f);
  }

  // A finger now paints blue.
  Tap(board, 10, 10);
  Frames(1);
  EXPECT_EQ(CanvasPixels(board, BLUE), Discs({{10, 10}}));
}

TEST_F(PaintToolItemsTest, TappingAPotAlreadyUpKeepsItUpAndColoursTheBoardAgain) {
  PaintBoardItem* board = MakeBoard();
  PigmentItem* red = AddPot("pot_red", RED, 2.0f);
  Tap(red);
  Seconds(0.5f);
  // Overwriting the colour by hand proves that the second tap sets it again, though the pot's own
  // state does not change.
  board->paintColor = GREEN;
  Tap(red);
  EXPECT_EQ(board->paintColor, RED);
  EXPECT_EQ(red->state, PigmentItem::State::Up);
  EXPECT_EQ(red->animState, PigmentItem::AnimState::Static);
  EXPECT_FLOAT_EQ(BrushY(red), 0.5f);
}

TEST_F(PaintToolItemsTest, APotNamingNoBoardChangesOnlyThePots) {
  PaintBoardItem* board = MakeBoard();
  PigmentItem* lost = AddPot("pot_lost", RED, 2.0f, "no_such_item");
  // The second pot names an item that exists but is not a board, so both a failed lookup and a
  // find of the wrong class are covered. The pots still trade places in either case.
  PigmentItem* notBoard = AddPot("pot_odd", BLUE, 3.0f, "pot_lost");
  Tap(lost);
  EXPECT_EQ(lost->state, PigmentItem::State::Up);
  Tap(notBoard);
  EXPECT_EQ(notBoard->state, PigmentItem::State::Up);
  EXPECT_EQ(lost->state, PigmentItem::State::Default);
  EXPECT_EQ(board->paintColor, PAINT);
}

TEST_F(PaintToolItemsTest, AChosenPotIsSavedAndComesBackUp) {
  PigmentItem* red = AddPot("pot_red", RED, 2.0f);
  nlohmann::ordered_json saved = Packed(red);
  // Key 33 is absent while the pot is down and 1 once it is chosen; the colour is saved in both
  // states.
  EXPECT_FALSE(saved.contains("33"));
  EXPECT_EQ(saved.at("30"), RED.r);
  EXPECT_EQ(saved.at("31"), RED.g);
  EXPECT_EQ(saved.at("32"), RED.b);
  Tap(red);
  saved = Packed(red);
  EXPECT_EQ(saved.at("33"), 1);
  PigmentItem* back = Reload(red, [] {
    ModelSpec spec;
    spec.children = {"Brush"};
    return spec;
  }(), [](engine::Node* root) { root->FindChild("Model")->FindChild("Brush")->SetLocalPosition({0.0f, 0.2f, 0.0f}); });
  // No time is stepped after the reload, so the brush has to be placed at its raised height at
  // once, not slid there.
  EXPECT_EQ(back->state, PigmentItem::State::Up);
  EXPECT_FLOAT_EQ(BrushY(back), 0.5f);
  EXPECT_EQ(back->paintColor, RED);
}

TEST_F(PaintToolItemsTest, ABrushPaintsAtTheFingerUntilReleaseEvenOffTheBoard) {
  PaintBoardItem* board = MakeBoard();
  PaintBrushItem* brush = AddBrush(WorldX(5), WorldY(5));
  Down(brush, WorldX(5), WorldY(5));
  EXPECT_EQ(brush->targetBoard.Get(), board);
  Move(WorldX(30), WorldY(5));
  // The finger, and the brush with it, leaves the board to the right: clamped to x 40.
  Move(WorldX(60), WorldY(5));
  Frames(5);
  Up();
  EXPECT_EQ(brush->targetBoard.Get(), nullptr);
  EXPECT_EQ(board->clrFingerId, -1);
  // The last disc is centred at x 40, one past the last column, and still colours columns 37 to
  // 39. The centres lie 2 to 4 pixels apart, so the discs overlap into an unbroken line.
  EXPECT_EQ(CanvasPixels(board, GREEN),
            Discs({{5, 5}, {7, 5}, {10, 5}, {13, 5}, {16, 5}, {19, 5}, {22, 5}, {25, 5}, {28, 5}, {32, 5}, {35, 5},
                   {38, 5}, {40, 5}}));
  // The board's own finger colour is unchanged.
  EXPECT_EQ(board->paintColor, PAINT);
}

TEST_F(PaintToolItemsTest, TheBoardIsFoundAtTheBrushNotAtTheFinger) {
  PaintBoardItem* board = MakeBoard();
  PaintBrushItem* brush = AddBrush(3.0f, 0.0f);
  // The finger over the board, the brush far from it: nothing.
  Down(brush, WorldX(10), WorldY(10));
  Move(WorldX(20), WorldY(10));
  Up();
  EXPECT_TRUE(CanvasPixels(board, GREEN).empty());
}

TEST_F(PaintToolItemsTest, ABoardAFingerPaintsOnIgnoresTheBrush) {
  PaintBoardItem* board = MakeBoard();
  PaintBrushItem* brush = AddBrush(WorldX(30), WorldY(10));
  // The second touch has id 1, while the board is held by the default touch, id 0. That first
  // finger is never lifted, so the board must still report 0 at the end.
  scene::TouchEventData other{1};
  Down(board, WorldX(5), WorldY(5));
  Down(brush, WorldX(30), WorldY(10), other);
  Move(WorldX(35), WorldY(10), other);
  Up(other);
  EXPECT_TRUE(CanvasPixels(board, GREEN).empty());
  EXPECT_EQ(board->clrFingerId, 0);
}

TEST_F(PaintToolItemsTest, AnEraserHalfOverTheEdgeClearsOnlyThePartOnTheBoard) {
  PaintBoardItem* board = MakeBoard();
  // The canvas is filled with a value unlike BACK, so that a later match on BACK means an erased
  // pixel.
  std::fill(board->pixels.begin(), board->pixels.end(), uint8_t{7});
  // 0.1 x 0.06 units, its left half past the board's left edge (x -0.2): pixel columns 0 to
  // 7 and rows 5 to 10.
  BoardEraserItem* eraser = AddEraser(-0.2f + 0.035f, WorldY(5));
  Down(eraser, WorldX(3), WorldY(8));
  // The move goes to the same point, so the eraser works without being displaced and the cleared
  // block stays one exact rectangle.
  Move(WorldX(3), WorldY(8));
  Frames(1);
  std::set<Pixel> cleared;
  // The collider spans x -0.215 to -0.115, which is pixel -1.5 to 8.5, and y 0.455 to 0.515, which
  // is pixel 5.5 to 11.5. Rounding both ends down, with the upper one excluded and the lower
  // clipped at 0, gives these ranges.
  for (int32_t y = 5; y <= 10; ++y) {
    for (int32_t x = 0; x <= 7; ++x) cleared.insert({x, y});
  }
  EXPECT_EQ(CanvasPixels(board, BACK), cleared);
  EXPECT_EQ(board->texture->GetPixel32(0, 5), BACK);
  EXPECT_EQ(board->texture->GetPixel32(8, 5), engine::Color32(7, 7, 7, 255));
  Up();
}

TEST_F(PaintToolItemsTest, AnEraserOffTheBoardOrWithoutAColliderErasesNothing) {
  PaintBoardItem* board = MakeBoard();
  std::fill(board->pixels.begin(), board->pixels.end(), uint8_t{7});
  BoardEraserItem* bare = AddEraser(WorldX(10), WorldY(5), false);
  // The eraser's size comes from its collider, so without one it has no area to clear even though
  // it lies over the board.
  EXPECT_EQ(bare->width, 0.0f);
  Down(bare, WorldX(10), WorldY(8));
  Move(WorldX(10), WorldY(8));
  Up();
  BoardEraserItem* away = AddEraser(3.0f, 0.0f);
  Down(away, 3.0f, 0.02f);
  Move(3.0f, 0.02f);
  Up();
  EXPECT_TRUE(CanvasPixels(board, BACK).empty());
}

}  // namespace
}  // namespace playtest
