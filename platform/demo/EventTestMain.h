#pragma once
// The event demo "Demo_Event": each press of the space bar fires an EventArgsTest named
// "EventTest" through the event component, and its handler logs the name when the event is
// delivered, one frame later.
#include "engine/Component.h"
#include "platform/base/GlobalEventArgs.h"

namespace platform {

class EventTestMain : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(EventTestMain, engine::Behaviour)

 public:
  void Start() override;
  // A press of the space bar fires an EventArgsTest named "EventTest".
  void Update() override;
  // Leaving the scene ends the subscription.
  void OnDestroy() override;
  void EventTestMethod(engine::Object* sender, GlobalEventArgs& e);
};

}  // namespace platform
