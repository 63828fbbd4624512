// The save archive as the game reads it at start: the stored file (a gzip member) through the
// save manager into the scene model's records. An input that starts with the gzip magic is the
// stored file itself; any other input is the document text, stored by the game's compressor.
//
// Each input lies on disk as the archive, with a known good world as its backup. A refused
// archive is moved aside whole and the backup's world is the one loaded; an archive that
// reads is saved by the game's writer, and what that wrote reads back and writes again the
// same, keeping every record.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Compressor.h"
#include "core/ConfigManager.h"
#include "core/SaveManager.h"
#include "engine/Engine.h"
#include "scene/SceneModel.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using core::Bytes;
using core::SaveManager;
using scene::ItemArchiveList;
using scene::SceneModel;
using Json = nlohmann::ordered_json;

// A small world of the demo's kinds: a table holding a cup it made, a character in the box,
// the elevator's cargo and two cameras.
constexpr const char* kGoodWorld = R"({"mapsData":[{"key":"1","data":[)"
                                   R"({"0":1001,"54":1,"1":"table_1","2":"1.50000","3":"-2.00000","4":0,"5":1,)"
                                   R"("7":"1002","9":"1002,1","57":"0.00000","58":"0.00000"},)"
                                   R"({"0":1002,"54":1,"1":"cup_empty","2":"1.75000","3":"-1.50000","4":0,"5":-1,)"
                                   R"("6":1001,"57":"0.25000","58":"0.50000"}]}],)"
                                   R"("sbData":[{"0":5,"54":0,"1":"character1","2":"0.00000","3":"0.00000","4":9,)"
                                   R"("5":1,"57":"0.00000","58":"0.00000","13":1,"14":1,"15":1}],)"
                                   R"("elevatorData":[{"0":1003,"54":101,"1":"apple","2":"0.00000","3":"0.00000",)"
                                   R"("4":0,"5":1,"57":"0.10000","58":"0.20000"}],"estateCarData":[],"cableCarData":[],)"
                                   R"("mapBasicDataJson":{"maxItemIndex":1003,"mapBasicData":[{"mapId":1,"cameraX":12.5},)"
                                   R"({"mapId":3,"cameraX":-4.0}]}})";

struct Fixture {
  ~Fixture() {
    engine.reset();
    std::error_code ec;
    if (!folder.empty()) fs::remove_all(folder, ec);
  }
  fs::path folder;
  std::unique_ptr<engine::Engine> engine;
  std::vector<std::shared_ptr<scene::ItemData>> kinds;
  Bytes goodBytes;
  std::string goodWorld;
};

Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every record list, camera and the counter, as one text to compare worlds by.
std::string Describe(const SceneModel& model) {
  auto pack = [](const ItemArchiveList& list) {
    Json array = Json::array();
    for (const auto& record : list) {
      Json obj = Json::object();
      record->PackData(obj);
      array.push_back(std::move(obj));
    }
    return array;
  };
  Json world = Json::object();
  for (const auto& [id, list] : model.mapsData) world["map " + std::to_string(id)] = pack(*list);
  world["box"] = pack(model.storageboxData);
  world["elevator"] = pack(model.elevatorData);
  world["estate car"] = pack(model.estateCarData);
  world["cable car"] = pack(model.cableCarData);
  for (const auto& [id, x] : model.mapBasicData) world["camera " + std::to_string(id)] = x;
  world["counter"] = model.maxItemIndex;
  return world.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// What loading promises of the records together: one record an index, and every link to a
// record that is there, a child on one parent only, no loop of parents.
void CheckLinks(const SceneModel& model) {
  std::vector<const scene::ItemArchiveData*> all;
  auto add = [&](const ItemArchiveList& list) {
    for (const auto& record : list) all.push_back(record.get());
  };
  add(model.storageboxData);
  for (const auto& [id, list] : model.mapsData) add(*list);
  add(model.elevatorData);
  add(model.estateCarData);
  add(model.cableCarData);
  std::unordered_map<uint32_t, const scene::ItemArchiveData*> byIndex;
  for (const scene::ItemArchiveData* record : all) {
    SP_FUZZ_CHECK(record->index != 0 && byIndex.emplace(record->index, record).second);
  }
  std::unordered_map<uint32_t, uint32_t> parentOf;
  for (const scene::ItemArchiveData* record : all) {
    for (const auto* links : {&record->frontNodes, &record->aheadNodes, &record->behindNodes, &record->backNodes}) {
      for (const scene::ChildNodeData& link : *links) {
        SP_FUZZ_CHECK(link.index != record->index && byIndex.count(link.index) == 1);
        SP_FUZZ_CHECK(parentOf.emplace(link.index, record->index).second);
      }
    }
    SP_FUZZ_CHECK(record->createParentIndex == 0 ||
                  (record->createParentIndex != record->index && byIndex.count(record->createParentIndex) == 1));
    for (uint32_t created : record->createIndexs) {
      SP_FUZZ_CHECK(created != record->index && byIndex.count(created) == 1);
    }
    SP_FUZZ_CHECK(record->putParentItemIndex == 0 || byIndex.count(record->putParentItemIndex) == 1);
  }
  for (const auto& [child, parent] : parentOf) {
    size_t steps = 0;
    for (auto up = parentOf.find(child); up != parentOf.end(); up = parentOf.find(up->second)) {
      SP_FUZZ_CHECK(++steps <= parentOf.size());
    }
  }
}

size_t RecordCount(const SceneModel& model) {
  size_t count = model.storageboxData.size() + model.elevatorData.size() + model.estateCarData.size() +
                 model.cableCarData.size();
  for (const auto& [id, list] : model.mapsData) count += list->size();
  return count;
}

int32_t PlayedMap(const SceneModel& model) { return model.mapsData.empty() ? 1 : model.mapsData.begin()->first; }

// What the scene hands to the save when none of the played map's records could be built:
// the map's records and the storage box's.
ItemArchiveList Unbuilt(const SceneModel& model) {
  ItemArchiveList records;
  if (auto list = model.mapsData.find(PlayedMap(model)); list != model.mapsData.end()) records = *list->second;
  records.insert(records.end(), model.storageboxData.begin(), model.storageboxData.end());
  return records;
}

// The game's save of a map none of whose records could be built: every record of the model
// goes back as stored. The played map is the first one held (map 1 when none is).
void SaveAsStored(SceneModel& model) {
  const int32_t mapId = PlayedMap(model);
  const auto camera = model.mapBasicData.find(mapId);
  model.SaveArchiveData(mapId, {}, camera != model.mapBasicData.end() ? camera->second : 0.0f, model.maxItemIndex,
                        Unbuilt(model));
}

std::vector<fs::path> DamagedFiles(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().find(SaveManager::DAMAGED_SUFFIX) != std::string::npos) {
      found.push_back(entry.path());
    }
  }
  return found;
}

