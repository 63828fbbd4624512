// The built game played through scripts, twice over one data folder: boot, splash, title
// screen, map, the first place, an item dragged onto a table, a character taken from the
// storage box to a chair, focus lost, quit; the second start shows the place as it was left.
// Every screen is compared with its picture in tests/e2e/references/; with
// SP_UPDATE_REFERENCES=1 the pictures are rewritten instead (scripts/update-references).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/AB2Resources.h"
#include "core/Client.h"
#include "core/ConfigManager.h"
#include "core/SaveManager.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "scene/ItemArchiveData.h"
#include "scene/SceneModel.h"
#include "tests/core/CoreTest.h"
#include "tests/support/ChildRun.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

// Pixels from the top left of the 1280 x 720 target.
struct Point {
  int32_t x = 0;
  int32_t y = 0;
};

enum class Action : int32_t { Look = 0, Tap = 1, Drag = 2, FocusLost = 3, Quit = 4 };

// One step of a scripted run. Frames are absolute.
struct Step {
  // Also the reference picture "<name>.png".
  const char* name;
  // 1: the fresh start; 2: the start on the first run's data folder.
  int32_t run;
  // The frame the action begins in.
  int32_t frame;
  Action action;
  Point from;
  Point to;
  // The frame whose picture is compared; 0 for none.
  int32_t shotFrame;
  // What the step leaves where: the kind moved, the kind it rests on and its saved world
  // position. Null kind: nothing to check in the archive.
  const char* movedKind;
  const char* ontoKind;
  float savedX;
  float savedY;
  // A picture of the first run this one must also match (the place as it was left).
  const char* sameAs;
  // False while the content lacks what the step needs (a kind, a button): the step is then
  // left out of the runs until it is there.
  bool ready;
};

// Coordinates follow the demo content: the storage box button (drawn or not, it answers at
// its place), the first character stored in the box, the chair of the first place.
const Step STEPS[] = {
    {"splash", 1, 0, Action::Look, {}, {}, 300, nullptr, nullptr, 0, 0, nullptr, true},
    {"loading", 1, 0, Action::Look, {}, {}, 400, nullptr, nullptr, 0, 0, nullptr, true},
    {"title", 1, 0, Action::Look, {}, {}, 640, nullptr, nullptr, 0, 0, nullptr, true},
    {"map", 1, 650, Action::Tap, {640, 610}, {}, 880, nullptr, nullptr, 0, 0, nullptr, true},
    {"place", 1, 900, Action::Tap, {640, 320}, {}, 1250, nullptr, nullptr, 0, 0, nullptr, true},
    {"item_on_table", 1, 1260, Action::Drag, {541, 645}, {230, 560}, 1345, "jack_box", "table_1", 5.27f, 2.01f, nullptr,
     true},
    {"storage_box_open", 1, 1360, Action::Tap, {1238, 115}, {}, 1440, nullptr, nullptr, 0, 0, nullptr, true},
    {"character_on_chair", 1, 1450, Action::Drag, {1210, 250}, {368, 560}, 1560, "character3", "chair_1", 7.2f, 0.85f,
     nullptr, true},
    {"storage_box_closed", 1, 1570, Action::Tap, {1098, 115}, {}, 1640, nullptr, nullptr, 0, 0, nullptr, true},
    {"save", 1, 1650, Action::FocusLost, {}, {}, 0, nullptr, nullptr, 0, 0, nullptr, true},
    {"quit", 1, 1670, Action::Quit, {}, {}, 0, nullptr, nullptr, 0, 0, nullptr, true},
    {"map_again", 2, 650, Action::Tap, {640, 610}, {}, 0, nullptr, nullptr, 0, 0, nullptr, true},
    {"restored", 2, 900, Action::Tap, {640, 320}, {}, 1250, nullptr, nullptr, 0, 0, "storage_box_closed", true},
    {"quit_again", 2, 1270, Action::Quit, {}, {}, 0, nullptr, nullptr, 0, 0, nullptr, true},
};

