// The built game, headless: the splash crosses with its markers and then the curtain covers
// the change to the main screen; scripted taps lead from the title screen to the map and
// into the first place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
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

// A newcomer's run: splash, curtain, title screen; a tap on start, the curtain, the map with
// only the first place offered; a tap on it, the curtain covers the change to it, and the
// place shows with its items.
TEST(GameRunTest, ATapOnStartOpensTheMapAndATapOnTheFirstPlaceStartsIt) {
  const fs::path tmp = testsupport::MakeTempDir("game-run-map");
  ASSERT_FALSE(tmp.empty());
  const fs::path data = tmp / "data";
  fs::create_directories(data);
  // Top-left pixels: the start button, then the red house in the middle of the map.
  const fs::path script = tmp / "taps.txt";
  {
    std::ofstream out(script);
    out << "650 down 0 640 610\n652 up 0 640 610\n900 down 0 640 320\n902 up 0 640 320\n";
  }
  const int32_t titleFrame = 640, mapFrame = 880, curtainFrame = 985, placeFrame = 1250;
  auto shot = [&](int32_t frame) { return tmp / ("frame" + std::to_string(frame) + ".png"); };
  std::vector<std::string> args = {"--headless", "--frames", "1260", "--fixed-dt", "0.016666668", "--seed", "1",
                                   "--data-dir", data.string(), "--content-dir", testsupport::ContentDir(),
                                   "--script", script.string()};
  for (int32_t f : {titleFrame, mapFrame, curtainFrame, placeFrame}) {
    args.push_back("--screenshot");
    args.push_back(shot(f).string() + "@" + std::to_string(f));
  }
  testsupport::RunResult r = testsupport::RunChild(SP_GAME_EXE, args, tmp);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string log = testsupport::ReadWholeFile(data / "engine.log");
  EXPECT_EQ(log.find("could not be loaded"), std::string::npos) << log;
  EXPECT_EQ(log.find("尚未实现"), std::string::npos) << log;
  EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
  // The start button asked for the box advert.
  EXPECT_NE(log.find("BaoXiang"), std::string::npos) << log;

  // The title screen: sky, the green start button (left of its play sign), grass.
  std::optional<engine::Image> title = engine::LoadImageFile(shot(titleFrame).string());
  ASSERT_TRUE(title.has_value());
  EXPECT_TRUE(Near(title->GetPixel(640, 15), 140, 204, 245)) << Describe(title->GetPixel(640, 15));
  EXPECT_TRUE(Near(title->GetPixel(580, 610), 102, 187, 106)) << Describe(title->GetPixel(580, 610));
  EXPECT_TRUE(Near(title->GetPixel(50, 700), 140, 199, 89)) << Describe(title->GetPixel(50, 700));

  // The map: the red roof of the first place, the yellow arrow pointing at it, the sun of the
  // day switch, the grass.
  std::optional<engine::Image> map = engine::LoadImageFile(shot(mapFrame).string());
  ASSERT_TRUE(map.has_value());
  EXPECT_TRUE(Near(map->GetPixel(600, 290), 240, 92, 88, 6)) << Describe(map->GetPixel(600, 290));
  EXPECT_TRUE(Near(map->GetPixel(640, 140), 255, 235, 59, 6)) << Describe(map->GetPixel(640, 140));
  EXPECT_TRUE(Near(map->GetPixel(1060, 95), 255, 160, 0, 6)) << Describe(map->GetPixel(1060, 95));
  EXPECT_TRUE(Near(map->GetPixel(900, 450), 122, 189, 99, 6)) << Describe(map->GetPixel(900, 450));

  // The curtain covers the change to the place.
  std::optional<engine::Image> curtain = engine::LoadImageFile(shot(curtainFrame).string());
  ASSERT_TRUE(curtain.has_value());
  EXPECT_TRUE(Near(curtain->GetPixel(10, 10), 252, 204, 107)) << Describe(curtain->GetPixel(10, 10));
  EXPECT_TRUE(Near(curtain->GetPixel(1270, 710), 252, 204, 107)) << Describe(curtain->GetPixel(1270, 710));

  // The classroom: the chalkboard, a table of the demo kinds, the floor, seen through the
  // world camera under the overlay.
  std::optional<engine::Image> place = engine::LoadImageFile(shot(placeFrame).string());
  ASSERT_TRUE(place.has_value());
  EXPECT_TRUE(Near(place->GetPixel(760, 300), 46, 125, 50, 6)) << Describe(place->GetPixel(760, 300));
  EXPECT_TRUE(Near(place->GetPixel(190, 592), 217, 88, 88, 6)) << Describe(place->GetPixel(190, 592));
  EXPECT_TRUE(Near(place->GetPixel(640, 700), 120, 89, 78, 6)) << Describe(place->GetPixel(640, 700));

  // Entering the first place is remembered.
  const std::string prefs = testsupport::ReadWholeFile(data / "prefs.json");
  EXPECT_NE(prefs.find("isEnterFreeScene"), std::string::npos) << prefs;
  std::error_code ec;
  fs::remove_all(tmp, ec);
}

}  // namespace
