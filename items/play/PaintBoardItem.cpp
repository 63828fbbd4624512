/*
 * Keeps a canvas of RGB bytes in memory, paints strokes into it and copies it to a texture of its
 * own. A touch, on the board itself or passed on by a brush, goes through PaintDown, PaintMove and
 * PaintUp, which turn world points into canvas pixels and draw each segment as discs. Drawing ends
 * in WritePixel, which changes only the bytes; Paint and Eraser then set a flag that LateUpdate
 * turns into one upload. Init has to come first, since it makes the texture, the scale and the
 * canvas that the rest works with, and PackData writes the canvas in the form RestoreCanvas reads.
 */
#include "items/play/PaintBoardItem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Compressor.h"
#include "core/Trace.h"
#include "core/consts/AttributeName.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/LayerConst.h"
#include "engine/Collider2D.h"
#include "engine/Physics2D.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "items/play/PlayItemSupport.h"
#include "scene/TouchEventData.h"

namespace play {

namespace {
std::string KindId(const items::BaseItem& item) { return item.itemData() ? item.itemData()->id : std::string(); }
}  // namespace

void PaintBoardItem::Init(std::shared_ptr<scene::ItemArchiveData> data) {
  BaseItem::Init(data);
  const scene::ItemData* kind = itemData();
  // Without a picture the texture stays null and the canvas empty: the sizes are 0, so
  // WorldToPixel gives (0, 0) and WritePixel drops every pixel.
  if (CopyPicture()) {
    const engine::Vector3 scale = model->GetLocalScale();
    scaleX = scale.x;
    scaleY = scale.y;
    boardWidth = static_cast<int32_t>(scaleX * static_cast<float>(texWidth));
    boardHeight = static_cast<int32_t>(scaleY * static_cast<float>(texHeight));
    boardX = static_cast<float>(boardWidth) / PIXELS_PER_UNIT;
    boardY = static_cast<float>(boardHeight) / PIXELS_PER_UNIT;
  }
  // Zero is accepted and makes a brush that draws nothing; a number out of range is logged and
  // leaves the default radius.
  if (kind && !kind->parmsVal.empty()) {
    const std::optional<int32_t> size = ParseIntParam(kind->parmsVal[0]);
    if (size && *size >= 0 && *size <= MAX_BRUSH_SIZE) {
      brushSize = *size;
    } else if (size) {
      core::Trace::LogError("物件" + KindId(*this) + " 笔刷大小" + kind->parmsVal[0] + "无效");
    }
  }
  if (texture) {
    // A restored canvas is uploaded at once. When the saved text is empty or does not fit, the
    // board starts afresh.
    if (!data->pixels.empty() && RestoreCanvas(data->pixels)) {
      textureNeedsUpdate = true;
      UpdateTexture();
    } else {
      NewCanvas();
    }
  }
  paintColor = data->color;
  const std::string& name = GetNode()->GetName();
  if (name == HIDDEN_BOARD_A || name == HIDDEN_BOARD_B) GetNode()->SetActive(false);
}

bool PaintBoardItem::CopyPicture() {
  auto* renderer = model ? model->GetComponent<engine::SpriteRenderer>() : nullptr;
  const std::shared_ptr<engine::Sprite> shown = renderer ? renderer->GetSprite() : nullptr;
  if (!shown || !shown->GetTexture()) {
    core::Trace::LogError("物件" + KindId(*this) + " 画板没有图片");
    return false;
  }
  const engine::Texture& sheet = *shown->GetTexture();
  const engine::Rect& rect = shown->GetRect();
  texWidth = static_cast<int32_t>(rect.width);
  texHeight = static_cast<int32_t>(rect.height);
  if (texWidth <= 0 || texHeight <= 0) {
    texWidth = texHeight = 0;
    core::Trace::LogError("物件" + KindId(*this) + " 画板没有图片");
    return false;
  }
  // RGB24 holds three bytes a pixel, the same layout as the canvas, which is what lets
  // UpdateTexture load the bytes as they are.
  texture = engine::Texture::Create(texWidth, texHeight, engine::TextureFormat::RGB24);
  texture->SetFilterMode(sheet.GetFilterMode());
  const int32_t left = static_cast<int32_t>(rect.x);
  const int32_t bottom = static_cast<int32_t>(rect.y);
  // The sprite may be one part of a larger sheet, so reading starts at its rectangle: with a
  // corner at (64, 32), pixel (0, 0) of the copy comes from (64, 32) of the sheet.
  for (int32_t y = 0; y < texHeight; ++y) {
    for (int32_t x = 0; x < texWidth; ++x) texture->SetPixel32(x, y, sheet.GetPixel32(left + x, bottom + y));
  }
  texture->Apply();
  // Keeping the pivot and the pixels per unit leaves the board's size and place on screen
  // unchanged.
  sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(texWidth), static_cast<float>(texHeight)),
                                  shown->GetPivot(), shown->GetPixelsPerUnit(), shown->name);
  renderer->SetSprite(sprite);
  return true;
}

