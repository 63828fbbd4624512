/*
 * Checks how events are subscribed, queued, delivered and recycled, first on a bare pool and then
 * through the hub's event component. In the bare tests Fire only queues, a hand-called Update
 * delivers, and FireNow delivers before it returns; listeners write down what reaches them and can
 * run extra code in the middle of a delivery. The component tests let engine frames drive the
 * pool, so they measure the frame in which an event arrives. Event records come from the reference
 * pool and go back to it after delivery, which some tests follow by counting the spare ones.
 */
#include <thread>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "platform/base/ComponentCenter.h"
#include "platform/base/EventComponent.h"
#include "platform/base/GameEntry.h"
#include "tests/platform/PlatformTest.h"

namespace {

using platform::EventIdFor;
using platform::EventPool;
using platform::GlobalEventArgs;
using platform::ReferencePool;
using platformtest::PlatformTest;
using Handler = platform::EventHandler<GlobalEventArgs>;

// The id comes from the type, so handlers for PingArgs and PongArgs are kept apart although both
// carry the same data. Clear empties the text when the record is recycled, so a reused one does
// not bring old text along.
struct PingArgs : GlobalEventArgs {
  static inline const int32_t EventId = EventIdFor<PingArgs>();
  int32_t Id() const override { return EventId; }
  void Clear() override { text.clear(); }
  std::string text;
};

struct PongArgs : GlobalEventArgs {
  static inline const int32_t EventId = EventIdFor<PongArgs>();
  int32_t Id() const override { return EventId; }
  void Clear() override { text.clear(); }
  std::string text;
};

// The text is set after Acquire because the record may be a recycled one that was cleared on its
// way back.
template <class T>
std::unique_ptr<T> Make(const std::string& text) {
  std::unique_ptr<T> e = ReferencePool::Acquire<T>();
  e->text = text;
  return e;
}

// The prefix shows which concrete type arrived, since the handlers see only the base class.
std::string TextOf(GlobalEventArgs& e) {
  if (auto* ping = dynamic_cast<PingArgs*>(&e)) return "ping:" + ping->text;
  if (auto* pong = dynamic_cast<PongArgs*>(&e)) return "pong:" + pong->text;
  return "?";
}

// A plain listener that writes down what reaches it.
struct Listener {
  std::vector<std::string> got;
  // Optional code run inside OnEvent, used to fire further events or to throw during a delivery.
  std::function<void(GlobalEventArgs&)> extra;
  // The event is noted before extra runs, so a handler that throws still leaves its entry in got.
  void OnEvent(engine::Object*, GlobalEventArgs& e) {
    got.push_back(TextOf(e));
    if (extra) extra(e);
  }
  void OnOther(engine::Object*, GlobalEventArgs& e) { got.push_back("other " + TextOf(e)); }
  // Builds a new handler object on each call; tests rely on two such objects being equal when
  // target and method are the same.
  Handler Main() { return Handler::Of(this, &Listener::OnEvent); }
  Handler Second() { return Handler::Of(this, &Listener::OnOther); }
};

class EventPoolTest : public PlatformTest {
 protected:
  // Counts spare records filed under GlobalEventArgs, not under PingArgs or PongArgs. Tests
  // compare it with absolute numbers, so they need a reference pool that starts without such
  // records.
  int32_t SpareRecords() {
    return ReferencePool::GetReferenceCollection(platform::TypeFullName<GlobalEventArgs>())->GetUnusedReferenceCount();
  }
  // Separate from the hub's pool: nothing is delivered from it until a test calls Update or
  // FireNow.
  EventPool<GlobalEventArgs> pool;
  Listener listener;
};

TEST_F(EventPoolTest, SubscriptionMisuseIsRefusedWithItsMessage) {
  struct Case {
    std::function<void()> call;
    const char* message;
  };
  // The cases share one pool and run in order; the last one makes its own valid subscription
  // first, so just the second call is refused.
  const Case cases[] = {
      {[&] { EXPECT_FALSE(pool.Check(PingArgs::EventId, Handler())); }, "事件处理方法为空"},
      {[&] { pool.Subscribe(PingArgs::EventId, Handler()); }, "事件处理方法为空，无法订阅"},
      {[&] { pool.Unsubscribe(PingArgs::EventId, Handler()); }, "事件处理方法为空，无法取消订阅"},
      {[&] {
         pool.Subscribe(PingArgs::EventId, listener.Main());
         pool.Subscribe(PingArgs::EventId, listener.Main());
       },
       "要订阅事件的处理方法已存在"},
  };
  for (const Case& c : cases) {
    ClearLog();
    c.call();
    EXPECT_EQ(CountExact(c.message), 1) << c.message;
    // Counts errors of any text, so the valid Subscribe in the last case must not log one either.
    EXPECT_EQ(CountAtLeast(engine::LogLevel::Error), 1) << c.message;
  }
  // The duplicate was not added: one call per event.
  EXPECT_EQ(pool.Count(PingArgs::EventId), 1);
  pool.FireNow(nullptr, Make<PingArgs>("a"));
  EXPECT_EQ(listener.got, (std::vector<std::string>{"ping:a"}));
}

TEST_F(EventPoolTest, HandlersAreEqualBySameTargetAndMethod) {
  Listener other;
  pool.Subscribe(PingArgs::EventId, listener.Main());
  EXPECT_TRUE(pool.Check(PingArgs::EventId, listener.Main()));
  EXPECT_FALSE(pool.Check(PingArgs::EventId, listener.Second()));
  EXPECT_FALSE(pool.Check(PingArgs::EventId, other.Main()));
  EXPECT_FALSE(pool.Check(PongArgs::EventId, listener.Main()));
  // The same method on another target, and another method on the same target, both count as new
  // handlers, which brings the total to three.
  pool.Subscribe(PingArgs::EventId, other.Main());
  pool.Subscribe(PingArgs::EventId, listener.Second());
  // Removing one that is not there changes nothing.
  pool.Unsubscribe(PingArgs::EventId, Handler::Of(&other, &Listener::OnOther));
  pool.Unsubscribe(PongArgs::EventId, listener.Main());
  EXPECT_EQ(pool.Count(PingArgs::EventId), 3);
  pool.FireNow(nullptr, Make<PingArgs>("x"));
  // Handlers run in the order they were subscribed: Main first, then Second.
  EXPECT_EQ(listener.got, (std::vector<std::string>{"ping:x", "other ping:x"}));
  EXPECT_EQ(other.got, (std::vector<std::string>{"ping:x"}));
  EXPECT_EQ(CountAtLeast(engine::LogLevel::Warning), 0);
}

TEST_F(EventPoolTest, EmptyChainIsLoggedAndNeverSubscribedIsSilent) {
  pool.Subscribe(PingArgs::EventId, listener.Main());
  // Removing the last handler leaves the id known with an empty chain, which is logged on
  // delivery; an id that was never subscribed is dropped silently.
  pool.Unsubscribe(PingArgs::EventId, listener.Main());
  pool.Fire(nullptr, Make<PingArgs>("late"));
  pool.Update(0.0f, 0.0f);
  EXPECT_EQ(CountExact("事件没有对应处理方法：" + std::to_string(PingArgs::EventId)), 1);
  // The record is recycled even though no handler took it.
  EXPECT_EQ(SpareRecords(), 1);

  ClearLog();
  pool.Fire(nullptr, Make<PongArgs>("nobody"));
  pool.Update(0.0f, 0.0f);
  EXPECT_TRUE(Lines().empty());
  // The silent case recycles its record too, so the count goes from 1 to 2.
  EXPECT_EQ(SpareRecords(), 2);
}

TEST_F(EventPoolTest, DeliveredRecordsAreFiledUnderTheBaseClass) {
  pool.Subscribe(PingArgs::EventId, listener.Main());
  std::unique_ptr<PingArgs> record = Make<PingArgs>("once");
  // Kept only to compare addresses, because FireNow takes over ownership of the record.
  PingArgs* raw = record.get();
  pool.FireNow(nullptr, std::move(record));
  EXPECT_EQ(SpareRecords(), 1);
  // Cleared on the way back, and not handed out again for the concrete class.
  std::unique_ptr<PingArgs> next = ReferencePool::Acquire<PingArgs>();
  EXPECT_NE(next.get(), raw);
  std::unique_ptr<GlobalEventArgs> back = ReferencePool::Acquire<GlobalEventArgs>();
  // Acquiring the base class hands out the very record that was delivered, so its real type is
  // still PingArgs and the cast below is valid.
  ASSERT_EQ(back.get(), raw);
  EXPECT_EQ(static_cast<PingArgs*>(back.get())->text, "");
}

TEST_F(EventPoolTest, EventsFiredDuringDeliveryJoinTheSamePass) {
  pool.Subscribe(PingArgs::EventId, listener.Main());
  pool.Subscribe(PongArgs::EventId, listener.Main());
  listener.extra = [&](GlobalEventArgs& e) {
    auto* ping = dynamic_cast<PingArgs*>(&e);
    // Limited to the text "a", so neither "b" nor the nested pong fires again and the pass comes
    // to an end.
    if (ping && ping->text == "a") pool.Fire(nullptr, Make<PongArgs>("from a"));
  };
  pool.Fire(nullptr, Make<PingArgs>("a"));
  pool.Fire(nullptr, Make<PingArgs>("b"));
  pool.Update(0.0f, 0.0f);
  // The new event goes to the back of the queue: "b" was already waiting and is delivered before
  // it.
  EXPECT_EQ(listener.got, (std::vector<std::string>{"ping:a", "ping:b", "pong:from a"}));
  EXPECT_EQ(pool.GetEventCount(), 0);
}

TEST_F(EventPoolTest, FireNowInsideAHandlerDeliversBeforeItReturns) {
  std::vector<std::string> order;
  pool.Subscribe(PongArgs::EventId, listener.Main());
  // Second does not run extra, so this handler adds nothing to order; the two entries come from
  // the pong handler and from outer.
  pool.Subscribe(PingArgs::EventId, listener.Second());
  listener.extra = [&](GlobalEventArgs&) { order.push_back("pong handled"); };
  Listener outer;
  outer.extra = [&](GlobalEventArgs&) {
    pool.FireNow(nullptr, Make<PongArgs>("inner"));
    order.push_back("ping handler returns");
  };
  pool.Subscribe(PingArgs::EventId, outer.Main());
  pool.Fire(nullptr, Make<PingArgs>("outer"));
  pool.Update(0.0f, 0.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"pong handled", "ping handler returns"}));
}

