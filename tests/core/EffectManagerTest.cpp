// Pooled effects shown through the effect manager: the shipped effect prefabs load, show
// particles on screen where they were asked for, and go back to their pool after their
// lifetime.
#include "core/EffectManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AB2Resources.h"
#include "core/CameraManager.h"
#include "core/Client.h"
#include "core/GameEvent.h"
#include "core/GamePoolManager.h"
#include "core/ResourceLoader.h"
#include "core/consts/EffectConst.h"
#include "core/consts/PathConst.h"
#include "engine/Camera.h"
#include "engine/Graphics.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/Pool.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "tests/core/CoreTest.h"

namespace {

using core::EffectManager;
using core::GamePoolManager;
using engine::Node;

// The picture is 160 by 90 pixels. With the view of 18.2 by 10.24 world units set in SetUp, one
// unit covers about 8.8 pixels, which the pixel distances in the tests rely on.
constexpr int32_t kW = 160;
constexpr int32_t kH = 90;

// The engine resource path of an effect: its bundle folder holds "<name>.prefab".
std::string ResourcePath(const std::string& name) {
  // The name goes in twice, as folder and as file, without the extension: for "a" the result ends
  // in "a/a".
  return "StreamingAssets/" + core::PathConst::EFFECT + name + "/" + name;
}

// Sets up headless graphics and a main camera, so that tests can read back what an effect draws
// and can turn world points into pixels.
class EffectManagerTest : public coretest::CoreEngineTest {
 protected:
  void Configure(engine::EngineOptions& options) override {
    options.width = kW;
    options.height = kH;
  }
  // The base SetUp has to come first, because it provides the engine whose graphics system is
  // initialised on the next line.
  void SetUp() override {
    CoreEngineTest::SetUp();
    ASSERT_TRUE(eng->GetSystem<engine::GraphicsSystem>().InitHeadless(kW, kH));
    Node* cam = Node::Create("Main Camera");
    cam->AddComponent<engine::Camera>()->SetMain(true);
    core::CameraManager::Instance().ResetPosition();  // view: x 0..18.2, y 0..10.24
  }
  // Loads the effect and pools it as the scene does.
  std::string Pool(const std::string& name) {
    // The pool key is the bundle path, not the longer resource path the prefab is loaded from. It
    // is returned because ShowEffect must be given the same string.
    const std::string path = core::PathConst::EFFECT + name;
    auto prefab = engine::Resources::Load<engine::Prefab>(ResourcePath(name));
    // A fatal ASSERT cannot be used in a function that returns a value, so this is an EXPECT.
    EXPECT_NE(prefab, nullptr) << name;
    GamePoolManager::Instance().InitPrefabPool(path, prefab, 1, 50, 1, 10);
    return path;
  }
  // Pixels that are not the black background within `radius` pixels of a world point.
  int32_t LitPixelsNear(const engine::Vector3& world, int32_t radius) {
    // Reads the rendered picture back and counts lit pixels in a square around the point's place
    // on screen.
    engine::Image image = eng->GetSystem<engine::GraphicsSystem>().ReadPixels();
    const engine::Vector3 s = engine::Camera::GetMain()->WorldToScreenPoint(world);
    // Screen y runs up from the bottom while image rows run down from the top, hence the flip on
    // the next line. World (5, 5) is roughly screen (43, 43), which lands in column 43, row 46.
    const int32_t cx = static_cast<int32_t>(s.x);
    const int32_t cy = kH - 1 - static_cast<int32_t>(s.y);  // the image's top row first
    int32_t count = 0;
    // Both ends are included, so radius 15 scans a square of 31 by 31 pixels.
    for (int32_t y = cy - radius; y <= cy + radius; ++y) {
      for (int32_t x = cx - radius; x <= cx + radius; ++x) {
        // Near an edge the square reaches outside the picture. Those positions are skipped, which
        // lowers the count instead of reading out of bounds.
        if (x < 0 || y < 0 || x >= kW || y >= kH) continue;
        const engine::Color32 p = image.GetPixel(x, y);
        // One channel above 20 is enough: (21, 0, 0) counts, (20, 20, 20) does not.
        if (p.r > 20 || p.g > 20 || p.b > 20) ++count;
      }
    }
    return count;
  }
};

// Keeps the address of the name constant, not its text, so building the case list does not read
// the string. It is first read when a case runs. The lifetime is in seconds.
struct EffectCase {
  const std::string* name;
  float lifeTime;
};

class EffectShowTest : public EffectManagerTest, public ::testing::WithParamInterface<EffectCase> {};

// Follows one showing from start to end: placed at the position, drawing there and not elsewhere,
// still out just before its lifetime ends, then parked under its pool node.
TEST_P(EffectShowTest, ShowsParticlesAtThePositionAndReturnsAfterItsLifetime) {
  const EffectCase& c = GetParam();
  const std::string path = Pool(*c.name);
  const engine::Vector3 pos{5.0f, 5.0f, -0.003f};
  // Nine units to the right of pos, about 79 pixels, so the two 31-pixel squares cannot overlap
  // and a lit pixel belongs to one of them.
  const engine::Vector3 far{14.0f, 5.0f, 0.0f};
  Node* fx = EffectManager::Instance().ShowEffect(path, pos, c.lifeTime);
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->GetPosition(), pos);
  EXPECT_EQ(fx->GetLocalScale(), engine::Vector3(1.0f, 1.0f, 1.0f));

