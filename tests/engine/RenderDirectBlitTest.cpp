// The engine's own rectangle copies onto the headless target draw the pictures SDL's software
// back-end draws: the same texels at the same pixels, blended alike.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/Random.h"
#include "tests/engine/RenderTestFixture.h"

namespace engine::testing {
namespace {

// Texels of every alpha (a quarter clear, a quarter opaque) and colour, from a fixed seed.
std::shared_ptr<Texture> NoiseTexture(int32_t w, int32_t h, uint64_t seed, bool opaque) {
  // The seed fixes the whole sequence, so a failing pixel comes back on the next run.
  RandomStream random(seed);
  auto t = Texture::Create(w, h);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      // One draw fills a texel: bits 0-7 are red, 8-15 green, 16-23 blue and 24-31 alpha. The
      // lowest two bits also pick the alpha class when the texture is not opaque: 0 gives clear, 1
      // opaque, 2 and 3 keep the random alpha. Clear texels keep their random colour, so smooth
      // mixing has hidden colours to deal with.
      const uint32_t bits = random.NextUInt();
      uint8_t alpha = static_cast<uint8_t>(bits >> 24);
      if (!opaque && (bits & 3u) == 0u) alpha = 0;
      if (opaque || (bits & 3u) == 1u) alpha = 255;
      t->SetPixel32(x, y, Color32(static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                                  static_cast<uint8_t>(bits >> 16), alpha));
    }
  }
  // Returned without Apply: the caller picks the filter mode first and then applies.
  return t;
}

struct BlitCase {
  // Also the test's name suffix, so it must be unique and hold only characters GoogleTest accepts,
  // with no spaces.
  const char* name;
  Vector2 position;
  Vector2 scale;
  bool smooth;
  Color tint;
};

// Both fields stay 0 when the two images are identical.
struct Difference {
  int32_t worst = 0;
  int32_t pixels = 0;
};

// Walks the size of a, so b must be at least as large. For (10, 20, 30, 255) against (10, 22, 29,
// 255) the pixel's worst channel is 2, and it adds one to the pixel count however many channels
// differ.
Difference Compare(const Image& a, const Image& b) {
  Difference d;
  for (int32_t y = 0; y < a.Height(); ++y) {
    for (int32_t x = 0; x < a.Width(); ++x) {
      const Color32 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
      const int32_t worst = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
      d.worst = std::max(d.worst, worst);
      d.pixels += worst > 0 ? 1 : 0;
    }
  }
  return d;
}

// Draw renders the same scene through one path or the other. Nothing but the direct-blit switch
// changes between two calls, so a difference between the images comes from the copy path.
class RenderDirectBlitTest : public RenderFixture, public ::testing::WithParamInterface<BlitCase> {
 protected:
  void Expect(const BlitCase& c);
  Image Draw(bool direct) {
    graphics->SetDirectBlit(direct);
    Frame();
    // Returned by value: the next Frame may overwrite screen, and the caller still needs this
    // picture to compare.
    return screen;
  }
};

TEST_P(RenderDirectBlitTest, DrawsWhatSdlDraws) { Expect(GetParam()); }

// A window without an accelerated renderer (the dummy video driver has none) draws the same way.
TEST_P(RenderDirectBlitTest, DrawsWhatSdlDrawsInASoftwareWindow) {
  // The window is opened before the scene is built, at the fixture's target size, so the same
  // cases apply unchanged. Without a window the comparison means nothing, hence the assert.
  ASSERT_TRUE(graphics->InitWindow("blit test", kTargetW, kTargetH, false));
  Expect(GetParam());
}

