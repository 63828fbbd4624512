/*
 * Maps event names to handler lists that are replaced, not edited. Bind and UnBind build a new
 * list under the mutex and store it through Replace, while Fire takes a shared pointer to the
 * current list and calls the handlers with the mutex released. A handler may therefore bind,
 * unbind or fire without deadlock, and its changes do not alter the list being walked.
 */
#include "core/GlobalEventSystem.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "core/EventObject.h"

namespace core {

namespace {

using HandlerList = std::vector<EventObjectHandler>;
using SharedList = std::shared_ptr<const HandlerList>;

// The mutex guards the map; a stored list is const and may be read without it by whoever holds a
// pointer to it.
struct Table {
  std::mutex mutex;
  std::unordered_map<std::string, SharedList> events;
};

Table& GetTable() {
  // Never freed, so that handlers unbinding from destructors at exit find it.
  static Table* table = new Table();
  return *table;
}

// Stores `next` under the name, or drops the name when it is empty.
void Replace(Table& table, const std::string& eventName, HandlerList next) {
  if (next.empty()) {
    table.events.erase(eventName);
  } else {
    table.events[eventName] = std::make_shared<const HandlerList>(std::move(next));
  }
}

}  // namespace

bool GlobalEventSystem::Bind(const std::string& eventName, const EventObjectHandler& handler) {
  if (!handler.IsAlive()) return false;
  Table& table = GetTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  HandlerList next;
  if (auto it = table.events.find(eventName); it != table.events.end() && it->second) {
    // A handler already bound to this name is refused, and the list stays as it was.
    if (std::find(it->second->begin(), it->second->end(), handler) != it->second->end()) return false;
    // Each rebuild also leaves out dead handlers, as UnBind does.
    next = detail::LiveHandlers(*it->second);
  }
  next.push_back(handler);
  Replace(table, eventName, std::move(next));
  return true;
}

bool GlobalEventSystem::UnBind(const std::string& eventName, const EventObjectHandler& handler) {
  Table& table = GetTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto it = table.events.find(eventName);
  if (it == table.events.end() || !it->second) return false;
  const HandlerList& list = *it->second;
  auto found = std::find(list.begin(), list.end(), handler);
  if (found == list.end()) return false;
  HandlerList next;
  for (auto h = list.begin(); h != list.end(); ++h) {
    if (h != found && h->IsAlive()) next.push_back(*h);
  }
  Replace(table, eventName, std::move(next));
  return true;
}

bool GlobalEventSystem::Fire(BaseEvent& evt) {
  Table& table = GetTable();
  SharedList handlers;
  {
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.events.find(evt.EventName());
    if (it == table.events.end()) return false;
    handlers = it->second;
  }
  if (handlers && detail::CallHandlers(*handlers, evt)) {
    // A true result from CallHandlers asks for a clean-up. The name is looked up again because
    // handlers may have changed the list meanwhile, and storing the old one would undo that.
    std::lock_guard<std::mutex> lock(table.mutex);
    if (auto it = table.events.find(evt.EventName()); it != table.events.end() && it->second) {
      Replace(table, evt.EventName(), detail::LiveHandlers(*it->second));
    }
  }
  return true;
}

bool GlobalEventSystem::HasEvent(const std::string& eventName) {
  Table& table = GetTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  return table.events.find(eventName) != table.events.end();
}

void GlobalEventSystem::Clear() {
  Table& table = GetTable();
  // Declared outside the locked block, so the handlers are destroyed after the mutex is released.
  std::unordered_map<std::string, SharedList> dropped;
  {
    std::lock_guard<std::mutex> lock(table.mutex);
    dropped.swap(table.events);
  }
}

}  // namespace core
