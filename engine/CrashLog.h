#pragma once
// Crash log: on a fatal signal (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS) or an uncaught
// exception, a header line and a backtrace are appended to "crash.log" in the persistent
// folder and written to stderr; then the process dies as it would have without the handler
// (the previous handler, or the default action, gets the signal).
#include <string>

namespace engine {

class CrashLog {
 public:
  static constexpr const char* kFileName = "crash.log";

  // Installs the handlers (again: only the folder changes). An empty folder writes to stderr
  // only. False, and nothing installed, if the path is too long.
  static bool Install(const std::string& persistentDir);
  // Restores the handlers that were there before Install.
  static void Uninstall();
  static bool IsInstalled();
  // The crash log file; empty when not installed or writing to stderr only.
  static std::string GetPath();
};

}  // namespace engine
