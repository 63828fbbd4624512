/*
 * Checks text rendering by counting pixels instead of comparing with stored pictures. Each
 * rendered line is boiled down to how many pixels have ink, how many are partly transparent and
 * which colours occur, and those figures are held against bounds taken from the point size. The
 * renderer keeps opened fonts in a cache shared between calls, so one test renders before and
 * after clearing it. Failures come back as empty optionals and leave one logged error each.
 */
#include "engine/FontRaster.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace {

using engine::Color32;
using engine::FontRaster;
using engine::Image;

struct Ink {
  int32_t inked = 0;       // pixels with any alpha
  int32_t partial = 0;     // pixels with alpha strictly between 0 and 255
  std::set<uint32_t> rgb;  // colours of inked pixels
};

// Fully transparent pixels are skipped before their colour is read, so the background cannot add a
// stray entry to the set.
Ink Measure(const Image& image) {
  Ink ink;
  for (int32_t y = 0; y < image.Height(); ++y) {
    for (int32_t x = 0; x < image.Width(); ++x) {
      Color32 c = image.GetPixel(x, y);
      if (c.a == 0) continue;
      ++ink.inked;
      if (c.a < 255) ++ink.partial;
      ink.rgb.insert((uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b);
    }
  }
  return ink;
}

TEST(FontRasterTest, RendersCjkTextAntiAliasedInTheGivenColour) {
  std::optional<Image> image = FontRaster::RenderLine(FontRaster::kDefaultFont, 32, "你好", Color32(200, 30, 40, 255));
  ASSERT_TRUE(image.has_value());
  std::optional<int32_t> lineHeight = FontRaster::LineHeight(FontRaster::kDefaultFont, 32);
  ASSERT_TRUE(lineHeight.has_value());
  // The height comes from the font, not from the glyphs drawn, so lines with different text stack
  // evenly.
  EXPECT_EQ(image->Height(), *lineHeight);
  // Two full-width glyphs at 32 points are roughly 64 pixels wide.
  EXPECT_GT(image->Width(), 50);
  EXPECT_LT(image->Width(), 80);
  Ink ink = Measure(*image);
  int32_t area = image->Width() * image->Height();
  EXPECT_GT(ink.inked, area / 10);  // strokes, not a blank box...
  EXPECT_LT(ink.inked, area * 9 / 10);  // ...and not a filled one
  EXPECT_GT(ink.partial, 0);            // anti-aliased edges
  // 200, 30, 40 packs to 0xc81e28. A single entry means that edge pixels vary in alpha only and
  // are not blended towards another colour.
  EXPECT_EQ(ink.rgb, (std::set<uint32_t>{0xc81e28}));

  // Same text, same pixels: cached font or not.
  std::optional<Image> again = FontRaster::RenderLine(FontRaster::kDefaultFont, 32, "你好", Color32(200, 30, 40, 255));
  ASSERT_TRUE(again.has_value());
  EXPECT_TRUE(*again == *image);
  FontRaster::ClearCache();
  std::optional<Image> reopened = FontRaster::RenderLine(FontRaster::kDefaultFont, 32, "你好", Color32(200, 30, 40, 255));
  ASSERT_TRUE(reopened.has_value());
  EXPECT_TRUE(*reopened == *image);
}

TEST(FontRasterTest, WrappedTextBreaksIntoLinesWithinTheWidth) {
  const std::string text = "小朋友们一起去学校上课吧";
  std::optional<Image> line = FontRaster::RenderLine(FontRaster::kDefaultFont, 20, text);
  // Twelve glyphs of about 20 pixels need some 240 pixels; at most four fit into 90, which gives
  // at least three lines.
  std::optional<Image> wrapped = FontRaster::RenderWrapped(FontRaster::kDefaultFont, 20, text, 90);
  std::optional<Image> newline = FontRaster::RenderWrapped(FontRaster::kDefaultFont, 20, "上\n下", 0);
  ASSERT_TRUE(line && wrapped && newline);
  EXPECT_LE(wrapped->Width(), 90);
  EXPECT_GE(wrapped->Height(), line->Height() * 3);
  EXPECT_GE(newline->Height(), line->Height() * 2);
  std::optional<FontRaster::Size> size = FontRaster::MeasureLine(FontRaster::kDefaultFont, 20, text);
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->width, line->Width());
}

TEST(FontRasterTest, BadFontOrSizeFailsCleanly) {
  std::vector<std::string> errors;
  // The listener refers to the local vector, so it has to be removed before the test returns. The
  // checks in between are EXPECTs, which carry on after a failure and still reach the removal.
  engine::Log::SetListener([&](engine::LogLevel level, const std::string& message) {
    if (level == engine::LogLevel::Error) errors.push_back(message);
  });
  EXPECT_FALSE(FontRaster::RenderLine("/nonexistent/font.ttf", 20, "abc").has_value());
  EXPECT_FALSE(FontRaster::RenderWrapped("/nonexistent/font.ttf", 20, "abc", 50).has_value());
  EXPECT_FALSE(FontRaster::RenderLine(__FILE__, 20, "abc").has_value());  // not a font
  EXPECT_FALSE(FontRaster::RenderLine(FontRaster::kDefaultFont, 0, "abc").has_value());
  EXPECT_FALSE(FontRaster::MeasureLine(FontRaster::kDefaultFont, FontRaster::kMaxPointSize + 1, "abc").has_value());
  engine::Log::SetListener(nullptr);
  ASSERT_EQ(errors.size(), 5u);
  EXPECT_NE(errors[0].find("/nonexistent/font.ttf"), std::string::npos);
  // Empty text is not an error: the optional holds an image without pixels.
  std::optional<Image> empty = FontRaster::RenderLine(FontRaster::kDefaultFont, 20, "");
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->Empty());
}

}  // namespace
