// The title and map screens on the built layouts, driven by taps through the controller and
// the curtain: the start button, the sway, the promotion download against a loopback server,
// the place buttons, the newcomer guidance, the day/night switch and the reset hold.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/ButtonObject.h"
#include "core/ClientConfig.h"
#include "core/SaveManager.h"
#include "core/TextConst.h"
#include "core/UIManager.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/PlayerPrefs.h"
#include "engine/UI.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "scene/SceneController.h"
#include "scene/SceneModel.h"
#include "scene/mapview/MapViewCharacter.h"
#include "scene/views/LoadingView.h"
#include "scene/views/MainView.h"
#include "scene/views/MapView.h"
#include "scene/views/GameView.h"
#include "scene/views/SplashView.h"
#include "tests/core/LoaderTestSupport.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/PngBytes.h"

namespace {

namespace fs = std::filesystem;
using scene::MainView;
using scene::MainViewSettings;
using scene::MapView;
using scene::SceneController;
using scene::SceneModel;
using scene::SceneType;

constexpr float kFrame = 1.0f / 60.0f;

// Screen places (bottom-left pixels) of the built layouts on the 1280 x 720 target.
constexpr float kStartX = 640.0f, kStartY = 110.0f;
constexpr float kResetX = 1190.0f, kResetY = 630.0f;

struct PlaceTap {
  const char* button;
  float x;
  float y;
  SceneType type;
};

// The centres of the place buttons' pictures.
const PlaceTap kPlaces[] = {
    {"BtnSceneA", 640.0f - 470.0f, 400.0f, SceneType::SCENE_2},
    {"BtnSceneB", 640.0f - 235.0f, 470.0f, SceneType::SCENE_5},
    {"BtnSceneC", 640.0f, 400.0f, SceneType::SCENE_1},
    {"BtnSceneD", 640.0f + 235.0f, 470.0f, SceneType::SCENE_3},
    {"BtnSceneE", 640.0f + 470.0f, 400.0f, SceneType::SCENE_4},
};

class TitleMapTest : public loadertest::LoaderFixture {
 protected:
  void SetUp() override {
    loadertest::LoaderFixture::SetUp();
    ASSERT_TRUE(indexed);
    core::ClientConfig::SetShowLog(true);
    engine::Node::Create("Main Camera")->AddComponent<engine::Camera>()->SetMain(true);
    SceneController::EnsureUICanvas();
    core::UIManager::Instance();
    engine::Audio::ClearPlayedSounds();
    SceneModel::Instance().InitMapConfig();
    // No promotion unless a case serves one.
    MainViewSettings::SetCurrent(MainViewSettings());
  }
  void TearDown() override {
    client->sceneClr.reset();
    MainViewSettings::Reset();
    loadertest::LoaderFixture::TearDown();
  }

  // A half-size target: the layouts scale with it, and the frames draw four times faster.
  void Configure(engine::EngineOptions& options) override {
    loadertest::LoaderFixture::Configure(options);
    options.width = 640;
    options.height = 360;
  }
  static constexpr float kPixelsPerUnit = 0.5f;

  SceneController& Clr() { return *static_cast<SceneController*>(client->sceneClr.get()); }
  bool CurtainGone() { return !Clr().loadingView; }

  // The controller past the splash, the curtain gone from the title screen.
  void StartOnTitle() {
    client->sceneClr = std::make_unique<SceneController>();
    ASSERT_GT(FramesUntil([&] { return Clr().splashView && Clr().splashView->IsInitComplete(); }), 0);
    Clr().OnSplashViewClose();
    ASSERT_GT(FramesUntil([&] { return CurtainGone(); }, 400), 0);
    ASSERT_TRUE(Clr().mainView);
    ASSERT_TRUE(Clr().mainView->IsInitComplete());
  }
  // A change to the map screen, waited out.
  void OpenMap() {
    Clr().ChangeScene(SceneType::MAP_VIEW);
    ASSERT_GT(FramesUntil([&] { return CurtainGone() && Clr().mapView && Clr().mapView->IsInitComplete(); }, 400), 0);
  }
  void StartOnMap() {
    StartOnTitle();
    OpenMap();
  }

