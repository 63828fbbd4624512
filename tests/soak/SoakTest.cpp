// The built game played by seeded random touches, headless, for thousands of frames: after each
// run no sanitizer report, the archive reads back through the game's own reader, and every item
// saved before is saved after unless the game logged its removal (and every new one logged its
// making). A fresh start's tour of the places first saves every place the run enters, so that
// "before" is the archive the run starts from.
//
// SP_SOAK_FRAMES (default 2000) and SP_SOAK_SEEDS (a count n for seeds 1 to n, or a list
// "3,17"; default 1) make longer runs (scripts/soak). Each run prints its figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/SaveManager.h"
#include "scene/SceneModel.h"
#include "tests/core/CoreTest.h"
#include "tests/scene/BuiltContentTestSupport.h"
#include "tests/soak/SoakAccount.h"
#include "tests/soak/SoakScript.h"
#include "tests/support/ChildRun.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t DEFAULT_FRAMES = 2000;
// Frames the game runs past the script's close, in case the close is not taken.
constexpr int32_t SPARE_FRAMES = 30;
// Resident memory may end this much above where it stood once every place had been played
// (pools, caches and the allocator's own slack fill up early; a leak per frame grows with the
// run). Runs too short to play every place and go on are not judged.
constexpr double RSS_GROWTH_ALLOWED = 1.25;
constexpr int64_t RSS_SLACK_KB = 32 * 1024;

constexpr size_t MAX_COMPLAINTS_SHOWN = 8;
constexpr const char* ASAN_QUARANTINE = "quarantine_size_mb=16";

const char* const SANITIZER_MARKS[] = {"AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer",
                                       "runtime error:"};

int32_t FramesWanted() {
  const char* text = std::getenv("SP_SOAK_FRAMES");
  const int32_t frames = text ? std::atoi(text) : 0;
  return frames > 0 ? frames : DEFAULT_FRAMES;
}

std::vector<uint64_t> SeedsWanted() {
  const char* text = std::getenv("SP_SOAK_SEEDS");
  const std::string value = text ? text : "1";
  std::vector<uint64_t> seeds;
  if (value.find(',') == std::string::npos) {
    const int64_t count = std::max<int64_t>(1, std::atoll(value.c_str()));
    for (int64_t s = 1; s <= count; ++s) seeds.push_back(static_cast<uint64_t>(s));
    return seeds;
  }
  std::istringstream in(value);
  std::string each;
  while (std::getline(in, each, ',')) {
    if (!each.empty()) seeds.push_back(std::strtoull(each.c_str(), nullptr, 10));
  }
  return seeds;
}

// Resident memory of a running process in kB, sampled with the time.
struct Memory {
  struct Sample {
    double seconds;
    int64_t kb;
  };
  std::vector<Sample> samples;

  void Take(pid_t pid, double seconds) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("VmRSS:", 0) == 0) samples.push_back({seconds, std::atoll(line.c_str() + 6)});
    }
  }
  // The sample at this share of the run's time; 0 without samples.
  int64_t At(double share) const {
    if (samples.empty()) return 0;
    const double when = samples.back().seconds * share;
    for (const Sample& s : samples) {
      if (s.seconds >= when) return s.kb;
    }
    return samples.back().kb;
  }
};

struct GameRun {
  testsupport::RunResult result;
  Memory memory;
  std::string log;
};

