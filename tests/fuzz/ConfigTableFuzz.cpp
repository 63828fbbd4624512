// One configuration table as the game reads it at start: the stored (scrambled) bytes, the
// scramble undone, then the configuration manager hands it to the scene model's parser by its
// file name. Each input is read as each of the six tables in turn.
//
// Before each read the model holds the demo's tables. A refused table leaves every table as it
// was and is named among the failed ones; a table taken replaces only its own rows, and those
// rows write back to the bytes read (a bool byte other than 1 reads, and writes, as 0) and
// read again to the same rows.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ConfigManager.h"
#include "core/ConfigScramble.h"
#include "core/Singleton.h"
#include "scene/ConfigTable.h"
#include "scene/SceneModel.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using scene::SceneModel;

using Bytes = std::vector<uint8_t>;

// The demo's rows of every table, set back before each read.
struct Tables {
  std::vector<std::shared_ptr<scene::ItemData>> items;
  std::vector<std::shared_ptr<scene::ComposeData>> composes;
  std::vector<std::shared_ptr<scene::TopsData>> tops;
  std::vector<std::shared_ptr<scene::PantsData>> pants;
  std::vector<std::shared_ptr<scene::ShoesData>> shoes;
  std::vector<std::shared_ptr<scene::BodyData>> bodies;

  static Tables Of(const SceneModel& model) {
    return {model.itemConfig,  model.composeConfig, model.topsConfig,
            model.pantsConfig, model.shoesConfig,   model.bodyConfig};
  }
  void SetInto(SceneModel& model) const {
    model.itemConfig = items;
    model.composeConfig = composes;
    model.topsConfig = tops;
    model.pantsConfig = pants;
    model.shoesConfig = shoes;
    model.bodyConfig = bodies;
  }
  // The same rows, row for row (shared rows compare by identity).
  bool operator==(const Tables&) const = default;
};

Tables& Demo() {
  static Tables tables;
  return tables;
}

// How a table's rows are reached on the model, and written back.
template <class R>
struct Table {
  const char* file;
  std::vector<std::shared_ptr<R>> SceneModel::*rows;
  std::vector<std::shared_ptr<R>> Tables::*demo;
};

// The stored bytes of the table, read as the configuration manager reads one: the scramble
// undone, then handed over by name. False when refused.
bool ReadStored(const std::string& file, Bytes bytes) {
  if (!core::ConfigManager::DeEncrypt(bytes)) return false;
  return core::ConfigManager::Instance().ParserConfig(file, std::move(bytes));
}

template <class R>
Bytes WriteRows(const std::vector<std::shared_ptr<R>>& rows) {
  std::vector<R> copies;
  for (const auto& row : rows) copies.push_back(*row);
  std::string error;
  Bytes bytes = scene::WriteTable(R::Layout(), copies, error);
  SP_FUZZ_CHECK(error.empty());
  return bytes;
}

template <class R>
void ReadAs(const Table<R>& table, fuzz::Input input) {
  SceneModel& model = SceneModel::Instance();
  core::ConfigManager& config = core::ConfigManager::Instance();
  Demo().SetInto(model);
  const size_t failedBefore = config.GetFailedTables().size();

  const Bytes stored(input.begin(), input.end());
  const bool taken = ReadStored(table.file, stored);
  Tables after = Tables::Of(model);
  if (!taken) {
    SP_FUZZ_CHECK(after == Demo());
    // Only a table too short to hold the scrambled byte never reaches the manager.
    SP_FUZZ_CHECK(stored.size() <= core::ConfigScramble::POSITION ||
                  (config.GetFailedTables().size() == failedBefore + 1 && config.GetFailedTables().back() == table.file));
    return;
  }
  // Only this table changed.
  after.*table.demo = Demo().*table.demo;
  SP_FUZZ_CHECK(after == Demo());

  Bytes plain = stored;
  core::ConfigManager::DeEncrypt(plain);
  const Bytes written = WriteRows(model.*table.rows);
  SP_FUZZ_CHECK(written.size() == plain.size());
  for (size_t i = 0; i < written.size(); ++i) {
    SP_FUZZ_CHECK(written[i] == plain[i] || (written[i] == 0 && plain[i] > 1));
  }
  Bytes again = written;
  core::ConfigManager::DeEncrypt(again);
  SP_FUZZ_CHECK(ReadStored(table.file, again));
  SP_FUZZ_CHECK(WriteRows(model.*table.rows) == written);
}

void SetUp() {
  SceneModel::InstallConfigParser();
  SceneModel& model = SceneModel::Instance();
  const fs::path folder = fs::path(testsupport::ContentDir()) / "StreamingAssets" / core::ConfigManager::CONFIG_FOLDER;
  for (const char* file : {"item.bytes", "compose.bytes", "tops.bytes", "pants.bytes", "shoes.bytes", "body.bytes"}) {
    std::ifstream in(folder / file, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!ReadStored(file, std::move(bytes))) throw std::runtime_error(std::string("the demo's ") + file + " does not read");
  }
  Demo() = Tables::Of(model);
}

void Run(fuzz::Input input) {
  // A fresh manager and model: the manager keeps the name of every table it refused.
  core::SingletonRegistry::ResetAll();
  SceneModel::InstallConfigParser();
  ReadAs(Table<scene::ItemData>{"item.bytes", &SceneModel::itemConfig, &Tables::items}, input);
  ReadAs(Table<scene::ComposeData>{"compose.bytes", &SceneModel::composeConfig, &Tables::composes}, input);
  ReadAs(Table<scene::TopsData>{"tops.bytes", &SceneModel::topsConfig, &Tables::tops}, input);
  ReadAs(Table<scene::PantsData>{"pants.bytes", &SceneModel::pantsConfig, &Tables::pants}, input);
  ReadAs(Table<scene::ShoesData>{"shoes.bytes", &SceneModel::shoesConfig, &Tables::shoes}, input);
  ReadAs(Table<scene::BodyData>{"body.bytes", &SceneModel::bodyConfig, &Tables::bodies}, input);
}

}  // namespace

SP_FUZZ_TARGET(config_table, Run, SetUp);
