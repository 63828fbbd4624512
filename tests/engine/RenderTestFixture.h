/*
 * Starts a fresh engine for a test, fills its scene with plain sprites and checks single pixels of
 * the result. Tests place things with AddSprite, then call Frame, which renders and copies the
 * target into `screen`. At and direct GetPixel calls read that copy, so a scene change shows only
 * after another Frame. At relies on the target size and the camera set in SetUp; once a test moves
 * the main camera or resizes the target, its mapping no longer fits.
 */
#pragma once
// A headless engine with a 200 x 100 software target and a main camera at z -6 that sees
// 4 x 2 world units (50 pixels per unit, origin at the centre of the target).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Graphics.h"
#include "engine/Image.h"
#include "engine/Material.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"

namespace engine::testing {

constexpr int32_t kTargetW = 200;
constexpr int32_t kTargetH = 100;
// Follows from the target height and the camera: 100 pixels over 2 units. Changing the size or the
// orthographic size means changing this too. Sprites use it as well, so one texture pixel covers
// one screen pixel at scale 1.
constexpr float kPixelsPerUnit = 50.0f;

inline std::shared_ptr<Texture> SolidTexture(int32_t w, int32_t h, Color32 color) {
  auto t = Texture::Create(w, h);
  t->Fill(color);
  // Point filtering keeps sprite edges hard, so pixels near an edge are not blended. Apply comes
  // last, as edits are drawn only once applied.
  t->SetFilterMode(FilterMode::Point);
  t->Apply();
  return t;
}

// A sprite of the whole texture, at kPixelsPerUnit texture pixels per unit.
inline std::shared_ptr<Sprite> WholeSprite(const std::shared_ptr<Texture>& t, Vector2 pivot = {0.5f, 0.5f}) {
  return Sprite::Create(t, Rect(0, 0, static_cast<float>(t->GetWidth()), static_cast<float>(t->GetHeight())), pivot,
                        kPixelsPerUnit);
}

// Checks alpha as well as colour, and the tolerance is inclusive: with 3, a channel of 252 passes
// for 255 and 251 fails.
inline ::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 3) {
  auto off = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > tolerance; };
  if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
      off(actual.a, expected.a)) {
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                         << "," << int(actual.a) << ") expected (" << int(expected.r) << ","
                                         << int(expected.g) << "," << int(expected.b) << "," << int(expected.a) << ")";
  }
  return ::testing::AssertionSuccess();
}

constexpr Color32 kBlack(0, 0, 0, 255);
constexpr Color32 kWhite(255, 255, 255, 255);
constexpr Color32 kRed(255, 0, 0, 255);
constexpr Color32 kGreen(0, 255, 0, 255);
constexpr Color32 kBlue(0, 0, 255, 255);

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineOptions opts;
    // The fixed time step and seed keep runs repeatable.
    opts.fixedDeltaTime = 1.0f / 60.0f;
    opts.seed = 1;
    opts.width = kTargetW;
    opts.height = kTargetH;
    engine = std::make_unique<Engine>(opts);
    graphics = &engine->GetSystem<GraphicsSystem>();
    // On failure this leaves SetUp, and GoogleTest then skips the test body.
    ASSERT_TRUE(graphics->InitHeadless(kTargetW, kTargetH));
    cameraNode = Node::Create("Main Camera");
    cameraNode->SetPosition({0.0f, 0.0f, -6.0f});
    camera = cameraNode->AddComponent<Camera>();
    camera->SetMain(true);
    camera->SetOrthographicSize(1.0f);
  }

  // The raw pointers below go stale here, until SetUp assigns them again.
  void TearDown() override { engine.reset(); }

  SpriteRenderer* AddSprite(const std::string& name, const std::shared_ptr<Sprite>& sprite, Vector3 position,
                            Node* parent = nullptr) {
    Node* n = Node::Create(name, parent);
    n->SetPosition(position);
    auto* r = n->AddComponent<SpriteRenderer>();
    r->SetSprite(sprite);
    return r;
  }

  // Renders one frame and reads the screen.
  void Frame() {
    engine->RunFrame();
    screen = graphics->ReadPixels();
  }

  // The colour on screen at a world point.
  Color32 At(float worldX, float worldY) const {
    // World (-0.25, 0.15) gives x = floor(87.5) = 87 and y = floor(57.5) = 57 from the bottom,
    // which is image row 99 - 57 = 42.
    const int32_t x = static_cast<int32_t>(std::floor(worldX * kPixelsPerUnit + kTargetW / 2.0f));
    const int32_t yUp = static_cast<int32_t>(std::floor(worldY * kPixelsPerUnit + kTargetH / 2.0f));
    return screen.GetPixel(x, kTargetH - 1 - yUp);
  }

  std::unique_ptr<Engine> engine;
  GraphicsSystem* graphics = nullptr;
  Node* cameraNode = nullptr;
  Camera* camera = nullptr;
  Image screen;
};

}  // namespace engine::testing
