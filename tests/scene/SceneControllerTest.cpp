// The scene controller on small layouts: the version check, the flow from the splash
// through the curtain, screen changes, the global events, the focus-loss save, and what
// happens when a layout or a screen type is missing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/CameraManager.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/SaveManager.h"
#include "engine/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/UIText.h"
#include "items/framework/BaseItem.h"
#include "scene/Scene.h"
#include "scene/SceneModel.h"
#include "scene/views/GameView.h"
#include "scene/views/LoadingView.h"
#include "scene/views/MainView.h"
#include "scene/views/MapView.h"
#include "scene/views/MessageView.h"
#include "scene/views/SplashView.h"
#include "tests/scene/ScreenTestSupport.h"
#include "tests/support/ChildRun.h"

namespace {

using core::EventValue;
using core::GameEvent;
using scene::Scene;
using scene::SceneController;
using scene::SceneModel;
using scene::SceneType;

// Tests on this fixture build the controller themselves, through Make or StartPastSplash, so a
// test can first lay out preferences and an archive on disk for the start to find.
class ControllerTest : public screentest::ScreenFixture {
 protected:
  void SetUp() override {
    screentest::ScreenFixture::SetUp();
    // The map rows have to be in the model before a change to a playable scene, which looks its
    // row up by the scene's number.
    SceneModel::Instance().InitMapConfig();
  }
  void TearDown() override {
    // The controller goes first, so that its destructor still finds what the base fixture set up
    // and is about to take down.
    client->sceneClr.reset();
    screentest::ScreenFixture::TearDown();
  }

  // The controller, owned by the entry object, which forwards the frames to it.
  SceneController& Make() {
    // The new controller is built before the assignment destroys a previous one, so a second call
    // in one process would have both alive for a moment.
    client->sceneClr = std::make_unique<SceneController>();
    return Clr();
  }
  // The cast is unchecked: the entry object must hold a SceneController or a class derived from
  // it, and after a reset there is nothing to refer to.
  SceneController& Clr() { return *static_cast<SceneController*>(client->sceneClr.get()); }
  Scene& TheScene() { return Scene::Instance(); }

