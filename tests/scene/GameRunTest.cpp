// The built game, headless: the splash crosses with its markers and then the curtain covers
// the change to the main screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "tests/support/ChildRun.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

bool Near(engine::Color32 got, int r, int g, int b, int tolerance = 3) {
  return std::abs(got.r - r) <= tolerance && std::abs(got.g - g) <= tolerance && std::abs(got.b - b) <= tolerance;
}

std::string Describe(engine::Color32 c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

TEST(GameRunTest, TheSplashShowsItsMarkersAndThenTheCurtainCoversTheScreen) {
  const fs::path tmp = testsupport::MakeTempDir("game-run");
  ASSERT_FALSE(tmp.empty());
  const fs::path data = tmp / "data";
  fs::create_directories(data);
  // The splash starts within the first frames and ends 5.5 s later; the curtain is then
  // fully shown about a second on. Shots every few frames catch it whatever the start-up.
  const int32_t splashFrame = 300;
  std::vector<int32_t> curtainFrames;
  for (int32_t f = 340; f <= 480; f += 4) curtainFrames.push_back(f);
  std::vector<std::string> args = {"--headless", "--frames", "490", "--fixed-dt", "0.016666668", "--seed", "1",
                                   "--data-dir", data.string(), "--content-dir", testsupport::ContentDir()};
  auto shot = [&](int32_t frame) { return tmp / ("frame" + std::to_string(frame) + ".png"); };
  args.push_back("--screenshot");
  args.push_back(shot(splashFrame).string() + "@" + std::to_string(splashFrame));
  for (int32_t f : curtainFrames) {
    args.push_back("--screenshot");
    args.push_back(shot(f).string() + "@" + std::to_string(f));
  }
  testsupport::RunResult r = testsupport::RunChild(SP_GAME_EXE, args, tmp);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string log = testsupport::ReadWholeFile(data / "engine.log");
  EXPECT_EQ(log.find("start-up stopped"), std::string::npos) << log;
  EXPECT_EQ(log.find("no node named 'Canvas'"), std::string::npos) << log;
  EXPECT_EQ(log.find("could not be loaded"), std::string::npos) << log;
  // The curtain's own line.
  EXPECT_NE(log.find("[info] 加载"), std::string::npos) << log;

  // The splash: sky above, the first ladybug on its way at x 395, ground below (screenshot
  // rows run from the top).
  std::optional<engine::Image> splash = engine::LoadImageFile(shot(splashFrame).string());
  ASSERT_TRUE(splash.has_value());
  EXPECT_TRUE(Near(splash->GetPixel(640, 100), 158, 214, 247)) << Describe(splash->GetPixel(640, 100));
  EXPECT_TRUE(Near(splash->GetPixel(405, 496), 229, 57, 53)) << Describe(splash->GetPixel(405, 496));
  EXPECT_TRUE(Near(splash->GetPixel(640, 650), 120, 194, 89)) << Describe(splash->GetPixel(640, 650));

  // The curtain, fully shown: its colour in every corner, no sky left.
  int32_t covered = -1;
  for (int32_t f : curtainFrames) {
    std::optional<engine::Image> img = engine::LoadImageFile(shot(f).string());
    ASSERT_TRUE(img.has_value()) << f;
    const bool corners = Near(img->GetPixel(10, 10), 252, 204, 107) && Near(img->GetPixel(1270, 710), 252, 204, 107);
    if (corners && !Near(img->GetPixel(640, 100), 158, 214, 247)) {
      covered = f;
      break;
    }
  }
  EXPECT_GT(covered, 0) << "no screenshot shows the curtain fully shown";
  std::error_code ec;
  fs::remove_all(tmp, ec);
}

}  // namespace
