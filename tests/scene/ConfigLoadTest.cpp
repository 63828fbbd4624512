// The configuration manager loading real tables into the scene model: the demo tables the
// content pipeline writes from content/config/, and damaged tables beside good ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/AB2Resources.h"
#include "core/Client.h"
#include "core/ConfigManager.h"
#include "core/ConfigScramble.h"
#include "core/GameEvent.h"
#include "engine/Node.h"
#include "scene/SceneModel.h"
#include "tests/core/ConfigTestSupport.h"
#include "tests/core/CoreTest.h"
#include "tests/scene/SceneTableSupport.h"

namespace {

using configtest::EventRecorder;
using core::ConfigManager;
using core::GameEvent;
using scene::SceneModel;
using Bytes = std::vector<uint8_t>;

// Rows of a table source: its lines that are neither blank nor comments.
int32_t SourceRows(const std::string& table) {
  // Without the variable the current folder is used. A file that cannot be opened counts as zero
  // rows, so the comparison fails unless the loaded table is empty too.
  const char* root = std::getenv("SP_SOURCE_DIR");
  std::ifstream file(std::filesystem::path(root ? root : ".") / "content" / "config" / (table + ".jsonl"));
  int32_t rows = 0;
  for (std::string line; std::getline(file, line);) {
    // Leading blanks are skipped before looking for the comment mark, so an indented comment is
    // not counted, and a line of only blanks or a carriage return is not either.
    size_t first = line.find_first_not_of(" \t\r");
    if (first != std::string::npos && line[first] != '#') ++rows;
  }
  return rows;
}

class ConfigLoadTest : public coretest::CoreEngineTest {
 protected:
  void TearDown() override {
    core::AB2Resources::Reset();
    coretest::CoreEngineTest::TearDown();
  }

  // Starts the load but does not wait for it; callers run frames afterwards. The parser is
  // installed and the recorder attached before Init, so that neither the rows nor the event can be
  // lost. A failed assertion here leaves only this function, not the test that called it.
  void StartLoading() {
    ASSERT_TRUE(core::AB2Resources::Init());
    scene::SceneModel::InstallConfigParser();
    engine::Node* node = engine::Node::Create("Client");
    node->AddComponent<core::Client>()->runStartup = false;
    recorder.Listen(ConfigManager::Instance());
    ConfigManager::Instance().Init();
  }

