// The parental gate and the promotion list on the built layouts, opened through the
// controller: the year check against a fixed local date, the pass and fail animations, the
// list's order, places, stars and height, the icon chain against a loopback HTTPS server,
// hiding and reopening, and the store addresses a tap may open.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/ButtonObject.h"
#include "core/ClientConfig.h"
#include "core/TextConst.h"
#include "core/UIEventSystem.h"
#include "core/UIManager.h"
#include "core/WWWImage.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "engine/UIButton.h"
#include "engine/UIImage.h"
#include "engine/UIText.h"
#include "scene/SceneController.h"
#include "scene/SceneModel.h"
#include "scene/views/MainView.h"
#include "scene/views/PromoView.h"
#include "scene/views/ValidationView.h"
#include "tests/core/CoreTest.h"
#include "tests/core/LoaderTestSupport.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/PngBytes.h"

namespace {

using scene::PromoView;
using scene::SceneController;
using scene::SceneModel;
using scene::ValidationView;

// Drives the gate and the list through a real controller, with the local date, the opened
// addresses and the installed apps replaced by test hooks. Loading takes several frames, so the
// helpers step frames until a view is ready and then return a reference to it. That reference is
// valid only while the controller keeps the view.
class PromoGateTest : public loadertest::LoaderFixture {
 protected:
  void SetUp() override {
    loadertest::LoaderFixture::SetUp();
    ASSERT_TRUE(indexed);
    core::ClientConfig::SetShowLog(true);
    engine::Node::Create("Main Camera")->AddComponent<engine::Camera>()->SetMain(true);
    SceneController::EnsureUICanvas();
    core::UIManager::Instance();
    scene::MainViewSettings::SetCurrent(scene::MainViewSettings());
    // With the date fixed at 1 June 2024 the age cases below do not depend on the day the tests
    // run: 2010 gives 14 whenever they start.
    engine::Time::SetLocalNowOverride([] {
      engine::LocalDateTime now;
      now.year = 2024;
      now.month = 6;
      now.day = 1;
      return now;
    });
    // Opened addresses are collected in the fixture instead of reaching a browser. The lambda
    // holds this, so TearDown has to clear the recorder before the fixture is destroyed.
    engine::Application::SetOpenURLRecorder([this](const std::string& url) { opened.push_back(url); });
    client->sceneClr = std::make_unique<SceneController>();
    // The splash would lead to the title screen, whose curtain destroys the gate.
    Clr().OCSplashView(false);
  }
  // The controller goes first, while the engine set up by the base fixture still exists. The
  // global hooks are then cleared so that the next test starts without this one's date, recorder,
  // app list or settings.
  void TearDown() override {
    client->sceneClr.reset();
    engine::Time::SetLocalNowOverride(nullptr);
    engine::Application::SetOpenURLRecorder(nullptr);
    PromoView::SetInstalledAppsSource(nullptr);
    scene::MainViewSettings::Reset();
    loadertest::LoaderFixture::TearDown();
  }

  // The client stores the controller under a more general type. The cast holds because SetUp put a
  // SceneController there, and it must not be used after TearDown has reset it.
  SceneController& Clr() { return *static_cast<SceneController*>(client->sceneClr.get()); }

