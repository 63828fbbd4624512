#pragma once
// Fixture of the service layer's tests: a fresh headless engine (EngineTest), the log lines
// of the case, and the layer's process-wide state (reference pool, JSON helper, file
// fault hook) reset before and after each case.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "platform/base/ReferencePool.h"
#include "platform/utility/Utility.h"
#include "tests/support/EngineTest.h"

namespace platformtest {

struct LogLine {
  engine::LogLevel level;
  std::string text;
};

class PlatformTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    ResetLayer();
    engine::Log::SetListener([this](engine::LogLevel level, const std::string& text) {
      std::lock_guard<std::mutex> lock(logLock);
      logLines.push_back({level, text});
    });
    testsupport::EngineTest::SetUp();
  }
  void TearDown() override {
    testsupport::EngineTest::TearDown();
    engine::Log::SetListener(nullptr);
    ResetLayer();
  }

  static void ResetLayer() {
    platform::ReferencePool::ClearAll();
    platform::Utility::Json::SetJsonHelper(nullptr);
    engine::AtomicFile::SetFaultHookForTests(nullptr);
  }

  std::vector<LogLine> Lines() {
    std::lock_guard<std::mutex> lock(logLock);
    return logLines;
  }
  void ClearLog() {
    std::lock_guard<std::mutex> lock(logLock);
    logLines.clear();
  }
  // Lines equal to `text` (any level).
  int32_t CountExact(const std::string& text) {
    int32_t n = 0;
    for (const LogLine& l : Lines()) n += l.text == text ? 1 : 0;
    return n;
  }
  bool LoggedExact(const std::string& text) { return CountExact(text) > 0; }
  bool LoggedContaining(const std::string& part, engine::LogLevel level) {
    for (const LogLine& l : Lines()) {
      if (l.level == level && l.text.find(part) != std::string::npos) return true;
    }
    return false;
  }
  int32_t CountAtLeast(engine::LogLevel level) {
    int32_t n = 0;
    for (const LogLine& l : Lines()) n += l.level >= level ? 1 : 0;
    return n;
  }

 private:
  std::mutex logLock;
  std::vector<LogLine> logLines;
};

}  // namespace platformtest
