// The scene light: the colour for a light level, the stored level, and what a lit sprite
// looks like on screen.
#include "core/LightManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Camera.h"
#include "engine/Graphics.h"
#include "engine/Image.h"
#include "engine/Material.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"
#include "tests/core/CoreTest.h"

namespace {

using core::LightManager;

// Sets light levels and checks the resulting colour in the manager's field, in the global material
// value and in rendered pixels. The colour runs per channel from a dark (0.28, 0.32, 0.4) to white
// with the level held to 0..1, while the level itself is stored as given. The pixel case builds
// its own engine and needs a frame after each change before it reads the screen.
struct LightCase {
  const char* name;
  float val;
  engine::Color expected;
};

class LightManagerTest : public coretest::CoreEngineTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(LightManagerTest, SetsTheGlobalColourAndKeepsTheLevel) {
  const LightCase& c = GetParam();
  LightManager& lm = LightManager::Instance();
  EXPECT_EQ(LightManager::sceneLightIndex, "_SceneLightColor");
  lm.SetSceneLight(c.val);
  // NaN never equals itself, so an equality check would fail even with the right value stored.
  if (std::isnan(c.val)) {
    EXPECT_TRUE(std::isnan(lm.sceneLightVal));
  } else {
    EXPECT_EQ(lm.sceneLightVal, c.val);
  }
  const engine::Color global = engine::Material::GetGlobalColor("_SceneLightColor");
  for (const engine::Color& got : {lm.sceneLightColor, global}) {
    EXPECT_NEAR(got.r, c.expected.r, 1e-5f);
    EXPECT_NEAR(got.g, c.expected.g, 1e-5f);
    EXPECT_NEAR(got.b, c.expected.b, 1e-5f);
    EXPECT_NEAR(got.a, 1.0f, 1e-6f);
  }
}

// At 0.5, red is 0.28 + 0.5 * 0.72 = 0.64 and blue is 0.4 + 0.5 * 0.6 = 0.7. NaN falls to the dark
// end.
INSTANTIATE_TEST_SUITE_P(
    Cases, LightManagerTest,
    ::testing::Values(LightCase{"Dark", 0.0f, {0.28f, 0.32f, 0.4f, 1.0f}},
                      LightCase{"Half", 0.5f, {0.64f, 0.66f, 0.7f, 1.0f}},
                      LightCase{"Full", 1.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
                      LightCase{"AboveFullIsFull", 2.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
                      LightCase{"BelowDarkIsDark", -1.0f, {0.28f, 0.32f, 0.4f, 1.0f}},
                      LightCase{"NotANumberIsDark", std::numeric_limits<float>::quiet_NaN(), {0.28f, 0.32f, 0.4f, 1.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

// A white lit sprite filling the view shows the light colour; an unlit one stays white.
TEST(LightManagerPixelsTest, LitSpritesShowTheLightColour) {
  // The manager is process-wide, so it is reset here and again at the end to carry no state
  // between engines.
  core::SingletonRegistry::ResetAll();
  engine::EngineOptions opts;
  opts.fixedDeltaTime = 1.0f / 60.0f;
  opts.width = 40;
  opts.height = 20;
  engine::Engine eng(opts);
  ASSERT_TRUE(eng.GetSystem<engine::GraphicsSystem>().InitHeadless(40, 20));
  engine::Node* camNode = engine::Node::Create("Main Camera");
  camNode->SetPosition({0.0f, 0.0f, -6.0f});
  auto* cam = camNode->AddComponent<engine::Camera>();
  cam->SetMain(true);
  cam->SetOrthographicSize(1.0f);

  auto texture = engine::Texture::Create(4, 4);
  texture->Fill(engine::Color32(255, 255, 255, 255));
  texture->Apply();
  // 4 pixels at 2 per unit make a sprite 2 units wide; centred at x -1 and 1, the two fill the 4
  // by 2 unit view.
  auto sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 4, 4), {0.5f, 0.5f}, 2.0f);
  auto addSprite = [&](float x, const char* shader) {
    engine::Node* n = engine::Node::Create("Sprite");
    n->SetPosition({x, 0.0f, 0.0f});
    auto* r = n->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(sprite);
    r->SetSharedMaterial(engine::Material::Create(shader));
  };
  addSprite(-1.0f, "Sprites/Lit");
  addSprite(1.0f, "Sprites/Default");

  LightManager::Instance().SetSceneLight(0.5f);
  eng.RunFrame();
  engine::Image image = eng.GetSystem<engine::GraphicsSystem>().ReadPixels();
  // At 10 pixels per unit, columns 10 and 30 lie near the centres of the lit and the unlit sprite.
  const engine::Color32 lit = image.GetPixel(10, 10);
  const engine::Color32 unlit = image.GetPixel(30, 10);
  // 0.64, 0.66 and 0.7 times 255 give about 163, 168 and 179; the tolerance covers rounding.
  EXPECT_NEAR(lit.r, 163, 2);
  EXPECT_NEAR(lit.g, 168, 2);
  EXPECT_NEAR(lit.b, 179, 2);
  EXPECT_EQ(unlit, engine::Color32(255, 255, 255, 255));

  // Only the global colour changes, and the lit sprite follows without its material being touched.
  LightManager::Instance().SetSceneLight(1.0f);
  eng.RunFrame();
  EXPECT_EQ(eng.GetSystem<engine::GraphicsSystem>().ReadPixels().GetPixel(10, 10), engine::Color32(255, 255, 255, 255));
  core::SingletonRegistry::ResetAll();
}

}  // namespace