  // Opening only starts the load, so frames are run until the view exists and reports its setup
  // complete. FramesUntil gives -1 past its limit, which fails the check.
  ValidationView& OpenGate(int32_t type = ValidationView::TYPE_PROMO) {
    Clr().OCValidationView(true, false, type);
    EXPECT_GT(FramesUntil([&] { return Clr().validationView && Clr().validationView->IsInitComplete(); }), 0);
    return *Clr().validationView;
  }
  // The text must be in the model before the view is opened, because the call itself passes only
  // flags.
  PromoView& OpenList(const std::string& text) {
    SceneModel::Instance().promoTxt = text;
    Clr().OCPromoView(true, false);
    EXPECT_GT(FramesUntil([&] { return Clr().promoView && Clr().promoView->IsInitComplete(); }), 0);
    return *Clr().promoView;
  }
  // Each entry is the name of a node under Nums: a digit, or "X" to delete the last one typed.
  static void Type(ValidationView& gate, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) Click(gate.rootNode->Find("Nums/" + key));
  }
  // The click handler of the node is called directly, with no hit test, so an overlay such as the
  // gate's Mask cannot stop a click made here.
  static void Click(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    engine::PointerEventData data;
    core::UIEventSystem::Get(node)->OnPointerClick(data);
  }
  // Frames until the gate is gone; -1 past the limit.
  int32_t FramesUntilGateGone(int32_t limit = 200) { return FramesUntil([&] { return !Clr().validationView; }, limit); }
  // Joins the slots into one string. Empty slots add nothing, so three typed digits read as "198",
  // and a missing slot shows up as "?".
  static std::string SlotText(ValidationView& gate) {
    std::string all;
    for (auto& slot : gate.numTxts) all += slot ? slot->GetText() : std::string("?");
    return all;
  }
  engine::Node* ListParent() { return Clr().promoView->rootNode->Find("Content/ScrollView/Viewport/Content"); }
  // Filled rows are named by their position in the sorted list, starting at "0", so k counts rows
  // as shown and not as listed in the text.
  engine::Node* Entry(int32_t k) { return ListParent()->FindChild(std::to_string(k)); }
  static engine::Vector2 At(engine::Node* node) { return node->GetComponent<engine::RectTransform>()->GetAnchoredPosition(); }
  // Counts each star's own active flag, so the result does not depend on whether the row or its
  // parents are visible.
  static int32_t ActiveStars(engine::Node* entry) {
    int32_t n = 0;
    engine::Node* stars = entry->FindChild("Stars");
    for (int32_t i = 0; i < stars->GetChildCount(); ++i) n += stars->GetChild(i)->IsActiveSelf() ? 1 : 0;
    return n;
  }

  std::vector<std::string> opened;
};

// ---- the gate ----

TEST_F(PromoGateTest, TheGateShowsItsTextsEmptySlotsAndAZoomingCloseButton) {
  ValidationView& gate = OpenGate();
  EXPECT_EQ(gate.rootNode->Find("TxtVerify")->GetComponent<engine::ui::Text>()->GetText(), core::TextConst::TEXT_3);
  EXPECT_EQ(gate.rootNode->Find("TxtTips")->GetComponent<engine::ui::Text>()->GetText(), core::TextConst::TEXT_4);
  // Checked with an assert because the slots are about to be read, and a birth year needs exactly
  // four of them.
  ASSERT_EQ(gate.numTxts.size(), 4u);
  EXPECT_EQ(SlotText(gate), "");
  EXPECT_FALSE(gate.rootNode->Find("Mask")->IsActiveSelf());
  for (const char* key : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "X"}) {
    EXPECT_NE(gate.rootNode->Find(std::string("Nums/") + key), nullptr) << key;
  }
  core::ButtonObject* button = gate.btnCloseObj.Get();
  ASSERT_NE(button, nullptr);
  EXPECT_FLOAT_EQ(button->zoomInScaleX, 1.25f);
  EXPECT_FLOAT_EQ(button->zoomOutScaleX, 1.0f);
  // A click destroys it at any time before the check.
  Type(gate, {"2", "0"});
  Click(gate.rootNode->Find("BtnClose"));
  EXPECT_FALSE(Clr().validationView);
}

// One typed key sequence and whether the gate should let it through.
struct YearCase {
  const char* name;
  std::vector<std::string> keys;
  bool passes;
};

// Joins the gate fixture with the case parameter, so each case gets a fresh engine, controller and
// gate.
class GateYearTest : public PromoGateTest, public ::testing::WithParamInterface<YearCase> {};

