#pragma once
// An event source: per event name, an ordered list of handlers.
//
// Bind refuses a handler already bound to the name; UnBind removes one equal handler; Fire
// stamps the sender and calls the name's handlers in bind order over a copy of the list, so
// a handler may bind, unbind, fire other events or destroy the sender meanwhile (changes
// apply from the next fire). A handler that throws is logged and the others still run. A
// name once bound keeps its (possibly empty) list until the object is destroyed.
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/BaseEvent.h"
#include "core/EventObjectHandler.h"
#include "core/Trackable.h"

namespace core {

class IEventObject {
 public:
  virtual ~IEventObject() = default;
  virtual const std::string& Name() const = 0;
  virtual bool Bind(const std::string& eventName, const EventObjectHandler& handler) = 0;
  virtual bool Fire(BaseEvent& evt) = 0;
  virtual bool HasEvent(const std::string& eventName) const = 0;
  virtual bool UnBind(const std::string& eventName, const EventObjectHandler& handler) = 0;
};

class IObject {
 public:
  virtual ~IObject() = default;
  virtual void Init() = 0;
  virtual void Destroy() = 0;
};

class EventObject : public Trackable, public IEventObject, public IObject {
 public:
  // Named "EventObject".
  EventObject();
  explicit EventObject(std::string name);
  ~EventObject() override;
  EventObject(const EventObject&) = delete;
  EventObject& operator=(const EventObject&) = delete;

  const std::string& Name() const override { return name; }
  // False when an equal handler is already bound to the name, when the handler is empty or
  // its target gone, and after Destroy.
  bool Bind(const std::string& eventName, const EventObjectHandler& handler) override;
  // False when the name was never bound (the sender is left as it was), and after Destroy.
  bool Fire(BaseEvent& evt) override;
  bool Fire(BaseEvent&& evt) { return Fire(static_cast<BaseEvent&>(evt)); }
  bool HasEvent(const std::string& eventName) const override;
  // False when the name or the handler is not bound.
  bool UnBind(const std::string& eventName, const EventObjectHandler& handler) override;
  void Init() override {}
  // Drops every binding and the name; afterwards Bind and Fire answer false.
  void Destroy() override;
  bool IsDestroyed() const { return destroyed; }

 private:
  using HandlerList = std::vector<EventObjectHandler>;
  // Lists are shared with fires in progress and replaced, never changed in place.
  using SharedList = std::shared_ptr<const HandlerList>;

  mutable std::mutex mutex;
  std::unordered_map<std::string, SharedList> events;
  std::string name;
  bool destroyed = false;
};

namespace detail {
// Calls each live handler of `handlers` with `evt`, logging and going on past a handler
// that throws. True when some handler's target was found gone.
bool CallHandlers(const std::vector<EventObjectHandler>& handlers, const BaseEvent& evt);
// A copy of `handlers` without the handlers whose target is gone.
std::vector<EventObjectHandler> LiveHandlers(const std::vector<EventObjectHandler>& handlers);
}  // namespace detail

}  // namespace core