  // Also true before a curtain was ever asked for, so a wait on it means something only after a
  // change has started.
  bool CurtainGone() { return !Clr().loadingView; }
  // True once `done` holds, now or within the frame limit.
  bool Reach(const std::function<bool()>& done) { return done() || FramesUntil(done, 400) > 0; }
  // The frames until the curtain is gone; -1 past the limit.
  int32_t UntilCurtainGone() { return FramesUntil([&] { return CurtainGone(); }, 400); }
  // Starts the controller and lets the splash end at once: the curtain then covers the
  // change to the main screen.
  void StartPastSplash() {
    // A failed ASSERT returns from this helper only; the calling test goes on with its next
    // statement. The splash has to finish loading before it is closed, and the last wait covers
    // both the fade in and the fade out.
    Make();
    ASSERT_GT(FramesUntil([&] { return Clr().splashView && Clr().splashView->IsInitComplete(); }), 0);
    Clr().OnSplashViewClose();
    ASSERT_GT(UntilCurtainGone(), 0);
  }
  // A centred press and release on a UI point, in bottom-left screen pixels.
  void Tap(float x, float y) {
    // Press and release each get a frame of their own, so the UI handles the press before the
    // release arrives.
    Touch(engine::RawTouchKind::Down, x, y);
    Frames(1);
    Touch(engine::RawTouchKind::Up, x, y);
    Frames(1);
  }
  // An item of the running scene with this archive index.
  items::BaseItem* AddItem(uint32_t index) {
    // The least an item needs for these tests: a node, the component and archive data, with no
    // model. The scene's list holds a Ref to it. The pointer returned dangles once the scene
    // clears its items, so tests that look later keep a Ref, which then reads null.
    engine::Node* node = engine::Node::Create("Item" + std::to_string(index));
    auto* item = node->AddComponent<items::BaseItem>();
    auto data = std::make_shared<scene::ItemArchiveData>();
    auto kind = std::make_shared<scene::ItemData>();
    kind->id = "ball";
    data->itemData = kind;
    data->index = index;
    // Taken from the running scene, so the change to that scene must be over before the item is
    // added; on the map screen the id is 0.
    data->mapId = TheScene().GetMapId();
    item->archiveData = data;
    TheScene().items.emplace_back(item);
    return item;
  }
  // An empty text stands for no box, so a comparison fails cleanly instead of going through a null
  // view.
  std::string MessageText() { return Clr().messageView ? Clr().messageView->GetText() : std::string(); }
  bool ArchiveExists() { return std::filesystem::exists(core::SaveManager::Instance().GetArchivePath()); }
};

// ---- start-up ----

struct VersionCase {
  // An empty string means that no version is stored at all, not that an empty one is.
  const char* stored;
  bool resets;
};

class VersionTest : public ControllerTest, public ::testing::WithParamInterface<VersionCase> {};

// Only another stored version resets; none at all (a first start, lost preferences) keeps
// the archive. Either way the version is on disk before the splash.
TEST_P(VersionTest, AnotherStoredVersionResetsTheArchiveAndNoVersionKeepsIt) {
  core::SaveManager& save = core::SaveManager::Instance();
  // Tests the first character: for "" it is the terminator, so nothing is set and the preferences
  // are saved without a version.
  if (*GetParam().stored) save.SetGameVersion(GetParam().stored);
  engine::PlayerPrefs::Save();
  ASSERT_TRUE(save.SaveArchive(R"({"mapId":[]})"));
  // A marker in memory. A reset puts the counter back to MIN_INDEX, while a start that keeps the
  // archive leaves 1500 alone; with "0.9" stored the first happens, with "1.0" the second.
  SceneModel::Instance().maxItemIndex = 1500;

  Make();
  EXPECT_EQ(save.GetGameVersion(), "1.0");
  EXPECT_EQ(ArchiveExists(), !GetParam().resets);
  EXPECT_EQ(SceneModel::Instance().maxItemIndex, GetParam().resets ? SceneModel::MIN_INDEX : 1500u);
  // Reads the file itself, because the getter above could answer from memory. With exceptions off,
  // a broken file parses to a discarded value, which the is_object check then rejects.
  const nlohmann::json prefs =
      nlohmann::json::parse(testsupport::ReadWholeFile(engine::PlayerPrefs::GetPath()), nullptr, false);
  ASSERT_TRUE(prefs.is_object());
  EXPECT_EQ(prefs["values"]["gameVersion"]["value"], "1.0");
  // The splash is on its way either way.
  ASSERT_TRUE(Clr().splashView);
  EXPECT_TRUE(Clr().splashView->isLoad);
}

// The last case differs from the current version by one trailing space and still resets: the
// comparison is exact and trims nothing.
INSTANTIATE_TEST_SUITE_P(Versions, VersionTest,
                         ::testing::Values(VersionCase{"", false}, VersionCase{"0.9", true}, VersionCase{"1.0", false},
                                           VersionCase{"1.0 ", true}));

// What a kill during the first session, or damage, can leave of the preferences beside a
// good archive: each way the version cannot be read keeps the world, and the version is
// stored. The first save comes after the version is written at start; a kill before it
// leaves no archive to lose, a kill at any point after leaves the archive beside some state
// of the preferences below.
struct PrefsState {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  // Gets the path of the preferences file and leaves there, or beside it, the state to start from.
  std::function<void(const std::filesystem::path& prefs)> make;
  // Whether the start is expected to move the file away to prefs.json.damaged-1. It is false where
  // there is no file at that path, or where the file is sound and merely has no version in it.
  bool setAside;
};

class LostVersionTest : public ControllerTest, public ::testing::WithParamInterface<PrefsState> {};

TEST_P(LostVersionTest, TheWorldComesBackAndTheVersionIsStored) {
  core::SaveManager& save = core::SaveManager::Instance();
  ASSERT_TRUE(save.SaveArchive(
      R"({"mapsData":[],"sbData":[],"mapBasicDataJson":{"maxItemIndex":1500,"mapBasicData":[]}})"));
  const std::filesystem::path prefs = dataDir / engine::PlayerPrefs::kFileName;
  // The archive is already complete on disk here, so only the preferences are in doubt when the
  // controller starts.
  GetParam().make(prefs);

  Make();
  EXPECT_TRUE(ArchiveExists());
  SceneModel::Instance().LoadArchiveData();
  // The test never sets the counter in memory, so 1500 can only have come out of the archive.
  EXPECT_EQ(SceneModel::Instance().maxItemIndex, 1500u);
  EXPECT_EQ(save.GetGameVersion(), "1.0");
  EXPECT_EQ(std::filesystem::exists(dataDir / "prefs.json.damaged-1"), GetParam().setAside);
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before the controller looks at it. Binary mode keeps the bytes exactly as given, which the
// broken encoding case relies on.
void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The sound file that several states are cut from. Its first 40 characters end right after the
// gameVersion key and its colon, so cutShort stops just before the version; its first 20 end
// inside the word values.
const std::string kGoodPrefs =
    R"({"format": 1, "values": {"gameVersion": {"type": "string", "value": "1.0"}, "mapViewSunOpen": {"type": "int", "value": 1}}})";

// The tooLarge state is still valid JSON, as blanks may follow the closing brace, so nothing but
// its size can get it set aside. The lambdas run inside the test, once the data folder exists.
INSTANTIATE_TEST_SUITE_P(
    States, LostVersionTest,
    ::testing::Values(
        PrefsState{"missing", [](const std::filesystem::path&) {}, false},
        PrefsState{"writeCutBeforeRename",
                   [](const std::filesystem::path& p) { WriteText(p.string() + ".tmp-a1b2c3", kGoodPrefs.substr(0, 20)); },
                   false},
        PrefsState{"empty", [](const std::filesystem::path& p) { WriteText(p, ""); }, true},
        PrefsState{"cutShort", [](const std::filesystem::path& p) { WriteText(p, kGoodPrefs.substr(0, 40)); }, true},
        PrefsState{"notJson", [](const std::filesystem::path& p) { WriteText(p, "gameVersion=1.0"); }, true},
        PrefsState{"notUtf8",
                   [](const std::filesystem::path& p) {
                     // The byte C3 opens a two-byte UTF-8 sequence and 28 cannot continue one. The
                     // pair sits in an ordinary literal between two raw ones because a raw literal
                     // would keep the escapes as plain text.
                     WriteText(p, R"({"format": 1, "values": {"gameVersion": {"type": "string", "value": "1.0)"
                                  "\xC3\x28"
                                  R"("}}})");
                   },
                   true},
        PrefsState{"tooLarge",
                   [](const std::filesystem::path& p) { WriteText(p, kGoodPrefs + std::string(17 * 1024 * 1024, ' ')); },
                   true},
        PrefsState{"folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, true},
        PrefsState{"otherFormat",
                   [](const std::filesystem::path& p) {
                     // Sound in everything but the format number, so this state fails on that
                     // check alone.
                     WriteText(p, R"({"format": 7, "values": {"gameVersion": {"type": "string", "value": "1.0"}}})");
                   },
                   true},
        PrefsState{"versionOfWrongType",
                   [](const std::filesystem::path& p) {
                     // The entry calls itself a string but holds a number: the JSON parses, and
                     // only the check of the value against its type can refuse it.
                     WriteText(p, R"({"format": 1, "values": {"gameVersion": {"type": "string", "value": 10}}})");
                   },
                   true},
        PrefsState{"versionKeyMissing",
                   [](const std::filesystem::path& p) {
                     // A sound file that lacks just the version. It must stay in place, since
                     // setting it aside would lose the other preferences in it.
                     WriteText(p, R"({"format": 1, "values": {"mapViewSunOpen": {"type": "int", "value": 1}}})");
                   },
                   false}),
    [](const ::testing::TestParamInfo<PrefsState>& info) { return std::string(info.param.name); });