// The fourth digit alone starts the check; there is no confirm key. The mask goes up at once, and
// the time until the gate disappears tells the pass animation from the longer fail animation.
TEST_P(GateYearTest, TheFourthDigitChecksTheAgeAgainstTheLocalYear) {
  const YearCase& c = GetParam();
  ValidationView& gate = OpenGate();
  Type(gate, c.keys);
  EXPECT_TRUE(gate.rootNode->Find("Mask")->IsActiveSelf());
  // Keys do nothing more while the answer is checked.
  Type(gate, {"1"});
  // Type calls the key handler directly, so it is the gate's own state, not the mask lying over
  // the keys, that ignores the fifth digit.
  EXPECT_EQ(gate.curNumIndex, 4);
  const int32_t frames = FramesUntilGateGone();
  if (c.passes) {
    // 0.5 s at 60 frames a second, then the list opens and the gate goes.
    EXPECT_GE(frames, 29);
    // Half a second is 30 frames; the small margin allows for the frame on which the routine
    // starts and the one on which the gate is removed.
    EXPECT_LE(frames, 32);
    ASSERT_TRUE(Clr().promoView);
  } else {
    // 0.8 s of shaking and a pause of 0.4 s.
    EXPECT_GE(frames, 70);
    // 0.8 s and 0.4 s make 72 frames, well apart from the 30 of a pass.
    EXPECT_LE(frames, 75);
    EXPECT_FALSE(Clr().promoView);
  }
}

// In 2024 the typed years give both edges of the accepted range: 2010 is 14 and passes, 2011 is 13
// and fails, 1904 is 120 and passes, 1903 is 121 and fails. 2030 gives a negative age and fails.
// In the delete cases only the digits left at the end count: after 1 and X, the year read is 2000.
INSTANTIATE_TEST_SUITE_P(
    Years, GateYearTest,
    ::testing::Values(YearCase{"Fourteen", {"2", "0", "1", "0"}, true},
                      YearCase{"Thirteen", {"2", "0", "1", "1"}, false},
                      YearCase{"OneHundredTwenty", {"1", "9", "0", "4"}, true},
                      YearCase{"OneHundredTwentyOne", {"1", "9", "0", "3"}, false},
                      YearCase{"FutureYear", {"2", "0", "3", "0"}, false},
                      YearCase{"DeleteThenRetype", {"1", "X", "2", "0", "0", "0"}, true},
                      YearCase{"DeleteWithNothingTyped", {"X", "X", "2", "0", "0", "0"}, true},
                      YearCase{"DeleteTheWholeYear", {"1", "9", "9", "X", "X", "X", "2", "0", "2", "0"}, false}),
    [](const ::testing::TestParamInfo<YearCase>& info) { return std::string(info.param.name); });

// Deleting at index 0 must not push the index below zero, or the next digit would land outside the
// slots. Three digits are still no answer, so the mask stays down.
TEST_F(PromoGateTest, DeleteWithNothingTypedChangesNothing) {
  ValidationView& gate = OpenGate();
  Type(gate, {"X"});
  EXPECT_EQ(gate.curNumIndex, 0);
  Type(gate, {"1", "X"});
  EXPECT_EQ(gate.curNumIndex, 0);
  EXPECT_EQ(SlotText(gate), "");
  Type(gate, {"1", "9", "8"});
  EXPECT_EQ(SlotText(gate), "198");
  EXPECT_FALSE(gate.rootNode->Find("Mask")->IsActiveSelf());
}

TEST_F(PromoGateTest, AYearThatCannotBeReadFails) {
  ValidationView& gate = OpenGate();
  // A key of another name is a content fault: the slots no longer read as a year.
  for (const char* key : {"2", "0", "A", "0"}) gate.OnKeyClick(key);
  // The slots now hold "20A0", so GetYear has no value to give, and the gate takes the ordinary
  // fail path with its shake and pause.
  EXPECT_FALSE(gate.GetYear());
  const int32_t frames = FramesUntilGateGone();
  EXPECT_GE(frames, 70);
  EXPECT_FALSE(Clr().promoView);
}

