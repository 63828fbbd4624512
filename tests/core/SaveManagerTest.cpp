/*
 * Runs the save manager against real files and checks after each scenario what is on disk and what
 * a load reports. Document builds a text that carries a generation number, so comparing texts
 * shows which save a file holds, and SaveTwo gives many tests their start: generation 2 in the
 * archive, 1 in the backup. From there files are overwritten with bad bytes, faults are injected
 * through the AtomicFile hook, or a forked child saves under a limit or is killed. The fixture
 * pins the clock, because the names of damaged files contain the time.
 */
#include "core/SaveManager.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "core/ClientConfig.h"
#include "core/Compressor.h"
#include "engine/AtomicFile.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "tests/core/CoreTest.h"

namespace {

using core::ArchiveLoadStatus;
using core::Compressor;
using core::SaveManager;
using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

constexpr const char* kSaveError = "保存数据时发生异常：";

Bytes ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Goes around the save manager: the old content is replaced in place and no backup is made, which
// is how tests plant damage.
void WriteBytes(const fs::path& p, const Bytes& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string TextOf(const fs::path& p) {
  std::optional<std::string> text = Compressor::UncompressToString(ReadBytes(p));
  return text ? *text : std::string("<not gzip>");
}

// An archive document shaped like the game's: one map entry holding `records` item records.
std::string Document(int32_t generation, int32_t records = 3) {
  // ordered_json keeps the insertion order, so equal arguments give the same text byte for byte
  // and tests can compare whole strings.
  nlohmann::ordered_json data = nlohmann::ordered_json::array();
  for (int32_t i = 0; i < records; ++i) {
    data.push_back({{"0", std::to_string(1001 + i)}, {"1", "10" + std::to_string(i % 50)}, {"2", 1}, {"3", 0.5f * i}});
  }
  nlohmann::ordered_json root;
  root["mapsData"] = nlohmann::ordered_json::array({{{"key", "1"}, {"data", data}}});
  root["sbData"] = nlohmann::ordered_json::array();
  // The generation is stored as a string offset by 1000, so generation 2 becomes "1002";
  // GenerationOf undoes exactly this.
  root["mapBasicDataJson"] = {{"maxItemIndex", std::to_string(1000 + generation)}};
  return root.dump();
}

int32_t GenerationOf(const std::string& text) {
  nlohmann::ordered_json root = nlohmann::ordered_json::parse(text);
  return std::stoi(root["mapBasicDataJson"]["maxItemIndex"].get<std::string>()) - 1000;
}

class SaveManagerTest : public coretest::CoreEngineTest {
 protected:
  void SetUp() override {
    coretest::CoreEngineTest::SetUp();
    // The fixed time is what makes the suffix 20240305-140209 in Damaged() predictable; the two
    // must change together.
    engine::Time::SetLocalNowOverride([] {
      engine::LocalDateTime t;
      t.year = 2024;
      t.month = 3;
      t.day = 5;
      t.hour = 14;
      t.minute = 2;
      t.second = 9;
      return t;
    });
  }
  void TearDown() override {
    // The clock and the fault hook are set through static functions and do not end with the
    // fixture object, so they are undone here before the next test.
    engine::Time::SetLocalNowOverride(nullptr);
    engine::AtomicFile::SetFaultHookForTests(nullptr);
    std::error_code ec;
    fs::permissions(dataDir, fs::perms::owner_all, ec);
    coretest::CoreEngineTest::TearDown();
  }

  SaveManager& Save() { return SaveManager::Instance(); }
  fs::path Archive() const { return dataDir / "archive_1.0"; }
  fs::path Backup() const { return dataDir / "archive_1.0.bak"; }
  fs::path Damaged(const std::string& base = "archive_1.0") const {
    return dataDir / (base + ".damaged-20240305-140209");
  }
  // Names in the data folder other than the preferences.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dataDir)) {
      std::string name = e.path().filename().string();
      // rfind with position 0 tests for a prefix, so prefs.json with anything after it and names
      // starting with log are left out, while any other name, such as a leftover temporary file,
      // still shows up.
      if (name.rfind("prefs.json", 0) != 0 && name.rfind("log", 0) != 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // Saves A then B: the archive holds B and the backup A.
  void SaveTwo() {
    ASSERT_TRUE(Save().SaveArchive(Document(1)));
    ASSERT_TRUE(Save().SaveArchive(Document(2)));
    ASSERT_EQ(TextOf(Archive()), Document(2));
    ASSERT_EQ(TextOf(Backup()), Document(1));
  }
};

// ---- preferences ----

TEST_F(SaveManagerTest, FreshInstallationDefaults) {
  EXPECT_EQ(Save().GetGameVersion(), "");
  EXPECT_TRUE(Save().GetIsMapViewSun());
  EXPECT_FALSE(Save().GetIsEnterFreeScene());
  EXPECT_EQ(Save().GetArchiveKey(), "archive_1.0");
  EXPECT_EQ(Save().GetArchivePath(), core::ClientConfig::PERSISTENT_PATH() + "archive_1.0");
}

TEST_F(SaveManagerTest, PreferencesUseTheirKeysAndStoredForms) {
  Save().SetGameVersion("1.0");
  EXPECT_EQ(engine::PlayerPrefs::GetString("gameVersion"), "1.0");
  EXPECT_EQ(Save().GetGameVersion(), "1.0");

  // The sun view is stored inverted, 0 for true, while the free-scene flag is stored as 1 for
  // true.
  struct Case {
    bool value;
    int32_t storedSun;
    int32_t storedFree;
  };
  for (const Case& c : {Case{false, 1, 0}, Case{true, 0, 1}}) {
    SCOPED_TRACE(c.value);
    Save().SetIsMapViewSun(c.value);
    Save().SetIsEnterFreeScene(c.value);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("mapViewSunOpen", -1), c.storedSun);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isEnterFreeScene", -1), c.storedFree);
    EXPECT_EQ(Save().GetIsMapViewSun(), c.value);
    EXPECT_EQ(Save().GetIsEnterFreeScene(), c.value);
  }
  // Read rules: only 1 means night, any non-zero means entered.
  engine::PlayerPrefs::SetInt("mapViewSunOpen", 5);
  engine::PlayerPrefs::SetInt("isEnterFreeScene", -3);
  EXPECT_TRUE(Save().GetIsMapViewSun());
  EXPECT_TRUE(Save().GetIsEnterFreeScene());

  Save().SaveFloat("cameraX", 2.5f);
  Save().SaveInt("count", 7);
  Save().SaveString("name", "学校");
  EXPECT_EQ(Save().GetFloat("cameraX"), 2.5f);
  EXPECT_EQ(Save().GetInt("count"), 7);
  EXPECT_EQ(Save().GetString("name"), "学校");
  EXPECT_EQ(Save().GetInt("missing"), 0);
  EXPECT_EQ(Save().GetString("missing"), "");
}

// ---- damaged documents ----

// Texts the reader must refuse before they can exhaust the stack or memory, and texts whose
// record list is of the wrong type: each is a damaged file, moved aside, and the backup is
// read instead.
struct DamagedDocument {
  const char* name;
  // A function rather than a string, so that the 50 MiB text is built when its case runs and not
  // when the cases are registered.
  std::function<std::string()> text;
};

// Nested(3) gives [[[]]], which is valid JSON at any depth, so the refusal of 10000 levels comes
// from the depth and not from the syntax.
std::string Nested(int32_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

class DamagedDocumentTest : public SaveManagerTest, public ::testing::WithParamInterface<DamagedDocument> {};

TEST_P(DamagedDocumentTest, IsMovedAsideAndTheBackupIsRead) {
  SaveTwo();
  coretest::LogCapture log;
  const std::string text = GetParam().text();
  WriteBytes(Archive(), Compressor::Compress(text));
  // The writer refuses what the reader would refuse.
  EXPECT_FALSE(Save().SaveArchive(text));
  // The refused save must not have moved the bad archive over the backup, or the load below would
  // have nothing to return to.
  EXPECT_EQ(TextOf(Backup()), Document(1));

  core::ArchiveText loaded = Save().LoadArchiveText();
  EXPECT_EQ(loaded.status, ArchiveLoadStatus::RestoredFromBackup);
  EXPECT_EQ(loaded.text, Document(1));
  EXPECT_TRUE(fs::exists(Damaged()));
  EXPECT_TRUE(log.Contains("存档文件已损坏")) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Documents, DamagedDocumentTest,
    ::testing::Values(
        DamagedDocument{"deepRecordData",
                        [] { return R"({"mapsData":[{"key":"1","data":)" + Nested(10000) + "}]}"; }},
        DamagedDocument{"deepRecordValue",
                        [] { return R"({"mapsData":[{"key":"1","data":[{"0":1001,"1":"desk","9":)" + Nested(10000) +
                                    "}]}]}"; }},
        DamagedDocument{"deepRoot", [] { return Nested(10000); }},
        DamagedDocument{"largeRecord",
                        [] {
                          // 50 × 1024 × 1024 is 52428800 equal letters. They compress to a small
                          // fraction of that, so the size of the file on disk says little about
                          // the size of the text.
                          return R"({"mapsData":[{"key":"1","data":[{"0":1001,"1":"desk","73":")" +
                                 std::string(50 * 1024 * 1024, 'a') + R"("}]}]})";
                        }},
        DamagedDocument{"objectForRecordList", [] { return R"({"sbData":{"0":5,"1":"character_5"}})"; }},
        DamagedDocument{"objectForMapRecords", [] { return R"({"mapsData":[{"key":"1","data":{"0":1001}}]})"; }},
        DamagedDocument{"numberForBasicData", [] { return R"({"mapsData":[],"mapBasicDataJson":5})"; }}),
    [](const ::testing::TestParamInfo<DamagedDocument>& info) { return std::string(info.param.name); });

