// The script-type table: its 82 rows, the rows still waiting for their class, the classes of
// the shared item bases, and the behaviour a kind gets.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ClientConfig.h"
#include "engine/Node.h"
#include "items/catalogue/ItemScriptTypeTable.h"
#include "items/framework/BaseItem.h"
#include "items/framework/ClickAnimChangerItem.h"
#include "items/framework/ClickShowItem.h"
#include "items/framework/ContainerItem.h"
#include "items/framework/CupItem.h"
#include "items/framework/TrashcanItem.h"
#include "items/framework/WaterDispenserItem.h"
#include "scene/ItemData.h"
#include "tests/core/CoreTest.h"

namespace {

using catalogue::ItemScriptTypeTable;

TEST(ItemScriptTypeTableTest, EightyTwoScriptTypesHaveARowInAscendingOrder) {
  // Compared whole with the table's own order further down, so adding, dropping or moving a row
  // fails until this list is changed to match.
  const std::vector<int32_t> expected = {
      0,   1,   2,   3,   4,   7,   14,  15,  20,  30,  32,  36,  37,  42,  44,  49,  51,  55,  58,  62,  65,
      66,  73,  75,  76,  77,  79,  84,  85,  86,  89,  93,  101, 103, 105, 107, 135, 142, 164, 169, 179, 212,
      213, 214, 220, 225, 248, 250, 256, 258, 259, 262, 281, 282, 283, 284, 285, 286, 287, 288, 289, 290, 291,
      292, 293, 294, 295, 296, 297, 298, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311, 312, 313};
  std::vector<int32_t> types;
  for (const ItemScriptTypeTable::Row& row : ItemScriptTypeTable::Rows()) {
    types.push_back(row.scriptType);
    EXPECT_NE(row.factory, nullptr) << row.scriptType;
    // Compares addresses: Find must return the very row being visited. The loop therefore binds by
    // reference, as a copy would have another address. Two rows with the same script type would
    // fail too, because Find can return just one of them.
    EXPECT_EQ(ItemScriptTypeTable::Find(row.scriptType), &row);
  }
  EXPECT_EQ(types, expected);
  // Numbers without a row: 5 and 6 lie in the gap between 4 and 7, 314 is just past the last row,
  // and -1 is below the first.
  for (int32_t unknown : {5, 6, 39, 40, 95, 153, 185, 218, 226, 314, -1}) {
    EXPECT_EQ(ItemScriptTypeTable::Find(unknown), nullptr) << unknown;
  }
  // The names are C strings, so they are compared by content; plain equality would compare
  // pointers.
  EXPECT_STREQ(ItemScriptTypeTable::Find(30)->className, "FoodItem");
  EXPECT_STREQ(ItemScriptTypeTable::Find(73)->constant, "ELEVATOR");
}

// Every row's class is in the game: none gives the plain item base in its place.
TEST(ItemScriptTypeTableTest, EveryRowHasItsClass) {
  EXPECT_TRUE(ItemScriptTypeTable::OpenScriptTypes().empty());
  EXPECT_FALSE(ItemScriptTypeTable::Find(0)->open);
}

class SharedBaseRowTest : public coretest::CoreEngineTest {};

// The shared item bases give their own classes.
TEST_F(SharedBaseRowTest, TheSharedItemBasesGiveTheirClasses) {
  struct Case {
    int32_t scriptType;
    std::function<bool(items::BaseItem*)> is;
  };
  // A lambda per row does the cast, so a factory that made the plain item base for 36 would fail
  // the CupItem check.
  const std::vector<Case> cases = {
      {7, [](items::BaseItem* i) { return dynamic_cast<items::ContainerItem*>(i) != nullptr; }},
      {36, [](items::BaseItem* i) { return dynamic_cast<items::CupItem*>(i) != nullptr; }},
      {37, [](items::BaseItem* i) { return dynamic_cast<items::WaterDispenserItem*>(i) != nullptr; }},
      {49, [](items::BaseItem* i) { return dynamic_cast<items::TrashcanItem*>(i) != nullptr; }},
      {79, [](items::BaseItem* i) { return dynamic_cast<items::ClickShowItem*>(i) != nullptr; }},
      {85, [](items::BaseItem* i) { return dynamic_cast<items::ClickAnimChangerItem*>(i) != nullptr; }},
  };
  for (const Case& c : cases) {
    const ItemScriptTypeTable::Row* row = ItemScriptTypeTable::Find(c.scriptType);
    ASSERT_NE(row, nullptr) << c.scriptType;
    EXPECT_FALSE(row->open) << c.scriptType;
    EXPECT_TRUE(c.is(row->factory(engine::Node::Create("Item")))) << c.scriptType;
  }
}

struct BehaviourCase {
  int32_t scriptType;
  // Whether adding this type must log the error about a type that was not found.
  bool logs;
};

class ItemBehaviourTest : public coretest::CoreEngineTest, public ::testing::WithParamInterface<BehaviourCase> {};

TEST_P(ItemBehaviourTest, AKindGetsTheItemBaseAndOnlyATypeWithoutARowIsAnError) {
  core::ClientConfig::SetShowLog(true);
  scene::ItemData kind;
  kind.id = "kind_" + std::to_string(GetParam().scriptType);
  kind.scriptType = GetParam().scriptType;
  engine::Node* node = engine::Node::Create("Item");
  // Capturing starts after the node is made, so the lines counted below come from adding the item
  // component.
  coretest::LogCapture log;
  items::BaseItem* item = ItemScriptTypeTable::AddItemComponent(node, kind);
  ASSERT_NE(item, nullptr);
  // The item handed back must be the one attached to the node, not a second or detached component.
  EXPECT_EQ(node->GetComponent<items::BaseItem>(), item);
  const std::string line = "无法找到的脚本类型：" + std::to_string(kind.scriptType) + " 物件ID：" + kind.id;
  EXPECT_EQ(log.Contains(line), GetParam().logs);
  // The total is checked besides the text, so a known type that logs some other message fails, as
  // does an unknown type that logs twice.
  EXPECT_EQ(log.lines.size(), GetParam().logs ? 1u : 0u);
}

// 0, 76 and 313 have rows: the first, one in the middle and the last. 5, 39 and 153 fall in gaps
// between rows, and 1000 lies beyond the end.
INSTANTIATE_TEST_SUITE_P(Types, ItemBehaviourTest,
                         ::testing::Values(BehaviourCase{0, false}, BehaviourCase{76, false}, BehaviourCase{313, false},
                                           BehaviourCase{5, true}, BehaviourCase{39, true}, BehaviourCase{153, true},
                                           BehaviourCase{1000, true}),
                         [](const ::testing::TestParamInfo<BehaviourCase>& info) {
                           // Gives names such as Type153. googletest accepts only letters, digits
                           // and underscores here and needs unique names, so a negative or
                           // repeated type could not be added as it stands.
                           return "Type" + std::to_string(info.param.scriptType);
                         });

}  // namespace
