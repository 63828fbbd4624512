// The Android bridge over the desktop stand-in, the advert component and ADManager, the
// build settings, and the boot scene with the checks off.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/UIButton.h"
#include "engine/UISlider.h"
#include "platform/ad/ADManager.h"
#include "platform/ad/AdComponent.h"
#include "platform/ad/AndroidActivity.h"
#include "platform/ad/BtnNGUI.h"
#include "platform/ad/MainButtonPanel.h"
#include "platform/ad/NativeMsgReceiver.h"
#include "platform/ad/PlatformAndroid.h"
#include "platform/ad/NGUIBtnBlackAD.h"
#include "platform/ad/TreasureBox.h"
#include "platform/ad/TreasureBoxManager.h"
#include "platform/antiaddiction/AntiaddictionComponent.h"
#include "platform/base/BuildSettings.h"
#include "platform/base/GameEntry.h"
#include "platform/boot/BootScenes.h"
#include "tests/platform/PlatformTest.h"

namespace {

using platform::AndroidActivity;
using platform::GamePlatform;
using platform::PlatformArgs;

// Gives each test a fresh AndroidActivity and default build settings. Both are process-wide state,
// so they are reset before and after a test to keep recorded calls, responders and store numbers
// from reaching the next one.
class PlatformServicesTest : public platformtest::PlatformTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first and torn down last, so the engine exists while the platform
    // state is being changed.
    PlatformTest::SetUp();
    AndroidActivity::Reset();
    platform::PlatformBuildSettings::SetCurrent(platform::PlatformBuildSettings());
  }
  void TearDown() override {
    AndroidActivity::Reset();
    platform::PlatformBuildSettings::Reset();
    PlatformTest::TearDown();
  }

  // The hub of the boot scene with the game scene behind it; returns the hub's node.
  engine::Node* Boot() {
    // The callback stands for the start of the game scene and counts how often it runs. Scene 0 is
    // the boot scene, and two frames are enough for it to move on to scene 1 when no hosts are
    // configured.
    platform::RegisterBootScenes(*eng, [this] {
      ++gameSceneStarts;
      return true;
    });
    eng->LoadScene(0);
    Frames(2);
    return engine::Node::FindInScene("Game Framework");
  }

  int gameSceneStarts = 0;
};

TEST_F(PlatformServicesTest, ArgumentTextOfFailedCallsIsLoggedInBlue) {
  // With no activity available each bridge call fails, which is the way to reach the error log
  // with its argument text.
  AndroidActivity::SetAvailable(false);
  platform::PlatformAndroid bridge;
  // Arguments are written one after another, each followed by a semicolon, so {1, 2} becomes
  // "1;2;". An empty list is written as 空 instead of an empty pair of brackets.
  EXPECT_FALSE(bridge.ShowInterstitialAd({1, 2}));
  EXPECT_FALSE(bridge.ShowBannerAd({}));
  EXPECT_TRUE(LoggedContaining("调用Android层参数为【1;2;】的方法【ShowInterstitialAd】时发生错误：no current activity",
                               engine::LogLevel::Info) ||
              LoggedContaining("调用Android层参数为【1;2;】的方法【ShowInterstitialAd】时发生错误：no current activity",
                               engine::LogLevel::Warning));
  // Searches the middle part of the line by hand, which leaves the level and the error wording
  // open.
  bool emptyLogged = false;
  for (const auto& line : Lines()) emptyLogged |= line.text.find("【空】的方法【ShowBannerAd】") != std::string::npos;
  EXPECT_TRUE(emptyLogged);
}

