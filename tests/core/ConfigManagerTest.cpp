// The configuration manager's loading and batching, with tables that no parser takes (the
// scene library's tests load real tables).
#include "core/ConfigManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/AB2Resources.h"
#include "core/Client.h"
#include "core/ConfigScramble.h"
#include "core/GameEvent.h"
#include "engine/Node.h"
#include "tests/core/ConfigTestSupport.h"
#include "tests/core/CoreTest.h"

namespace {

using configtest::ContentFolder;
using configtest::EventRecorder;
using core::ConfigManager;
using core::GameEvent;
using Bytes = std::vector<uint8_t>;

// Gives each test its own content folder and event recorder. The usual order is Start, then Frames
// to let the routine run, then a look at what the recorder holds.
class ConfigManagerTest : public coretest::CoreEngineTest {
 protected:
  // content is a member of the fixture, so its folder already exists when this override runs.
  void Configure(engine::EngineOptions& options) override { options.contentDir = content.root.string(); }
  void TearDown() override {
    // The resource index is static state that outlives a fixture, so it is dropped here, before
    // the engine goes down, and the next test reads its own folder's index.
    core::AB2Resources::Reset();
    coretest::CoreEngineTest::TearDown();
  }

  // Writes the tables, reads the index and puts up the entry object as the routine host.
  void Start(const std::map<std::string, Bytes>& tables, bool listFolder = true) {
    content.Write(tables, listFolder);
    // A fatal assertion in a helper ends only the helper, so the calling test still goes on to its
    // own checks.
    ASSERT_TRUE(core::AB2Resources::Init());
    engine::Node* node = engine::Node::Create("Client");
    core::Client* client = node->AddComponent<core::Client>();
    client->runStartup = false;
    // Has to come before Init: a start-up that cannot run reports its failure from within Init,
    // and a later listener would miss it.
    recorder.Listen(ConfigManager::Instance());
    ConfigManager::Instance().Init();
  }

  // n tables that no parser knows: each is logged, skipped and counted.
  static std::map<std::string, Bytes> UnknownTables(int32_t n) {
    std::map<std::string, Bytes> tables;
    for (int32_t i = 0; i < n; ++i) {
      char name[32];
      // Padding to three digits makes name order the same as number order, as the map sorts by
      // name: t002 comes before t010.
      std::snprintf(name, sizeof name, "t%03d.bytes", i);
      tables[name] = Bytes{0, 0, 0, 0};
    }
    return tables;
  }

  // Removes its folder in its destructor, which runs after TearDown, so the files stay on disk
  // while the engine shuts down.
  ContentFolder content;
  EventRecorder recorder;
};

struct BatchCase {
  int32_t tables;
  // How many "game.parse_config" events may come: the pauses are drawn at random (from the
  // engine's seeded source) once more than 10 tables are parsed since the last one.
  size_t minEvents;
  // Counts the final event too. With 11 tables the earliest pause would fall on the last table, so
  // only the final event comes. With 12 a pause may come after 11, giving 2. With 80 there can be
  // pauses at 11, 22 and so on up to 77, which is 7, plus the final event: 8.
  size_t maxEvents;
};

// Adds a parameter to the fixture, so the batch test can use Start and the recorder like the plain
// tests.
class ConfigManagerBatchTest : public ConfigManagerTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(ConfigManagerBatchTest, FiresProgressAfterBatchesOfMoreThanTenAndTheFinalEventLast) {
  const BatchCase& c = GetParam();
  Start(UnknownTables(c.tables));
  // Far more than needed: 7 pauses of 3 frames take 21 frames.
  Frames(120);