// ---- archive round trips ----

TEST_F(SaveManagerTest, NothingSavedReadsAsAFreshStart) {
  EXPECT_FALSE(Save().LoadArchive().has_value());
  core::ArchiveText loaded = Save().LoadArchiveText();
  EXPECT_EQ(loaded.status, ArchiveLoadStatus::NoFile);
  EXPECT_EQ(loaded.text, "");
  EXPECT_TRUE(Files().empty());
}

TEST_F(SaveManagerTest, SavedTextComesBackAsOneGzipMemberOfUtf8) {
  const std::string text = "{\"mapsData\":[],\"名\":\"小明 \xF0\x9F\x8E\x92\"}";
  ASSERT_TRUE(Save().SaveArchive(text));
  const Bytes file = ReadBytes(Archive());
  ASSERT_GE(file.size(), 2u);
  EXPECT_EQ(file[0], 0x1f);
  EXPECT_EQ(file[1], 0x8b);
  std::optional<Bytes> raw = Save().LoadArchive();
  ASSERT_TRUE(raw.has_value());
  EXPECT_EQ(*raw, file);
  EXPECT_EQ(Compressor::UncompressToString(*raw), text);  // no byte-order mark
  core::ArchiveText loaded = Save().LoadArchiveText();
  EXPECT_EQ(loaded.status, ArchiveLoadStatus::Ok);
  EXPECT_EQ(loaded.text, text);
  EXPECT_EQ(Files(), (std::vector<std::string>{"archive_1.0"}));
}

