// The real-name check, the play-time polls and the verification panel, against a local
// server on loopback that answers as the ID-card service and the play-time service do.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/Node.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "platform/ad/AndroidActivity.h"
#include "platform/antiaddiction/AntiaddictionComponent.h"
#include "platform/antiaddiction/UtilityUrl.h"
#include "platform/antiaddiction/VerifiedPanel.h"
#include "platform/base/BuildSettings.h"
#include "platform/base/GameEntry.h"
#include "platform/boot/BootScenes.h"
#include "tests/platform/PlatformTest.h"

namespace {

using platform::AntiaddictionComponent;
using platform::VerifiedPanel;

constexpr const char* kAdultNumber = "110101199003071&3X";  // '&' shows the query escaping
// The server answers this number with the birthday 2012-03-07, which makes its holder 14 on the
// default test date of 2026-12-30.
constexpr const char* kMinorNumber = "110101201203070014";
// The non-ASCII characters and the space both change under query escaping, so the request test can
// tell %20 from a plus sign.
constexpr const char* kName = "张 三";

struct Reply {
  int status = 200;
  std::string body;
};

// Both services on one loopback port. The play-time service reckons curfew (22:00 to 8:00)
// and holidays from the clock the test gives it.
class FakeServices {
 public:
  // The handlers run on the server's own threads while the test thread reads and sets the same
  // fields, so each one takes the mutex first. An idle kept-open connection is dropped after a
  // second and does not hold a server thread for long.
  FakeServices() {
    server.set_keep_alive_timeout(1);
    server.Get("/lianzhuo/idcard", [this](const httplib::Request& req, httplib::Response& res) {
      // This has to be a unique_lock: the wait below gives the mutex up while it sleeps, so the
      // test can still read counts and the destructor can still set the release flag.
      std::unique_lock<std::mutex> lock(mutex);
      idTargets.push_back(req.target);
      authHeaders.push_back(req.get_header_value("Authorization"));
      if (slowIdCard) {
        // The hold of up to 20 s is far longer than the half second the time-out test allows, so
        // the client gives up first. The destructor ends the wait early.
        changed.wait_for(lock, std::chrono::seconds(20), [this] { return released; });
        return;
      }
      const std::string card = req.get_param_value("cardno");
      const std::string name = req.get_param_value("name");
      Reply reply;
      auto it = idReplies.find(card);
      if (it != idReplies.end()) {
        reply = it->second;
      } else {
        reply.body = R"({"resp":{"code":5,"desc":"不匹配"},"data":{}})";
      }
      // A known number sent with the wrong name is a mismatch too. Replies set up with another
      // status are left as they are, so an HTTP error keeps its own body.
      if (name != expectedName && it != idReplies.end() && reply.status == 200) {
        reply.body = R"({"resp":{"code":5,"desc":"不匹配"},"data":{}})";
      }
      res.status = reply.status;
      res.set_content(reply.body, "application/json");
    });
    server.Post("/polymerization-tools/antiindulge/set-auth-status",
                [this](const httplib::Request& req, httplib::Response& res) {
                  std::lock_guard<std::mutex> lock(mutex);
                  storeBodies.push_back(req.body);
                  storeContentTypes.push_back(req.get_header_value("Content-Type"));
                  res.status = storeStatus;
                  res.set_content(R"({"result":"ok"})", "application/json");
                });
    server.Get("/polymerization-tools/antiindulge/game-duration-today",
               [this](const httplib::Request& req, httplib::Response& res) {
                 std::lock_guard<std::mutex> lock(mutex);
                 pollTargets.push_back(req.target);
                 // A fixed reply takes the place of the reckoned one, which lets a test send
                 // bodies the code below could not produce.
                 if (playReply) {
                   res.status = playReply->status;
                   res.set_content(playReply->body, "application/json");
                   return;
                 }
                 // Only the hour counts: 22 and 7 are curfew, 8 is not, so 7:59 is still inside.
                 // The can_play value follows the curfew alone; a used-up allowance still answers
                 // 1, and the time limit has to come from duration_today and is_holiday.
                 const bool curfew = clock.hour >= 22 || clock.hour < 8;
                 const bool holiday = holidays.count({clock.month, clock.day}) > 0;
                 nlohmann::json reply = {
                     {"result", "ok"},
                     {"message", ""},
                     {"is_holiday", holiday ? 1 : 0},
                     {"can_play", curfew ? 0 : 1},
                     {"content",
                      {{"game_id", 5},
                       {"card_id", req.get_param_value("cardid")},
                       {"real_name", ""},
                       {"auth_status", "1"},
                       {"last_online_timestamp", 0},
                       {"duration_today", durationMs}}}};
                 res.set_content(reply.dump(), "application/json");
               });
    // Binding happens before the thread starts, so the port is known to Host() as soon as the
    // constructor returns.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    // Waits in steps of a millisecond, 5000 at most, so that the first request of a test finds the
    // server running.
    for (int i = 0; i < 5000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // A held ID-card handler is woken first, because the server thread cannot end while a handler is
  // still waiting. The inner block gives the mutex back before the join; the woken handler needs
  // it again to return.
  ~FakeServices() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      released = true;
      changed.notify_all();
    }
    server.stop();
    thread.join();
  }
  std::string Host() const { return "http://127.0.0.1:" + std::to_string(port); }
  // Takes the mutex itself, so it must not be called by code that already holds it. The same goes
  // for PollCount().
  size_t IdCount() {
    std::lock_guard<std::mutex> lock(mutex);
    return idTargets.size();
  }
  size_t PollCount() {
    std::lock_guard<std::mutex> lock(mutex);
    return pollTargets.size();
  }

