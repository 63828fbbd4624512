/*
 * Loads the configuration folder in a routine on the host component and parses its tables one
 * after another, reporting progress through events. Init resets the state and starts the routine;
 * the routine waits for the assets, keeps the text ones through TakeTables and calls ParseBatch
 * until it returns false. ParseOne copies a table's bytes, undoes the scramble and lets
 * ParserConfig choose the parser by name. A table that is not taken is recorded and loading goes
 * on, while Fail ends it for the whole folder.
 */
#include "core/ConfigManager.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "core/AB2Resources.h"
#include "core/ClientConfig.h"
#include "core/ConfigScramble.h"
#include "core/GameEvent.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/TextAsset.h"

namespace core {

namespace {

// Being local to the function, the slot is ready on first use, even from another file's static
// initialisation, and it outlives any one manager.
ConfigManager::ParserSource& ParserSourceSlot() {
  static ConfigManager::ParserSource source = nullptr;
  return source;
}

ConfigManager::RoutineHostSource& HostSourceSlot() {
  static ConfigManager::RoutineHostSource source = nullptr;
  return source;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

EventValue Progress(bool done, int32_t loaded, int32_t total) {
  return EventValue::MakeArray({EventValue(done), EventValue(loaded), EventValue(total)});
}

}  // namespace

// The routines hold a weak handle, so a manager torn down meanwhile is never reached.
struct ConfigManagerRoutines {
  static engine::Routine Load(WeakRef<ConfigManager> self) {
    LoadAllRequestPtr request = AB2Resources::LoadAllAssetsAsync(ClientConfig::GetPath(ConfigManager::CONFIG_FOLDER));
    co_await request;
    // The manager may have gone while the request was pending, so the handle is tested after the
    // wait and again before each batch.
    if (!self) co_return;
    const std::vector<std::shared_ptr<engine::Asset>>* assets = request->GetAssets();
    if (!assets) {
      self->Fail("配置文件夹不存在: " + ConfigManager::CONFIG_FOLDER);
      co_return;
    }
    std::vector<std::shared_ptr<engine::TextAsset>> tables;
    for (const std::shared_ptr<engine::Asset>& asset : *assets) {
      // Assets of other types are left out here, so a folder without text assets reaches
      // TakeTables as an empty list.
      if (auto text = std::dynamic_pointer_cast<engine::TextAsset>(asset)) tables.push_back(std::move(text));
    }
    if (!self->TakeTables(tables)) co_return;
    while (self && self->ParseBatch()) {
      co_await engine::WaitSeconds(ConfigManager::PAUSE_SECONDS);
    }
  }
};

void ConfigManager::SetParserSource(ParserSource source) { ParserSourceSlot() = source; }
ConfigManager::ParserSource ConfigManager::GetParserSource() { return ParserSourceSlot(); }
void ConfigManager::SetRoutineHostSource(RoutineHostSource source) { HostSourceSlot() = source; }

void ConfigManager::Init() {
  // An earlier routine is stopped before the counts are cleared; otherwise it would go on parsing
  // against the new state.
  loading.Stop();
  loadedNum = 0;
  waitSign = 0;
  index = 0;
  scriptNum = 0;
  txtScript.clear();
  failed = false;
  errorMessage.clear();
  failedTables.clear();
  engine::Component* host = HostSourceSlot() ? HostSourceSlot()() : nullptr;
  if (!host) {
    // This fires the failure event from within Init, so handlers have to be bound before Init is
    // called.
    Fail("配置表加载没有运行的宿主");
    return;
  }
  loading = engine::StartRoutine(host, ConfigManagerRoutines::Load(WeakRef<ConfigManager>(this)));
}

bool ConfigManager::DeEncrypt(std::vector<uint8_t>& bytes) { return ConfigScramble::Apply(bytes); }

bool ConfigManager::ParserConfig(const std::string& name, std::vector<uint8_t> bytes) {
  MemoryStream stream(std::move(bytes));
  ConfigTableParser* parser = ParserSourceSlot() ? ParserSourceSlot()() : nullptr;
  // Decided apart from the parser, so an unknown name gets its own warning whether or not a parser
  // is installed.
  bool known = name == "item.bytes" || name == "compose.bytes" || name == "tops.bytes" || name == "pants.bytes" ||
               name == "shoes.bytes" || name == "body.bytes";
  bool taken = false;
  if (!known) {
    engine::Log::Warning("unknown config table %s, skipped", engine::detail::Printable(name).c_str());
  } else if (!parser) {
    engine::Log::Error("config table %s not parsed: no table parser is installed", name.c_str());
  } else {
    try {
      if (name == "item.bytes") {
        taken = parser->ParseItemConfig(stream);
      } else if (name == "compose.bytes") {
        taken = parser->ParseComposeConfig(stream);
      } else if (name == "tops.bytes") {
        taken = parser->ParseTopsConfig(stream);
      } else if (name == "pants.bytes") {
        taken = parser->ParsePantsConfig(stream);
      } else if (name == "shoes.bytes") {
        taken = parser->ParseShoesConfig(stream);
      } else {
        // Only "body.bytes" can get here, because known has already ruled out other names. A new
        // table needs an entry in known as well as a branch in this chain.
        taken = parser->ParseBodyConfig(stream);
      }
    } catch (const std::exception& e) {
      // An exception costs this table only; the routine carries on with the next one.
      engine::Log::Error("config table %s not parsed: %s", name.c_str(), e.what());
      taken = false;
    }
  }
  stream.Close();
  // Collects every refusal above: an unknown name, no parser, an exception or a parser that
  // returned false.
  if (!taken) failedTables.push_back(name);
  return taken;
}

bool ConfigManager::TakeTables(const std::vector<std::shared_ptr<engine::TextAsset>>& tables) {
  if (tables.empty()) {
    // scriptNum is still 0 here, so IsDone stays false after this failure.
    Fail("配置文件夹没有配置表: " + CONFIG_FOLDER);
    return false;
  }
  txtScript = tables;
  scriptNum = static_cast<int32_t>(txtScript.size());
  index = 0;
  return true;
}

void ConfigManager::ParseOne() {
  const std::shared_ptr<engine::TextAsset>& asset = txtScript[static_cast<size_t>(index)];
  // Names are matched in lower case with the extension added: an asset called "Item" is looked up
  // as "item.bytes".
  std::string name = Lower(asset->name + ".bytes");
  // A copy: the cached asset keeps its stored bytes, so a second load reads the same.
  std::vector<uint8_t> bytes = asset->GetBytes();
  if (!DeEncrypt(bytes)) {
    engine::Log::Error("config table %s is damaged: %zu byte(s), too short for the scrambled byte at %zu",
                       engine::detail::Printable(name).c_str(), bytes.size(), ConfigScramble::POSITION);
    // ParserConfig is not reached for this table, so it is recorded here.
    failedTables.push_back(name);
    return;
  }
  ParserConfig(name, std::move(bytes));
}

bool ConfigManager::ParseBatch() {
  WeakRef<ConfigManager> self(this);
  while (index < scriptNum) {
    ParseOne();
    // Counts tables dealt with, whether taken or not; a damaged one must count too, or the final
    // event would never fire.
    ++loadedNum;
    ++waitSign;
    ++index;
    // Tested before the pause, so the last table always ends with the true event and never with a
    // pause.
    if (loadedNum >= scriptNum) {
      Fire(BaseEvent(GameEvent::PARSE_CONFIG, Progress(true, loadedNum, scriptNum)));
      return false;
    }
    // With MIN_BATCH at 10 the first draw comes after the 11th table since the last pause, so a
    // folder of up to 11 tables is parsed in one go.
    if (waitSign <= MIN_BATCH) continue;
    int32_t r = engine::Random::Range(0, 100);
    // A draw below 20 pauses; otherwise the next table is parsed at once and a new draw follows
    // it.
    if (r >= PAUSE_CHANCE_PERCENT) continue;
    waitSign = 0;
    Fire(BaseEvent(GameEvent::PARSE_CONFIG, Progress(false, loadedNum, scriptNum)));
    // A handler may have torn the manager down.
    return static_cast<bool>(self);
  }
  return false;
}

void ConfigManager::Fail(const std::string& reason) {
  failed = true;
  errorMessage = reason;
  // Always in the engine log, whatever the game's log switch: start-up stops here.
  engine::Log::Error("configuration not loaded, start-up stops: %s", reason.c_str());
  // Comes last because a handler may destroy the manager; the state is set by then, so handlers
  // can read IsFailed and GetErrorMessage.
  Fire(BaseEvent(PARSE_CONFIG_FAILED, EventValue(reason)));
}

}  // namespace core
