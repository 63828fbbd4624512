#pragma once
// EngineTest that also keeps the error lines the engine logs while the test runs.
#include <string>
#include <vector>

#include "engine/Log.h"
#include "tests/support/EngineTest.h"

namespace testsupport {

class EngineErrorsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Log::SetListener([this](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Error) errors.push_back(line);
    });
  }
  void TearDown() override {
    engine::Log::SetListener(nullptr);
    EngineTest::TearDown();
  }

  std::vector<std::string> errors;
};

}  // namespace testsupport
