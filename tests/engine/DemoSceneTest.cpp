// The demo scene as a player meets it: a headless 1280 x 720 target, injected touches, and
// what shows on screen, what is heard and what the pools hold.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/DemoScene.h"
#include "engine/FontRaster.h"
#include "engine/Graphics.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/Pool.h"
#include "engine/SpriteRenderer.h"
#include "engine/UIWidgets.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Color32;
using engine::Vector2;
using engine::Vector3;

constexpr Color32 kSky(135, 199, 235, 255);
// The star's fill, and the same under the green overlap tint.
constexpr Color32 kStarFill(253, 216, 53, 255);
constexpr Color32 kStarTinted(114, 216, 24, 255);
// Top-left pixels: the middle of the button, an empty stretch of sky.
const Vector2 kButtonCentre{1146.0f, 64.0f};
const Vector2 kSkySpot{760.0f, 230.0f};

::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 4) {
  auto off = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > tolerance; };
  if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                         << ") expected (" << int(expected.r) << "," << int(expected.g) << ","
                                         << int(expected.b) << ")";
  }
  return ::testing::AssertionSuccess();
}

class DemoSceneTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    graphics = &eng->GetSystem<engine::GraphicsSystem>();
    ASSERT_TRUE(graphics->InitHeadless(1280, 720));
    input = &eng->GetSystem<engine::InputSystem>();
    ASSERT_TRUE(engine::demo::BuildScene());
    Frames(1);
    star = engine::Node::FindInScene(engine::demo::kDraggableName);
    ASSERT_NE(star, nullptr);
  }
  void TearDown() override {
    EngineTest::TearDown();
    // Fonts stay open for the process otherwise; closing them keeps leak checks quiet.
    engine::FontRaster::ClearCache();
  }

  // Touches in top-left pixels, each followed by the frame that takes it in.
  void Down(int64_t finger, Vector2 p) { Queue(engine::RawTouchKind::Down, finger, p); }
  void Move(int64_t finger, Vector2 p) { Queue(engine::RawTouchKind::Move, finger, p); }
  void Up(int64_t finger, Vector2 p) { Queue(engine::RawTouchKind::Up, finger, p); }
  void Queue(engine::RawTouchKind kind, int64_t finger, Vector2 p) {
    input->QueueTouch(kind, finger, p.x, p.y);
    Frames(1);
  }

  // Where a node shows, in top-left pixels.
  Vector2 OnScreen(const engine::Node* node) const {
    Vector3 s = engine::Camera::GetMain()->WorldToScreenPoint(node->GetPosition());
    return {s.x, 720.0f - s.y};
  }
  Color32 Pixel(Vector2 p) { return graphics->ReadPixels().GetPixel(int32_t(p.x), int32_t(p.y)); }
  // Pixels of the square of side 2 * half around p that differ from the sky.
  int32_t NotSky(Vector2 p, int32_t half) {
    engine::Image shot = graphics->ReadPixels();
    int32_t count = 0;
    for (int32_t y = int32_t(p.y) - half; y < int32_t(p.y) + half; ++y) {
      for (int32_t x = int32_t(p.x) - half; x < int32_t(p.x) + half; ++x) {
        if (!Near(shot.GetPixel(x, y), kSky, 2)) ++count;
      }
    }
    return count;
  }
  std::vector<std::string> Sounds() const {
    std::vector<std::string> clips;
    for (const engine::PlayedSound& s : engine::Audio::GetPlayedSounds()) clips.push_back(s.clip);
    return clips;
  }
  std::string LabelText() const {
    engine::Node* button = engine::Node::FindInScene(engine::demo::kButtonName);
    engine::Node* label = button ? button->FindChild("Label") : nullptr;
    auto* text = label ? label->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->GetText() : "(no label)";
  }

  engine::GraphicsSystem* graphics = nullptr;
  engine::InputSystem* input = nullptr;
  engine::Node* star = nullptr;
};

TEST_F(DemoSceneTest, TheStarFollowsTheFingerThatPickedItUpAndStaysWhereDropped) {
  const Vector2 start = OnScreen(star);
  EXPECT_TRUE(Near(Pixel(start), kStarFill));
  // Grabbed off its centre: it keeps that offset instead of jumping under the finger.
  const Vector2 grab = start + Vector2{18.0f, -12.0f};
  Down(0, grab);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"pop"});
  const Vector2 path[] = {{980.0f, 300.0f}, {1100.0f, 250.0f}, {1000.0f, 200.0f}};
  for (const Vector2& p : path) {
    Move(0, p);
    const Vector2 expected = p - (grab - start);
    EXPECT_NEAR(OnScreen(star).x, expected.x, 0.5f);
    EXPECT_NEAR(OnScreen(star).y, expected.y, 0.5f);
  }
  Up(0, path[2]);
  const Vector2 dropped = OnScreen(star);
  // A later touch elsewhere does not move it; the picture shows it at the drop.
  Down(1, kSkySpot);
  Move(1, kSkySpot + Vector2{5.0f, 5.0f});
  Up(1, kSkySpot + Vector2{5.0f, 5.0f});
  EXPECT_NEAR(OnScreen(star).x, dropped.x, 0.01f);
  EXPECT_NEAR(OnScreen(star).y, dropped.y, 0.01f);
  EXPECT_TRUE(Near(Pixel(dropped), kStarFill));
  EXPECT_TRUE(Near(Pixel(start), kSky));
}