  std::mutex mutex;
  std::condition_variable changed;
  bool released = false;
  bool slowIdCard = false;
  std::string expectedName = kName;
  // Keyed by the unescaped card number, as the server decodes the query before the lookup. A
  // number that is not in the map gets the mismatch reply.
  std::map<std::string, Reply> idReplies;
  std::vector<std::string> idTargets, authHeaders, storeBodies, storeContentTypes, pollTargets;
  int storeStatus = 200;
  std::optional<Reply> playReply;
  engine::LocalDateTime clock;
  std::set<std::pair<int, int>> holidays;
  int64_t durationMs = 0;

 private:
  httplib::Server server;
  std::thread thread;
  int port = 0;
};

// The reply says "matched" for whatever birthday is passed, and the age follows from that date, so
// the minor's answer is built here as well. The first raw string ends with the quote that opens
// the date and the second starts with the one that closes it.
std::string AdultReply(const std::string& birthday) {
  return R"({"resp":{"code":0,"desc":"匹配"},"data":{"sex":"男","address":"北京市东城区","birthday":")" + birthday +
         R"("}})";
}

// The default hour of 10 lies outside the curfew. The weekday is not worked out from the date; a
// case that depends on it passes its own, as the Saturday case passes 6.
engine::LocalDateTime Date(int y, int m, int d, int hour = 10, int dow = 3) {
  engine::LocalDateTime t;
  t.year = y;
  t.month = m;
  t.day = d;
  t.hour = hour;
  t.dayOfWeek = dow;
  return t;
}

class AntiaddictionTest : public platformtest::PlatformTest {
 protected:
  // Keeps a copy of the options so that Restart() can build another engine from the same ones.
  void Configure(engine::EngineOptions& options) override { savedOptions = options; }

  void SetUp() override {
    PlatformTest::SetUp();
    platform::AndroidActivity::Reset();
    platform::PlatformBuildSettings settings;
    // Both hosts name the same loopback server. Its port is already bound here, because the
    // services member is built with the fixture, before SetUp runs.
    settings.verifyHost = services.Host();
    settings.playTimeHost = services.Host();
    settings.accessCode = "5f0e93d7a1c6b24e8f3a70d9c2e5b16a";
    settings.testUserName = kName;
    settings.testIdentityNum = kAdultNumber;
    platform::PlatformBuildSettings::SetCurrent(settings);
    SetClock(Date(2026, 12, 30));
    services.idReplies[kAdultNumber] = {200, AdultReply("1990-03-07")};
    services.idReplies[kMinorNumber] = {200, AdultReply("2012-03-07")};
  }
  void TearDown() override {
    // The engine goes first, while the clock, the settings and the time-out it ran with still
    // stand. What follows is static state that would otherwise reach the next test.
    eng.reset();
    engine::Time::SetLocalNowOverride(nullptr);
    AntiaddictionComponent::SetRequestTimeoutSeconds(15.0f);
    platform::PlatformBuildSettings::Reset();
    platform::AndroidActivity::Reset();
    PlatformTest::TearDown();
  }

