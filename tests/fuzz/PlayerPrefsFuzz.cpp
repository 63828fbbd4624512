// The preferences file as a new run of the game finds it. A damaged file reads as empty and
// is kept aside as it was, with a log line; a file with bad entries keeps its good ones and
// a copy of itself; what loads saves back to a file that loads to the same keys and values.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/PlayerPrefs.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/LogCount.h"
#include "tests/fuzz/ScratchFolder.h"

namespace {

using engine::PlayerPrefs;
using Json = nlohmann::json;

const fuzz::ScratchFolder& Folder() {
  static const fuzz::ScratchFolder folder("prefs");
  return folder;
}

const std::string kAside = std::string(PlayerPrefs::kFileName) + ".damaged-1";

// Saves the store as it is: a key it does not hold is set and deleted, so the store is
// written even when nothing changed.
std::vector<uint8_t> SaveAsItIs() {
  std::string probe = "probe";
  while (PlayerPrefs::HasKey(probe)) probe += "!";
  PlayerPrefs::SetInt(probe, 1);
  PlayerPrefs::DeleteKey(probe);
  SP_FUZZ_CHECK(PlayerPrefs::Save());
  return Folder().ReadFile(PlayerPrefs::kFileName);
}

// Every key of a file the store wrote reads back with its type and value.
void CheckStoreHolds(const std::vector<uint8_t>& written) {
  const Json doc = Json::parse(written.begin(), written.end());
  SP_FUZZ_CHECK(doc.at("format") == 1);
  for (const auto& [key, entry] : doc.at("values").items()) {
    SP_FUZZ_CHECK(PlayerPrefs::HasKey(key));
    const std::string type = entry.at("type").get<std::string>();
    const Json& value = entry.at("value");
    if (type == "int") {
      SP_FUZZ_CHECK(PlayerPrefs::GetInt(key, 1) == value.get<int32_t>());
      SP_FUZZ_CHECK(PlayerPrefs::GetInt(key, 2) == value.get<int32_t>());
    } else if (type == "float") {
      SP_FUZZ_CHECK(value.is_number());
      SP_FUZZ_CHECK(PlayerPrefs::GetFloat(key, 1.0f) == static_cast<float>(value.get<double>()));
    } else {
      SP_FUZZ_CHECK(type == "string");
      SP_FUZZ_CHECK(PlayerPrefs::GetString(key, "\x01") == value.get<std::string>());
    }
  }
}

void Run(fuzz::Input input) {
  const fuzz::ScratchFolder& folder = Folder();
  folder.Clear();
  folder.WriteFile(PlayerPrefs::kFileName, input);

  std::vector<uint8_t> written;
  {
    fuzz::LogCount errors;
    auto engine = folder.NewEngine();
    PlayerPrefs::HasKey("");
    const bool kept = folder.Exists(PlayerPrefs::kFileName);
    const bool aside = folder.Exists(kAside);
    if (aside) {
      // Refused whole or in part: logged, and the file as it was kept for a look later.
      SP_FUZZ_CHECK(errors.Errors() == 1);
      SP_FUZZ_CHECK(folder.ReadFile(kAside) == std::vector<uint8_t>(input.begin(), input.end()));
    } else {
      SP_FUZZ_CHECK(kept);
      SP_FUZZ_CHECK(errors.Errors() == 0);
    }
    written = SaveAsItIs();
    if (!kept) SP_FUZZ_CHECK(Json::parse(written.begin(), written.end()).at("values").empty());
    CheckStoreHolds(written);
  }

  // The next run reads what this one saved, and saves it again unchanged.
  fuzz::LogCount errors;
  auto engine = folder.NewEngine();
  CheckStoreHolds(written);
  SP_FUZZ_CHECK(errors.Errors() == 0);
  SP_FUZZ_CHECK(SaveAsItIs() == written);
}

}  // namespace

SP_FUZZ_TARGET(prefs, Run);