  std::vector<EventRecorder::Entry> events = recorder.Named(GameEvent::PARSE_CONFIG);
  ASSERT_FALSE(events.empty());
  EXPECT_GE(events.size(), c.minEvents);
  EXPECT_LE(events.size(), c.maxEvents);
  int32_t previous = 0;
  // A negative value marks that no event has been seen, so the first event's frame is not compared
  // with anything.
  int32_t previousFrame = -1;
  for (size_t i = 0; i < events.size(); ++i) {
    const core::EventValue& p = events[i].parameters;
    // The parameters are the finished flag, the number parsed so far and the total. The size is
    // asserted first because the lines below index into them.
    ASSERT_EQ(p.Size(), 3u);
    bool last = i + 1 == events.size();
    EXPECT_EQ(p[0].AsBool(), last) << "event " << i;
    EXPECT_EQ(p[2].AsInt(), c.tables);
    int32_t loaded = p[1].AsInt();
    // The last batch is exempt from the minimum, as it holds whatever is left: with 12 tables and
    // a pause after 11 it is a single table.
    if (last) {
      EXPECT_EQ(loaded, c.tables);
    } else {
      // At least 11 tables between two pauses.
      EXPECT_GE(loaded - previous, ConfigManager::MIN_BATCH + 1) << "event " << i;
    }
    if (previousFrame >= 0) {
      // The pause lasts 0.04 s: at 60 frames a second the next batch comes 3 frames later.
      EXPECT_EQ(events[i].frame - previousFrame, 3) << "event " << i;
    }
    previous = loaded;
    previousFrame = events[i].frame;
  }
  EXPECT_TRUE(ConfigManager::Instance().IsDone());
  // The count includes tables that were skipped, so it reaches the total although none of these
  // was parsed.
  EXPECT_EQ(ConfigManager::Instance().loadedNum, c.tables);
  EXPECT_TRUE(recorder.Named(ConfigManager::PARSE_CONFIG_FAILED).empty());
}

INSTANTIATE_TEST_SUITE_P(Counts, ConfigManagerBatchTest,
                         ::testing::Values(BatchCase{1, 1, 1}, BatchCase{6, 1, 1}, BatchCase{11, 1, 1},
                                           BatchCase{12, 1, 2}, BatchCase{80, 2, 8}),
                         [](const ::testing::TestParamInfo<BatchCase>& info) {
                           return std::to_string(info.param.tables) + "_tables";
                         });

TEST_F(ConfigManagerTest, SixTablesAreParsedInOneFrameWithOneFinalEvent) {
  Start(UnknownTables(6));
  // The folder request resolves in the next frame; parsing follows at once.
  Frames(3);
  std::vector<EventRecorder::Entry> events = recorder.Named(GameEvent::PARSE_CONFIG);
  ASSERT_EQ(events.size(), 1u);
  // Six tables stay below the batch limit, so there is no progress event before the final one.
  EXPECT_EQ(events[0].parameters, core::EventValue::MakeArray({true, 6, 6}));
}

TEST_F(ConfigManagerTest, AnUnknownTableIsLoggedAndStillCounted) {
  coretest::LogCapture log;
  Start({{"item.bytes", Bytes{0, 0, 0, 0}}, {"notes.bytes", Bytes{0, 0, 0, 0}}});
  Frames(3);
  EXPECT_TRUE(log.Contains("unknown config table notes.bytes"));
  ASSERT_EQ(recorder.Named(GameEvent::PARSE_CONFIG).size(), 1u);
  EXPECT_EQ(recorder.Named(GameEvent::PARSE_CONFIG)[0].parameters, core::EventValue::MakeArray({true, 2, 2}));
  // Without the scene library no parser takes item.bytes either.
  EXPECT_EQ(ConfigManager::Instance().GetFailedTables(), (std::vector<std::string>{"item.bytes", "notes.bytes"}));
}

TEST_F(ConfigManagerTest, ATableTooShortForTheScrambleIsLoggedByNameAndSkipped) {
  coretest::LogCapture log;
  // Exactly POSITION bytes long, so the last valid index is POSITION - 1 and nothing stands at
  // POSITION itself. The third table below shows that parsing goes on after damaged ones.
  Bytes tooShort(core::ConfigScramble::POSITION, 0);
  Start({{"compose.bytes", tooShort}, {"tops.bytes", tooShort}, {"zz.bytes", Bytes{0, 0, 0, 0}}});
  Frames(3);
  EXPECT_TRUE(log.Contains("config table compose.bytes is damaged"));
  EXPECT_TRUE(log.Contains("config table tops.bytes is damaged"));
  ASSERT_EQ(recorder.Named(GameEvent::PARSE_CONFIG).size(), 1u);
  EXPECT_EQ(recorder.Named(GameEvent::PARSE_CONFIG)[0].parameters, core::EventValue::MakeArray({true, 3, 3}));
}

struct FolderFault {
  const char* name;
  bool listFolder;
  bool withTables;
  // Only a part of the failure text; the test searches for it instead of comparing the whole
  // message.
  const char* reason;
};

class ConfigManagerFolderTest : public ConfigManagerTest, public ::testing::WithParamInterface<FolderFault> {};

TEST_P(ConfigManagerFolderTest, AMissingOrEmptyFolderStopsStartUpWithTheReason) {
  coretest::LogCapture log;
  const FolderFault& c = GetParam();
  Start(c.withTables ? UnknownTables(2) : std::map<std::string, Bytes>{}, c.listFolder);
  // Other tests have their final event within 3 frames, so after 10 its absence means that parsing
  // did not start.
  Frames(10);
  EXPECT_TRUE(recorder.Named(GameEvent::PARSE_CONFIG).empty());
  std::vector<EventRecorder::Entry> failed = recorder.Named(ConfigManager::PARSE_CONFIG_FAILED);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_NE(failed[0].parameters.AsText().find(c.reason), std::string::npos) << failed[0].parameters.AsText();
  EXPECT_TRUE(ConfigManager::Instance().IsFailed());
  EXPECT_FALSE(ConfigManager::Instance().IsDone());
  // In the engine log even with the game's log switch off.
  EXPECT_TRUE(log.Contains("configuration not loaded"));
  EXPECT_TRUE(log.Contains(ConfigManager::CONFIG_FOLDER));
}

// In the first case the tables are on disk but the index leaves the folder out, which shows that
// the index decides. In the second the index names the folder with no files after it.
INSTANTIATE_TEST_SUITE_P(Faults, ConfigManagerFolderTest,
                         ::testing::Values(FolderFault{"not_in_index", false, true, "配置文件夹不存在"},
                                           FolderFault{"no_tables", true, false, "配置文件夹没有配置表"}),
                         [](const ::testing::TestParamInfo<FolderFault>& info) { return std::string(info.param.name); });

TEST_F(ConfigManagerTest, WithoutARoutineHostStartUpStopsAtOnce) {
  // Repeats the steps of Start without the Client node, as the lack of that host is what is
  // tested.
  content.Write(UnknownTables(2));
  ASSERT_TRUE(core::AB2Resources::Init());
  recorder.Listen(ConfigManager::Instance());
  ConfigManager::Instance().Init();
  // Checked before any frame has run, so the failure must come from Init itself.
  ASSERT_EQ(recorder.Named(ConfigManager::PARSE_CONFIG_FAILED).size(), 1u);
  Frames(5);
  EXPECT_TRUE(recorder.Named(GameEvent::PARSE_CONFIG).empty());
}

}  // namespace