TEST_F(DemoSceneTest, TheStarIsGreenWhileItOverlapsAnotherSprite) {
  // Top-left pixels for the star's centre, and whether it overlaps something there. The
  // middle stop covers the ball and the triangle; leaving one of them keeps the tint.
  struct Stop {
    Vector2 at;
    bool overlaps;
  };
  const Stop stops[] = {
      {{640.0f, 410.0f}, true},   // the triangle
      {{540.0f, 440.0f}, true},   // the ball and the triangle
      {{640.0f, 410.0f}, true},   // the triangle again, off the ball
      {{900.0f, 200.0f}, false},  // open sky
      {{430.0f, 400.0f}, true},   // the box
      {{900.0f, 200.0f}, false},
  };
  Down(0, OnScreen(star));
  for (const Stop& s : stops) {
    SCOPED_TRACE("star at " + std::to_string(int(s.at.x)) + "," + std::to_string(int(s.at.y)));
    Move(0, s.at);
    Frames(1);  // the next fixed step sees the new overlap
    EXPECT_TRUE(Near(Pixel(s.at), s.overlaps ? kStarTinted : kStarFill));
    // It holds while the finger rests.
    Frames(10);
    EXPECT_TRUE(Near(Pixel(s.at), s.overlaps ? kStarTinted : kStarFill));
  }
  Up(0, stops[5].at);
  EXPECT_TRUE(Near(Pixel(stops[5].at), kStarFill));
}

TEST_F(DemoSceneTest, AClickOnTheButtonChangesItsLabelAndNeverReachesTheScene) {
  EXPECT_EQ(LabelText(), "点我");
  const engine::Image before = graphics->ReadPixels().Crop(1036, 24, 220, 80);
  Down(0, kButtonCentre);
  Up(0, kButtonCentre);
  Frames(1);
  EXPECT_EQ(LabelText(), "点了 1 次");
  EXPECT_NE(graphics->ReadPixels().Crop(1036, 24, 220, 80), before) << "the new label shows";
  Down(0, kButtonCentre);
  Up(0, kButtonCentre);
  EXPECT_EQ(LabelText(), "点了 2 次");

  // A press that begins on the button and slides onto the star neither clicks nor drags.
  const Vector2 starAt = OnScreen(star);
  Down(0, kButtonCentre);
  Move(0, starAt);
  Move(0, starAt + Vector2{-200.0f, 0.0f});
  Up(0, starAt + Vector2{-200.0f, 0.0f});
  Frames(1);
  EXPECT_EQ(LabelText(), "点了 2 次");
  EXPECT_NEAR(OnScreen(star).x, starAt.x, 0.01f);
  EXPECT_NEAR(OnScreen(star).y, starAt.y, 0.01f);
  EXPECT_TRUE(Sounds().empty());
  EXPECT_EQ(engine::Pool::GetSpawnedCount(engine::demo::kBurstPool), 0);
}

TEST_F(DemoSceneTest, OnlyATapOnTheSceneMakesASoundAndABurst) {
  struct Case {
    const char* name;
    Vector2 down;
    Vector2 up;
    std::vector<std::string> sounds;
    int32_t bursts;
  };
  const Vector2 starAt = OnScreen(star);
  const Case cases[] = {
      {"tap on the sky", kSkySpot, kSkySpot + Vector2{6.0f, 4.0f}, {"tap"}, 1},
      {"tap on a sprite that is not the star", {580.0f, 450.0f}, {580.0f, 450.0f}, {"tap"}, 1},
      {"swipe over the sky", kSkySpot, kSkySpot + Vector2{120.0f, 0.0f}, {}, 0},
      {"press and release on the star", starAt, starAt, {"pop"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Audio::ClearPlayedSounds();
    Down(0, c.down);
    Move(0, c.up);
    Up(0, c.up);
    EXPECT_EQ(Sounds(), c.sounds);
    EXPECT_EQ(engine::Pool::GetSpawnedCount(engine::demo::kBurstPool), c.bursts);
    Frames(70);
    EXPECT_EQ(engine::Pool::GetSpawnedCount(engine::demo::kBurstPool), 0);
  }
}

TEST_F(DemoSceneTest, ATapShowsABurstThereThatIsGoneASecondLater) {
  ASSERT_EQ(NotSky(kSkySpot, 60), 0);
  Down(0, kSkySpot);
  Up(0, kSkySpot);
  ASSERT_EQ(engine::Pool::GetSpawnedCount(engine::demo::kBurstPool), 1);
  engine::Node* burst = nullptr;
  for (engine::Node* n : engine::Pool::GetPoolNode(engine::demo::kBurstPool)->GetChildren()) {
    if (engine::Pool::IsSpawned(n)) burst = n;
  }
  ASSERT_NE(burst, nullptr);
  EXPECT_NEAR(OnScreen(burst).x, kSkySpot.x, 1.0f);
  EXPECT_NEAR(OnScreen(burst).y, kSkySpot.y, 1.0f);
  auto* particles = burst->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(particles, nullptr);
  Frames(6);
  EXPECT_GT(particles->GetParticleCount(), 10);
  EXPECT_GT(NotSky(kSkySpot, 60), 200) << "the burst shows around the tap";

  // About a second after the tap the particles have run out and the instance is back in
  // its pool; the sky is clear again.
  Frames(54);
  EXPECT_EQ(particles->GetParticleCount(), 0);
  Frames(2);
  EXPECT_EQ(engine::Pool::GetSpawnedCount(engine::demo::kBurstPool), 0);
  EXPECT_FALSE(engine::Pool::IsSpawned(burst));
  EXPECT_EQ(NotSky(kSkySpot, 120), 0);

  // Taps keep working with the recycled instance.
  Down(0, kSkySpot);
  Up(0, kSkySpot);
  Frames(3);
  EXPECT_EQ(engine::Pool::GetSpawnedCount(engine::demo::kBurstPool), 1);
  EXPECT_GT(NotSky(kSkySpot, 60), 100);
}

}  // namespace
