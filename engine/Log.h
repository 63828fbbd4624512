#pragma once
// The engine log: info, warning and error lines to stderr and, once a file is set, to a
// log file. Separate from the game's switchable log.
#include <cstdarg>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

enum class LogLevel : int32_t { Info = 0, Warning = 1, Error = 2 };

class Log {
 public:
  static void Info(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
  static void Warning(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
  static void Error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
  static void Write(LogLevel level, const std::string& message);

  // Opens (appends to) the log file; an empty path closes it.
  static void SetFile(const std::string& path);
  // Lines below this level are dropped from stderr (the file keeps everything).
  static void SetStderrLevel(LogLevel level);
  // Test hook: every line also goes to the listener; pass nullptr to remove it.
  using Listener = std::function<void(LogLevel, const std::string&)>;
  static void SetListener(Listener listener);
};

}  // namespace engine