GameRun RunGame(const fs::path& folder, const fs::path& data, const soak::Script& script, uint64_t seed) {
  fs::create_directories(folder);
  const fs::path scriptPath = folder / "input.script";
  std::ofstream(scriptPath) << script.text;
  const std::vector<std::string> args = {"--headless",   "--frames",      std::to_string(script.lastFrame + SPARE_FRAMES),
                                         "--fixed-dt",   "0.016666668",   "--seed",
                                         std::to_string(seed), "--data-dir", data.string(),
                                         "--content-dir", testsupport::ContentDir(), "--script",
                                         scriptPath.string()};
  GameRun run;
  testsupport::ChildOptions options;
  // The game's own log carries the lines of items made and removed. In the sanitizer build
  // freed memory waits in a quarantine of up to 256 MB, which would read as growth: a small one
  // keeps resident memory meaningful.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asanOptions = (asan && *asan ? std::string(asan) + ":" : std::string()) + ASAN_QUARANTINE;
  options.set = {{"SP_TRACE", "1"}, {"ASAN_OPTIONS", asanOptions}};
  const auto start = std::chrono::steady_clock::now();
  options.whileRunning = [&run, start](pid_t pid) {
    run.memory.Take(pid, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  };
  run.result = testsupport::RunChild(SP_GAME_EXE, args, folder, options);
  run.log = testsupport::ReadWholeFile(data / "engine.log");
  return run;
}

// The engine log's warnings and errors, each distinct text with its count, most frequent first.
std::vector<std::pair<int32_t, std::string>> Complaints(const std::string& log) {
  std::map<std::string, int32_t> counts;
  std::istringstream lines(log);
  std::string line;
  while (std::getline(lines, line)) {
    for (const char* level : {"[warning] ", "[error] "}) {
      const size_t at = line.find(level);
      if (at != std::string::npos) ++counts[line.substr(at)];
    }
  }
  std::vector<std::pair<int32_t, std::string>> out;
  for (const auto& [text, count] : counts) out.emplace_back(count, text);
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  return out;
}

std::string SanitizerReport(const std::string& err) {
  for (const char* mark : SANITIZER_MARKS) {
    const size_t at = err.find(mark);
    if (at != std::string::npos) return err.substr(at >= 200 ? at - 200 : 0, 2000);
  }
  return {};
}

class SoakTest : public contenttest::BuiltContentTest {
 protected:
  // The archive of `data` through the game's reader; false (with a failure) when it does not
  // read back as it stands.
  bool ReadBack(const fs::path& data, soak::Census& out) {
    const std::string bytes = testsupport::ReadWholeFile(data / core::SaveManager::ARCHIVE_KEY);
    std::string error;
    if (!core::SaveManager::DecodeArchive(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), &error)) {
      ADD_FAILURE() << "the archive of " << data << " does not read back: " << error;
      return false;
    }
    std::error_code ec;
    fs::copy_file(data / core::SaveManager::ARCHIVE_KEY, dataDir / core::SaveManager::ARCHIVE_KEY,
                  fs::copy_options::overwrite_existing, ec);
    fs::remove(dataDir / (std::string(core::SaveManager::ARCHIVE_KEY) + core::SaveManager::BACKUP_SUFFIX), ec);
    coretest::LogCapture log;
    scene::SceneModel& model = scene::SceneModel::Instance();
    model.LoadArchiveData();
    if (model.archiveRestoreFailed) {
      ADD_FAILURE() << "the game's reader could not restore the archive of " << data;
      return false;
    }
    // A record the reader skips or mends is a record the run damaged.
    bool clean = true;
    for (const coretest::LogCapture::Line& line : log.lines) {
      if (line.level == engine::LogLevel::Info) continue;
      ADD_FAILURE() << "reading the archive of " << data << ": " << line.text;
      clean = false;
    }
    out = soak::TakeCensus(model);
    return clean;
  }
};

std::string Places(const std::vector<int32_t>& places) {
  std::string out;
  for (int32_t p : places) out += (out.empty() ? "" : " ") + std::to_string(p);
  return out;
}