bool PaintBoardItem::RestoreCanvas(const std::string& text) {
  const size_t size = static_cast<size_t>(texWidth) * static_cast<size_t>(texHeight) * 3;
  // Saved text is user-writable: the output is capped at the canvas, so a hostile stream
  // cannot grow past it.
  const std::optional<std::vector<uint8_t>> zipped = core::Compressor::FromBase64(text);
  std::optional<std::vector<uint8_t>> canvas;
  if (zipped) canvas = core::Compressor::Uncompress(*zipped, size);
  if (!canvas) {
    core::Trace::LogError("物件" + KindId(*this) + " 画板数据无法读取");
    return false;
  }
  // A shorter result, such as a canvas saved for a picture of another size, is refused too,
  // because the rows would no longer line up.
  if (canvas->size() != size) return false;
  pixels = std::move(*canvas);
  return true;
}

// Sets up the bytes only and asks for no upload, so the copied picture stays on show until the
// first stroke or erasure sends the whole canvas to the texture.
void PaintBoardItem::NewCanvas() {
  const size_t size = static_cast<size_t>(texWidth) * static_cast<size_t>(texHeight) * 3;
  pixels.assign(size, 0);
  engine::Log::Info("%zu", size);
  const scene::ItemData* kind = itemData();
  // With "fill" in its parameters the kind starts from the picture itself; otherwise the canvas is
  // the plain body colour.
  if (kind && kind->scriptParams.find("fill") != std::string::npos) {
    const std::vector<engine::Color32> picture = texture->GetPixels32();
    for (size_t n = 0; n < picture.size() && n * 3 + 2 < size; ++n) {
      pixels[n * 3] = picture[n].r;
      pixels[n * 3 + 1] = picture[n].g;
      pixels[n * 3 + 2] = picture[n].b;
    }
    return;
  }
  const engine::Color32 back = kind ? kind->bodyColor : engine::Color32(0, 0, 0, 255);
  for (size_t n = 0; n + 2 < size; n += 3) {
    pixels[n] = back.r;
    pixels[n + 1] = back.g;
    pixels[n + 2] = back.b;
  }
}

void PaintBoardItem::LateUpdate() { UpdateTexture(); }

void PaintBoardItem::UpdateTexture() {
  if (!textureNeedsUpdate) return;
  textureNeedsUpdate = false;
  if (!texture) return;
  texture->LoadRawTextureData(pixels);
  texture->Apply();
}

void PaintBoardItem::TouchDown(scene::TouchEventData& touchEventData) { PaintDown(touchEventData, paintColor); }
void PaintBoardItem::TouchMove(scene::TouchEventData& touchEventData) { PaintMove(touchEventData, paintColor); }
void PaintBoardItem::TouchUp(scene::TouchEventData& touchEventData) { PaintUp(touchEventData, paintColor); }

// One finger owns the stroke until it lifts, and a second one is ignored meanwhile. Start and end
// are the same point here, so a tap leaves a single disc.
void PaintBoardItem::PaintDown(scene::TouchEventData& data, engine::Color32 colour) {
  if (clrFingerId >= 0) return;
  clrFingerId = data.fingerId;
  curUV = oldUV = WorldToPixel(data.curPos);
  Paint(curUV, curUV, colour);
}

void PaintBoardItem::PaintMove(scene::TouchEventData& data, engine::Color32 colour) {
  if (clrFingerId < 0 || data.fingerId != clrFingerId) return;
  Paint(data, colour);
}