// A drag: the finger goes down, moves in MOVES even steps two frames apart, rests, and lifts.
constexpr int32_t DRAG_MOVES = 15;
constexpr int32_t DRAG_UP_AFTER = 50;
// Per-channel difference still counted as equal, and the share of pixels allowed to differ
// beyond it (edge anti-aliasing of the two compilers' builds). A 30 x 30 pixel item going
// missing is five times the share.
constexpr int32_t CHANNEL_TOLERANCE = 12;
constexpr double MAX_DIFFERING_SHARE = 0.0002;
// A part of a picture left out of its comparison.
struct Area {
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;
  int32_t h = 0;
  bool Contains(int32_t px, int32_t py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};
struct IgnoredArea {
  const char* step;
  Area area;
};
// The map's clock and the classroom's wall clock show the real time (the camera of the
// first look at the classroom stands a little further left).
const Area CLASSROOM_CLOCK{660, 386, 126, 74};
const IgnoredArea IGNORED[] = {{"map", {832, 66, 86, 86}},
                               {"place", CLASSROOM_CLOCK},
                               {"item_on_table", CLASSROOM_CLOCK},
                               {"storage_box_open", CLASSROOM_CLOCK},
                               {"character_on_chair", CLASSROOM_CLOCK},
                               {"storage_box_closed", CLASSROOM_CLOCK},
                               {"restored", CLASSROOM_CLOCK}};

Area IgnoredIn(const Step& step) {
  for (const IgnoredArea& each : IGNORED) {
    if (std::string(each.step) == step.name) return each.area;
  }
  return {};
}
// World units a saved position may be off from its row's (about ten pixels).
constexpr float POSITION_TOLERANCE = 0.15f;

bool Updating() {
  const char* flag = std::getenv("SP_UPDATE_REFERENCES");
  return flag && std::string(flag) == "1";
}

std::string ScriptOf(int32_t run) {
  std::string out;
  auto line = [&out](int32_t frame, const std::string& text) { out += std::to_string(frame) + " " + text + "\n"; };
  auto at = [](Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); };
  for (const Step& step : STEPS) {
    if (step.run != run || !step.ready) continue;
    switch (step.action) {
      case Action::Look: break;
      case Action::Tap:
        line(step.frame, "down 0 " + at(step.from));
        line(step.frame + 2, "up 0 " + at(step.from));
        break;
      case Action::Drag:
        line(step.frame, "down 0 " + at(step.from));
        for (int32_t i = 1; i <= DRAG_MOVES; ++i) {
          Point p{step.from.x + (step.to.x - step.from.x) * i / DRAG_MOVES,
                  step.from.y + (step.to.y - step.from.y) * i / DRAG_MOVES};
          line(step.frame + 2 * i, "move 0 " + at(p));
        }
        line(step.frame + DRAG_UP_AFTER, "up 0 " + at(step.to));
        break;
      case Action::FocusLost: line(step.frame, "focus lost"); break;
      case Action::Quit: line(step.frame, "quit"); break;
    }
  }
  return out;
}

int32_t LastFrameOf(int32_t run) {
  int32_t last = 0;
  for (const Step& step : STEPS) {
    if (step.run == run && step.ready) last = std::max({last, step.frame + DRAG_UP_AFTER, step.shotFrame});
  }
  return last + 10;
}

// Both runs, made once per test process.
struct Runs {
  fs::path folder;
  fs::path data;
  // The archive as the first run left it.
  fs::path firstArchive;
  int32_t status[2] = {-1, -1};
  std::string errors[2];
  std::string log;

  fs::path Shot(int32_t run, const std::string& name) const {
    return folder / ("run" + std::to_string(run)) / (name + ".png");
  }
};

