#pragma once
// Counts the engine's warning and error lines while alive: a reader that refuses an input
// must say so.
#include <cstdint>
#include <string>

#include "engine/Log.h"

namespace fuzz {

class LogCount {
 public:
  LogCount() {
    engine::Log::SetListener([this](engine::LogLevel level, const std::string&) {
      if (level == engine::LogLevel::Error) ++errors;
      if (level == engine::LogLevel::Warning) ++warnings;
    });
  }
  ~LogCount() { engine::Log::SetListener(nullptr); }
  LogCount(const LogCount&) = delete;
  LogCount& operator=(const LogCount&) = delete;

  int32_t Errors() const { return errors; }
  int32_t Warnings() const { return warnings; }

 private:
  int32_t errors = 0;
  int32_t warnings = 0;
};

}  // namespace fuzz
