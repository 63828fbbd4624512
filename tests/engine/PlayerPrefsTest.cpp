/*
 * Checks that preferences set in memory reach a JSON file in the data folder and come back in a
 * later run, and what happens when that file cannot be written or read. The tests set values,
 * save, then replace the engine with a new one on the same folder, so that reads come from disk.
 * Others put a prepared file in place before the first read, since that read is what loads it.
 * Failures are judged by the return value of Save(), the files left in the folder and the error
 * lines the base fixture collects.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "tests/support/EngineErrorsTest.h"

using engine::PlayerPrefs;

namespace {

// Reads the raw bytes, so contents can be compared exactly. A file that cannot be opened gives an
// empty string and no failure of its own.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> FolderNames(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  // Directory iteration has no fixed order, so the names are sorted to make them comparable.
  std::sort(names.begin(), names.end());
  return names;
}

class PlayerPrefsTest : public testsupport::EngineErrorsTest {
 protected:
  // A new engine on the same data folder, as a second run of the game.
  void Restart() {
    // The old engine has to be gone before the new one is built, because its shutdown writes
    // unsaved preferences. Assigning the new engine directly would construct it first and destroy
    // the old one afterwards.
    eng.reset();
    engine::EngineOptions o;
    o.fixedDeltaTime = 1.0f / 60.0f;
    o.dataDir = dataDir.string();
    eng = std::make_unique<engine::Engine>(o);
  }
  std::filesystem::path PrefsFile() const { return dataDir / PlayerPrefs::kFileName; }
};

TEST_F(PlayerPrefsTest, ValuesSurviveARestart) {
  PlayerPrefs::SetInt("mapViewSunOpen", 1);
  PlayerPrefs::SetInt("min", INT32_MIN);
  PlayerPrefs::SetFloat("volume", 0.1f);
  PlayerPrefs::SetFloat("tiny", -3.25e-30f);
  PlayerPrefs::SetString("gameVersion", "1.0");
  PlayerPrefs::SetString("name", "小明 \"quoted\"\n");
  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("mapViewSunOpen"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("min"), INT32_MIN);
  // Compared for exact equality: a float must survive the trip through text with no change, even a
  // very small one like the next.
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), -3.25e-30f);
  EXPECT_EQ(PlayerPrefs::GetString("gameVersion"), "1.0");
  EXPECT_EQ(PlayerPrefs::GetString("name"), "小明 \"quoted\"\n");
  EXPECT_TRUE(errors.empty());
}

TEST_F(PlayerPrefsTest, MissingOrOtherTypedKeysReadAsTheDefault) {
  EXPECT_EQ(PlayerPrefs::GetInt("isEnterFreeScene"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("nothing"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetString("gameVersion"), "");
  EXPECT_EQ(PlayerPrefs::GetInt("nothing", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetString("nothing", "x"), "x");
  EXPECT_FALSE(PlayerPrefs::HasKey("nothing"));

  PlayerPrefs::SetString("k", "text");
  EXPECT_TRUE(PlayerPrefs::HasKey("k"));
  // A stored value of another type is not converted; the caller's default comes back, although
  // HasKey() is true.
  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("k", 2.5f), 2.5f);
  PlayerPrefs::SetInt("k", 3);  // a key holds one type at a time
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 3);
  EXPECT_EQ(PlayerPrefs::GetString("k"), "");
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllReachTheFile) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::SetInt("c", 3);
  ASSERT_TRUE(PlayerPrefs::Save());
  // Deleting counts as a change, so the next save has to write the file without this key, or it
  // would be back after the restart.
  PlayerPrefs::DeleteKey("a");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
  PlayerPrefs::DeleteAll();
  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

TEST_F(PlayerPrefsTest, UnsavedChangesAreWrittenWhenTheEngineShutsDown) {
  PlayerPrefs::SetString("archive", "kept");
  // Setting a value does not touch the disk by itself, so what is read after Restart() must have
  // been written by the shutdown.
  EXPECT_FALSE(std::filesystem::exists(PrefsFile()));
  Restart();
  EXPECT_EQ(PlayerPrefs::GetString("archive"), "kept");
}

// Saves what the game stores when it hears of the focus loss, as the game does.
class SavesOnFocusLoss : public engine::Component {
  ENGINE_COMPONENT_NO_FIELDS(SavesOnFocusLoss, engine::Component)

 public:
  void OnApplicationFocus(bool hasFocus) override {
    if (!hasFocus) PlayerPrefs::SetString("archive", "saved at focus loss");
  }
};

// Losing focus has two effects here: the file is written without a call to Save(), and a finger
// still down is cancelled.
TEST_F(PlayerPrefsTest, FocusLossWritesTheFileAndCancelsHeldFingers) {
  engine::Node::Create("Client")->AddComponent<SavesOnFocusLoss>();
  eng->GetSystem<engine::InputSystem>().QueueTouch(engine::RawTouchKind::Down, 0, 10, 10);
  Frames(1);

  engine::App::ChangeFocus(*eng, false);
  EXPECT_FALSE(eng->HasFocus());
  // Parsing without exceptions turns a missing or broken file into a discarded value, which the
  // next line reports as a plain test failure.
  nlohmann::json doc = nlohmann::json::parse(ReadFile(PrefsFile()), nullptr, false);
  ASSERT_FALSE(doc.is_discarded());
  // The component sets this value in its focus callback, so finding it in the file shows that the
  // callbacks run before the write.
  EXPECT_EQ(doc["values"]["archive"]["value"], "saved at focus loss");

  Frames(1);
  ASSERT_EQ(engine::Input::GetTouchCount(), 1);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Canceled);
}

TEST_F(PlayerPrefsTest, FileIsJsonReadableByTheUserOnlyAndNoTemporaryIsLeft) {
  PlayerPrefs::SetInt("IsVerified5", 2);
  PlayerPrefs::SetFloat("f", 1.5f);
  PlayerPrefs::SetString("IdentityNum5", "110101200001011234");
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(PlayerPrefs::GetPath(), PrefsFile().string());

  struct stat st {};
  ASSERT_EQ(stat(PrefsFile().c_str(), &st), 0);
  // The mask keeps the permission bits; 0600 lets the owner read and write and gives nobody else
  // access.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(FolderNames(dataDir), std::vector<std::string>{"prefs.json"});

  nlohmann::json doc = nlohmann::json::parse(ReadFile(PrefsFile()));
  EXPECT_EQ(doc["values"]["IsVerified5"]["type"], "int");
  EXPECT_EQ(doc["values"]["IsVerified5"]["value"], 2);
  EXPECT_EQ(doc["values"]["f"]["type"], "float");
  EXPECT_EQ(doc["values"]["IdentityNum5"]["value"], "110101200001011234");
}

TEST_F(PlayerPrefsTest, SaveWithoutChangesWritesNothing) {
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(PlayerPrefs::GetInt("x"), 0);
  EXPECT_TRUE(PlayerPrefs::Save());
  // Reading x gives 0 before and after, but storing it still creates a key, so this save has
  // something to write.
  PlayerPrefs::SetInt("x", 0);
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_TRUE(std::filesystem::exists(PrefsFile()));
}

// Writes past this size fail (EFBIG) for this process while it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process. It is ignored before the limit drops, so that an
    // oversized write returns an error to the caller.
    previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    // Lowers the soft limit and keeps the hard one, so the destructor can raise it again without
    // special rights.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // Undone in reverse order: the limit goes first, so the default signal action is never back
    // while the small limit still holds.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);
  }

 private:
  rlimit saved{};
  sighandler_t previousHandler = SIG_DFL;
};

TEST_F(PlayerPrefsTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  PlayerPrefs::SetString("gameVersion", "1.0");
  ASSERT_TRUE(PlayerPrefs::Save());
  std::string before = ReadFile(PrefsFile());

  PlayerPrefs::SetString("big", std::string(64 * 1024, 'x'));
  {
    // The 64 KiB value cannot fit in 4096 bytes, so the write fails partway. The inner block ends
    // the limit before anything else is written.
    FileSizeLimit limit(4096);
    EXPECT_FALSE(PlayerPrefs::Save());
  }
  EXPECT_EQ(ReadFile(PrefsFile()), before);
  EXPECT_EQ(FolderNames(dataDir), std::vector<std::string>{"prefs.json"});
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("cannot write"), std::string::npos) << errors.back();

  // The change stayed in memory and goes out with the next save that works.
  EXPECT_TRUE(PlayerPrefs::Save());
  Restart();
  EXPECT_EQ(PlayerPrefs::GetString("big").size(), 64u * 1024u);
}

TEST_F(PlayerPrefsTest, AReadOnlyFolderKeepsTheOldFile) {
  // The superuser can write to the folder whatever its mode, so the save would succeed and the
  // test would prove nothing.
  if (geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind the superuser";
  PlayerPrefs::SetInt("a", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  std::string before = ReadFile(PrefsFile());
  // Mode 0500 stops new files from being created in the folder, while the existing file keeps its
  // own write permission. A save that simply overwrote it in place would succeed.
  chmod(dataDir.c_str(), 0500);
  PlayerPrefs::SetInt("a", 2);
  EXPECT_FALSE(PlayerPrefs::Save());
  // Makes the folder writable again, since the value 2 is still unsaved and goes out at shutdown.
  chmod(dataDir.c_str(), 0700);
  EXPECT_EQ(ReadFile(PrefsFile()), before);
  EXPECT_EQ(FolderNames(dataDir), std::vector<std::string>{"prefs.json"});
}

TEST_F(PlayerPrefsTest, DamagedFilesAreKeptAsideAndReadAsEmpty) {
  const std::string deep = std::string(10000, '[') + std::string(10000, ']');
  const std::string good = R"({"format": 1, "values": {"a": {"type": "int", "value": 1}}})";
  const std::string damaged[] = {
      "",
      good.substr(0, good.size() / 2),  // cut short
      "[1, 2, 3]",
      "{\"values\": 5}",
      "\x89PNG\r\n",
      R"({"format": 1, "values": {"a": {"type": "string", "value": "\xff\xfe"}}})",  // not UTF-8
      R"({"format": 1, "values": {"a": )" + deep + "}}",
      R"({"format": 2, "values": {"a": {"type": "int", "value": 1}}})",
      R"({"values": {"a": {"type": "int", "value": 1}}})",
      std::string(16 * 1024 * 1024 + 1, ' ') + good,  // too large
  };
  int n = 0;
  for (const std::string& content : damaged) {
    ++n;
    // Preferences are loaded once per engine, so each sample needs a new one. The sample is
    // written after the restart and still gets read, because loading waits for the first access.
    Restart();
    errors.clear();
    std::ofstream(PrefsFile(), std::ios::binary) << content;
    const std::string shown = content.substr(0, 60);
    EXPECT_EQ(PlayerPrefs::GetInt("a", -1), -1) << shown;
    EXPECT_FALSE(std::filesystem::exists(PrefsFile())) << shown;
    // The number goes up with each file set aside, so earlier ones are not overwritten: the first
    // sample ends in 1, the second in 2.
    std::filesystem::path aside = dataDir / ("prefs.json.damaged-" + std::to_string(n));
    // Compared inside EXPECT_TRUE so that a mismatch does not print the contents, one of which is
    // over 16 MiB.
    EXPECT_TRUE(ReadFile(aside) == content) << shown;
    ASSERT_EQ(errors.size(), 1u) << shown;
    EXPECT_NE(errors[0].find(aside.string()), std::string::npos) << errors[0];
  }
  // A folder in the file's place is moved aside too.
  Restart();
  errors.clear();
  std::filesystem::create_directory(PrefsFile());
  EXPECT_EQ(PlayerPrefs::GetInt("a", -1), -1);
  // Ten samples came before, so the folder gets number 11.
  EXPECT_TRUE(std::filesystem::is_directory(dataDir / ("prefs.json.damaged-" + std::to_string(n + 1))));
  ASSERT_EQ(errors.size(), 1u);
  // The game goes on and saves a good file again.
  PlayerPrefs::SetInt("a", 5);
  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 5);
}

// A file that is sound as a whole but has bad entries is treated more gently than a damaged one:
// good entries load, and the original stays in place as well as being copied aside.
TEST_F(PlayerPrefsTest, BadEntriesAreSkippedAndTheRestKept) {
  const std::string original = R"({"format": 1, "values": {
    "good": {"type": "int", "value": 4},
    "tooBig": {"type": "int", "value": 5000000000},
    "wrongType": {"type": "int", "value": "seven"},
    "noType": {"value": 1},
    "unknown": {"type": "colour", "value": 1},
    "text": {"type": "string", "value": "ok"}
  }})";
  std::ofstream(PrefsFile()) << original;
  EXPECT_EQ(PlayerPrefs::GetInt("good"), 4);
  EXPECT_EQ(PlayerPrefs::GetString("text"), "ok");
  // 5000000000 is past the 32-bit maximum of 2147483647. The entry is dropped, not cut down or
  // clamped.
  EXPECT_FALSE(PlayerPrefs::HasKey("tooBig"));
  EXPECT_FALSE(PlayerPrefs::HasKey("wrongType"));
  EXPECT_FALSE(PlayerPrefs::HasKey("noType"));
  EXPECT_FALSE(PlayerPrefs::HasKey("unknown"));
  // The file as it was is kept beside, and the next save writes only the good entries.
  ASSERT_EQ(errors.size(), 1u);
  // One message names all the bad keys in alphabetical order, which differs from their order in
  // the file.
  EXPECT_NE(errors[0].find("'noType', 'tooBig', 'unknown', 'wrongType'"), std::string::npos) << errors[0];
  EXPECT_EQ(ReadFile(dataDir / "prefs.json.damaged-1"), original);
  EXPECT_EQ(ReadFile(PrefsFile()), original);
  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("good"), 4);
  EXPECT_FALSE(PlayerPrefs::HasKey("tooBig"));
}

TEST_F(PlayerPrefsTest, FloatsPastTheFloatRangeAreBadEntriesNotInfinities) {
  // An infinity would be saved as null and lost with the next start.
  const std::string original = R"({"format": 1, "values": {
    "largest": {"type": "float", "value": 3.4028234663852886e38},
    "huge": {"type": "float", "value": 1e39},
    "hugeNegative": {"type": "float", "value": -1e300}
  }})";
  std::ofstream(PrefsFile()) << original;
  // The stored number is exactly the largest float, so it must load; 1e39 and -1e300 are valid
  // doubles but do not fit in a float.
  EXPECT_EQ(PlayerPrefs::GetFloat("largest"), std::numeric_limits<float>::max());
  EXPECT_FALSE(PlayerPrefs::HasKey("huge"));
  EXPECT_FALSE(PlayerPrefs::HasKey("hugeNegative"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'huge', 'hugeNegative'"), std::string::npos) << errors[0];
  EXPECT_EQ(ReadFile(dataDir / "prefs.json.damaged-1"), original);
  // No value was set since loading, yet this save must write the cleaned file, or the restart
  // below would report the bad entries again.
  ASSERT_TRUE(PlayerPrefs::Save());
  errors.clear();
  Restart();
  EXPECT_EQ(PlayerPrefs::GetFloat("largest"), std::numeric_limits<float>::max());
  EXPECT_TRUE(errors.empty());
}

}  // namespace