  // Sets the game's clock and the server's together; if they differed, the server would reckon
  // curfew and holidays for another moment than the game shows. The lambda holds its own copy of
  // the time, so the argument may go away.
  void SetClock(const engine::LocalDateTime& now) {
    {
      std::lock_guard<std::mutex> lock(services.mutex);
      services.clock = now;
    }
    engine::Time::SetLocalNowOverride([now] { return now; });
  }

  // A fresh engine on the same data folder: the next start of the game.
  void Restart() {
    // The old engine is destroyed before the new one is built. Assignment alone would construct
    // the second while the first is still alive.
    eng.reset();
    eng = std::make_unique<engine::Engine>(savedOptions);
  }

  // Loads scene 0 and runs two frames, counting each start of the game scene through the callback.
  // Returns the framework node, or null if it is not in the scene.
  engine::Node* Boot() {
    platform::RegisterBootScenes(*eng, [this] {
      ++gameSceneStarts;
      return true;
    });
    eng->LoadScene(0);
    Frames(2);
    return engine::Node::FindInScene("Game Framework");
  }

  // Runs frames, waiting for outstanding replies, until the condition holds.
  bool PumpUntil(const std::function<bool()>& done, int maxFrames = 600) {
    // The condition is tested before each frame, so one that already holds costs none. With a
    // request outstanding it waits up to 5 s of real time for the result, and a slow reply does
    // not use up the frame budget. Otherwise frames run straight on and game time passes: 600
    // frames are 10 s at 60 a second.
    engine::HttpClient& client = eng->GetSystem<engine::HttpSystem>().GetClient();
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      if (client.GetPendingCount() > 0) client.WaitForResult(5.0f);
      eng->RunFrame();
    }
    return done();
  }
  // Lets every outstanding request finish and its results reach the panel.
  void Settle() {
    engine::HttpClient& client = eng->GetSystem<engine::HttpSystem>().GetClient();
    // No pending request means only that the replies have arrived; the three frames after it let
    // them reach the panel.
    PumpUntil([&] { return client.GetPendingCount() == 0; });
    Frames(3);
  }

  AntiaddictionComponent* Anti() { return platform::GameEntry::Antiaddiction().Get(); }
  // Looks the panel up on each call, because Restart() destroys the nodes and a kept pointer would
  // dangle. Returns null if the framework node, the canvas or the component is missing.
  VerifiedPanel* Panel() {
    engine::Node* hub = engine::Node::FindInScene("Game Framework");
    engine::Node* canvas = hub ? hub->FindChild("CanvasVerified") : nullptr;
    return canvas ? canvas->GetComponent<VerifiedPanel>() : nullptr;
  }
  void Submit(const std::string& name, const std::string& number) {
    VerifiedPanel* panel = Panel();
    // A failed ASSERT here leaves only Submit(), not the test that called it.
    ASSERT_NE(panel, nullptr);
    panel->IptFieldUserName->SetText(name);
    panel->IptFieldIdentityNum->SetText(number);
    // Fires the click event directly, so the handler runs before Submit() returns and no frame is
    // needed.
    panel->BtnConfirm->onClick.Invoke();
  }
  bool ErrorShown() {
    VerifiedPanel* panel = Panel();
    // The text alone would not do, since it could sit on a label that is hidden.
    return panel && panel->TextError->GetNode()->IsActiveSelf() &&
           panel->TextError->GetText() == "请输入正确的身份信息";
  }
  // No line of the engine log carries the user's data.
  void ExpectNoPersonalDataLogged() {
    for (const auto& line : Lines()) {
      // The escaped forms catch a logged request URL, and the birthdays and the address catch a
      // logged reply body.
      for (const std::string& secret : {std::string(kName), std::string(kAdultNumber), std::string(kMinorNumber),
                                       engine::Http::EscapeURL(kName), engine::Http::EscapeURL(kAdultNumber),
                                       std::string("1990-03-07"), std::string("2012-03-07"),
                                       std::string("北京市东城区")}) {
        EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
      }
    }
  }

  FakeServices services;
  engine::EngineOptions savedOptions;
  int gameSceneStarts = 0;
};