// Runs body in a child process that ends with its result; -1 when it did not exit.
int32_t InChild(const std::function<int32_t()>& body) {
  // The child starts as a copy of this process, and whatever it changes in memory ends with it.
  // Only the files on disk and the exit code come back, which is what makes it stand for a
  // separate run of the game.
  pid_t pid = fork();
  if (pid == 0) {
    // The result when body throws, kept apart from the codes the tests return themselves.
    int32_t code = 99;
    try {
      code = body();
    } catch (...) {
    }
    // Leaves without exit handlers, static destructors or flushing copied stdio buffers, which
    // belong to the parent's test run.
    _exit(code);
  }
  int raw = 0;
  // A child killed by a signal has no exit code and gives -1. Only the low eight bits of a code
  // survive, so body must return 0 to 255.
  if (pid < 0 || waitpid(pid, &raw, 0) != pid || !WIFEXITED(raw)) return -1;
  return WEXITSTATUS(raw);
}

// A first session on a fresh data folder dies at each point of its first save; the next
// start (another process) finds what was written and keeps it.
TEST_F(ControllerTest, AFirstSessionDyingAtAnyPointOfItsFirstSaveLosesNothingWritten) {
  enum class Death { MidWrite, BeforeRename, AfterTheSave };
  for (Death death : {Death::MidWrite, Death::BeforeRename, Death::AfterTheSave}) {
    SCOPED_TRACE(static_cast<int32_t>(death));
    // Every round has to begin as a first start; the version and archive left by the round before
    // would otherwise decide the result.
    for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(dataDir)) {
      std::filesystem::remove_all(e.path());
    }
    const int32_t first = InChild([&] {
      Make();
      // Set after Make, so the preferences written at the start are not cut short, only the save
      // that follows. MidWrite ends the process once some bytes are out, BeforeRename when the
      // hook is called ahead of the rename, and AfterTheSave lets the save run through.
      engine::AtomicFile::SetFaultHookForTests([&](size_t written, bool beforeRename) {
        if ((death == Death::MidWrite && !beforeRename && written > 0) || (death == Death::BeforeRename && beforeRename)) {
          _exit(7);
        }
      });
      core::SaveManager::Instance().SaveArchive(
          R"({"mapsData":[],"sbData":[],"mapBasicDataJson":{"maxItemIndex":1500,"mapBasicData":[]}})");
      // The same code as the deaths inside the hook, so the parent expects 7 in all three rounds,
      // and 99 or -1 means that something else went wrong.
      return 7;
    });
    ASSERT_EQ(first, 7);
    // The version reached the disk before the save began.
    EXPECT_TRUE(std::filesystem::exists(dataDir / engine::PlayerPrefs::kFileName));
    // Only a finished save leaves an archive under its real name. After the two earlier deaths
    // there is none to load, so the counter stands at its starting value.
    const uint32_t expected = death == Death::AfterTheSave ? 1500u : SceneModel::MIN_INDEX;
    // A failed EXPECT in the child would not count in the parent, so the outcome travels in the
    // exit code: 0 is good, 1 a wrong counter, 2 a wrong version, 99 an exception.
    const int32_t next = InChild([&] {
      Make();
      SceneModel::Instance().LoadArchiveData();
      if (core::SaveManager::Instance().GetGameVersion() != "1.0") return 2;
      return SceneModel::Instance().maxItemIndex == expected ? 0 : 1;
    });
    EXPECT_EQ(next, 0);
  }
}