TEST_F(EventPoolTest, AFailingHandlerEndsThePass) {
  Listener after;
  listener.extra = [](GlobalEventArgs& e) {
    // Thrown for "bad" alone, so the same handlers can take "good" in the next pass.
    if (dynamic_cast<PingArgs&>(e).text == "bad") throw std::runtime_error("boom");
  };
  pool.Subscribe(PingArgs::EventId, listener.Main());
  pool.Subscribe(PingArgs::EventId, after.Main());
  pool.Fire(nullptr, Make<PingArgs>("bad"));
  pool.Fire(nullptr, Make<PingArgs>("good"));
  // The exception does not leave Update. It is logged, the remaining handler for "bad" is skipped,
  // and "good" stays queued.
  pool.Update(0.0f, 0.0f);
  EXPECT_EQ(listener.got, (std::vector<std::string>{"ping:bad"}));
  EXPECT_TRUE(after.got.empty());
  EXPECT_TRUE(LoggedContaining("boom", engine::LogLevel::Error));
  EXPECT_EQ(pool.GetEventCount(), 1);
  // The record whose handler threw is not filed as a spare one.
  EXPECT_EQ(SpareRecords(), 0);
  // The next pass carries on with the event that was left over, and both handlers are still
  // subscribed.
  pool.Update(0.0f, 0.0f);
  EXPECT_EQ(after.got, (std::vector<std::string>{"ping:good"}));
}