  Frames(6);  // 0.1 s
  auto* particles = fx->GetComponentInChildren<engine::ParticleSystem>();
  ASSERT_NE(particles, nullptr);
  EXPECT_GT(particles->GetParticleCount(), 0);
  EXPECT_GT(LitPixelsNear(pos, 15), 0);
  EXPECT_EQ(LitPixelsNear(far, 15), 0);

  // Still out a frame before its lifetime, back in its pool and off the screen after.
  const int32_t lifeFrames = static_cast<int32_t>(c.lifeTime * 60.0f + 0.5f);
  // Six frames have already run. For a lifetime of 1.0 there are 60 frames, so this runs 52 more
  // and stops at frame 58, and the three frames below go on to 61. The 0.5 above rounds to the
  // nearest frame, so a product just under a whole number is not cut down by the cast.
  Frames(lifeFrames - 6 - 2);
  EXPECT_TRUE(fx->IsActiveInHierarchy());
  Frames(3);
  EXPECT_FALSE(fx->IsActiveInHierarchy());
  EXPECT_EQ(fx->GetParent(), engine::Pool::GetPoolNode(path));
  // One more frame is drawn after the return, so the picture read next no longer contains the
  // effect.
  Frames(1);
  EXPECT_EQ(LitPixelsNear(pos, 15), 0);
}

// EXPLODE_1 appears with two lifetimes, which shows that the return time follows the argument and
// not something fixed in the prefab.
INSTANTIATE_TEST_SUITE_P(SharedEffects, EffectShowTest,
                         ::testing::Values(EffectCase{&core::EffectConst::EXPLODE_1, 1.0f},
                                           EffectCase{&core::EffectConst::EXPLODE_1, 2.0f},
                                           EffectCase{&core::EffectConst::BLINK_1, 3.0f},
                                           EffectCase{&core::EffectConst::WATER_FALL, 3.0f}));

TEST_F(EffectManagerTest, EveryEffectTheScenePoolsLoadsCleanly) {
  // Must be alive before the first load, since it collects lines from its construction on. The
  // levels are checked once all four effects are done.
  coretest::LogCapture log;
  for (const std::string* name : {&core::EffectConst::WATER_WAVE, &core::EffectConst::WATER_FALL,
                                  &core::EffectConst::EXPLODE_1, &core::EffectConst::BLINK_1}) {
    auto prefab = engine::Resources::Load<engine::Prefab>(ResourcePath(*name));
    ASSERT_NE(prefab, nullptr) << *name;
    Node* n = prefab->Instantiate();
    EXPECT_NE(n->GetComponentInChildren<engine::ParticleSystem>(), nullptr) << *name;
    // An effect may hold several particle systems in its tree, and each needs a sprite, not just
    // the first one found above.
    for (auto* ps : n->GetComponentsInChildren<engine::ParticleSystem>()) {
      EXPECT_NE(ps->GetSprite(), nullptr) << *name;
    }
  }
  for (const auto& line : log.lines) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  for (const auto& line : log.lines) EXPECT_NE(line.level, engine::LogLevel::Warning) << line.text;
}

