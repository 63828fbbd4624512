// What the canvas puts on screen: draw order, filled images, canvas group alpha, materials,
// pressed buttons and text (Chinese included), read back from the software target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FontRaster.h"
#include "engine/Material.h"
#include "engine/UITween.h"
#include "tests/engine/UITestFixture.h"

namespace engine::uitest {
namespace {

// Frames are drawn on black, so in the tests below black means that nothing was drawn and a
// half-transparent white shows as mid grey.
constexpr Color32 kBlack(0, 0, 0, 255);
constexpr Color32 kWhite(255, 255, 255, 255);
constexpr Color32 kRed(255, 0, 0, 255);
constexpr Color32 kGreen(0, 255, 0, 255);

class UIDrawTest : public UIFixture {};

// Red covers x from 0 to 100 and green from 50 to 150, so x = 75 lies in both and shows whichever
// is drawn later. Moving red to the last place among its siblings turns that order round.
TEST_F(UIDrawTest, LaterSiblingsAndChildrenDrawOnTop) {
  Canvas* canvas = MakeCanvas();
  ui::Image* red = MakeImage(canvas->GetNode(), "Red", {0, 0, 100, 100}, Color(1, 0, 0, 1));
  MakeImage(canvas->GetNode(), "Green", {50, 0, 100, 100}, Color(0, 1, 0, 1));
  MakeImage(red->GetNode(), "Child", {10, 10, 10, 10}, Color::White());
  Render();
  EXPECT_TRUE(Near(At(25, 50), kRed));
  EXPECT_TRUE(Near(At(75, 50), kGreen));  // green over red
  EXPECT_TRUE(Near(At(15, 15), kWhite));  // child over its parent
  EXPECT_TRUE(Near(At(175, 50), kBlack));
  red->GetNode()->SetAsLastSibling();
  Render();
  EXPECT_TRUE(Near(At(75, 50), kRed));
  red->GetNode()->SetActive(false);
  Render();
  EXPECT_TRUE(Near(At(25, 50), kBlack));
  // The child is never switched off itself; it disappears because its parent is inactive.
  EXPECT_TRUE(Near(At(15, 15), kBlack));
}

TEST_F(UIDrawTest, ACanvasScaledToItsReferenceFillsTheScreen) {
  Node* n = Node::Create("Canvas");
  auto* canvas = n->AddComponent<Canvas>();
  canvas->SetReferenceResolution({100, 50});  // half the 200 x 100 target: scale 2
  // At scale 2 the 50 x 25 image covers 100 x 50 pixels from the lower left corner, so (95, 45) is
  // inside while (105, 5) and (5, 55) are just outside.
  MakeImage(n, "Corner", {0, 0, 50, 25}, Color::White());
  Render();
  EXPECT_TRUE(Near(At(5, 5), kWhite));
  EXPECT_TRUE(Near(At(95, 45), kWhite));
  EXPECT_TRUE(Near(At(105, 5), kBlack));
  EXPECT_TRUE(Near(At(5, 55), kBlack));
}

TEST_F(UIDrawTest, FilledImagesShowTheirFillAmount) {
  // One way of filling at an amount of a half, with points that must be lit and points that must
  // stay black. The points keep clear of the fill's edge, so smoothing there cannot decide the
  // result.
  struct Case {
    const char* name;
    ui::FillMethod method;
    int32_t origin;
    bool clockwise;
    // Chooses between an image with a sprite and one without, so that filling is checked for both.
    bool textured;
    std::vector<std::pair<int32_t, int32_t>> shown, hidden;  // points in a 100 x 100 image at (0, 0)
  };
  // Clockwise from the bottom goes up the left side first, so half a turn lights the left half;
  // anticlockwise from the top lights the same half. The 90 degree fill turns about the lower left
  // corner from the vertical edge, so half of it ends on the diagonal and lights points with y
  // greater than x, such as (30, 60).
  const Case cases[] = {
      {"horizontal from the left", ui::FillMethod::Horizontal, 0, true, false, {{10, 50}, {45, 50}}, {{55, 50}, {90, 50}}},
      {"horizontal from the right", ui::FillMethod::Horizontal, 1, true, true, {{55, 50}, {90, 50}}, {{10, 50}, {45, 50}}},
      {"vertical from the bottom", ui::FillMethod::Vertical, 0, true, true, {{50, 10}, {50, 45}}, {{50, 55}, {50, 90}}},
      {"radial 360 from the bottom, clockwise", ui::FillMethod::Radial360, 0, true, false,
       {{20, 20}, {20, 80}, {10, 50}}, {{80, 20}, {80, 80}, {90, 50}}},
      {"radial 360 from the bottom, textured", ui::FillMethod::Radial360, 0, true, true,
       {{20, 20}, {20, 80}, {10, 50}}, {{80, 20}, {80, 80}, {90, 50}}},
      {"radial 360 from the top, anticlockwise", ui::FillMethod::Radial360, 2, false, true,
       {{20, 20}, {20, 80}}, {{80, 20}, {80, 80}}},
      {"radial 180 about the bottom", ui::FillMethod::Radial180, 0, true, true, {{10, 10}, {30, 80}}, {{70, 80}, {90, 10}}},
      {"radial 90 about the bottom-left", ui::FillMethod::Radial90, 0, true, false, {{10, 90}, {30, 60}}, {{60, 30}, {90, 10}}},
  };
  for (const Case& c : cases) {
    Start(200, 100);
    Canvas* canvas = MakeCanvas();
    ui::Image* img = MakeImage(canvas->GetNode(), "Fill", {0, 0, 100, 100}, Color::White());
    if (c.textured) img->SetSprite(SolidSprite(8, 8, kWhite));
    img->SetImageType(ui::ImageType::Filled);
    img->SetFillMethod(c.method);
    img->SetFillOrigin(c.origin);
    img->SetFillClockwise(c.clockwise);
    img->SetFillAmount(0.5f);
    Render();
    for (auto [x, y] : c.shown) EXPECT_TRUE(Near(At(x, y), kWhite)) << c.name << " at " << x << "," << y;
    for (auto [x, y] : c.hidden) EXPECT_TRUE(Near(At(x, y), kBlack)) << c.name << " at " << x << "," << y;
    // Going from a half to 0 on an image already drawn shows that the old shape is not kept.
    img->SetFillAmount(0.0f);
    Render();
    EXPECT_TRUE(Near(At(10, 50), kBlack)) << c.name << " empty";
  }
}

TEST_F(UIDrawTest, NativeSizeShowsTheSpritePixels) {
  Canvas* canvas = MakeCanvas();
  ui::Image* img = MakeImage(canvas->GetNode(), "Icon", {10, 10, 100, 80}, Color::White());
  auto rt = img->GetRectTransform();
  rt->SetAnchorMax({1, 1});  // stretched: native size brings the anchors together first
  auto texture = Texture::Create(30, 20);
  texture->Fill(kGreen);
  texture->Apply();
  img->SetSprite(Sprite::Create(texture, Rect(0, 0, 30, 20), {0.5f, 0.5f}, 50.0f));  // 50 pixels per unit: twice as big
  img->SetNativeSize();
  Render();
  // 30 x 20 texture pixels doubled make 60 x 40. The lower left corner stays at (10, 10), so the
  // image ends at (70, 50), between the two points checked at (68, 48) and (72, 52).
  EXPECT_TRUE(RectNear(rt->GetScreenRect(), {10, 10, 60, 40}));
  EXPECT_TRUE(Near(At(12, 12), kGreen));
  EXPECT_TRUE(Near(At(68, 48), kGreen));
  EXPECT_TRUE(Near(At(72, 52), kBlack));
}

TEST_F(UIDrawTest, CanvasGroupAlphaMultipliesDownTheTree) {
  Canvas* canvas = MakeCanvas();
  Node* outer = Node::Create("Outer", canvas->GetNode());
  Place(outer, {0, 0, 200, 100});
  auto* outerGroup = outer->AddComponent<CanvasGroup>();
  MakeImage(outer, "A", {0, 0, 50, 50}, Color::White());
  ui::Image* b = MakeImage(outer, "B", {50, 0, 50, 50}, Color::White());
  b->GetNode()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  ui::Image* c = MakeImage(outer, "C", {100, 0, 50, 50}, Color::White());
  auto* cGroup = c->GetNode()->AddComponent<CanvasGroup>();
  cGroup->SetAlpha(0.5f);
  // Cuts this group off from the groups above it, so C keeps its own 0.5, and stays visible even
  // when the outer group goes to 0.
  cGroup->SetIgnoreParentGroups(true);
  ui::Image* d = MakeImage(outer, "D", {150, 0, 50, 50}, Color(1, 1, 1, 0.5f));
  outerGroup->SetAlpha(0.5f);
  Render();
  // White over black shows the alpha directly: 0.5 x 255 is about 128, and 0.25 x 255 about 64.
  EXPECT_TRUE(Near(At(25, 25), Color32(128, 128, 128)));  // 0.5
  EXPECT_TRUE(Near(At(75, 25), Color32(64, 64, 64)));     // 0.5 x 0.5
  EXPECT_TRUE(Near(At(125, 25), Color32(128, 128, 128))); // its own 0.5 only
  EXPECT_TRUE(Near(At(175, 25), Color32(64, 64, 64)));    // colour alpha x group alpha
  (void)d;
  outerGroup->SetAlpha(0.0f);
  Render();
  EXPECT_TRUE(Near(At(25, 25), kBlack));
  EXPECT_TRUE(Near(At(125, 25), Color32(128, 128, 128)));
}

TEST_F(UIDrawTest, ACanvasGroupTweenFadesTheSubtree) {
  Canvas* canvas = MakeCanvas();
  auto* group = canvas->GetNode()->AddComponent<CanvasGroup>();
  MakeImage(canvas->GetNode(), "A", {0, 0, 50, 50}, Color::White());
  UITween::Fade(group, 0.0f, 0.5f)->SetEase(Ease::Linear);
  for (int32_t i = 0; i < 15; ++i) Frame();
  Render();
  // Half way: the pixels show the group's alpha.
  EXPECT_GT(group->GetAlpha(), 0.3f);
  // The range around one half is wide on purpose. The precise check is the next one, which
  // compares the pixel with whatever alpha the group has at that moment.
  EXPECT_LT(group->GetAlpha(), 0.7f);
  EXPECT_NEAR(At(25, 25).r, 255.0f * group->GetAlpha(), 3.0f);
  for (int32_t i = 0; i < 20; ++i) Frame();
  Render();
  EXPECT_TRUE(Near(At(25, 25), kBlack));
  // A tween on a destroyed group dies with it.
  auto tween = UITween::Fade(group, 1.0f, 0.5f);
  Object::Destroy(canvas->GetNode());
  eng->RunFrames(3);
  EXPECT_FALSE(tween->IsActive());
}

TEST_F(UIDrawTest, GreyMaterialAndPressedTint) {
  Canvas* canvas = MakeCanvas();
  ui::Image* grey = MakeImage(canvas->GetNode(), "Grey", {0, 0, 50, 50}, Color::White());
  grey->SetSprite(SolidSprite(4, 4, kRed));
  grey->SetMaterial(Material::Create("Custom/UIGrey"));
  ui::Image* img = MakeImage(canvas->GetNode(), "Btn", {100, 0, 50, 50}, Color::White());
  img->GetNode()->AddComponent<ui::Button>();
  Render();
  const Color32 g = At(25, 25);
  // The sprite is pure red, so nearly equal channels show that the material took the colour out,
  // and the lower bound rules out an image that simply was not drawn.
  EXPECT_GT(g.r, 40);
  EXPECT_NEAR(g.r, g.g, 2);
  EXPECT_NEAR(g.g, g.b, 2);
  EXPECT_TRUE(Near(At(125, 25), kWhite));
  // Held down: darker; released: back to white.
  Down(1, 125, 25);
  Render();
  // White darkened by the pressed tint: 199 / 255 is about 0.78.
  EXPECT_TRUE(Near(At(125, 25), Color32(199, 199, 199)));
  EXPECT_TRUE(img->GetColor() == Color::White());  // the tint is not the colour
  Up(1, 125, 25);
  Render();
  EXPECT_TRUE(Near(At(125, 25), kWhite));
}

// Counts the pixels of r in which at least one channel is above 60, so red text counts as well as
// white and faint glyph edges do not. The upper bounds are exclusive, so neighbouring rectangles
// share no pixel. There is no clipping: r must lie within the screen.
int32_t CountLit(const engine::Image& screen, int32_t height, const Rect& r) {
  int32_t lit = 0;
  for (int32_t y = static_cast<int32_t>(r.y); y < static_cast<int32_t>(r.yMax()); ++y) {
    for (int32_t x = static_cast<int32_t>(r.x); x < static_cast<int32_t>(r.xMax()); ++x) {
      // Rectangles measure y from the bottom while the image stores its rows from the top. With a
      // height of 100, y = 30 reads row 69.
      const Color32 p = screen.GetPixel(x, height - 1 - y);
      if (p.r > 60 || p.g > 60 || p.b > 60) ++lit;
    }
  }
  return lit;
}

TEST_F(UIDrawTest, ChineseTextIsDrawnInsideItsRectangle) {
  Canvas* canvas = MakeCanvas();
  Node* n = Node::Create("Label", canvas->GetNode());
  Place(n, {20, 30, 120, 40});
  auto* text = n->AddComponent<ui::Text>();
  text->SetText("你好世界");
  text->SetFontSize(24);
  text->SetColor(Color::White());
  text->SetAlignment(ui::TextAnchor::MiddleCenter);
  Render();
  const int32_t inside = CountLit(screen, height, {20, 30, 120, 40});
  EXPECT_GT(inside, 150);
  // These four strips, below, above, left and right, make up the whole 200 x 100 screen apart from
  // the label's rectangle. A sum of 0 therefore means that no glyph spills out on any side.
  EXPECT_EQ(CountLit(screen, height, {0, 0, 200, 30}) + CountLit(screen, height, {0, 70, 200, 30}) +
                CountLit(screen, height, {0, 30, 20, 40}) + CountLit(screen, height, {140, 30, 60, 40}),
            0);
  // Centred: both halves of the rectangle hold glyphs.
  EXPECT_GT(CountLit(screen, height, {20, 30, 60, 40}), 40);
  EXPECT_GT(CountLit(screen, height, {80, 30, 60, 40}), 40);
  // Right-aligned: the glyphs move right, the left quarter empties.
  text->SetAlignment(ui::TextAnchor::MiddleRight);
  Render();
  // Four characters of size 24 take about 96 of the 120 pixels, so right alignment leaves some 24
  // free on the left, more than the 20 columns checked.
  EXPECT_EQ(CountLit(screen, height, {20, 30, 20, 40}), 0);
  EXPECT_GT(CountLit(screen, height, {100, 30, 40, 40}), 40);
  // The colour tints the glyphs.
  text->SetColor(Color(1, 0, 0, 1));
  Render();
  int32_t greenish = 0;
  for (int32_t y = 30; y < 70; ++y) {
    for (int32_t x = 20; x < 140; ++x) {
      if (At(x, y).g > 30) ++greenish;
    }
  }
  // Red text must have no green in it. The count after this one makes sure that the glyphs are
  // still there, as an empty label would pass this check too.
  EXPECT_EQ(greenish, 0);
  EXPECT_GT(CountLit(screen, height, {20, 30, 120, 40}), 150);
}

TEST_F(UIDrawTest, TextBreaksAtSpacesAndLineBreaksButNotAtNoBreakSpaces) {
  const std::string font = FontRaster::kDefaultFont;
  const int32_t px = 20;
  // Wrap widths are measured with the font itself, so the cases hold no pixel numbers that would
  // change with the font.
  auto width = [&](const std::string& s) { return FontRaster::MeasureLine(font, px, s)->width; };
  // Two pixels less than the whole text: all three words cannot fit, but the first two do.
  const int32_t fitsTwoWords = width("aaa bbb ccc") - 2;
  // Exactly as wide as two characters, so a line that fills the width to the last pixel must still
  // count as fitting.
  const int32_t fitsTwoChars = width("你好");
  struct Case {
    const char* name;
    std::string text;
    int32_t wrap;
    std::vector<std::string> lines;
  };
  // A wrap of -1 means no limit. The space at which a line breaks is dropped, while a no-break
  // space ties its words together, so both move down. In the comma case two characters would fit,
  // but the comma would then begin the next line, so the second character moves down with it. A
  // word of eight letters in a width of three is cut into 3, 3 and 2.
  const Case cases[] = {
      {"spaces break", "aaa bbb ccc", fitsTwoWords, {"aaa bbb", "ccc"}},
      {"a no-break space holds", "aaa bbb\u00A0ccc", fitsTwoWords, {"aaa", "bbb\u00A0ccc"}},
      {"CRLF and LF", "one\r\ntwo\nthree", -1, {"one", "two", "three"}},
      {"empty line kept", "a\n\nb", -1, {"a", "", "b"}},
      {"lone CR", "a\rb", -1, {"a", "b"}},
      {"no wrap keeps spaces", "a  b ", -1, {"a  b "}},
      {"CJK between characters", "你好世界", fitsTwoChars, {"你好", "世界"}},
      {"no line starts with a comma", "你好，世界", fitsTwoChars, {"你", "好，", "世界"}},
      {"a long word is cut", "aaaaaaaa", width("aaa"), {"aaa", "aaa", "aa"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui::Text::BreakLines(font, px, c.text, c.wrap), c.lines) << c.name;
  }
}

TEST_F(UIDrawTest, RebuildListenersSeeTheTextAndMayChangeIt) {
  Canvas* canvas = MakeCanvas();
  Node* n = Node::Create("Intro", canvas->GetNode());
  Place(n, {0, 0, 200, 100});
  auto* text = n->AddComponent<ui::Text>();
  int32_t calls = 0;
  // Keeps words together by turning spaces into no-break spaces.
  text->onGeometryRebuilt.AddListener([&] {
    ++calls;
    std::string s = text->GetText();
    std::string out;
    bool changed = false;
    // Going byte by byte leaves other characters intact, because in UTF-8 the bytes of a non-ASCII
    // character are never equal to a space.
    for (char ch : s) {
      if (ch == ' ') {
        out += "\u00A0";
        changed = true;
      } else {
        out += ch;
      }
    }
    // Writes back only after a real change. Setting the text causes another rebuild and so another
    // call, and the second call finds no plain space and stops there.
    if (changed) text->SetText(out);
  });
  text->SetText("a b  c");
  Render();
  EXPECT_EQ(text->GetText(), "a\u00A0b\u00A0\u00A0c");
  // Both calls happen within the single Render above, so the replaced text is already the one laid
  // out in that frame.
  EXPECT_EQ(calls, 2);  // once for the first text, once for the text it wrote back
  Render();
  EXPECT_EQ(calls, 2);  // nothing changed: no rebuild
  n->GetComponent<RectTransform>()->SetSizeDelta({150, 100});
  Render();
  EXPECT_EQ(calls, 3);  // a new width lays the text out again
}

TEST_F(UIDrawTest, PreferredSizeGrowsWithTheText) {
  Canvas* canvas = MakeCanvas();
  Node* n = Node::Create("Label", canvas->GetNode());
  Place(n, {0, 0, 60, 20});
  auto* text = n->AddComponent<ui::Text>();
  text->SetFontSize(20);
  text->SetText("你好");
  const float w2 = text->GetPreferredWidth();
  text->SetText("你好你好");
  const float w4 = text->GetPreferredWidth();
  EXPECT_GT(w2, 30.0f);
  // Two more of the same characters double the width; the tolerance leaves room for rounding.
  EXPECT_NEAR(w4, 2.0f * w2, 2.0f);
  text->SetText("你");
  const float oneLine = text->GetPreferredHeight();
  text->SetText("你好你好你好你好");  // 160 wide in a 60 rectangle: three lines
  // The preferred height depends on the rectangle's width but not on its height: three characters
  // of 20 fit in 60, so eight need lines of 3, 3 and 2, although the rectangle is only one line
  // high.
  EXPECT_NEAR(text->GetPreferredHeight(), 3.0f * oneLine, 1.0f);
  // Only the first line fits the 20-high rectangle unless the text may overflow.
  EXPECT_EQ(text->GetLayoutLines().size(), 1u);
  text->SetVerticalOverflow(ui::VerticalWrapMode::Overflow);
  EXPECT_EQ(text->GetLayoutLines(), (std::vector<std::string>{"你好你", "好你好", "你好"}));
}

}  // namespace
}  // namespace engine::uitest
