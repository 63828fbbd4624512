// Binding, unbinding and firing on an event object, with re-entrant handlers and targets
// that go away.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EventObject.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "tests/core/CoreTest.h"
#include "tests/core/EventTestListener.h"

namespace {

using core::BaseEvent;
using core::EventObject;
using core::MakeHandler;

using coretest::Listener;

// The fixture supplies the journal that listeners write their names to when called. Take() hands
// over what was written since the previous Take(), so each comparison covers the latest fires
// alone.
class EventObjectTest : public coretest::JournalTest {};

// Handlers are equal when target and method match, not when they are the same object: a.Handler()
// is made anew for each call here and the second one is still refused.
TEST_F(EventObjectTest, BindRefusesAnEqualHandlerAndOneFireCallsItOnce) {
  EventObject source;
  Listener a("A", journal);
  EXPECT_TRUE(source.Bind("e", a.Handler()));
  EXPECT_FALSE(source.Bind("e", a.Handler()));
  // Another method of the same target is another handler.
  EXPECT_TRUE(source.Bind("e", MakeHandler(&a, &Listener::Other)));
  EXPECT_TRUE(source.Fire(BaseEvent("e")));
  EXPECT_EQ(Take(), (std::vector<std::string>{"A", "A.other"}));
}

// The check for duplicates works per event name, so one handler may be bound under several names.
TEST_F(EventObjectTest, OneHandlerOnTwoNamesIsCalledOncePerName) {
  EventObject source;
  Listener a("A", journal);
  ASSERT_TRUE(source.Bind("x", a.Handler()));
  ASSERT_TRUE(source.Bind("y", a.Handler()));
  source.Fire(BaseEvent("x"));
  source.Fire(BaseEvent("y"));
  EXPECT_EQ(Take(), (std::vector<std::string>{"A", "A"}));
}

// Bound as B, A, C while the listeners were created as A, B, C, so the expected order can only
// come from binding.
TEST_F(EventObjectTest, HandlersRunInBindOrderAndSeeTheSender) {
  EventObject source("camera");
  Listener a("A", journal), b("B", journal), c("C", journal);
  std::vector<const EventObject*> senders;
  a.action = [&](const BaseEvent& e) { senders.push_back(e.sender.Get()); };
  source.Bind("e", b.Handler());
  source.Bind("e", a.Handler());
  source.Bind("e", c.Handler());
  BaseEvent evt("e", 0.25f);
  EXPECT_TRUE(source.Fire(evt));
  EXPECT_EQ(Take(), (std::vector<std::string>{"B", "A", "C"}));
  // Only A has an action that stores the sender, hence a single entry for three handlers called.
  EXPECT_EQ(senders, (std::vector<const EventObject*>{&source}));
  // Fire writes the sender into the caller's own event, where it can still be read after the call.
  EXPECT_EQ(evt.sender.Get(), &source);
  EXPECT_EQ(evt.SenderAs<EventObject>()->Name(), "camera");
}

TEST_F(EventObjectTest, UnbindWithAFreshEqualHandlerRemovesTheBoundOne) {
  EventObject source;
  Listener a("A", journal), b("B", journal);
  source.Bind("e", a.Handler());
  source.Bind("e", b.Handler());
  // A handler need not be stored in order to unbind it. One built again from the same target and
  // method finds the bound one.
  EXPECT_TRUE(source.UnBind("e", MakeHandler(&a, &Listener::On)));
  source.Fire(BaseEvent("e"));
  EXPECT_EQ(Take(), (std::vector<std::string>{"B"}));
}

TEST_F(EventObjectTest, UnbindOfWhatIsNotBoundAnswersFalseAndChangesNothing) {
  EventObject source;
  Listener a("A", journal), b("B", journal);
  source.Bind("e", a.Handler());
  EXPECT_FALSE(source.UnBind("e", b.Handler()));                        // other target
  EXPECT_FALSE(source.UnBind("e", MakeHandler(&a, &Listener::Other)));  // other method
  EXPECT_FALSE(source.UnBind("never", a.Handler()));                    // other name
  // The failed UnBind above must not leave an empty list behind for the unknown name.
  EXPECT_FALSE(source.HasEvent("never"));
  source.Fire(BaseEvent("e"));
  EXPECT_EQ(Take(), (std::vector<std::string>{"A"}));
}

// The result of Fire tells whether the name has a list, not whether a handler ran. After the last
// UnBind the list is empty but present, so HasEvent and Fire still answer true.
TEST_F(EventObjectTest, ANameKeepsItsEmptyListAfterItsLastHandlerGoes) {
  EventObject source;
  Listener a("A", journal);
  source.Bind("e", a.Handler());
  ASSERT_TRUE(source.UnBind("e", a.Handler()));
  EXPECT_TRUE(source.HasEvent("e"));
  EXPECT_TRUE(source.Fire(BaseEvent("e")));
  EXPECT_TRUE(Take().empty());
}

// Unlike a name with an empty list, an unknown name makes Fire answer false, and it returns
// without overwriting the sender already in the event.
TEST_F(EventObjectTest, FiringANameNeverBoundAnswersFalseAndLeavesTheSender) {
  EventObject source, earlier;
  BaseEvent evt("e");
  evt.sender = &earlier;
  EXPECT_FALSE(source.Fire(evt));
  EXPECT_EQ(evt.sender.Get(), &earlier);
}

// What a handler does during a fire, and what the two fires that follow call.
struct ReentryCase {
  const char* name;
  // Installs the action that A runs while the first fire is under way, and may bind further
  // handlers beforehand.
  std::function<void(EventObject& source, Listener& a, Listener& b, Listener& c)> arrange;
  // The expected journal of the first fire, including calls made by a fire nested inside it. The
  // next field holds that of the second fire.
  std::vector<std::string> firstFire;
  std::vector<std::string> secondFire;
};

class EventObjectReentryTest : public EventObjectTest, public ::testing::WithParamInterface<ReentryCase> {};

// Fire works on the handler list as it was when the fire began. Changes made by a handler
// therefore leave the running fire alone and show up in the next one.
TEST_P(EventObjectReentryTest, ChangesDuringAFireApplyFromTheNextFire) {
  const ReentryCase& tc = GetParam();
  EventObject source;
  Listener a("A", journal), b("B", journal), c("C", journal);
  source.Bind("e", a.Handler());
  source.Bind("e", b.Handler());
  tc.arrange(source, a, b, c);
  EXPECT_TRUE(source.Fire(BaseEvent("e")));
  EXPECT_EQ(Take(), tc.firstFire);
  // Without its action A changes nothing more, so the second fire shows exactly what the first one
  // left bound.
  a.action = nullptr;
  EXPECT_TRUE(source.Fire(BaseEvent("e")));
  EXPECT_EQ(Take(), tc.secondFire);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventObjectReentryTest,
    ::testing::Values(
        ReentryCase{"AUnbindsItself",
                    [](EventObject& s, Listener& a, Listener&, Listener&) {
                      // In the first fire B must still run although A removes itself from the list
                      // in front of it. Removing from the list being walked could skip B.
                      a.action = [&s, &a](const BaseEvent&) { s.UnBind("e", MakeHandler(&a, &Listener::On)); };
                    },
                    {"A", "B"}, {"B"}},
        ReentryCase{"AUnbindsB",
                    [](EventObject& s, Listener& a, Listener& b, Listener&) {
                      // B is unbound before its turn but is still called in this fire, giving A,
                      // B. The second fire gives A alone.
                      a.action = [&s, &b](const BaseEvent&) { s.UnBind("e", b.Handler()); };
                    },
                    {"A", "B"}, {"A"}},
        ReentryCase{"ABindsC",
                    [](EventObject& s, Listener& a, Listener&, Listener& c) {
                      // C joins while the fire is running and has to wait: A, B first, then A, B,
                      // C.
                      a.action = [&s, &c](const BaseEvent&) { s.Bind("e", c.Handler()); };
                    },
                    {"A", "B"}, {"A", "B", "C"}},
        ReentryCase{"AFiresAnotherEvent",
                    [](EventObject& s, Listener& a, Listener&, Listener& c) {
                      // C listens to another name. The nested fire runs to its end inside A's
                      // call, so C comes between A and B. In the second fire A has no action and C
                      // stays silent.
                      s.Bind("other", c.Handler());
                      a.action = [&s](const BaseEvent&) { s.Fire(BaseEvent("other")); };
                    },
                    {"A", "C", "B"}, {"A", "B"}},
        ReentryCase{"AFiresTheSameEventOnce",
                    [](EventObject& s, Listener& a, Listener&, Listener&) {
                      a.action = [&s, &a](const BaseEvent&) {
                        a.action = nullptr;
                        s.Fire(BaseEvent("e"));
                      };
                    },
                    {"A", "A", "B", "B"}, {"A", "B"}}),
    [](const ::testing::TestParamInfo<ReentryCase>& info) { return std::string(info.param.name); });

// The sender is deleted by its own first handler. Fire has to finish from what it copied, without
// touching its members after a handler returns, and still answer true.
TEST_F(EventObjectTest, AHandlerMayDeleteTheSenderAndTheOthersStillRun) {
  auto source = std::make_unique<EventObject>();
  Listener a("A", journal), b("B", journal);
  // Starts as true, so the final false proves that B ran and found the sender gone.
  bool senderSeenByB = true;
  a.action = [&](const BaseEvent&) { source.reset(); };
  b.action = [&](const BaseEvent& e) { senderSeenByB = e.sender.Get() != nullptr; };
  source->Bind("e", a.Handler());
  source->Bind("e", b.Handler());
  BaseEvent evt("e");
  EXPECT_TRUE(source->Fire(evt));
  EXPECT_EQ(Take(), (std::vector<std::string>{"A", "B"}));
  EXPECT_FALSE(senderSeenByB);
  // The event outlives its sender, and its sender handle reads as null instead of dangling.
  EXPECT_TRUE(evt.sender.IsNull());
}

// Destroy ends the event object while the C++ object lives on. From then on its name is empty, its
// lists are gone, and Bind, UnBind and Fire answer false.
TEST_F(EventObjectTest, ADestroyedEventObjectAnswersFalseAndIgnoresBind) {
  EventObject source("loader");
  Listener a("A", journal), b("B", journal);
  a.action = [&](const BaseEvent&) { source.Destroy(); };
  source.Bind("e", a.Handler());
  source.Bind("e", b.Handler());
  EXPECT_TRUE(source.Fire(BaseEvent("e")));  // the fire in progress goes on with its copy
  EXPECT_EQ(Take(), (std::vector<std::string>{"A", "B"}));

  EXPECT_TRUE(source.IsDestroyed());
  EXPECT_EQ(source.Name(), "");
  EXPECT_FALSE(source.HasEvent("e"));
  EXPECT_FALSE(source.Bind("e", b.Handler()));
  EXPECT_FALSE(source.UnBind("e", b.Handler()));
  BaseEvent evt("e");
  EXPECT_FALSE(source.Fire(evt));
  // A refused fire does not put the destroyed object into the event as its sender.
  EXPECT_TRUE(evt.sender.IsNull());
  EXPECT_TRUE(Take().empty());
}

// An exception stays inside the call of the handler that threw it: it is logged, B still runs, and
// Fire answers true.
TEST_F(EventObjectTest, AThrowingHandlerIsLoggedAndTheRestStillRun) {
  coretest::LogCapture log;
  EventObject source;
  Listener a("A", journal), b("B", journal);
  a.action = [](const BaseEvent&) { throw std::runtime_error("table row missing"); };
  source.Bind("game.parse_config", a.Handler());
  source.Bind("game.parse_config", b.Handler());
  EXPECT_TRUE(source.Fire(BaseEvent("game.parse_config")));
  EXPECT_EQ(Take(), (std::vector<std::string>{"A", "B"}));
  // Exactly one line, so the failure is reported once and the normal call of B logs nothing.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error);
  // The log line must name the event as well as the exception's own message, so that the failing
  // handler can be traced.
  EXPECT_NE(log.lines[0].text.find("game.parse_config"), std::string::npos);
  EXPECT_NE(log.lines[0].text.find("table row missing"), std::string::npos);
}

TEST_F(EventObjectTest, AHandlerOfADeletedPlainTargetIsNeverCalled) {
  EventObject source;
  auto a = std::make_unique<Listener>("A", journal);
  Listener b("B", journal);
  // A copy taken while the target lives, used afterwards to ask IsAlive and to try binding again.
  core::EventObjectHandler stale = a->Handler();
  source.Bind("e", stale);
  source.Bind("e", b.Handler());
  // Nothing is unbound here. The dead target is noticed when the event is fired.
  a.reset();
  EXPECT_FALSE(stale.IsAlive());
  EXPECT_TRUE(source.Fire(BaseEvent("e")));
  EXPECT_EQ(Take(), (std::vector<std::string>{"B"}));
  // Nor can it be bound again.
  EXPECT_FALSE(source.Bind("e", stale));
}

TEST_F(EventObjectTest, AHandlerOfAnExpiredSharedTargetIsNeverCalled) {
  // Not a Trackable, so its lifetime is followed through the shared pointer. The counter lives
  // outside the object so that it can be read after the object is gone.
  struct Owned {
    int* calls;
    void On(const BaseEvent&) { ++*calls; }
  };
  int calls = 0;
  EventObject source;
  auto owned = std::make_shared<Owned>(Owned{&calls});
  ASSERT_TRUE(source.Bind("e", MakeHandler(owned, &Owned::On)));
  EXPECT_FALSE(source.Bind("e", MakeHandler(owned, &Owned::On)));
  source.Fire(BaseEvent("e"));
  EXPECT_EQ(calls, 1);
  // Dropping the test's pointer must be enough to end the target, so a bound handler may not keep
  // it alive. If it did, the fire below would raise calls to 2.
  owned.reset();
  EXPECT_TRUE(source.Fire(BaseEvent("e")));
  EXPECT_EQ(calls, 1);
}

TEST_F(EventObjectTest, AnEmptyHandlerIsNeverBound) {
  EventObject source;
  // A null pointer that still has a type, so that MakeHandler can be called with it like with a
  // real listener.
  Listener* nobody = nullptr;
  EXPECT_FALSE(source.Bind("e", core::EventObjectHandler()));
  EXPECT_FALSE(source.Bind("e", MakeHandler(nobody, &Listener::On)));
  // Both refusals must leave no list behind for the name.
  EXPECT_FALSE(source.HasEvent("e"));
}

// A handler bound through a base-class method is the same handler whichever pointer made it.
struct BaseListener : core::Trackable {
  // On is virtual and counts into baseCalls here, so the test can tell whether the base version or
  // the override was reached.
  virtual ~BaseListener() = default;
  virtual void On(const BaseEvent&) { ++baseCalls; }
  int baseCalls = 0;
};
struct DerivedListener : BaseListener {
  void On(const BaseEvent&) override { ++derivedCalls; }
  int derivedCalls = 0;
};

// The handler is made from the base method, but the call goes through virtual dispatch and reaches
// the override: derivedCalls becomes 1 and baseCalls stays 0.
TEST_F(EventObjectTest, AVirtualMethodHandlerCallsTheOverrideAndComparesEqual) {
  EventObject source;
  DerivedListener d;
  ASSERT_TRUE(source.Bind("e", MakeHandler(&d, &BaseListener::On)));
  // The same object seen through a base pointer gives an equal handler, so binding is refused
  // here, and for the same reason the UnBind at the end succeeds.
  EXPECT_FALSE(source.Bind("e", MakeHandler(static_cast<BaseListener*>(&d), &BaseListener::On)));
  source.Fire(BaseEvent("e"));
  EXPECT_EQ(d.derivedCalls, 1);
  EXPECT_EQ(d.baseCalls, 0);
  EXPECT_TRUE(source.UnBind("e", MakeHandler(static_cast<BaseListener*>(&d), &BaseListener::On)));
}

// ---- targets that are engine components ----

class Counter : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(Counter, engine::Behaviour)
 public:
  void On(const BaseEvent&) { ++calls; }
  int calls = 0;
};