// The typed year is the current one, an age of 0, so the fail animation runs. The icon is sampled
// once a frame relative to its starting place, and only x may move.
TEST_F(PromoGateTest, AFailShakesTheIconFourBumpsOfTenAndLeavesItWhereItStopped) {
  ValidationView& gate = OpenGate();
  auto* icon = gate.rootNode->Find("Icon")->GetComponent<engine::RectTransform>();
  const engine::Vector2 start = icon->GetAnchoredPosition();
  Type(gate, {"2", "0", "2", "4"});
  std::vector<float> xs;
  // Sixty frames are one second: longer than the 0.8 s shake, yet shorter than the 1.2 s until the
  // gate is destroyed, so the icon still exists for each sample.
  for (int32_t i = 0; i < 60 && Clr().validationView; ++i) {
    Frames(1);
    xs.push_back(icon->GetAnchoredPosition().x - start.x);
    EXPECT_FLOAT_EQ(icon->GetAnchoredPosition().y, start.y);
  }
  // Right, left, right, left: four peaks of 10 alternating in sign.
  std::vector<float> peaks;
  // A peak is a sample beyond 9 that is at least as far out as both neighbours. A bump lasts 0.2
  // s, or 12 frames, so a sample need not hit the full 10 exactly.
  for (size_t i = 1; i + 1 < xs.size(); ++i) {
    if (std::abs(xs[i]) > 9.0f && std::abs(xs[i]) >= std::abs(xs[i - 1]) && std::abs(xs[i]) >= std::abs(xs[i + 1])) peaks.push_back(xs[i]);
  }
  ASSERT_EQ(peaks.size(), 4u);
  EXPECT_GT(peaks[0], 0.0f);
  EXPECT_LT(peaks[1], 0.0f);
  EXPECT_GT(peaks[2], 0.0f);
  EXPECT_LT(peaks[3], 0.0f);
  for (float x : xs) EXPECT_LE(std::abs(x), 10.0f + 1e-3f);
  // ShakeOffset counts in bumps and gives a factor between -1 and 1. The middle of the first bump,
  // 0.5, is fully right; the middle of the second, 1.5, fully left; a quarter into the third,
  // 2.25, is half way right.
  EXPECT_FLOAT_EQ(ValidationView::ShakeOffset(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(ValidationView::ShakeOffset(1.5f), -1.0f);
  EXPECT_FLOAT_EQ(ValidationView::ShakeOffset(2.25f), 0.5f);
}

// The year 2000 passes the check and the gate closes as usual, but the list opens only for
// TYPE_PROMO.
TEST_F(PromoGateTest, APassForAnotherTypeOpensNoList) {
  ValidationView& gate = OpenGate(1);
  Type(gate, {"2", "0", "0", "0"});
  EXPECT_GT(FramesUntilGateGone(), 0);
  EXPECT_FALSE(Clr().promoView);
}

TEST_F(PromoGateTest, TheResultRoutinesStopOnceTheGateIsGone) {
  ValidationView& pass = OpenGate();
  Type(pass, {"2", "0", "0", "0"});
  // Closes the gate inside the half second between the passing answer and the opening of the list.
  // The reference pass is dead from here on.
  Clr().OCValidationView(false, true, 0);
  // One second is past the moment at which the list would have opened.
  Frames(60);
  EXPECT_FALSE(Clr().promoView);

  ValidationView& fail = OpenGate();
  Type(fail, {"2", "0", "2", "4"});
  // Ten frames are well inside the shake, so the fail routine still has its pause and its closing
  // step ahead when the gate goes.
  Frames(10);
  Clr().OCValidationView(false, true, 0);
  // A new gate opened meanwhile is not closed by the old routine.
  ValidationView& next = OpenGate();
  // Ninety frames are 1.5 s, longer than the whole 1.2 s fail routine. Had it gone on running, it
  // would have closed the new gate by now.
  Frames(90);
  ASSERT_TRUE(Clr().validationView);
  EXPECT_EQ(Clr().validationView.get(), &next);
  EXPECT_EQ(next.curNumIndex, 0);
}

// ---- the list ----

TEST_F(PromoGateTest, NotInstalledEntriesComeFirstEachInOrderWithStarsAndHeight) {
  // Only com.a matches an entry, so A moves from first to last while B and C keep their order.
  // com.other is in no entry and must have no effect. The source is set before the list opens, as
  // the sorting happens while it is built.
  PromoView::SetInstalledAppsSource([] { return std::vector<std::string>{"com.a", "com.other"}; });
  PromoView& view = OpenList(R"([
    {"id": "com.a", "title": "A", "des": "first", "star": 1, "url": "https://store.example/a"},
    {"id": "com.b", "title": "B", "des": "second", "star": 5, "url": "https://store.example/b"},
    {"id": "com.c", "title": "C", "des": "third", "star": 0, "url": "https://store.example/c"}])");
  ASSERT_EQ(view.entries.size(), 3u);
  const char* titles[] = {"B", "C", "A"};
  const char* descriptions[] = {"second", "third", "first"};
  for (int32_t k = 0; k < 3; ++k) {
    engine::Node* entry = Entry(k);
    ASSERT_NE(entry, nullptr) << k;
    EXPECT_TRUE(entry->IsActiveSelf());
    // Rows are 170 apart below a gap of 20, so they sit at y -20, -190 and -360.
    EXPECT_EQ(At(entry), engine::Vector2(-300.0f, -170.0f * static_cast<float>(k) - 20.0f)) << k;
    EXPECT_EQ(entry->FindChild("Title")->GetComponent<engine::ui::Text>()->GetText(), titles[k]);
    EXPECT_EQ(entry->FindChild("Description")->GetComponent<engine::ui::Text>()->GetText(), descriptions[k]);
    const bool installed = k == 2;
    EXPECT_EQ(entry->Find("Btn/Complete")->IsActiveSelf(), installed) << k;
    EXPECT_EQ(entry->Find("Btn/Down")->IsActiveSelf(), !installed) << k;
  }
  // The entries themselves are in the sorted order too, so entries[k] and row k describe the same
  // app.
  EXPECT_TRUE(view.entries[2].install);
  EXPECT_EQ(ActiveStars(Entry(0)), 5);
  // C asks for 0 stars but shows one: a row does not go below a single star.
  EXPECT_EQ(ActiveStars(Entry(1)), 1);
  EXPECT_EQ(ActiveStars(Entry(2)), 1);
  engine::Node* stars = Entry(0)->FindChild("Stars");
  // The added stars are named by their position and stand 24 apart, at x 24, 48, 72 and 96.
  for (int32_t l = 1; l < 5; ++l) EXPECT_EQ(At(stars->FindChild(std::to_string(l))), engine::Vector2(24.0f * static_cast<float>(l), 0.0f));
  // The template stays as it was.
  EXPECT_FALSE(ListParent()->FindChild("Demo")->IsActiveSelf());
  // The height of the scrolled content grows with the rows: 3 * 170 + 20 = 530.
  EXPECT_FLOAT_EQ(ListParent()->GetComponent<engine::RectTransform>()->GetSizeDelta().y, 530.0f);
}

// The count is downloaded data and decides how many nodes are made, so it is held between 1 and 5.
// 1000 and 1e300 give 5, -3 gives 1, and 2.7 loses its fraction and gives 2. A string or a boolean
// is not a number and gives 1. A plain cast of 1e300 to int would be undefined behaviour.
TEST_F(PromoGateTest, ADownloadedStarCountIsBoundedAndOfTheRightKind) {
  PromoView& view = OpenList(
      R"([{"star": 1000}, {"star": "5"}, {"star": -3}, {"star": 2.7}, {"star": true}, {"star": 1e300}])");
  const int32_t expected[] = {5, 1, 1, 2, 1, 5};
  ASSERT_EQ(view.entries.size(), 6u);
  for (int32_t k = 0; k < 6; ++k) EXPECT_EQ(ActiveStars(Entry(k)), expected[k]) << k;
}

// A downloaded text and the number of entries the list should make of it.
struct BadTextCase {
  const char* name;
  const char* text;
  size_t entries;
};

class PromoBadTextTest : public PromoGateTest, public ::testing::WithParamInterface<BadTextCase> {};

// Text that is not an array of objects gives an empty list, and a single element of another kind
// spoils the whole array. Fields of the wrong kind in a proper object fall back to their defaults
// instead, so that entry stays. The view must open in both cases.
TEST_P(PromoBadTextTest, BadTextGivesNoListOrDefaultsAndCloseStillWorks) {
  PromoView& view = OpenList(GetParam().text);
  EXPECT_EQ(view.entries.size(), GetParam().entries);
  for (const scene::PromoEntry& entry : view.entries) {
    EXPECT_EQ(entry.title, "");
    // The stored count is 0 here; the single star on the row is added when the row is filled.
    EXPECT_EQ(entry.star, 0);
  }
  // Closing hides the list and keeps the view, so the reference can still be asked whether it is
  // open.
  Click(view.rootNode->Find("Content/BtnClose"));
  ASSERT_TRUE(Clr().promoView);
  EXPECT_FALSE(view.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PromoBadTextTest,
    ::testing::Values(BadTextCase{"NotJson", "{[", 0}, BadTextCase{"AnObject", R"({"title": "A"})", 0},
                      BadTextCase{"Numbers", "[1, 2]", 0}, BadTextCase{"SomeNotObjects", R"([{"title": "A"}, "B"])", 0},
                      BadTextCase{"Empty", "[]", 0}, BadTextCase{"Nothing", "", 0},
                      BadTextCase{"WrongKinds", R"([{"id": 1, "title": 2, "des": [], "icon": {}, "star": "x", "url": 5}])", 1}),
    [](const ::testing::TestParamInfo<BadTextCase>& info) { return std::string(info.param.name); });

// Off Android there is no package list to query, so the result is empty and the log says why.
// IsInstallApp compares whole ids with their case, so "com.A" does not match "com.a".
TEST_F(PromoGateTest, GetAllAppsHasNoAndroidRuntimeHere) {
  coretest::LogCapture log;
  EXPECT_TRUE(PromoView::GetAllApps().empty());
  EXPECT_TRUE(log.Contains("Android"));
  EXPECT_TRUE(PromoView::IsInstallApp("com.a", {"com.b", "com.a"}));
  EXPECT_FALSE(PromoView::IsInstallApp("com.A", {"com.a"}));
}

// A store address from the list and whether a tap on its row may open it.
struct UrlCase {
  const char* url;
  bool opens;
};

// Addresses come from downloaded text and would be handed to the system, so only https with a
// plain host may pass. The scheme is matched without regard to case. Other schemes, an empty host,
// a user name before the host, spaces, semicolons, line breaks and anything ahead of the scheme
// are refused.
TEST_F(PromoGateTest, ATapOpensOnlyHttpsStoreAddressesWithAHost) {
  const std::vector<UrlCase> cases = {
      {"https://store.example/app?id=1", true}, {"HTTPS://store.example/b", true},
      {"http://store.example/c", false},        {"market://details?id=x", false},
      {"javascript:alert(1)", false},           {"https://", false},
      {"https:///path", false},                 {"https://a b.example/", false},
      {"https://x.example/;rm -rf ~", false},   {"https://user@evil.example/", false},
      {"https://x.example/\n--new", false},     {"-https://x.example/", false},
  };
  std::string text = "[";
  for (const UrlCase& c : cases) {
    // Building the entries through the JSON library escapes the line break in one of the
    // addresses, which would make the text invalid if pasted in raw.
    nlohmann::json entry = {{"title", "t"}, {"url", c.url}};
    // The text starts as "[", so a size above 1 means that an entry is already there and a comma
    // is needed.
    text += (text.size() > 1 ? "," : "") + entry.dump();
  }
  text += "]";
  PromoView& view = OpenList(text);
  ASSERT_EQ(view.entries.size(), cases.size());
  for (size_t k = 0; k < cases.size(); ++k) {
    // Cleared for each row, so the comparison sees only what this tap opened. No entry has an id,
    // so none counts as installed and row k matches cases[k].
    opened.clear();
    engine::Node* entry = Entry(static_cast<int32_t>(k));
    auto* button = entry->GetComponent<engine::ui::Button>();
    ASSERT_NE(button, nullptr);
    button->onClick.Invoke();
    EXPECT_EQ(opened, cases[k].opens ? std::vector<std::string>{cases[k].url} : std::vector<std::string>{}) << cases[k].url;
  }
}

// ---- icons over HTTPS ----

class PromoIconTest : public PromoGateTest {
 protected:
  // The server is up before the base fixture starts the engine, so its address is known to every
  // test body. The handler runs on the server's thread and logs the name taken from the path; the
  // name "bad" gets a 404 and other names get the same small white picture.
  void SetUp() override {
    certDir = testsupport::MakeCertificateDir("promo-icons");
    tls = testsupport::MakeTlsServer(certDir);
    ASSERT_TRUE(tls);
    const std::vector<uint8_t> bytes = testsupport::MakePng(2, 2, std::vector<uint8_t>(16, 255));
    const std::string png(bytes.begin(), bytes.end());
    tls->Get(R"(/icon/(\w+)\.png)", [this, png](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard<std::mutex> lock(mutex);
        hits.push_back(req.matches[1]);
      }
      if (req.matches[1] == "bad") {
        res.status = 404;
        res.set_content("gone", "text/plain");
      } else {
        res.set_content(png, "image/png");
      }
    });
    thread.Start(*tls);
    PromoGateTest::SetUp();
    scene::MainViewSettings settings;
    // The certificate is made by the test itself, so the client has to be told to accept it. This
    // comes after the base SetUp, which installs default settings and would overwrite it.
    settings.httpOptions.caFile = certDir + "/cert.pem";
    scene::MainViewSettings::SetCurrent(settings);
  }
  // The client is shut down first, while the engine still exists, so no request is under way when
  // the server stops. The certificate folder goes last, after both sides are done with it.
  void TearDown() override {
    eng->GetSystem<engine::HttpSystem>().GetClient().Shutdown();
    thread.Stop();
    PromoGateTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(certDir, ec);
  }
  std::string Icon(const std::string& name) { return thread.Url("/icon/" + name + ".png", "https"); }
  // Returns a copy taken under the lock, because the server's thread may add to the list at the
  // same time.
  std::vector<std::string> Hits() {
    std::lock_guard<std::mutex> lock(mutex);
    return hits;
  }
  // A loader leaves iconLoaders when its icon is done, whether it came or failed. Waiting briefly
  // for a network result before each frame keeps the loop from running through its 600 rounds
  // before the server can answer; those waits add up to at most 6 s.
  void WaitForIcons(PromoView& view) {
    for (int32_t i = 0; i < 600 && !view.iconLoaders.empty(); ++i) {
      eng->GetSystem<engine::HttpSystem>().GetClient().WaitForResult(0.01f);
      Frames(1);
    }
  }

  std::string certDir;
  std::unique_ptr<httplib::Server> tls;
  testsupport::ServerThread thread;
  // Guards hits, which the server's thread writes and the test reads.
  std::mutex mutex;
  std::vector<std::string> hits;
};

TEST_F(PromoIconTest, IconsComeOneAtATimeInListOrderPastAFailedOneAndReopeningFetchesNothing) {
  const std::string text = "[" +
                           nlohmann::json({{"title", "A"}, {"icon", Icon("a")}}).dump() + "," +
                           nlohmann::json({{"title", "B"}, {"icon", Icon("bad")}}).dump() + "," +
                           nlohmann::json({{"title", "C"}, {"icon", Icon("c")}}).dump() + "]";
  PromoView& view = OpenList(text);
  WaitForIcons(view);
  EXPECT_TRUE(view.iconLoaders.empty());
  // The order in which the server saw the requests shows that the chain follows the list and that
  // the 404 for "bad" did not keep "c" from being fetched.
  EXPECT_EQ(Hits(), (std::vector<std::string>{"a", "bad", "c"}));
  auto sprite = [&](int32_t k) { return Entry(k)->FindChild("Icon")->GetComponent<engine::ui::Image>()->GetSprite(); };
  EXPECT_TRUE(sprite(0));
  EXPECT_FALSE(sprite(1));
  EXPECT_TRUE(sprite(2));

  // Counted before closing, so that rows built a second time on reopening would show up as a
  // larger number.
  const int32_t children = ListParent()->GetChildCount();
  Click(view.rootNode->Find("Content/BtnClose"));
  EXPECT_FALSE(view.IsOpen());
  Frames(5);
  Clr().OCPromoView(true, false);
  // Half a second of frames gives a repeated build or fetch time to show itself before the checks.
  Frames(30);
  EXPECT_TRUE(view.IsOpen());
  // The same view object is shown again, so its rows and icons are still there and the server sees
  // no fourth request.
  EXPECT_EQ(Clr().promoView.get(), &view);
  EXPECT_EQ(ListParent()->GetChildCount(), children);
  EXPECT_EQ(Hits().size(), 3u);
}

}  // namespace