TEST_F(PlatformServicesTest, EachOperationCallsItsAndroidMethod) {
  platform::PlatformAndroid bridge;
  // The operations share one signature, so a pointer to member function lets one loop run them
  // all. Most method names equal the operation's name; ContactCustomerService is the exception and
  // calls "ShowContact".
  struct Case {
    bool (platform::PlatformAndroid::*op)(const PlatformArgs&);
    const char* method;
  };
  const std::vector<Case> cases = {
      {&platform::PlatformAndroid::ShowFullScreenAd, "ShowFullScreenAd"},
      {&platform::PlatformAndroid::ShowInterstitialAd, "ShowInterstitialAd"},
      {&platform::PlatformAndroid::ShowInterstitialAd2, "ShowInterstitialAd2"},
      {&platform::PlatformAndroid::ShowOpenReward, "ShowOpenReward"},
      {&platform::PlatformAndroid::BaoXiang, "BaoXiang"},
      {&platform::PlatformAndroid::ShowAutoNative, "ShowAutoNative"},
      {&platform::PlatformAndroid::ShowInterstitialVideoAd, "ShowInterstitialVideoAd"},
      {&platform::PlatformAndroid::ShowRewardedVideoAd, "ShowRewardedVideoAd"},
      {&platform::PlatformAndroid::ShowBannerAd, "ShowBannerAd"},
      {&platform::PlatformAndroid::MoreWonderful, "MoreWonderful"},
      {&platform::PlatformAndroid::ContactCustomerService, "ShowContact"},
      {&platform::PlatformAndroid::CleanPackageData, "CleanPackageData"},
      {&platform::PlatformAndroid::PrivacyPolicy, "PrivacyPolicy"},
  };
  for (const Case& c : cases) {
    AndroidActivity::ClearCalls();
    // The inner parentheses are required, because a call binds more tightly than the .* operator.
    // A string and a number are passed together to show that their order and text survive, giving
    // "k;7;".
    EXPECT_TRUE((bridge.*c.op)({std::string("k"), 7})) << c.method;
    ASSERT_EQ(AndroidActivity::GetCalls().size(), 1u) << c.method;
    EXPECT_EQ(AndroidActivity::GetCalls()[0].method, c.method);
    EXPECT_EQ(platform::PlatformArgsText(AndroidActivity::GetCalls()[0].args), "k;7;");
  }
}

TEST_F(PlatformServicesTest, AppTypeIsParsedCachedAndFrozenAfterThirtySeconds) {
  platform::PlatformAndroid bridge;
  AndroidActivity::SetResponder([](const AndroidActivity::CallRecord& call) -> std::optional<std::string> {
    if (call.method == "GetAppType") return std::string("-1");
    return std::nullopt;
  });
  EXPECT_EQ(bridge.GetAppType({}), -1);
  AndroidActivity::SetResponder([](const AndroidActivity::CallRecord& call) -> std::optional<std::string> {
    if (call.method == "GetAppType") return std::string("abc");
    return std::nullopt;
  });
  // The answer changed from "-1" to "abc" and the result follows it, so within the first thirty
  // seconds the platform is asked anew.
  EXPECT_EQ(bridge.GetAppType({}), 0);  // not a number: 0, cached
  // The new answer is a probe: a 5 below would mean that the platform had been asked again.
  AndroidActivity::SetResponder([](const AndroidActivity::CallRecord& call) -> std::optional<std::string> {
    if (call.method == "GetAppType") return std::string("5");
    return std::nullopt;
  });
  // 30 * 60 + 2 is 1802 frames, which at 60 frames a second is just past the thirty-second limit.
  Frames(30 * 60 + 2);  // over 30 s of the test clock
  AndroidActivity::ClearCalls();
  // The cached 0 from the failed conversion is returned, not the 5 now on offer, and no Android
  // call is recorded at all.
  EXPECT_EQ(bridge.GetAppType({}), 0);
  EXPECT_TRUE(AndroidActivity::GetCalls().empty());
}

