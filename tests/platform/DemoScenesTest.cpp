// The service layer's demo scenes on the boot scene's hub: the menu and selection forms, the
// scenes switched by name, and the event demo's space-bar events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/UIButton.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "platform/ad/AndroidActivity.h"
#include "platform/base/BuildSettings.h"
#include "platform/base/EventComponent.h"
#include "platform/base/GameEntry.h"
#include "platform/boot/BootScenes.h"
#include "platform/demo/DemoScenes.h"
#include "platform/demo/Demo_MenuForm.h"
#include "platform/demo/EventArgsTest.h"
#include "platform/localization/LocalizationComponent.h"
#include "tests/platform/PlatformTest.h"

namespace {

using platform::AndroidActivity;

// Starts each test in Demo_Test with the hub from the boot scene already running, so the tests can
// go straight to the buttons.
class DemoScenesTest : public platformtest::PlatformTest {
 protected:
  // The order matters: the activity and build settings are reset before the boot scene can read
  // them, both scene sets are registered before any load, and scene 0 runs before Demo_Test so
  // that the hub exists when the demo forms start.
  void SetUp() override {
    PlatformTest::SetUp();
    AndroidActivity::Reset();
    platform::PlatformBuildSettings::SetCurrent(platform::PlatformBuildSettings());
    platform::RegisterBootScenes(*eng, [] { return true; });
    platform::RegisterDemoScenes(*eng);
    eng->LoadScene(0);
    Frames(2);
    Load("Demo_Test");
  }
  void TearDown() override {
    AndroidActivity::Reset();
    platform::PlatformBuildSettings::Reset();
    PlatformTest::TearDown();
  }

  // A load is followed by two frames so that the new scene is in place before a test looks up its
  // nodes.
  void Load(const std::string& name) {
    ASSERT_TRUE(eng->LoadScene(name));
    Frames(2);
  }
  // A button of the running demo scene, by its path under the scene's root.
  void Press(const std::string& path) {
    // The root's name depends on the active scene: index 11 is Demo_Event, and any other index is
    // taken to be Demo_Test. Paths passed in are relative to that root.
    engine::Node* root = engine::Node::FindInScene(eng->GetActiveSceneIndex() == 11 ? "Demo_Event" : "Demo_Test");
    ASSERT_NE(root, nullptr);
    engine::Node* node = root->Find(path);
    ASSERT_NE(node, nullptr) << path;
    node->GetComponent<engine::ui::Button>()->onClick.Invoke();
  }
  // Looked up afresh on each call, since a scene change replaces the nodes; it needs Demo_Test to
  // be loaded, as the root is not checked for null.
  engine::Node* Menu() { return engine::Node::FindInScene("Demo_Test")->Find("MenuForm"); }
  engine::Node* Select() { return engine::Node::FindInScene("Demo_Test")->Find("SelectForm"); }
  std::string Text(const std::string& key) { return platform::GameEntry::Localization()->GetString(key); }
  // Only queues the key change; a test has to run a frame before the demo can react to it.
  void Space(bool down) { eng->GetSystem<engine::InputSystem>().QueueKey(engine::KeyCode::Space, down); }
};

TEST_F(DemoScenesTest, TheMenuIsTranslatedShowsItsTitleAndCyclesTheFourTestTexts) {
  auto* form = Menu()->GetComponent<platform::Demo_MenuForm>();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Menu()->Find("BtnStart/Text")->GetComponent<engine::ui::Text>()->GetText(), Text("Menu.Start"));
  // A missing key shows up as text starting with <NoKey>, so this keeps the comparison above from
  // passing on two equal fallbacks.
  EXPECT_NE(Text("Menu.Start").find("<NoKey>"), 0u);
  ASSERT_TRUE(form->Title);
  EXPECT_TRUE(form->Title->GetSprite());
  // The first press moves on to Test1, the fourth wraps to Test0, and the fifth shows that the
  // cycle starts over.
  const char* keys[] = {"Custom.Test1", "Custom.Test2", "Custom.Test3", "Custom.Test0", "Custom.Test1"};
  for (const char* key : keys) {
    Press("MenuForm/BtnChangeText");
    EXPECT_EQ(form->m_Text->GetText(), Text(key)) << key;
    EXPECT_EQ(Text(key).find("<NoKey>"), std::string::npos) << key;
  }
}

