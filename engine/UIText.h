#pragma once
// A UI label: UTF-8 text rasterised with a TrueType font (the CJK font by default), placed
// in the node's rectangle by its alignment and tinted by the colour.
//
// Lines break at "\r\n", "\n" and "\r". With wrapping on, a line also breaks where the next
// word would pass the rectangle's width: at ordinary spaces (dropped at the break), and
// between CJK characters (not before closing punctuation such as "，" or "。"). A no-break
// space (U+00A0) never breaks. A word wider than the rectangle is cut between characters.
//
// The text is rasterised at the canvas's pixel scale, so it stays sharp at any window size.
// The rebuild happens before drawing, when the text, the font, the size, the layout or the
// rectangle changed; listeners of onGeometryRebuilt run right after each rebuild (a listener
// may set the text again; it settles within the frame).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/FontRaster.h"
#include "engine/UI.h"
#include "engine/UIEvents.h"

namespace engine::ui {

enum class TextAnchor : int32_t {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

enum class HorizontalWrapMode : int32_t { Wrap = 0, Overflow = 1 };
// Truncate drops the lines below the rectangle (the first line always shows).
enum class VerticalWrapMode : int32_t { Truncate = 0, Overflow = 1 };

class Text : public Graphic {
  ENGINE_COMPONENT(Text, Graphic)

 public:
  Text();

  const std::string& GetText() const { return text; }
  void SetText(const std::string& value);
  // A font file path; empty means the default CJK font.
  const std::string& GetFont() const { return font; }
  void SetFont(const std::string& path);
  // In canvas units (pixels at scale 1); clamped to 1..FontRaster::kMaxPointSize.
  int32_t GetFontSize() const { return fontSize; }
  void SetFontSize(int32_t value);
  TextAnchor GetAlignment() const { return alignment; }
  void SetAlignment(TextAnchor value);
  HorizontalWrapMode GetHorizontalOverflow() const { return horizontalOverflow; }
  void SetHorizontalOverflow(HorizontalWrapMode value);
  VerticalWrapMode GetVerticalOverflow() const { return verticalOverflow; }
  void SetVerticalOverflow(VerticalWrapMode value);
  // Line advance as a multiple of the font's line height.
  float GetLineSpacing() const { return lineSpacing; }
  void SetLineSpacing(float value);

  // Size the text wants, in canvas units: the widest line unwrapped, and the height of the
  // lines wrapped at the rectangle's width.
  float GetPreferredWidth();
  float GetPreferredHeight();

  // The lines as laid out by the last rebuild (rebuilt first when out of date).
  const std::vector<std::string>& GetLayoutLines();

  // Runs after every rebuild of the text's geometry.
  UIEvent<> onGeometryRebuilt;

  // A caret drawn after the character at `index` (code points into the text); text fields
  // use it. `width` is in canvas units.
  void SetCaret(bool visible, int32_t index, const Color& caretColor, float width);
  // Underlines code points [begin, end) in the caret colour (text being composed); an empty
  // range draws nothing.
  void SetMarkedRange(int32_t begin, int32_t end);

  // The lines that `utf8` breaks into at `pixelSize`, no line wider than `wrapWidth` pixels
  // (no wrapping when wrapWidth < 0).
  static std::vector<std::string> BreakLines(const std::string& fontPath, int32_t pixelSize, const std::string& utf8,
                                             int32_t wrapWidth);

  void Draw(GraphicsSystem& graphics, float groupAlpha) override;
  void Rebuild(float canvasScale) override;
  bool NeedsRebuild(float canvasScale) const override;

 private:
  const std::string& FontPath() const;
  float CurrentScale() const;
  void MarkDirty() { dirty = true; }

  std::string text;
  std::string font;
  int32_t fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1.0f;

  // Built geometry.
  struct Line {
    std::string text;
    size_t begin = 0;  // byte range in `text` (separators excluded)
    size_t end = 0;
    float x = 0.0f;  // pixels from the block's left edge
    int32_t width = 0;
  };
  bool dirty = true;
  float builtScale = 0.0f;
  Vector2 builtRectSize;
  std::vector<Line> lines;
  std::vector<std::string> lineTexts;
  std::shared_ptr<Texture> texture;
  int32_t blockWidth = 0;   // pixels
  int32_t blockHeight = 0;  // pixels
  float lineAdvance = 0.0f; // pixels
  int32_t pixelSize = 0;

  bool caretVisible = false;
  int32_t caretIndex = 0;
  Color caretColor = Color::Black();
  float caretWidth = 1.0f;
  int32_t markBegin = 0;
  int32_t markEnd = 0;
};

}  // namespace engine::ui
