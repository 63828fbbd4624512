/*
 * Keeps an immutable handler list per event name behind a shared pointer. Bind and UnBind build a
 * new list and swap the pointer under the mutex, while Fire copies the pointer under the mutex and
 * calls the handlers after releasing it. Handlers whose target is gone are weeded out by the next
 * successful Bind to the name, or after a fire that met one.
 */
#include "core/EventObject.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"

namespace core {

namespace detail {

bool CallHandlers(const std::vector<EventObjectHandler>& handlers, const BaseEvent& evt) {
  bool foundDead = false;
  for (const EventObjectHandler& handler : handlers) {
    try {
      if (!handler.Invoke(evt)) foundDead = true;
    } catch (const std::exception& e) {
      engine::Log::Error("event \"%s\": a handler failed: %s", evt.EventName().c_str(), e.what());
    } catch (...) {
      engine::Log::Error("event \"%s\": a handler failed", evt.EventName().c_str());
    }
  }
  return foundDead;
}

std::vector<EventObjectHandler> LiveHandlers(const std::vector<EventObjectHandler>& handlers) {
  std::vector<EventObjectHandler> live;
  live.reserve(handlers.size());
  for (const EventObjectHandler& h : handlers) {
    if (h.IsAlive()) live.push_back(h);
  }
  return live;
}

}  // namespace detail

EventObject::EventObject() : EventObject("EventObject") {}

EventObject::EventObject(std::string name) : name(std::move(name)) {}

EventObject::~EventObject() {
  // Handlers bound to this object stop being called before its members go.
  ReleaseTrackToken();
}

bool EventObject::Bind(const std::string& eventName, const EventObjectHandler& handler) {
  // Tested before the map is touched, so a refused empty or dead handler does not make the name
  // known to HasEvent.
  if (!handler.IsAlive()) return false;
  std::lock_guard<std::mutex> lock(mutex);
  if (destroyed) return false;
  SharedList& list = events[eventName];
  if (!list) list = std::make_shared<const HandlerList>();
  if (std::find(list->begin(), list->end(), handler) != list->end()) return false;
  // Handlers of destroyed targets are dropped on the way.
  HandlerList next = detail::LiveHandlers(*list);
  next.push_back(handler);
  list = std::make_shared<const HandlerList>(std::move(next));
  return true;
}

bool EventObject::UnBind(const std::string& eventName, const EventObjectHandler& handler) {
  std::lock_guard<std::mutex> lock(mutex);
  if (destroyed) return false;
  auto it = events.find(eventName);
  if (it == events.end() || !it->second) return false;
  const HandlerList& list = *it->second;
  auto found = std::find(list.begin(), list.end(), handler);
  if (found == list.end()) return false;
  // Copies what lies before and after the match, which keeps the bind order: [A, B, C] without B
  // becomes [A, C].
  HandlerList next(list.begin(), found);
  next.insert(next.end(), found + 1, list.end());
  // The list stays, possibly empty: the name is still known.
  it->second = std::make_shared<const HandlerList>(std::move(next));
  return true;
}

bool EventObject::Fire(BaseEvent& evt) {
  SharedList handlers;
  {
    // The lock covers only the lookup. std::mutex is not recursive, so a handler that binds to or
    // fires this object would deadlock if the lock were still held during the calls.
    std::lock_guard<std::mutex> lock(mutex);
    if (destroyed) return false;
    auto it = events.find(evt.EventName());
    if (it == events.end()) return false;
    handlers = it->second;
  }
  evt.sender = WeakRef<EventObject>(this);
  // A handler may destroy this object: after the calls only the weak self is safe to read.
  WeakRef<EventObject> self(this);
  bool foundDead = handlers ? detail::CallHandlers(*handlers, evt) : false;
  if (foundDead && self) {
    std::lock_guard<std::mutex> lock(mutex);
    // Looked up afresh, because handlers may have bound, unbound or destroyed meanwhile: the
    // earlier iterator may be invalid, and pruning the list fired over would undo their changes.
    auto it = events.find(evt.EventName());
    if (!destroyed && it != events.end() && it->second) {
      it->second = std::make_shared<const HandlerList>(detail::LiveHandlers(*it->second));
    }
  }
  return true;
}

bool EventObject::HasEvent(const std::string& eventName) const {
  std::lock_guard<std::mutex> lock(mutex);
  return events.find(eventName) != events.end();
}

// A fire already past its lookup holds its own pointer to the list, so it still runs to the end.
void EventObject::Destroy() {
  std::lock_guard<std::mutex> lock(mutex);
  events.clear();
  name.clear();
  destroyed = true;
}

}  // namespace core