// The last segment is still drawn, up to the point of release, after the board is freed for the
// next finger.
void PaintBoardItem::PaintUp(scene::TouchEventData& data, engine::Color32 colour) {
  if (clrFingerId < 0 || data.fingerId != clrFingerId) return;
  clrFingerId = -1;
  Paint(data, colour);
}

void PaintBoardItem::Paint(scene::TouchEventData& data, engine::Color32 colour) {
  oldUV = curUV;
  curUV = WorldToPixel(data.curPos);
  Paint(oldUV, curUV, colour);
}

// A step no longer than the radius needs one disc at its end, since it overlaps the previous one.
// With radius 4, (10, 10) to (13, 12) is about 3.6 long and gets one disc, while (10, 10) to (20,
// 10) is drawn as a line.
void PaintBoardItem::Paint(engine::Vector2 start, engine::Vector2 end, engine::Color32 colour) {
  if (engine::Vector2::Distance(start, end) > static_cast<float>(brushSize)) {
    DrawLine(start, end, colour);
  } else {
    DrawCircle(static_cast<int32_t>(end.x), static_cast<int32_t>(end.y), colour);
  }
  textureNeedsUpdate = true;
}

// The upper bound is the size itself, not size - 1: DrawRect leaves out its end, so an erasure
// could not reach the last column or row otherwise. WritePixel drops the one pixel too many.
int32_t PaintBoardItem::CheckPixelX(int32_t x) const { return std::clamp(x, 0, texWidth); }
int32_t PaintBoardItem::CheckPixelY(int32_t y) const { return std::clamp(y, 0, texHeight); }

// Measures from the board's lower left corner, then undoes the scale. A picture 200 pixels wide at
// scale 2 has boardX 4, so a point 1 unit right of the centre gives (1 + 2) * 100 / 2 = 150.
engine::Vector2 PaintBoardItem::WorldToPixel(engine::Vector2 point) const {
  const engine::Vector3 centre = model ? model->GetPosition() : GetPosition();
  // Truncated toward zero; far-off and non-finite points end at the edge.
  const float fx = (point.x - centre.x + boardX / 2.0f) * PIXELS_PER_UNIT / scaleX;
  const float fy = (point.y - centre.y + boardY / 2.0f) * PIXELS_PER_UNIT / scaleY;
  const auto toInt = [](float v) {
    if (!std::isfinite(v)) return 0;
    // Limited before the cast, because converting a float outside the range of int32_t is
    // undefined.
    return static_cast<int32_t>(std::clamp(v, -1.0e9f, 1.0e9f));
  };
  return {static_cast<float>(CheckPixelX(toInt(fx))), static_cast<float>(CheckPixelY(toInt(fy)))};
}

