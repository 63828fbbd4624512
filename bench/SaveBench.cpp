// The archive's save (gzip, check of the current file, atomic replace with backup) and load
// (read, gunzip, JSON check) for 1,000 and 10,000 item records, beside a plain JSON dump and
// an in-memory gzip of the same document.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "core/Compressor.h"
#include "core/SaveManager.h"
#include "engine/Engine.h"

namespace {

using Json = nlohmann::ordered_json;

// Fixed(-3.5f, 5) gives "-3.50000". The buffer holds 31 characters and a longer text would be cut;
// the values here stay within 20 either way, which needs nine at most.
std::string Fixed(float value, int32_t digits) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.*f", digits, static_cast<double>(value));
  return text;
}

// An item record as a placed item packs it: about fifteen keys, positions as fixed-point
// strings, child links as node strings.
Json Record(uint32_t index, std::mt19937& random) {
  // All draws come from the caller's generator, one statement after another, so adding, removing
  // or moving a draw changes every later value and record.
  std::uniform_real_distribution<float> x(-20.0f, 20.0f);
  std::uniform_real_distribution<float> y(-4.0f, 4.0f);
  Json r;
  r["0"] = static_cast<float>(index);
  r["54"] = 1 + static_cast<int32_t>(random() % 6);
  r["1"] = std::to_string(10001 + random() % 300);
  r["2"] = Fixed(x(random), 5);
  r["3"] = Fixed(y(random), 5);
  r["4"] = 0;
  r["5"] = random() % 2 ? 1 : -1;
  r["57"] = Fixed(x(random) / 10.0f, 5);
  r["58"] = Fixed(y(random) / 10.0f, 5);
  // Links name the following indices: record 101001 gets "101002,3|101003,5" here and "101004,7"
  // below. They are text only, so the last records of a map may name an index that has no record.
  r["9"] = std::to_string(index + 1) + ",3|" + std::to_string(index + 2) + ",5";
  r["11"] = std::to_string(index + 3) + ",7";
  r["33"] = static_cast<int32_t>(random() % 4);
  r["30"] = static_cast<int32_t>(random() % 256);
  r["31"] = static_cast<int32_t>(random() % 256);
  r["32"] = static_cast<int32_t>(random() % 256);
  // Stored as a number, not as fixed text: the float is widened to double, so the dump usually
  // writes many more digits than the five decimals of the other positions.
  r["67"] = x(random);
  return r;
}

// The fixed seed gives the same text on every call with the same count, so the dump, gzip, save
// and load timings of one size are for the same document.
std::string Document(int32_t records) {
  std::mt19937 random(42);
  Json maps = Json::array();
  for (int32_t map = 1; map <= 6; ++map) {
    Json data = Json::array();
    // The remainder goes to the first maps: 1000 records give 166 each with 4 left over, so maps 1
    // to 4 get 167 and maps 5 and 6 get 166.
    for (int32_t i = 0; i < records / 6 + (map <= records % 6 ? 1 : 0); ++i) {
      // Each map has its own block of 100000 indices, the first starting at 101001, so indices
      // stay unique while a map holds no more than 100000 records.
      data.push_back(Record(static_cast<uint32_t>(1001 + map * 100000 + i), random));
    }
    maps.push_back({{"key", std::to_string(map)}, {"data", std::move(data)}});
  }
  Json root;
  root["mapsData"] = std::move(maps);
  root["sbData"] = Json::array();
  root["elevatorData"] = Json::array();
  root["estateCarData"] = Json::array();
  root["cableCarData"] = Json::array();
  root["mapBasicDataJson"] = {{"maxItemIndex", records + 1000}, {"mapBasicData", Json::array()}};
  return root.dump();
}

// A headless engine whose persistent folder is a fresh temporary folder.
class Fixture {
 public:
  Fixture() {
    // The process id keeps two benchmark processes running at once out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("sp-save-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    engine::EngineOptions options;
    options.headless = true;
    options.dataDir = folder.string();
    eng = std::make_unique<engine::Engine>(options);
  }
  ~Fixture() {
    // The engine goes first, while its data folder still exists. The error code overload reports a
    // failed removal without throwing out of the destructor.
    eng.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

 private:
  std::filesystem::path folder;
  std::unique_ptr<engine::Engine> eng;
};

// Built on the first call and kept until the process ends, so the save and load benchmarks share
// one engine and one folder. The JSON and gzip benchmarks do not call it.
Fixture& Engine() {
  static Fixture fixture;
  return fixture;
}

void BM_JsonDump(benchmark::State& state) {
  const Json doc = Json::parse(Document(static_cast<int32_t>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(doc.dump());
}

void BM_JsonParse(benchmark::State& state) {
  const std::string text = Document(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text));
}

void BM_ZlibCompress(benchmark::State& state) {
  const std::string text = Document(static_cast<int32_t>(state.range(0)));
  size_t size = 0;
  for (auto _ : state) {
    // Only the size of the last round is kept; the text is the same each round, so it stands for
    // all of them.
    size = core::Compressor::Compress(text).size();
    benchmark::DoNotOptimize(size);
  }
  state.counters["text_bytes"] = static_cast<double>(text.size());
  state.counters["gzip_bytes"] = static_cast<double>(size);
}

void BM_ZlibUncompress(benchmark::State& state) {
  const std::vector<uint8_t> member = core::Compressor::Compress(Document(static_cast<int32_t>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(core::Compressor::Uncompress(member));
}

void BM_SaveArchive(benchmark::State& state) {
  Engine();
  core::SaveManager& save = core::SaveManager::Instance();
  const std::string text = Document(static_cast<int32_t>(state.range(0)));
  // The folder outlives a single run, so an archive left by another size or by the load benchmark
  // is cleared first.
  save.ClearArchive();
  save.SaveArchive(text);  // each timed save replaces a good archive and rotates the backup
  for (auto _ : state) {
    if (!save.SaveArchive(text)) state.SkipWithError("save failed");
  }
}

void BM_LoadArchiveText(benchmark::State& state) {
  Engine();
  core::SaveManager& save = core::SaveManager::Instance();
  save.ClearArchive();
  // Written once outside the timed loop, so only the loading is measured.
  save.SaveArchive(Document(static_cast<int32_t>(state.range(0))));
  for (auto _ : state) {
    core::ArchiveText loaded = save.LoadArchiveText();
    if (loaded.status != core::ArchiveLoadStatus::Ok) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(loaded.text);
  }
}

BENCHMARK(BM_JsonDump)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonParse)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibCompress)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibUncompress)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveArchive)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadArchiveText)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