TEST_F(EventPoolTest, ShutdownDropsQueueAndHandlers) {
  pool.Subscribe(PingArgs::EventId, listener.Main());
  pool.Fire(nullptr, Make<PingArgs>("lost"));
  pool.Shutdown();
  EXPECT_EQ(pool.GetEventCount(), 0);
  EXPECT_FALSE(pool.Check(PingArgs::EventId, listener.Main()));
  pool.Fire(nullptr, Make<PingArgs>("after"));
  pool.Update(0.0f, 0.0f);
  EXPECT_TRUE(listener.got.empty());
  // After Shutdown the id counts as never subscribed, so a late event is dropped without the
  // empty-chain message.
  EXPECT_TRUE(Lines().empty());
}

// ---- through the event component and the frame ----

// Writes down the frame in which each event arrives.
class Receiver : public engine::Component {
  ENGINE_COMPONENT_NO_FIELDS(Receiver, engine::Component)

 public:
  // The sender is kept as a bare pointer, so tests can tell a null sender from a live one.
  void OnPing(engine::Object* sender, GlobalEventArgs& e) {
    arrivals.push_back({engine::Time::GetFrameCount(), TextOf(e), sender});
  }
  struct Arrival {
    int32_t frame;
    std::string text;
    engine::Object* sender;
  };
  std::vector<Arrival> arrivals;
};

