#pragma once
// The process-wide table of named events, for notifications without a natural sender.
//
// Same rules as EventObject, except: a name is dropped as soon as its last handler goes (so
// Fire of it answers false again), and Fire leaves the event's sender as the caller made it.
// Each Fire works on its own copy of the list, so handlers may fire other global events.
#include <string>

#include "core/BaseEvent.h"
#include "core/EventObjectHandler.h"

namespace core {

class GlobalEventSystem {
 public:
  static bool Bind(const std::string& eventName, const EventObjectHandler& handler);
  static bool UnBind(const std::string& eventName, const EventObjectHandler& handler);
  // False when nothing is bound to the name.
  static bool Fire(BaseEvent& evt);
  static bool Fire(BaseEvent&& evt) { return Fire(static_cast<BaseEvent&>(evt)); }
  static bool HasEvent(const std::string& eventName);

  // Drops every name; for resetting between test cases (SingletonRegistry::ResetAll).
  static void Clear();
};

}  // namespace core
