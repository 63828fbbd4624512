#pragma once
// The fixture of the paint board and its tools: boards whose sprite is one region of a
// shared sheet texture with a known picture (every pixel its own colour), a finger placed by
// canvas pixel, and the board built again from its saved record.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"
#include "items/play/PaintBoardItem.h"
#include "tests/items/play/PlayItemTest.h"

namespace playtest {

// The board's picture: a 40 x 20 region of a 64 x 32 sheet (0.4 x 0.2 units), its centre at
// (BOARD_CX, BOARD_CY).
inline constexpr int32_t BOARD_W = 40;
inline constexpr int32_t BOARD_H = 20;
inline constexpr int32_t SPRITE_X = 8;
inline constexpr int32_t SPRITE_Y = 4;
inline constexpr float BOARD_CX = 0.0f;
inline constexpr float BOARD_CY = 0.5f;
inline constexpr engine::Color32 PAINT{10, 20, 30, 255};
inline constexpr engine::Color32 BACK{250, 250, 250, 255};

inline engine::Color32 SheetColour(int32_t x, int32_t y) {
  return engine::Color32(static_cast<uint8_t>(x * 3), static_cast<uint8_t>(y * 5), 77, 255);
}

using Pixel = std::pair<int32_t, int32_t>;

// The pixels of discs of radius r at `centres`, clipped to the board.
inline std::set<Pixel> Discs(const std::vector<Pixel>& centres, int32_t r = 4) {
  std::set<Pixel> out;
  for (const Pixel& c : centres) {
    for (int32_t ty = -r; ty < r; ++ty) {
      for (int32_t tx = -r; tx < r; ++tx) {
        const int32_t x = c.first + tx;
        const int32_t y = c.second + ty;
        if (tx * tx + ty * ty < r * r && x >= 0 && y >= 0 && x < BOARD_W && y < BOARD_H) out.insert({x, y});
      }
    }
  }
  return out;
}

// The canvas pixels of the colour (painted, not yet shown).
inline std::set<Pixel> CanvasPixels(const play::PaintBoardItem* board, engine::Color32 c) {
  std::set<Pixel> out;
  for (int32_t y = 0; y < board->texHeight; ++y) {
    for (int32_t x = 0; x < board->texWidth; ++x) {
      const size_t at = (static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(board->texWidth)) * 3;
      if (board->pixels[at] == c.r && board->pixels[at + 1] == c.g && board->pixels[at + 2] == c.b) out.insert({x, y});
    }
  }
  return out;
}

// The pixels of the board's shown picture that have the colour.
inline std::set<Pixel> Shown(const play::PaintBoardItem* board, engine::Color32 colour) {
  std::set<Pixel> out;
  const engine::Texture& tex = *board->texture;
  for (int32_t y = 0; y < tex.GetHeight(); ++y) {
    for (int32_t x = 0; x < tex.GetWidth(); ++x) {
      const engine::Color32 c = tex.GetPixel32(x, y);
      if (c.r == colour.r && c.g == colour.g && c.b == colour.b) out.insert({x, y});
    }
  }
  return out;
}

class PaintBoardTest : public PlayItemTest {
 protected:
  void SetUp() override {
    PlayItemTest::SetUp();
    sheet = engine::Texture::Create(64, 32);
    for (int32_t y = 0; y < 32; ++y) {
      for (int32_t x = 0; x < 64; ++x) sheet->SetPixel32(x, y, SheetColour(x, y));
    }
    sheet->Apply();
    picture = engine::Sprite::Create(sheet, engine::Rect(SPRITE_X, SPRITE_Y, BOARD_W, BOARD_H), {0.5f, 0.5f}, 100.0f,
                                     "board");
  }
  void TearDown() override {
    picture.reset();
    sheet.reset();
    PlayItemTest::TearDown();
  }

  std::shared_ptr<scene::ItemData> BoardKind(const std::function<void(scene::ItemData&)>& edit) {
    return MakeKind("paint_board", [&](scene::ItemData& k) {
      k.scriptType = core::ItemScriptTypeConst::PAINT_BOARD;
      k.color = PAINT;
      k.bodyColor = BACK;
      if (edit) edit(k);
    });
  }
  ModelSpec BoardSpec() const {
    ModelSpec spec;
    spec.colliderSize = {0.4f, 0.2f};
    return spec;
  }
  Decorate WithPicture() {
    return [this](engine::Node* root) { root->FindChild("Model")->GetComponent<engine::SpriteRenderer>()->SetSprite(picture); };
  }
  std::shared_ptr<scene::ItemArchiveData> NewRecord(const std::function<void(scene::ItemData&)>& edit = {}) {
    auto record = items::BaseItem::CreateBasicData(BoardKind(edit), 0, 0.0f, 0.0f, false);
    record->index = nextIndex++;
    record->mapId = MAP_ID;
    return record;
  }

  // A board at (0, 0): its model, and so its picture's centre, at (BOARD_CX, BOARD_CY).
  play::PaintBoardItem* MakeBoard(const std::function<void(scene::ItemData&)>& edit = {},
                                  std::shared_ptr<scene::ItemArchiveData> record = nullptr) {
    auto kind = record ? record->itemData : BoardKind(edit);
    return Make<play::PaintBoardItem>(kind, 0.0f, 0.0f, BoardSpec(), WithPicture(), std::move(record));
  }
  play::PaintBoardItem* ReloadBoard(play::PaintBoardItem* board) { return Reload(board, BoardSpec(), WithPicture()); }

  // The world point inside canvas pixel (px, py).
  static float WorldX(int32_t px) { return BOARD_CX - 0.2f + (static_cast<float>(px) + 0.5f) / 100.0f; }
  static float WorldY(int32_t py) { return BOARD_CY - 0.1f + (static_cast<float>(py) + 0.5f) / 100.0f; }

  // A finger tapping canvas pixel (px, py).
  void Tap(play::PaintBoardItem* board, int32_t px, int32_t py) {
    Down(board, WorldX(px), WorldY(py));
    Up();
  }
  using PlayItemTest::Tap;

  std::shared_ptr<engine::Texture> sheet;
  std::shared_ptr<engine::Sprite> picture;
};

}  // namespace playtest