TEST_F(AntiaddictionTest, AdultIsVerifiedStoredAndLetIn) {
  engine::Node* hub = Boot();
  ASSERT_NE(hub, nullptr);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_TRUE(Panel()->Panel_Verified->IsActiveSelf());
  EXPECT_EQ(eng->GetActiveSceneIndex(), 0);
  EXPECT_NE(hub->FindChild("EventSystem"), nullptr);
  EXPECT_EQ(hub->GetChild(0)->GetName(), "CanvasVerified");
  EXPECT_TRUE(hub->Find("CanvasSplash")->IsActiveSelf());  // the splash stays 6 s
  EXPECT_FALSE(hub->Find("CanvasLog")->IsActiveSelf());     // the log shows in test mode only

  Submit(kName, kAdultNumber);
  // No frame has run since the click, so the button is already off while the request is on its
  // way.
  EXPECT_FALSE(Panel()->BtnConfirm->IsInteractable());
  ASSERT_TRUE(PumpUntil([&] { return eng->GetActiveSceneIndex() == 1; }));
  EXPECT_EQ(gameSceneStarts, 1);
  // The stored state is 2 for an adult and 1 for a minor; GetInt gives 0 while the key is missing.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("IsVerified5"), 2);
  EXPECT_EQ(engine::PlayerPrefs::GetString("IdentityNum5"), kAdultNumber);
  EXPECT_FALSE(Panel()->Panel_Verified->IsActiveSelf());

  // Held to the end of the test, so the counting helpers, which take the same mutex, must not be
  // used below.
  std::lock_guard<std::mutex> lock(services.mutex);
  ASSERT_EQ(services.idTargets.size(), 1u);
  // Both the number and the name are escaped for the query.
  EXPECT_EQ(services.idTargets[0],
            "/lianzhuo/idcard?cardno=110101199003071%263X&name=%E5%BC%A0%20%E4%B8%89");
  EXPECT_EQ(services.authHeaders[0], "APPCODE 5f0e93d7a1c6b24e8f3a70d9c2e5b16a");
  ASSERT_EQ(services.storeBodies.size(), 1u);
  // In the JSON body the '&' and the space travel as they are; they are escaped for the query
  // only.
  EXPECT_EQ(services.storeBodies[0], R"({"gameid":"5","cardid":"110101199003071&3X","realname":"张 三"})");
  EXPECT_EQ(services.storeContentTypes[0], "application/json;charset=utf-8");
  EXPECT_TRUE(services.pollTargets.empty());  // adults are never polled
  // The on-screen log tells the story; the engine log keeps the user's data out.
  EXPECT_NE(Anti()->GetLogText().find("验证成功,成年."), std::string::npos);
  EXPECT_NE(Anti()->GetLogText().find("远端存储数据成功."), std::string::npos);
  ExpectNoPersonalDataLogged();
}