TEST_F(SaveManagerTest, EachSaveKeepsThePreviousArchiveAsTheBackup) {
  // There is one backup, one save behind: after generation 3 the archive holds 3, the backup 2,
  // and 1 is gone. The first save has nothing to back up.
  for (int32_t generation = 1; generation <= 4; ++generation) {
    ASSERT_TRUE(Save().SaveArchive(Document(generation)));
    EXPECT_EQ(TextOf(Archive()), Document(generation));
    if (generation > 1) {
      EXPECT_EQ(TextOf(Backup()), Document(generation - 1));
    }
  }
  // No temporary names are left behind.
  EXPECT_EQ(Files(), (std::vector<std::string>{"archive_1.0", "archive_1.0.bak"}));
}

TEST_F(SaveManagerTest, SaveMakesAMissingFolder) {
  fs::remove_all(dataDir);
  ASSERT_FALSE(fs::exists(dataDir));
  ASSERT_TRUE(Save().SaveArchive(Document(1)));
  EXPECT_EQ(TextOf(Archive()), Document(1));
}

TEST_F(SaveManagerTest, ClearArchiveDropsTheArchiveAndItsBackup) {
  SaveTwo();
  Save().ClearArchive();
  EXPECT_FALSE(Save().LoadArchive().has_value());
  EXPECT_EQ(Save().LoadArchiveText().status, ArchiveLoadStatus::NoFile);
  EXPECT_TRUE(Files().empty());
  Save().ClearArchive();  // nothing to delete
  ASSERT_TRUE(Save().SaveArchive(Document(3)));
  EXPECT_EQ(Save().LoadArchiveText().text, Document(3));
}

