/*
 * Takes one event type through its whole round: Start subscribes the handler, Update fires a
 * pooled record, the handler reads it and OnDestroy ends the subscription. Each of the three
 * callbacks fetches the event component anew and does nothing with events when there is none.
 */
#include "platform/demo/EventTestMain.h"

#include <memory>
#include <utility>

#include "engine/Input.h"
#include "engine/Log.h"
#include "platform/base/EventComponent.h"
#include "platform/base/GameEntry.h"
#include "platform/base/ReferencePool.h"
#include "platform/demo/EventArgsTest.h"

namespace platform {

void EventTestMain::Start() {
  if (EventComponent* events = GameEntry::Event().Get()) {
    events->Subscribe(EventArgsTest::EventId, EventComponent::Handler::Of(this, &EventTestMain::EventTestMethod));
  }
}

void EventTestMain::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Space)) return;
  EventComponent* events = GameEntry::Event().Get();
  if (!events) return;
  std::unique_ptr<EventArgsTest> e = ReferencePool::Acquire<EventArgsTest>();
  e->Fill("EventTest");
  // Ownership of the record moves to the event component, so e is empty after this line.
  events->Fire(this, std::move(e));
}

void EventTestMain::OnDestroy() {
  EventComponent* events = GameEntry::Event().Get();
  const EventComponent::Handler handler = EventComponent::Handler::Of(this, &EventTestMain::EventTestMethod);
  // Check comes first because Start may have found no event component and subscribed nothing.
  if (events && events->Check(EventArgsTest::EventId, handler)) events->Unsubscribe(EventArgsTest::EventId, handler);
}

void EventTestMain::EventTestMethod(engine::Object* sender, GlobalEventArgs& e) {
  if (auto* args = dynamic_cast<EventArgsTest*>(&e)) {
    engine::Log::Info("%s", args->m_Name.c_str());
  } else {
    engine::Log::Info("Args is null");
  }
}

}  // namespace platform