TEST_F(AntiaddictionTest, FailedChecksShowTheErrorAndReEnableTheButton) {
  struct Case {
    const char* label;
    Reply reply;
    bool slow;
  };
  // The first three bodies carry a valid adult birthday, so the refusal has to come from the code,
  // the empty description or the HTTP status. February 30 is well formed but no real day, and
  // 2026-12-31 is one day past the test clock.
  const std::vector<Case> cases = {
      {"mismatch", {200, R"({"resp":{"code":5,"desc":"不匹配"},"data":{"birthday":"1990-03-07"}})"}, false},
      {"empty desc", {200, R"({"resp":{"code":0,"desc":""},"data":{"birthday":"1990-03-07"}})"}, false},
      {"http error", {500, R"({"resp":{"code":0,"desc":"匹配"},"data":{"birthday":"1990-03-07"}})"}, false},
      {"not json", {200, "<html>busy</html>"}, false},
      {"null", {200, "null"}, false},
      {"no resp", {200, R"({"data":{"birthday":"1990-03-07"}})"}, false},
      {"bad birthday", {200, AdultReply("1990-02-30")}, false},
      {"birthday after today", {200, AdultReply("2026-12-31")}, false},
      {"time-out", {200, ""}, true},
  };
  // Half a second keeps the time-out case short; TearDown puts the 15 s back.
  AntiaddictionComponent::SetRequestTimeoutSeconds(0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Restart();
    // Stored values outlive Restart(), which uses the same data folder, so they are cleared before
    // each case to bring the form up.
    engine::PlayerPrefs::DeleteAll();
    {
      std::lock_guard<std::mutex> lock(services.mutex);
      services.idReplies[kAdultNumber] = c.reply;
      services.slowIdCard = c.slow;
    }
    Boot();
    Submit(kName, kAdultNumber);
    // The button coming back is the sign that the check has ended, whichever way it failed.
    ASSERT_TRUE(PumpUntil([&] { return Panel()->BtnConfirm->IsInteractable(); }));
    EXPECT_TRUE(ErrorShown());
    EXPECT_TRUE(Panel()->Panel_Verified->IsActiveSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsVerified5"), 0);
    // Nothing of the user is kept, here or at the play-time service.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("IdentityNum5"));
    EXPECT_TRUE(Anti()->GetIdentityNum().empty());
    EXPECT_EQ(eng->GetActiveSceneIndex(), 0);
    std::lock_guard<std::mutex> lock(services.mutex);
    EXPECT_TRUE(services.storeBodies.empty());
    // Emptied even after a failed expectation, so one bad case does not make the later ones fail
    // as well.
    services.storeBodies.clear();
  }
  ExpectNoPersonalDataLogged();
}

TEST_F(AntiaddictionTest, UnreachableServiceIsANetworkError) {
  // Starts from the current settings and changes the ID-card host alone.
  platform::PlatformBuildSettings settings = platform::PlatformBuildSettings::Current();
  settings.verifyHost = "http://127.0.0.1:1";  // nothing listens there
  platform::PlatformBuildSettings::SetCurrent(settings);
  Boot();
  Submit(kName, kAdultNumber);
  ASSERT_TRUE(PumpUntil([&] { return Panel()->BtnConfirm->IsInteractable(); }));
  EXPECT_TRUE(ErrorShown());
  EXPECT_NE(Anti()->GetLogText().find("网络错误"), std::string::npos);
  EXPECT_TRUE(LoggedContaining("网络错误.", engine::LogLevel::Info));
}

TEST_F(AntiaddictionTest, ShortOrEmptyInputIsRefusedWithoutARequest) {
  Boot();
  // The first number has 17 characters, one short of a full 18; the other two cases leave one
  // field empty.
  for (const auto& [name, number] : std::vector<std::pair<std::string, std::string>>{
           {kName, "11010119900307123"}, {"", kAdultNumber}, {kName, ""}}) {
    Submit(name, number);
    EXPECT_TRUE(ErrorShown());
    EXPECT_TRUE(Panel()->BtnConfirm->IsInteractable());
  }
  // The frames give a request that was queued by the click, rather than sent at once, the chance
  // to go out before the count is read.
  Frames(5);
  EXPECT_EQ(services.IdCount(), 0u);
}

TEST_F(AntiaddictionTest, StoringErrorIsLoggedAndTheCheckGoesOn) {
  // Only the call that stores the user remotely fails; the identity check before it still
  // succeeds, so the local state becomes 2 and the game scene loads.
  services.storeStatus = 503;
  Boot();
  Submit(kName, kAdultNumber);
  ASSERT_TRUE(PumpUntil([&] { return eng->GetActiveSceneIndex() == 1; }));
  EXPECT_TRUE(LoggedContaining("Storing the verified user failed: HTTP 503", engine::LogLevel::Warning));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("IsVerified5"), 2);
}

TEST_F(AntiaddictionTest, AgeCountsCalendarYears) {
  struct Case {
    platform::CalendarDate born, today;
    int32_t age;
  };
  // The year counts from the birthday itself: born on 7 March 2008, the user is 18 on 7 March
  // 2026, and born a day later still 17. Someone born on 29 February turns 18 on 1 March in 2026,
  // which has no such day.
  const std::vector<Case> cases = {
      {{2008, 3, 7}, {2026, 3, 7}, 18},  {{2008, 3, 8}, {2026, 3, 7}, 17},
      {{2008, 2, 29}, {2026, 2, 28}, 17}, {{2008, 2, 29}, {2026, 3, 1}, 18},
      {{2008, 12, 31}, {2026, 12, 30}, 17}, {{1990, 1, 1}, {2026, 1, 1}, 36},
  };
  for (const Case& c : cases) EXPECT_EQ(AntiaddictionComponent::AgeInYears(c.born, c.today), c.age);

  platform::CalendarDate d;
  EXPECT_TRUE(AntiaddictionComponent::ParseBirthday("2008-02-29", d));
  EXPECT_TRUE(AntiaddictionComponent::ParseBirthday("20080229", d));
  EXPECT_TRUE(AntiaddictionComponent::ParseBirthday("2008/2/9", d));
  // Day 9 shows that the form without leading zeros is read as a number, not by fixed columns.
  EXPECT_EQ(d.day, 9);
  for (const char* bad : {"2009-02-29", "2008-13-01", "", "abcd", "2008-02", "99999999999", "2008-02-29x"}) {
    EXPECT_FALSE(AntiaddictionComponent::ParseBirthday(bad, d)) << bad;
  }

  // Eighteen years to the day from the birthday lets the user in as an adult; a day less not.
  SetClock(Date(2026, 3, 7));
  services.idReplies[kAdultNumber] = {200, AdultReply("2008-03-08")};
  Boot();
  Submit(kName, kAdultNumber);
  ASSERT_TRUE(PumpUntil([&] { return eng->GetActiveSceneIndex() == 1; }));
  // The card number itself contains 19900307, which would make an adult, so state 1 shows that the
  // birthday comes from the reply. A minor verified just now still enters the game scene.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("IsVerified5"), 1);
}

