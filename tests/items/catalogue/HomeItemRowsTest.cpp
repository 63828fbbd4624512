// The rows of the water fittings, the push-pull cabinet, the toilet, the clocks and timer,
// and the dish give their own classes.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/Node.h"
#include "items/catalogue/ItemScriptTypeTable.h"
#include "items/home/ClockAItem.h"
#include "items/home/ClosestoolItem.h"
#include "items/home/CountdownTimerItem.h"
#include "items/home/DishItem.h"
#include "items/home/FaucetItem.h"
#include "items/home/PushPullCabinetItem.h"
#include "items/home/WaterBottleItem.h"
#include "items/home/WaterDispenserBItem.h"
#include "tests/core/CoreTest.h"

namespace {

using catalogue::ItemScriptTypeTable;

// Turns a class into a plain function, so a table of cases can hold one check per class.
// dynamic_cast also accepts a derived class and gives false for a null item.
template <class T>
bool Is(items::BaseItem* item) {
  return dynamic_cast<T*>(item) != nullptr;
}

class HomeItemRowsTest : public coretest::CoreEngineTest {};

TEST_F(HomeItemRowsTest, TheHomeRowsGiveTheirClasses) {
  struct Case {
    int32_t scriptType;
    std::function<bool(items::BaseItem*)> is;
  };
  // Pairs a script type with the class its factory must make: 75 has to give a ClockAItem, and a
  // bare item base would not pass.
  const std::vector<Case> cases = {
      {20, &Is<items::PushPullCabinetItem>}, {55, &Is<items::ClosestoolItem>},
      {58, &Is<items::FaucetItem>},          {75, &Is<items::ClockAItem>},
      {89, &Is<items::WaterBottleItem>},     {256, &Is<items::DishItem>},
      {296, &Is<items::CountdownTimerItem>}, {306, &Is<items::WaterDispenserBItem>},
  };
  for (const Case& c : cases) {
    const ItemScriptTypeTable::Row* row = ItemScriptTypeTable::Find(c.scriptType);
    // Stops the test on an unknown type, since the next checks dereference the row; the streamed
    // number names the failing case.
    ASSERT_NE(row, nullptr) << c.scriptType;
    EXPECT_FALSE(row->open) << c.scriptType;
    EXPECT_TRUE(c.is(row->factory(engine::Node::Create("Item")))) << c.scriptType;
  }
}

}  // namespace
