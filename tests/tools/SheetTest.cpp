/*
 * Checks the text format for sprite sheets from parsing to pixels. Most tests give a short sheet
 * to Render(), which parses and draws it, and then look at single pixels or count the painted ones
 * in a rectangle. Shape coordinates are relative to their sprite, so the tests add the sprite's
 * corner to find a pixel on the canvas. The last test stops at the parser and checks the line and
 * message of its errors.
 */
#include "tools/contentc/Sheet.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using contentc::ParseSheet;
using contentc::RenderSheet;
using contentc::SheetOutput;
using contentc::SourceError;
using engine::Color32;

// A bad sheet leaves here as a SourceError thrown by the parser and fails the test that called.
SheetOutput Render(const std::string& text) { return RenderSheet(ParseSheet(text)); }

// Counts pixels with some alpha, faint edge pixels included. x1 and y1 are exclusive, so 0, 0, 20,
// 20 covers exactly a 20x20 sprite.
int32_t CountInked(const engine::Image& image, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  int32_t n = 0;
  for (int32_t y = y0; y < y1; ++y) {
    for (int32_t x = x0; x < x1; ++x) n += image.GetPixel(x, y).a > 0 ? 1 : 0;
  }
  return n;
}

TEST(SheetTest, SpritesLandInTheirRectanglesWithTheirPivots) {
  SheetOutput out = Render(
      "canvas 48 20\n"
      "ppu 50\n"
      "sprite red 0 0 20 20\n"
      "box 2 4 10 6 fill=#ff0000\n"
      "sprite blue 20 0 20 20 pivot=0.5,0 ppu=100\n"
      "ellipse 10 10 8 fill=#0000ff\n"
      "sprite spare 40 12 8 8\n"
      "box 0 0 8 8 fill=white\n");
  const engine::Image& img = out.image;
  ASSERT_EQ(img.Width(), 48);
  ASSERT_EQ(img.Height(), 20);
  // The box covers whole pixels x 2..11, y 4..9 of the first sprite: crisp, nothing beside.
  EXPECT_EQ(img.GetPixel(2, 4), Color32(255, 0, 0, 255));
  EXPECT_EQ(img.GetPixel(11, 9), Color32(255, 0, 0, 255));
  EXPECT_EQ(img.GetPixel(1, 4).a, 0);
  EXPECT_EQ(img.GetPixel(12, 9).a, 0);
  EXPECT_EQ(img.GetPixel(2, 10).a, 0);
  // 10 x 6 = 60 pixels; a blurred edge would add faint ones and raise the count.
  EXPECT_EQ(CountInked(img, 0, 0, 20, 20), 60);
  // The circle is centred at canvas (30, 10): solid there, soft at its edge, empty outside.
  EXPECT_EQ(img.GetPixel(30, 10), Color32(0, 0, 255, 255));
  EXPECT_EQ(img.GetPixel(20, 0).a, 0);
  uint8_t edge = img.GetPixel(37, 10).a;  // 7.5 px from the centre of an 8 px circle
  EXPECT_GT(edge, 0);
  EXPECT_LT(edge, 255);
  // The corner of the spare sprite, at its own 0,0. The pixel above it, checked next, belongs to
  // no sprite.
  EXPECT_EQ(img.GetPixel(40, 12), Color32(255, 255, 255, 255));
  EXPECT_EQ(img.GetPixel(40, 11).a, 0);

  nlohmann::json sprites = nlohmann::json::parse(out.spritesJson);
  ASSERT_EQ(sprites.size(), 3u);
  // Without its own settings the sprite gets the pivot 0.5, 0.5 and the sheet's ppu of 50; the
  // blue one replaces both pivot and ppu.
  EXPECT_EQ(sprites[0], nlohmann::json::parse(R"({"name":"red","x":0,"y":0,"w":20,"h":20,"pivotX":0.5,"pivotY":0.5,"ppu":50})"));
  EXPECT_EQ(sprites[1], nlohmann::json::parse(R"({"name":"blue","x":20,"y":0,"w":20,"h":20,"pivotX":0.5,"pivotY":0,"ppu":100})"));
  EXPECT_EQ(sprites[2]["y"], 12);
}