TEST_F(AntiaddictionTest, PlayTimeLimitsAndCurfew) {
  // The curfew flag means that the curfew panel is up, which is also how used-up time is
  // announced; timeUp tells which of its two texts is expected. The checkQuit cases run on to see
  // whether the game ends.
  struct Case {
    const char* label;
    engine::LocalDateTime now;
    bool holiday;
    int64_t durationMs;
    bool tips;
    const char* leftText;
    bool holidayText;
    bool curfew;
    bool timeUp;
    bool checkQuit = false;
  };
  constexpr int64_t kMinute = 60000;
  // Played time is cut to whole minutes: 90 minutes less 1 ms is 89, which leaves 1, and the full
  // 90 leave 0. The remainder may go below zero, as 90 - 100 = -10. The capped day gives 90 - 1440
  // = -1350; minutes cut to 32 bits would have come out as 0 played.
  const std::vector<Case> cases = {
      {"weekday short of 90", Date(2026, 12, 30), false, 90 * kMinute - 1, true, "剩余时间：1分钟", false, false, false},
      {"weekday at 90", Date(2026, 12, 30), false, 90 * kMinute, true, "剩余时间：0分钟", false, true, true, true},
      {"saturday is a weekday", Date(2027, 1, 2, 10, 6), false, 100 * kMinute, true, "剩余时间：-10分钟", false, true,
       true},
      // More than a day counts as a whole day, however large the number (this one's minutes
      // are 500 times 2^32).
      {"beyond a day", Date(2026, 12, 30), false, INT64_C(128849018880000000), true, "剩余时间：-1350分钟", false,
       true, true},
      {"holiday at 179", Date(2027, 1, 1), true, 179 * kMinute, true, "剩余时间：1分钟", true, false, false},
      {"holiday at 180", Date(2027, 1, 1), true, 180 * kMinute, true, "剩余时间：0分钟", true, true, true},
      {"curfew at 22:00", Date(2026, 12, 30, 22), false, 0, false, "", false, true, false, true},
      {"curfew at 7:59", Date(2026, 12, 30, 7), false, 0, false, "", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Restart();
    SetClock(c.now);
    {
      std::lock_guard<std::mutex> lock(services.mutex);
      services.holidays.clear();
      if (c.holiday) services.holidays.insert({c.now.month, c.now.day});
      services.durationMs = c.durationMs;
    }
    // Stored before Boot(), so the start finds a known minor, skips the form and polls with this
    // number.
    engine::PlayerPrefs::SetInt("IsVerified5", 1);
    engine::PlayerPrefs::SetString("IdentityNum5", kMinorNumber);
    const size_t pollsBefore = services.PollCount();
    engine::Node* hub = Boot();
    ASSERT_NE(hub, nullptr);
    Settle();
    // The server outlives the restarts and keeps counting, so the check is for one more poll, not
    // for a total.
    EXPECT_EQ(services.PollCount(), pollsBefore + 1);
    VerifiedPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->Panel_Verified->IsActiveSelf());
    EXPECT_EQ(panel->Panel_Tips->IsActiveSelf(), c.tips);
    if (c.tips) {
      EXPECT_EQ(panel->TextTipsLeftTime->GetText(), c.leftText);
      EXPECT_EQ(panel->TextTipsContent->GetText(),
                c.holidayText ? "您是未成年人，按照有关规定，您法定节假日只能在线180分钟游戏。"
                              : "您是未成年人，按照有关规定，您非法定节假日（含周六日）只能在线90分钟游戏。");
    }
    EXPECT_EQ(panel->Panel_Curfew->IsActiveSelf(), c.curfew);
    if (c.curfew) {
      EXPECT_EQ(panel->TextCurfew->GetText(),
                c.timeUp ? "由于您的账号已被纳入防沉迷系统，当天在线时间已满。(5秒后自动退出)"
                         : "由于您的账号已被纳入防沉迷系统，每日22：00至次日8：00，无法为您提供游戏服务。");
    }
    // The minor waits on the loading panel until the notice is closed.
    EXPECT_EQ(eng->GetActiveSceneIndex(), 0);
    EXPECT_TRUE(hub->Find("CanvasLoading/Panel_Loading")->IsActiveSelf());
    if (c.checkQuit) {
      // The time-up notice ends the run 5 s of game time later; the curfew notice does not.
      Frames(5 * 60 - 10);
      // 290 frames fall short of the 300 that 5 s take, with room for the few that Settle() ran;
      // the 12 after them go past it.
      EXPECT_FALSE(eng->IsQuitRequested());
      Frames(12);
      EXPECT_EQ(eng->IsQuitRequested(), c.timeUp);
    }
  }
}

