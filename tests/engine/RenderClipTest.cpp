// Large sprites reaching far past the target's edges show exactly their visible part.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/Log.h"
#include "engine/Math.h"
#include "tests/engine/RenderTestFixture.h"

namespace engine::testing {
namespace {

// Not powers of two, so texel lines do not fall on exact float products.
constexpr int32_t kGridW = 12;
constexpr int32_t kGridH = 10;

// Every texel its own colour: red by column, green by row (row 0 at the bottom).
Color32 TexelColour(int32_t x, int32_t y) {
  return Color32(static_cast<uint8_t>(x * 20 + 10), static_cast<uint8_t>(y * 20 + 10), 0, 255);
}

std::shared_ptr<Texture> GridTexture() {
  auto t = Texture::Create(kGridW, kGridH);
  for (int32_t y = 0; y < kGridH; ++y) {
    for (int32_t x = 0; x < kGridW; ++x) t->SetPixel32(x, y, TexelColour(x, y));
  }
  t->SetFilterMode(FilterMode::Point);
  t->Apply();
  return t;
}

struct ClipCase {
  const char* name;
  Vector2 position;  // world units; the target shows -2..2 x -1..1
  float angle;       // degrees
  Vector2 scale;
};

class RenderClipTest : public RenderFixture, public ::testing::WithParamInterface<ClipCase> {
 protected:
  // Compares every pixel whose centre lies inside the picture with the texel under it; a
  // pixel may show a texel up to 1.5 pixels away (triangle corners are placed to the
  // pixel), and pixels within three pixels of the picture's outline are not judged.
  void ExpectPicture(const ClipCase& c) {
    const float rad = c.angle * Mathf::Deg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    // One texel in world units, per axis of the picture.
    const float texelX = std::fabs(c.scale.x) / kPixelsPerUnit;
    const float texelY = std::fabs(c.scale.y) / kPixelsPerUnit;
    const float slackX = 1.5f / (texelX * kPixelsPerUnit), slackY = 1.5f / (texelY * kPixelsPerUnit);
    int32_t checked = 0, wrong = 0;
    std::ostringstream first;
    for (int32_t py = 0; py < kTargetH; ++py) {
      for (int32_t px = 0; px < kTargetW; ++px) {
        const float wx = (static_cast<float>(px) + 0.5f - kTargetW / 2.0f) / kPixelsPerUnit - c.position.x;
        const float wy = (kTargetH / 2.0f - (static_cast<float>(py) + 0.5f)) / kPixelsPerUnit - c.position.y;
        // Into the picture's texels; a negative scale mirrors.
        float tx = (cs * wx + sn * wy) / texelX;
        float ty = (-sn * wx + cs * wy) / texelY;
        if (c.scale.x < 0.0f) tx = -tx;
        if (c.scale.y < 0.0f) ty = -ty;
        tx += kGridW / 2.0f;
        ty += kGridH / 2.0f;
        if (tx < 2.0f * slackX || ty < 2.0f * slackY || tx > kGridW - 2.0f * slackX || ty > kGridH - 2.0f * slackY) {
          continue;
        }
        ++checked;
        const Color32 got = screen.GetPixel(px, py);
        bool ok = false;
        for (float dx : {-slackX, 0.0f, slackX}) {
          for (float dy : {-slackY, 0.0f, slackY}) {
            const int32_t ix = std::clamp(static_cast<int32_t>(std::floor(tx + dx)), 0, kGridW - 1);
            const int32_t iy = std::clamp(static_cast<int32_t>(std::floor(ty + dy)), 0, kGridH - 1);
            const Color32 want = TexelColour(ix, iy);
            ok = ok || (std::abs(got.r - want.r) <= 2 && std::abs(got.g - want.g) <= 2 && got.b == want.b);
          }
        }
        if (!ok && wrong++ == 0) {
          first << "pixel (" << px << ", " << py << ") should show texel (" << tx << ", " << ty << ") but shows "
                << "colour (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ")";
        }
      }
    }
    EXPECT_GT(checked, 1000) << c.name << ": the picture should cover a good part of the target";
    EXPECT_EQ(wrong, 0) << c.name << ": " << wrong << " of " << checked << " pixels wrong; first: " << first.str();
  }
};

TEST_P(RenderClipTest, ShowsExactlyTheVisiblePartOfThePicture) {
  const ClipCase& c = GetParam();
  // One texel is scale.x by scale.y pixels.
  SpriteRenderer* r = AddSprite("Big", Sprite::Create(GridTexture(), Rect(0, 0, kGridW, kGridH), {0.5f, 0.5f}, 1.0f),
                                {c.position.x, c.position.y, 0.0f});
  r->GetNode()->SetLocalEulerAngles({0.0f, 0.0f, c.angle});
  r->GetNode()->SetLocalScale({c.scale.x / kPixelsPerUnit, c.scale.y / kPixelsPerUnit, 1.0f});
  Frame();
  ExpectPicture(c);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderClipTest,
    ::testing::Values(
        // Unturned: 12 x 10 texels of 40 pixels, 480 x 400 pixels on a 200 x 100 target.
        ClipCase{"past every edge", {0.1f, 0.05f}, 0.0f, {40.0f, 40.0f}},
        ClipCase{"far past the left edge", {-3.9f, 0.1f}, 0.0f, {40.0f, 40.0f}},
        ClipCase{"far past the right edge", {3.9f, -0.1f}, 0.0f, {40.0f, 40.0f}},
        ClipCase{"far past the top edge", {0.3f, 3.3f}, 0.0f, {40.0f, 40.0f}},
        ClipCase{"far past the bottom edge", {-0.3f, -3.3f}, 0.0f, {40.0f, 40.0f}},
        ClipCase{"mirrored, far past the left edge", {-3.9f, 0.1f}, 0.0f, {-40.0f, 40.0f}},
        ClipCase{"mirrored upside down, far past the top edge", {0.3f, 3.3f}, 0.0f, {40.0f, -40.0f}},
        ClipCase{"cut inside the band", {-2.9f, 0.2f}, 0.0f, {13.0f, 11.0f}},
        // Turned.
        ClipCase{"turned 30, past every edge", {0.2f, 0.1f}, 30.0f, {40.0f, 40.0f}},
        ClipCase{"turned 90, past every edge", {0.2f, 0.1f}, 90.0f, {45.0f, 45.0f}},
        ClipCase{"turned 200, far past the left edge", {-3.5f, 0.3f}, 200.0f, {40.0f, 40.0f}},
        ClipCase{"turned 30, texels larger than the band", {0.2f, 0.1f}, 30.0f, {300.0f, 300.0f}},
        ClipCase{"turned 15, long thin texels", {0.2f, 0.1f}, 15.0f, {400.0f, 12.0f}},
        ClipCase{"turned 45, mirrored", {0.2f, 0.1f}, 45.0f, {-30.0f, 30.0f}}),
    [](const ::testing::TestParamInfo<ClipCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(RenderClipTest, PictureStaysPutAsItMovesAcrossTheBand) {
  // Sliding a large turned sprite left until it reaches far past the edge: every frame
  // shows the exact picture, so it does not jump when it starts to reach past the band.
  const ClipCase base{"sliding", {0.0f, 0.0f}, 20.0f, {30.0f, 30.0f}};
  SpriteRenderer* r = AddSprite("Big", Sprite::Create(GridTexture(), Rect(0, 0, kGridW, kGridH), {0.5f, 0.5f}, 1.0f),
                                {0.0f, 0.0f, 0.0f});
  r->GetNode()->SetLocalEulerAngles({0.0f, 0.0f, base.angle});
  r->GetNode()->SetLocalScale({base.scale.x / kPixelsPerUnit, base.scale.y / kPixelsPerUnit, 1.0f});
  for (float x = 0.0f; x > -4.5f; x -= 0.75f) {
    ClipCase c = base;
    c.position = {x, 0.0f};
    r->GetNode()->SetPosition({x, 0.0f, 0.0f});
    Frame();
    ExpectPicture(c);
  }
}

TEST_F(RenderClipTest, NonFiniteCornersDrawNothingAndSayWhy) {
  int32_t warnings = 0;
  Log::SetListener([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Warning && line.find("non-finite") != std::string::npos) ++warnings;
  });
  SpriteRenderer* huge = AddSprite("Huge", WholeSprite(SolidTexture(10, 10, kRed)), {0.0f, 0.0f, 1.0f});
  huge->GetNode()->SetLocalScale({3e38f, 3e38f, 1.0f});
  AddSprite("Small", WholeSprite(SolidTexture(10, 10, kBlue)), {0.5f, 0.0f, 0.0f});
  Frame();
  Log::SetListener(nullptr);
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(Near(At(0.5f, 0.0f), kBlue));
  EXPECT_TRUE(Near(At(-1.5f, 0.5f), kBlack));
}

}  // namespace
}  // namespace engine::testing