// ---- the flow ----

TEST_F(ControllerTest, TheSplashEndsThroughTheCurtainOnTheMainScreenAndTheSceneTakesTouchesAgain) {
  // Placed before the start, so that lines logged while the controller is being made are caught as
  // well.
  coretest::LogCapture log;
  Make();
  ASSERT_NE(core::UIManager::Instance().uiLayer.Get(), nullptr);
  std::vector<std::string> seq;
  // Notes a state only when it differs from the last one, so hundreds of splash frames give one
  // entry, yet a state that came back later would show up a second time.
  auto note = [&](const std::string& what) {
    if (seq.empty() || seq.back() != what) seq.push_back(what);
  };
  int32_t appearFrame = -1;
  int32_t goneFrame = -1;
  int32_t closeFrame = -1;
  // If the curtain never goes, the loop ends at the limit without the last note and the comparison
  // of the sequence fails.
  for (int32_t i = 0; i < 800 && goneFrame < 0; ++i) {
    eng->RunFrame();
    SceneController& c = Clr();
    if (c.splashView && c.splashView->IsOpen()) note("splash");
    if (!c.splashView && closeFrame < 0) {
      closeFrame = engine::Time::GetFrameCount();
      note("splash closed");
    }
    // The curtain exists some frames before its layout is loaded, so it is looked at only from
    // then on. The scene must refuse touches on every such frame, fading out included.
    if (c.loadingView && c.loadingView->IsInitComplete()) {
      EXPECT_FALSE(TheScene().canTouch);
      // The first frame of the fade out: the main screen must already be open beneath, or the
      // player would see the change happen.
      if (c.loadingView->isClosing && appearFrame < 0) {
        appearFrame = engine::Time::GetFrameCount();
        note("curtain shown");
        EXPECT_TRUE(c.mainView && c.mainView->IsOpen());
      } else if (!c.loadingView->isClosing) {
        note("curtain");
      }
    }
    // There is no curtain during the splash either, so its absence counts as gone only after the
    // splash has closed.
    if (closeFrame >= 0 && !c.loadingView) {
      goneFrame = engine::Time::GetFrameCount();
      note("curtain gone");
    }
  }
  EXPECT_EQ(seq, (std::vector<std::string>{"splash", "splash closed", "curtain", "curtain shown", "curtain gone"}));
  EXPECT_TRUE(log.Contains("加载"));
  // The splash's 5.5 s, the curtain's 1 s in (then the title screen's layout loads, a few
  // frames) and 0.8 s out.
  EXPECT_NEAR(appearFrame - closeFrame, 64, 4);
  // The numbers fit 60 frames a second: 0.8 s is 48 frames, plus one to notice the end. Likewise
  // the 64 above is 60 frames for 1 s and about four for loading.
  EXPECT_NEAR(goneFrame - appearFrame, 49, 3);
  EXPECT_TRUE(TheScene().canTouch);
  EXPECT_EQ(Clr().sceneType, SceneType::MAIN_VIEW);
  EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"sound_bug_point_1", "sound_bug_point_2", "sound_bug_point_3",
                                                     "sound_bug_point_4"}));
}

// The press alone is enough; no release is ever sent.
TEST_F(ControllerTest, APressOnTheCloseMaskEndsTheSplashAtOnce) {
  Make();
  ASSERT_GT(FramesUntil([&] { return Clr().splashView && Clr().splashView->IsInitComplete(); }), 0);
  // Taken while the view still exists. The view pointer is cleared on closing, so only this Ref
  // can tell whether the node was destroyed too.
  engine::Ref<engine::Node> splashRoot = Clr().splashView->rootNode;
  Touch(engine::RawTouchKind::Down, 640.0f, 360.0f);
  Frames(1);
  EXPECT_FALSE(Clr().splashView);
  ASSERT_TRUE(Clr().loadingView);
  EXPECT_EQ(Clr().sceneType, SceneType::MAIN_VIEW);
  // The node may outlive its view until the following frame, which is why several tests here run
  // one more frame before they look.
  Frames(1);
  EXPECT_EQ(splashRoot.Get(), nullptr);
  // Its routine ended with it: the curtain's change runs once.
  EXPECT_GT(UntilCurtainGone(), 0);
  EXPECT_EQ(Clr().sceneType, SceneType::MAIN_VIEW);
}