TEST_F(AntiaddictionTest, StoredMinorEntersWhenTheNoticeIsClosedAndIsPolledEveryTwentySeconds) {
  engine::PlayerPrefs::SetInt("IsVerified5", 1);
  engine::PlayerPrefs::SetString("IdentityNum5", kMinorNumber);
  // 30 of the 90 minutes are played, which leaves the 60 in the notice.
  services.durationMs = 30 * 60000;
  engine::Node* hub = Boot();
  Settle();
  ASSERT_TRUE(Panel()->Panel_Tips->IsActiveSelf());
  EXPECT_EQ(Panel()->TextTipsLeftTime->GetText(), "剩余时间：60分钟");
  // Behind the notice the loading text cycles every 0.6 s through one to five dots and none.
  auto* loading = hub->Find("CanvasLoading/Panel_Loading/TextLoading")->GetComponent<engine::ui::Text>();
  // The first sample has to fall in the first 0.6 s of the cycle; more frames before it would
  // shift the whole list. Each later sample comes 36 frames on, and the sixth is back at one dot.
  std::vector<std::string> shown{loading->GetText()};
  for (int i = 0; i < 6; ++i) {
    Frames(36);
    shown.push_back(loading->GetText());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"加载中.", "加载中..", "加载中...", "加载中....", "加载中.....", "加载中",
                                             "加载中."}));
  EXPECT_EQ(eng->GetActiveSceneIndex(), 0);
  Panel()->BtnTipsClose->onClick.Invoke();
  Frames(2);
  EXPECT_EQ(eng->GetActiveSceneIndex(), 1);
  EXPECT_EQ(gameSceneStarts, 1);
  EXPECT_FALSE(Panel()->Panel_Tips->IsActiveSelf());
  // The game scene hid the loading panel; the polls go on in the game scene.
  EXPECT_FALSE(engine::Node::FindInScene("Game Framework")->Find("CanvasLoading/Panel_Loading")->IsActiveSelf());
  {
    // Locked in its own block, because the frames and PollCount() below need the mutex free.
    std::lock_guard<std::mutex> lock(services.mutex);
    ASSERT_FALSE(services.pollTargets.empty());
    EXPECT_EQ(services.pollTargets[0],
              "/polymerization-tools/antiindulge/game-duration-today?gameid=5&cardid=110101201203070014");
  }
  // With the frames already run this comes to a little over 1420, past the 1200 of the second poll
  // and well short of the 2400 of a third, so the count is exactly 2.
  Frames(20 * 60 + 2);
  Settle();
  EXPECT_EQ(services.PollCount(), 2u);
  EXPECT_FALSE(Panel()->Panel_Tips->IsActiveSelf());  // the remaining time shows once a run
}

TEST_F(AntiaddictionTest, NewlyVerifiedMinorIsNotSentIntoTheGameSceneTwice) {
  services.durationMs = 10 * 60000;
  Boot();
  Submit(kName, kMinorNumber);
  // Unlike the stored minor, this user reaches the game scene with no notice closed. Closing it
  // afterwards must not load the scene again, so the counter stays at 1.
  ASSERT_TRUE(PumpUntil([&] { return eng->GetActiveSceneIndex() == 1; }));
  ASSERT_TRUE(PumpUntil([&] { return Panel()->Panel_Tips->IsActiveSelf(); }));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("IsVerified5"), 1);
  EXPECT_EQ(Panel()->TextTipsLeftTime->GetText(), "剩余时间：80分钟");
  Panel()->BtnTipsClose->onClick.Invoke();
  Frames(3);
  EXPECT_EQ(gameSceneStarts, 1);
  EXPECT_FALSE(Panel()->Panel_Tips->IsActiveSelf());
  ExpectNoPersonalDataLogged();
}