// Fires one event from its Update in a chosen frame, queued or at once.
class Sender : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(Sender, engine::Behaviour)

 public:
  void Update() override {
    // Compared for equality, so it fires in one frame only; a frame number that has already passed
    // would never match.
    if (engine::Time::GetFrameCount() != fireFrame) return;
    std::unique_ptr<PingArgs> e = Make<PingArgs>(now ? "now" : "queued");
    if (now) {
      platform::GameEntry::Event()->FireNow(this, std::move(e));
      // Read straight after FireNow: an arrival at this point proves that the handler ran inside
      // the call. It needs receiver to be set.
      deliveredBeforeReturn = !receiver->arrivals.empty();
    } else {
      platform::GameEntry::Event()->Fire(this, std::move(e));
    }
  }
  int32_t fireFrame = 3;
  bool now = false;
  bool deliveredBeforeReturn = false;
  Receiver* receiver = nullptr;
};

class EventComponentTest : public EventPoolTest {
 protected:
  // The hub must be created before the Subscribe at the end, which goes through
  // GameEntry::Event().
  void SetUp() override {
    EventPoolTest::SetUp();
    platform::CreateComponentCenter();
    engine::Node* node = engine::Node::Create("Listener");
    receiver = node->AddComponent<Receiver>();
    sender = node->AddComponent<Sender>();
    sender->receiver = receiver;
    platform::GameEntry::Event()->Subscribe(PingArgs::EventId, Handler::Of(receiver, &Receiver::OnPing));
  }
  Receiver* receiver = nullptr;
  Sender* sender = nullptr;
};

TEST_F(EventComponentTest, QueuedEventsArriveNextFrameAndFireNowAtOnce) {
  struct Case {
    bool now;
    int32_t expectedFrame;
  };
  // The event is fired three frames after base. A queued one waits for the next frame's tick and
  // arrives at 3 + 1 = 4, while FireNow arrives at 3. The queued case goes first, while
  // deliveredBeforeReturn still has its initial false.
  for (const Case& c : {Case{false, 4}, Case{true, 3}}) {
    receiver->arrivals.clear();
    sender->now = c.now;
    sender->fireFrame = engine::Time::GetFrameCount() + 3;
    const int32_t base = engine::Time::GetFrameCount();
    Frames(6);
    ASSERT_EQ(receiver->arrivals.size(), 1u) << c.now;
    EXPECT_EQ(receiver->arrivals[0].frame - base, c.expectedFrame) << c.now;
    EXPECT_EQ(receiver->arrivals[0].sender, sender);
    EXPECT_EQ(sender->deliveredBeforeReturn, c.now);
  }
}

TEST_F(EventComponentTest, EventsFiredFromAnotherThreadArriveInTheNextTick) {
  std::thread worker([] { platform::GameEntry::Event()->Fire(nullptr, Make<PingArgs>("worker")); });
  // Joining first makes sure that the event is in the queue before the checks, so an empty
  // arrivals list means that Fire did not deliver on the worker thread.
  worker.join();
  EXPECT_TRUE(receiver->arrivals.empty());
  EXPECT_EQ(platform::GameEntry::Event()->GetEventCount(), 1);
  Frames(1);
  ASSERT_EQ(receiver->arrivals.size(), 1u);
  EXPECT_EQ(receiver->arrivals[0].text, "ping:worker");
}

TEST_F(EventComponentTest, DestroyedTargetsAndSendersAreSafe) {
  engine::Node* temp = engine::Node::Create("Temp");
  Receiver* gone = temp->AddComponent<Receiver>();
  platform::GameEntry::Event()->Subscribe(PingArgs::EventId, Handler::Of(gone, &Receiver::OnPing));
  platform::GameEntry::Event()->Fire(temp, Make<PingArgs>("x"));
  // Destroyed while the event is still queued, so delivery meets both a dead sender and a dead
  // handler target.
  engine::Object::DestroyImmediate(temp);
  Frames(1);
  // The live receiver got it with a null sender; the destroyed one was skipped.
  ASSERT_EQ(receiver->arrivals.size(), 1u);
  EXPECT_EQ(receiver->arrivals[0].sender, nullptr);
}

}  // namespace
