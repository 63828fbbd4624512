// The built game from its first frame: the boot scene with the service hub hands over to the
// game scene, whose entry object runs the start-up chain on the demo content.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/ChildRun.h"
#include "tests/support/EngineTest.h"

namespace {

TEST(BootRunTest, TheGameStartsFromTheBootSceneWithoutErrors) {
  const std::filesystem::path tmp = testsupport::MakeTempDir("boot-run");
  const std::filesystem::path data = tmp / "data";
  std::filesystem::create_directories(data);
  testsupport::RunResult r = testsupport::RunChild(
      SP_GAME_EXE,
      {"--headless", "--frames", "120", "--fixed-dt", "0.016666668", "--data-dir", data.string(), "--content-dir",
       testsupport::ContentDir()},
      tmp);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string log = testsupport::ReadWholeFile(data / "engine.log");
  // No service hosts in the demo settings: the checks are off and the game scene follows.
  EXPECT_NE(log.find("no service hosts configured"), std::string::npos) << log;
  EXPECT_NE(log.find("系统默认配置语言"), std::string::npos) << log;
  EXPECT_EQ(log.find("start-up stopped"), std::string::npos) << log;
  EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
  std::error_code ec;
  std::filesystem::remove_all(tmp, ec);
}

}  // namespace
