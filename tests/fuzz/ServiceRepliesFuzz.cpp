// The web services' replies as the real-name check and the play-time polls read them. The
// same bytes go to both readers, each on a fresh component: as the ID-card service's reply
// to a check, and as the play-time service's reply to a run's first poll and to a later one.
// A refused reply leaves what is stored and what the run knows as it was and is announced
// as a failure (the check) or not at all (a poll); a reply that is read gives a state the
// age and the limits allow. Neither reply is written back by the game, so nothing
// round-trips.
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "platform/antiaddiction/AntiaddictionComponent.h"
#include "platform/antiaddiction/VerifiedEvents.h"
#include "platform/base/EventComponent.h"
#include "platform/base/GameEntry.h"
#include "platform/base/ReferencePool.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/ScratchFolder.h"

namespace {

using platform::AntiaddictionComponent;
using platform::GlobalEventArgs;

constexpr const char* kIsVerified = "IsVerified5";
constexpr const char* kIdentityNum = "IdentityNum5";
constexpr const char* kNumber = "110101201203070014";
constexpr const char* kEarlierNumber = "110101199003071234";
// A poll that reads: a weekday, play allowed, 30 minutes played.
constexpr const char* kReadablePoll = R"({"is_holiday":0,"can_play":1,"content":{"duration_today":1800000}})";
constexpr platform::CalendarDate kToday{2026, 12, 30};
constexpr int32_t kMinutesPerDay = 24 * 60;

struct Seen {
  int32_t failed = 0;
  int32_t adult = 0;
  int32_t underage = 0;
  int32_t tips = 0;
  int32_t timeUp = 0;
  int32_t curfew = 0;
  int32_t leftTime = 0;
  bool holiday = false;

  int32_t Total() const { return failed + adult + underage + tips + timeUp + curfew; }
};

Seen& Events() {
  static Seen seen;
  return seen;
}

void OnFailed(engine::Object*, GlobalEventArgs&) { ++Events().failed; }
void OnAdult(engine::Object*, GlobalEventArgs&) { ++Events().adult; }
void OnUnderage(engine::Object*, GlobalEventArgs&) { ++Events().underage; }
void OnTips(engine::Object*, GlobalEventArgs& e) {
  const auto& tips = static_cast<const platform::VerifiedTipsArgs&>(e);
  ++Events().tips;
  Events().leftTime = tips.GetLeftTime();
  Events().holiday = tips.GetIsHoliday();
}
void OnQuit(engine::Object*, GlobalEventArgs& e) {
  const auto& quit = static_cast<const platform::VerifiedQuitGameArgs&>(e);
  ++(quit.IsOnlineTimeup ? Events().timeUp : Events().curfew);
}

engine::Ref<platform::EventComponent>& Hub() {
  static engine::Ref<platform::EventComponent> events;
  return events;
}

// What was fired, delivered now and counted from nothing.
Seen Deliver() {
  Events() = Seen();
  Hub()->OnUpdate(0.0f, 0.0f);
  // Delivered records are filed under their base class, where no Acquire of a record class
  // takes them again: dropped here, or they pile up input after input.
  platform::ReferencePool::RemoveAll<GlobalEventArgs>();
  return Events();
}

// A component of its own for one reply: nothing of an earlier input carries over.
class Checker {
 public:
  Checker() : node(engine::Node::Create("ServiceReplies")) {
    anti = node->AddComponent<AntiaddictionComponent>();
  }
  ~Checker() {
    engine::Scheduler::CancelInvoke(anti.Get());
    engine::Object::DestroyImmediate(node.Get());
  }
  Checker(const Checker&) = delete;
  Checker& operator=(const Checker&) = delete;

  AntiaddictionComponent* operator->() const { return anti.Get(); }