TEST_F(DemoScenesTest, StartBackSettingAndQuit) {
  Press("MenuForm/BtnStart");
  EXPECT_TRUE(LoggedExact("开始游戏"));
  EXPECT_FALSE(Menu()->IsActiveSelf());
  EXPECT_TRUE(Select()->IsActiveSelf());
  EXPECT_EQ(Select()->Find("BtnBack/Text")->GetComponent<engine::ui::Text>()->GetText(), Text("Menu.Back"));
  Press("SelectForm/BtnBack");
  EXPECT_TRUE(Menu()->IsActiveSelf());
  EXPECT_FALSE(Select()->IsActiveSelf());
  Press("MenuForm/BtnSetting");
  EXPECT_TRUE(engine::Node::FindInScene("Demo_Test")->Find("SettingForm")->IsActiveSelf());
  // The desktop stand-in lets the game close itself.
  Press("MenuForm/BtnQuit");
  EXPECT_TRUE(LoggedExact("退出游戏"));
  // Quitting goes through the activity, so its last recorded call is checked along with the
  // engine's quit request.
  EXPECT_EQ(AndroidActivity::GetCalledMethods().back(), "AllowOrvaneQuit");
  EXPECT_TRUE(eng->IsQuitRequested());
}

TEST_F(DemoScenesTest, TheUnbuiltDemosAreLoggedAndNothingChanges) {
  for (const char* button : {"MenuForm/BtnAd", "MenuForm/BtnSettingDemo"}) {
    ClearLog();
    Press(button);
    Frames(1);
    EXPECT_TRUE(LoggedContaining("no scene named", engine::LogLevel::Error)) << button;
    // Index 10 is Demo_Test: the failed load leaves the active scene and its nodes in place.
    EXPECT_EQ(eng->GetActiveSceneIndex(), 10);
    EXPECT_NE(engine::Node::FindInScene("Demo_Test"), nullptr);
  }
}

TEST_F(DemoScenesTest, ASpacePressIsLoggedOneFrameLaterOncePerPress) {
  Press("MenuForm/BtnStart");
  Press("SelectForm/BtnEvent");
  Frames(2);
  ASSERT_EQ(eng->GetActiveSceneIndex(), 11);
  ClearLog();
  // Two downs in one frame are one press.
  Space(true);
  Space(true);
  Frames(1);
  // The frame that sees the key only queues the event; the log line comes with the next frame's
  // delivery.
  EXPECT_EQ(CountExact("EventTest"), 0);
  Frames(1);
  EXPECT_EQ(CountExact("EventTest"), 1);
  // The key has to go up, with a frame run in between, before another down counts as a second
  // press.
  Space(false);
  Frames(1);
  Space(true);
  Frames(1);
  Space(false);
  Frames(2);
  EXPECT_EQ(CountExact("EventTest"), 2);
  EXPECT_EQ(CountExact("Args is null"), 0);
}

TEST_F(DemoScenesTest, AfterAnyNumberOfVisitsOnePressGivesOneLine) {
  // Each round trip enters and leaves the event scene once; a subscription left behind by a visit
  // would add to the count below.
  for (int32_t visit = 0; visit < 3; ++visit) {
    Press("MenuForm/BtnEvent");
    Frames(2);
    ASSERT_EQ(eng->GetActiveSceneIndex(), 11);
    Press("BtnBack");
    Frames(2);
    ASSERT_EQ(eng->GetActiveSceneIndex(), 10);
  }
  // Zero here means that the scene removed its handler on leaving, while the event component
  // itself lived on in the hub.
  EXPECT_EQ(platform::GameEntry::Event()->Count(platform::EventArgsTest::EventId), 0);
  Load("Demo_Event");
  EXPECT_EQ(platform::GameEntry::Event()->Count(platform::EventArgsTest::EventId), 1);
  ClearLog();
  Space(true);
  // One frame to see the key, one to deliver the event, and one more in which a repeated line
  // would show.
  Frames(3);
  EXPECT_EQ(CountExact("EventTest"), 1);
}

}  // namespace