TEST_F(ControllerTest, APlayableSceneLoadsItsMapRowAndTheMapScreenLoadsNone) {
  StartPastSplash();
  coretest::LogCapture log;
  Clr().ChangeScene(SceneType::SCENE_3);
  // Touches are refused as soon as the change is asked for, before any frame has run.
  EXPECT_FALSE(TheScene().canTouch);
  ASSERT_GT(UntilCurtainGone(), 0);
  ASSERT_NE(TheScene().mapData, nullptr);
  EXPECT_EQ(TheScene().mapData->id, 3);
  EXPECT_EQ(TheScene().GetMapId(), 3);
  EXPECT_TRUE(TheScene().canTouch);
  ASSERT_TRUE(Clr().gameView);
  // The curtain can go before the game screen's own layout is complete, and the mask is read only
  // after that.
  ASSERT_TRUE(Reach([&] { return Clr().gameView->IsInitComplete(); }));
  ASSERT_NE(Clr().gameView->mask.Get(), nullptr);
  // An inactive mask means that the UI takes touches; CAN_TOUCH_UI switches it.
  EXPECT_FALSE(Clr().gameView->mask->IsActiveSelf());

  Clr().ChangeScene(SceneType::MAP_VIEW);
  ASSERT_GT(UntilCurtainGone(), 0);
  EXPECT_EQ(TheScene().GetMapId(), 0);
  EXPECT_FALSE(Clr().gameView);
  ASSERT_TRUE(Clr().mapView);
  EXPECT_TRUE(Clr().mapView->IsOpen());
}

TEST_F(ControllerTest, ReturningFromASceneSavesItsItemsWhenTheCurtainIsFullThenClearsThem) {
  StartPastSplash();
  Clr().ChangeScene(SceneType::SCENE_2);
  ASSERT_GT(UntilCurtainGone(), 0);
  ASSERT_TRUE(TheScene().IsGameStart());
  // The index doubles as a marker: its digits are looked for in the saved text further down.
  engine::Ref<items::BaseItem> item = AddItem(1234);

  Clr().ChangeScene(SceneType::MAP_VIEW);
  // Asking for the change must neither save nor clear anything yet; both wait for the full
  // curtain.
  EXPECT_FALSE(ArchiveExists());
  EXPECT_NE(item.Get(), nullptr);
  ASSERT_GT(FramesUntil([&] { return ArchiveExists(); }), 0);
  const core::ArchiveText saved = core::SaveManager::Instance().LoadArchiveText();
  EXPECT_EQ(saved.status, core::ArchiveLoadStatus::Ok);
  EXPECT_NE(saved.text.find("1234"), std::string::npos) << saved.text;
  Frames(1);
  EXPECT_EQ(item.Get(), nullptr);
  EXPECT_TRUE(TheScene().items.empty());
}

TEST_F(ControllerTest, TheBackButtonChangesToTheMapOnAClickAndNotWhenTheFingerSlidesOff) {
  StartPastSplash();
  Clr().ChangeScene(SceneType::SCENE_1);
  ASSERT_GT(UntilCurtainGone(), 0);
  ASSERT_TRUE(Reach([&] { return Clr().gameView->IsInitComplete(); }));
  engine::Node* btn = Clr().gameView->btnBack.Get();
  ASSERT_NE(btn, nullptr);
  // Drops the splash's sounds, so the list compared below holds only what the button plays.
  engine::Audio::ClearPlayedSounds();

  Touch(engine::RawTouchKind::Down, 200.0f, 520.0f);
  // Gives the button time to grow to 1.25 times its size; the 15 frames after the release let it
  // shrink back to 1.
  Frames(12);
  EXPECT_NEAR(btn->GetLocalScale().x, 1.25f, 0.02f);
  EXPECT_EQ(PlayedClips(), std::vector<std::string>{"sound_btn_1"});
  // The finger leaves the button before it lifts, so the release must bring the size back without
  // counting as a click.
  Touch(engine::RawTouchKind::Move, 700.0f, 200.0f);
  Frames(2);
  Touch(engine::RawTouchKind::Up, 700.0f, 200.0f);
  Frames(15);
  EXPECT_NEAR(btn->GetLocalScale().x, 1.0f, 0.02f);
  EXPECT_FALSE(Clr().loadingView);
  EXPECT_EQ(Clr().sceneType, SceneType::SCENE_1);

  Tap(200.0f, 520.0f);
  ASSERT_TRUE(Clr().loadingView);
  // The type changes with the click, while the map screen itself opens only behind the curtain.
  EXPECT_EQ(Clr().sceneType, SceneType::MAP_VIEW);
  EXPECT_FALSE(TheScene().canTouch);
}

