#pragma once
// The event record handed to every handler: its name, its parameters and the event object
// that fired it.
#include <string>
#include <utility>

#include "core/EventValue.h"
#include "core/Trackable.h"

namespace core {

class EventObject;

class BaseEvent {
 public:
  explicit BaseEvent(std::string eventName) : eventName(std::move(eventName)) {}
  BaseEvent(std::string eventName, EventValue parameters)
      : eventName(std::move(eventName)), parameters(std::move(parameters)) {}

  const std::string& EventName() const { return eventName; }
  const EventValue& Parameters() const { return parameters; }

  // The sender as a U (for example the loader that fired "load.load_complete"); null when
  // there is none, it is gone, or it is not a U. Needs core/EventObject.h where it is used.
  template <class U>
  U* SenderAs() const {
    return dynamic_cast<U*>(sender.Get());
  }

  // Set by EventObject::Fire; stays as made (null for a new event) on a global fire.
  WeakRef<EventObject> sender;

 private:
  std::string eventName;
  EventValue parameters;
};

}  // namespace core