  // A finger at a place of the 1280 x 720 layout, measured from the bottom left.
  void Touch(engine::RawTouchKind kind, float x, float y) {
    eng->GetSystem<engine::InputSystem>().QueueTouch(kind, 0, x * kPixelsPerUnit,
                                                     static_cast<float>(eng->GetOptions().height) - y * kPixelsPerUnit);
  }
  void Tap(float x, float y) {
    Touch(engine::RawTouchKind::Down, x, y);
    Frames(1);
    Touch(engine::RawTouchKind::Up, x, y);
    Frames(1);
  }
  static int32_t Played(const std::string& clip) {
    int32_t n = 0;
    for (const engine::PlayedSound& s : engine::Audio::GetPlayedSounds()) n += s.clip == clip ? 1 : 0;
    return n;
  }
  engine::Node* MapNode(const std::string& path) { return Clr().mapView->rootNode->Find(path); }
  static bool Active(engine::Node* node) { return node && node->IsActiveInHierarchy(); }
};

// ---- the title screen ----

TEST_F(TitleMapTest, TheLogoAndIconSwayFromTheCentreAndTheStartButtonPulses) {
  StartOnTitle();
  MainView& view = *Clr().mainView;
  // A fresh state, stepped by hand between frames.
  view.logoAnimTimer = 0.5f;
  view.isLogoMoveLeft = false;
  view.startAnimTimer = 0.5f;
  view.isStartAnimZoomOut = false;
  struct Step {
    float seconds;
    float logoX;
    float iconX;
    float startScale;
  };
  // 1.5 s ends the first sweep (t reaches 1, the direction flips) and the pulse's growth
  // (clamped at 1.1, then shrinking); 0.75 s more is a quarter of the way back.
  const Step steps[] = {
      {0.0f, 0.0f, 0.0f, 1.0f},
      {1.5f, -20.0f, 30.0f, 1.1f},
      {0.75f, -10.0f, 15.0f, 0.9f},
  };
  for (const Step& s : steps) {
    ASSERT_TRUE(view.StepMainLoop(s.seconds));
    EXPECT_NEAR(view.logo->GetLocalPosition().x, s.logoX, 1e-3f) << s.seconds;
    EXPECT_NEAR(view.bgIcon->GetLocalPosition().x, s.iconX, 1e-3f) << s.seconds;
    EXPECT_NEAR(view.btnStart->GetLocalScale().x, s.startScale, 1e-3f) << s.seconds;
    EXPECT_FLOAT_EQ(view.btnStart->GetLocalScale().y, view.btnStart->GetLocalScale().x);
  }
  // The sway keeps the logo's height.
  const float y = view.logo->GetLocalPosition().y;
  Frames(10);
  EXPECT_FLOAT_EQ(view.logo->GetLocalPosition().y, y);
  EXPECT_EQ(core::AudioManager::Instance().GetMusicName(), "music_main_view");
  // The recommend button is hidden from the start.
  EXPECT_FALSE(view.btnRecommend->IsActiveSelf());
}

TEST_F(TitleMapTest, TheStartButtonGrowsToItsTargetThenTheCurtainLeadsToTheMap) {
  StartOnTitle();
  MainView& view = *Clr().mainView;
  // Pressed at the smallest pulse: 0.9 to 1.3 at one unit a second.
  view.isStartAnimZoomOut = true;
  view.startAnimTimer = 1.0f;
  view.btnStart->SetLocalScale({0.9f, 0.9f, 0.9f});
  Touch(engine::RawTouchKind::Down, kStartX, kStartY);
  Frames(1);
  EXPECT_EQ(Played("sound_btn_1"), 1);
  EXPECT_FALSE(view.isStartAnimPlaying);
  ASSERT_TRUE(view.mask->IsActiveSelf());
  Touch(engine::RawTouchKind::Up, kStartX, kStartY);
  // A second press lands on the mask.
  Tap(kStartX, kStartY);
  EXPECT_EQ(Played("sound_btn_1"), 1);

  const int32_t frames = FramesUntil([&] { return Clr().loadingView != nullptr; }, 120);
  // 0.4 s of growth, give or take the frames of the press itself.
  EXPECT_NEAR(static_cast<float>(frames + 3) * kFrame, 0.4f, 3.0f * kFrame);
  EXPECT_EQ(Clr().sceneType, SceneType::MAP_VIEW);
  // The release animation took its first step at once.
  EXPECT_NEAR(view.btnStart->GetLocalScale().x, MainView::BTN_START_TARGET_VAL - kFrame, 1e-4f);
  Frames(2);
  // Then it shrinks while the curtain comes.
  EXPECT_LT(view.btnStart->GetLocalScale().x, MainView::BTN_START_TARGET_VAL);

  ASSERT_GT(FramesUntil([&] { return CurtainGone(); }, 400), 0);
  EXPECT_FALSE(Clr().mainView);
  ASSERT_TRUE(Clr().mapView);
  EXPECT_TRUE(Clr().mapView->IsOpen());
  EXPECT_EQ(core::AudioManager::Instance().GetMusicName(), "music_main_scene");
}

// ---- the promotion index ----

std::vector<uint8_t> IconPng() {
  std::vector<uint8_t> rgba;
  for (int i = 0; i < 6 * 4; ++i) {
    for (uint8_t c : {uint8_t(10), uint8_t(200), uint8_t(30), uint8_t(255)}) rgba.push_back(c);
  }
  return testsupport::MakePng(6, 4, rgba);
}

struct PromoCase {
  const char* name;
  const char* version;
  int32_t status;      // of the index
  std::string index;   // "$" stands for the server's address
  bool listFetched;
  bool stored;         // promoTxt becomes the list
  bool placed;         // the button moved to "pos"
};

class PromoTest : public TitleMapTest, public ::testing::WithParamInterface<PromoCase> {
 protected:
  void SetUp() override {
    TitleMapTest::SetUp();
    const std::vector<uint8_t> bytes = IconPng();
    const std::string png(bytes.begin(), bytes.end());
    server.Get("/promo/demo/google.txt", [this](const httplib::Request&, httplib::Response& res) {
      ++indexHits;
      std::string body = GetParam().index;
      for (size_t at = body.find('$'); at != std::string::npos; at = body.find('$')) body.replace(at, 1, base);
      res.status = GetParam().status;
      res.set_content(body, "text/plain");
    });
    server.Get("/list.txt", [this](const httplib::Request&, httplib::Response& res) {
      ++listHits;
      res.set_content(R"([{"name":"Other"}])", "text/plain");
    });
    server.Get("/icon.png", [png](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
    thread.Start(server);
    base = thread.Url("");
    MainViewSettings settings;
    settings.appVersion = GetParam().version;
    settings.promoServer = base;
    settings.productFolder = "demo";
    MainViewSettings::SetCurrent(settings);
    SceneModel::Instance().promoTxt = "earlier";
  }
  void TearDown() override {
    // The client's kept-alive connections first, so the server stops at once.
    eng->GetSystem<engine::HttpSystem>().GetClient().Shutdown();
    thread.Stop();
    TitleMapTest::TearDown();
  }

  httplib::Server server;
  testsupport::ServerThread thread;
  std::string base;
  std::atomic<int32_t> indexHits{0};
  std::atomic<int32_t> listHits{0};
};

TEST_P(PromoTest, TheIndexDecidesWhatIsStoredAndTheTitleScreenWorksWhateverItSays) {
  const PromoCase& c = GetParam();
  StartOnTitle();
  MainView& view = *Clr().mainView;
  const engine::Vector2 before = view.btnRecommend->GetComponent<engine::RectTransform>()->GetAnchoredPosition();
  // The requests answer on the worker; frames hand them over.
  for (int32_t i = 0; i < 600 && !view.isPromoDone; ++i) {
    eng->GetSystem<engine::HttpSystem>().GetClient().WaitForResult(0.01f);
    Frames(1);
  }
  ASSERT_TRUE(view.isPromoDone);
  const bool asked = std::string(c.version) == "1.5" || std::string(c.version) == "1.0";
  EXPECT_EQ(indexHits.load(), asked ? 1 : 0);
  EXPECT_EQ(listHits.load(), c.listFetched ? 1 : 0);
  EXPECT_EQ(SceneModel::Instance().promoTxt, c.stored ? R"([{"name":"Other"}])" : "earlier");
  // Hidden in every case.
  EXPECT_FALSE(view.btnRecommend->IsActiveSelf());
  auto* image = view.btnRecommend->GetComponent<engine::ui::Image>();
  const engine::Vector2 at = view.btnRecommend->GetComponent<engine::RectTransform>()->GetAnchoredPosition();
  if (c.placed) {
    EXPECT_FLOAT_EQ(at.x, 12.5f);
    EXPECT_FLOAT_EQ(at.y, -40.0f);
  } else {
    EXPECT_EQ(at, before);
  }
  if (c.stored) {
    ASSERT_TRUE(image->GetSprite());
    EXPECT_EQ(view.recomendImage.Get(), image);
    const engine::Vector2 size = view.btnRecommend->GetComponent<engine::RectTransform>()->GetSizeDelta();
    EXPECT_FLOAT_EQ(size.x, 6.0f);
    EXPECT_FLOAT_EQ(size.y, 4.0f);
  }
  // The start button still leads on.
  Tap(kStartX, kStartY);
  ASSERT_GT(FramesUntil([&] { return Clr().mapView && CurtainGone(); }, 400), 0);
}

const std::string kGood = R"({"icon": "$/icon.png", "url": "$/list.txt", "pos": "12.5,-40", "ver": 150})";

INSTANTIATE_TEST_SUITE_P(
    Promo, PromoTest,
    ::testing::Values(
        PromoCase{"Served", "1.5", 200, kGood, true, true, true},
        PromoCase{"VerAsText", "1.5", 200, R"({"icon": "$/icon.png", "url": "$/list.txt", "pos": "12.5,-40", "ver": "150"})", true, true, true},
        PromoCase{"VerAbove", "1.5", 200, R"({"icon": "$/icon.png", "url": "$/list.txt", "pos": "1,2", "ver": 151})", false, false, false},
        PromoCase{"VerMissing", "1.0", 200, R"({"icon": "$/icon.png", "url": "$/list.txt", "pos": "12.5,-40"})", true, true, true},
        PromoCase{"ThreePartVersion", "1.2.3", 200, kGood, false, false, false},
        PromoCase{"OnePartVersion", "2", 200, kGood, false, false, false},
        PromoCase{"ServerError", "1.5", 500, kGood, false, false, false},
        PromoCase{"Malformed", "1.5", 200, R"({"icon": "$/icon.png", "url": )", false, false, false},
        PromoCase{"NotAnObject", "1.5", 200, R"(["$/icon.png"])", false, false, false},
        PromoCase{"EmptyIcon", "1.5", 200, R"({"icon": "", "url": "$/list.txt", "pos": "1,2"})", false, false, false},
        PromoCase{"NoPos", "1.5", 200, R"({"icon": "$/icon.png", "url": "$/list.txt"})", false, false, false},
        PromoCase{"BadPos", "1.5", 200, R"({"icon": "$/icon.png", "url": "$/list.txt", "pos": "12.5;-40"})", true, true, false},
        PromoCase{"PosBeyondAFloat", "1.5", 200, R"({"icon": "$/icon.png", "url": "$/list.txt", "pos": "1e300,-40"})", true, true, false},
        // Addresses from the index: plain HTTP only to the machine itself, and never a
        // shell or another scheme.
        PromoCase{"PlainHttpElsewhere", "1.5", 200, R"({"icon": "http://promo.example.org/icon.png", "url": "$/list.txt", "pos": "1,2"})", false, false, false},
        PromoCase{"FileScheme", "1.5", 200, R"({"icon": "$/icon.png", "url": "file:///etc/passwd", "pos": "1,2"})", false, false, false},
        PromoCase{"ShellText", "1.5", 200, R"({"icon": "$/icon.png", "url": "$/list.txt; rm -rf ~", "pos": "1,2"})", false, false, false}),
    [](const ::testing::TestParamInfo<PromoCase>& info) { return std::string(info.param.name); });

TEST_F(TitleMapTest, TheIndexIsFetchedOverHttpsWithTheServersCertificate) {
  const std::string dir = testsupport::MakeCertificateDir("titlemap-cert");
  std::unique_ptr<httplib::Server> tls = testsupport::MakeTlsServer(dir);
  ASSERT_TRUE(tls);
  testsupport::ServerThread thread;
  const std::vector<uint8_t> bytes = IconPng();
  const std::string png(bytes.begin(), bytes.end());
  std::string base;
  tls->Get("/promo/demo/google.txt", [&base](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"icon": ")" + base + R"(/icon.png", "url": ")" + base + R"(/list.txt", "pos": "3,4"})", "text/plain");
  });
  tls->Get("/list.txt", [](const httplib::Request&, httplib::Response& res) { res.set_content("[]", "text/plain"); });
  tls->Get("/icon.png", [png](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
  thread.Start(*tls);
  base = thread.Url("", "https");
  MainViewSettings settings;
  settings.promoServer = base;
  settings.productFolder = "demo";
  settings.httpOptions.caFile = dir + "/cert.pem";
  MainViewSettings::SetCurrent(settings);

  StartOnTitle();
  MainView& view = *Clr().mainView;
  for (int32_t i = 0; i < 600 && !view.isPromoDone; ++i) {
    eng->GetSystem<engine::HttpSystem>().GetClient().WaitForResult(0.01f);
    Frames(1);
  }
  eng->GetSystem<engine::HttpSystem>().GetClient().Shutdown();
  thread.Stop();
  EXPECT_EQ(SceneModel::Instance().promoTxt, "[]");
  EXPECT_EQ(view.btnRecommend->GetComponent<engine::RectTransform>()->GetAnchoredPosition(), engine::Vector2(3.0f, 4.0f));
  std::error_code ec;
  fs::remove_all(dir, ec);
}

TEST_F(TitleMapTest, WithNoServerReachableTheTitleScreenGoesOnAndKeepsTheEarlierList) {
  MainViewSettings settings;
  settings.promoServer = "http://127.0.0.1:" + std::to_string(testsupport::FreeLoopbackPort());
  settings.productFolder = "demo";
  settings.httpOptions.connectTimeoutSeconds = 2.0f;
  MainViewSettings::SetCurrent(settings);
  SceneModel::Instance().promoTxt = "earlier";
  StartOnTitle();
  MainView& view = *Clr().mainView;
  for (int32_t i = 0; i < 600 && !view.isPromoDone; ++i) {
    eng->GetSystem<engine::HttpSystem>().GetClient().WaitForResult(0.01f);
    Frames(1);
  }
  EXPECT_TRUE(view.isPromoDone);
  EXPECT_EQ(SceneModel::Instance().promoTxt, "earlier");
  EXPECT_TRUE(view.StepMainLoop(kFrame));
}

struct UrlCase {
  const char* url;
  bool fetchable;
};

TEST(MainViewSettingsTest, OnlyHttpsOrLoopbackHttpAddressesAreFetched) {
  const UrlCase cases[] = {
      {"https://promo.example.org/list.txt", true},
      {"HTTPS://promo.example.org", true},
      {"http://127.0.0.1:8080/list.txt", true},
      {"http://localhost/x", true},
      {"http://[::1]:99/x", true},
      {"http://promo.example.org/list.txt", false},
      {"http://127.0.0.1.evil.org/x", false},
      {"https://user:secret@promo.example.org/x", false},
      {"https:///nohost", false},
      {"ftp://promo.example.org/x", false},
      {"file:///etc/passwd", false},
      {"https://promo.example.org/a b", false},
      {"https://promo.example.org/$(reboot)\n", false},
      {"", false},
  };
  for (const UrlCase& c : cases) EXPECT_EQ(MainViewSettings::IsFetchableUrl(c.url), c.fetchable) << c.url;
}

TEST(MainViewSettingsTest, TheSettingsFileGivesTheIndexAddressOrNone) {
  struct Case {
    const char* json;
    const char* indexUrl;
    const char* version;
  };
  const Case cases[] = {
      {R"({"appVersion": "1.5", "promoServer": "https://promo.example.org/", "productFolder": "school"})",
       "https://promo.example.org/promo/school/google.txt", "1.5"},
      {R"({"promoServer": "http://promo.example.org", "productFolder": "school"})", "", "1.0"},
      {R"({"promoServer": "https://promo.example.org/x", "productFolder": "school"})", "", "1.0"},
      {R"({"promoServer": "https://promo.example.org", "productFolder": "../etc"})", "", "1.0"},
      {R"({"promoServer": "https://promo.example.org", "productFolder": ""})", "", "1.0"},
      {R"({"appVersion": 2, "promoServer": 7})", "", "1.0"},
      {R"(not json)", "", "1.0"},
  };
  for (const Case& c : cases) {
    const MainViewSettings s = MainViewSettings::Parse(c.json);
    EXPECT_EQ(s.IndexUrl(), c.indexUrl) << c.json;
    EXPECT_EQ(s.appVersion, c.version) << c.json;
  }
  struct VersionCase {
    const char* text;
    int64_t value;  // -1: none
  };
  const VersionCase versions[] = {{"1.5", 150}, {"1.0", 100}, {"1.15", 115}, {"2", -1}, {"1.2.3", -1}, {"1.x", -1}, {".", -1}};
  for (const VersionCase& v : versions) {
    const std::optional<int64_t> got = MainView::VersionValue(v.text);
    EXPECT_EQ(got.value_or(-1), v.value) << v.text;
  }
}

class ShippedSettingsTest : public loadertest::LoaderFixture {};

TEST_F(ShippedSettingsTest, TheShippedDemoAsksNoServer) {
  MainViewSettings::Reset();
  EXPECT_EQ(MainViewSettings::Current().IndexUrl(), "");
  EXPECT_EQ(MainViewSettings::Current().appVersion, "1.0");
  MainViewSettings::Reset();
}

// ---- the map screen ----

TEST_F(TitleMapTest, ANewcomerIsLedToTheFirstPlaceAndThenEveryPlaceOpens) {
  StartOnMap();
  EXPECT_TRUE(Active(MapNode("TipsMask")));
  EXPECT_TRUE(MapNode("MainContent/CharacterC")->GetComponent<scene::MapViewCharacter>());
  EXPECT_FALSE(MapNode("MainContent/CharacterA")->GetComponent<scene::MapViewCharacter>());
  // Another place does nothing yet: no sound, no change.
  Tap(kPlaces[0].x, kPlaces[0].y);
  Frames(2);
  EXPECT_EQ(Played("sound_btn_1"), 0);
  EXPECT_TRUE(CurtainGone());
  EXPECT_EQ(Clr().sceneType, SceneType::MAP_VIEW);
  EXPECT_FALSE(core::SaveManager::Instance().GetIsEnterFreeScene());

  Tap(kPlaces[2].x, kPlaces[2].y);
  EXPECT_EQ(Played("sound_btn_1"), 1);
  EXPECT_EQ(Clr().sceneType, SceneType::SCENE_1);
  EXPECT_TRUE(Clr().loadingView);
  EXPECT_TRUE(core::SaveManager::Instance().GetIsEnterFreeScene());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("isEnterFreeScene"), 1);

  // Back on the map every place leads to its scene.
  for (const PlaceTap& place : kPlaces) {
    OpenMap();
    EXPECT_FALSE(Active(MapNode("TipsMask"))) << place.button;
    EXPECT_TRUE(MapNode("MainContent/CharacterA")->GetComponent<scene::MapViewCharacter>());
    Tap(place.x, place.y);
    EXPECT_EQ(Clr().sceneType, place.type) << place.button;
    EXPECT_TRUE(Clr().loadingView) << place.button;
    // The place starts once the curtain is up.
    ASSERT_GT(FramesUntil([&] { return !Clr().mapView; }, 200), 0) << place.button;
    EXPECT_TRUE(Clr().gameView) << place.button;
  }
}

TEST_F(TitleMapTest, TheTitleTheCurtainAndTheHouseSignsSpeakThePlayersLanguage) {
  struct Case {
    engine::SystemLanguage language;
    const char* title;
    const char* loading;
    const char* classroom;
    const char* library;
  };
  const Case cases[] = {
      {engine::SystemLanguage::English, "Little School", "Loading...", "Classroom", "Library"},
      {engine::SystemLanguage::ChineseSimplified, "小小学校", "加载中…", "教室", "图书馆"},
      {engine::SystemLanguage::German, "Kleine Schule", "Wird geladen...", "Klassenzimmer", "Bibliothek"},
  };
  auto textOf = [](engine::Node* root, const std::string& path) {
    engine::Node* node = root ? root->Find(path) : nullptr;
    const auto* label = node ? node->GetComponent<engine::ui::Text>() : nullptr;
    return label ? label->GetText() : std::string("(no label at " + path + ")");
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    core::TextConst::InitLanguage(c.language);
    StartOnTitle();
    EXPECT_EQ(textOf(Clr().mainView->rootNode.Get(), "Logo/Title"), c.title);
    Clr().ChangeScene(SceneType::MAP_VIEW);
    ASSERT_GT(FramesUntil([&] { return Clr().loadingView && Clr().loadingView->IsInitComplete(); }), 0);
    EXPECT_EQ(textOf(Clr().loadingView->rootNode.Get(), "Text"), c.loading);
    ASSERT_GT(FramesUntil([&] { return CurtainGone() && Clr().mapView && Clr().mapView->IsInitComplete(); }, 400), 0);
    EXPECT_EQ(textOf(MapNode("MainContent"), "BtnSceneC/Sign/Text"), c.classroom);
    EXPECT_EQ(textOf(MapNode("MainContent"), "BtnSceneB/Sign/Text"), c.library);
    for (const PlaceTap& place : kPlaces) {
      // Every house has its picture board.
      engine::Node* sign = MapNode(std::string("MainContent/") + place.button + "/Sign");
      ASSERT_NE(sign, nullptr) << place.button;
      const auto* board = sign->GetComponent<engine::ui::Image>();
      EXPECT_TRUE(board && board->GetSprite()) << place.button;
    }
    client->sceneClr.reset();
    Frames(2);
  }
  core::TextConst::InitEnglish();
}

TEST_F(TitleMapTest, TheBackButtonLeadsToTheTitleScreen) {
  StartOnMap();
  Tap(90.0f, 630.0f);
  EXPECT_EQ(Played("sound_btn_1"), 1);
  EXPECT_EQ(Clr().sceneType, SceneType::MAIN_VIEW);
  ASSERT_GT(FramesUntil([&] { return CurtainGone(); }, 400), 0);
  EXPECT_TRUE(Clr().mainView);
  EXPECT_FALSE(Clr().mapView);
}

TEST_F(TitleMapTest, TheSunSwitchShowsNightAtOnceAndTheMapRemembersIt) {
  StartOnMap();
  EXPECT_TRUE(Active(MapNode("MainContent/DayMask")));
  EXPECT_FALSE(Active(MapNode("MainContent/NightMask")));
  engine::Node* sunImage = MapNode("MainContent/BtnSun/Image");
  // World places under the canvas are target pixels.
  const engine::Vector3 at = sunImage->GetPosition() / kPixelsPerUnit;
  Tap(at.x, at.y);
  EXPECT_FALSE(Active(MapNode("MainContent/DayMask")));
  EXPECT_TRUE(Active(MapNode("MainContent/NightMask")));
  EXPECT_FALSE(core::SaveManager::Instance().GetIsMapViewSun());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("mapViewSunOpen"), 1);
  // A second click while the button turns is refused.
  Tap(at.x, at.y);
  EXPECT_TRUE(Active(MapNode("MainContent/NightMask")));
  EXPECT_FALSE(core::SaveManager::Instance().GetIsMapViewSun());

  Clr().ChangeScene(SceneType::MAIN_VIEW);
  ASSERT_GT(FramesUntil([&] { return CurtainGone() && Clr().mainView; }, 400), 0);
  OpenMap();
  EXPECT_FALSE(Active(MapNode("MainContent/DayMask")));
  EXPECT_TRUE(Active(MapNode("MainContent/NightMask")));
  EXPECT_FALSE(Clr().mapView->isSun);
}

// ---- the reset hold ----

class ResetTest : public TitleMapTest {
 protected:
  // A saved world with its backup, and a model that has handed out indexes.
  void SaveWorld() {
    core::SaveManager& save = core::SaveManager::Instance();
    ASSERT_TRUE(save.SaveArchive(R"({"mapId":[1]})"));
    ASSERT_TRUE(save.SaveArchive(R"({"mapId":[1,2]})"));
    ASSERT_TRUE(fs::exists(save.GetArchivePath()));
    ASSERT_TRUE(fs::exists(save.GetBackupPath()));
    SceneModel::Instance().maxItemIndex = 1500;
  }
  bool WorldErased() {
    core::SaveManager& save = core::SaveManager::Instance();
    return !fs::exists(save.GetArchivePath()) && !fs::exists(save.GetBackupPath()) &&
           SceneModel::Instance().maxItemIndex == SceneModel::MIN_INDEX;
  }
  MapView& Map() { return *Clr().mapView; }
  float Fill() { return Map().btnResetBG->GetFillAmount(); }
  float Scale() { return Map().btnReset->GetLocalScale().x; }
};

class ResetEarlyTest : public ResetTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ResetEarlyTest, ReleasedOrSlidOffEarlyNothingIsErasedAndTheFillRunsBackAtTwiceTheSpeed) {
  const bool slide = GetParam();
  {
    StartOnMap();
    SaveWorld();
    Touch(engine::RawTouchKind::Down, kResetX, kResetY);
    Frames(30);
    EXPECT_EQ(Played("sound_btn_reset"), 1);
    EXPECT_TRUE(Map().isInBtnResetArea);
    EXPECT_NEAR(Fill(), 0.5f, 3.0f * kFrame) << slide;
    EXPECT_FLOAT_EQ(Scale(), Map().btnResetMaxScale) << slide;
    if (slide) {
      Touch(engine::RawTouchKind::Move, kResetX - 300.0f, kResetY - 300.0f);
      Frames(1);
      Touch(engine::RawTouchKind::Up, kResetX - 300.0f, kResetY - 300.0f);
    } else {
      Touch(engine::RawTouchKind::Up, kResetX, kResetY);
    }
    Frames(1);
    EXPECT_FALSE(Map().isInBtnResetArea);
    EXPECT_EQ(Played("sound_btn_reset_2"), 1);
    // A press while it runs back is refused.
    Frames(2);
    Touch(engine::RawTouchKind::Down, kResetX, kResetY);
    Frames(3);
    Touch(engine::RawTouchKind::Up, kResetX, kResetY);
    Frames(1);
    EXPECT_EQ(Played("sound_btn_reset"), 1);
    const int32_t back = FramesUntil([&] { return Fill() == 0.0f; }, 60);
    EXPECT_GT(back, 0);
    EXPECT_LE(static_cast<float>(back + 7) * kFrame, 0.25f + 3.0f * kFrame);
    Frames(20);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FLOAT_EQ(Map().btnResetIcon->GetEulerAngles().z, 0.0f);
    EXPECT_FALSE(Map().isBtnResetFillAnimPlaying);
    EXPECT_FALSE(WorldErased()) << slide;
    EXPECT_EQ(Map().resetCount, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(ReleaseOrSlide, ResetEarlyTest, ::testing::Bool());

TEST_F(ResetTest, HeldToTheEndTheArchiveAndItsBackupAreErasedOnceWithAWhiteFlash) {
  StartOnMap();
  SaveWorld();
  Touch(engine::RawTouchKind::Down, kResetX, kResetY);
  const int32_t frames = FramesUntil([&] { return WorldErased(); }, 120);
  ASSERT_GT(frames, 0);
  // About a second of holding.
  EXPECT_NEAR(static_cast<float>(frames) * kFrame, 1.0f, 4.0f * kFrame);
  EXPECT_EQ(Map().resetCount, 1);
  EXPECT_FALSE(Map().isInBtnResetArea);
  Frames(30);
  engine::Node* mask = Map().mask->GetNode();
  EXPECT_TRUE(mask->IsActiveSelf());
  EXPECT_NEAR(Map().mask->GetColor().a, 0.5f, 4.0f * kFrame);
  // The release after it starts nothing more.
  Touch(engine::RawTouchKind::Up, kResetX, kResetY);
  Frames(1);
  EXPECT_EQ(Played("sound_btn_reset_2"), 1);
  // Flash, pop, unfill and the closing spin are over within four seconds.
  ASSERT_GT(FramesUntil([&] { return !mask->IsActiveSelf(); }, 240), 0);
  Frames(120);
  EXPECT_FALSE(mask->IsActiveSelf());
  EXPECT_FLOAT_EQ(Fill(), 0.0f);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_FLOAT_EQ(Map().btnResetIcon->GetEulerAngles().z, 0.0f);
  EXPECT_EQ(Map().resetCount, 1);
  EXPECT_EQ(Played("sound_btn_reset_2"), 1);
  EXPECT_TRUE(WorldErased());
  // The player stays on the map.
  EXPECT_TRUE(Clr().mapView->IsOpen());
  EXPECT_TRUE(CurtainGone());
}

}  // namespace
