// Every input of every seed corpus (the demo content, the test fixtures and the inputs that
// once found a fault) through its reader: the fuzz targets' properties, deterministic and fast.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzTarget.h"

namespace {

namespace fs = std::filesystem;

// Each target of tests/fuzz/; a name here without its registration fails the replay.
const char* const kTargets[] = {
    "compressor",
    "settings",
    "prefs",
    "xml_dictionary",
    "input_script",
    "archive",
    "config_table",
    "prefab",
    "sheet",
    "wav",
    "ogg",
    "service_replies",
    "promotion",
};

std::vector<uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class CorpusReplayTest : public testing::TestWithParam<const char*> {};

TEST_P(CorpusReplayTest, EveryInputKeepsTheReadersPromises) {
  const fuzz::Target* target = fuzz::FindTarget(GetParam());
  ASSERT_NE(target, nullptr) << GetParam() << " is not linked into the suite";
  const fs::path dir = fs::path(SP_FUZZ_CORPUS) / GetParam();
  ASSERT_TRUE(fs::is_directory(dir)) << dir << " was not made";

  std::vector<fs::path> inputs;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.is_regular_file()) inputs.push_back(entry.path());
  }
  std::sort(inputs.begin(), inputs.end());
  ASSERT_FALSE(inputs.empty()) << dir << " has no seeds";

  if (target->setUp) target->setUp();
  for (const fs::path& path : inputs) {
    const std::vector<uint8_t> bytes = ReadAll(path);
    const std::optional<std::string> fault = fuzz::RunOne(*target, bytes);
    EXPECT_FALSE(fault.has_value()) << path.filename().string() << ": " << fault.value_or("");
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplayTest, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

}  // namespace