TEST_F(SoakTest, RandomPlayLosesNoItemAndLeavesAnArchiveThatReadsBack) {
  const int32_t frames = FramesWanted();
  for (const uint64_t seed : SeedsWanted()) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const fs::path folder = testsupport::MakeTempDir("soak");
    ASSERT_FALSE(folder.empty());
    const fs::path data = folder / "data";
    fs::create_directories(data);

    // The tour saves every place the play will enter (and opens them all on the map).
    const soak::Script play = soak::RandomPlayScript(seed, frames);
    std::vector<int32_t> toured(play.places.begin(), play.places.end());
    toured.push_back(1);
    std::sort(toured.begin(), toured.end());
    toured.erase(std::unique(toured.begin(), toured.end()), toured.end());
    const GameRun tour = RunGame(folder / "tour", data, soak::TourScript(toured), seed);
    ASSERT_EQ(tour.result.status, 0) << tour.result.err;
    ASSERT_EQ(SanitizerReport(tour.result.err), "");
    soak::Census before;
    ASSERT_TRUE(ReadBack(data, before));
    std::error_code ec;
    fs::rename(data / "engine.log", folder / "tour" / "engine.log", ec);

    const GameRun run = RunGame(folder / "play", data, play, seed);
    EXPECT_EQ(run.result.status, 0) << run.result.err.substr(0, 4000);
    EXPECT_EQ(SanitizerReport(run.result.err), "");
    soak::Census after;
    const bool readBack = ReadBack(data, after);
    const std::vector<soak::ItemEvent> events = soak::ReadItemEvents(run.log);
    const soak::Accounting books = soak::Account(before, after, events);

    std::printf("soak seed %llu: %d frames, places entered %s\n", static_cast<unsigned long long>(seed),
                play.lastFrame, Places(play.places).c_str());
    std::string gestures;
    for (const auto& [name, count] : play.gestures) gestures += (gestures.empty() ? "" : ", ") + name + " " + std::to_string(count);
    std::printf("  gestures: %s\n", gestures.c_str());
    int32_t totalBefore = 0;
    int32_t totalAfter = 0;
    for (const auto& [list, f] : books.lists) {
      std::printf("  %-12s before %4d  removed %3d  made %3d  moved in %3d out %3d  lost %d  unexplained %d%s  after %4d\n",
                  list.c_str(), f.before, f.removed, f.made, f.movedIn, f.movedOut, f.lost, f.unexplained,
                  f.firstVisit ? ("  first visit " + std::to_string(f.firstVisit)).c_str() : "", f.after);
      totalBefore += f.before;
      totalAfter += f.after;
      EXPECT_EQ(f.Expected(), f.after) << list;
    }
    // Frames take about the same time each: the share of the frames is the share of the time.
    const bool judged = play.touredFrame > 0 && play.touredFrame * 4 < play.lastFrame * 3;
    const double startShare =
        static_cast<double>(judged ? play.touredFrame : play.lastFrame / 2) / static_cast<double>(play.lastFrame);
    const int64_t rssStart = run.memory.At(startShare);
    // Just before the close: the exit frees and checks for leaks.
    const int64_t rssEnd = run.memory.At(0.97);
    std::printf("  items before %d after %d; made and removed within the run %d; removal lines %zu\n", totalBefore,
                totalAfter, books.madeAndRemoved,
                static_cast<size_t>(std::count_if(events.begin(), events.end(), [](const soak::ItemEvent& e) { return !e.made; })));
    std::printf("  resident memory %lld kB at frame %d (%s), %lld kB at the end\n", static_cast<long long>(rssStart),
                static_cast<int>(startShare * play.lastFrame), judged ? "every place played" : "not judged",
                static_cast<long long>(rssEnd));
    const bool memoryFlat =
        !judged || rssEnd <= static_cast<int64_t>(static_cast<double>(rssStart) * RSS_GROWTH_ALLOWED) + RSS_SLACK_KB;
    EXPECT_TRUE(memoryFlat) << "resident memory grew from " << rssStart << " kB to " << rssEnd << " kB";
    // Not faults by themselves (random drops find places with no room), but worth a look.
    const std::vector<std::pair<int32_t, std::string>> complaints = Complaints(run.log);
    for (size_t i = 0; i < complaints.size() && i < MAX_COMPLAINTS_SHOWN; ++i) {
      std::printf("  log: %d x %s\n", complaints[i].first, complaints[i].second.c_str());
    }
    for (const std::string& fault : books.faults) ADD_FAILURE() << fault;
    const bool good = run.result.status == 0 && SanitizerReport(run.result.err).empty() && readBack &&
                      books.faults.empty() && memoryFlat;
    std::printf("  verdict: %s\n", good ? "good" : "FAULT");
    std::fflush(stdout);
    if (good) fs::remove_all(folder, ec);
    else std::printf("  kept: %s\n", folder.c_str());
  }
}

}  // namespace
