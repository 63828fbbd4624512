// The scene's item factory before the game gives it one: every kind gets the item base, with
// the error of a type without a row, so a game that forgot the catalogue shows it in the log.
#include <gtest/gtest.h>

#include <string>

#include "core/ClientConfig.h"
#include "engine/Node.h"
#include "items/framework/BaseItem.h"
#include "scene/ItemData.h"
#include "scene/ItemFactory.h"
#include "tests/core/CoreTest.h"

namespace {

class SceneItemFactoryTest : public coretest::CoreEngineTest {
 protected:
  void TearDown() override {
    core::ClientConfig::ResetDefaults();
    coretest::CoreEngineTest::TearDown();
  }
};

TEST_F(SceneItemFactoryTest, WithoutAFactoryEveryKindGetsTheItemBaseAndTheError) {
  ASSERT_EQ(scene::ItemFactory::Installed(), nullptr);
  core::ClientConfig::SetShowLog(true);
  for (int32_t type : {0, 1, 76}) {
    scene::ItemData kind;
    kind.id = "kind" + std::to_string(type);
    kind.scriptType = type;
    coretest::LogCapture log;
    items::BaseItem* item = scene::ItemFactory::AddItemComponent(engine::Node::Create(kind.id), kind);
    ASSERT_NE(item, nullptr) << type;
    EXPECT_EQ(item->GetType().name, "BaseItem") << type;
    EXPECT_TRUE(log.Contains("无法找到的脚本类型：" + std::to_string(type) + " 物件ID：" + kind.id)) << type;
  }
}

}  // namespace