TEST_F(SaveManagerTest, FileOperationsOnAnyPath) {
  const std::string path = (dataDir / "a" / "b" / "data.bin").string();
  EXPECT_FALSE(Save().LoadData(path).has_value());
  const Bytes bytes = {0, 1, 2, 255};
  ASSERT_TRUE(Save().WriteData(path, bytes));
  EXPECT_EQ(Save().LoadData(path), bytes);
  ASSERT_TRUE(Save().WriteData(path, Bytes{}));
  // An empty file loads as an empty vector, a missing one as no value, so callers can tell them
  // apart.
  EXPECT_EQ(Save().LoadData(path), Bytes{});
  Save().DeleteData(path);
  EXPECT_FALSE(fs::exists(path));
  Save().DeleteData(path);
}

// ---- failed writes ----

TEST_F(SaveManagerTest, AFailedWriteLeavesArchiveAndBackupAsTheyWere) {
  SaveTwo();
  const Bytes archive = ReadBytes(Archive());
  const Bytes backup = ReadBytes(Backup());
  for (bool beforeRename : {false, true}) {
    SCOPED_TRACE(beforeRename);
    coretest::LogCapture log;
    // The first round throws while content is being written, the second once the content is
    // complete and only the rename remains; neither may touch the archive or the backup.
    engine::AtomicFile::SetFaultHookForTests([&](size_t, bool atRename) {
      if (atRename == beforeRename) throw std::runtime_error("disk full");
    });
    EXPECT_FALSE(Save().SaveArchive(Document(3, 2000)));
    engine::AtomicFile::SetFaultHookForTests(nullptr);
    EXPECT_TRUE(log.Contains(std::string(kSaveError) + "write of"));
    EXPECT_TRUE(log.Contains("disk full"));
    EXPECT_EQ(ReadBytes(Archive()), archive);
    EXPECT_EQ(ReadBytes(Backup()), backup);
    EXPECT_EQ(Files(), (std::vector<std::string>{"archive_1.0", "archive_1.0.bak"}));
  }
  EXPECT_EQ(Save().LoadArchiveText().text, Document(2));
}

// Runs `body` in a forked child and returns its exit status (-1 when it did not exit).
template <class Body>
int32_t InChild(Body body) {
  // The child works on a copy of the process, so dropped rights, resource limits and hooks set in
  // it do not reach the parent. The files on disk are shared, and those are what the tests look at
  // afterwards.
  pid_t pid = fork();
  if (pid == 0) {
    int32_t code = 99;
    try {
      code = body();
    } catch (...) {
    }
    // _exit skips static destructors, exit handlers and the flushing of buffers copied from the
    // parent, so the child neither repeats test output nor tears down what the parent still uses.
    _exit(code);
  }
  int raw = 0;
  if (pid < 0 || waitpid(pid, &raw, 0) != pid || !WIFEXITED(raw)) return -1;
  return WEXITSTATUS(raw);
}

TEST_F(SaveManagerTest, AReadOnlyFolderFailsTheSaveAndKeepsTheFiles) {
  SaveTwo();
  const Bytes archive = ReadBytes(Archive());
  const Bytes backup = ReadBytes(Backup());
  // Root writes anywhere: the child then runs as an unprivileged owner of the folder.
  const bool root = geteuid() == 0;
  constexpr uid_t kNobody = 65534;
  if (root) {
    // The folder is about to grant rights to its owner alone, so the unprivileged user must own it
    // to be able to list it and read the files.
    for (const fs::path& p : {dataDir, Archive(), Backup()}) ASSERT_EQ(chown(p.c_str(), kNobody, kNobody), 0);
  }
  // Read and execute without write: files can be listed and opened, but no entry can be created,
  // renamed or deleted.
  fs::permissions(dataDir, fs::perms::owner_read | fs::perms::owner_exec);
  const int32_t status = InChild([&] {
    // The group goes first, because after setuid the process no longer has the right to change it.
    // 98 marks a setup that failed, not a save.
    if (root && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) return 98;
    coretest::LogCapture log;
    const bool saved = Save().SaveArchive(Document(3));
    // 0 is the wanted result, a refused save that was logged; 1 means it claimed success and 2
    // that it failed without the log line.
    return saved ? 1 : log.Contains(kSaveError) ? 0 : 2;
  });
  fs::permissions(dataDir, fs::perms::owner_all);
  if (root) {
    for (const fs::path& p : {dataDir, Archive(), Backup()}) ASSERT_EQ(chown(p.c_str(), 0, 0), 0);
  }
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadBytes(Archive()), archive);
  EXPECT_EQ(ReadBytes(Backup()), backup);
  EXPECT_EQ(Files(), (std::vector<std::string>{"archive_1.0", "archive_1.0.bak"}));
}