TEST_F(PlatformServicesTest, QuitAsksThePlatformOnlyWhenTheGameMayNotCloseItself) {
  platform::PlatformAndroid bridge;
  EXPECT_TRUE(bridge.Quit({2}));  // the stand-in answers 0: the game closes itself
  EXPECT_TRUE(eng->IsQuitRequested());
  // One question and nothing more: when the answer is 0, the engine's own quit request is used and
  // the platform's Quit is not called.
  EXPECT_EQ(AndroidActivity::GetCalledMethods(), std::vector<std::string>{"AllowOrvaneQuit"});
  AndroidActivity::ClearCalls();
  AndroidActivity::SetResponder([](const AndroidActivity::CallRecord& call) -> std::optional<std::string> {
    if (call.method == "AllowOrvaneQuit") return std::string("1");
    return std::nullopt;
  });
  // With the answer 1 the bridge goes on to call the platform's Quit, passing the first argument
  // alone; the string after it is dropped. The engine's quit flag is still set from the first
  // half, so it says nothing here.
  EXPECT_TRUE(bridge.Quit({2, std::string("ignored")}));
  ASSERT_EQ(AndroidActivity::GetCalls().size(), 2u);
  EXPECT_EQ(AndroidActivity::GetCalls()[1].method, "Quit");
  EXPECT_EQ(platform::PlatformArgsText(AndroidActivity::GetCalls()[1].args), "2;");
}

TEST_F(PlatformServicesTest, ReceiverRefusesEmptyAndDuplicateKeys) {
  // The name matters: messages are addressed by node name, and the sends below use this one.
  engine::Node* node = engine::Node::Create("Game Framework");
  auto* receiver = node->AddComponent<platform::NativeMsgReceiver>();
  std::vector<std::string> got;
  EXPECT_FALSE(receiver->AddEvent("", [&](const std::string& k) { got.push_back("empty" + k); }));
  EXPECT_TRUE(receiver->AddEvent("reward_1", [&](const std::string& k) { got.push_back("first:" + k); }));
  // The first handler stays registered; the list of received keys later confirms that "second:"
  // never ran.
  EXPECT_FALSE(receiver->AddEvent("reward_1", [&](const std::string& k) { got.push_back("second:" + k); }));
  EXPECT_TRUE(AndroidActivity::SendMessage("Game Framework", "OnRewardedVideoAdSuccess", "reward_1"));
  EXPECT_TRUE(AndroidActivity::SendMessage("Game Framework", "OnBannerAdSuccess", ""));
  // A true result from SendMessage means that the receiver has the method, not that a reward was
  // handed out. Here "other" has no handler, so the message arrives and the failure is logged.
  EXPECT_TRUE(AndroidActivity::SendMessage("Game Framework", "OnFullScreeAdSuccess", "other"));
  // The key is registered but the method name is unknown, so nothing is delivered and the handler
  // is not run again.
  EXPECT_FALSE(AndroidActivity::SendMessage("Game Framework", "OnUnknown", "reward_1"));
  EXPECT_EQ(got, std::vector<std::string>{"first:reward_1"});
  EXPECT_TRUE(LoggedExact("发放奖励【null or empty】失败."));
  EXPECT_TRUE(LoggedExact("发放奖励other失败."));
  EXPECT_TRUE(receiver->RemoveEvent("reward_1"));
  EXPECT_FALSE(receiver->RemoveEvent("reward_1"));
  // An empty string counts as a number, so callers that need at least one digit have to test for
  // emptiness themselves.
  EXPECT_TRUE(platform::NativeMsgReceiver::IsNumber(""));
  EXPECT_TRUE(platform::NativeMsgReceiver::IsNumber("6002"));
  EXPECT_FALSE(platform::NativeMsgReceiver::IsNumber("60a2"));
}

