#pragma once
// Fixtures for the loader tests: a content folder made for the case (index, prefabs, sprite
// sheets), or the built one; an entry object that hosts the routines and the loader queue;
// and a recorder of the events a loader fires.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AB2Resources.h"
#include "core/AssetBundleManager.h"
#include "core/Client.h"
#include "core/CoreTypes.h"
#include "core/EventObject.h"
#include "core/GameEvent.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "tests/core/CoreTest.h"

namespace loadertest {

namespace fs = std::filesystem;

// A short mono 16-bit PCM WAV file.
inline std::string WavBytes() {
  const uint32_t samples = 441;
  const uint32_t dataBytes = samples * 2;
  std::string out;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
  };
  out += "RIFF";
  u32(36 + dataBytes);
  out += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(44100);
  u32(44100 * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(dataBytes);
  for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 50) * 300));
  return out;
}

// Writes a content folder: the index and files under StreamingAssets/.
class ContentFolder {
 public:
  explicit ContentFolder(fs::path root) : root(std::move(root)) {}

  void Index(const std::string& text) { WriteFile(root / "StreamingAssets.txt", text); }
  void File(const std::string& relative, const std::string& text) {
    WriteFile(root / "StreamingAssets" / relative, text);
  }
  // A sheet "relative.png" of 8 x 8 sprites in a row, named as given, with its description.
  void Sheet(const std::string& relative, const std::vector<std::string>& names) {
    const int32_t side = 8;
    engine::Image image(side * static_cast<int32_t>(names.size()), side, engine::Color32(200, 80, 40, 255));
    fs::path png = root / "StreamingAssets" / (relative + ".png");
    fs::create_directories(png.parent_path());
    ASSERT_TRUE(engine::SavePNG(image, png.string()));
    nlohmann::json list = nlohmann::json::array();
    for (size_t i = 0; i < names.size(); ++i) {
      list.push_back({{"name", names[i]}, {"x", static_cast<int32_t>(i) * side}, {"y", 0}, {"w", side}, {"h", side},
                      {"pivotX", 0.5}, {"pivotY", 0.5}, {"ppu", 100}});
    }
    WriteFile(fs::path(png.string() + ".sprites"), list.dump());
  }
  static std::vector<std::string> Names(const std::string& prefix, int32_t count) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i));
    return names;
  }

  fs::path root;

 private:
  static void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
};

// The names of the events fired on the sources it watches, in order.
class EventLog : public core::Trackable {
 public:
  void Watch(core::EventObject& source) {
    source.Bind(core::LoadEvent::LOAD_COMPLETE, core::MakeHandler(this, &EventLog::On));
    source.Bind(core::LoadEvent::LOAD_ERROR, core::MakeHandler(this, &EventLog::On));
  }
  void On(const core::BaseEvent& evt) {
    names.push_back(evt.EventName());
    if (onEvent) onEvent(evt);
  }
  size_t Count(const std::string& name) const {
    size_t n = 0;
    for (const std::string& s : names) n += s == name ? 1 : 0;
    return n;
  }

  std::vector<std::string> names;
  std::function<void(const core::BaseEvent&)> onEvent;
};

// The entry object, indexed content and the core component types, on a fresh engine.
class LoaderFixture : public coretest::CoreEngineTest {
 protected:
  void SetUp() override {
    coretest::CoreEngineTest::SetUp();
    core::RegisterCoreTypes();
    indexed = core::AB2Resources::Init();
    client = MakeClient(false);
  }

  // An entry object on a root "Client"; its start-up chain runs only when asked.
  core::Client* MakeClient(bool runStartup) {
    engine::Node* node = engine::Node::Create("Client");
    auto* made = node->AddComponent<core::Client>();
    made->runStartup = runStartup;
    return made;
  }

  // Runs frames until `done` holds; the number of frames run, or -1 past the limit.
  int32_t FramesUntil(const std::function<bool()>& done, int32_t limit = 240) {
    for (int32_t i = 1; i <= limit; ++i) {
      eng->RunFrame();
      if (done()) return i;
    }
    return -1;
  }

  core::AssetBundleManager& Manager() { return core::AssetBundleManager::Instance(); }

  core::Client* client = nullptr;
  bool indexed = false;
};

// The same on a content folder written for the case.
class TempContentFixture : public LoaderFixture {
 protected:
  void SetUp() override {
    contentDir = testsupport::MakeTempDir("content");
    ContentFolder folder(contentDir);
    BuildContent(folder);
    LoaderFixture::SetUp();
    ASSERT_TRUE(indexed);
  }
  void TearDown() override {
    LoaderFixture::TearDown();
    std::error_code ec;
    fs::remove_all(contentDir, ec);
  }
  void Configure(engine::EngineOptions& options) override { options.contentDir = contentDir.string(); }

  // A few bundles: two map prefabs, a folder listing a file that is not there, a folder
  // without files, and sprite sheets of 3, 20, 21 and 45 sprites.
  virtual void BuildContent(ContentFolder& folder) {
    folder.Index(
        "prefabs/map/cablecar>cablecar.prefab|ghost.prefab\n"
        "prefabs/map/storagebox>storagebox.prefab\n"
        "prefabs/model/ghost>ghost.prefab\n"
        "prefabs/empty\n"
        "assets/ui/icons>icons.png\n"
        "assets/ui/s20>s20.png\n"
        "assets/ui/s21>s21.png\n"
        "assets/ui/many>many.png\n");
    folder.File("prefabs/map/cablecar/cablecar.prefab", R"({"name": "CableCar", "children": [{"name": "Car"}]})");
    folder.File("prefabs/map/storagebox/storagebox.prefab", R"({"name": "StorageBox"})");
    folder.Sheet("assets/ui/icons/icons", {"a", "b", "c"});
    folder.Sheet("assets/ui/s20/s20", ContentFolder::Names("s", 20));
    folder.Sheet("assets/ui/s21/s21", ContentFolder::Names("s", 21));
    folder.Sheet("assets/ui/many/many", ContentFolder::Names("m", 45));
  }

  fs::path contentDir;
};

}  // namespace loadertest
