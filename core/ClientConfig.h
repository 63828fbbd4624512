#pragma once
// The build settings that the core reads: the target platform, the log switch of Trace and
// the two base folders.
#include <atomic>
#include <string>

#include "engine/Application.h"

namespace core {

using PlatformType = engine::PlatformType;

class ClientConfig {
 public:
  // Whether an environment value turns a switch on: "1", "true", "yes" or "on", in any case.
  static bool ParseSwitch(const char* value);
  // The log switch as the environment sets it: SP_TRACE=1 turns Trace on; off otherwise.
  static bool ShowLogFromEnvironment();

  // This build runs on the desktop; tests may pretend to be another platform.
  static inline PlatformType PLATFORM = PlatformType::PC;
  // The log switch of Trace: off in a shipped build. SP_TRACE=1 in the environment, or a
  // call to SetShowLog (e.g. from a --trace option), turns it on for diagnosis.
  static inline std::atomic<bool> showLog{ShowLogFromEnvironment()};
  static void SetShowLog(bool on) { showLog.store(on); }

  // The persistent data folder with a trailing '/', or empty when the platform has none.
  static std::string PERSISTENT_PATH();
  // The read-only content folder with a trailing '/'.
  static std::string ROOT_PATH();

  // PERSISTENT_PATH + fileName. Empty, with an engine log line, when there is no persistent
  // folder or the name would leave it (absolute, or with a ".." part).
  static std::string GetPersistentPath(const std::string& fileName);
  // Every asset path passes through here; unchanged.
  static std::string GetPath(const std::string& fileName) { return fileName; }

  // Back to the start-up values: PC, and the log switch as the environment sets it.
  static void ResetDefaults();
};

}  // namespace core