TEST_F(PlatformServicesTest, BuildSettingsAcceptHttpsAndLoopbackOnly) {
  struct Case {
    const char* host;
    bool ok;
  };
  // HTTPS is accepted for any plain host, with or without a port, while HTTP is limited to the
  // loopback names and addresses. The whole host name has to match: "127.0.0.1.evil.org" merely
  // begins with the loopback address and is refused. A query, a user part, another scheme or an
  // empty string is refused as well.
  const std::vector<Case> cases = {
      {"https://api.example.org", true}, {"https://api.example.org:8443", true}, {"http://127.0.0.1:8080", true},
      {"http://localhost:80", true},     {"http://[::1]:99", true},              {"http://api.example.org", false},
      {"http://127.0.0.1.evil.org", false}, {"ftp://127.0.0.1", false},          {"https://a/b?c", false},
      {"https://user@host", false},      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::PlatformBuildSettings::IsAcceptableHost(c.host), c.ok) << c.host;

  const auto parsed = platform::PlatformBuildSettings::Parse(
      R"({"verifyHost":"http://example.org","playTimeHost":"https://t.example/","accessCode":"abc",
          "gameId":"7","gamePlatform":103})");
  EXPECT_EQ(parsed.verifyHost, "");  // refused: plain HTTP off the machine
  // The trailing slash is cut off, so a path can be appended without doubling it.
  EXPECT_EQ(parsed.playTimeHost, "https://t.example");
  EXPECT_EQ(parsed.gameId, "7");
  EXPECT_EQ(parsed.gamePlatform, 103);
  // One usable host is not enough: playTimeHost was accepted here, but verifyHost was emptied.
  EXPECT_FALSE(parsed.HostsConfigured());
  // Unreadable input gives the defaults instead of failing; "5" is the default game id.
  EXPECT_EQ(platform::PlatformBuildSettings::Parse("not json").gameId, "5");
}

TEST_F(PlatformServicesTest, ShippedSettingsHaveNoHostsAndTheAccessCode) {
  // SetUp has put default settings in place, so they must be dropped before Current can return the
  // shipped ones.
  platform::PlatformBuildSettings::Reset();
  const auto& shipped = platform::PlatformBuildSettings::Current();
  EXPECT_FALSE(shipped.HostsConfigured());
  EXPECT_EQ(shipped.accessCode, "5f0e93d7a1c6b24e8f3a70d9c2e5b16a");
  EXPECT_EQ(shipped.gameId, "5");
  EXPECT_EQ(shipped.gamePlatform, 100);
}

TEST_F(PlatformServicesTest, BootWithoutHostsGoesStraightToTheGameScene) {
  engine::Node* hub = Boot();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(eng->GetActiveSceneIndex(), 1);
  EXPECT_EQ(gameSceneStarts, 1);
  ASSERT_TRUE(platform::GameEntry::Antiaddiction());
  ASSERT_TRUE(platform::GameEntry::Ad());
  EXPECT_FALSE(platform::GameEntry::Antiaddiction()->GetEnable());
  EXPECT_EQ(platform::GameEntry::Antiaddiction()->GetSplashTime(), 0.0f);
  // Compared as an ordered list, so adding, removing or reordering a component on the hub changes
  // this expectation.
  EXPECT_EQ(platform::GameEntry::GetRegisteredComponentNames(),
            (std::vector<std::string>{"BaseComponent", "AntiaddictionComponent", "EventComponent", "AdComponent",
                                      "LocalizationComponent", "SettingComponent"}));
  // Splash, loading panel and log are hidden; no form was made, nothing was asked of a service.
  EXPECT_FALSE(hub->Find("CanvasSplash")->IsActiveSelf());
  EXPECT_FALSE(hub->Find("CanvasLoading/Panel_Loading")->IsActiveSelf());
  EXPECT_FALSE(hub->Find("CanvasLog")->IsActiveSelf());
  // The three nodes above exist but are inactive, whereas this form must not have been created at
  // all.
  EXPECT_EQ(hub->FindChild("CanvasVerified"), nullptr);
  // 1800 frames, about thirty seconds, give any delayed work time to start the game scene a second
  // time.
  Frames(60 * 30);
  EXPECT_EQ(gameSceneStarts, 1);
  // The receiver sits on the hub, and the advert component was initialised twice.
  EXPECT_NE(hub->GetComponent<platform::NativeMsgReceiver>(), nullptr);
  // Two initialisations give one "added" and one "already there" line, so the second must find the
  // existing receiver and not attach another.
  EXPECT_EQ(CountExact("已有NativeMsgReceiver,无需再次添加."), 1);
  EXPECT_EQ(CountExact("添加NativeMsgReceiver到Game Framework."), 1);
}

