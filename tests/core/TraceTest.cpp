// The game's switchable log: silent while the switch is off, written to the engine log
// while it is on; the engine log itself never depends on the switch.
#include <cstdlib>
#include <string>

#include "core/ClientConfig.h"
#include "core/Trace.h"
#include "tests/core/CoreTest.h"

namespace {

using core::ClientConfig;
using core::Trace;

// SP_TRACE is read when the game's state is reset, so the fixture removes it for the test and
// restores it afterwards. A value set in the shell would otherwise change the default these tests
// expect.
class TraceTest : public coretest::CoreStateTest {
 protected:
  void SetUp() override {
    const char* value = std::getenv("SP_TRACE");
    if (value) saved = value;
    hadValue = value != nullptr;
    // Removed before the base SetUp, so that a reset done there cannot pick up the shell's value.
    unsetenv("SP_TRACE");
    coretest::CoreStateTest::SetUp();
  }
  void TearDown() override {
    if (hadValue) {
      setenv("SP_TRACE", saved.c_str(), 1);
    } else {
      unsetenv("SP_TRACE");
    }
    coretest::CoreStateTest::TearDown();
  }
  // One line for each level and each kind of argument: a literal, a string and a number. The tests
  // rely on this order and on the total of three.
  void WriteAll() {
    Trace::Log("场景出现了重复的物件1042 desk01 desk02");
    Trace::LogWarning(std::string("desk01物件的子节点丢失：") + "1043");
    Trace::LogError(1042);
  }
  std::string saved;
  bool hadValue = false;
};

TEST_F(TraceTest, OffByDefaultAndSilentThen) {
  EXPECT_FALSE(ClientConfig::showLog);
  coretest::LogCapture log;
  WriteAll();
  // Shows that the capture works: this line arrives, so the three missing ones were really held
  // back by the switch.
  engine::Log::Error("engine line");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].text, "engine line");
}

TEST_F(TraceTest, WhenSwitchedOnEachLevelReachesTheEngineLogAsWritten) {
  ClientConfig::SetShowLog(true);
  coretest::LogCapture log;
  WriteAll();
  ASSERT_EQ(log.lines.size(), 3u);
  EXPECT_EQ(log.lines[0].level, engine::LogLevel::Info);
  EXPECT_EQ(log.lines[0].text, "场景出现了重复的物件1042 desk01 desk02");
  EXPECT_EQ(log.lines[1].level, engine::LogLevel::Warning);
  EXPECT_EQ(log.lines[1].text, "desk01物件的子节点丢失：1043");
  EXPECT_EQ(log.lines[2].level, engine::LogLevel::Error);
  EXPECT_EQ(log.lines[2].text, "1042");
}

TEST_F(TraceTest, TheEnvironmentSwitchTurnsItOnAtReset) {
  setenv("SP_TRACE", "1", 1);
  // Setting the variable changes nothing by itself; the reset reads it again. The second half does
  // the same without the variable and ends with the switch off.
  core::SingletonRegistry::ResetAll();
  EXPECT_TRUE(ClientConfig::showLog);
  unsetenv("SP_TRACE");
  core::SingletonRegistry::ResetAll();
  EXPECT_FALSE(ClientConfig::showLog);
}

struct SwitchCase {
  // Null stands for a variable that is not set.
  const char* value;
  bool on;
};

class SwitchValueTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchValueTest, OnlyTheUsualYesWordsTurnTheSwitchOn) {
  EXPECT_EQ(ClientConfig::ParseSwitch(GetParam().value), GetParam().on);
}

// Case is ignored, as "TRUE" and "On" show. "2" stays off, so the value is matched as a word and
// not read as a number that is merely not zero.
INSTANTIATE_TEST_SUITE_P(Cases, SwitchValueTest,
                         ::testing::Values(SwitchCase{nullptr, false}, SwitchCase{"", false},
                                           SwitchCase{"0", false}, SwitchCase{"false", false},
                                           SwitchCase{"off", false}, SwitchCase{"2", false},
                                           SwitchCase{"1", true}, SwitchCase{"true", true},
                                           SwitchCase{"TRUE", true}, SwitchCase{"yes", true},
                                           SwitchCase{"On", true}));

}  // namespace