 private:
  engine::Ref<engine::Node> node;
  engine::Ref<AntiaddictionComponent> anti;
};

void CheckIdCardReply(const std::string& reply) {
  // A user not yet verified, with a number left from an earlier check.
  engine::PlayerPrefs::SetInt(kIsVerified, 0);
  engine::PlayerPrefs::SetString(kIdentityNum, kEarlierNumber);
  Checker anti;
  Deliver();

  const std::optional<platform::CalendarDate> birthday = anti->ReadIdCardReply(reply);
  if (birthday) anti->StoreVerifiedIdentity(kNumber, *birthday);
  const Seen seen = Deliver();
  const int32_t state = engine::PlayerPrefs::GetInt(kIsVerified, -1);
  const std::string number = engine::PlayerPrefs::GetString(kIdentityNum, "");

  SP_FUZZ_CHECK(seen.Total() == 1);
  if (seen.failed == 1) {
    SP_FUZZ_CHECK(state == 0);
    SP_FUZZ_CHECK(number == kEarlierNumber);
    SP_FUZZ_CHECK(anti->GetIdentityNum().empty());
  } else {
    SP_FUZZ_CHECK(birthday.has_value());
    // Only a birthday that is a real date, and not after today, verifies anyone.
    const platform::CalendarDate& born = *birthday;
    SP_FUZZ_CHECK(born.month >= 1 && born.month <= 12 && born.day >= 1 && born.day <= 31);
    SP_FUZZ_CHECK(AntiaddictionComponent::AgeInYears(born, kToday) >= 0);
    SP_FUZZ_CHECK(state == (seen.adult == 1 ? 2 : 1));
    SP_FUZZ_CHECK(number == kNumber);
    SP_FUZZ_CHECK(anti->GetIdentityNum() == kNumber);
  }
}

// One poll of a verified minor, on a component that has or has not read a poll before.
void CheckPollReply(const std::string& reply, bool afterReadablePoll) {
  engine::PlayerPrefs::SetInt(kIsVerified, 1);
  engine::PlayerPrefs::SetString(kIdentityNum, kNumber);
  Checker anti;
  if (afterReadablePoll) {
    SP_FUZZ_CHECK(anti->ReadOnlineTimeReply(kReadablePoll));
    SP_FUZZ_CHECK(anti->GetIsFirstGet() && anti->GetCanPlayTime() == 90);
  }
  Deliver();
  const bool firstBefore = anti->GetIsFirstGet();
  const int32_t limitBefore = anti->GetCanPlayTime();

  const bool read = anti->ReadOnlineTimeReply(reply);
  const Seen seen = Deliver();
  // Whatever the reply, the child stays a verified minor.
  SP_FUZZ_CHECK(engine::PlayerPrefs::GetInt(kIsVerified, -1) == 1);
  SP_FUZZ_CHECK(engine::PlayerPrefs::GetString(kIdentityNum, "") == kNumber);
  SP_FUZZ_CHECK(seen.failed + seen.adult + seen.underage == 0);
  if (!read) {
    SP_FUZZ_CHECK(seen.Total() == 0);
    SP_FUZZ_CHECK(anti->GetIsFirstGet() == firstBefore);
    SP_FUZZ_CHECK(anti->GetCanPlayTime() == limitBefore);
    return;
  }
  if (seen.curfew > 0) {
    SP_FUZZ_CHECK(seen.Total() == 1 && seen.curfew == 1);
    SP_FUZZ_CHECK(anti->GetIsFirstGet() == firstBefore);
    SP_FUZZ_CHECK(anti->GetCanPlayTime() == limitBefore);
    return;
  }
  const int32_t limit = anti->GetCanPlayTime();
  SP_FUZZ_CHECK(limit == 90 || limit == 180);
  SP_FUZZ_CHECK(anti->GetIsFirstGet());
  SP_FUZZ_CHECK(seen.tips == (firstBefore ? 0 : 1));
  SP_FUZZ_CHECK(seen.timeUp <= 1);
  if (seen.tips == 1) {
    SP_FUZZ_CHECK(seen.holiday == (limit == 180));
    // Time played is never negative nor more than the day: what is left is at most the
    // day's limit and at least the limit less a day; at or below zero the time is up.
    SP_FUZZ_CHECK(seen.leftTime <= limit && seen.leftTime >= limit - kMinutesPerDay);
    SP_FUZZ_CHECK((seen.leftTime <= 0) == (seen.timeUp == 1));
  }
}

void Run(fuzz::Input input) {
  const std::string reply = fuzz::AsText(input);
  CheckIdCardReply(reply);
  CheckPollReply(reply, false);
  CheckPollReply(reply, true);
  // The engine keeps every new component for its start in the next frame: one frame lets
  // it forget the destroyed ones.
  engine::Engine::Get().RunFrame();
}

void SetUp() {
  // An engine of its own on a scratch folder: a verification saves the preferences.
  static fuzz::ScratchFolder folder("replies");
  static std::unique_ptr<engine::Engine> eng = folder.NewEngine();
  // A fixed today: the ages the birthdays give do not change with the day of the run.
  engine::LocalDateTime today;
  today.year = kToday.year;
  today.month = kToday.month;
  today.day = kToday.day;
  today.hour = 10;
  engine::Time::SetLocalNowOverride([today] { return today; });

  if (!Hub()) {
    engine::Node* node = engine::Node::Create("ServiceRepliesEvents");
    Hub() = node->AddComponent<platform::EventComponent>();
    using Handler = platform::EventComponent::Handler;
    Hub()->Subscribe(platform::VerifiedFailedEventArgs::EventId, Handler::Of(&OnFailed));
    Hub()->Subscribe(platform::VerifiedAdultEventArgs::EventId, Handler::Of(&OnAdult));
    Hub()->Subscribe(platform::VerifiedUnderageEventArgs::EventId, Handler::Of(&OnUnderage));
    Hub()->Subscribe(platform::VerifiedTipsArgs::EventId, Handler::Of(&OnTips));
    Hub()->Subscribe(platform::VerifiedQuitGameArgs::EventId, Handler::Of(&OnQuit));
  }
  platform::GameEntry::SetEvent(Hub());
}

}  // namespace

SP_FUZZ_TARGET(service_replies, Run, SetUp);