TEST_F(SaveManagerTest, AFullDiskFailsTheSaveAndKeepsTheFiles) {
  SaveTwo();
  const Bytes archive = ReadBytes(Archive());
  const Bytes backup = ReadBytes(Backup());
  // A large, poorly compressible document: far past the size limit of the child.
  std::mt19937 random(11);
  nlohmann::ordered_json big = nlohmann::ordered_json::object();
  // The seed is fixed, so the text is the same on each run. Each entry carries two random 32-bit
  // numbers, 8 bytes of information, so 4000 entries need about 32000 bytes however well they are
  // compressed, far above the limit of 8192.
  for (int32_t i = 0; i < 4000; ++i) big[std::to_string(i)] = std::to_string(random()) + std::to_string(random());
  const std::string text = big.dump();
  const int32_t status = InChild([&] {
    // Passing the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error, as on a full disk, and the save has to handle that.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {};
    limit.rlim_cur = limit.rlim_max = 8192;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 98;
    coretest::LogCapture log;
    const bool saved = Save().SaveArchive(text);
    return saved ? 1 : log.Contains(kSaveError) ? 0 : 2;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadBytes(Archive()), archive);
  EXPECT_EQ(ReadBytes(Backup()), backup);
  EXPECT_EQ(Files(), (std::vector<std::string>{"archive_1.0", "archive_1.0.bak"}));
}

// ---- interrupted saves ----

TEST_F(SaveManagerTest, DeathAtEachStepOfTheWriteKeepsTheOldArchive) {
  SaveTwo();
  struct Case {
    const char* name;
    bool beforeRename;
  };
  for (const Case& c : {Case{"mid-write", false}, Case{"before the rename", true}}) {
    SCOPED_TRACE(c.name);
    const int32_t status = InChild([&] {
      engine::AtomicFile::SetFaultHookForTests([&](size_t written, bool atRename) {
        // The test for written > 0 skips a call made before any data is out, so the first case
        // dies with a partly written file. _exit runs no destructors, so whatever was written
        // stays behind.
        if (atRename == c.beforeRename && written > 0) _exit(7);
      });
      Save().SaveArchive(Document(3, 5000));
      return 0;
    });
    EXPECT_EQ(status, 7);
    core::ArchiveText loaded = Save().LoadArchiveText();
    // Ok and not RestoredFromBackup: the archive itself must still be in place, even when the new
    // file was complete but not yet renamed.
    EXPECT_EQ(loaded.status, ArchiveLoadStatus::Ok);
    EXPECT_EQ(loaded.text, Document(2));
    EXPECT_EQ(TextOf(Backup()), Document(1));
  }
  // Leftovers of the dead save do not hinder the next one.
  ASSERT_TRUE(Save().SaveArchive(Document(4)));
  EXPECT_EQ(TextOf(Archive()), Document(4));
  EXPECT_EQ(TextOf(Backup()), Document(2));
}

TEST_F(SaveManagerTest, KilledWhileSavingInALoopLeavesTheOldOrTheNewArchive) {
  ASSERT_TRUE(Save().SaveArchive(Document(0, 3000)));
  for (int32_t round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const int32_t first = GenerationOf(Save().LoadArchiveText().text) + 1;
    pid_t pid = fork();
    if (pid == 0) {
      close(pipeFds[0]);
      for (int32_t generation = first;; ++generation) {
        if (!Save().SaveArchive(Document(generation, 3000))) _exit(3);
        // Tells the parent which generation is safely written.
        if (write(pipeFds[1], &generation, sizeof(generation)) != sizeof(generation)) _exit(4);
      }
    }
    ASSERT_GT(pid, 0);
    // The parent's own copy of the write end has to go, or the reads after the kill would wait for
    // ever instead of reaching the end of the pipe.
    close(pipeFds[1]);
    // Let a few saves through, then kill at whatever point the child has reached.
    int32_t acknowledged = first - 1;
    // Rounds 0 to 5 wait for 2, 3, 4, 2, 3 and 4 reports. Rounds 3 to 5 then sleep 4.5, 6 and 7.5
    // ms, so that the kill falls at other points of a save.
    for (int32_t i = 0; i < 2 + round % 3; ++i) {
      ASSERT_EQ(read(pipeFds[0], &acknowledged, sizeof(acknowledged)), static_cast<ssize_t>(sizeof(acknowledged)));
    }
    if (round >= 3) usleep(static_cast<useconds_t>(round * 1500));
    kill(pid, SIGKILL);
    int raw = 0;
    ASSERT_EQ(waitpid(pid, &raw, 0), pid);
    // Reports that reached the pipe before the kill.
    int32_t later = 0;
    while (read(pipeFds[0], &later, sizeof(later)) == static_cast<ssize_t>(sizeof(later))) acknowledged = later;
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(raw));

    core::ArchiveText loaded = Save().LoadArchiveText();
    ASSERT_EQ(loaded.status, ArchiveLoadStatus::Ok);
    const int32_t generation = GenerationOf(loaded.text);
    // If 12 was the last report, the disk holds 12, or 13 when the kill fell between the rename
    // and the report. 14 is impossible, since saving it starts after 13 has been reported.
    EXPECT_TRUE(generation == acknowledged || generation == acknowledged + 1)
        << "loaded " << generation << " after " << acknowledged;
    EXPECT_EQ(loaded.text, Document(generation, 3000));
    if (fs::exists(Backup())) {
      EXPECT_TRUE(SaveManager::DecodeArchive(ReadBytes(Backup())).has_value());
    }
  }
}