// Walks the line in integer steps (Bresenham) and stamps a disc on every (brushSize / 2 + 1)th
// pixel. With radius 4, a line from x = 0 to 10 is stamped at 2, 5 and 8; the end gets no stamp of
// its own, but the disc at 8 reaches x = 11.
void PaintBoardItem::DrawLine(engine::Vector2 start, engine::Vector2 end, engine::Color32 colour) {
  int32_t x0 = static_cast<int32_t>(start.x);
  int32_t y0 = static_cast<int32_t>(start.y);
  const int32_t x1 = static_cast<int32_t>(end.x);
  const int32_t y1 = static_cast<int32_t>(end.y);
  const int32_t dx = std::abs(x1 - x0);
  const int32_t dy = std::abs(y1 - y0);
  const int32_t sx = x0 < x1 ? 1 : -1;
  const int32_t sy = y0 < y1 ? 1 : -1;
  int32_t err = dx - dy;
  const int32_t minDistance = brushSize / 2;
  int32_t pixelCount = 0;
  bool loopDraw = true;
  while (loopDraw) {
    pixelCount += 1;
    if (pixelCount > minDistance) {
      pixelCount = 0;
      DrawCircle(x0, y0, colour);
    }
    // Tested before stepping, so the end pixel is still visited and counted.
    if (x0 == x1 && y0 == y1) loopDraw = false;
    // Taken once, before err changes, so that both axes can step in the same round on a diagonal.
    const int32_t e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x0 += sx;
    }
    if (e2 < dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void PaintBoardItem::DrawCircle(int32_t cx, int32_t cy, engine::Color32 colour) {
  const int32_t r = brushSize;
  if (r <= 0) return;
  const int32_t r2 = r * r;
  const int32_t rr = 2 * r;
  const int32_t area = 4 * r2;
  // One counter scans the square of side 2r around the centre. For r = 4, i = 13 gives tx = 1 and
  // ty = -3, and 1 + 9 < 16 is painted. The strict comparison leaves out offset -4, so the disc
  // spans -3 to 3 evenly.
  for (int32_t i = 0; i < area; ++i) {
    const int32_t tx = i % rr - r;
    const int32_t ty = i / rr - r;
    if (tx * tx + ty * ty < r2) WritePixel(cx + tx, cy + ty, colour);
  }
}

// The start has to be the lower left corner; with either axis reversed or empty nothing is
// painted.
void PaintBoardItem::DrawRect(engine::Vector2 start, engine::Vector2 end, engine::Color32 colour) {
  const int32_t x0 = static_cast<int32_t>(start.x);
  const int32_t y0 = static_cast<int32_t>(start.y);
  const int32_t x1 = static_cast<int32_t>(end.x);
  const int32_t y1 = static_cast<int32_t>(end.y);
  for (int32_t y = y0; y < y1; ++y) {
    for (int32_t x = x0; x < x1; ++x) WritePixel(x, y, colour);
  }
}

void PaintBoardItem::Eraser(engine::Vector2 start, engine::Vector2 end) {
  const scene::ItemData* kind = itemData();
  const engine::Color32 back = kind ? kind->bodyColor : engine::Color32(0, 0, 0, 255);
  // The same colour and fallback as a plain new canvas, so the cleared area matches it. On a
  // "fill" board it is the body colour too, not the picture.
  DrawRect(WorldToPixel(start), WorldToPixel(end), back);
  textureNeedsUpdate = true;
}

void PaintBoardItem::WritePixel(int32_t x, int32_t y, engine::Color32 colour) {
  // Discs near the border rely on this test: an x equal to texWidth would otherwise land at the
  // start of the next row.
  if (x < 0 || y < 0 || x >= texWidth || y >= texHeight) return;
  // Row by row, three bytes each: at width 100, pixel (5, 2) starts at byte (5 + 200) * 3 = 615.
  const size_t at = (static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(texWidth)) * 3;
  if (at + 2 >= pixels.size()) return;
  pixels[at] = colour.r;
  pixels[at + 1] = colour.g;
  pixels[at + 2] = colour.b;
}

PaintBoardItem* PaintBoardItem::BoardAt(engine::Vector2 point) {
  // The tools' point query reaches this far, though it never moves.
  constexpr float RAY_LENGTH = 15.0f;
  // All hits are looked through, so another item lying over the board, such as the tool itself,
  // does not hide it.
  for (const engine::RaycastHit2D& hit : engine::Physics2D::RaycastAll(
           point, engine::Vector2(), RAY_LENGTH, engine::LayerMask::Layer(core::LayerConst::ITEM))) {
    engine::Collider2D* coll = hit.collider.Get();
    engine::Node* node = coll ? coll->GetNode() : nullptr;
    // The item component is looked for on the parent of the collider's node.
    engine::Node* root = node ? node->GetParent() : nullptr;
    auto* item = root ? root->GetComponent<items::BaseItem>() : nullptr;
    if (!item || !item->itemData() || item->itemData()->scriptType != core::ItemScriptTypeConst::PAINT_BOARD) continue;
    if (auto* board = dynamic_cast<PaintBoardItem*>(item)) return board;
  }
  return nullptr;
}

void PaintBoardItem::PackData(nlohmann::ordered_json& obj) {
  BaseItem::PackData(obj);
  // The whole canvas is saved, not the strokes. The brush radius is left out, as Init takes it
  // from the kind.
  obj[core::AttributeName::PIXELS] = core::Compressor::CompressToString(pixels);
  obj[core::AttributeName::COLOR_R] = static_cast<int32_t>(paintColor.r);
  obj[core::AttributeName::COLOR_G] = static_cast<int32_t>(paintColor.g);
  obj[core::AttributeName::COLOR_B] = static_cast<int32_t>(paintColor.b);
}

}  // namespace play
