#include "items/play/PaintBoardItem.h"

#include <set>
#include <span>
#include <string>
#include <vector>
#include <utility>

#include <gtest/gtest.h>

#include "core/Compressor.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"
#include "tests/items/play/PaintBoardTest.h"

namespace playtest {
namespace {

using play::PaintBoardItem;
class PaintBoardItemTest : public PaintBoardTest {};

// A finger's strokes as pixels: each case is the pixels the finger visits (down, moves, up
// at the last) and the disc centres the board shows.
TEST_F(PaintBoardItemTest, StrokesPaintDiscsAlongTheFinger) {
  struct Case {
    const char* name;
    std::vector<Pixel> path;
    std::vector<Pixel> discs;
  };
  const std::vector<Case> cases = {
      {"a tap paints one disc", {{10, 10}, {10, 10}}, {{10, 10}}},
      {"a step no longer than the brush paints a disc at its end", {{10, 10}, {13, 10}, {13, 10}}, {{10, 10}, {13, 10}}},
      // Line points from x 5: discs at indexes 2, 5, 8, ... (x 7 to 22), not at its end (x 24),
      // where the next step starts (x 26 to 38); the release stamps the finger's point.
      {"long steps stamp every brush/2 + 1 points",
       {{5, 10}, {24, 10}, {40, 10}, {40, 10}},
       {{5, 10}, {7, 10}, {10, 10}, {13, 10}, {16, 10}, {19, 10}, {22, 10}, {26, 10}, {29, 10}, {32, 10}, {35, 10},
        {38, 10}, {40, 10}}},
      {"a diagonal step", {{2, 2}, {12, 12}, {12, 12}}, {{2, 2}, {4, 4}, {7, 7}, {10, 10}, {12, 12}}},
      // Past the right edge the finger maps to x = texWidth; the disc there is clipped.
      {"the right edge maps to the texture's width", {{60, 10}, {60, 10}}, {{BOARD_W, 10}}},
      {"points below and left of the board are clamped to 0", {{-9, -9}, {-9, -9}}, {{0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaintBoardItem* board = MakeBoard();
    Down(board, WorldX(c.path[0].first), WorldY(c.path[0].second));
    for (size_t i = 1; i + 1 < c.path.size(); ++i) Move(WorldX(c.path[i].first), WorldY(c.path[i].second));
    finger.curPos = {WorldX(c.path.back().first), WorldY(c.path.back().second)};
    Up();
    Frames(1);
    EXPECT_EQ(Shown(board, PAINT), Discs(c.discs));
    Forget(board);
  }
}

TEST_F(PaintBoardItemTest, AFrameUploadsTheCanvasOnceAfterChanges) {
  PaintBoardItem* board = MakeBoard();
  const uint64_t before = board->texture->GetVersion();
  Frames(2);
  EXPECT_EQ(board->texture->GetVersion(), before) << "nothing painted, nothing uploaded";
  Down(board, WorldX(5), WorldY(5));
  Move(WorldX(30), WorldY(5));
  Move(WorldX(30), WorldY(15));
  EXPECT_EQ(board->texture->GetVersion(), before) << "painting touches only the canvas";
  Frames(1);
  EXPECT_EQ(board->texture->GetVersion(), before + 1);
  Frames(3);
  EXPECT_EQ(board->texture->GetVersion(), before + 1);
}

TEST_F(PaintBoardItemTest, ASecondFingerIsIgnoredWhileOnePaints) {
  PaintBoardItem* board = MakeBoard();
  scene::TouchEventData second{1};
  Down(board, WorldX(5), WorldY(5));
  Down(board, WorldX(30), WorldY(15), second);
  Move(WorldX(32), WorldY(15), second);
  Up(second);
  Frames(1);
  EXPECT_EQ(Shown(board, PAINT), Discs({{5, 5}}));
  EXPECT_EQ(board->clrFingerId, 0);
  // Once the first lifts, a new finger paints.
  Up();
  Down(board, WorldX(30), WorldY(15), second);
  Up(second);
  Frames(1);
  EXPECT_EQ(Shown(board, PAINT), Discs({{5, 5}, {30, 15}}));
}

TEST_F(PaintBoardItemTest, ItPaintsItsOwnCopyOfItsSpritesPicture) {
  PaintBoardItem* a = MakeBoard();
  PaintBoardItem* b = MakeBoard();
  Tap(a, 10, 10);
  Frames(1);
  // The shared sheet and the other board are untouched.
  EXPECT_EQ(sheet->GetPixel32(SPRITE_X + 10, SPRITE_Y + 10), SheetColour(SPRITE_X + 10, SPRITE_Y + 10));
  EXPECT_TRUE(Shown(b, PAINT).empty());
  EXPECT_EQ(b->texture->GetPixel32(10, 10), SheetColour(SPRITE_X + 10, SPRITE_Y + 10));
  // The board shows its own sprite the size of the picture, with the picture's pivot.
  auto* renderer = a->model->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(renderer->GetSprite(), a->sprite);
  EXPECT_EQ(a->sprite->GetTexture(), a->texture);
  EXPECT_EQ(a->texWidth, BOARD_W);
  EXPECT_EQ(a->texHeight, BOARD_H);
}

TEST_F(PaintBoardItemTest, ANewCanvasIsTheBackgroundOrWithFillThePicture) {
  // Until the first paint the board shows its picture; then the whole canvas.
  PaintBoardItem* plain = MakeBoard();
  EXPECT_EQ(plain->texture->GetPixel32(30, 15), SheetColour(SPRITE_X + 30, SPRITE_Y + 15));
  Tap(plain, 5, 5);
  Frames(1);
  EXPECT_EQ(plain->texture->GetPixel32(30, 15), BACK);

  PaintBoardItem* filled = MakeBoard([](scene::ItemData& k) { k.scriptParams = "fill"; });
  Tap(filled, 5, 5);
  Frames(1);
  EXPECT_EQ(filled->texture->GetPixel32(30, 15), SheetColour(SPRITE_X + 30, SPRITE_Y + 15));
  EXPECT_EQ(filled->texture->GetPixel32(5, 5), PAINT);
}

TEST_F(PaintBoardItemTest, TheBrushSizeComesFromTheFirstParameter) {
  struct Case {
    std::vector<std::string> parms;
    int32_t size;
  };
  const std::vector<Case> cases = {{{"2"}, 2}, {{"x"}, 4}, {{""}, 4}, {{"-3"}, 4}, {{"100000"}, 4}, {{}, 4}};
  for (const Case& c : cases) {
    PaintBoardItem* board = MakeBoard([&](scene::ItemData& k) { k.parmsVal = c.parms; });
    EXPECT_EQ(board->brushSize, c.size) << (c.parms.empty() ? "(none)" : c.parms[0]);
    Forget(board);
  }
  PaintBoardItem* small = MakeBoard([](scene::ItemData& k) { k.parmsVal = {"2"}; });
  Tap(small, 10, 10);
  Frames(1);
  EXPECT_EQ(Shown(small, PAINT), Discs({{10, 10}}, 2));
}

TEST_F(PaintBoardItemTest, SavingAndReopeningRestoresThePaintingAndTheColour) {
  PaintBoardItem* board = MakeBoard();
  board->paintColor = engine::Color32(1, 2, 3, 255);
  Down(board, WorldX(5), WorldY(5));
  Move(WorldX(30), WorldY(12));
  Up();
  Frames(1);
  const std::set<Pixel> painted = Shown(board, engine::Color32(1, 2, 3, 255));
  ASSERT_FALSE(painted.empty());
  const nlohmann::ordered_json saved = Packed(board);
  EXPECT_EQ(saved.at("30"), 1);
  EXPECT_EQ(saved.at("31"), 2);
  EXPECT_EQ(saved.at("32"), 3);
  ASSERT_TRUE(saved.at("61").is_string());

  PaintBoardItem* back = ReloadBoard(board);
  // Shown at once, without a paint.
  EXPECT_EQ(Shown(back, engine::Color32(1, 2, 3, 255)), painted);
  EXPECT_EQ(back->texture->GetPixel32(39, 19), BACK);
  EXPECT_EQ(back->paintColor.r, 1);
  EXPECT_EQ(back->paintColor.g, 2);
  EXPECT_EQ(back->paintColor.b, 3);
}

// Saved canvas text is user-writable: whatever it holds, the board starts afresh without a
// throw, and a stream that unzips past the canvas is cut off there.
TEST_F(PaintBoardItemTest, AWrongSizeOrDamagedCanvasIsDroppedAndTheBoardStartsAfresh) {
  const size_t size = static_cast<size_t>(BOARD_W) * BOARD_H * 3;
  std::vector<uint8_t> cut = core::Compressor::Compress(std::span<const uint8_t>(std::vector<uint8_t>(size, 9)));
  cut.resize(12);
  struct Case {
    const char* name;
    std::string text;
    bool logged;
  };
  const std::vector<Case> cases = {
      {"too small", core::Compressor::CompressToString(std::vector<uint8_t>(size - 3, 9)), false},
      {"too big", core::Compressor::CompressToString(std::vector<uint8_t>(size + 3, 9)), true},
      {"a huge stream", core::Compressor::CompressToString(std::vector<uint8_t>(16u * 1024u * 1024u, 0)), true},
      {"not Base64", "@@not base64@@", true},
      {"Base64 but not gzip", core::Compressor::ToBase64(std::vector<uint8_t>(40, 7)), true},
      {"a cut gzip stream", core::Compressor::ToBase64(cut), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.lines.clear();
    auto record = NewRecord();
    record->pixels = c.text;
    PaintBoardItem* board = MakeBoard({}, record);
    EXPECT_EQ(board->pixels.size(), size);
    EXPECT_EQ(board->pixels[0], BACK.r);
    EXPECT_EQ(log.Contains("画板数据无法读取"), c.logged);
    // The texture keeps its picture until the first paint.
    EXPECT_EQ(board->texture->GetPixel32(1, 1), SheetColour(SPRITE_X + 1, SPRITE_Y + 1));
    Forget(board);
  }
}

TEST_F(PaintBoardItemTest, TheTwoNamedBoardsHideThemselves) {
  for (const char* name : {PaintBoardItem::HIDDEN_BOARD_A, PaintBoardItem::HIDDEN_BOARD_B, "paint_board"}) {
    PaintBoardItem* board = MakeBoard([&](scene::ItemData& k) { k.id = name; });
    EXPECT_EQ(board->GetNode()->IsActiveSelf(), std::string(name) == "paint_board") << name;
  }
}

TEST_F(PaintBoardItemTest, ABoardWithoutAPictureDoesNothing) {
  auto* board = Make<PaintBoardItem>(BoardKind({}), 0.0f, 0.0f, BoardSpec());
  EXPECT_TRUE(log.Contains("画板没有图片"));
  Down(board, 0.0f, 0.5f);
  Up();
  Frames(1);
  EXPECT_FALSE(board->texture);
  EXPECT_TRUE(Packed(board).contains("61"));
}

}  // namespace
}  // namespace playtest
