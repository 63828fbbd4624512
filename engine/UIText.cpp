#include "engine/UIText.h"

#include <algorithm>
#include <cmath>

#include "engine/Graphics.h"
#include "engine/Material.h"
#include "engine/Node.h"
#include "engine/Texture.h"
#include "engine/UIUtf8.h"

namespace engine::ui {
namespace {

constexpr char32_t kNoBreakSpace = 0x00A0;

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Characters a line must not start with (closing punctuation).
bool IsNoStart(char32_t c) {
  static constexpr char32_t kList[] = {U'，', U'。', U'、', U'：', U'；', U'！', U'？', U'）', U'】', U'」', U'』',
                                       U'》', U'〉', U'”', U'’', U'…', U'·', U'～', U',',  U'.',  U':',  U';',
                                       U'!',  U'?',  U')',  U']',  U'}',  U'%'};
  return std::find(std::begin(kList), std::end(kList), c) != std::end(kList);
}

// Characters a line must not end with (opening brackets).
bool IsNoEnd(char32_t c) {
  static constexpr char32_t kList[] = {U'（', U'【', U'「', U'『', U'《', U'〈', U'“', U'‘', U'(', U'[', U'{'};
  return std::find(std::begin(kList), std::end(kList), c) != std::end(kList);
}

struct Cp {
  char32_t c;
  size_t begin;
  size_t end;
};

struct Range {
  size_t begin;
  size_t end;
};

int32_t Measure(const std::string& font, int32_t px, const std::string& s) {
  if (s.empty()) return 0;
  auto size = FontRaster::MeasureLine(font, px, s);
  return size ? size->width : 0;
}

// Breaks one paragraph (no line separators) [pb, pe) of `s`.
void BreakParagraph(const std::string& font, int32_t px, const std::string& s, size_t pb, size_t pe, int32_t wrap,
                    std::vector<Range>& out) {
  if (wrap < 0 || pb == pe) {
    out.push_back({pb, pe});
    return;
  }
  std::vector<Cp> cps;
  for (size_t i = pb; i < pe;) {
    size_t len = 1;
    char32_t c = utf8::Decode(s, i, len);
    cps.push_back({c, i, std::min(i + len, pe)});
    i += len;
  }
  auto canBreakBefore = [&](size_t k) {
    if (k == 0 || k >= cps.size()) return false;
    const char32_t prev = cps[k - 1].c;
    const char32_t cur = cps[k].c;
    if (IsSpace(cur)) return false;
    if (cur == kNoBreakSpace || prev == kNoBreakSpace) return false;
    if (IsSpace(prev)) return true;
    if (IsNoStart(cur) || IsNoEnd(prev)) return false;
    return IsCjk(cur) || IsCjk(prev);
  };
  // Segments: unbreakable runs with their trailing spaces.
  struct Segment {
    size_t first;    // code point index
    size_t content;  // end of the non-space part (code point index)
    size_t last;     // end including trailing spaces
  };
  std::vector<Segment> segments;
  size_t segStart = 0;
  for (size_t k = 1; k <= cps.size(); ++k) {
    if (k == cps.size() || canBreakBefore(k)) {
      size_t content = k;
      while (content > segStart && IsSpace(cps[content - 1].c)) --content;
      segments.push_back({segStart, content, k});
      segStart = k;
    }
  }
  auto bytes = [&](size_t fromCp, size_t toCp) {
    const size_t b = fromCp < cps.size() ? cps[fromCp].begin : pe;
    const size_t e = toCp < cps.size() ? cps[toCp].begin : pe;
    return std::string(s, b, e - b);
  };
  auto byteAt = [&](size_t cpIndex) { return cpIndex < cps.size() ? cps[cpIndex].begin : pe; };
  auto fits = [&](size_t from, size_t to) { return to <= from || Measure(font, px, bytes(from, to)) <= wrap; };

  size_t j = 0;
  size_t lineStart = 0;  // code point index; never inside trailing spaces
  while (j < segments.size()) {
    size_t k = j;
    size_t contentEnd = lineStart;
    size_t nextStart = lineStart;
    while (k < segments.size()) {
      const size_t candidate = std::max(segments[k].content, lineStart);
      if (!fits(lineStart, candidate)) break;
      contentEnd = candidate;
      nextStart = segments[k].last;
      ++k;
    }
    if (k > j) {
      // Spaces are dropped at a wrap, kept at the end of the paragraph (a caret goes there).
      if (k == segments.size()) contentEnd = nextStart;
      out.push_back({byteAt(lineStart), byteAt(contentEnd)});
      lineStart = nextStart;
      j = k;
      continue;
    }
    // One segment wider than the line: cut it between characters, at least one per line.
    const size_t end = segments[j].content;
    size_t cut = lineStart + 1;
    while (cut < end && fits(lineStart, cut + 1)) ++cut;
    if (cut >= end) {
      const bool lastSegment = j + 1 == segments.size();
      out.push_back({byteAt(lineStart), byteAt(lastSegment ? segments[j].last : cut)});
      lineStart = segments[j].last;
      ++j;
    } else {
      out.push_back({byteAt(lineStart), byteAt(cut)});
      lineStart = cut;
    }
  }
}

std::vector<Range> Layout(const std::string& font, int32_t px, const std::string& s, int32_t wrap) {
  std::vector<Range> out;
  size_t pb = 0;
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size()) {
      BreakParagraph(font, px, s, pb, i, wrap, out);
      break;
    }
    if (s[i] == '\r' || s[i] == '\n') {
      BreakParagraph(font, px, s, pb, i, wrap, out);
      if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
      pb = i + 1;
    }
  }
  return out;
}