  // Collects events for the whole test, so a second load adds to what the first one recorded.
  EventRecorder recorder;
};

TEST_F(ConfigLoadTest, TheDemoTablesLoadIntoTheSceneModel) {
  StartLoading();
  Frames(5);
  std::vector<EventRecorder::Entry> events = recorder.Named(GameEvent::PARSE_CONFIG);
  ASSERT_EQ(events.size(), 1u);
  // Six tables, matching the six row counts compared below. The damaged-table test gets 3 and 3
  // although two of its tables fail, so these figures do not leave failures out.
  EXPECT_EQ(events[0].parameters, core::EventValue::MakeArray({true, 6, 6}));
  EXPECT_TRUE(ConfigManager::Instance().GetFailedTables().empty());

  SceneModel& model = SceneModel::Instance();
  // Comparing with the source file instead of a fixed number lets demo rows be added without
  // touching this test.
  EXPECT_EQ(static_cast<int32_t>(model.itemConfig.size()), SourceRows("item"));
  EXPECT_EQ(static_cast<int32_t>(model.composeConfig.size()), SourceRows("compose"));
  EXPECT_EQ(static_cast<int32_t>(model.topsConfig.size()), SourceRows("tops"));
  EXPECT_EQ(static_cast<int32_t>(model.pantsConfig.size()), SourceRows("pants"));
  EXPECT_EQ(static_cast<int32_t>(model.shoesConfig.size()), SourceRows("shoes"));
  EXPECT_EQ(static_cast<int32_t>(model.bodyConfig.size()), SourceRows("body"));

  // A character kind with its default look, and the pieces that look names.
  std::shared_ptr<scene::ItemData> character = model.GetItemData("character1");
  ASSERT_NE(character, nullptr);
  EXPECT_EQ(character->scriptType, 1);
  EXPECT_EQ(character->scale, 1.0f);
  EXPECT_EQ(character->hairColor, engine::Color32(92, 58, 33, 255));
  EXPECT_NE(model.GetTopsData(character->topsId), nullptr);
  EXPECT_NE(model.GetPantsData(character->pantsId), nullptr);
  EXPECT_NE(model.GetShoesData(character->shoesId), nullptr);
  // Body rows share one table for several kinds of part, so their key is a part prefix followed by
  // the number.
  EXPECT_NE(model.GetBodyData(scene::BodyData::PARM_HEAD + std::to_string(character->headId)), nullptr);
  EXPECT_NE(model.GetBodyData(scene::BodyData::PARM_FRONT_HAIR + std::to_string(character->hairId)), nullptr);
  // Garments and shoes are found from the ids a character wears.
  ASSERT_NE(model.GetClothingDataByTopsId(character->topsId), nullptr);
  EXPECT_EQ(model.GetClothingDataByTopsId(character->topsId)->id, "tshirt_1");
  ASSERT_NE(model.GetItemDataByShoesId(character->shoesId), nullptr);
  EXPECT_EQ(model.GetItemDataByShoesId(character->shoesId)->id, "sneakers_1");
  ASSERT_NE(model.GetItemDataByTyreId(2), nullptr);
  EXPECT_EQ(model.GetItemDataByTyreId(2)->id, "tyre_2");

  std::shared_ptr<scene::ItemData> apple = model.GetItemData("apple");
  ASSERT_NE(apple, nullptr);
  EXPECT_TRUE(apple->canEat);
  EXPECT_EQ(apple->holdX, 0.12f);
  EXPECT_EQ(apple->holdAngle, -15);
  EXPECT_EQ(apple->clickSound, std::vector<std::string>{"sound_bite"});
  ASSERT_EQ(model.GetComposeData("apple").size(), 1u);
  EXPECT_EQ(model.GetComposeData("apple")[0]->id3, "apple_slices");
  // An item without a recipe yields an empty list, not an error.
  EXPECT_TRUE(model.GetComposeData("apple_slices").empty());
}

TEST_F(ConfigLoadTest, LoadingAgainReadsTheSameRows) {
  // The manager undoes the scramble on a copy: the cached table assets keep their bytes.
  StartLoading();
  Frames(5);
  ASSERT_EQ(recorder.Named(GameEvent::PARSE_CONFIG).size(), 1u);
  std::vector<std::string> first;
  for (const auto& row : SceneModel::Instance().itemConfig) first.push_back(row->id);

  ConfigManager::Instance().Init();
  Frames(5);
  // Two events in total: one from the first load and one from this one.
  ASSERT_EQ(recorder.Named(GameEvent::PARSE_CONFIG).size(), 2u);
  std::vector<std::string> second;
  for (const auto& row : SceneModel::Instance().itemConfig) second.push_back(row->id);
  // Compares the order of the rows as well as their ids.
  EXPECT_EQ(first, second);
  EXPECT_TRUE(ConfigManager::Instance().GetFailedTables().empty());
}

// Runs the same loading steps against a folder the test fills itself, in place of the built
// content.
class ConfigLoadDamagedTest : public ConfigLoadTest {
 protected:
  // The folder is a member, so it already exists when the engine asks for its options during
  // set-up.
  void Configure(engine::EngineOptions& options) override { options.contentDir = content.root.string(); }

  // Takes its argument by value, so the caller's bytes stay unscrambled.
  static Bytes Scrambled(Bytes b) {
    core::ConfigScramble::Apply(b);
    return b;
  }

  configtest::ContentFolder content;
};

TEST_F(ConfigLoadDamagedTest, ADamagedTableIsLoggedByNameAndTheOthersStillLoad) {
  // Has to exist before loading starts, since the damage is reported while the tables are read.
  coretest::LogCapture log;
  Bytes items = scenetest::TableBytes(std::vector<scene::ItemData>{scenetest::DistinctRow(scene::ItemData::Layout(), 1)});
  // Cuts the only row short. Scrambling comes after the cut, so the bytes undo cleanly and the
  // fault shows up while the row is being read.
  items.resize(items.size() - 3);
  scene::ShoesData shoes;
  shoes.id = 9;
  // The files are written before StartLoading, because the resource system is initialised there.
  // The shoes table is the one good file among the three.
  content.Write({
      {"item.bytes", Scrambled(items)},
      {"shoes.bytes", Scrambled(scenetest::TableBytes(std::vector<scene::ShoesData>{shoes}))},
      {"body.bytes", Bytes{0, 0}},
  });
  StartLoading();
  Frames(5);

  ASSERT_EQ(recorder.Named(GameEvent::PARSE_CONFIG).size(), 1u);
  // The event still reports success with two tables damaged; GetFailedTables is where the failures
  // show.
  EXPECT_EQ(recorder.Named(GameEvent::PARSE_CONFIG)[0].parameters, core::EventValue::MakeArray({true, 3, 3}));
  EXPECT_TRUE(log.Contains("config table item.bytes is damaged"));
  EXPECT_TRUE(log.Contains("config table body.bytes is damaged"));
  EXPECT_EQ(ConfigManager::Instance().GetFailedTables(), (std::vector<std::string>{"body.bytes", "item.bytes"}));
  // Nothing of the cut row is kept: the table stays empty instead of holding a half-read item.
  EXPECT_TRUE(SceneModel::Instance().itemConfig.empty());
  // The good table loads in spite of the damaged ones beside it.
  EXPECT_NE(SceneModel::Instance().GetShoesData(9), nullptr);
}

}  // namespace
