#pragma once
// Sprite sheets: a text description (.sheet) of a canvas and named sprites drawn from simple
// shapes, rendered into one RGBA image plus a JSON list of the sprites' rectangles.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Math.h"
#include "tools/contentc/SourceText.h"

namespace contentc {

// A solid colour or a linear gradient through evenly spaced colour stops.
struct Paint {
  enum class Kind : int32_t { None = 0, Solid = 1, Linear = 2 };
  Kind kind = Kind::None;
  std::vector<engine::Color32> stops;  // one for Solid, two or more for Linear
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;  // gradient line, sprite pixels

  bool Visible() const { return kind != Kind::None; }
  engine::Color32 At(float x, float y) const;
};

struct Shape {
  enum class Kind : int32_t { Box = 0, Ellipse = 1, Polygon = 2, Line = 3, Text = 4 };
  Kind kind = Kind::Box;
  int32_t line = 0;
  // Box: x, y, w, h, radius. Ellipse: centre cx, cy and radii rx, ry.
  float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f, radius = 0.0f;
  // Polygon (closed) and Line (open polyline) points.
  std::vector<std::pair<float, float>> points;
  Paint fill;
  Paint stroke;
  float strokeWidth = 1.0f;
  // Text: anchor (x, y), size in points, alignment -1/0/1, wrap width (0: none).
  std::string text;
  std::string font;
  int32_t fontSize = 16;
  int32_t align = 0;
  int32_t valign = 0;
  int32_t wrap = 0;
};

struct SpriteDef {
  std::string name;
  int32_t line = 0;
  int32_t x = 0, y = 0, w = 0, h = 0;  // on the canvas, y from the top
  float pivotX = 0.5f, pivotY = 0.5f;  // fractions of the sprite, y from the bottom
  float ppu = 100.0f;
  std::vector<Shape> shapes;
};

struct SheetDef {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<SpriteDef> sprites;
};

struct SheetOutput {
  engine::Image image;
  std::string spritesJson;  // the .png.sprites sidecar
};

// Largest canvas side a sheet may ask for.
constexpr int32_t kMaxSheetSide = 4096;

// Parses .sheet text; throws SourceError on the first fault.
SheetDef ParseSheet(const std::string& text);
// Draws every sprite; throws SourceError when a text label cannot be rendered.
SheetOutput RenderSheet(const SheetDef& sheet);
// The sidecar JSON: [{"name","x","y","w","h","pivotX","pivotY","ppu"}, ...] in sheet order.
std::string SpritesJson(const SheetDef& sheet);

}  // namespace contentc