int32_t HorizontalIndex(TextAnchor a) { return static_cast<int32_t>(a) % 3; }
int32_t VerticalIndex(TextAnchor a) { return static_cast<int32_t>(a) / 3; }

}  // namespace

Text::Text() { color = Color(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f); }

void Text::Reflect(TypeBuilder<Text>& t) {
  t.Property("text", &Text::GetText, &Text::SetText);
  t.Property("font", &Text::GetFont, &Text::SetFont);
  t.Property("fontSize", &Text::GetFontSize, &Text::SetFontSize);
  t.Property("alignment", &Text::GetAlignment, &Text::SetAlignment);
  t.Property("horizontalOverflow", &Text::GetHorizontalOverflow, &Text::SetHorizontalOverflow);
  t.Property("verticalOverflow", &Text::GetVerticalOverflow, &Text::SetVerticalOverflow);
  t.Property("lineSpacing", &Text::GetLineSpacing, &Text::SetLineSpacing);
}

void Text::SetText(const std::string& value) {
  if (value == text) return;
  text = value;
  MarkDirty();
}

void Text::SetFont(const std::string& path) {
  if (path == font) return;
  font = path;
  MarkDirty();
}

void Text::SetFontSize(int32_t value) {
  value = std::clamp(value, 1, FontRaster::kMaxPointSize);
  if (value == fontSize) return;
  fontSize = value;
  MarkDirty();
}

void Text::SetAlignment(TextAnchor value) {
  if (static_cast<int32_t>(value) < 0 || static_cast<int32_t>(value) > 8) value = TextAnchor::UpperLeft;
  if (value == alignment) return;
  alignment = value;
  MarkDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode value) {
  if (value == horizontalOverflow) return;
  horizontalOverflow = value;
  MarkDirty();
}

void Text::SetVerticalOverflow(VerticalWrapMode value) {
  if (value == verticalOverflow) return;
  verticalOverflow = value;
  MarkDirty();
}

void Text::SetLineSpacing(float value) {
  if (!std::isfinite(value)) return;
  if (value == lineSpacing) return;
  lineSpacing = value;
  MarkDirty();
}

const std::string& Text::FontPath() const {
  static const std::string kDefault = FontRaster::kDefaultFont;
  return font.empty() ? kDefault : font;
}

float Text::CurrentScale() const {
  const Canvas* c = GetCanvas();
  return c ? c->GetScaleFactor() : 1.0f;
}

std::vector<std::string> Text::BreakLines(const std::string& fontPath, int32_t px, const std::string& utf8,
                                          int32_t wrapWidth) {
  std::vector<std::string> out;
  for (const Range& r : Layout(fontPath, std::max(1, px), utf8, wrapWidth)) out.emplace_back(utf8, r.begin, r.end - r.begin);
  return out;
}