Runs PlayBothRuns() {
  Runs r;
  r.folder = testsupport::MakeTempDir("e2e");
  if (r.folder.empty()) return r;
  r.data = r.folder / "data";
  fs::create_directories(r.data);
  for (int32_t run = 1; run <= 2; ++run) {
    const fs::path runFolder = r.folder / ("run" + std::to_string(run));
    fs::create_directories(runFolder);
    const fs::path script = runFolder / "script.txt";
    std::ofstream(script) << ScriptOf(run);
    std::vector<std::string> args = {"--headless", "--frames", std::to_string(LastFrameOf(run)),
                                     "--fixed-dt", "0.016666668", "--seed", "1",
                                     "--data-dir", r.data.string(), "--content-dir", testsupport::ContentDir(),
                                     "--script", script.string()};
    for (const Step& step : STEPS) {
      if (step.run != run || !step.ready || step.shotFrame == 0) continue;
      args.push_back("--screenshot");
      args.push_back(r.Shot(run, step.name).string() + "@" + std::to_string(step.shotFrame));
    }
    testsupport::RunResult result = testsupport::RunChild(SP_GAME_EXE, args, runFolder);
    r.status[run - 1] = result.status;
    r.errors[run - 1] = result.err;
    if (run == 1) {
      r.firstArchive = r.folder / "first-archive";
      std::error_code ec;
      fs::copy_file(r.data / core::SaveManager::ARCHIVE_KEY, r.firstArchive, ec);
      if (ec) r.firstArchive.clear();
    }
  }
  r.log = testsupport::ReadWholeFile(r.data / "engine.log");
  return r;
}

std::optional<Runs>& RunsStore() {
  static std::optional<Runs> runs;
  return runs;
}

const Runs& TheRuns() {
  std::optional<Runs>& runs = RunsStore();
  if (!runs) runs = PlayBothRuns();
  return *runs;
}

// Removes the runs' folder when the test process ends.
class RunsCleanup : public ::testing::Environment {
 public:
  void TearDown() override {
    if (!RunsStore()) return;
    std::error_code ec;
    fs::remove_all(RunsStore()->folder, ec);
  }
};
const ::testing::Environment* const CLEANUP = ::testing::AddGlobalTestEnvironment(new RunsCleanup);

const Step* FindStep(const std::string& name) {
  for (const Step& step : STEPS) {
    if (name == step.name) return &step;
  }
  return nullptr;
}

struct Comparison {
  bool sameSize = false;
  int64_t differing = 0;
  int64_t total = 0;
  // Pixels within the tolerance in dimmed grey, the others in red.
  engine::Image diff;

  bool Matches() const {
    return sameSize && static_cast<double>(differing) <= MAX_DIFFERING_SHARE * static_cast<double>(total);
  }
};

// Pixels inside `ignored` count as equal.
Comparison Compare(const engine::Image& actual, const engine::Image& reference, const Area& ignored = {}) {
  Comparison c;
  c.sameSize = actual.Width() == reference.Width() && actual.Height() == reference.Height();
  if (!c.sameSize) return c;
  c.total = static_cast<int64_t>(actual.Width()) * actual.Height();
  c.diff = engine::Image(actual.Width(), actual.Height());
  for (int32_t y = 0; y < actual.Height(); ++y) {
    for (int32_t x = 0; x < actual.Width(); ++x) {
      const engine::Color32 a = actual.GetPixel(x, y);
      const engine::Color32 b = reference.GetPixel(x, y);
      const int32_t worst = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
      if (worst > CHANNEL_TOLERANCE && !ignored.Contains(x, y)) {
        ++c.differing;
        c.diff.SetPixel(x, y, engine::Color32(255, 0, 0, 255));
      } else {
        const uint8_t grey = static_cast<uint8_t>(160 + (b.r * 3 + b.g * 6 + b.b) / 10 * 95 / 255);
        c.diff.SetPixel(x, y, engine::Color32(grey, grey, grey, 255));
      }
    }
  }
  return c;
}

