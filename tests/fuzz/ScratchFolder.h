#pragma once
// A data folder for the targets whose readers read files: made once a process (in memory
// where the machine has a memory file system, so that the readers' syncs cost nothing),
// emptied before each input; a headless engine on it.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/Engine.h"
#include "tests/fuzz/FuzzTarget.h"

namespace fuzz {

class ScratchFolder {
 public:
  // The folder of `tag`, made on first use; the process ends when none can be made.
  explicit ScratchFolder(const std::string& tag) {
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                      : std::filesystem::temp_directory_path();
    std::string pattern = (base / ("sp-fuzz-" + tag + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder for " + tag);
    path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path; }

  // Removes everything the last input left.
  void Clear() const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(path, ec)) std::filesystem::remove_all(entry, ec);
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(path, ec)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  void WriteFile(const std::string& name, Input bytes) const {
    std::ofstream out(path / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + (path / name).string());
  }

  // Empty when the file is missing.
  std::vector<uint8_t> ReadFile(const std::string& name) const {
    std::ifstream in(path / name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  bool Exists(const std::string& name) const {
    std::error_code ec;
    return std::filesystem::exists(path / name, ec);
  }

  // A headless engine (a new run of the game) whose persistent data folder is this one.
  std::unique_ptr<engine::Engine> NewEngine() const {
    engine::EngineOptions options;
    options.fixedDeltaTime = 1.0f / 60.0f;
    options.headless = true;
    options.dataDir = path.string();
    return std::make_unique<engine::Engine>(options);
  }

 private:
  std::filesystem::path path;
};

}  // namespace fuzz