TEST_F(ControllerTest, TheMessageBoxTellsOfAFailedSaveAndItsButtonClosesIt) {
  StartPastSplash();
  // Only the event is fired here; no save really fails.
  core::GlobalEventSystem::Fire(core::BaseEvent(GameEvent::SAVE_DATA_FAILED));
  ASSERT_TRUE(Clr().messageView);
  ASSERT_GT(FramesUntil([&] { return Clr().messageView->IsInitComplete(); }), 0);
  EXPECT_EQ(MessageText(), "保存失败");
  Tap(640.0f, 360.0f);
  EXPECT_FALSE(Clr().messageView);
  Frames(1);
  EXPECT_EQ(engine::Node::FindInScene("MessageView"), nullptr);
}

// ---- the global events ----

struct GlobalCase {
  const char* what;
  std::string name;
  EventValue params;
  // Runs right after the event is fired, with no frame in between, so it sees what the handlers
  // did directly.
  std::function<void(ControllerTest&)> check;
};

TEST_F(ControllerTest, EachGlobalEventReachesTheSceneOrTheScreens) {
  StartPastSplash();
  Clr().ChangeScene(SceneType::SCENE_3);
  ASSERT_GT(UntilCurtainGone(), 0);
  ASSERT_TRUE(Reach([&] { return Clr().gameView->IsInitComplete(); }));
  engine::Ref<items::BaseItem> item = AddItem(77);
  Scene& s = TheScene();
  SceneModel& m = SceneModel::Instance();

  // A lamp event carries the item index, the switch and the light amount. Switching off needs no
  // amount, while switching on without one must add no lamp.
  const std::vector<GlobalCase> cases = {
      {"lamp on", GameEvent::OPEN_CLOSE_LAMP, EventValue::MakeArray({7u, true, 0.5f}),
       [&](ControllerTest&) {
         // Throws if the lamp was never entered, which fails the test as surely as a wrong amount.
         EXPECT_FLOAT_EQ(s.openLamps.at(7), 0.5f);
         EXPECT_FLOAT_EQ(s.lampLight, 0.5f);
       }},
      {"second lamp on", GameEvent::OPEN_CLOSE_LAMP, EventValue::MakeArray({8u, true, 0.25f}),
       [&](ControllerTest&) { EXPECT_FLOAT_EQ(s.lampLight, 0.75f); }},
      {"lamp off, two elements", GameEvent::OPEN_CLOSE_LAMP, EventValue::MakeArray({7u, false}),
       [&](ControllerTest&) {
         EXPECT_EQ(s.openLamps.count(7), 0u);
         EXPECT_FLOAT_EQ(s.lampLight, 0.25f);
       }},
      {"lamp on without its amount", GameEvent::OPEN_CLOSE_LAMP, EventValue::MakeArray({9u, true}),
       [&](ControllerTest&) { EXPECT_EQ(s.openLamps.count(9), 0u); }},
      {"sun light", GameEvent::CHANGE_SUN_LIGHT, EventValue(0.4f), [&](ControllerTest&) { EXPECT_FLOAT_EQ(s.sunPercent, 0.4f); }},
      {"sun state", GameEvent::CHANGE_SUN_STATE, EventValue(false), [&](ControllerTest&) { EXPECT_FLOAT_EQ(s.sunPercent, 0.4f); }},
      {"scene touch off", GameEvent::CAN_TOUCH_SCENE, EventValue(false), [&](ControllerTest&) { EXPECT_FALSE(s.canTouch); }},
      {"scene touch on", GameEvent::CAN_TOUCH_SCENE, EventValue(true), [&](ControllerTest&) { EXPECT_TRUE(s.canTouch); }},
      {"UI touch off", GameEvent::CAN_TOUCH_UI, EventValue(false),
       [&](ControllerTest&) { EXPECT_TRUE(Clr().gameView->mask->IsActiveSelf()); }},
      {"UI touch on", GameEvent::CAN_TOUCH_UI, EventValue(true),
       [&](ControllerTest&) { EXPECT_FALSE(Clr().gameView->mask->IsActiveSelf()); }},
      {"remove item", GameEvent::REMOVE_ITEM, EventValue(77u),
       [&](ControllerTest&) {
         // The list is emptied during the event itself; the node is checked a frame later.
         EXPECT_TRUE(s.items.empty());
         Frames(1);
         EXPECT_EQ(item.Get(), nullptr);
       }},
      {"save failed", GameEvent::SAVE_DATA_FAILED, EventValue(),
       [&](ControllerTest&) { EXPECT_TRUE(Clr().messageView); }},
      {"elevator", GameEvent::CHANGE_SCENE_BY_ELEVATOR, EventValue(4),
       [&](ControllerTest&) {
         // Each vehicle sets its own flag in the model, and the number in the event picks the
         // scene: 4 gives SCENE_4.
         EXPECT_TRUE(m.isElevatorTransfer);
         EXPECT_EQ(Clr().sceneType, SceneType::SCENE_4);
         EXPECT_TRUE(Clr().loadingView);
         EXPECT_FALSE(s.canTouch);
       }},
      {"estate car", GameEvent::CHANGE_SCENE_BY_ESTATE_CAR, EventValue(5),
       [&](ControllerTest&) {
         EXPECT_TRUE(m.isEstateCarTransfer);
         EXPECT_EQ(Clr().sceneType, SceneType::SCENE_5);
       }},
      {"cable car", GameEvent::CHANGE_SCENE_BY_CABLE_CAR, EventValue(6),
       [&](ControllerTest&) {
         EXPECT_TRUE(m.isCableCarTransfer);
         EXPECT_EQ(Clr().sceneType, SceneType::SCENE_6);
       }},
  };
  for (const GlobalCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Fire must report true even for an event whose content is then ignored, such as the lamp
    // without its amount.
    EXPECT_TRUE(core::GlobalEventSystem::Fire(core::BaseEvent(c.name, c.params)));
    c.check(*this);
  }
  // The last change wins: the cable car's scene 6 loads.
  ASSERT_GT(UntilCurtainGone(), 0);
  EXPECT_EQ(TheScene().GetMapId(), 6);
}