// Keeps a failed run's picture (and its diff) in the build's test output.
void KeepOutput(const fs::path& actual, const std::string& name, const engine::Image* diff, std::string& names) {
  const fs::path out = SP_E2E_OUTPUT;
  std::error_code ec;
  fs::create_directories(out, ec);
  const fs::path kept = out / (name + ".actual.png");
  fs::copy_file(actual, kept, fs::copy_options::overwrite_existing, ec);
  names = kept.string();
  if (diff) {
    const fs::path diffPath = out / (name + ".diff.png");
    if (engine::SavePNG(*diff, diffPath.string())) names += ", " + diffPath.string();
  }
}

TEST(EndToEndTest, BothRunsEndCleanly) {
  const Runs& runs = TheRuns();
  ASSERT_FALSE(runs.folder.empty());
  EXPECT_EQ(runs.status[0], 0) << runs.errors[0];
  EXPECT_EQ(runs.status[1], 0) << runs.errors[1];
  EXPECT_EQ(runs.log.find("[error]"), std::string::npos) << runs.log;
  EXPECT_EQ(runs.log.find("could not be loaded"), std::string::npos) << runs.log;
}

TEST(EndToEndTest, EveryScreenMatchesItsReferencePicture) {
  const Runs& runs = TheRuns();
  ASSERT_FALSE(runs.folder.empty());
  ASSERT_EQ(runs.status[0], 0) << runs.errors[0];
  ASSERT_EQ(runs.status[1], 0) << runs.errors[1];
  const fs::path references = SP_E2E_REFERENCES;
  for (const Step& step : STEPS) {
    if (!step.ready || step.shotFrame == 0) continue;
    const fs::path actualPath = runs.Shot(step.run, step.name);
    std::optional<engine::Image> actual = engine::LoadImageFile(actualPath.string());
    if (!actual) {
      ADD_FAILURE() << "run " << step.run << " wrote no picture of frame " << step.shotFrame << " (" << step.name << ")";
      continue;
    }
    const fs::path referencePath = references / (std::string(step.name) + ".png");
    if (Updating()) {
      std::error_code ec;
      fs::create_directories(references, ec);
      fs::copy_file(actualPath, referencePath, fs::copy_options::overwrite_existing, ec);
      EXPECT_FALSE(ec) << "cannot write " << referencePath << ": " << ec.message();
      continue;
    }
    std::optional<engine::Image> reference = engine::LoadImageFile(referencePath.string());
    std::string kept;
    if (!reference) {
      KeepOutput(actualPath, step.name, nullptr, kept);
      ADD_FAILURE() << "no reference picture " << referencePath << " (scripts/update-references makes it); actual: "
                    << kept;
      continue;
    }
    const Comparison c = Compare(*actual, *reference, IgnoredIn(step));
    // How near the line each picture is, in the test report.
    ::testing::Test::RecordProperty(std::string(step.name) + "_differing_pixels", std::to_string(c.differing));
    if (c.Matches()) {
      // Leftovers of an earlier failure would mislead.
      std::error_code ec;
      fs::remove(fs::path(SP_E2E_OUTPUT) / (std::string(step.name) + ".actual.png"), ec);
      fs::remove(fs::path(SP_E2E_OUTPUT) / (std::string(step.name) + ".diff.png"), ec);
    } else {
      KeepOutput(actualPath, step.name, c.sameSize ? &c.diff : nullptr, kept);
      ADD_FAILURE() << step.name << " differs from " << referencePath << ": "
                    << (c.sameSize ? std::to_string(c.differing) + " of " + std::to_string(c.total) + " pixels"
                                   : std::string("another size"))
                    << "; written: " << kept;
    }
  }
}

// The archive of the first run read back through the game's own reader, and the second
// start's picture of the place.
class EndToEndSaveTest : public coretest::CoreEngineTest {
 protected:
  void TearDown() override {
    core::AB2Resources::Reset();
    coretest::CoreEngineTest::TearDown();
  }