TEST_F(PlatformServicesTest, BlackAdFollowsTheStoreAndBoxNeverPassesArguments) {
  Boot();
  platform::AdComponent* ad = platform::GameEntry::Ad().Get();
  ASSERT_NE(ad, nullptr);
  struct Case {
    GamePlatform store;
    const char* method;
  };
  // Vivo alone uses the second interstitial method. VivoQg is a store of its own and gets the
  // ordinary one like the rest.
  const std::vector<Case> cases = {
      {GamePlatform::Vivo, "ShowInterstitialAd2"}, {GamePlatform::Hw, "ShowInterstitialAd"},
      {GamePlatform::Oppo, "ShowInterstitialAd"},  {GamePlatform::VivoQg, "ShowInterstitialAd"},
      {GamePlatform::W4399, "ShowInterstitialAd"},
  };
  for (const Case& c : cases) {
    platform::PlatformBuildSettings settings;
    settings.gamePlatform = static_cast<int32_t>(c.store);
    platform::PlatformBuildSettings::SetCurrent(settings);
    // Called by hand, because changing the settings does not reach a component that has already
    // started; without it each case would use the store read at boot.
    ad->Awake();  // the store is read where the component starts
    AndroidActivity::ClearCalls();
    platform::ADManager::Instance().ShowBlackAd();
    EXPECT_EQ(AndroidActivity::GetCalledMethods(), std::vector<std::string>{c.method})
        << platform::EnumUtility::EnumConvertToString(c.store);
    EXPECT_TRUE(AndroidActivity::GetCalls()[0].args.empty());
  }
  AndroidActivity::ClearCalls();
  platform::ADManager::Instance().ShowBox();
  // The component drops the arguments too, so the box call reaches Android with an empty list even
  // when the caller supplies some.
  ad->BaoXiang({std::string("x"), 3});
  ASSERT_EQ(AndroidActivity::GetCalls().size(), 2u);
  EXPECT_EQ(AndroidActivity::GetCalls()[0].method, "BaoXiang");
  EXPECT_TRUE(AndroidActivity::GetCalls()[0].args.empty());
  EXPECT_TRUE(AndroidActivity::GetCalls()[1].args.empty());
  EXPECT_EQ(ad->IsSea(), ad->IsOverseas());
}

TEST_F(PlatformServicesTest, AdManagerWithoutAdvertComponentLogsAndGoesOn) {
  // No boot here, so there is no advert component to forward to. Both calls must return normally,
  // leaving an error in the log and no Android call.
  platform::ADManager::Instance().ShowBlackAd();
  platform::ADManager::Instance().ShowBox();
  EXPECT_TRUE(LoggedContaining("ADManager.ShowBlackAd", engine::LogLevel::Error));
  EXPECT_TRUE(AndroidActivity::GetCalls().empty());
}

TEST_F(PlatformServicesTest, RewardKeyComesBackThroughTheReceiver) {
  Boot();
  platform::AdComponent* ad = platform::GameEntry::Ad().Get();
  ASSERT_NE(ad, nullptr);
  std::string rewarded;
  ASSERT_TRUE(ad->GetNativeMsgReceiver());
  ad->GetNativeMsgReceiver()->AddEvent("6002", [&](const std::string& key) { rewarded = key; });
  // Plays the part of the advert finishing: the responder sends the success message while the call
  // is still running, with the call's first argument as the key. The handler has therefore run by
  // the time ShowRewardedVideoAd returns.
  AndroidActivity::SetResponder([](const AndroidActivity::CallRecord& call) -> std::optional<std::string> {
    if (call.method == "ShowRewardedVideoAd" && !call.args.empty()) {
      AndroidActivity::SendMessage("Game Framework", "OnRewardedVideoAdSuccess", platform::PlatformArgText(call.args[0]));
    }
    return std::nullopt;
  });
  EXPECT_TRUE(ad->ShowRewardedVideoAd({std::string("6002")}));
  EXPECT_EQ(rewarded, "6002");
}

