/*
 * Finds out by a real-name check whether the player is an adult, and holds a minor to a daily play
 * time. Start reads the result stored on the device; VerifiedIdentity makes a new check, which
 * asks the ID-card service, sends the person to the play-time service, stores the result locally
 * and fires an event. For a minor a repeating poll turns the service's replies into tip and quit
 * events. m_IdentityNum has to be set before that poll starts, because every tick copies it.
 * Outcomes leave through Fire, while AddText keeps a running log for the text on screen.
 */
#include "platform/antiaddiction/AntiaddictionComponent.h"

#include <algorithm>
#include <exception>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/JsonParse.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "platform/antiaddiction/UtilityUrl.h"
#include "platform/antiaddiction/VerifiedEvents.h"
#include "platform/base/BuildSettings.h"
#include "platform/base/EventComponent.h"
#include "platform/base/GameEntry.h"
#include "platform/base/ReferencePool.h"
#include "platform/utility/Utility.h"

namespace platform {

namespace {

constexpr int32_t kGameSceneIndex = 1;
constexpr float kPollPeriodSeconds = 20.0f;
constexpr float kLoadingTextPeriod = 0.6f;
constexpr int32_t kAdultYears = 18;
constexpr int64_t kMillisecondsPerDay = int64_t{24} * 60 * 60 * 1000;
constexpr const char* kLoadingText = "加载中......";

void LogInfo(const std::string& line) { engine::Log::Write(engine::LogLevel::Info, line); }
void LogWarning(const std::string& line) { engine::Log::Write(engine::LogLevel::Warning, line); }

// A function-local static, so the timeout is shared by every instance of the component and gets
// its default on first use.
float& RequestTimeout() {
  static float seconds = AntiaddictionConstant::Setting::RequestTimeoutSeconds;
  return seconds;
}

engine::HttpOptions RequestOptions() {
  engine::HttpOptions options;
  options.timeoutSeconds = RequestTimeout();
  // Connecting may not take longer than the whole request: with a timeout of 5 seconds the connect
  // limit is 5 or less.
  options.connectTimeoutSeconds = std::min(options.connectTimeoutSeconds, RequestTimeout());
  return options;
}

// Any node of that name, inactive ones included.
engine::Node* FindNodeAnywhere(const std::string& name) {
  engine::Engine* eng = engine::Engine::TryGet();
  if (!eng) return nullptr;
  engine::Node* found = nullptr;
  for (const auto& root : eng->GetRoots()) {
    if (found) break;
    root->ForEachInHierarchy([&](engine::Node* n) {
      // The walk goes on after a match, so the test on found keeps the first one.
      if (!found && n->GetName() == name) found = n;
    });
  }
  return found;
}

engine::Node* InstantiateUi(const std::string& uiName, engine::Node* parent) {
  std::shared_ptr<engine::Prefab> prefab = engine::Resources::Load<engine::Prefab>(UiAssetPath(uiName));
  if (!prefab) {
    engine::Log::Error("AntiaddictionComponent: UI asset %s is missing", uiName.c_str());
    return nullptr;
  }
  return prefab->Instantiate(parent, false);
}

// Cuts after whole characters, never inside one, by reading each lead byte: below 0x80 is one
// byte, 110xxxxx two, 1110xxxx three, anything else four. Three characters of the loading text are
// 9 bytes, four are 10, since the dots take one byte each. The final min covers a text that ends
// in the middle of a character.
std::string Utf8Prefix(const std::string& textValue, int32_t characters) {
  size_t i = 0;
  int32_t count = 0;
  while (i < textValue.size() && count < characters) {
    const unsigned char c = static_cast<unsigned char>(textValue[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
    i += len;
    ++count;
  }
  return textValue.substr(0, std::min(i, textValue.size()));
}

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  // The search resumes behind the inserted text, so a replacement that contains the searched text
  // cannot loop forever.
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
    s.replace(at, from.size(), to);
  }
}

// Valid just inside a catch block, where there is an exception to rethrow.
std::string CurrentExceptionMessage() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

// 2000 and 2024 are leap years, 1900 is not.
bool IsLeapYear(int32_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, as it indexes the table; ParseBirthday checks that before it calls
// this.
int32_t DaysInMonth(int32_t y, int32_t m) {
  static const int32_t days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

}  // namespace

void AntiaddictionComponent::Reflect(engine::TypeBuilder<AntiaddictionComponent>& t) {
  t.Field("text", &AntiaddictionComponent::text);
  t.Field("m_TestMode", &AntiaddictionComponent::m_TestMode);
  t.Field("m_ClearDataRuntime", &AntiaddictionComponent::m_ClearDataRuntime);
  t.Field("m_Enable", &AntiaddictionComponent::m_Enable);
  t.Field("Panel_Loading", &AntiaddictionComponent::Panel_Loading);
  t.Field("m_TextLoading", &AntiaddictionComponent::m_TextLoading);
  t.Field("m_LoadingStrIndex", &AntiaddictionComponent::m_LoadingStrIndex);
  t.Field("SplashTime", &AntiaddictionComponent::SplashTime);
  t.Field("CanvasSplash", &AntiaddictionComponent::CanvasSplash);
}

// Zero or a negative value restores the default.
void AntiaddictionComponent::SetRequestTimeoutSeconds(float seconds) {
  RequestTimeout() = seconds > 0.0f ? seconds : AntiaddictionConstant::Setting::RequestTimeoutSeconds;
}
float AntiaddictionComponent::GetRequestTimeoutSeconds() { return RequestTimeout(); }

void AntiaddictionComponent::Start() {
  if (m_Enable && !PlatformBuildSettings::Current().HostsConfigured()) {
    LogInfo("AntiaddictionComponent: no service hosts configured; the real-name checks are off");
    // Cleared before the branch below, so missing hosts take the same path as a component switched
    // off: straight into the game scene, with neither splash nor loading panel.
    m_Enable = false;
  }
  if (!m_Enable) {
    SplashTime = 0.0f;
    if (CanvasSplash) CanvasSplash->SetActive(false);
    LoadScene();
    CanvasLogEnable(false);
    return;
  }
  // Must come before CheckVerifiedState, which would otherwise still read the old result.
  if (m_ClearDataRuntime) DeleteKey();
  if (m_TestMode) {
    // Test mode replaces the configured splash time by one second; the Invoke below reads it.
    SplashTime = 1.0f;
    CanvasLogEnable(true);
  }
  if (CanvasSplash) CanvasSplash->SetActive(true);
  CheckVerifiedState();
  if (text) text->GetNode()->SetActive(m_TestMode);
  engine::Scheduler::Invoke(this, SplashTime, [this] { HideSplash(); });
  engine::Scheduler::InvokeRepeating(this, 0.0f, kLoadingTextPeriod, [this] { UpdateText(); });
}

void AntiaddictionComponent::HideSplash() {
  LogInfo("隐藏Splash");
  if (CanvasSplash) CanvasSplash->SetActive(false);
}

void AntiaddictionComponent::UpdateText() {
  if (!Panel_Loading || !Panel_Loading->IsActiveSelf()) return;
  ++m_LoadingStrIndex;
  // The index runs 3 to 8 and back to 3, so the text cycles from its three leading characters
  // without a dot up to five dots.
  if (m_LoadingStrIndex > 8) m_LoadingStrIndex = 3;
  if (m_TextLoading) m_TextLoading->SetText(Utf8Prefix(kLoadingText, m_LoadingStrIndex));
}

// Picks the start path from the stored state. An adult goes on to the game scene, a minor gets the
// loading panel and the play-time poll, and an unverified player gets the form. A stored number
// outside these three starts none of them and is logged with an empty state name.
void AntiaddictionComponent::CheckVerifiedState() {
  LogInfo("检查认证状态.");
  verifiededNum = engine::PlayerPrefs::GetInt(AntiaddictionConstant::Data::IsVerifiedKey, 0);
  std::string stateName;
  switch (verifiededNum) {
    case static_cast<int32_t>(VerifiedState::Adult):
      StartVerifide(false);
      LoadScene();
      stateName = "成年";
      break;
    case static_cast<int32_t>(VerifiedState::Underage):
      // Read before the poll starts: its first tick has no delay and sends this number.
      m_IdentityNum = engine::PlayerPrefs::GetString(AntiaddictionConstant::Data::IdentityNum, "");
      StartVerifide(false);
      StartUpdateOnlineTime();
      ShowLoadingPanel(true);
      stateName = "未成年";
      break;
    case static_cast<int32_t>(VerifiedState::NotVerified):
      StartVerifide(true);
      stateName = "未认证";
      break;
    default:
      break;
  }
  const std::string line = Utility::Text::Format("verifieded is:{0}", stateName);
  LogInfo(line);
  AddText(line);
}

// Makes sure that the form's canvas and an event system exist, then shows or hides the form. Both
// are looked up by name first, inactive nodes included, so a second call reuses what the first one
// made instead of adding a copy.
void AntiaddictionComponent::StartVerifide(bool showVerifiedPanel) {
  engine::Node* self = GetNode();
  engine::Node* canvas = FindNodeAnywhere(AntiaddictionConstant::Setting::UiRoot);
  if (!canvas) {
    canvas = InstantiateUi(std::string(AntiaddictionConstant::Setting::UiPath) + AntiaddictionConstant::Setting::UiRoot,
                           self);
    if (canvas) {
      // The lookup above goes by this name, so the new node must carry it to be found next time.
      canvas->SetName(AntiaddictionConstant::Setting::UiRoot);
      canvas->SetAsFirstSibling();
      canvas->SetLocalPosition(engine::Vector3());
      canvas->SetLocalEulerAngles(engine::Vector3());
    }
  }
  // The form is taken to be the canvas's first child; reordering the prefab's children would
  // switch another node.
  if (canvas && canvas->GetChildCount() > 0) canvas->GetChild(0)->SetActive(showVerifiedPanel);
  engine::Node* eventSystem = FindNodeAnywhere("EventSystem");
  if (!eventSystem) {
    eventSystem = InstantiateUi(std::string(AntiaddictionConstant::Setting::UiPath) + "EventSystem", nullptr);
    if (eventSystem) eventSystem->SetName("EventSystem");
  }
  // An event system found elsewhere in the scene is moved under this node too.
  if (eventSystem) eventSystem->SetParent(self, true);
}

void AntiaddictionComponent::VerifiedIdentity(const std::string& userName, const std::string& identityNum) {
  // A new check replaces one still running, so a late reply to the earlier request cannot store
  // its result. It also stops any other routine of this component, such as a poll waiting for its
  // reply.
  engine::StopAllRoutines(this);
  // Kept so that Redact can mask the name in later log lines.
  m_CheckingName = userName;
  try {
    engine::RoutineHandle handle = engine::StartRoutine(this, IeVerifiedIdentity(userName, identityNum));
    (void)handle;
  } catch (...) {
    AddText(CurrentExceptionMessage());
    FireFailed();
  }
}

// Takes its strings by value: the routine outlives the call that started it, and references to the
// caller's strings could dangle after the first co_await.
engine::Routine AntiaddictionComponent::IeVerifiedIdentity(std::string userName, std::string identityNum) {
  AddText("开始向阿里验证信息");
  // Both values are escaped because they stand in the query, where a space, an ampersand or a
  // Chinese character would break the URL.
  const std::string url = Utility::Text::Format("{0}?cardno={1}&name={2}", AntiaddictionConstant::VerifySysUrl(),
                                                engine::Http::EscapeURL(identityNum), engine::Http::EscapeURL(userName));
  engine::HttpRequestPtr request =
      engine::Http::Get(url, {{AntiaddictionConstant::Setting::HeaderName, AntiaddictionConstant::AppCode()}},
                        RequestOptions());
  AddText("开始请求......");
  co_await request;
  // Two kinds of failure end here: no usable answer at all, and an answer whose HTTP status is not
  // a success. The log tells them apart; the listener gets the same failed event for both.
  if (request->GetErrorKind() != engine::HttpErrorKind::None || !request->Succeeded()) {
    FireFailed();
    AddText("网络错误");
    if (request->GetErrorKind() != engine::HttpErrorKind::None) {
      LogInfo(Utility::Text::Format("网络错误. ({0})", Redact(request->GetError())));
    } else {
      LogInfo(Utility::Text::Format("网络错误. (HTTP {0})", request->GetStatusCode()));
    }
    co_return;
  }
  const std::optional<CalendarDate> birthday = ReadIdCardReply(request->GetText());
  // ReadIdCardReply has already fired the failed event, so nothing more is reported.
  if (!birthday) co_return;
  AddText("验证成功第一步：储存信息到远端");
  // Waits until the remote save is over, but its outcome does not count: a failure is logged there
  // and the local result is stored all the same.
  co_await IeSaveDataToServer(userName, identityNum);
  StoreVerifiedIdentity(identityNum, *birthday);
}

// Returns the birthday of a confirmed match. Every way out without one fires the failed event
// exactly once and returns nullopt, so callers must not fire it again.
std::optional<CalendarDate> AntiaddictionComponent::ReadIdCardReply(const std::string& reply) {
  AddText(Utility::Text::Format("下载信息是：{0}", reply));
  AddText("开始解析数据");
  // A reply that does not parse becomes a JSON null and fails the object test below, like a valid
  // reply of the wrong kind.
  const nlohmann::json aLiRes = engine::ParseJson(reply).value_or(nlohmann::json());
  if (!aLiRes.is_object()) {
    AddText("aLiRes is null.--->>>null");
    LogWarning("AntiaddictionComponent: the ID-card reply is not a JSON object");
    FireFailed();
    return std::nullopt;
  }
  std::string desc;
  std::string birthday;
  // Fields are looked up and type-checked before use, so a missing or odd one leaves its string
  // empty and fails a later test instead of throwing.
  if (auto resp = aLiRes.find("resp"); resp != aLiRes.end() && resp->is_object()) {
    if (auto d = resp->find("desc"); d != resp->end() && d->is_string()) desc = d->get<std::string>();
  }
  if (auto data = aLiRes.find("data"); data != aLiRes.end() && data->is_object()) {
    if (auto b = data->find("birthday"); b != data->end() && b->is_string()) birthday = b->get<std::string>();
  }
  if (desc.empty() || desc != "匹配") {
    AddText("身份验证失败,进入游客模式");
    LogInfo("身份验证失败,进入游客模式");
    FireFailed();
    return std::nullopt;
  }
  // Checked before anything is stored, here or at the play-time service: a match without a
  // real birthday verifies no one and keeps what the device held.
  CalendarDate born;
  const engine::LocalDateTime now = engine::Time::GetLocalNow();
  // A negative age means a birthday still to come; one that is tomorrow already gives -1.
  if (!ParseBirthday(birthday, born) || AgeInYears(born, CalendarDate{now.year, now.month, now.day}) < 0) {
    AddText("生日无法解析");
    LogWarning("AntiaddictionComponent: the ID-card reply carries no valid birthday");
    FireFailed();
    return std::nullopt;
  }
  return born;
}

// Keeps the identity number and the state under separate keys. The number is set first and the
// Save in either branch writes both, so the next start finds the number a minor's poll needs.
void AntiaddictionComponent::StoreVerifiedIdentity(const std::string& identityNum, const CalendarDate& born) {
  m_IdentityNum = identityNum;
  engine::PlayerPrefs::SetString(AntiaddictionConstant::Data::IdentityNum, identityNum);
  AddText("验证成功第二步：本地处理");
  const engine::LocalDateTime now = engine::Time::GetLocalNow();
  const int32_t age = AgeInYears(born, CalendarDate{now.year, now.month, now.day});
  // The 18th birthday itself already counts as adult.
  if (age >= kAdultYears) {
    AddText("验证成功,成年.");
    Fire(ReferencePool::Acquire<VerifiedAdultEventArgs>());
    engine::PlayerPrefs::SetInt(AntiaddictionConstant::Data::IsVerifiedKey, static_cast<int32_t>(VerifiedState::Adult));
    engine::PlayerPrefs::Save();
  } else {
    AddText("验证成功,未成年.");
    Fire(ReferencePool::Acquire<VerifiedUnderageEventArgs>());
    engine::PlayerPrefs::SetInt(AntiaddictionConstant::Data::IsVerifiedKey,
                                static_cast<int32_t>(VerifiedState::Underage));
    engine::PlayerPrefs::Save();
    // Runs after m_IdentityNum is set above, as the first tick follows without delay.
    StartUpdateOnlineTime();
  }
}

// Posts the person to the play-time service as a JSON object, whose keys keep the order they are
// added in. It reports nothing back: success and failure differ just in the log.
engine::Routine AntiaddictionComponent::IeSaveDataToServer(std::string userName, std::string identityNum) {
  nlohmann::ordered_json playerInfo;
  playerInfo["gameid"] = AntiaddictionConstant::GameId();
  playerInfo["cardid"] = identityNum;
  playerInfo["realname"] = userName;
  std::string body;
  try {
    body = playerInfo.dump();
  } catch (...) {
    // Text that is not UTF-8: the server gets it with the bad bytes replaced.
    body = playerInfo.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  }
  engine::HttpRequestPtr request = engine::Http::Post(
      Utility::Url::GetAuthenticationStatusModifyUrl(), body,
      {{AntiaddictionConstant::Setting::RequestHeaderName, AntiaddictionConstant::Setting::RequestHeaderValue}},
      RequestOptions());
  AddText("发送储存请求");
  co_await request;
  if (request->GetErrorKind() != engine::HttpErrorKind::None) {
    LogWarning(Utility::Text::Format("Storing the verified user failed: {0}", Redact(request->GetError())));
    AddText("网络错误....");
  } else if (!request->Succeeded()) {
    LogWarning(Utility::Text::Format("Storing the verified user failed: HTTP {0}", request->GetStatusCode()));
    AddText("网络错误....");
  } else {
    LogInfo(Utility::Text::Format("Form upload complete! data Is:{0} bytes", request->GetBody().size()));
    AddText("远端存储数据成功.");
  }
}

// The first poll comes at once, the next ones every 20 seconds.
void AntiaddictionComponent::StartUpdateOnlineTime() {
  engine::Scheduler::InvokeRepeating(this, 0.0f, kPollPeriodSeconds, [this] { UpdateOnlineTime(); });
}

void AntiaddictionComponent::UpdateOnlineTime() { engine::StartRoutine(this, IeUpdateOnlineTime(m_IdentityNum)); }

engine::Routine AntiaddictionComponent::IeUpdateOnlineTime(std::string identityNum) {
  engine::HttpRequestPtr request =
      engine::Http::Get(Utility::Url::GetOnlineTimeTodayUrl(identityNum), {}, RequestOptions());
  co_await request;
  if (request->GetErrorKind() != engine::HttpErrorKind::None) {
    engine::Log::Write(engine::LogLevel::Error, Utility::Text::Format("Error:{0}", Redact(request->GetError())));
    // Just this poll is lost; canPlayTime and isFirstGet stay as they were and the schedule asks
    // again.
    co_return;
  }
  ReadOnlineTimeReply(request->GetText());
}

// Turns one reply into events. False means that the reply was malformed: whatever is thrown inside
// ends in the catch below and is logged. True covers the good replies, including those that end
// the game.
bool AntiaddictionComponent::ReadOnlineTimeReply(const std::string& reply) {
  try {
    AddText(Utility::Text::Format("请求的数据是：{0}", reply));
    std::string error;
    const nlohmann::json result = engine::ParseJson(reply, &error).value_or(nlohmann::json());
    if (!result.is_object()) throw std::runtime_error("the reply is not an object" + (error.empty() ? "" : ": " + error));
    // A missing content throws here and is handled like a wrong one.
    const nlohmann::json& content = result.at("content");
    if (!content.is_object()) throw std::runtime_error("content is not an object");
    // A missing or null field reads as 0, while a value of another type throws. A reply without
    // can_play is therefore treated as not allowed to play.
    const auto readInt = [](const nlohmann::json& obj, const char* key) -> int64_t {
      auto it = obj.find(key);
      if (it == obj.end() || it->is_null()) return 0;
      if (!it->is_number_integer()) throw std::runtime_error(std::string(key) + " is not an integer");
      return it->get<int64_t>();
    };
    const int64_t canPlay = readInt(result, "can_play");
    const bool isHoliday = readInt(result, "is_holiday") == 1;
    const int64_t durationToday = readInt(content, "duration_today");
    // Curfew comes before the daily limit and returns early, so no tip is sent and canPlayTime is
    // left alone. The first argument of Fill separates the two reasons: false here, true for the
    // used-up time.
    if (canPlay != 1) {
      AddText("宵禁");
      std::unique_ptr<VerifiedQuitGameArgs> e = ReferencePool::Acquire<VerifiedQuitGameArgs>();
      e->Fill(false, std::string());
      Fire(std::move(e));
      return true;
    }
    // Time played cannot be negative: such a reply would hand out time. Beyond a day it is
    // taken as a whole day, which is past every limit, and the minutes stay small.
    if (durationToday < 0) throw std::runtime_error("duration_today is negative");
    // Minutes per day, kept in the same unit as the converted play time below.
    canPlayTime = isHoliday ? 180 : 90;
    const int32_t minutes = Utility::Timer::MillisecondToMinute(std::min(durationToday, kMillisecondsPerDay));
    // Despite its name the flag is false until the first usable reply and true from then on, so
    // the tip is sent once. With 30 minutes played on an ordinary day it reports 90 - 30 = 60;
    // past the limit the number is zero or negative, and the quit event below follows in the same
    // call.
    if (!isFirstGet) {
      AddText("第一次运行");
      std::unique_ptr<VerifiedTipsArgs> e = ReferencePool::Acquire<VerifiedTipsArgs>();
      e->Fill(canPlayTime - minutes, isHoliday);
      Fire(std::move(e));
      isFirstGet = true;
    }
    // Reaching the limit exactly counts: 90 of 90 minutes ends the game. Nothing records that the
    // event was sent, so later polls fire it again while the limit is exceeded, and listeners must
    // cope with repeats.
    if (minutes >= canPlayTime) {
      AddText("到时间上限,弹出退出弹窗");
      std::unique_ptr<VerifiedQuitGameArgs> e = ReferencePool::Acquire<VerifiedQuitGameArgs>();
      e->Fill(true, std::string());
      Fire(std::move(e));
    }
    return true;
  } catch (...) {
    engine::Log::Write(engine::LogLevel::Error, "error:" + Redact(CurrentExceptionMessage()));
    return false;
  }
}

// Takes over the event and passes it on to the event component. Without that component the event
// is destroyed here and its result lost, which is why this is logged as an error.
void AntiaddictionComponent::Fire(std::unique_ptr<GlobalEventArgs> e) {
  engine::Ref<EventComponent> events = GameEntry::Event();
  if (!events) {
    engine::Log::Error("AntiaddictionComponent: the event component is missing; a result is lost");
    return;
  }
  events->Fire(this, std::move(e));
}

void AntiaddictionComponent::FireFailed() { Fire(ReferencePool::Acquire<VerifiedFailedEventArgs>()); }

// Masks the name being checked and the kept identity number, each as it stands and URL-escaped,
// because an error text may quote the request's URL. ReplaceAll skips an empty one, so a value not
// yet set changes nothing.
std::string AntiaddictionComponent::Redact(std::string line) const {
  for (const std::string* secret : {&m_CheckingName, &m_IdentityNum}) {
    ReplaceAll(line, *secret, "***");
    ReplaceAll(line, engine::Http::EscapeURL(*secret), "***");
  }
  return line;
}

void AntiaddictionComponent::LoadScene() {
  // The panel is shown just when the checks are on; Start relies on this by clearing m_Enable
  // first.
  ShowLoadingPanel(m_Enable);
  engine::Engine* eng = engine::Engine::TryGet();
  if (!eng || !eng->LoadScene(kGameSceneIndex)) {
    LogWarning("The game's scene must be at index 1 of the build: no scene is registered at index 1");
    return;
  }
  // Set when the engine has accepted the load, so a missing scene leaves it false.
  m_GameSceneRequested = true;
}

// True from the moment the load was accepted, not from its end, and also when the game scene is
// already active without a request from here.
bool AntiaddictionComponent::IsGameSceneLoaded() const {
  engine::Engine* eng = engine::Engine::TryGet();
  return m_GameSceneRequested || (eng && eng->GetActiveSceneIndex() == kGameSceneIndex);
}

void AntiaddictionComponent::ShowLoadingPanel(bool show) {
  if (Panel_Loading) Panel_Loading->SetActive(show);
}

// The log canvas is the text's grandparent. If either level is missing nothing is switched.
void AntiaddictionComponent::CanvasLogEnable(bool enable) {
  if (!text) return;
  engine::Node* parent = text->GetNode()->GetParent();
  engine::Node* grandparent = parent ? parent->GetParent() : nullptr;
  if (grandparent) grandparent->SetActive(enable);
}

std::string AntiaddictionComponent::GetLogText() const { return m_LogText; }

// Adds a line to the log and copies the whole log to the screen text, if there is one. A log that
// is empty or one character long equals its own one-character prefix and is replaced by the new
// value rather than extended.
void AntiaddictionComponent::AddText(const std::string& value) {
  // More than one character already: append on a new line.
  if (Utf8Prefix(m_LogText, 1).size() < m_LogText.size()) {
    m_LogText += "\r\n" + value;
  } else {
    m_LogText = value;
  }
  if (text) text->SetText(m_LogText);
}

// Forgets the stored verification and saves at once, so the next CheckVerifiedState finds no
// earlier result.
void AntiaddictionComponent::DeleteKey() {
  engine::PlayerPrefs::DeleteKey(AntiaddictionConstant::Data::IsVerifiedKey);
  engine::PlayerPrefs::DeleteKey(AntiaddictionConstant::Data::IdentityNum);
  engine::PlayerPrefs::DeleteKey(AntiaddictionConstant::Data::UserName);
  engine::PlayerPrefs::Save();
  LogInfo("清空实名认证数据成功");
  AddText("清空实名认证数据成功");
}

// Whole years lived, one fewer while this year's birthday is still ahead. Born 2006-05-10, a
// person is 17 on 2024-05-09 and 18 a day later.
int32_t AntiaddictionComponent::AgeInYears(const CalendarDate& birthday, const CalendarDate& today) {
  int32_t years = today.year - birthday.year;
  if (today.month < birthday.month || (today.month == birthday.month && today.day < birthday.day)) --years;
  return years;
}

// Reads year, month and day in that order, either separated by '-', '/' or '.' or as eight digits
// in a row, and ignores a time that follows a space or 'T'. "2006/5/10 00:00" gives 2006, 5, 10.
// On failure out is not touched.
bool AntiaddictionComponent::ParseBirthday(const std::string& textValue, CalendarDate& out) {
  std::vector<int32_t> parts;
  std::string digits;
  for (char c : textValue) {
    if (c >= '0' && c <= '9') {
      // Eight digits per part at most, which keeps std::stoi within range.
      if (digits.size() >= 8) return false;
      digits += c;
    } else if (c == '-' || c == '/' || c == '.') {
      if (digits.empty()) return false;
      parts.push_back(std::stoi(digits));
      digits.clear();
    } else if (c == ' ' || c == 'T') {
      break;  // a time part follows
    } else {
      return false;
    }
  }
  // The last part has no separator behind it and is added here. A lone run of eight digits is cut
  // 4-2-2, so "20060510" becomes 2006, 5 and 10.
  if (!digits.empty()) {
    if (parts.empty() && digits.size() == 8) {
      parts = {std::stoi(digits.substr(0, 4)), std::stoi(digits.substr(4, 2)), std::stoi(digits.substr(6, 2))};
    } else {
      parts.push_back(std::stoi(digits));
    }
  }
  if (parts.size() != 3) return false;
  const CalendarDate date{parts[0], parts[1], parts[2]};
  // The month is checked before the day, since DaysInMonth indexes its table with it.
  if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12) return false;
  if (date.day < 1 || date.day > DaysInMonth(date.year, date.month)) return false;
  out = date;
  return true;
}

}  // namespace platform