// Builds an opaque noise backdrop with the case's picture over it, draws the scene twice and
// compares. The backdrop is 210 x 106 texels at one texel per pixel, so it overlaps the 200 x 100
// target on all sides and blending meets a varied colour underneath.
void RenderDirectBlitTest::Expect(const BlitCase& c) {
  auto backdrop = NoiseTexture(kTargetW + 10, kTargetH + 6, 11, true);
  backdrop->SetFilterMode(FilterMode::Point);
  backdrop->Apply();
  AddSprite("backdrop", WholeSprite(backdrop), {0.0f, 0.0f, 1.0f});
  // Not opaque, so a single case covers clear, partly clear and opaque texels.
  auto picture = NoiseTexture(23, 17, 5, false);
  picture->SetFilterMode(c.smooth ? FilterMode::Bilinear : FilterMode::Point);
  picture->Apply();
  SpriteRenderer* sprite = AddSprite("picture", WholeSprite(picture), {c.position.x, c.position.y, 0.0f});
  sprite->GetNode()->SetLocalScale({c.scale.x, c.scale.y, 1.0f});
  sprite->SetColor(c.tint);
  const Image sdl = Draw(false);
  const Image direct = Draw(true);
  const Difference d = Compare(direct, sdl);
  // Nearest copies and blends match exactly; smooth mixing within one step of a channel.
  EXPECT_LE(d.worst, c.smooth ? 1 : 0) << d.pixels << " pixels differ, by up to " << d.worst;
}

const Color kPlain(1.0f, 1.0f, 1.0f, 1.0f);
const Color kTint(0.8f, 0.5f, 0.3f, 1.0f);
// Fades through alpha alone, while kTint changes only the colour; kTintFaded does both at once.
const Color kFaded(1.0f, 1.0f, 1.0f, 0.45f);
const Color kTintFaded(0.6f, 0.9f, 0.4f, 0.7f);

// Negative scales mirror the picture. PastTheEdge is about 71 x 39 pixels centred 5 pixels from
// the right and top edges, so the copy has to be cut on two sides.
INSTANTIATE_TEST_SUITE_P(Cases, RenderDirectBlitTest,
                         ::testing::Values(BlitCase{"OwnSize", {0.1f, 0.05f}, {1.0f, 1.0f}, false, kPlain},
                                           BlitCase{"OwnSizeSmooth", {0.1f, 0.05f}, {1.0f, 1.0f}, true, kPlain},
                                           BlitCase{"Tinted", {0.1f, 0.05f}, {1.0f, 1.0f}, false, kTint},
                                           BlitCase{"Faded", {0.1f, 0.05f}, {1.0f, 1.0f}, false, kFaded},
                                           BlitCase{"TintFaded", {0.1f, 0.05f}, {1.0f, 1.0f}, true, kTintFaded},
                                           BlitCase{"Magnified", {-0.3f, 0.1f}, {2.7f, 1.9f}, false, kPlain},
                                           BlitCase{"MagnifiedSmooth", {-0.3f, 0.1f}, {2.7f, 1.9f}, true, kPlain},
                                           BlitCase{"MagnifiedSmoothTint", {-0.3f, 0.1f}, {2.7f, 1.9f}, true, kTint},
                                           BlitCase{"Shrunk", {0.4f, -0.2f}, {0.63f, 0.71f}, false, kPlain},
                                           BlitCase{"ShrunkSmooth", {0.4f, -0.2f}, {0.63f, 0.71f}, true, kFaded},
                                           BlitCase{"Mirrored", {0.2f, 0.0f}, {-1.0f, 1.0f}, false, kPlain},
                                           BlitCase{"MirroredSmooth", {0.2f, 0.0f}, {-1.6f, 1.3f}, true, kTint},
                                           BlitCase{"Flipped", {0.2f, 0.0f}, {1.4f, -0.8f}, false, kFaded},
                                           BlitCase{"BothSmooth", {0.2f, 0.0f}, {-2.2f, -1.7f}, true, kPlain},
                                           BlitCase{"PastTheEdge", {1.9f, 0.9f}, {3.1f, 2.3f}, true, kTintFaded}),
                         [](const ::testing::TestParamInfo<BlitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::testing