// As the scene does it: each effect loaded by a resource loader of its bundle path, its
// prefab pooled, then shown.
TEST_F(EffectManagerTest, TheSceneLoadsAndPoolsEveryEffectThroughItsLoader) {
  ASSERT_TRUE(core::AB2Resources::Init());
  auto* client = Node::Create("Client")->AddComponent<core::Client>();
  // Switched off before the first frame runs, so that the case does its own loading.
  client->runStartup = false;
  // Counts the load events of all four loaders. It derives from Trackable so that handlers bound
  // to this local can tell when it is gone.
  struct Done : core::Trackable {
    int32_t complete = 0;
    int32_t errors = 0;
    void OnComplete(const core::BaseEvent&) { ++complete; }
    void OnError(const core::BaseEvent&) { ++errors; }
  } done;
  // Holds the loaders beyond the loop that creates them, because their resources are read after
  // the frames below have run.
  std::vector<std::shared_ptr<core::ResourceLoader>> loaders;
  for (const std::string* name : {&core::EffectConst::WATER_WAVE, &core::EffectConst::WATER_FALL,
                                  &core::EffectConst::EXPLODE_1, &core::EffectConst::BLINK_1}) {
    auto loader = core::ResourceLoader::Create(core::PathConst::EFFECT + *name, *name + ".prefab");
    // Both handlers are bound before Load, so an event fired during that call would be counted
    // too.
    loader->Bind(core::LoadEvent::LOAD_COMPLETE, core::MakeHandler(&done, &Done::OnComplete));
    loader->Bind(core::LoadEvent::LOAD_ERROR, core::MakeHandler(&done, &Done::OnError));
    loader->Load();
    loaders.push_back(loader);
  }
  // Waits at most 60 frames and stops once four loads have reported. Errors count as reports, so a
  // failed load ends the wait early and then fails the check on complete.
  for (int32_t i = 0; i < 60 && done.complete + done.errors < 4; ++i) Frames(1);
  ASSERT_EQ(done.complete, 4);
  EXPECT_EQ(done.errors, 0);
  for (const auto& loader : loaders) {
    auto prefab = loader->GetResource<engine::Prefab>();
    ASSERT_NE(prefab, nullptr) << loader->path;
    // The pool is keyed by the loader's path, the same string passed to ShowEffect on the next
    // line.
    EXPECT_TRUE(GamePoolManager::Instance().InitPrefabPool(loader->path, prefab, 1, 50, 1, 10));
    Node* fx = EffectManager::Instance().ShowEffect(loader->path, {4.0f, 4.0f, 0.0f}, 1.0f);
    ASSERT_NE(fx, nullptr) << loader->path;
    EXPECT_NE(fx->GetComponentInChildren<engine::ParticleSystem>(), nullptr) << loader->path;
  }
}

TEST_F(EffectManagerTest, AReusedInstanceIsShownAtScaleOne) {
  const std::string path = Pool(core::EffectConst::BLINK_1);
  // A lifetime of 0.1 s is about 6 frames, so the 12 frames below leave plenty of room for the
  // return.
  Node* first = EffectManager::Instance().ShowEffect(path, {3.0f, 3.0f, 0.0f}, 0.1f);
  ASSERT_NE(first, nullptr);
  // Leaves a changed scale on the instance, as a user of the effect might. ShowEffect has to undo
  // it at the next showing.
  first->SetLocalScale({2.5f, 2.5f, 1.0f});
  Frames(12);
  ASSERT_FALSE(first->IsActiveSelf());
  Node* again = EffectManager::Instance().ShowEffect(path, {8.0f, 2.0f, 0.0f}, 1.0f);
  // The scale check below means something only if this is the very node that was scaled.
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->GetLocalScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
  EXPECT_EQ(again->GetPosition(), engine::Vector3(8.0f, 2.0f, 0.0f));
}

// The earlier showing's return time does not cut a later showing of the same instance short.
TEST_F(EffectManagerTest, AnEarlierLifetimeDoesNotEndALaterShowing) {
  const std::string path = core::PathConst::EFFECT + "efc_probe";
  auto prefab = engine::Prefab::Parse(path, std::string(R"({"name": "Probe"})"));
  GamePoolManager::Instance().InitPrefabPool(path, prefab, 1, 1, 1, 10);
  Node* fx = EffectManager::Instance().ShowEffect(path, {}, 1.0f);
  Frames(30);
  // Returned by hand at 0.5 s, before its lifetime of 1 s is over, so the first showing's return
  // is still due. The second showing starts at once, and 60 frames later 1.5 s have passed in
  // total: beyond the first return time but well inside the second lifetime of 3 s.
  GamePoolManager::Instance().Despawn(fx);
  Node* again = EffectManager::Instance().ShowEffect(path, {}, 3.0f);
  ASSERT_EQ(again, fx);
  Frames(60);  // past the first showing's return time
  EXPECT_TRUE(again->IsActiveSelf());
}

// Without a pool for the path, ShowEffect answers null, so callers must be ready for that.
TEST_F(EffectManagerTest, AnUnpooledEffectShowsNothing) {
  EXPECT_EQ(EffectManager::Instance().ShowEffect(core::PathConst::EFFECT + "efc_none", {1.0f, 1.0f, 0.0f}, 1.0f),
            nullptr);
}

}  // namespace