TEST(SheetTest, ShapesAreClippedToTheirSprite) {
  SheetOutput out = Render(
      "canvas 20 10\n"
      "sprite a 0 0 10 10\n"
      "ellipse 10 5 9 fill=red\n"  // half of it would spill into b
      "sprite b 10 0 10 10\n");
  // Shows that the ellipse was cut and not dropped: its centre lies on the seam at x = 10, so one
  // half still belongs to the first sprite.
  EXPECT_GT(CountInked(out.image, 0, 0, 10, 10), 20);
  EXPECT_EQ(CountInked(out.image, 10, 0, 20, 10), 0);
}

TEST(SheetTest, StrokesGradientsPolygonsAndLines) {
  SheetOutput out = Render(
      "canvas 100 20\n"
      "sprite ring 0 0 20 20\n"
      "ellipse 10 10 7 stroke=#00ff00 stroke-width=2\n"
      "sprite ramp 20 0 40 20\n"
      "box 0 0 40 20 fill=linear(0,0,40,0,#000000,#ffffff)\n"
      "sprite tri 60 0 20 20\n"
      "polygon 0,0 20,0 0,20 fill=#ffff00\n"
      "sprite bar 80 0 20 20\n"
      "line 2,10 18,10 stroke=black stroke-width=4\n");
  const engine::Image& img = out.image;
  EXPECT_EQ(img.GetPixel(10, 10).a, 0);  // a ring is hollow
  EXPECT_EQ(img.GetPixel(16, 10), Color32(0, 255, 0, 255));  // 6.5 px out: inside the 6..8 px band
  // The pixel's centre is 9.5 px from the middle of the ring, beyond the outer edge at 8.
  EXPECT_EQ(img.GetPixel(19, 10).a, 0);
  // The ramp covers canvas columns 20 to 59, so these are its first and last columns and the one
  // just right of its middle.
  Color32 left = img.GetPixel(20, 10), right = img.GetPixel(59, 10), middle = img.GetPixel(40, 10);
  EXPECT_LT(left.r, 10);
  EXPECT_GT(right.r, 245);
  // The pixel centre is 20.5 px along a 40 px ramp: 20.5 / 40 x 255 is about 131.
  EXPECT_NEAR(middle.r, 131, 4);
  EXPECT_EQ(img.GetPixel(63, 3), Color32(255, 255, 0, 255));  // inside the triangle
  // The long side runs where x + y = 20 in sprite coordinates; this pixel's centre has 17.5 + 17.5
  // = 35.
  EXPECT_EQ(img.GetPixel(77, 17).a, 0);                       // beyond its long side
  EXPECT_EQ(img.GetPixel(90, 10), Color32(0, 0, 0, 255));
  // The 4 px line around y = 10 covers rows 8 to 11, so row 6 stays empty.
  EXPECT_EQ(img.GetPixel(90, 6).a, 0);
  EXPECT_EQ(img.GetPixel(0, 10).a, 0);  // round cap ends 2 px before the canvas edge
}

TEST(SheetTest, TextLabelInkStaysInsideItsSprite) {
  SheetOutput out = Render(
      "canvas 128 64\n"
      "sprite label 0 0 64 64\n"
      "text 32 32 \"你好\" size=28 fill=#ff0000\n"
      "sprite empty 64 0 64 64\n");
  int32_t inked = CountInked(out.image, 0, 0, 64, 64);
  // The limits are wide because the exact ink depends on the font's glyphs: enough to prove that
  // text was drawn, yet less than half of the sprite.
  EXPECT_GT(inked, 150);
  EXPECT_LT(inked, 64 * 64 / 2);
  EXPECT_EQ(CountInked(out.image, 64, 0, 128, 64), 0);
  // Centred: about as much ink left of the middle as right of it.
  int32_t leftInk = CountInked(out.image, 0, 0, 32, 64), rightInk = CountInked(out.image, 32, 0, 64, 64);
  EXPECT_NEAR(leftInk, rightInk, inked / 4);
  // Text of size 28 centred at y = 32 reaches up to about row 18, so the top ten rows must be
  // empty.
  EXPECT_EQ(CountInked(out.image, 0, 0, 64, 10), 0);
}

