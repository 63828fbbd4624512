// The entry object: the resolution cap, the loader budget, the frame loop, focus loss,
// the start-up chain and how it stops on an error.
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/Client.h"
#include "core/ClientConfig.h"
#include "core/ConfigManager.h"
#include "core/LightManager.h"
#include "core/ResourceLoader.h"
#include "engine/App.h"
#include "engine/Application.h"
#include "engine/Graphics.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"
#include "engine/UIText.h"
#include "tests/core/LoaderTestSupport.h"

namespace {

using core::Client;
using core::ClientConfig;
using core::PlatformType;

// Records what the entry object forwards to it.
class FakeController : public core::ISceneController {
 public:
  // The list is shared with the test because the controller itself is owned by the client and may
  // be destroyed while the test still wants to read the calls.
  explicit FakeController(std::shared_ptr<std::vector<std::string>> calls) : calls(std::move(calls)) {}
  void Update() override { calls->push_back("Update"); }
  void LateUpdate() override { calls->push_back("LateUpdate"); }
  void ReleaseAllTouch() override { calls->push_back("ReleaseAllTouch"); }
  void SaveSceneArchive() override { calls->push_back("SaveSceneArchive"); }
  std::shared_ptr<std::vector<std::string>> calls;
};

struct ResolutionCase {
  int32_t width, height;
  int32_t newWidth, newHeight;
  bool changes;
};

// The cap applies only when the width is above 1280 and the height above 720, so 1440 x 720 and
// 1280 x 1024 stay as they are. The larger of the two ratios is used, so neither side falls below
// its limit: 2048 x 1536 shrinks by 1280 / 2048 = 0.625 to 1280 x 960, since 720 / 1536 would
// leave a width of only 960.
TEST(ClientResolutionTest, TheAndroidCapKeepsTheShorterSideNear720) {
  const std::vector<ResolutionCase> cases = {
      {1920, 1080, 1280, 720, true},  {2340, 1080, 1560, 720, true}, {2048, 1536, 1280, 960, true},
      {2560, 1600, 1280, 800, true},  {2400, 1080, 1601, 720, true}, {1281, 721, 1280, 720, true},
      {1280, 720, 1280, 720, false},  {1440, 720, 1440, 720, false}, {1280, 1024, 1280, 1024, false},
      {800, 480, 800, 480, false},
  };
  for (const ResolutionCase& c : cases) {
    int32_t w = 0, h = 0;
    EXPECT_EQ(Client::CapResolution(c.width, c.height, w, h), c.changes) << c.width << "x" << c.height;
    // The output sizes are filled in even when nothing changes, so a caller may use them without
    // looking at the returned flag.
    EXPECT_EQ(w, c.newWidth) << c.width << "x" << c.height;
    EXPECT_EQ(h, c.newHeight) << c.width << "x" << c.height;
  }
}

class ClientTest : public loadertest::TempContentFixture {
 protected:
  // Puts a recording controller straight into the client, without the start-up chain that normally
  // creates it.
  std::shared_ptr<std::vector<std::string>> InstallController() {
    auto calls = std::make_shared<std::vector<std::string>>();
    client->sceneClr = std::make_unique<FakeController>(calls);
    return calls;
  }
};

TEST_F(ClientTest, TheResolutionIsCappedOnlyOnAndroid) {
  // The screen starts windowed and larger than the cap. On the desktop platform it must keep this
  // size.
  engine::Screen::SetResolution(2340, 1080, false);
  client->InitResolution();
  EXPECT_EQ(engine::Screen::GetWidth(), 2340);
  EXPECT_EQ(engine::Screen::GetHeight(), 1080);

  ClientConfig::PLATFORM = PlatformType::Android;
  client->InitResolution();
  // The height sets the ratio: 720 / 1080 × 2340 = 1560. The Android path also turns full screen
  // on, although the size above was set without it.
  EXPECT_EQ(engine::Screen::GetWidth(), 1560);
  EXPECT_EQ(engine::Screen::GetHeight(), 720);
  EXPECT_TRUE(engine::Screen::IsFullScreen());
}

struct BudgetCase {
  const char* name;
  PlatformType platform;
  int32_t inFlight;
  size_t queued;
  size_t started;
};

// The budget is 12 loads at once, or 10 on iOS, less those already in flight: with 3 running, 12 -
// 3 = 9 of the 15 start. With 14 running the difference is negative, which must count as no free
// place and not as a huge unsigned number.
TEST_F(ClientTest, QueuedLoadersStartWithinTheBudgetOldestFirst) {
  const std::vector<BudgetCase> cases = {
      {"Android, 3 in flight", PlatformType::Android, 3, 15, 9},
      {"desktop, none in flight", PlatformType::PC, 0, 15, 12},
      {"iOS, none in flight", PlatformType::IOS, 0, 15, 10},
      {"one place left", PlatformType::Android, 11, 5, 1},
      {"full", PlatformType::Android, 12, 2, 0},
      {"over full", PlatformType::Android, 14, 2, 0},
      {"fewer than the budget", PlatformType::Android, 0, 4, 4},
  };
  for (const BudgetCase& c : cases) {
    ClientConfig::PLATFORM = c.platform;
    // Drops what the previous case loaded, so each case starts from the same state.
    Manager().ClearAssets(true);
    // The counter is set by hand to stand for loads in progress; no real loads are behind it.
    Manager().loadingResNum = c.inFlight;
    std::vector<std::shared_ptr<core::ResourceLoader>> queued;
    for (size_t i = 0; i < c.queued; ++i) {
      queued.push_back(core::ResourceLoader::Create("prefabs/map/cablecar", "cablecar.prefab"));
      queued.back()->Load();
    }
    // Load() only queues: until the next frame all the loaders are still waiting.
    ASSERT_EQ(client->loaders.size(), c.queued) << c.name;
    Frames(1);
    EXPECT_EQ(Manager().loadingResNum, c.inFlight + static_cast<int32_t>(c.started)) << c.name;
    // The loaders expected to be still waiting are the queue without its first entries. The
    // comparison is by pointer and in order, so starting a newer loader before an older one would
    // fail here.
    std::vector<std::shared_ptr<core::ResourceLoader>> rest(queued.begin() + static_cast<std::ptrdiff_t>(c.started),
                                                            queued.end());
    EXPECT_EQ(client->loaders, rest) << c.name;
    // Removes the loaders that never started, then gives the started ones a few frames to finish,
    // so that they do not disturb the counter of the next case.
    client->loaders.clear();
    Frames(4);
  }
}

TEST_F(ClientTest, UnusedAssetsAreDroppedEvery3000FramesFromFrame0) {
  auto& resources = eng->GetSystem<engine::ResourceSystem>();
  // The returned asset is not kept, so nothing uses it and only the cache holds it.
  engine::Resources::Load<engine::TextAsset>("StreamingAssets");
  ASSERT_GT(resources.GetCachedCount(), 0);
  Frames(1);  // frame 0
  EXPECT_EQ(resources.GetCachedCount(), 0);

  engine::Resources::Load<engine::TextAsset>("StreamingAssets");
  Frames(2999);  // frames 1 to 2999
  EXPECT_GT(resources.GetCachedCount(), 0);
  Frames(1);  // frame 3000
  EXPECT_EQ(resources.GetCachedCount(), 0);
}

TEST_F(ClientTest, EveryFrameReachesTheSceneControllerOnceItExists) {
  // A frame without a controller comes first: it must pass without a call through the empty
  // pointer.
  Frames(1);
  auto calls = InstallController();
  Frames(2);
  // The two calls alternate, so LateUpdate closes each frame before the next Update.
  EXPECT_EQ(*calls, (std::vector<std::string>{"Update", "LateUpdate", "Update", "LateUpdate"}));
}

TEST_F(ClientTest, LosingFocusReleasesTheTouchesAndThenSaves) {
  Frames(1);
  eng->SendApplicationFocus(false);  // no controller yet: nothing to do
  auto calls = InstallController();
  // Gaining focus forwards nothing; only losing it does.
  eng->SendApplicationFocus(true);
  EXPECT_TRUE(calls->empty());
  eng->SendApplicationFocus(false);
  // The order is part of the check: touches are let go before the scene is saved, so the archive
  // is not written in the middle of a drag.
  EXPECT_EQ(*calls, (std::vector<std::string>{"ReleaseAllTouch", "SaveSceneArchive"}));
}

TEST_F(ClientTest, TheLightIsLeftAtHalfWhenTheEntryObjectGoes) {
  core::LightManager& light = core::LightManager::Instance();
  // Set by hand, as the start-up chain that fills this field does not run in this fixture.
  client->lightManager = &light;
  // Starts at a value other than 0.5, so the result below can only come from the client's
  // destruction.
  light.SetSceneLight(1.0f);
  engine::Object::Destroy(client->GetNode());
  Frames(1);
  EXPECT_FLOAT_EQ(light.sceneLightVal, 0.5f);
  EXPECT_EQ(Client::GetInstance(), nullptr);
}

TEST_F(ClientTest, OnlyTheFinalParseEventCreatesTheSceneController) {
  int32_t made = 0;
  auto calls = std::make_shared<std::vector<std::string>>();
  Client::SetSceneControllerFactory([&made, calls] {
    ++made;
    return std::make_unique<FakeController>(calls);
  });
  core::ConfigManager& config = core::ConfigManager::Instance();
  // Binds the handler by hand, again because the chain is not running.
  config.Bind(core::GameEvent::PARSE_CONFIG, core::MakeHandler(client, &Client::OnParseConfig));
  // The event's value is an array in a fixed order: whether parsing is done, how many files are
  // loaded, and how many there are.
  auto progress = [](bool done, int32_t loaded, int32_t total) {
    return core::EventValue::MakeArray({core::EventValue(done), core::EventValue(loaded), core::EventValue(total)});
  };
  config.Fire(core::BaseEvent(core::GameEvent::PARSE_CONFIG, progress(false, 11, 20)));
  EXPECT_EQ(made, 0);
  EXPECT_EQ(client->sceneClr, nullptr);
  config.Fire(core::BaseEvent(core::GameEvent::PARSE_CONFIG, progress(true, 20, 20)));
  EXPECT_EQ(made, 1);
  EXPECT_NE(client->sceneClr, nullptr);
  // Unbound after the final event.
  config.Fire(core::BaseEvent(core::GameEvent::PARSE_CONFIG, progress(true, 20, 20)));
  EXPECT_EQ(made, 1);
}

// Without a configuration folder start-up stops, and says so on screen.
TEST_F(ClientTest, AMissingConfigurationFolderStopsStartUpWithAMessageOnScreen) {
  coretest::LogCapture log;
  // The fixture's client has to be gone at once, because the next line creates another one, this
  // time with the start-up chain switched on.
  engine::Object::DestroyImmediate(client->GetNode());
  client = MakeClient(true);
  int32_t made = 0;
  Client::SetSceneControllerFactory([&made] {
    ++made;
    return std::make_unique<core::ISceneController>();
  });
  ASSERT_GT(FramesUntil([&] { return client->startupFailed; }), 0);
  // One more frame, so that the message is drawn before the pixels are read.
  Frames(1);
  EXPECT_EQ(made, 0);
  EXPECT_TRUE(log.Contains("start-up stopped"));

  engine::Node* shown = engine::Node::FindInScene(Client::STARTUP_ERROR_NODE);
  ASSERT_NE(shown, nullptr);
  auto* text = shown->GetComponentInChildren<engine::ui::Text>();
  ASSERT_NE(text, nullptr);
  // The text must tell the player what is missing and also name the folder, so the fault can be
  // found from the screen alone.
  EXPECT_NE(text->GetText().find("configuration"), std::string::npos);
  EXPECT_NE(text->GetText().find("prefabs/config/gameconfig"), std::string::npos);

  // The screen shows the message panel: its colour at a corner, lighter text in the middle.
  engine::Image pixels = eng->GetSystem<engine::GraphicsSystem>().ReadPixels();
  ASSERT_FALSE(pixels.Empty());
  // A point this close to the corner is clear of the text, so it shows the plain panel colour and
  // proves that the panel reaches the edge of the screen. The tolerance of 3 allows for colour
  // rounding.
  engine::Color32 corner = pixels.GetPixel(4, 4);
  EXPECT_NEAR(corner.r, 26, 3);
  EXPECT_NEAR(corner.g, 31, 3);
  EXPECT_NEAR(corner.b, 41, 3);
  // Counts bright pixels in the middle half of the height. The panel colour is far below 128 in
  // each channel, so a hit can only come from the text. One is enough, as the exact number depends
  // on the font.
  int32_t light = 0;
  for (int32_t y = pixels.Height() / 4; y < pixels.Height() * 3 / 4; ++y) {
    for (int32_t x = 0; x < pixels.Width(); ++x) {
      engine::Color32 p = pixels.GetPixel(x, y);
      if (p.r > 128 && p.g > 128 && p.b > 128) ++light;
    }
  }
  EXPECT_GT(light, 0);
}

// On the built content the whole chain runs to the scene controller.
class ClientStartupTest : public loadertest::LoaderFixture {};

TEST_F(ClientStartupTest, TheStartUpChainRunsFromTheCommonAssetsToTheSceneController) {
  ASSERT_TRUE(indexed);
  engine::Object::DestroyImmediate(client->GetNode());
  client = MakeClient(true);
  auto calls = std::make_shared<std::vector<std::string>>();
  int32_t made = 0;
  Client::SetSceneControllerFactory([&made, calls] {
    ++made;
    return std::make_unique<FakeController>(calls);
  });
  ASSERT_GT(FramesUntil([&] { return client->sceneClr != nullptr; }), 0);
  EXPECT_FALSE(client->startupFailed);
  EXPECT_EQ(made, 1);
  // The controller is made at the end of the chain, so by the time it exists all these managers
  // must be in place.
  EXPECT_NE(client->abManager.Get(), nullptr);
  EXPECT_NE(client->audioManager.Get(), nullptr);
  EXPECT_NE(client->uiManager.Get(), nullptr);
  EXPECT_NE(client->effectManager.Get(), nullptr);
  EXPECT_NE(client->cameraManager.Get(), nullptr);
  EXPECT_NE(client->poolManager.Get(), nullptr);
  EXPECT_NE(client->depthManager.Get(), nullptr);
  EXPECT_NE(client->lightManager.Get(), nullptr);
  EXPECT_NE(Manager().font, nullptr);
  EXPECT_EQ(engine::Screen::GetSleepTimeout(), Client::SLEEP_TIMEOUT_SECONDS);
  EXPECT_TRUE(core::ConfigManager::Instance().IsDone());

  // From the next frame on, each frame reaches it twice.
  const size_t before = calls->size();
  Frames(1);
  EXPECT_EQ(calls->size(), before + 2);
  EXPECT_EQ(engine::Node::FindInScene(Client::STARTUP_ERROR_NODE), nullptr);
}

TEST_F(ClientStartupTest, TheBootSceneStartsTheEntryObjectOnARootThatSurvivesSceneLoads) {
  // Without this the checks below could find the fixture's client instead of the one made by the
  // boot scene.
  engine::Object::DestroyImmediate(client->GetNode());
  core::RegisterBootScene(*eng);
  // This scene creates nothing, so a client found after loading it must have come over from scene
  // 0.
  eng->RegisterScene(1, "Next", [] { return true; });
  ASSERT_TRUE(eng->LoadScene(0));
  ASSERT_NE(Client::GetInstance(), nullptr);
  EXPECT_EQ(Client::GetInstance()->GetNode()->GetName(), "Client");
  EXPECT_FALSE(core::AB2Resources::Folder2FileNames().empty());
  // Switched off before the first frame runs, so the start-up chain does not begin; only the
  // survival of the object matters here.
  Client::GetInstance()->runStartup = false;
  ASSERT_TRUE(eng->LoadScene(1));
  // Gives the old scene's objects a frame to be removed before the client is looked for.
  Frames(1);
  EXPECT_NE(Client::GetInstance(), nullptr);
}

// The application shell with the boot scene, as the game starts.
TEST(ClientShellTest, TheShellRunsTheStartUpChainFromTheBootScene) {
  // The singletons are shared by the whole process. Resetting them first clears what earlier tests
  // left; resetting them again after the run keeps this shell's managers out of later tests.
  core::SingletonRegistry::ResetAll();
  std::filesystem::path dataDir = testsupport::MakeTempDir("shell");
  // Both strings are named variables because argv holds pointers into them, which must stay valid
  // until Run returns.
  const std::string content = testsupport::ContentDir();
  const std::string data = dataDir.string();
  // 120 frames at 1/60 s give the chain two seconds of game time to finish, whatever the speed of
  // the machine.
  const char* argv[] = {"schoolplay", "--headless", "--frames", "120", "--fixed-dt", "0.016666668",
                        "--data-dir", data.c_str(), "--content-dir", content.c_str()};
  engine::AppConfig config;
  config.registerScenes = [](engine::Engine& e) { core::RegisterBootScene(e); };
  int status = 0;
  {
    // The capture starts before Run and is read after it: the engine lives only inside that call,
    // so the log is what remains to show how far the chain came.
    coretest::LogCapture log;
    status = engine::App::Run(static_cast<int>(std::size(argv)), argv, config);
    EXPECT_TRUE(log.Contains("start-up done")) << "the chain did not reach the scene controller";
    EXPECT_FALSE(log.Contains("start-up stopped"));
  }
  EXPECT_EQ(status, 0);
  core::SingletonRegistry::ResetAll();
  std::error_code ec;
  // This overload reports a failed removal through the error code instead of throwing, so a
  // leftover folder does not fail the test.
  std::filesystem::remove_all(dataDir, ec);
}

}  // namespace