  // The demo tables, so that the reader knows the kinds.
  void LoadTables() {
    ASSERT_TRUE(core::AB2Resources::Init());
    scene::SceneModel::InstallConfigParser();
    engine::Node* node = engine::Node::Create("Client");
    node->AddComponent<core::Client>()->runStartup = false;
    core::ConfigManager::Instance().Init();
    Frames(5);
    ASSERT_FALSE(scene::SceneModel::Instance().itemConfig.empty());
  }
};

bool Holds(const scene::ItemArchiveData& parent, uint32_t index) {
  for (const auto* list : {&parent.frontNodes, &parent.aheadNodes, &parent.behindNodes, &parent.backNodes}) {
    for (const scene::ChildNodeData& child : *list) {
      if (child.index == index) return true;
    }
  }
  return false;
}

TEST_F(EndToEndSaveTest, LosingFocusSavesWhereThingsWereLeftAndTheNextStartShowsThem) {
  const Runs& runs = TheRuns();
  ASSERT_FALSE(runs.folder.empty());
  ASSERT_EQ(runs.status[0], 0) << runs.errors[0];
  // No place was left (the other time the world is saved) and quitting does not save: the
  // archive is the focus loss's.
  ASSERT_FALSE(runs.firstArchive.empty()) << "the first run saved no archive";
  fs::copy_file(runs.firstArchive, dataDir / core::SaveManager::ARCHIVE_KEY);
  LoadTables();
  scene::SceneModel& model = scene::SceneModel::Instance();
  model.LoadArchiveData();
  ASSERT_FALSE(model.archiveRestoreFailed);
  ASSERT_TRUE(model.mapsData.count(1)) << "no records of the first place";

  // Characters are kept in the storage box list whatever map they are on.
  std::vector<scene::ItemArchiveDataPtr> records = *model.mapsData[1];
  records.insert(records.end(), model.storageboxData.begin(), model.storageboxData.end());
  auto kindOf = [](const scene::ItemArchiveData& r) { return r.itemData ? r.itemData->id : std::string(); };
  for (const Step& step : STEPS) {
    if (!step.ready || !step.movedKind) continue;
    SCOPED_TRACE(step.name);
    const scene::ItemArchiveData* moved = nullptr;
    for (const scene::ItemArchiveDataPtr& r : records) {
      if (kindOf(*r) == step.movedKind && r->mapId == 1 && std::abs(r->x - step.savedX) <= POSITION_TOLERANCE &&
          std::abs(r->y - step.savedY) <= POSITION_TOLERANCE) {
        moved = r.get();
      }
    }
    ASSERT_NE(moved, nullptr) << "no " << step.movedKind << " saved near (" << step.savedX << ", " << step.savedY
                              << ")";
    bool held = false;
    for (const scene::ItemArchiveDataPtr& r : records) {
      if (kindOf(*r) == step.ontoKind && Holds(*r, moved->index)) held = true;
    }
    EXPECT_TRUE(held) << "no " << step.ontoKind << " holds the " << step.movedKind;
  }

  // The second start shows the place as the first left it.
  ASSERT_EQ(runs.status[1], 0) << runs.errors[1];
  for (const Step& step : STEPS) {
    if (!step.ready || !step.sameAs) continue;
    const Step* left = FindStep(step.sameAs);
    ASSERT_NE(left, nullptr) << step.sameAs;
    std::optional<engine::Image> now = engine::LoadImageFile(runs.Shot(step.run, step.name).string());
    std::optional<engine::Image> then = engine::LoadImageFile(runs.Shot(left->run, left->name).string());
    ASSERT_TRUE(now && then) << step.name << " or " << step.sameAs << " has no picture";
    const Comparison c = Compare(*now, *then, IgnoredIn(step));
    if (!c.Matches()) {
      std::string kept;
      KeepOutput(runs.Shot(step.run, step.name), std::string(step.name) + ".vs-" + step.sameAs,
                 c.sameSize ? &c.diff : nullptr, kept);
      ADD_FAILURE() << step.name << " does not show the place as " << step.sameAs << " left it: " << c.differing
                    << " pixels differ; written: " << kept;
    }
  }
}

}  // namespace