TEST_F(ControllerTest, TheCameraEventIsBoundOnTheCameraManagerWhileTheControllerLives) {
  core::CameraManager& camera = core::CameraManager::Instance();
  Make();
  // This event is bound on the camera manager itself, not on the global event system, so the
  // controller has two places to unbind from when it goes.
  EXPECT_TRUE(camera.HasEvent(GameEvent::CAMERA_POS_CHANGED));
  EXPECT_TRUE(camera.Fire(core::BaseEvent(GameEvent::CAMERA_POS_CHANGED, EventValue(0.5f))));
  EXPECT_TRUE(core::GlobalEventSystem::HasEvent(GameEvent::OPEN_CLOSE_LAMP));
  client->sceneClr.reset();
  // Gone with it: nothing reaches a destroyed controller.
  EXPECT_FALSE(core::GlobalEventSystem::HasEvent(GameEvent::OPEN_CLOSE_LAMP));
  // The result is not checked: what matters is that the call gets through with no controller left
  // to receive it.
  camera.Fire(core::BaseEvent(GameEvent::CAMERA_POS_CHANGED, EventValue(0.5f)));
  // Asks the scene's own Ref, since Clr() would go through the empty pointer here.
  EXPECT_EQ(Scene::Instance().clr.Get(), nullptr);
}

// ---- focus loss ----

class RecordingController : public SceneController {
 public:
  // Both overrides note the call and then pass it on, so the real release and save still happen.
  void ReleaseAllTouch() override {
    calls.push_back("release");
    SceneController::ReleaseAllTouch();
  }
  void SaveSceneArchive() override {
    // Looks for the file before saving, so a second save during the same focus loss would be noted
    // differently and break the expected list.
    calls.push_back(ArchiveFileExists() ? "save (already saved)" : "save");
    SceneController::SaveSceneArchive();
  }
  static bool ArchiveFileExists() { return std::filesystem::exists(core::SaveManager::Instance().GetArchivePath()); }
  std::vector<std::string> calls;
};

TEST_F(ControllerTest, LosingFocusReleasesEveryTouchAndThenSavesTheScene) {
  // StartPastSplash would put a plain controller in place, so its steps are repeated here around
  // the recording one.
  client->sceneClr = std::make_unique<RecordingController>();
  auto& recording = static_cast<RecordingController&>(Clr());
  ASSERT_GT(FramesUntil([&] { return Clr().splashView && Clr().splashView->IsInitComplete(); }), 0);
  Clr().OnSplashViewClose();
  ASSERT_GT(UntilCurtainGone(), 0);
  Clr().ChangeScene(SceneType::SCENE_4);
  ASSERT_GT(UntilCurtainGone(), 0);
  AddItem(4321);
  ASSERT_FALSE(ArchiveExists());

  eng->SendApplicationFocus(false);
  // The whole list is compared, so a release or save through these methods during the earlier
  // screen changes would fail the test too.
  EXPECT_EQ(recording.calls, (std::vector<std::string>{"release", "save"}));
  ASSERT_TRUE(ArchiveExists());
  EXPECT_NE(core::SaveManager::Instance().LoadArchiveText().text.find("4321"), std::string::npos);
}

// ---- what goes wrong ----

