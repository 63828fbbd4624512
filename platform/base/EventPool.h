#pragma once
// Events by number: handlers are chained per event id, fired events wait in a queue and are
// delivered by Update (once a frame, from the event component), or at once by FireNow.
// Delivered records go back to the reference pool as T.
//
// Fire may be called from any thread (the queue has its own lock); everything else belongs
// to the game thread. Events fired by a handler during a delivery join the queue and are
// delivered in the same pass. A handler that throws ends that delivery: the rest of its
// chain is not called, the record is dropped, and the queued events wait for the next
// Update.
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "platform/base/EventHandler.h"
#include "platform/base/ReferencePool.h"
#include "platform/utility/GameFrameworkException.h"

namespace platform {

namespace detail {
void LogNullHandler(const char* message);
void LogDuplicateHandler();
void LogNoHandler(int32_t id);
void LogHandlerFailure(int32_t id, const std::string& what);
void LogNullEvent();
}  // namespace detail

template <class T>
class EventPool {
 public:
  using Handler = EventHandler<T>;

  // A fired event waiting for delivery.
  class Event {
   public:
    Event(engine::Object* sender, std::unique_ptr<T> e) : Sender(sender), EventArgs(std::move(e)) {}
    engine::Ref<engine::Object> Sender;
    std::unique_ptr<T> EventArgs;
  };

  // Whether an equal handler is in the chain of `id`.
  bool Check(int32_t id, const Handler& handler) const {
    if (!handler) {
      detail::LogNullHandler("事件处理方法为空");
      return false;
    }
    auto it = m_EventHandlers.find(id);
    if (it == m_EventHandlers.end()) return false;
    for (const Handler& h : it->second) {
      if (h == handler) return true;
    }
    return false;
  }

  void Subscribe(int32_t id, const Handler& handler) {
    if (!handler) {
      detail::LogNullHandler("事件处理方法为空，无法订阅");
      return;
    }
    std::vector<Handler>& chain = m_EventHandlers[id];
    if (!chain.empty() && Check(id, handler)) {
      detail::LogDuplicateHandler();
      return;
    }
    chain.push_back(handler);
  }

  // The id stays in the table when its chain becomes empty.
  void Unsubscribe(int32_t id, const Handler& handler) {
    if (!handler) {
      detail::LogNullHandler("事件处理方法为空，无法取消订阅");
      return;
    }
    auto it = m_EventHandlers.find(id);
    if (it == m_EventHandlers.end()) return;
    std::vector<Handler>& chain = it->second;
    for (auto h = chain.begin(); h != chain.end(); ++h) {
      if (*h == handler) {
        chain.erase(h);
        return;
      }
    }
  }

  // Queues the event; returns at once.
  void Fire(engine::Object* sender, std::unique_ptr<T> e) {
    std::lock_guard<std::mutex> lock(m_EventsLock);
    m_Events.emplace_back(sender, std::move(e));
  }

  // Delivers the event before returning.
  void FireNow(engine::Object* sender, std::unique_ptr<T> e) { HandleEvent(sender, std::move(e)); }

  // Delivers the queue, including events fired while it runs.
  void Update(float elapseSeconds, float realElapseSeconds) {
    while (true) {
      std::unique_ptr<Event> next;
      {
        std::lock_guard<std::mutex> lock(m_EventsLock);
        if (m_Events.empty()) return;
        next = std::make_unique<Event>(std::move(m_Events.front()));
        m_Events.pop_front();
      }
      if (!HandleEvent(next->Sender.Get(), std::move(next->EventArgs))) return;
    }
  }

  // Drops the queued events.
  void Clear() {
    std::deque<Event> dropped;
    std::lock_guard<std::mutex> lock(m_EventsLock);
    dropped.swap(m_Events);
  }

  // Drops the queued events and every handler.
  void Shutdown() {
    Clear();
    m_EventHandlers.clear();
  }

  // Events waiting for delivery.
  int32_t GetEventCount() const {
    std::lock_guard<std::mutex> lock(m_EventsLock);
    return static_cast<int32_t>(m_Events.size());
  }
  // Handlers in the chain of `id`.
  int32_t Count(int32_t id) const {
    auto it = m_EventHandlers.find(id);
    return it == m_EventHandlers.end() ? 0 : static_cast<int32_t>(it->second.size());
  }

 private:
  // False when a handler failed, which ends the pass.
  bool HandleEvent(engine::Object* sender, std::unique_ptr<T> e) {
    if (!e) {
      detail::LogNullEvent();
      return true;
    }
    const int32_t id = e->Id();
    auto it = m_EventHandlers.find(id);
    if (it != m_EventHandlers.end()) {
      if (it->second.empty()) {
        detail::LogNoHandler(id);
      } else {
        // A copy: handlers may subscribe and unsubscribe while the chain runs.
        const std::vector<Handler> chain = it->second;
        try {
          for (const Handler& h : chain) h(sender, *e);
        } catch (...) {
          detail::LogHandlerFailure(id, CurrentExceptionText());
          return false;
        }
      }
    }
    // Filed under T, not under the record's own class.
    ReferencePool::Release<T>(std::move(e));
    return true;
  }

  std::unordered_map<int32_t, std::vector<Handler>> m_EventHandlers;
  std::deque<Event> m_Events;
  mutable std::mutex m_EventsLock;
};

}  // namespace platform
