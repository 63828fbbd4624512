// The process-wide event table: names come and go with their handlers, the sender is left
// alone, and nested global fires keep their own lists.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EventObject.h"
#include "core/GlobalEventSystem.h"
#include "tests/core/CoreTest.h"
#include "tests/core/EventTestListener.h"

namespace {

using core::BaseEvent;
using core::EventValue;
using core::GlobalEventSystem;
using core::MakeHandler;

using coretest::Listener;

// Binds journal-writing listeners to the static event table, fires events and compares the
// journal, which Take also empties, with the expected call order. The result of a fire tells
// whether the name had an entry when the fire began, not whether a handler ran or succeeded.
// Listeners can carry an action that runs inside the fire; the cases use it to unbind, to fire
// again or to throw while the table is in use.
class GlobalEventSystemTest : public coretest::JournalTest {};

TEST_F(GlobalEventSystemTest, ANameIsDroppedWhenItsLastHandlerGoes) {
  Listener a("A", journal), b("B", journal);
  EXPECT_FALSE(GlobalEventSystem::Fire(BaseEvent("game.can_touch_scene", true)));
  EXPECT_TRUE(GlobalEventSystem::Bind("game.can_touch_scene", a.Handler()));
  // A handler already bound to the name is refused, which is why A appears only once in the
  // journal below.
  EXPECT_FALSE(GlobalEventSystem::Bind("game.can_touch_scene", a.Handler()));
  EXPECT_TRUE(GlobalEventSystem::Bind("game.can_touch_scene", b.Handler()));
  EXPECT_TRUE(GlobalEventSystem::Fire(BaseEvent("game.can_touch_scene", true)));
  EXPECT_EQ(Take(), (std::vector<std::string>{"A", "B"}));

  // A handler built afresh from the same object and method matches the bound one, so callers need
  // not keep the original to unbind it.
  EXPECT_TRUE(GlobalEventSystem::UnBind("game.can_touch_scene", MakeHandler(&a, &Listener::On)));
  EXPECT_TRUE(GlobalEventSystem::HasEvent("game.can_touch_scene"));
  EXPECT_TRUE(GlobalEventSystem::UnBind("game.can_touch_scene", b.Handler()));
  EXPECT_FALSE(GlobalEventSystem::HasEvent("game.can_touch_scene"));
  EXPECT_FALSE(GlobalEventSystem::UnBind("game.can_touch_scene", b.Handler()));
  EXPECT_FALSE(GlobalEventSystem::Fire(BaseEvent("game.can_touch_scene", true)));
  EXPECT_TRUE(Take().empty());
}

TEST_F(GlobalEventSystemTest, FireLeavesTheSenderAsTheCallerMadeIt) {
  Listener a("A", journal);
  core::EventObject earlier;
  // Starts as true, so the false found after the first fire also proves that the handler ran.
  bool sawSender = true;
  a.action = [&](const BaseEvent& e) { sawSender = e.sender.Get() != nullptr; };
  GlobalEventSystem::Bind("game.remove_item", a.Handler());

  BaseEvent fresh("game.remove_item", 1042u);
  EXPECT_TRUE(GlobalEventSystem::Fire(fresh));
  EXPECT_FALSE(sawSender);
  // The table does not enter itself as sender: a null sender stays null, and one set by the caller
  // reaches the handler unchanged.
  EXPECT_TRUE(fresh.sender.IsNull());

  BaseEvent stamped("game.remove_item", 1042u);
  stamped.sender = &earlier;
  GlobalEventSystem::Fire(stamped);
  EXPECT_TRUE(sawSender);
  EXPECT_EQ(stamped.sender.Get(), &earlier);
}

TEST_F(GlobalEventSystemTest, ANestedGlobalFireDoesNotDisturbTheOuterOne) {
  Listener a("A", journal), b("B", journal), c("C", journal);
  GlobalEventSystem::Bind("outer", a.Handler());
  GlobalEventSystem::Bind("outer", b.Handler());
  GlobalEventSystem::Bind("inner", c.Handler());
  a.action = [&](const BaseEvent&) {
    // The inner handler unbinds everything from both names while the outer fire is running.
    c.action = [&](const BaseEvent&) {
      // B is taken off while the outer fire is still to reach it. It is called all the same in
      // this round, since a running fire keeps the handlers it began with.
      GlobalEventSystem::UnBind("outer", b.Handler());
      GlobalEventSystem::UnBind("inner", c.Handler());
    };
    GlobalEventSystem::Fire(BaseEvent("inner"));
  };
  EXPECT_TRUE(GlobalEventSystem::Fire(BaseEvent("outer")));
  // The nested fire finishes before the outer one moves on, hence C between A and B.
  EXPECT_EQ(Take(), (std::vector<std::string>{"A", "C", "B"}));
  EXPECT_FALSE(GlobalEventSystem::HasEvent("inner"));
  a.action = nullptr;
  GlobalEventSystem::Fire(BaseEvent("outer"));
  // The unbinding of B takes hold from the next fire on.
  EXPECT_EQ(Take(), (std::vector<std::string>{"A"}));
}

TEST_F(GlobalEventSystemTest, AHandlerUnbindingItselfIsCalledOnceAndTheNameGoes) {
  Listener a("A", journal);
  a.action = [&](const BaseEvent&) { GlobalEventSystem::UnBind("game.save_data_failed", MakeHandler(&a, &Listener::On)); };
  GlobalEventSystem::Bind("game.save_data_failed", a.Handler());
  EXPECT_TRUE(GlobalEventSystem::Fire(BaseEvent("game.save_data_failed")));
  // The handler removed itself during the first fire, which emptied the name, so this one finds no
  // entry.
  EXPECT_FALSE(GlobalEventSystem::Fire(BaseEvent("game.save_data_failed")));
  EXPECT_EQ(Take(), (std::vector<std::string>{"A"}));
}

TEST_F(GlobalEventSystemTest, AThrowingHandlerIsLoggedAndTheRestStillRun) {
  coretest::LogCapture log;
  Listener a("A", journal), b("B", journal);
  a.action = [](const BaseEvent&) { throw std::out_of_range("no such scene"); };
  GlobalEventSystem::Bind("game.change_scene_by_elevator", a.Handler());
  GlobalEventSystem::Bind("game.change_scene_by_elevator", b.Handler());
  // The exception stops at the table: the caller gets true, B still runs, and the message goes to
  // the log.
  EXPECT_TRUE(GlobalEventSystem::Fire(BaseEvent("game.change_scene_by_elevator", 3)));
  EXPECT_EQ(Take(), (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(log.Contains("no such scene"));
}

TEST_F(GlobalEventSystemTest, ANameWhoseTargetsAreAllGoneIsDroppedAfterAFire) {
  auto a = std::make_unique<Listener>("A", journal);
  GlobalEventSystem::Bind("game.change_sun_state", a->Handler());
  // The listener goes without unbinding, which leaves an entry whose target is dead.
  a.reset();
  // True because the entry still existed at the start; this same fire skips the dead target and
  // then drops the name.
  EXPECT_TRUE(GlobalEventSystem::Fire(BaseEvent("game.change_sun_state", true)));
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(GlobalEventSystem::HasEvent("game.change_sun_state"));
}

// The lamp event carries [index, on, light] when on and [index, on] when off; a handler
// reads the light only when it is there.
struct Lamp : core::Trackable {
  void OnOpenCloseLamp(const BaseEvent& evt) {
    const EventValue& p = evt.Parameters();
    index = p[0].AsUInt();
    on = p[1].AsBool();
    // The value -1 marks a light that was not sent, so an off event also overwrites the level of
    // an earlier on event.
    light = p.Size() > 2 ? p[2].AsFloat(-1.0f) : -1.0f;
    // Read without a size check on purpose: with two elements, index 2 gives the fallback -1, and
    // with three it gives the light.
    pastTheEnd = p[2].AsFloat(-1.0f);
  }
  uint32_t index = 0;
  bool on = false;
  float light = 0.0f;
  float pastTheEnd = 0.0f;
};

TEST_F(GlobalEventSystemTest, TheLampEventIsReadWithoutGoingPastItsEnd) {
  Lamp lamp;
  GlobalEventSystem::Bind("game.open_close_lamp", MakeHandler(&lamp, &Lamp::OnOpenCloseLamp));
  GlobalEventSystem::Fire(BaseEvent("game.open_close_lamp", EventValue::MakeArray({1042u, true, 0.75f})));
  EXPECT_EQ(lamp.index, 1042u);
  EXPECT_TRUE(lamp.on);
  EXPECT_EQ(lamp.light, 0.75f);
  // Sent to the same lamp, so the light has to go from 0.75 back to -1 and cannot pass on its
  // starting value of 0.
  GlobalEventSystem::Fire(BaseEvent("game.open_close_lamp", EventValue::MakeArray({1042u, false})));
  EXPECT_FALSE(lamp.on);
  EXPECT_EQ(lamp.light, -1.0f);
  EXPECT_EQ(lamp.pastTheEnd, -1.0f);
}

TEST_F(GlobalEventSystemTest, ResetEmptiesTheTable) {
  Listener a("A", journal);
  GlobalEventSystem::Bind("game.change_sun_light", a.Handler());
  // The table is used through static functions, yet its bindings are cleared together with the
  // singletons.
  core::SingletonRegistry::ResetAll();
  EXPECT_FALSE(GlobalEventSystem::HasEvent("game.change_sun_light"));
  EXPECT_FALSE(GlobalEventSystem::Fire(BaseEvent("game.change_sun_light", 0.5f)));
  EXPECT_TRUE(Take().empty());
}

}  // namespace