// A sprite line without a rectangle takes the whole canvas, here 30x12.
TEST(SheetTest, OneSpriteSheetCoversTheCanvas) {
  contentc::SheetDef sheet = ParseSheet("canvas 30 12\nsprite whole\nbox 0 0 30 12 fill=gray\n");
  ASSERT_EQ(sheet.sprites.size(), 1u);
  EXPECT_EQ(sheet.sprites[0].w, 30);
  EXPECT_EQ(sheet.sprites[0].h, 12);
}

TEST(SheetTest, ErrorsGiveTheLine) {
  struct Case {
    std::string text;
    // Zero when the error belongs to the sheet as a whole, as with an empty sheet or one without a
    // sprite.
    int32_t line;
    std::string message;
  };
  // Several cases sit just past a rule: 4 + 8 = 12 does not fit in a side of 8, sprites at 0 and 2
  // with size 4 share columns 2 and 3, and a gradient with one colour lacks its second.
  const std::vector<Case> cases = {
      {"canvas 8 8\nsprite a\ncircel 4 4 2 fill=red\n", 3, "unknown shape 'circel'"},
      {"sprite a\n", 1, "the sheet must start with 'canvas WIDTH HEIGHT'"},
      {"# nothing\n", 0, "empty sheet"},
      {"canvas 8 8\n", 0, "the sheet has no sprite"},
      {"canvas 8 8\nbox 0 0 2 2 fill=red\n", 2, "shape 'box' before the first sprite"},
      {"canvas 8 8\nsprite a 4 4 8 8\n", 2, "sprite 'a' does not fit in the 8x8 canvas"},
      {"canvas 8 8\nsprite a 0 0 4 4\nsprite b 2 2 4 4\n", 3, "sprite 'b' overlaps sprite 'a'"},
      {"canvas 8 8\nsprite a 0 0 4 4\nsprite a 4 4 4 4\n", 3, "sprite 'a' defined twice"},
      {"canvas 8 8\nsprite a\nbox 0 0 2 2 fill=#12345\n", 3, "bad colour '#12345'"},
      {"canvas 8 8\nsprite a\nbox 0 0 2 2 fill=reddish\n", 3, "unknown colour 'reddish'"},
      {"canvas 8 8\nsprite a\nbox 0 0 2 2 colour=red\n", 3, "unknown attribute 'colour' for 'box'"},
      {"canvas 8 8\nsprite a\nbox 0 0 2 2\n", 3, "'box' draws nothing: give fill= or stroke="},
      {"canvas 8 8\nsprite a\nbox 0 0 two 2 fill=red\n", 3, "bad number 'two' for box width"},
      {"canvas 8 8\nsprite a\npolygon 0,0 1,1 fill=red\n", 3, "usage: polygon"},
      {"canvas 8 8\nsprite a\ntext 1 1 \"hi\n", 3, "unterminated quoted text"},
      {"canvas 8 8\nsprite a\ntext 1 1 \"hi\" font=nothere.ttf\n", 3, "font file not found"},
      {"canvas 9000 8\n", 1, "canvas sides must be 1 to 4096"},
      {"canvas 8 8\nsprite a\nbox 0 0 2 2 fill=linear(0,0,1,1,red)\n", 3, "linear(x0,y0,x1,y1,colour,colour...)"},
  };
  for (const Case& c : cases) {
    try {
      // Parsing alone must find these errors, the missing font file included, so nothing is
      // rendered.
      ParseSheet(c.text);
      // Reached only if nothing was thrown. It records the failure and lets the loop go on to the
      // remaining cases.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const SourceError& e) {
      EXPECT_EQ(e.line, c.line) << c.text;
      EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message) << e.what();
    }
  }
}

}  // namespace
