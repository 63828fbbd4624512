#pragma once
// Helpers for the configuration tests: a throw-away content folder holding configuration
// tables, and a recorder of the configuration manager's events.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/BaseEvent.h"
#include "core/ConfigManager.h"
#include "core/EventObjectHandler.h"
#include "core/GameEvent.h"
#include "core/Trackable.h"
#include "engine/Time.h"
#include "tests/support/EngineTest.h"

namespace configtest {

// A content folder with the index and the files of the configuration folder.
class ContentFolder {
 public:
  ContentFolder() : root(testsupport::MakeTempDir("config-content")) {}
  ~ContentFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;

  // Writes the tables (file name -> bytes) and an index listing them in name order. With
  // listFolder false the index does not list the configuration folder at all.
  void Write(const std::map<std::string, std::vector<uint8_t>>& tables, bool listFolder = true) const {
    std::filesystem::path folder = root / "StreamingAssets" / core::ConfigManager::CONFIG_FOLDER;
    std::filesystem::create_directories(folder);
    std::string line = core::ConfigManager::CONFIG_FOLDER;
    bool first = true;
    for (const auto& [name, bytes] : tables) {
      std::ofstream(folder / name, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      line += (first ? ">" : "|") + name;
      first = false;
    }
    std::string index = "assets/other>x.txt\n";
    if (listFolder) index += line + "\n";
    std::ofstream(root / "StreamingAssets.txt", std::ios::binary) << index;
  }

  std::filesystem::path root;
};

// Records "game.parse_config" and "game.parse_config_failed" with the frame they came in.
class EventRecorder : public core::Trackable {
 public:
  struct Entry {
    std::string name;
    core::EventValue parameters;
    int32_t frame;
  };

  void Listen(core::ConfigManager& config) {
    config.Bind(core::GameEvent::PARSE_CONFIG, core::MakeHandler(this, &EventRecorder::On));
    config.Bind(core::ConfigManager::PARSE_CONFIG_FAILED, core::MakeHandler(this, &EventRecorder::On));
  }
  void On(const core::BaseEvent& evt) {
    entries.push_back({evt.EventName(), evt.Parameters(), engine::Time::GetFrameCount()});
  }
  std::vector<Entry> Named(const std::string& name) const {
    std::vector<Entry> out;
    for (const Entry& e : entries) {
      if (e.name == name) out.push_back(e);
    }
    return out;
  }

  std::vector<Entry> entries;
};

}  // namespace configtest