// Component targets need real nodes and running frames, so these cases use the engine fixture and
// count calls in the component instead of a journal.
class EventObjectEngineTest : public coretest::CoreEngineTest {};

TEST_F(EventObjectEngineTest, AComponentTargetIsCalledUntilItIsDestroyed) {
  EventObject source;
  engine::Node* node = engine::Node::Create("lamp");
  Counter* counter = node->AddComponent<Counter>();
  // Watches the component without owning it. After the frame below the raw counter pointer must
  // not be used, so its end is checked through this reference.
  engine::Ref<Counter> watch(counter);
  ASSERT_TRUE(source.Bind("game.open_close_lamp", MakeHandler(counter, &Counter::On)));
  source.Fire(BaseEvent("game.open_close_lamp"));
  EXPECT_EQ(counter->calls, 1);

  // Destruction waits for the end of the frame; until then the component still listens.
  engine::Object::Destroy(node);
  source.Fire(BaseEvent("game.open_close_lamp"));
  EXPECT_EQ(counter->calls, 2);
  Frames(1);
  ASSERT_TRUE(watch.IsNull());
  // Still true, because the name keeps its list although the target in it is gone.
  EXPECT_TRUE(source.Fire(BaseEvent("game.open_close_lamp")));  // no call into freed memory
}

// DestroyImmediate takes effect within the call, so the handler is dead with no frame in between.
// The earlier binding is skipped and a new one refused.
TEST_F(EventObjectEngineTest, AComponentTargetDestroyedImmediatelyIsNeverCalled) {
  EventObject source;
  engine::Node* node = engine::Node::Create("item");
  Counter* counter = node->AddComponent<Counter>();
  core::EventObjectHandler handler = MakeHandler(counter, &Counter::On);
  source.Bind("e", handler);
  engine::Object::DestroyImmediate(node);
  EXPECT_FALSE(handler.IsAlive());
  EXPECT_TRUE(source.Fire(BaseEvent("e")));
  EXPECT_FALSE(source.Bind("e", handler));
}

}  // namespace