TEST_F(AntiaddictionTest, MalformedPollRepliesGiveNoNotice) {
  // These are no object at all, a missing content, text that is not JSON, and a content that is
  // not an object. The last one's -6000000 ms are -100 minutes, which would leave 90 + 100 = 190.
  for (const char* body : {"null", "{\"can_play\":1,\"is_holiday\":0}", "not json", "{\"can_play\":1,\"content\":3}",
                           // a negative time played would add time
                           "{\"can_play\":1,\"content\":{\"duration_today\":-6000000}}"}) {
    SCOPED_TRACE(body);
    Restart();
    services.playReply = Reply{200, body};
    engine::PlayerPrefs::SetInt("IsVerified5", 1);
    engine::PlayerPrefs::SetString("IdentityNum5", kMinorNumber);
    // An error line left by an earlier body would otherwise satisfy the check for this one.
    ClearLog();
    Boot();
    Settle();
    EXPECT_TRUE(LoggedContaining("error:", engine::LogLevel::Error));
    EXPECT_FALSE(Panel()->Panel_Tips->IsActiveSelf());
    EXPECT_FALSE(Panel()->Panel_Curfew->IsActiveSelf());
    // With no notice to close, nothing sends the minor on, and the start stays in scene 0.
    EXPECT_EQ(eng->GetActiveSceneIndex(), 0);
  }
}

TEST_F(AntiaddictionTest, StoredStateOnTheNextStart) {
  Boot();
  Submit(kName, kAdultNumber);
  ASSERT_TRUE(PumpUntil([&] { return eng->GetActiveSceneIndex() == 1; }));
  const size_t idBefore = services.IdCount();

  Restart();
  // The counter belongs to the fixture and survives Restart(), so it is set back to count the
  // second run alone.
  gameSceneStarts = 0;
  Boot();
  Frames(2);
  EXPECT_EQ(eng->GetActiveSceneIndex(), 1);  // the adult goes straight in
  EXPECT_EQ(gameSceneStarts, 1);
  ASSERT_NE(Panel(), nullptr);  // the hidden canvas is there for later notices
  EXPECT_FALSE(Panel()->Panel_Verified->IsActiveSelf());
  EXPECT_EQ(services.IdCount(), idBefore);
  // The count covers both runs: the adult is polled neither after the check nor on the next start.
  EXPECT_EQ(services.PollCount(), 0u);

  // A cleared state brings the form back.
  Restart();
  engine::Node* hubNode = nullptr;
  // Does the work of Boot() without its two frames, so the stored adult is not yet sent on to the
  // game scene when the keys are deleted.
  platform::RegisterBootScenes(*eng, [] { return true; });
  eng->LoadScene(0);
  hubNode = engine::Node::FindInScene("Game Framework");
  ASSERT_NE(hubNode, nullptr);
  Anti()->DeleteKey();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("IsVerified5"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("IdentityNum5"));
}

TEST_F(AntiaddictionTest, OnlineTimeUrlCarriesAnEmptyNumber) {
  // The parameter stays in the address with nothing after the equals sign. This only builds the
  // string; nothing is booted or sent.
  EXPECT_EQ(platform::Utility::Url::GetOnlineTimeTodayUrl(""),
            services.Host() + "/polymerization-tools/antiindulge/game-duration-today?gameid=5&cardid=");
}

TEST_F(AntiaddictionTest, TestModeSubmitsTheConfiguredIdentity) {
  Boot();
  // The component is reached through the running framework, so this can only come after Boot().
  Anti()->SetTestMode(true);
  Submit("ignored", "ignored-number-ignored");
  ASSERT_TRUE(PumpUntil([&] { return eng->GetActiveSceneIndex() == 1; }));
  // The server has no entry for the typed number and would have answered with a mismatch, so
  // getting in shows that the configured identity was sent; it is also the one stored.
  EXPECT_EQ(engine::PlayerPrefs::GetString("IdentityNum5"), kAdultNumber);
}

}  // namespace