// Back to the known world: the folder emptied, the kinds in place, the good archive loaded.
void LoadGoodWorld(Fixture& f, SceneModel& model) {
  for (const auto& entry : fs::directory_iterator(f.folder)) fs::remove_all(entry.path());
  model.itemConfig = f.kinds;
  model.archiveRestoreFailed = false;
  WriteBytes(f.folder / SaveManager::ARCHIVE_KEY, f.goodBytes);
  model.LoadArchiveData();
}

void SetUp() {
  Fixture& f = TheFixture();
  if (f.engine) return;
  // A memory-backed folder where there is one: every input writes a few files.
  const fs::path shm = "/dev/shm";
  std::string pattern = ((fs::is_directory(shm) ? shm : fs::temp_directory_path()) / "sp-fuzz-archive-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  f.folder = pattern;
  engine::EngineOptions options;
  options.headless = true;
  options.seed = 1;
  options.dataDir = f.folder.string();
  options.contentDir = testsupport::ContentDir();
  f.engine = std::make_unique<engine::Engine>(options);

  // The demo's kinds, read as the game reads its item table.
  SceneModel& model = SceneModel::Instance();
  std::vector<uint8_t> table =
      ReadBytes(fs::path(testsupport::ContentDir()) / "StreamingAssets" / core::ConfigManager::CONFIG_FOLDER / "item.bytes");
  if (!core::ConfigManager::DeEncrypt(table)) throw std::runtime_error("the demo's item table is missing");
  core::MemoryStream stream(std::move(table));
  if (!model.ParseItemConfig(stream)) throw std::runtime_error("the demo's item table does not read");
  f.kinds = model.itemConfig;

  if (!SaveManager::Instance().SaveArchive(kGoodWorld)) throw std::runtime_error("the known world is not written");
  f.goodBytes = ReadBytes(f.folder / SaveManager::ARCHIVE_KEY);
  LoadGoodWorld(f, model);
  f.goodWorld = Describe(model);
}

void Run(fuzz::Input input) {
  Fixture& f = TheFixture();
  SceneModel& model = SceneModel::Instance();
  LoadGoodWorld(f, model);
  SP_FUZZ_CHECK(Describe(model) == f.goodWorld);

  const bool stored = input.size() >= 2 && input[0] == 0x1f && input[1] == 0x8b;
  const Bytes file = stored ? Bytes(input.begin(), input.end()) : core::Compressor::Compress(fuzz::AsText(input));
  const fs::path archive = f.folder / SaveManager::ARCHIVE_KEY;
  const fs::path backup = f.folder / (std::string(SaveManager::ARCHIVE_KEY) + SaveManager::BACKUP_SUFFIX);
  WriteBytes(archive, file);
  WriteBytes(backup, f.goodBytes);
  const bool readable = SaveManager::DecodeArchive(file).has_value();

  model.LoadArchiveData();
  SP_FUZZ_CHECK(!model.archiveRestoreFailed);
  SP_FUZZ_CHECK(ReadBytes(backup) == f.goodBytes);
  const std::vector<fs::path> damaged = DamagedFiles(f.folder);
  if (!readable) {
    // The backup's world, and the damaged file kept whole beside it.
    SP_FUZZ_CHECK(Describe(model) == f.goodWorld);
    SP_FUZZ_CHECK(!fs::exists(archive));
    SP_FUZZ_CHECK(damaged.size() == 1 && ReadBytes(damaged.front()) == file);
    return;
  }
  SP_FUZZ_CHECK(damaged.empty());
  SP_FUZZ_CHECK(ReadBytes(archive) == file);
  CheckLinks(model);

  const size_t read = RecordCount(model);
  SaveAsStored(model);
  const std::optional<std::string> written = SaveManager::DecodeArchive(ReadBytes(archive));
  SP_FUZZ_CHECK(written.has_value());
  // The archive that was read is now the backup.
  SP_FUZZ_CHECK(ReadBytes(backup) == file);

  model.LoadArchiveData();
  SP_FUZZ_CHECK(RecordCount(model) == read);
  const std::string world = Describe(model);
  SaveAsStored(model);
  const std::optional<std::string> again = SaveManager::DecodeArchive(ReadBytes(archive));
  SP_FUZZ_CHECK(again.has_value() && *again == *written);
  model.LoadArchiveData();
  SP_FUZZ_CHECK(Describe(model) == world);
}

}  // namespace

SP_FUZZ_TARGET(archive, Run, SetUp);