// ---- service buttons and the treasure box ----

// The Android method behind each service control.
const char* const kServiceMethods[] = {"PrivacyPolicy", "ShowContact", "MoreWonderful", "CleanPackageData"};

TEST_F(PlatformServicesTest, TheButtonPanelShowsEachStoresButtonsAndEachOpensItsPage) {
  Boot();
  engine::Node* node = engine::Node::Create("Panel");
  // Kept inactive while the fields are filled, since the panel sets up its buttons when it is
  // activated.
  node->SetActive(false);
  auto* panel = node->AddComponent<platform::MainButtonPanel>();
  // The order has to match the button names below and kServiceMethods, because one index ties
  // field, button and Android method together.
  engine::Ref<engine::ui::Button>* fields[] = {&panel->PrivacyBtn, &panel->ContactUsBtn, &panel->MoreGameBtn, &panel->LogoutBtn};
  std::vector<engine::ui::Button*> buttons;
  for (const char* name : {"Privacy", "Contact", "More", "Logout"}) {
    // After the push, size() - 1 is the index of the new button, which is used to fill the
    // matching field.
    buttons.push_back(engine::Node::Create(name, node)->AddComponent<engine::ui::Button>());
    *fields[buttons.size() - 1] = buttons.back();
  }
  int32_t stale = 0;
  // Bound before the panel is first activated; the count must still be 0 at the end, which shows
  // that the panel removes existing listeners before adding its own.
  buttons[0]->onClick.AddListener([&] { ++stale; });

  struct Case {
    platform::Platform store;
    std::set<std::string> shown;
  };
  // The last row uses a number outside the enum: no button stays visible and an error is logged.
  const std::vector<Case> cases = {{platform::Platform::VIVO, {"Privacy", "Contact"}},
                                   {platform::Platform::OPPO, {"Privacy", "Contact", "More"}},
                                   {platform::Platform::HW, {"Logout", "Privacy"}},
                                   {platform::Platform::XM, {"Privacy"}},
                                   {platform::Platform::RongYao, {"Privacy"}},
                                   {static_cast<platform::Platform>(5), {}}};
  for (const Case& c : cases) {
    node->SetActive(false);
    // The panel hides buttons, so they are all switched on again first; otherwise one hidden for
    // an earlier store could pass as hidden for this one.
    for (auto* b : buttons) b->GetNode()->SetActive(true);
    panel->_platform = c.store;
    ClearLog();
    node->SetActive(true);
    std::set<std::string> shown;
    for (auto* b : buttons) {
      if (b->GetNode()->IsActiveSelf()) shown.insert(b->GetNode()->GetName());
    }
    EXPECT_EQ(shown, c.shown) << static_cast<int32_t>(c.store);
    // Holds in both directions: the range error must appear for the store with no buttons and must
    // be absent for the others.
    EXPECT_EQ(LoggedContaining("out of range", engine::LogLevel::Error), c.shown.empty());
  }
  // One handler per button: the page, and nothing bound before.
  for (size_t i = 0; i < buttons.size(); ++i) {
    // The panel has been activated six times by now, so a handler added each time without clearing
    // would show up here as several calls for one click.
    AndroidActivity::ClearCalls();
    buttons[i]->onClick.Invoke();
    EXPECT_EQ(AndroidActivity::GetCalledMethods(), std::vector<std::string>{kServiceMethods[i]});
    EXPECT_TRUE(AndroidActivity::GetCalls()[0].args.empty());
  }
  EXPECT_EQ(stale, 0);
  // A panel with a button missing skips it.
  panel->MoreGameBtn = nullptr;
  panel->_platform = platform::Platform::OPPO;
  node->SetActive(false);
  node->SetActive(true);
  // The last store in the loop hid this button and nothing has switched it on since, so finding it
  // active shows that the set-up ran despite the empty field.
  EXPECT_TRUE(buttons[0]->GetNode()->IsActiveSelf());
}

