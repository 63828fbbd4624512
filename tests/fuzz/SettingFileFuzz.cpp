// The settings file ("PublicComponentCenter.dat") as the settings helper loads it. A file it
// refuses gives empty settings, a log line, and is moved aside as it was; a file it reads
// saves back through the serializer to the same settings, and those save to the same bytes.
#include <map>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "platform/setting/DefaultSettingHelper.h"
#include "platform/utility/Utility.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/LogCount.h"
#include "tests/fuzz/ScratchFolder.h"

namespace {

using platform::DefaultSettingHelper;

const fuzz::ScratchFolder& Folder() {
  static const fuzz::ScratchFolder folder("settings");
  return folder;
}

const std::string kFile = DefaultSettingHelper::SettingFileName;

std::map<std::string, std::string> Contents(DefaultSettingHelper& helper) {
  std::map<std::string, std::string> contents;
  for (const std::string& name : helper.GetAllSettingNames()) contents[name] = helper.GetString(name);
  SP_FUZZ_CHECK(static_cast<int32_t>(contents.size()) == helper.Count());
  return contents;
}

// The typed reads take any stored text: a number, or the documented FormatException.
void ReadTyped(DefaultSettingHelper& helper, const std::string& name) {
  try {
    helper.GetInt(name, 0);
  } catch (const platform::FormatException&) {
  }
  try {
    helper.GetFloat(name, 0.0f);
  } catch (const platform::FormatException&) {
  }
  try {
    helper.GetBool(name, false);
  } catch (const platform::FormatException&) {
  }
}

DefaultSettingHelper& NewHelper() {
  return *engine::Node::Create("Settings")->AddComponent<DefaultSettingHelper>();
}

void Run(fuzz::Input input) {
  const fuzz::ScratchFolder& folder = Folder();
  folder.Clear();
  folder.WriteFile(kFile, input);
  auto engine = folder.NewEngine();

  DefaultSettingHelper& helper = NewHelper();
  helper.SetString("before", "x");
  bool loaded = false;
  {
    fuzz::LogCount errors;
    loaded = helper.Load();
    if (!loaded) {
      SP_FUZZ_CHECK(errors.Errors() >= 1);
      SP_FUZZ_CHECK(helper.Count() == 0);
      SP_FUZZ_CHECK(!folder.Exists(kFile));
      SP_FUZZ_CHECK(folder.ReadFile(kFile + ".damaged") == std::vector<uint8_t>(input.begin(), input.end()));
      return;
    }
  }
  const std::map<std::string, std::string> read = Contents(helper);
  for (const auto& entry : read) ReadTyped(helper, entry.first);

  SP_FUZZ_CHECK(helper.Save());
  const std::vector<uint8_t> saved = folder.ReadFile(kFile);
  DefaultSettingHelper& again = NewHelper();
  again.SetString("before", "y");
  fuzz::LogCount errors;
  SP_FUZZ_CHECK(again.Load());
  SP_FUZZ_CHECK(errors.Errors() == 0);
  SP_FUZZ_CHECK(Contents(again) == read);
  SP_FUZZ_CHECK(again.Save());
  SP_FUZZ_CHECK(folder.ReadFile(kFile) == saved);
}

}  // namespace

SP_FUZZ_TARGET(settings, Run);
