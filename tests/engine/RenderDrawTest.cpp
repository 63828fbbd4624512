// What the cameras put on the software target: draw order, transforms, clipping, shaders.
#include <string>
#include <vector>

#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "tests/engine/RenderTestFixture.h"

namespace engine::testing {
namespace {

using RenderDrawTest = RenderFixture;

// ---- draw order ----

struct OrderCase {
  const char* name;
  // Smaller z is nearer to the camera and wins.
  float zFirst;  // the sprite created first
  float zSecond;
  int32_t orderFirst;
  int32_t orderSecond;
  bool secondMovedFirst;  // the second is moved before the first in hierarchy order
  // True when red, the first sprite, is expected on top.
  bool firstWins;
};

class RenderOrderTest : public RenderFixture, public ::testing::WithParamInterface<OrderCase> {};

// The two sprites have the same size and place, so the probed pixel shows whichever was drawn
// last. At 50 pixels per unit the probe offset 0.01 is half a pixel, which puts it on a pixel
// centre and not on the line between two pixels.
TEST_P(RenderOrderTest, NearerThenSortingOrderThenHierarchyWins) {
  const OrderCase& c = GetParam();
  auto red = WholeSprite(SolidTexture(10, 10, kRed));
  auto blue = WholeSprite(SolidTexture(10, 10, kBlue));
  SpriteRenderer* first = AddSprite("First", red, {0.0f, 0.0f, c.zFirst});
  SpriteRenderer* second = AddSprite("Second", blue, {0.0f, 0.0f, c.zSecond});
  first->SetSortingOrder(c.orderFirst);
  second->SetSortingOrder(c.orderSecond);
  // Sprites that tie on z and sorting order fall back to hierarchy order, later on top. Moving the
  // second to the front makes the first one the later, so red wins although it was created
  // earlier.
  if (c.secondMovedFirst) second->GetNode()->SetAsFirstSibling();
  Frame();
  EXPECT_TRUE(Near(At(0.01f, 0.01f), c.firstWins ? kRed : kBlue)) << c.name;
}

// Around 5 a float steps by about 0.0000005, so -5.00001 and -5 are distinct values and must not
// be treated as a tie. The third case gives the farther sprite order 9 against 0: sorting order
// counts only when the depths are equal.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderOrderTest,
    ::testing::Values(OrderCase{"second nearer by 0.00001", -5.0f, -5.00001f, 0, 0, false, false},
                      OrderCase{"first nearer by 0.00001", -5.00001f, -5.0f, 0, 0, false, true},
                      OrderCase{"nearer beats sorting order", -5.00001f, -5.0f, 0, 9, false, true},
                      OrderCase{"tie: higher sorting order on top", -5.0f, -5.0f, 3, 2, false, true},
                      OrderCase{"tie: later in hierarchy on top", -5.0f, -5.0f, 0, 0, false, false},
                      OrderCase{"tie: hierarchy order, not creation", -5.0f, -5.0f, 0, 0, true, true}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(RenderDrawTest, NestedDepthGapsSortAsTheTransformsGiveThem) {
  // A parent at -5 with children at local -0.00001 and +0.00001: the world z values differ
  // by one float step around -5 and the nearer child must still win over its sibling that
  // comes later in the hierarchy.
  Node* parent = Node::Create("Parent");
  parent->SetPosition({0.0f, 0.0f, -5.0f});
  SpriteRenderer* nearer = AddSprite("Nearer", WholeSprite(SolidTexture(10, 10, kRed)), {}, parent);
  SpriteRenderer* farther = AddSprite("Farther", WholeSprite(SolidTexture(10, 10, kBlue)), {}, parent);
  nearer->GetNode()->SetLocalPosition({0.0f, 0.0f, -0.00001f});
  farther->GetNode()->SetLocalPosition({0.0f, 0.0f, 0.00001f});
  // Checks that the small offsets survive being added to -5. If both rounded to the same z, the
  // hierarchy would decide and blue would win, which would say nothing about depth sorting.
  ASSERT_LT(nearer->GetNode()->GetPosition().z, farther->GetNode()->GetPosition().z);
  Frame();
  EXPECT_TRUE(Near(At(0.01f, 0.01f), kRed));
}

// ---- transforms ----

struct TransformCase {
  // Used only in the failure message; the test itself is named by its index, so free text is fine
  // here.
  const char* name;
  Vector3 euler;
  Vector3 scale;
  bool flipX;
  // Two probes in world units and the colours expected there.
  Vector2 probeA;
  Color32 colourA;
  Vector2 probeB;
  Color32 colourB;
};

class RenderTransformTest : public RenderFixture, public ::testing::WithParamInterface<TransformCase> {};

// The two halves have different colours so that a mirrored or turned picture can be told from a
// plain one; a single colour would look the same either way.
TEST_P(RenderTransformTest, PictureLandsOnTheRightPixels) {
  const TransformCase& c = GetParam();
  // 20 x 10 texels, left half red, right half blue: 0.4 x 0.2 world units around the pivot.
  auto t = Texture::Create(20, 10);
  for (int32_t y = 0; y < 10; ++y) {
    for (int32_t x = 0; x < 20; ++x) t->SetPixel32(x, y, x < 10 ? kRed : kBlue);
  }
  t->SetFilterMode(FilterMode::Point);
  t->Apply();
  SpriteRenderer* r = AddSprite("Pic", WholeSprite(t), {0.0f, 0.0f, 0.0f});
  r->GetNode()->SetLocalEulerAngles(c.euler);
  r->GetNode()->SetLocalScale(c.scale);
  // The flip is set on the renderer, apart from the node's scale. The case with both expects them
  // to cancel out.
  r->SetFlipX(c.flipX);
  Frame();
  EXPECT_TRUE(Near(At(c.probeA.x, c.probeA.y), c.colourA)) << c.name << " at A";
  EXPECT_TRUE(Near(At(c.probeB.x, c.probeB.y), c.colourB)) << c.name << " at B";
}

// Positive angles turn counterclockwise: at 90 degrees the red half's point (-0.1, 0) lands at (0,
// -0.1). At 30 degrees the probe (-0.12, -0.07) turns back to about (-0.139, -0.001), well inside
// the red half. Scaled 3 x 1 the picture spans -0.6 to 0.6 by -0.1 to 0.1, so x 0.5 hits it while
// x 0.7 and y 0.15 miss.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderTransformTest,
    ::testing::Values(
        TransformCase{"plain", {}, {1, 1, 1}, false, {-0.1f, 0.0f}, kRed, {0.1f, 0.0f}, kBlue},
        TransformCase{"mirrored by x scale -1", {}, {-1, 1, 1}, false, {-0.1f, 0.0f}, kBlue, {0.1f, 0.0f}, kRed},
        TransformCase{"flipX", {}, {1, 1, 1}, true, {-0.1f, 0.0f}, kBlue, {0.1f, 0.0f}, kRed},
        TransformCase{"mirror and flip cancel", {}, {-1, 1, 1}, true, {-0.1f, 0.0f}, kRed, {0.1f, 0.0f}, kBlue},
        TransformCase{"turned 90 degrees", {0, 0, 90}, {1, 1, 1}, false, {0.01f, -0.1f}, kRed, {0.01f, 0.1f}, kBlue},
        TransformCase{"turned 30 degrees", {0, 0, 30}, {1, 1, 1}, false, {-0.12f, -0.07f}, kRed, {0.12f, 0.07f}, kBlue},
        TransformCase{"scaled 3 x 1", {}, {3, 1, 1}, false, {-0.5f, 0.0f}, kRed, {0.5f, 0.0f}, kBlue},
        TransformCase{"scaled 3 x 1, outside", {}, {3, 1, 1}, false, {-0.5f, 0.15f}, kBlack, {0.7f, 0.0f}, kBlack}),
    [](const ::testing::TestParamInfo<TransformCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(RenderDrawTest, PivotAndParentScaleMoveThePicture) {
  // Pivot at the lower-left corner: the picture extends up and right from its node, and a
  // parent scale of 2 doubles it.
  Node* parent = Node::Create("Parent");
  parent->SetLocalScale({2.0f, 2.0f, 1.0f});
  // 10 texels are 0.2 units, doubled to 0.4 by the parent. The probes at 0.39 and 0.41 lie half a
  // pixel on either side of the right edge, and the one at -0.01 shows that nothing extends left
  // of the pivot.
  AddSprite("Pic", WholeSprite(SolidTexture(10, 10, kGreen), {0.0f, 0.0f}), {0.0f, 0.0f, 0.0f}, parent);
  Frame();
  EXPECT_TRUE(Near(At(0.39f, 0.39f), kGreen));
  EXPECT_TRUE(Near(At(0.41f, 0.2f), kBlack));
  EXPECT_TRUE(Near(At(-0.01f, 0.2f), kBlack));
}

TEST_F(RenderDrawTest, AtlasRectanglesShowExactlyTheirTexels) {
  // 37 columns of distinct colour, one texel per pixel: every sub-rectangle must show its
  // own columns, none shifted or stretched, mirrored or not.
  auto atlas = Texture::Create(37, 2);
  // Red encodes the column: 36 * 6 = 216 still fits a byte, and neighbours differ by 6, so a shift
  // of one texel is visible. Both rows are alike, so it does not matter which of them the probed
  // row shows.
  for (int32_t x = 0; x < 37; ++x) {
    for (int32_t y = 0; y < 2; ++y) atlas->SetPixel32(x, y, Color32(static_cast<uint8_t>(x * 6), 0, 0, 255));
  }
  atlas->SetFilterMode(FilterMode::Point);
  atlas->Apply();
  // One renderer serves all rounds; its sprite and scale are replaced before each frame, so a
  // rectangle left over from the round before would also show up as a failure.
  SpriteRenderer* r = AddSprite("Cell", nullptr, {0.0f, 0.0f, 0.0f});
  // First column and width. The list has neighbouring and overlapping cells, odd and even widths,
  // cells that end at the atlas's last column, and the whole atlas.
  const int32_t rects[][2] = {{0, 3}, {3, 3}, {2, 5}, {10, 7}, {12, 12}, {24, 13}, {30, 7}, {0, 37}};
  for (const auto& rc : rects) {
    for (bool mirrored : {false, true}) {
      // The pivot on the left edge puts the cell's first column at the node, which is at pixel
      // column 100, and a scale of -1 mirrors the cell around that same line. Two rows centred on
      // the node cover pixel rows 49 and 50.
      r->SetSprite(Sprite::Create(atlas, Rect(static_cast<float>(rc[0]), 0, static_cast<float>(rc[1]), 2),
                                  {0.0f, 0.5f}, kPixelsPerUnit));
      r->GetNode()->SetLocalScale({mirrored ? -1.0f : 1.0f, 1.0f, 1.0f});
      Frame();
      for (int32_t i = 0; i < rc[1]; ++i) {
        // Unmirrored the cell runs right from column 100; mirrored, left from it.
        const int32_t column = mirrored ? 99 - i : 100 + i;
        const int32_t texel = rc[0] + i;
        // Compared without tolerance: at one texel per pixel with point filtering there is nothing
        // to round. For rect 10+7, column 103 must show texel 13, red 78.
        ASSERT_EQ(screen.GetPixel(column, 50).r, texel * 6)
            << "rect " << rc[0] << "+" << rc[1] << (mirrored ? " mirrored" : "") << " column " << column;
      }
      // The pixel just past the cell must be background; a cell drawn one column too wide would
      // show the next texel here.
      EXPECT_EQ(screen.GetPixel(mirrored ? 99 - rc[1] : 100 + rc[1], 50), kBlack);
    }
  }
}

// ---- what is drawn ----

struct VisibilityCase {
  const char* name;
  int32_t layer;
  // Bit n stands for layer n; a renderer is drawn when the bit of its node's layer is set.
  uint32_t cullingMask;
  float z;
  float nearClip;
  float farClip;
  // Whether the sprite is expected to show.
  bool visible;
};

class RenderVisibilityTest : public RenderFixture, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(RenderVisibilityTest, MaskAndClipPlanesDecide) {
  const VisibilityCase& c = GetParam();
  SpriteRenderer* r = AddSprite("Pic", WholeSprite(SolidTexture(10, 10, kWhite)), {0.0f, 0.0f, c.z});
  r->GetNode()->SetLayer(c.layer);
  camera->SetCullingMask(c.cullingMask);
  camera->SetNearClipPlane(c.nearClip);
  camera->SetFarClipPlane(c.farClip);
  Frame();
  EXPECT_TRUE(Near(At(0.0f, 0.0f), c.visible ? kWhite : kBlack)) << c.name;
}

// The layer 16 pair uses opposite masks: every layer but 16, then 16 alone. The z values 8.9 and
// 9.5 fall on either side of the far plane at distance 15. -5.8 is closer than the near distance
// of 0.3, and -7 lies behind the camera, where a test on distance without its sign could still let
// it through.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderVisibilityTest,
    ::testing::Values(VisibilityCase{"default", 0, ~0u, 0.0f, 0.3f, 15.0f, true},
                      VisibilityCase{"layer 16 left out", 16, ~(1u << 16), 0.0f, 0.3f, 15.0f, false},
                      VisibilityCase{"layer 16 kept", 16, 1u << 16, 0.0f, 0.3f, 15.0f, true},
                      VisibilityCase{"far clip 0.1 hides the scene", 0, ~0u, 0.0f, 0.0f, 0.1f, false},
                      VisibilityCase{"beyond the far plane", 0, ~0u, 9.5f, 0.3f, 15.0f, false},
                      VisibilityCase{"just inside the far plane", 0, ~0u, 8.9f, 0.3f, 15.0f, true},
                      VisibilityCase{"nearer than the near plane", 0, ~0u, -5.8f, 0.3f, 15.0f, false},
                      VisibilityCase{"behind the camera", 0, ~0u, -7.0f, 0.3f, 15.0f, false}),
    [](const ::testing::TestParamInfo<VisibilityCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(RenderDrawTest, DisabledInactiveDestroyedAndEmptyRenderersShowNothing) {
  auto white = WholeSprite(SolidTexture(10, 10, kWhite));
  SpriteRenderer* disabled = AddSprite("Disabled", white, {-1.5f, 0.0f, 0.0f});
  SpriteRenderer* inactive = AddSprite("Inactive", white, {-0.5f, 0.0f, 0.0f});
  SpriteRenderer* destroyed = AddSprite("Destroyed", white, {0.5f, 0.0f, 0.0f});
  // A renderer without a sprite is a valid state: it draws nothing and must not disturb the
  // others.
  AddSprite("Empty", nullptr, {1.5f, 0.0f, 0.0f});
  // The control: without it, a frame that drew nothing at all would pass the black checks.
  AddSprite("Shown", white, {0.0f, 0.7f, 0.0f});
  disabled->SetEnabled(false);
  inactive->GetNode()->SetActive(false);
  // The node is still there while this frame is drawn, so the drawing has to leave out objects
  // that are pending destruction.
  Object::Destroy(destroyed->GetNode());  // pending until the end of the frame
  Frame();
  for (float x : {-1.5f, -0.5f, 0.5f, 1.5f}) EXPECT_TRUE(Near(At(x, 0.0f), kBlack)) << x;
  EXPECT_TRUE(Near(At(0.0f, 0.7f), kWhite));
}

TEST_F(RenderDrawTest, ColourTintsAndAlphaBlends) {
  SpriteRenderer* back = AddSprite("Back", WholeSprite(SolidTexture(10, 10, kBlue)), {0.0f, 0.0f, 1.0f});
  SpriteRenderer* front = AddSprite("Front", WholeSprite(SolidTexture(10, 10, kWhite)), {0.0f, 0.0f, 0.0f});
  front->SetColor32(Color32(255, 0, 0, 255));
  // Set after the colour, because the colour above carries its own alpha of 255.
  front->SetAlpha(0.5f);
  (void)back;
  Frame();
  // White tinted red at alpha 0.5 over blue: red is 255 * 0.5, about 128, and blue keeps the other
  // half, about 127. The tolerance of 4 allows for rounding in the tint and the blend.
  EXPECT_TRUE(Near(At(0.0f, 0.0f), Color32(128, 0, 127, 255), 4));
}

TEST_F(RenderDrawTest, OwnMaterialChangesOnlyItsRenderer) {
  auto white = WholeSprite(SolidTexture(10, 10, kWhite));
  SpriteRenderer* a = AddSprite("A", white, {-0.5f, 0.0f, 0.0f});
  SpriteRenderer* b = AddSprite("B", white, {0.5f, 0.0f, 0.0f});
  // The starting point: both renderers share one default material, so a change made to it directly
  // would colour them both.
  ASSERT_EQ(a->GetSharedMaterial(), b->GetSharedMaterial());
  ASSERT_EQ(a->GetSharedMaterial()->GetShaderName(), "Sprites/Default");
  // GetMaterial gives this renderer a material of its own on first use, and the colour goes to
  // that copy. GetSharedMaterial then returns the copy too, which is why the two differ below.
  a->GetMaterial()->SetColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
  EXPECT_NE(a->GetSharedMaterial(), b->GetSharedMaterial());
  // Asking again must return the same copy; a new one per call would lose settings made through an
  // earlier call.
  EXPECT_EQ(a->GetMaterial(), a->GetMaterial());
  Frame();
  EXPECT_TRUE(Near(At(-0.5f, 0.0f), kGreen));
  EXPECT_TRUE(Near(At(0.5f, 0.0f), kWhite));
}

// The order of steps matters: the material is red when cloned and the original turns blue only
// afterwards. A clone that pointed at the original's material would turn blue with it.
TEST_F(RenderDrawTest, CloneKeepsItsOwnCopyOfAnOwnMaterial) {
  SpriteRenderer* original = AddSprite("Cup", WholeSprite(SolidTexture(10, 10, kWhite)), {-0.5f, 0.0f, 0.0f});
  original->GetMaterial()->SetColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
  Node* copy = original->GetNode()->Clone();
  copy->SetPosition({0.5f, 0.0f, 0.0f});
  original->GetMaterial()->SetColor(Color(0.0f, 0.0f, 1.0f, 1.0f));
  Frame();
  EXPECT_TRUE(Near(At(-0.5f, 0.0f), kBlue));
  EXPECT_TRUE(Near(At(0.5f, 0.0f), kRed)) << "the copy kept the material as it was cloned";
  // Shared materials stay shared.
  SpriteRenderer* plain = AddSprite("Plain", WholeSprite(SolidTexture(10, 10, kWhite)), {0.0f, 0.6f, 0.0f});
  // GetMaterial was never called on this renderer, so it has no copy of its own and the clone must
  // refer to the same shared material.
  Node* plainCopy = plain->GetNode()->Clone();
  EXPECT_EQ(plainCopy->GetComponent<SpriteRenderer>()->GetSharedMaterial(), plain->GetSharedMaterial());
}

TEST_F(RenderDrawTest, LineRendererDrawsAWidePolylineBetweenPoints) {
  Node* n = Node::Create("Rope");
  auto* line = n->AddComponent<LineRenderer>();
  line->SetWidth(0.1f, 0.1f);  // 5 pixels
  line->SetColor(Color(1.0f, 1.0f, 0.0f, 1.0f));
  // The count makes room for the points, so it is set before they are filled in by index.
  line->SetPositionCount(3);
  line->SetPosition(0, {-1.5f, 0.0f, 0.0f});
  line->SetPosition(1, {0.0f, 0.0f, 0.0f});
  line->SetPosition(2, {0.0f, 0.8f, 0.0f});
  Frame();
  const Color32 yellow(255, 255, 0, 255);
  // The points form a corner at the origin, and the probes lie on the middle of the level and the
  // upright piece. The line reaches 0.05 to either side, so the black probes, 0.1 away, are just
  // clear of it.
  EXPECT_TRUE(Near(At(-1.0f, 0.0f), yellow));
  EXPECT_TRUE(Near(At(0.0f, 0.5f), yellow));
  EXPECT_TRUE(Near(At(-1.0f, 0.1f), kBlack));
  EXPECT_TRUE(Near(At(0.1f, 0.5f), kBlack));
}

// ---- shaders ----

class RenderShaderTest : public RenderFixture {
 protected:
  // A 10 x 40 texture whose rows 10..29 (the sprite, 0.2 x 0.4 units) are white and the
  // rest green, so drawing outside the rectangle would show.
  std::shared_ptr<Sprite> FillSprite() {
    auto t = Texture::Create(10, 40);
    for (int32_t y = 0; y < 40; ++y) {
      for (int32_t x = 0; x < 10; ++x) t->SetPixel32(x, y, (y >= 10 && y < 30) ? kWhite : kGreen);
    }
    t->SetFilterMode(FilterMode::Point);
    t->Apply();
    // Rect takes x, y, width and height, so this covers rows 10 to 29. The sprite is centred on
    // its node and reaches from -0.2 to 0.2 in height.
    return Sprite::Create(t, Rect(0, 10, 10, 20), {0.5f, 0.5f}, kPixelsPerUnit);
  }

  // The fill parameters as the game sets them from the sprite's rectangle.
  static void SetFill(Material& m, const Sprite& s, float fill) {
    // The parameters are fractions of the whole texture's height, not of the sprite's. For
    // FillSprite _StartY is 10 / 40 = 0.25 and _TotalY is 30 / 40 - 0.25 = 0.5. A fill of 0.5 then
    // ends at 0.25 + 0.5 * 0.5 = 0.5, which is row 20, the sprite's middle.
    const float h = static_cast<float>(s.GetTexture()->GetHeight());
    const Rect r = s.GetTextureRect();
    m.SetFloat("_StartY", r.yMin() / h);
    m.SetFloat("_TotalY", r.yMax() / h - r.yMin() / h);
    m.SetFloat("_Fill", fill);
  }
};

TEST_F(RenderShaderTest, FillShowsTheLowerPartOnly) {
  struct Case {
    float fill;
    bool lowQuarter;   // 0.05 above the bottom edge
    bool highQuarter;  // 0.05 below the top edge
  };
  // The sprite is 0.4 units tall, so fill 0.2 shows the lowest 0.08, up to y -0.12, and the probe
  // at -0.15 is still inside. The levels go up, down to empty and up again, so a picture kept from
  // an earlier level would be noticed.
  const Case cases[] = {{0.5f, true, false}, {1.0f, true, true}, {0.0f, false, false}, {0.2f, true, false}};
  auto sprite = FillSprite();
  SpriteRenderer* r = AddSprite("Liquid", sprite, {0.0f, 0.0f, 0.0f});
  // Goes through the renderer's own material, so the shader and fill values stay out of the shared
  // default one.
  r->GetMaterial()->SetShader("Sprites/FillLit");
  for (const Case& c : cases) {
    SetFill(*r->GetMaterial(), *sprite, c.fill);
    Frame();
    EXPECT_TRUE(Near(At(0.0f, -0.15f), c.lowQuarter ? kWhite : kBlack)) << "fill " << c.fill;
    EXPECT_TRUE(Near(At(0.0f, 0.15f), c.highQuarter ? kWhite : kBlack)) << "fill " << c.fill;
    // The boundary: at fill 0.5 the picture ends at the sprite's middle.
    if (c.fill == 0.5f) {
      // Half a pixel below and above the middle: the cut must fall on the right pixel row.
      EXPECT_TRUE(Near(At(0.0f, -0.01f), kWhite));
      EXPECT_TRUE(Near(At(0.0f, 0.01f), kBlack));
    }
  }
}

TEST_F(RenderShaderTest, FillFollowsThePictureWhenTurned) {
  // Turned upside down, the picture's lower half is the upper half on screen.
  auto sprite = FillSprite();
  SpriteRenderer* r = AddSprite("Liquid", sprite, {0.0f, 0.0f, 0.0f});
  // The cut belongs to the texture's rows, so it turns with the node. A cut made at a height on
  // screen would leave the lower half visible instead.
  r->GetNode()->SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
  r->GetMaterial()->SetShader("Sprites/FillLit");
  SetFill(*r->GetMaterial(), *sprite, 0.5f);
  Frame();
  EXPECT_TRUE(Near(At(0.0f, 0.15f), kWhite));
  EXPECT_TRUE(Near(At(0.0f, -0.15f), kBlack));
}

TEST_F(RenderShaderTest, TheUnlitFillCutsTheSameWayAndIgnoresTheLight) {
  auto sprite = FillSprite();
  SpriteRenderer* r = AddSprite("Liquid", sprite, {0.0f, 0.0f, 0.0f});
  r->GetMaterial()->SetShader("Sprites/Fill");
  EXPECT_TRUE(r->GetMaterial()->GetShader()->IsFill());
  EXPECT_FALSE(r->GetMaterial()->GetShader()->IsLit());
  // Far from white on purpose: a shader that applied the light would turn the white probe into
  // about (128, 64, 255).
  Material::SetGlobalColor("_SceneLightColor", Color(0.5f, 0.25f, 1.0f, 1.0f));
  SetFill(*r->GetMaterial(), *sprite, 0.5f);
  Frame();
  EXPECT_TRUE(Near(At(0.0f, -0.15f), kWhite));
  EXPECT_TRUE(Near(At(0.0f, 0.15f), kBlack));
}

TEST_F(RenderShaderTest, LitMultipliesByTheGlobalLightDefaultDoesNot) {
  auto white = WholeSprite(SolidTexture(10, 10, kWhite));
  SpriteRenderer* lit = AddSprite("Lit", white, {-0.5f, 0.0f, 0.0f});
  SpriteRenderer* plain = AddSprite("Plain", white, {0.5f, 0.0f, 0.0f});
  lit->SetSharedMaterial(Material::Create("Sprites/Lit"));
  (void)plain;
  Frame();
  // Needs _SceneLightColor to be unset when the test starts; a light left over from another test
  // would tint this probe.
  EXPECT_TRUE(Near(At(-0.5f, 0.0f), kWhite)) << "no light set yet reads white";
  Material::SetGlobalColor("_SceneLightColor", Color(0.5f, 0.25f, 1.0f, 1.0f));
  Frame();
  // White times the light: 0.5 gives 128, 0.25 gives 64 and 1 gives 255. The second sprite uses
  // the default shader and stays white under the same light.
  EXPECT_TRUE(Near(At(-0.5f, 0.0f), Color32(128, 64, 255, 255)));
  EXPECT_TRUE(Near(At(0.5f, 0.0f), kWhite));
}

TEST_F(RenderShaderTest, GreyGivesEqualChannels) {
  auto t = Texture::Create(10, 10);
  for (int32_t y = 0; y < 10; ++y) {
    // Two colours of different brightness, so the grey must depend on the texel and cannot be one
    // fixed value.
    for (int32_t x = 0; x < 10; ++x) t->SetPixel32(x, y, x < 5 ? Color32(255, 0, 0, 255) : Color32(30, 200, 90, 255));
  }
  t->SetFilterMode(FilterMode::Point);
  t->Apply();
  SpriteRenderer* r = AddSprite("Grey", WholeSprite(t), {0.0f, 0.0f, 0.0f});
  r->SetSharedMaterial(Material::Create("Custom/UIGrey"));
  Frame();
  for (float x : {-0.05f, 0.05f}) {
    const Color32 c = At(x, 0.0f);
    EXPECT_EQ(c.r, c.g) << x;
    EXPECT_EQ(c.g, c.b) << x;
    // Black has equal channels too, so this rules out a sprite that was not drawn.
    EXPECT_GT(c.r, 20) << x;
  }
  EXPECT_NE(At(-0.05f, 0.0f).r, At(0.05f, 0.0f).r);
  // A new picture in the same texture is greyed again.
  t->Fill(kWhite);
  // The texture object stays the same and only its texels change. A grey version kept from the
  // first frame must be renewed after Apply, or the old greys would still show.
  t->Apply();
  Frame();
  EXPECT_TRUE(Near(At(-0.05f, 0.0f), kWhite));
}

TEST_F(RenderShaderTest, WaterTintsBelowTheWorldHeight) {
  auto white = WholeSprite(SolidTexture(20, 20, kWhite));  // 0.4 x 0.4 around the node
  SpriteRenderer* r = AddSprite("Boat", white, {0.0f, 0.0f, 0.0f});
  r->GetMaterial()->SetShader("Sprites/WaterLit");
  r->GetMaterial()->SetFloat("_WaterHeight", 0.05f);
  Frame();
  // White times (0.6, 0.8, 1.0), the tint expected below the water line.
  const Color32 tinted(153, 204, 255, 255);
  EXPECT_TRUE(Near(At(0.0f, -0.1f), tinted));
  // 0.03 and 0.07 lie one pixel below and above the water height of 0.05, so the line has to fall
  // between them.
  EXPECT_TRUE(Near(At(0.0f, 0.03f), tinted));
  EXPECT_TRUE(Near(At(0.0f, 0.07f), kWhite));
  // The height is in world units: moving the sprite up takes it out of the water.
  r->GetNode()->SetPosition({0.0f, 0.5f, 0.0f});
  Frame();
  // The sprite now spans 0.3 to 0.7, wholly above the water. A height measured from the node would
  // still tint this probe, 0.15 below the sprite's centre.
  EXPECT_TRUE(Near(At(0.0f, 0.35f), kWhite));
}

TEST_F(RenderShaderTest, WaterFillCombinesBoth) {
  auto sprite = FillSprite();
  SpriteRenderer* r = AddSprite("Liquid", sprite, {0.0f, 0.0f, 0.0f});
  r->GetMaterial()->SetShader("Sprites/WaterFillLit");
  SetFill(*r->GetMaterial(), *sprite, 0.5f);
  // The water line lies below the fill's end at 0, which leaves three bands: tinted up to -0.1,
  // plain white up to 0, and nothing above. The three probes take one band each.
  r->GetMaterial()->SetFloat("_WaterHeight", -0.1f);
  Frame();
  EXPECT_TRUE(Near(At(0.0f, -0.15f), Color32(153, 204, 255, 255)));
  EXPECT_TRUE(Near(At(0.0f, -0.05f), kWhite));
  EXPECT_TRUE(Near(At(0.0f, 0.05f), kBlack));
}

TEST_F(RenderShaderTest, BlurSoftensEdgesByTheOffset) {
  // 100 texels wide: _Offset 0.05 blurs 5 texels each way.
  auto t = Texture::Create(100, 20);
  for (int32_t y = 0; y < 20; ++y) {
    // The edge between white and black falls on the node, x = 0, and one texel is one pixel.
    for (int32_t x = 0; x < 100; ++x) t->SetPixel32(x, y, x < 50 ? kWhite : kBlack);
  }
  t->SetFilterMode(FilterMode::Point);
  t->Apply();
  SpriteRenderer* r = AddSprite("Card", WholeSprite(t), {0.0f, 0.0f, 0.0f});
  r->GetMaterial()->SetShader("Custom/Blur");
  // The baseline: with no offset the texel beside the edge must stay pure white, so the grey found
  // later is due to the blur alone.
  r->GetMaterial()->SetFloat("_Offset", 0.0f);
  Frame();
  EXPECT_TRUE(Near(At(-0.03f, 0.0f), kWhite));
  r->GetMaterial()->SetFloat("_Offset", 0.05f);
  Frame();
  const Color32 edge = At(-0.03f, 0.0f);  // 1.5 texels left of the edge
  // The bounds require a real mix of white and black without fixing the exact weights of the blur.
  EXPECT_GT(edge.r, 100);
  EXPECT_LT(edge.r, 230);
  // 25 texels from the colour edge and 25 from the texture's own left edge, so a blur of 5 texels
  // reaches neither.
  EXPECT_TRUE(Near(At(-0.5f, 0.0f), kWhite));  // far from the edge
}

TEST_F(RenderShaderTest, UnknownShaderLogsOnceAndDrawsAsDefault) {
  // Shaders are known for the life of the process: a fresh name per run.
  static int32_t run = 0;
  // The counter also covers repeated runs within one process, where a name used before would
  // already be known and log no warning.
  const std::string shaderName = "Custom/NoSuchLook" + std::to_string(++run);
  int32_t warnings = 0;
  // Set before the materials are made, so a warning at creation counts as well. Matching on the
  // shader's name leaves other warnings out.
  Log::SetListener([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Warning && line.find(shaderName) != std::string::npos) ++warnings;
  });
  auto white = WholeSprite(SolidTexture(10, 10, kWhite));
  SpriteRenderer* a = AddSprite("A", white, {-0.5f, 0.0f, 0.0f});
  SpriteRenderer* b = AddSprite("B", white, {0.5f, 0.0f, 0.0f});
  a->SetSharedMaterial(Material::Create(shaderName));
  // Two materials with the same unknown name, drawn over two frames, must still give one warning:
  // it is logged per name, not per material or frame.
  b->SetSharedMaterial(Material::Create(shaderName));
  Frame();
  Frame();
  // The listener holds references to this function's locals, so it has to be removed before they
  // go out of scope.
  Log::SetListener(nullptr);
  EXPECT_EQ(warnings, 1);
  // The material keeps the name it was given; only the drawing falls back to the default look.
  EXPECT_EQ(a->GetSharedMaterial()->GetShaderName(), shaderName);
  EXPECT_TRUE(Near(At(-0.5f, 0.0f), kWhite));
  EXPECT_TRUE(Near(At(0.5f, 0.0f), kWhite));
}

}  // namespace
}  // namespace engine::testing