TEST_F(ControllerTest, AScreenTypeOutsideTheTableShowsTheMessageBoxAndTheCurtainGoes) {
  StartPastSplash();
  // A value with no row in the screen table. The change must still run to its end, or the curtain
  // would stay up and the scene would go on refusing touches.
  Clr().ChangeScene(static_cast<SceneType>(42));
  ASSERT_GT(UntilCurtainGone(), 0);
  EXPECT_TRUE(TheScene().canTouch);
  ASSERT_TRUE(Clr().messageView);
  ASSERT_TRUE(Reach([&] { return Clr().messageView->IsInitComplete(); }));
  EXPECT_EQ(MessageText(), SceneController::TEXT_SCREEN_FAILED);
  // The curtain works for the next change.
  Clr().ChangeScene(SceneType::SCENE_2);
  ASSERT_GT(UntilCurtainGone(), 0);
  EXPECT_EQ(TheScene().GetMapId(), 2);
}

TEST_F(ControllerTest, ACurtainAskedAgainWhileFadingOutCoversTheNextChangeAndTheLaterTypeWins) {
  StartPastSplash();
  Clr().ChangeScene(SceneType::MAP_VIEW);
  ASSERT_GT(FramesUntil([&] { return Clr().loadingView && Clr().loadingView->isClosing; }), 0);
  // The fade out takes about 49 frames, so after 25 the curtain is roughly half gone but still
  // there to be reused.
  Frames(25);
  ASSERT_TRUE(Clr().loadingView);
  Clr().ChangeScene(SceneType::SCENE_5);
  // The same curtain turns back at once, before any frame runs.
  EXPECT_FALSE(Clr().loadingView->isClosing);
  EXPECT_FALSE(TheScene().canTouch);
  ASSERT_GT(UntilCurtainGone(), 0);
  EXPECT_EQ(TheScene().GetMapId(), 5);
  EXPECT_TRUE(TheScene().canTouch);
}

TEST_F(ControllerTest, AnArchiveThatCannotBeRestoredIsToldAfterTheSplashAndTheChangeKeepsTheBox) {
  core::SaveManager& save = core::SaveManager::Instance();
  // With the current version stored, the start has no reason to reset, so the damaged archive is
  // still there to be read.
  save.SetGameVersion("1.0");
  {
    // The inner block closes the stream, so the text is on disk before the controller starts.
    std::ofstream damaged(save.GetArchivePath(), std::ios::binary);
    damaged << "not an archive";
  }
  StartPastSplash();
  // The flag has been lowered again by the time the box is up, so the loss is not reported a
  // second time.
  EXPECT_FALSE(SceneModel::Instance().archiveRestoreFailed);
  ASSERT_TRUE(Clr().messageView);
  ASSERT_TRUE(Reach([&] { return Clr().messageView->IsInitComplete(); }));
  EXPECT_TRUE(Clr().messageView->IsOpen());
  EXPECT_EQ(MessageText(), SceneController::TEXT_ARCHIVE_LOST);
  // Shown over the main screen, under nothing.
  engine::Node* layer = core::UIManager::Instance().uiLayer.Get();
  EXPECT_EQ(layer->GetChild(layer->GetChildCount() - 1)->GetName(), "MessageView");
}

class NoSplashLayoutTest : public ControllerTest {
 protected:
  // The first list names the layout this suite goes without.
  screentest::Layouts CaseLayouts() override { return {{"splashview"}, {}}; }
};

TEST_F(NoSplashLayoutTest, AMissingSplashGoesOnToTheMainScreenAndSaysSo) {
  Make();
  // Nothing closes the splash here: the controller must go on by itself. StartPastSplash would not
  // do, as it waits for a splash that finishes loading.
  ASSERT_GT(FramesUntil([&] { return !Clr().splashView; }), 0);
  ASSERT_TRUE(Clr().loadingView);
  ASSERT_GT(UntilCurtainGone(), 0);
  EXPECT_TRUE(TheScene().canTouch);
  ASSERT_TRUE(Clr().messageView);
  EXPECT_EQ(MessageText(), SceneController::TEXT_SCREEN_FAILED);
}

class NoCurtainLayoutTest : public ControllerTest {
 protected:
  screentest::Layouts CaseLayouts() override { return {{"loadingview"}, {}}; }
};

TEST_F(NoCurtainLayoutTest, WithoutACurtainTheChangeHappensUncoveredAndTheSceneTakesTouches) {
  Make();
  ASSERT_GT(FramesUntil([&] { return Clr().splashView && Clr().splashView->IsInitComplete(); }), 0);
  Clr().OnSplashViewClose();
  // The curtain may already be given up at this point, so the condition is tested before any frame
  // runs.
  ASSERT_TRUE(Reach([&] { return CurtainGone(); }));
  Clr().ChangeScene(SceneType::SCENE_3);
  // Waits for the map itself, because with no curtain its absence says nothing about whether the
  // change is over.
  ASSERT_GT(FramesUntil([&] { return TheScene().GetMapId() == 3; }), 0);
  EXPECT_TRUE(CurtainGone());
  EXPECT_TRUE(TheScene().canTouch);
  ASSERT_TRUE(Clr().messageView);
  EXPECT_EQ(MessageText(), SceneController::TEXT_SCREEN_FAILED);
}

}  // namespace
