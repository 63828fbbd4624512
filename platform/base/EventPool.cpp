/*
 * Holds the non-template half of the event pool: the log calls and the source of event numbers.
 */
#include "platform/base/EventPool.h"

#include <atomic>

#include "engine/Log.h"
#include "platform/base/GlobalEventArgs.h"

namespace platform {

namespace detail {

int32_t NextEventId() {
  // Atomic, so two record classes first used on different threads still get different numbers; the
  // first is 1.
  static std::atomic<int32_t> next{1};
  return next++;
}

void LogNullHandler(const char* message) { engine::Log::Error("%s", message); }

void LogDuplicateHandler() { engine::Log::Error("要订阅事件的处理方法已存在"); }

void LogNoHandler(int32_t id) { engine::Log::Error("事件没有对应处理方法：%d", id); }

void LogHandlerFailure(int32_t id, const std::string& what) {
  engine::Log::Error("event %d: a handler failed: %s", id, what.c_str());
}

void LogNullEvent() { engine::Log::Error("Event is invalid."); }

}  // namespace detail

}  // namespace platform
