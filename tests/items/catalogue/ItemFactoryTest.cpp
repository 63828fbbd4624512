// The catalogue as the scene's item factory: the item the scene gets for every row is of the
// row's class, and a type without a row gets the item base with the error.
#include <gtest/gtest.h>

#include <string>

#include "characters/CharacterItem.h"
#include "core/ClientConfig.h"
#include "engine/Node.h"
#include "items/catalogue/ItemScriptTypeTable.h"
#include "items/framework/BaseItem.h"
#include "scene/ItemData.h"
#include "scene/ItemFactory.h"
#include "tests/core/CoreTest.h"

namespace {

using catalogue::ItemScriptTypeTable;

class ItemFactoryTest : public coretest::CoreEngineTest {
 protected:
  void SetUp() override {
    coretest::CoreEngineTest::SetUp();
    core::ClientConfig::SetShowLog(true);
    previous = scene::ItemFactory::Installed();
    ItemScriptTypeTable::Install();
  }
  void TearDown() override {
    scene::ItemFactory::Install(previous);
    core::ClientConfig::ResetDefaults();
    coretest::CoreEngineTest::TearDown();
  }

  // The scene's item for a kind of this script type.
  items::BaseItem* SceneItem(int32_t scriptType) {
    scene::ItemData kind;
    kind.id = "kind_" + std::to_string(scriptType);
    kind.scriptType = scriptType;
    return scene::ItemFactory::AddItemComponent(engine::Node::Create(kind.id), kind);
  }

  scene::ItemFactory::Function previous = nullptr;
};

TEST_F(ItemFactoryTest, EveryRowGivesTheSceneAnItemOfItsClass) {
  EXPECT_EQ(scene::ItemFactory::Installed(), &ItemScriptTypeTable::AddItemComponent);
  coretest::LogCapture log;
  for (const ItemScriptTypeTable::Row& row : ItemScriptTypeTable::Rows()) {
    items::BaseItem* item = SceneItem(row.scriptType);
    ASSERT_NE(item, nullptr) << row.scriptType;
    EXPECT_EQ(item->GetNode()->GetComponent<items::BaseItem>(), item) << row.scriptType;
    // An open row's class is not built yet: it stands in with the item base.
    EXPECT_EQ(item->GetType().name, row.open ? std::string("BaseItem") : std::string(row.className)) << row.scriptType;
  }
  EXPECT_TRUE(log.lines.empty());
  EXPECT_NE(dynamic_cast<characters::CharacterItem*>(SceneItem(1)), nullptr);
}

TEST_F(ItemFactoryTest, ATypeWithoutARowGivesTheItemBaseAndTheError) {
  for (int32_t type : {5, 39, 314}) {
    coretest::LogCapture log;
    items::BaseItem* item = SceneItem(type);
    ASSERT_NE(item, nullptr) << type;
    EXPECT_EQ(item->GetType().name, "BaseItem");
    EXPECT_EQ(log.lines.size(), 1u) << type;
    EXPECT_TRUE(log.Contains("无法找到的脚本类型：" + std::to_string(type) + " 物件ID：kind_" + std::to_string(type))) << type;
  }
}

}  // namespace
