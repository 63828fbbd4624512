#pragma once
// A fresh headless engine per test: fixed 60 fps clock, fixed seed, an empty data folder
// and the built content folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"

namespace testsupport {

inline std::string ContentDir() {
  const char* dir = std::getenv("SP_CONTENT_DIR");
  return dir ? dir : SP_DEFAULT_CONTENT_DIR;
}

inline std::filesystem::path MakeTempDir(const std::string& tag) {
  std::string pattern = (std::filesystem::temp_directory_path() / ("sp-" + tag + "-XXXXXX")).string();
  char* made = mkdtemp(pattern.data());
  // Empty on failure: callers must never fall back to (and later delete) a shared folder.
  return made ? std::filesystem::path(made) : std::filesystem::path();
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = MakeTempDir("data");
    ASSERT_FALSE(dataDir.empty()) << "cannot make a temporary data folder";
    engine::EngineOptions options;
    options.fixedDeltaTime = 1.0f / 60.0f;
    options.seed = 1;
    options.headless = true;
    options.dataDir = dataDir.string();
    options.contentDir = ContentDir();
    Configure(options);
    eng = std::make_unique<engine::Engine>(options);
  }
  void TearDown() override {
    eng.reset();
    std::error_code ec;
    if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
  }
  // Override to change the options before the engine starts.
  virtual void Configure(engine::EngineOptions& options) {}

  void Frames(int32_t count) { eng->RunFrames(count); }

  std::unique_ptr<engine::Engine> eng;
  std::filesystem::path dataDir;
};

}  // namespace testsupport
