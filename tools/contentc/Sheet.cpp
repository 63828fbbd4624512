/*
 * Turns a text description of a sprite sheet into one image plus a JSON list of the sprites in it.
 * ParseSheet reads the directives in a single pass, keeping the canvas size and the running
 * defaults, and attaches each shape to the sprite named last before it. RenderSheet then paints
 * the sprites and their shapes in source order, so later shapes cover earlier ones, and appends
 * the JSON. Shape, gradient and text coordinates are pixels relative to the sprite's top left
 * corner, with y growing downwards; the sprite's own position is added only when a pixel is
 * written. Bad input is reported by throwing SourceError at the first problem, so parsing yields
 * either a complete sheet or nothing.
 */
#include "tools/contentc/Sheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <nlohmann/json.hpp>

#include "engine/FontRaster.h"

namespace contentc {
namespace {

constexpr float kPi = 3.14159265358979f;

// Shared by the shapes that have both an inside and an outline. A line accepts only the stroke
// keys and text only fill, so those two spell out their own lists.
const std::vector<std::string> kPaintKeys = {"fill", "stroke", "stroke-width"};

// Takes the list by value, so extending it for one shape leaves kPaintKeys as it was.
std::vector<std::string> With(std::vector<std::string> keys, std::initializer_list<std::string> more) {
  keys.insert(keys.end(), more);
  return keys;
}

// Accepts "none", "linear(...)" or a single colour. Any text that is not one of the first two goes
// to ParseColor as a solid colour, so a misspelt gradient is reported as a bad colour.
Paint ParsePaint(const std::string& text, int32_t line) {
  Paint paint;
  if (text == "none") return paint;
  const std::string prefix = "linear(";
  if (text.rfind(prefix, 0) == 0) {
    if (text.back() != ')') throw SourceError(line, "gradient '" + text + "' lacks its closing ')'");
    // Strips the prefix and the closing bracket, then splits at commas: "linear(0,0,0,8,A,B)"
    // gives six parts, four for the gradient line and two colour stops. Six is therefore the least
    // that makes a gradient.
    std::vector<std::string> args = Split(text.substr(prefix.size(), text.size() - prefix.size() - 1), ',');
    if (args.size() < 6) {
      throw SourceError(line, "linear(x0,y0,x1,y1,colour,colour...) needs a line and at least two colours");
    }
    paint.kind = Paint::Kind::Linear;
    paint.x0 = ParseFloat(args[0], line, "gradient x0");
    paint.y0 = ParseFloat(args[1], line, "gradient y0");
    paint.x1 = ParseFloat(args[2], line, "gradient x1");
    paint.y1 = ParseFloat(args[3], line, "gradient y1");
    // Stops carry no positions of their own; Paint::At spaces them evenly along the line in this
    // order.
    for (size_t i = 4; i < args.size(); ++i) paint.stops.push_back(ParseColor(args[i], line));
    return paint;
  }
  paint.kind = Paint::Kind::Solid;
  paint.stops.push_back(ParseColor(text, line));
  return paint;
}

// An attribute that is absent leaves the shape's present value alone. With needsSomething set, a
// shape whose fill and stroke are both invisible is an error, which also catches fill=none given
// without a stroke.
void ParsePaints(const SourceLine& l, Shape& shape, bool needsSomething) {
  if (auto fill = l.Attribute("fill")) shape.fill = ParsePaint(*fill, l.number);
  if (auto stroke = l.Attribute("stroke")) shape.stroke = ParsePaint(*stroke, l.number);
  if (auto width = l.Attribute("stroke-width")) {
    shape.strokeWidth = ParseFloat(*width, l.number, "stroke-width");
    if (shape.strokeWidth <= 0.0f) throw SourceError(l.number, "stroke-width must be above 0");
  }
  if (needsSomething && !shape.fill.Visible() && !shape.stroke.Visible()) {
    throw SourceError(l.number, "'" + l.Directive() + "' draws nothing: give fill= or stroke=");
  }
}

// Both limits are inclusive. Callers index pos straight after this, so it has to run before the
// first pos[...].
void NeedCount(const SourceLine& l, const std::vector<std::string>& pos, size_t min, size_t max, const char* usage) {
  if (pos.size() < min || pos.size() > max) throw SourceError(l.number, std::string("usage: ") + usage);
}

// Returns -1, 0 or 1 for start, middle or end. DrawText relies on these values: (align + 1) / 2 is
// the share of the text's size by which it is shifted back from its anchor.
int32_t ParseAlign(const std::string& text, int32_t line, bool vertical) {
  if (!vertical) {
    if (text == "left") return -1;
    if (text == "center" || text == "centre") return 0;
    if (text == "right") return 1;
    throw SourceError(line, "align must be left, center or right, not '" + text + "'");
  }
  if (text == "top") return -1;
  if (text == "middle") return 0;
  if (text == "bottom") return 1;
  throw SourceError(line, "valign must be top, middle or bottom, not '" + text + "'");
}

// Only a lower limit is checked, as polygons and lines may have any number of points beyond it.
std::vector<std::pair<float, float>> ParsePoints(const SourceLine& l, const std::vector<std::string>& pos,
                                                 size_t minCount, const char* usage) {
  if (pos.size() < minCount) throw SourceError(l.number, std::string("usage: ") + usage);
  std::vector<std::pair<float, float>> points;
  for (const std::string& p : pos) points.push_back(ParsePoint(p, l.number, "a point"));
  return points;
}

// Builds one shape from its line. Each branch first rejects unknown attributes, then checks the
// argument count, then reads the numbers. Coordinates are not checked against the sprite's size,
// because drawing clips to the sprite.
Shape ParseShape(const SourceLine& l, const std::string& defaultFont) {
  const std::string& d = l.Directive();
  std::vector<std::string> pos = l.Positional();
  Shape s;
  s.line = l.number;
  if (d == "box") {
    l.CheckKeys(With(kPaintKeys, {"radius"}));
    NeedCount(l, pos, 4, 4, "box X Y W H [radius=R] fill=... stroke=...");
    s.kind = Shape::Kind::Box;
    s.x = ParseFloat(pos[0], l.number, "box x");
    s.y = ParseFloat(pos[1], l.number, "box y");
    s.w = ParseFloat(pos[2], l.number, "box width");
    s.h = ParseFloat(pos[3], l.number, "box height");
    if (s.w <= 0.0f || s.h <= 0.0f) throw SourceError(l.number, "box width and height must be above 0");
    // A negative radius becomes 0, a square corner. The upper limit is applied in BoxDistance,
    // which caps it at half the shorter side.
    if (auto r = l.Attribute("radius")) s.radius = std::max(0.0f, ParseFloat(*r, l.number, "radius"));
    ParsePaints(l, s, true);
  } else if (d == "ellipse") {
    l.CheckKeys(kPaintKeys);
    NeedCount(l, pos, 3, 4, "ellipse CX CY RX [RY] fill=... stroke=...");
    s.kind = Shape::Kind::Ellipse;
    s.x = ParseFloat(pos[0], l.number, "ellipse centre x");
    s.y = ParseFloat(pos[1], l.number, "ellipse centre y");
    s.w = ParseFloat(pos[2], l.number, "ellipse radius");
    // Without RY the shape is a circle, for which EllipseDistance has an exact formula.
    s.h = pos.size() > 3 ? ParseFloat(pos[3], l.number, "ellipse radius y") : s.w;
    if (s.w <= 0.0f || s.h <= 0.0f) throw SourceError(l.number, "ellipse radii must be above 0");
    ParsePaints(l, s, true);
  } else if (d == "polygon") {
    l.CheckKeys(kPaintKeys);
    s.kind = Shape::Kind::Polygon;
    s.points = ParsePoints(l, pos, 3, "polygon X,Y X,Y X,Y ... fill=... stroke=...");
    ParsePaints(l, s, true);
  } else if (d == "star") {
    l.CheckKeys(With(kPaintKeys, {"rotate"}));
    NeedCount(l, pos, 5, 5, "star CX CY OUTER INNER POINTS [rotate=DEG] fill=... stroke=...");
    float cx = ParseFloat(pos[0], l.number, "star centre x");
    float cy = ParseFloat(pos[1], l.number, "star centre y");
    float outer = ParseFloat(pos[2], l.number, "star outer radius");
    float inner = ParseFloat(pos[3], l.number, "star inner radius");
    int32_t count = ParseInt(pos[4], l.number, "star points");
    if (count < 2 || count > 64) throw SourceError(l.number, "a star has 2 to 64 points");
    if (outer <= 0.0f || inner <= 0.0f) throw SourceError(l.number, "star radii must be above 0");
    float rotate = 0.0f;
    if (auto r = l.Attribute("rotate")) rotate = ParseFloat(*r, l.number, "rotate");
    // A star is stored as a plain polygon, so drawing needs no case for it.
    s.kind = Shape::Kind::Polygon;
    // The first point faces up (y grows downwards on the canvas).
    for (int32_t i = 0; i < count * 2; ++i) {
      // Vertices alternate between the outer and inner radius, so there are twice as many as
      // points and the step is 180 / count degrees. With 5 points and no rotation the angles run
      // -90, -54, -18 and so on, and the first vertex is (cx, cy - outer). Since y grows
      // downwards, a positive rotate turns the star clockwise.
      float angle = (rotate - 90.0f) * kPi / 180.0f + static_cast<float>(i) * kPi / static_cast<float>(count);
      float r = i % 2 == 0 ? outer : inner;
      s.points.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    ParsePaints(l, s, true);
  } else if (d == "line") {
    l.CheckKeys({"stroke", "stroke-width"});
    s.kind = Shape::Kind::Line;
    s.points = ParsePoints(l, pos, 2, "line X,Y X,Y ... stroke=COLOUR [stroke-width=W]");
    // Passes false because a line has no fill to offer; the check below gives a message that asks
    // for the stroke alone, and also refuses stroke=none.
    ParsePaints(l, s, false);
    if (!s.stroke.Visible()) throw SourceError(l.number, "'line' needs stroke=COLOUR");
  } else if (d == "text") {
    l.CheckKeys({"fill", "size", "align", "valign", "font", "wrap"});
    NeedCount(l, pos, 3, 3, "text X Y \"TEXT\" [size=N] [fill=COLOUR] [align=...] [valign=...] [font=...] [wrap=W]");
    s.kind = Shape::Kind::Text;
    s.x = ParseFloat(pos[0], l.number, "text x");
    s.y = ParseFloat(pos[1], l.number, "text y");
    s.text = pos[2];
    if (s.text.empty()) throw SourceError(l.number, "empty text");
    // Opaque black is the default, so fill= may be left out for text.
    s.fill.kind = Paint::Kind::Solid;
    s.fill.stops = {engine::Color32(0, 0, 0, 255)};
    if (auto fill = l.Attribute("fill")) s.fill = ParsePaint(*fill, l.number);
    if (auto size = l.Attribute("size")) s.fontSize = ParseInt(*size, l.number, "size");
    // Checked after the optional attribute is read, so the default size passes through the same
    // test.
    if (s.fontSize < 1 || s.fontSize > 512) throw SourceError(l.number, "text size must be 1 to 512");
    if (auto a = l.Attribute("align")) s.align = ParseAlign(*a, l.number, false);
    if (auto a = l.Attribute("valign")) s.valign = ParseAlign(*a, l.number, true);
    // 0 means no wrapping, and negative widths are folded into it; DrawText then renders a single
    // line.
    if (auto w = l.Attribute("wrap")) s.wrap = std::max(0, ParseInt(*w, l.number, "wrap"));
    s.font = defaultFont;
    if (auto f = l.Attribute("font")) s.font = ResolveSystemFont(*f, l.number);
  } else {
    throw SourceError(l.number, "unknown shape '" + d + "'");
  }
  return s;
}

// Rectangles that only share an edge do not overlap: with x 0, w 32 beside x 32, w 32, the test 32
// < 32 fails. Sprites can thus be packed without gaps.
bool Overlaps(const SpriteDef& a, const SpriteDef& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

// Defaults are copied into each sprite and shape as it is read, so the result needs no later
// lookup. The order of directives matters: canvas first, then ppu and font, then sprites, each
// followed by its shapes.
SheetDef ParseSheet(const std::string& text) {
  SheetDef sheet;
  float defaultPpu = 100.0f;
  std::string defaultFont = engine::FontRaster::kDefaultFont;
  bool haveCanvas = false;
  for (const SourceLine& l : TokeniseSource(text)) {
    const std::string& d = l.Directive();
    std::vector<std::string> pos = l.Positional();
    if (d == "canvas") {
      l.CheckKeys({});
      if (haveCanvas) throw SourceError(l.number, "canvas given twice");
      NeedCount(l, pos, 2, 2, "canvas WIDTH HEIGHT");
      sheet.width = ParseInt(pos[0], l.number, "canvas width");
      sheet.height = ParseInt(pos[1], l.number, "canvas height");
      if (sheet.width < 1 || sheet.height < 1 || sheet.width > kMaxSheetSide || sheet.height > kMaxSheetSide) {
        throw SourceError(l.number, "canvas sides must be 1 to " + std::to_string(kMaxSheetSide));
      }
      haveCanvas = true;
      continue;
    }
    if (!haveCanvas) throw SourceError(l.number, "the sheet must start with 'canvas WIDTH HEIGHT'");
    if (d == "ppu" || d == "font") {
      l.CheckKeys({});
      // Keeps one default for the whole sheet; a change further down would otherwise affect only
      // the sprites and shapes after it.
      if (!sheet.sprites.empty()) throw SourceError(l.number, "'" + d + "' must come before the first sprite");
      NeedCount(l, pos, 1, 1, d == "ppu" ? "ppu PIXELS_PER_UNIT" : "font NAME");
      if (d == "ppu") {
        defaultPpu = ParseFloat(pos[0], l.number, "ppu");
        if (defaultPpu <= 0.0f) throw SourceError(l.number, "ppu must be above 0");
      } else {
        defaultFont = ResolveSystemFont(pos[0], l.number);
      }
      continue;
    }
    if (d == "sprite") {
      l.CheckKeys({"pivot", "ppu"});
      // Either the name alone, which makes the sprite cover the whole canvas, or the name with all
      // four rectangle values.
      if (pos.size() != 1 && pos.size() != 5) throw SourceError(l.number, "usage: sprite NAME [X Y W H] [pivot=PX,PY] [ppu=N]");
      SpriteDef sprite;
      sprite.name = pos[0];
      sprite.line = l.number;
      for (char c : sprite.name) {
        // The cast matters where char is signed: bytes of non-ASCII UTF-8 characters would be
        // negative there, compare below 0x20 and be refused.
        if (static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\') {
          throw SourceError(l.number, "sprite names may not hold quotes, backslashes or control characters");
        }
      }
      if (pos.size() == 5) {
        sprite.x = ParseInt(pos[1], l.number, "sprite x");
        sprite.y = ParseInt(pos[2], l.number, "sprite y");
        sprite.w = ParseInt(pos[3], l.number, "sprite width");
        sprite.h = ParseInt(pos[4], l.number, "sprite height");
      } else {
        sprite.w = sheet.width;
        sprite.h = sheet.height;
      }
      // The far edge may touch the canvas edge: x 32 with w 32 fits a canvas 64 wide.
      if (sprite.w < 1 || sprite.h < 1 || sprite.x < 0 || sprite.y < 0 || sprite.x + sprite.w > sheet.width ||
          sprite.y + sprite.h > sheet.height) {
        throw SourceError(l.number, "sprite '" + sprite.name + "' does not fit in the " + std::to_string(sheet.width) +
                                        "x" + std::to_string(sheet.height) + " canvas");
      }
      sprite.ppu = defaultPpu;
      if (auto p = l.Attribute("pivot")) std::tie(sprite.pivotX, sprite.pivotY) = ParsePoint(*p, l.number, "pivot");
      if (auto p = l.Attribute("ppu")) sprite.ppu = ParseFloat(*p, l.number, "ppu");
      if (sprite.ppu <= 0.0f) throw SourceError(l.number, "ppu must be above 0");
      // Names must be unique and rectangles disjoint within the sheet. Comparing with the earlier
      // sprites is enough, since each new one gets the same test.
      for (const SpriteDef& other : sheet.sprites) {
        if (other.name == sprite.name) throw SourceError(l.number, "sprite '" + sprite.name + "' defined twice");
        if (Overlaps(other, sprite)) {
          throw SourceError(l.number, "sprite '" + sprite.name + "' overlaps sprite '" + other.name + "'");
        }
      }
      sheet.sprites.push_back(std::move(sprite));
      continue;
    }
    // Before the first sprite a misplaced shape is told apart from an unknown word. After it,
    // ParseShape reports unknown words itself, so a new shape has to be added in both places.
    if (sheet.sprites.empty()) {
      if (d == "box" || d == "ellipse" || d == "polygon" || d == "star" || d == "line" || d == "text") {
        throw SourceError(l.number, "shape '" + d + "' before the first sprite");
      }
      throw SourceError(l.number, "unknown directive '" + d + "'");
    }
    // The order of this list is the painting order.
    sheet.sprites.back().shapes.push_back(ParseShape(l, defaultFont));
  }
  if (!haveCanvas) throw SourceError(0, "empty sheet: it must start with 'canvas WIDTH HEIGHT'");
  if (sheet.sprites.empty()) throw SourceError(0, "the sheet has no sprite");
  return sheet;
}

// ---- Drawing ----

namespace {

struct Vec {
  float x, y;
};
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
float Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
float Length(Vec a) { return std::sqrt(Dot(a, a)); }

// Adding 0.5 before the truncating cast rounds to nearest: halfway from 0 to 255 is 127.5, which
// gives 128. The clamp keeps 255.5 from leaving the byte range.
uint8_t LerpByte(uint8_t a, uint8_t b, float t) {
  float v = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
  return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
}

// Signed distance (negative inside) from p to the shape's outline, in pixels.
float BoxDistance(const Shape& s, Vec p) {
  float hw = s.w * 0.5f, hh = s.h * 0.5f;
  // Capping the radius at half of each side keeps the inner rectangle, to which the rounding is
  // added, from having a negative size.
  float r = std::min({s.radius, hw, hh});
  float qx = std::abs(p.x - (s.x + hw)) - (hw - r);
  float qy = std::abs(p.y - (s.y + hh)) - (hh - r);
  float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
  // The first term counts outside the inner rectangle, the second inside it. For a 10 by 10 box
  // with radius 2, the centre has qx = qy = -3, giving 0 - 3 - 2 = -5, the true depth of 5 pixels.
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float EllipseDistance(const Shape& s, Vec p) {
  Vec q = p - Vec{s.x, s.y};
  if (s.w == s.h) return Length(q) - s.w;
  // A close approximation of the true distance, exact on the outline.
  float k0 = Length({q.x / s.w, q.y / s.h});
  float k1 = Length({q.x / (s.w * s.w), q.y / (s.h * s.h)});
  // At the exact centre the division below would be 0 / 0; the nearest outline point there is one
  // shorter radius away.
  if (k1 <= 0.0f) return -std::min(s.w, s.h);
  return k0 * (k0 - 1.0f) / k1;
}

// Stays squared so that callers compare many segments and take one root at the end. For the
// segment (0,0) to (10,0) and the point (13,4), t is clamped from 1.3 to 1 and the result is 9 +
// 16 = 25.
float SegmentDistanceSquared(Vec p, Vec a, Vec b) {
  Vec e = b - a, w = p - a;
  float ee = Dot(e, e);
  // A segment of zero length, from a repeated point, counts as the single point a.
  float t = ee > 0.0f ? std::clamp(Dot(w, e) / ee, 0.0f, 1.0f) : 0.0f;
  Vec d = {w.x - e.x * t, w.y - e.y * t};
  return Dot(d, d);
}

// Even-odd rule for the inside.
float PolygonDistance(const Shape& s, Vec p) {
  const auto& pts = s.points;
  float best = 1e30f;
  bool inside = false;
  // Starting j at the last point includes the closing edge, so the source need not repeat the
  // first point.
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    Vec a{pts[i].first, pts[i].second}, b{pts[j].first, pts[j].second};
    best = std::min(best, SegmentDistanceSquared(p, a, b));
    // Counts the edges crossed by a ray going right from p. Treating a vertex level with p as
    // belonging to one side only avoids counting it twice, and it also means a.y and b.y differ,
    // so the division is never by zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  float d = std::sqrt(best);
  return inside ? -d : d;
}

// Leaves the path open, and the result is never negative as a line has no inside.
float PolylineDistance(const Shape& s, Vec p) {
  float best = 1e30f;
  for (size_t i = 0; i + 1 < s.points.size(); ++i) {
    Vec a{s.points[i].first, s.points[i].second}, b{s.points[i + 1].first, s.points[i + 1].second};
    best = std::min(best, SegmentDistanceSquared(p, a, b));
  }
  return std::sqrt(best);
}

float Distance(const Shape& s, Vec p) {
  switch (s.kind) {
    case Shape::Kind::Box: return BoxDistance(s, p);
    case Shape::Kind::Ellipse: return EllipseDistance(s, p);
    case Shape::Kind::Polygon: return PolygonDistance(s, p);
    case Shape::Kind::Line: return PolylineDistance(s, p);
    case Shape::Kind::Text: break;
  }
  // Far enough that both coverage formulas in DrawOutlineShape give 0.
  return 1e30f;
}

// Local bounds of the shape's ink: x0, y0, x1, y1.
std::array<float, 4> Bounds(const Shape& s) {
  std::array<float, 4> b{};
  switch (s.kind) {
    case Shape::Kind::Box: b = {s.x, s.y, s.x + s.w, s.y + s.h}; break;
    case Shape::Kind::Ellipse: b = {s.x - s.w, s.y - s.h, s.x + s.w, s.y + s.h}; break;
    case Shape::Kind::Polygon:
    case Shape::Kind::Line: {
      // Starts inverted so that the first point sets all four sides.
      b = {1e30f, 1e30f, -1e30f, -1e30f};
      for (auto [x, y] : s.points) b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x), std::max(b[3], y)};
      break;
    }
    case Shape::Kind::Text: break;
  }
  // The stroke is centred on the outline, so half its width lies outside. The extra pixel leaves
  // room for the soft edge, which reaches half a pixel further. A 4 pixel stroke grows the bounds
  // by 3.
  float grow = (s.stroke.Visible() ? s.strokeWidth * 0.5f : 0.0f) + 1.0f;
  return {b[0] - grow, b[1] - grow, b[2] + grow, b[3] + grow};
}

// Visits the pixels in the shape's bounds, cut to the sprite's rectangle so that no shape paints
// into a neighbouring sprite.
void DrawOutlineShape(engine::Image& canvas, const SpriteDef& sprite, const Shape& s) {
  std::array<float, 4> b = Bounds(s);
  int32_t x0 = std::max(0, static_cast<int32_t>(std::floor(b[0])));
  int32_t y0 = std::max(0, static_cast<int32_t>(std::floor(b[1])));
  int32_t x1 = std::min(sprite.w, static_cast<int32_t>(std::ceil(b[2])));
  int32_t y1 = std::min(sprite.h, static_cast<int32_t>(std::ceil(b[3])));
  // A line must be excluded here: its distance is near 0 along the path, which the fill formula
  // would take for an edge and paint.
  const bool fill = s.fill.Visible() && s.kind != Shape::Kind::Line;
  const float halfStroke = s.strokeWidth * 0.5f;
  for (int32_t py = y0; py < y1; ++py) {
    for (int32_t px = x0; px < x1; ++px) {
      // Analytic anti-aliasing: coverage from the distance of the pixel centre to the edge.
      Vec p{static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f};
      float d = Distance(s, p);
      int32_t cx = sprite.x + px, cy = sprite.y + py;
      if (fill) {
        // Full coverage from half a pixel inside, half on the edge itself and none from half a
        // pixel outside.
        float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
        if (coverage > 0.0f) canvas.BlendPixel(cx, cy, s.fill.At(p.x, p.y), coverage);
      }
      if (s.stroke.Visible()) {
        // The same ramp, on both sides of the outline. With a stroke 2 wide, a pixel 0.5 away is
        // fully covered, one 1.0 away is half covered and one 1.5 away is untouched. Blending
        // after the fill puts the stroke on top of it.
        float coverage = std::clamp(halfStroke + 0.5f - std::abs(d), 0.0f, 1.0f);
        if (coverage > 0.0f) canvas.BlendPixel(cx, cy, s.stroke.At(p.x, p.y), coverage);
      }
    }
  }
}

void DrawText(engine::Image& canvas, const SpriteDef& sprite, const Shape& s) {
  // The glyphs serve only as a mask: their alpha is read below and the colour comes from the
  // shape's fill, which lets a gradient run across the text.
  const engine::Color32 white(255, 255, 255, 255);
  std::optional<engine::Image> glyphs =
      s.wrap > 0 ? engine::FontRaster::RenderWrapped(s.font, s.fontSize, s.text, s.wrap, white, s.align)
                 : engine::FontRaster::RenderLine(s.font, s.fontSize, s.text, white);
  if (!glyphs) throw SourceError(s.line, "cannot render text '" + s.text + "' with font " + s.font);
  // Moves the anchor by none, half or all of the rendered width. Centred at x 50, an image 21 wide
  // starts at 39.5, which the rounding below turns into 40, so glyph pixels land on whole canvas
  // pixels.
  float left = s.x - static_cast<float>(glyphs->Width()) * static_cast<float>(s.align + 1) * 0.5f;
  float top = s.y - static_cast<float>(glyphs->Height()) * static_cast<float>(s.valign + 1) * 0.5f;
  int32_t ox = static_cast<int32_t>(std::floor(left + 0.5f));
  int32_t oy = static_cast<int32_t>(std::floor(top + 0.5f));
  for (int32_t gy = 0; gy < glyphs->Height(); ++gy) {
    int32_t py = oy + gy;
    if (py < 0 || py >= sprite.h) continue;
    for (int32_t gx = 0; gx < glyphs->Width(); ++gx) {
      int32_t px = ox + gx;
      if (px < 0 || px >= sprite.w) continue;
      uint8_t alpha = glyphs->GetPixel(gx, gy).a;
      if (alpha == 0) continue;
      engine::Color32 color = s.fill.At(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f);
      canvas.BlendPixel(sprite.x + px, sprite.y + py, color, static_cast<float>(alpha) / 255.0f);
    }
  }
}

}  // namespace

// Gives the colour at a point in sprite coordinates, by projecting it onto the gradient line.
// Points before the start or past the end take the first or last stop, and a line of zero length
// gives the first stop throughout.
engine::Color32 Paint::At(float x, float y) const {
  if (kind == Kind::None || stops.empty()) return engine::Color32(0, 0, 0, 0);
  if (kind == Kind::Solid || stops.size() == 1) return stops.front();
  float dx = x1 - x0, dy = y1 - y0;
  float len2 = dx * dx + dy * dy;
  float t = len2 > 0.0f ? std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f) : 0.0f;
  float scaled = t * static_cast<float>(stops.size() - 1);
  // The limit matters at t = 1, where the index would otherwise be the last stop with none after
  // it; instead i is the one before and f is 1. With three stops, t = 0.75 scales to 1.5 and lands
  // halfway between the second and third.
  size_t i = std::min(static_cast<size_t>(scaled), stops.size() - 2);
  float f = scaled - static_cast<float>(i);
  const engine::Color32 &a = stops[i], &b = stops[i + 1];
  return engine::Color32(LerpByte(a.r, b.r, f), LerpByte(a.g, b.g, f), LerpByte(a.b, b.b, f), LerpByte(a.a, b.a, f));
}

// Expects a sheet that ParseSheet accepted. It can still throw SourceError, when a font cannot
// render its text.
SheetOutput RenderSheet(const SheetDef& sheet) {
  SheetOutput out;
  out.image = engine::Image(sheet.width, sheet.height);
  for (const SpriteDef& sprite : sheet.sprites) {
    for (const Shape& shape : sprite.shapes) {
      if (shape.kind == Shape::Kind::Text) {
        DrawText(out.image, sprite, shape);
      } else {
        DrawOutlineShape(out.image, sprite, shape);
      }
    }
  }
  out.spritesJson = SpritesJson(sheet);
  return out;
}

// Writes one sprite per line in source order, with x and y measured from the canvas's top left
// corner. The name goes through the JSON library for its quoting.
std::string SpritesJson(const SheetDef& sheet) {
  std::string out = "[\n";
  for (size_t i = 0; i < sheet.sprites.size(); ++i) {
    const SpriteDef& s = sheet.sprites[i];
    out += "{\"name\":" + nlohmann::json(s.name).dump() + ",\"x\":" + std::to_string(s.x) +
           ",\"y\":" + std::to_string(s.y) + ",\"w\":" + std::to_string(s.w) + ",\"h\":" + std::to_string(s.h) +
           ",\"pivotX\":" + FormatFloat(s.pivotX) + ",\"pivotY\":" + FormatFloat(s.pivotY) +
           ",\"ppu\":" + FormatFloat(s.ppu) + "}";
    out += i + 1 < sheet.sprites.size() ? ",\n" : "\n";
  }
  out += "]\n";
  return out;
}

}  // namespace contentc
