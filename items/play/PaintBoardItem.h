#pragma once
// A drawing board: a finger on it paints discs of the board's paint colour (chosen with the
// paint pots) into a canvas of RGB pixels, a brush item paints with its own colour, and the
// eraser clears a rectangle to the background colour. The board paints its own copy of its
// sprite's picture, uploaded at most once a frame, and keeps the canvas in its record.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "items/framework/BaseItem.h"

namespace play {

class PaintBoardItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(PaintBoardItem, items::BaseItem)

 public:
  // Texture pixels in one world unit.
  static constexpr float PIXELS_PER_UNIT = 100.0f;
  static constexpr int32_t DEFAULT_BRUSH_SIZE = 4;
  // A configured brush past this radius is taken as a fault (its disc would cost
  // 4 × radius² steps per stamp).
  static constexpr int32_t MAX_BRUSH_SIZE = 256;
  // Names of two boards of the scene's making that are never shown.
  static constexpr const char* HIDDEN_BOARD_A = "1447.paintboard3.PaintBoard3";
  static constexpr const char* HIDDEN_BOARD_B = "1329.paintboard2.PaintBoard2";

  // The board's own sprite over its own texture (a sheet's texture is shared by its sprites
  // and by every board of a kind, so the board never paints into it).
  std::shared_ptr<engine::Sprite> sprite;
  std::shared_ptr<engine::Texture> texture;
  int32_t texWidth = 0;
  int32_t texHeight = 0;
  int32_t boardWidth = 0;
  int32_t boardHeight = 0;
  int32_t brushSize = DEFAULT_BRUSH_SIZE;
  float boardX = 0.0f;
  float boardY = 0.0f;
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  // texWidth × texHeight × 3 bytes: R, G, B, row 0 at the bottom.
  std::vector<uint8_t> pixels;
  bool textureNeedsUpdate = false;
  int32_t clrFingerId = -1;
  engine::Color32 paintColor{0, 0, 0, 255};
  engine::Vector2 oldUV;
  engine::Vector2 curUV;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Only the upload: the board is not dragged.
  void LateUpdate() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchMove(scene::TouchEventData& touchEventData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
  void PackData(nlohmann::ordered_json& obj) override;

  void UpdateTexture();
  void PaintDown(scene::TouchEventData& data, engine::Color32 colour);
  void PaintMove(scene::TouchEventData& data, engine::Color32 colour);
  void PaintUp(scene::TouchEventData& data, engine::Color32 colour);
  // The stroke step: from the last point to the finger.
  void Paint(scene::TouchEventData& data, engine::Color32 colour);
  void Paint(engine::Vector2 start, engine::Vector2 end, engine::Color32 colour);
  int32_t CheckPixelX(int32_t x) const;
  int32_t CheckPixelY(int32_t y) const;
  // Discs stamped along the integer line from start to end.
  void DrawLine(engine::Vector2 start, engine::Vector2 end, engine::Color32 colour);
  // A disc of radius brushSize, clipped to the texture.
  void DrawCircle(int32_t cx, int32_t cy, engine::Color32 colour);
  // The pixels from start up to but not including end on both axes.
  void DrawRect(engine::Vector2 start, engine::Vector2 end, engine::Color32 colour);
  // Clears the rectangle between two world points to the background colour.
  void Eraser(engine::Vector2 start, engine::Vector2 end);
  // The canvas pixel under a world point, clamped to 0..size.
  engine::Vector2 WorldToPixel(engine::Vector2 point) const;

  // The board of the first item-layer collider at `point` that belongs to one (the tools'
  // point query); null when there is none.
  static PaintBoardItem* BoardAt(engine::Vector2 point);

 private:
  // Makes the board's own texture from its sprite's picture; false without one.
  bool CopyPicture();
  // The canvas from the saved text when it decodes to exactly the canvas size.
  bool RestoreCanvas(const std::string& text);
  void NewCanvas();
  void WritePixel(int32_t x, int32_t y, engine::Color32 colour);
};

}  // namespace play