TEST_F(PlatformServicesTest, SingleControlsCallTheirPageOrTheInterstitial) {
  Boot();
  engine::Node* node = engine::Node::Create("Btn");
  auto* btn = node->AddComponent<platform::BtnNGUI>();
  // The types 0 to 3 are in the same order as kServiceMethods, so the number serves as the index
  // into both.
  for (int32_t type = 0; type < 4; ++type) {
    AndroidActivity::ClearCalls();
    btn->btnType = static_cast<platform::BtnType>(type);
    engine::PointerEventData click;
    btn->OnPointerClick(click);
    EXPECT_EQ(AndroidActivity::GetCalledMethods(), std::vector<std::string>{kServiceMethods[type]});
  }
  AndroidActivity::ClearCalls();
  // One past the last type: no page is opened and the error is logged.
  btn->btnType = static_cast<platform::BtnType>(4);
  btn->OnClick();
  EXPECT_TRUE(AndroidActivity::GetCalls().empty());
  EXPECT_TRUE(LoggedContaining("out of range", engine::LogLevel::Error));

  node->AddComponent<platform::NGUIBtnBlackAD>()->OnClick();
  // The call list was just shown to be empty, so this single entry comes from the advert button.
  // The default store uses the ordinary interstitial.
  EXPECT_EQ(AndroidActivity::GetCalledMethods(), std::vector<std::string>{"ShowInterstitialAd"});
}

// Builds a treasure box on a booted hub, which provides the advert component. The root carries the
// box, and its child panel carries the manager and the slider.
class TreasureBoxTest : public PlatformServicesTest {
 protected:
  void SetUp() override {
    PlatformServicesTest::SetUp();
    Boot();
    engine::Node* root = engine::Node::Create("TreasureBox");
    panel = engine::Node::Create("Panel", root);
    slider = engine::Node::Create("Bar", panel)->AddComponent<engine::ui::Slider>();
    // Switched off before the manager is added, so the slider and the maximum are assigned before
    // the manager first wakes up.
    panel->SetActive(false);
    manager = panel->AddComponent<platform::TreasureBoxManager>();
    manager->BoxSlider = slider;
    manager->MaxValue = 100.0f;
    box = root->AddComponent<platform::TreasureBox>();
    box->TreasureBoxPanel = panel;
    Frames(1);
  }
  void TearDown() override {
    // The instance is static and would otherwise still be held when the next test creates its own
    // box.
    platform::TreasureBox::Instance = nullptr;
    PlatformServicesTest::TearDown();
  }
  // Counts the rewarded video calls recorded so far and checks that each carries exactly one
  // argument with empty text. Nothing is cleared, so the count grows over several showings.
  int32_t RewardCalls() {
    int32_t n = 0;
    for (const auto& call : AndroidActivity::GetCalls()) {
      if (call.method != "ShowRewardedVideoAd") continue;
      ++n;
      EXPECT_EQ(call.args.size(), 1u);
      EXPECT_EQ(platform::PlatformArgText(call.args[0]), "");
    }
    return n;
  }

  engine::Node* panel = nullptr;
  engine::ui::Slider* slider = nullptr;
  platform::TreasureBoxManager* manager = nullptr;
  platform::TreasureBox* box = nullptr;
};

