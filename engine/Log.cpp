/*
 * Formats printf-style messages and sends each line to stderr, an optional file and an optional
 * listener. The level calls go through WriteV into Log::Write, which does the output, while the
 * setters change the one shared state that Write reads. A single mutex guards that state.
 */
#include "engine/Log.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  FILE* file = nullptr;
  LogLevel stderrLevel = LogLevel::Info;
  Log::Listener listener;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void WriteV(LogLevel level, const char* fmt, va_list args) {
  char buffer[2048];
  // Cuts the text at 2047 characters plus the terminator; a direct call to Log::Write has no such
  // limit.
  vsnprintf(buffer, sizeof buffer, fmt, args);
  Log::Write(level, buffer);
}

}  // namespace

void Log::Write(LogLevel level, const std::string& message) {
  LogState& s = State();
  Listener listener;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (level >= s.stderrLevel) {
      std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
    }
    if (s.file) {
      std::time_t now = std::time(nullptr);
      char stamp[32];
      std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
      std::fprintf(s.file, "%s [%s] %s\n", stamp, LevelName(level), message.c_str());
      // Flushing after each line keeps the lines already written if the process dies.
      std::fflush(s.file);
    }
    // The copy lets the listener run after the lock is released, so it may log or call SetListener
    // without deadlocking.
    listener = s.listener;
  }
  if (listener) listener(level, message);
}

void Log::Info(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  WriteV(LogLevel::Info, fmt, args);
  va_end(args);
}

void Log::Warning(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  WriteV(LogLevel::Warning, fmt, args);
  va_end(args);
}

void Log::Error(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  WriteV(LogLevel::Error, fmt, args);
  va_end(args);
}

void Log::SetFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.file) std::fclose(s.file);
  // A failed open leaves nullptr, so Write skips the file.
  s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::SetStderrLevel(LogLevel level) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().stderrLevel = level;
}

void Log::SetListener(Listener listener) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().listener = std::move(listener);
}

}  // namespace engine