// ---- damaged archives ----

struct Damage {
  const char* name;
  Bytes bytes;
};

// The entries fail at different stages: unpacking, parsing, or the check that the root is an
// object. Other tests pick entries 0, 1 and 2 by index, so the order matters.
std::vector<Damage> Damages() {
  const Bytes good = Compressor::Compress(Document(9, 200));
  return {
      {"truncated", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
      {"not gzip", Bytes{'{', '"', 'a', '"', ':', '1', '}'}},
      {"not JSON", Compressor::Compress(std::string_view("{\"mapsData\":[{\"key\":\"1\",\"da"))},
      {"a JSON array", Compressor::Compress(std::string_view("[1,2,3]"))},
      {"empty file", Bytes{}},
  };
}

TEST_F(SaveManagerTest, ADamagedArchiveIsMovedAsideAndTheBackupRestored) {
  for (const Damage& d : Damages()) {
    SCOPED_TRACE(d.name);
    SaveTwo();
    WriteBytes(Archive(), d.bytes);
    coretest::LogCapture log;
    core::ArchiveText loaded = Save().LoadArchiveText();
    EXPECT_EQ(loaded.status, ArchiveLoadStatus::RestoredFromBackup);
    EXPECT_EQ(loaded.text, Document(1));
    EXPECT_TRUE(log.Contains("archive_1.0.damaged-20240305-140209"));
    EXPECT_EQ(ReadBytes(Damaged()), d.bytes);
    EXPECT_EQ(Files(), (std::vector<std::string>{"archive_1.0.bak", "archive_1.0.damaged-20240305-140209"}));

    // The next save writes a new archive; the damaged file never becomes the backup.
    ASSERT_TRUE(Save().SaveArchive(Document(3)));
    EXPECT_EQ(TextOf(Archive()), Document(3));
    EXPECT_EQ(TextOf(Backup()), Document(1));
    EXPECT_EQ(ReadBytes(Damaged()), d.bytes);
    Save().ClearArchive();
    // The moved-aside file is deleted by hand: with the clock fixed, the next round would
    // otherwise find its name taken and get one ending in -2.
    fs::remove(Damaged());
  }
}

TEST_F(SaveManagerTest, SavingOverADamagedArchiveKeepsItAside) {
  SaveTwo();
  const Bytes damaged = Damages()[0].bytes;
  WriteBytes(Archive(), damaged);
  ASSERT_TRUE(Save().SaveArchive(Document(3)));
  EXPECT_EQ(TextOf(Archive()), Document(3));
  // A plain rotation would have put the damaged file over generation 1, the last good copy.
  EXPECT_EQ(TextOf(Backup()), Document(1));
  EXPECT_EQ(ReadBytes(Damaged()), damaged);

  // A second damaged file within the same second gets its own name.
  WriteBytes(Archive(), Damages()[1].bytes);
  ASSERT_TRUE(Save().SaveArchive(Document(4)));
  EXPECT_EQ(ReadBytes(Damaged()), damaged);
  // The clock stands still, so the plain name is already taken and a -2 is added; the first
  // damaged file keeps its content.
  EXPECT_EQ(ReadBytes(dataDir / "archive_1.0.damaged-20240305-140209-2"), Damages()[1].bytes);
  EXPECT_EQ(TextOf(Backup()), Document(1));
  EXPECT_EQ(TextOf(Archive()), Document(4));
}

TEST_F(SaveManagerTest, AMissingArchiveFallsBackToTheBackup) {
  SaveTwo();
  fs::remove(Archive());
  core::ArchiveText loaded = Save().LoadArchiveText();
  EXPECT_EQ(loaded.status, ArchiveLoadStatus::RestoredFromBackup);
  EXPECT_EQ(loaded.text, Document(1));
}

TEST_F(SaveManagerTest, LostWhenTheArchiveAndTheBackupAreBothBad) {
  const std::vector<Damage> damages = Damages();
  struct Case {
    const char* name;
    bool archiveThere;
    bool backupThere;
  };
  for (const Case& c : {Case{"both damaged", true, true}, Case{"damaged, no backup", true, false},
                        Case{"missing, backup damaged", false, true}}) {
    SCOPED_TRACE(c.name);
    // Entry 0 is a cut gzip file and entry 2 is whole gzip around cut JSON, so archive and backup
    // fail for different reasons.
    if (c.archiveThere) WriteBytes(Archive(), damages[0].bytes);
    if (c.backupThere) WriteBytes(Backup(), damages[2].bytes);
    coretest::LogCapture log;
    core::ArchiveText loaded = Save().LoadArchiveText();
    EXPECT_EQ(loaded.status, ArchiveLoadStatus::Lost);
    EXPECT_EQ(loaded.text, "");
    std::vector<std::string> expected;
    if (c.archiveThere) expected.push_back("archive_1.0.damaged-20240305-140209");
    if (c.backupThere) expected.push_back("archive_1.0.bak.damaged-20240305-140209");
    // The names were pushed in the other order: .bak sorts before .damaged, and Files() returns
    // sorted names.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Files(), expected);
    if (c.archiveThere) {
      EXPECT_EQ(ReadBytes(Damaged()), damages[0].bytes);
    }
    if (c.backupThere) {
      EXPECT_EQ(ReadBytes(Damaged("archive_1.0.bak")), damages[2].bytes);
    }

    // Play goes on with a new world, which saves normally.
    ASSERT_TRUE(Save().SaveArchive(Document(5)));
    EXPECT_EQ(Save().LoadArchiveText().status, ArchiveLoadStatus::Ok);
    Save().ClearArchive();
    for (const std::string& name : expected) fs::remove(dataDir / name);
  }
}

TEST_F(SaveManagerTest, DamagedNamesFollowTheDate) {
  SaveTwo();
  WriteBytes(Archive(), Bytes{1, 2, 3});
  // Back to the real clock; the name is then checked by pattern, eight digits, a dash and six
  // digits, since the time is not known.
  engine::Time::SetLocalNowOverride(nullptr);
  Save().LoadArchiveText();
  std::vector<std::string> names = Files();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "archive_1.0.bak");
  EXPECT_TRUE(std::regex_match(names[1], std::regex(R"(archive_1\.0\.damaged-\d{8}-\d{6})"))) << names[1];
}

}  // namespace