bool Text::NeedsRebuild(float canvasScale) const {
  if (dirty || canvasScale != builtScale) return true;
  const RectTransform* rt = GetRectTransform();
  const Vector2 size = rt ? rt->GetSize() : Vector2();
  return !(size == builtRectSize);
}

void Text::Rebuild(float scale) {
  if (!(scale > 0.0f) || !std::isfinite(scale)) scale = 1.0f;
  const RectTransform* rt = GetRectTransform();
  const Vector2 rectSize = rt ? rt->GetSize() : Vector2();
  dirty = false;
  builtScale = scale;
  builtRectSize = rectSize;

  const std::string& fontPath = FontPath();
  pixelSize = std::clamp(Mathf::RoundToInt(static_cast<float>(fontSize) * scale), 1, FontRaster::kMaxPointSize);
  const int32_t wrap = horizontalOverflow == HorizontalWrapMode::Wrap
                           ? std::max(1, static_cast<int32_t>(std::floor(rectSize.x * scale + 0.01f)))
                           : -1;
  std::vector<Range> ranges = Layout(fontPath, pixelSize, text, wrap);
  const int32_t lineHeight = std::max(1, FontRaster::LineHeight(fontPath, pixelSize).value_or(pixelSize));
  lineAdvance = static_cast<float>(lineHeight) * lineSpacing;
  if (verticalOverflow == VerticalWrapMode::Truncate && ranges.size() > 1 && lineAdvance > 0.0f) {
    const float room = rectSize.y * scale + 0.01f;
    size_t fit = 1;
    while (fit < ranges.size() && static_cast<float>(fit) * lineAdvance + static_cast<float>(lineHeight) <= room) ++fit;
    ranges.resize(fit);
  }

  lines.clear();
  lineTexts.clear();
  std::vector<engine::Image> images;
  blockWidth = 0;
  for (const Range& r : ranges) {
    Line line;
    line.text.assign(text, r.begin, r.end - r.begin);
    line.begin = r.begin;
    line.end = r.end;
    engine::Image img;
    if (!line.text.empty()) {
      if (auto rendered = FontRaster::RenderLine(fontPath, pixelSize, line.text)) img = std::move(*rendered);
    }
    line.width = img.Width();
    blockWidth = std::max(blockWidth, line.width);
    lineTexts.push_back(line.text);
    lines.push_back(std::move(line));
    images.push_back(std::move(img));
  }
  const int32_t count = static_cast<int32_t>(lines.size());
  blockHeight = count > 0 ? static_cast<int32_t>(std::ceil(static_cast<float>(count - 1) * lineAdvance)) + lineHeight : 0;
  const int32_t h = HorizontalIndex(alignment);
  for (Line& line : lines) {
    const int32_t spare = blockWidth - line.width;
    line.x = static_cast<float>(h == 0 ? 0 : (h == 1 ? spare / 2 : spare));
  }
  texture.reset();
  if (blockWidth > 0 && blockHeight > 0) {
    engine::Image block(blockWidth, blockHeight);
    for (size_t i = 0; i < lines.size(); ++i) {
      if (images[i].Empty()) continue;
      const int32_t y = Mathf::RoundToInt(static_cast<float>(i) * lineAdvance);
      block.Blend(images[i], static_cast<int32_t>(lines[i].x), y);
    }
    texture = Texture::FromImage(block);
  }
  onGeometryRebuilt.Invoke();
}

const std::vector<std::string>& Text::GetLayoutLines() {
  const float scale = CurrentScale();
  if (NeedsRebuild(scale)) Rebuild(scale);
  return lineTexts;
}

float Text::GetPreferredWidth() {
  int32_t widest = 0;
  for (const std::string& line : BreakLines(FontPath(), fontSize, text, -1)) {
    widest = std::max(widest, Measure(FontPath(), fontSize, line));
  }
  return static_cast<float>(widest);
}

float Text::GetPreferredHeight() {
  const RectTransform* rt = GetRectTransform();
  const int32_t wrap = horizontalOverflow == HorizontalWrapMode::Wrap && rt
                           ? std::max(1, static_cast<int32_t>(std::floor(rt->GetSize().x + 0.01f)))
                           : -1;
  const size_t count = Layout(FontPath(), fontSize, text, wrap).size();
  const int32_t lineHeight = std::max(1, FontRaster::LineHeight(FontPath(), fontSize).value_or(fontSize));
  return static_cast<float>(count - 1) * static_cast<float>(lineHeight) * lineSpacing + static_cast<float>(lineHeight);
}