TEST_F(TreasureBoxTest, OneBoxIsKeptAcrossSceneLoadsAndItsPanelStartsHidden) {
  EXPECT_EQ(platform::TreasureBox::Instance.Get(), box);
  EXPECT_TRUE(box->GetNode()->IsDontDestroyOnLoad());
  EXPECT_FALSE(panel->IsActiveSelf());
  engine::Node* second = engine::Node::Create("Another");
  // Held as a Ref because the second box removes itself: the reference then tests false, where a
  // raw pointer would dangle.
  engine::Ref<platform::TreasureBox> other = second->AddComponent<platform::TreasureBox>();
  Frames(1);
  EXPECT_FALSE(other);
  EXPECT_EQ(platform::TreasureBox::Instance.Get(), box);
  box->ShowBoxHanler();
  EXPECT_TRUE(panel->IsActiveSelf());
  engine::Object::Destroy(box->GetNode());
  Frames(1);
  // The static reference does not keep the box alive and reads as empty once its node is
  // destroyed.
  EXPECT_FALSE(platform::TreasureBox::Instance);
}

TEST_F(TreasureBoxTest, TheBarFillsByTapsDrainsAndTriggersTheAdvertOncePerShowing) {
  // Drops the output of booting, so that the search for bare numbers below finds the two values
  // drawn by this showing.
  ClearLog();
  box->ShowBoxHanler();
  EXPECT_FLOAT_EQ(slider->GetMaxValue(), 100.0f);
  EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
  const float gain = manager->randomIncrement;
  const float trigger = manager->TriggerValue;
  EXPECT_GE(gain, 5.0f);
  EXPECT_LE(gain, 30.0f);
  EXPECT_GE(trigger, 30.0f);
  EXPECT_LE(trigger, 70.0f);
  // Both drawn values are logged as plain numbers, the trigger first.
  std::vector<std::string> numbers;
  for (const auto& line : Lines()) {
    // A line qualifies when it has no characters beyond digits, sign, point and exponent, which
    // leaves out the worded messages.
    if (!line.text.empty() && line.text.find_first_not_of("0123456789.-e+") == std::string::npos) numbers.push_back(line.text);
  }
  ASSERT_EQ(numbers.size(), 2u);
  EXPECT_FLOAT_EQ(std::stof(numbers[0]), trigger);
  EXPECT_FLOAT_EQ(std::stof(numbers[1]), gain);

  // Without taps the bar stays at 0; a tap gains, and the bar drains 2 a second.
  Frames(30);
  // Draining stops at 0; half a second without taps must not push the value below it.
  EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
  manager->OnClickOpenBox();
  EXPECT_FLOAT_EQ(slider->GetValue(), gain);
  Frames(30);
  // Thirty frames are half a second, so at 2 a second the bar loses 1: a gain of 12 would leave
  // about 11. The tolerance covers a frame more or less.
  EXPECT_NEAR(slider->GetValue(), gain - 1.0f, 0.05f);

  // Forty taps are more than enough. Even the smallest gain of 5, less about 0.03 drained per
  // frame, passes the highest trigger of 70 within 15 taps. The loop ends early when the panel
  // hides itself, and the limit stops a broken bar from looping for ever.
  for (int32_t i = 0; i < 40 && panel->IsActiveSelf(); ++i) {
    manager->OnClickOpenBox();
    Frames(1);
  }
  EXPECT_FALSE(panel->IsActiveSelf());
  EXPECT_TRUE(manager->IsFinish);
  EXPECT_EQ(RewardCalls(), 1);

  // A new showing starts from 0 with new draws, and may trigger once more.
  box->ShowBoxHanler();
  EXPECT_FALSE(manager->IsFinish);
  EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
  // One of the two values may repeat by chance, so the check fails only if both are the same as
  // before.
  EXPECT_FALSE(manager->randomIncrement == gain && manager->TriggerValue == trigger);
  for (int32_t i = 0; i < 40 && panel->IsActiveSelf(); ++i) {
    manager->OnClickOpenBox();
    Frames(1);
  }
  // Two in total: one from the first showing, still in the record, and one from this showing.
  EXPECT_EQ(RewardCalls(), 2);
}

}  // namespace
