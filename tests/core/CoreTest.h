#pragma once
// Fixtures for the game's tests: every singleton, the global event table and the core's
// static settings are reset before and after each case, so no case sees another's leftovers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Log.h"
#include "tests/support/EngineTest.h"

namespace coretest {

// Collects engine log lines while it lives.
class LogCapture {
 public:
  struct Line {
    engine::LogLevel level;
    std::string text;
  };
  LogCapture() {
    engine::Log::SetListener([this](engine::LogLevel level, const std::string& text) { lines.push_back({level, text}); });
  }
  ~LogCapture() { engine::Log::SetListener(nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Contains(const std::string& part) const {
    for (const Line& l : lines) {
      if (l.text.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<Line> lines;
};

// Without an engine.
class CoreStateTest : public ::testing::Test {
 protected:
  void SetUp() override { core::SingletonRegistry::ResetAll(); }
  void TearDown() override { core::SingletonRegistry::ResetAll(); }
};

// With a fresh headless engine.
class CoreEngineTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    core::SingletonRegistry::ResetAll();
    testsupport::EngineTest::SetUp();
  }
  void TearDown() override {
    core::SingletonRegistry::ResetAll();
    testsupport::EngineTest::TearDown();
  }
};

}  // namespace coretest