void Text::SetCaret(bool visible, int32_t index, const Color& c, float width) {
  caretVisible = visible;
  caretIndex = std::max(0, index);
  caretColor = c;
  caretWidth = width > 0.0f ? width : 1.0f;
}

void Text::SetMarkedRange(int32_t begin, int32_t end) {
  markBegin = std::max(0, begin);
  markEnd = std::max(markBegin, end);
}

void Text::Draw(GraphicsSystem& graphics, float groupAlpha) {
  const RectTransform* rt = GetRectTransform();
  if (!rt || lines.empty() || !(builtScale > 0.0f)) return;
  const Rect rect = rt->GetRect();
  const float s = builtScale;
  const float bw = static_cast<float>(blockWidth) / s;
  const float bh = static_cast<float>(blockHeight) / s;
  const int32_t h = HorizontalIndex(alignment);
  const int32_t v = VerticalIndex(alignment);
  float x0 = h == 0 ? rect.xMin() : (h == 1 ? rect.center().x - bw * 0.5f : rect.xMax() - bw);
  float y0 = v == 0 ? rect.yMax() - bh : (v == 1 ? rect.center().y - bh * 0.5f : rect.yMin());
  // Whole screen pixels keep the glyphs sharp when the node is not turned.
  const Affine2D& m = GetNode()->GetWorldMatrix();
  if (m.b == 0.0f && m.c == 0.0f && m.a != 0.0f && m.d != 0.0f) {
    const Vector3 w = m.Apply(Vector3(x0, y0, 0.0f));
    x0 += (std::round(w.x) - w.x) / m.a;
    y0 += (std::round(w.y) - w.y) / m.d;
  }
  const Color c = DrawColor(groupAlpha);
  if (texture && c.a > 0.0f) {
    DrawLocalQuad(graphics, texture.get(), Rect(x0, y0, bw, bh), Rect(0.0f, 0.0f, 1.0f, 1.0f), c, material.get());
  }
  Color cc = caretColor;
  cc.a *= groupAlpha;
  const float lineHeight = bh - static_cast<float>(lines.size() - 1) * lineAdvance / s;
  if (markEnd > markBegin) {
    const size_t from = utf8::ByteOffset(text, markBegin);
    const size_t to = utf8::ByteOffset(text, markEnd);
    for (size_t i = 0; i < lines.size(); ++i) {
      const Line& line = lines[i];
      const size_t a = std::max(from, line.begin);
      const size_t b = std::min(to, line.end);
      if (a >= b) continue;
      const float left = x0 + (line.x + static_cast<float>(Measure(FontPath(), pixelSize, text.substr(line.begin, a - line.begin)))) / s;
      const float right = x0 + (line.x + static_cast<float>(Measure(FontPath(), pixelSize, text.substr(line.begin, b - line.begin)))) / s;
      const float bottom = y0 + bh - static_cast<float>(i) * lineAdvance / s - lineHeight;
      DrawLocalQuad(graphics, nullptr, Rect(left, bottom + 1.0f / s, right - left, 1.0f / s), Rect(0, 0, 1, 1), cc, nullptr);
    }
  }
  if (!caretVisible) return;
  // The line holding the caret: the last one starting at or before it.
  const size_t offset = utf8::ByteOffset(text, caretIndex);
  size_t li = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].begin <= offset) li = i;
  }
  const Line& line = lines[li];
  const size_t upto = std::clamp(offset, line.begin, line.end);
  const int32_t prefix = Measure(FontPath(), pixelSize, text.substr(line.begin, upto - line.begin));
  float lineLeft = line.x;
  if (line.width == 0 && blockWidth == 0) lineLeft = 0.0f;
  const float cx = x0 + (lineLeft + static_cast<float>(prefix)) / s;
  const float top = y0 + bh - static_cast<float>(li) * lineAdvance / s;
  const float bottom = top - lineHeight;
  DrawLocalQuad(graphics, nullptr, Rect(cx, bottom, caretWidth, top - bottom), Rect(0.0f, 0.0f, 1.0f, 1.0f), cc, nullptr);
}

}  // namespace engine::ui
