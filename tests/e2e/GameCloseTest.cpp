// The built game closed by its window's close button right after a drag: the world is saved
// on the way out, with the dragged item where it was left.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/SaveManager.h"
#include "tests/support/ChildRun.h"
#include "tests/support/EngineTest.h"

namespace fs = std::filesystem;

namespace {

// The first place of the demo content: the map's first place, the jack-in-the-box dragged
// onto the near table, then the window closed. Nothing saves the world before the close (no place
// is left, the focus stays).
std::string CloseAfterDragScript() {
  std::string out = "650 down 0 640 610\n652 up 0 640 610\n900 down 0 640 320\n902 up 0 640 320\n";
  const int32_t fromX = 541, fromY = 645, toX = 230, toY = 560, moves = 15;
  out += "1260 down 0 " + std::to_string(fromX) + " " + std::to_string(fromY) + "\n";
  for (int32_t i = 1; i <= moves; ++i) {
    out += std::to_string(1260 + 2 * i) + " move 0 " + std::to_string(fromX + (toX - fromX) * i / moves) + " " +
           std::to_string(fromY + (toY - fromY) * i / moves) + "\n";
  }
  out += "1310 up 0 " + std::to_string(toX) + " " + std::to_string(toY) + "\n";
  out += "1330 close\n";
  return out;
}

// Runs the built game headless on the data folder, with the input script when given.
testsupport::RunResult RunGame(const fs::path& folder, const fs::path& data, int32_t frames,
                               const fs::path& script = {}) {
  std::vector<std::string> args = {"--headless",   "--frames", std::to_string(frames), "--fixed-dt",
                                   "0.016666668",  "--seed",   "1",                    "--data-dir",
                                   data.string(), "--content-dir", testsupport::ContentDir()};
  if (!script.empty()) {
    args.push_back("--script");
    args.push_back(script.string());
  }
  return testsupport::RunChild(SP_GAME_EXE, args, folder);
}

// The saved world x of the jack-in-the-box on the first map; none without an archive or one.
std::optional<float> SavedToyX(const fs::path& data, std::string* text = nullptr) {
  const std::string bytes = testsupport::ReadWholeFile(data / core::SaveManager::ARCHIVE_KEY);
  std::optional<std::string> decoded = core::SaveManager::DecodeArchive(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  if (!decoded) return std::nullopt;
  if (text) *text = *decoded;
  nlohmann::json archive = nlohmann::json::parse(*decoded, nullptr, false);
  // Records of a map: "1" is the kind, "2" the saved world x.
  std::optional<float> toyX;
  for (const nlohmann::json& map : archive.value("mapsData", nlohmann::json::array())) {
    if (map.value("key", "") != "1") continue;
    for (const nlohmann::json& record : map.value("data", nlohmann::json::array())) {
      if (record.value("1", "") == "jack_box") toyX = std::stof(record.value("2", "0"));
    }
  }
  return toyX;
}

// A temporary folder holding the game's data folder and the drag-and-close script; gone
// with the object.
struct GameFolder {
  explicit GameFolder(const std::string& tag) : folder(testsupport::MakeTempDir(tag)) {
    if (folder.empty()) return;
    data = folder / "data";
    script = folder / "close.script";
    fs::create_directories(data);
    std::ofstream(script) << CloseAfterDragScript();
  }
  ~GameFolder() {
    std::error_code ec;
    if (!folder.empty()) fs::remove_all(folder, ec);
  }
  fs::path folder;
  fs::path data;
  fs::path script;
};

TEST(GameCloseTest, ClosingTheWindowSavesWhatTheChildDidSinceTheLastSave) {
  GameFolder game("game-close");
  ASSERT_FALSE(game.folder.empty());
  testsupport::RunResult r = RunGame(game.folder, game.data, 1400, game.script);
  ASSERT_EQ(r.status, 0) << r.err;

  ASSERT_TRUE(fs::exists(game.data / core::SaveManager::ARCHIVE_KEY)) << "closing the window saved no archive";
  std::string text;
  std::optional<float> toyX = SavedToyX(game.data, &text);
  ASSERT_TRUE(toyX.has_value()) << text;
  // Where the drag left it, on the table (about ten pixels of slack).
  EXPECT_NEAR(*toyX, 5.27f, 0.15f);
}

// The preferences lost beside the saved world (a first session cut before they reached the
// disk) or damaged: the built game starts again with the world as it was saved.
TEST(GameCloseTest, LostOrDamagedPreferencesCostNoneOfTheWorld) {
  GameFolder game("game-prefs");
  ASSERT_FALSE(game.folder.empty());
  ASSERT_EQ(RunGame(game.folder, game.data, 1400, game.script).status, 0);
  const std::optional<float> saved = SavedToyX(game.data);
  ASSERT_TRUE(saved.has_value());
  const fs::path prefs = game.data / "prefs.json";
  const std::string good = testsupport::ReadWholeFile(prefs);
  ASSERT_NE(good.find("gameVersion"), std::string::npos);

  for (const char* damage : {"missing", "cut short"}) {
    SCOPED_TRACE(damage);
    if (std::string(damage) == "missing") {
      fs::remove(prefs);
    } else {
      std::ofstream(prefs, std::ios::binary | std::ios::trunc) << good.substr(0, good.size() / 2);
    }
    testsupport::RunResult r = RunGame(game.folder, game.data, 300);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(SavedToyX(game.data), saved);
    // The version is stored again for the next start.
    EXPECT_NE(testsupport::ReadWholeFile(prefs).find("gameVersion"), std::string::npos);
  }
}

}  // namespace
