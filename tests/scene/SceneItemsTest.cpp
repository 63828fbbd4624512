// Items at run time on a loaded map: creation, change of kind, layers, and removal with
// child items and the links of created items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/framework/DepthSystem.h"
#include "scene/TouchEventData.h"
#include "scene/Map.h"
#include "scene/StorageBox.h"
#include "tests/scene/SceneLoadingTestSupport.h"

namespace {

using items::BaseItem;

// Checks what happens to items after map 1 has loaded, starting each case from the four layout
// items, indexes 1001 to 1004, and the character in the storage box. The cases drive the shared
// scene directly and then compare three views of an item that must agree: its archive record, its
// node in the tree and the scene's item list. Links between items are stored as indexes in
// records, so several cases also place records of map 2 in the model to cover partners that are
// not live. Destruction completes on a later frame, which is why some cases run one frame before
// expecting references to be null.
class SceneItemsTest : public loadingtest::LoadingFixture {
 protected:
  // The base set-up has to run before the load. A failed load is a fatal failure here, so the test
  // body is skipped instead of running without a map.
  void SetUp() override {
    loadingtest::LoadingFixture::SetUp();
    ASSERT_TRUE(LoadMap(1));
  }
};

// The layout's items used 1001 to 1004, so the first item created in play gets 1005.
TEST_F(SceneItemsTest, ACreatedItemTakesTheNextIndexAndHangsOnItsLayerWithoutAMapUntilPlaced) {
  coretest::LogCapture log;
  BaseItem* mug = TheScene().CreateItem("mug01", 3.0f, 4.0f, 0);
  ASSERT_NE(mug, nullptr);
  // Every item made during play is logged with the place it was made in.
  EXPECT_TRUE(log.Contains("新建物件 1005 mug01 地图1"));
  EXPECT_EQ(mug->archiveData->index, 1005u);
  // The node already hangs on the map's layer, yet the record names no map until AttachItemToLayer
  // runs.
  EXPECT_EQ(mug->archiveData->mapId, 0);
  EXPECT_EQ(mug->GetNode()->GetName(), "1005.mug01.cup_a");
  EXPECT_EQ(mug->GetNode()->GetParent(), TheScene().map->sceneLayerItem.Get());
  EXPECT_FLOAT_EQ(mug->GetPosition().x, 3.0f);
  EXPECT_FLOAT_EQ(mug->GetPosition().y, 4.0f);
  EXPECT_EQ(TheScene().GetItem(1005), mug);
  EXPECT_EQ(TheScene().items.back().Get(), mug);

  TheScene().AttachItemToLayer(mug, 0);
  EXPECT_EQ(mug->archiveData->mapId, 1);

  // Layer 9 is the storage box: the record's map goes back to 0 and the node moves under the box's
  // item node.
  TheScene().AttachItemToLayer(mug, 9);
  EXPECT_EQ(mug->archiveData->layer, 9);
  EXPECT_EQ(mug->archiveData->mapId, 0);
  EXPECT_EQ(mug->GetNode()->GetParent(), TheScene().storageBox->itemTrans.Get());
  // Kept where it was in the world.
  EXPECT_FLOAT_EQ(mug->GetPosition().x, 3.0f);
}

// One kind that CreateItem must refuse, with the log line expected for it.
struct RefusedCreate {
  const char* id;
  const char* log;
};

class RefusedCreateTest : public SceneItemsTest, public ::testing::WithParamInterface<RefusedCreate> {};

TEST_P(RefusedCreateTest, CreatingAKindThatCannotBeBuiltGivesNothing) {
  coretest::LogCapture log;
  const size_t before = TheScene().items.size();
  EXPECT_EQ(TheScene().CreateItem(GetParam().id, 1.0f, 1.0f, 0), nullptr);
  EXPECT_EQ(TheScene().items.size(), before);
  // A case with log text must produce that line; a case without text must log nothing at all.
  if (*GetParam().log) {
    EXPECT_TRUE(log.Contains(GetParam().log));
  } else {
    EXPECT_TRUE(log.lines.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RefusedCreateTest,
                         ::testing::Values(RefusedCreate{"no_such_kind", ""},
                                           RefusedCreate{"bench01", "模型bench_a未预加载"}));

TEST_F(SceneItemsTest, AChangedItemKeepsItsIndexRecordAndPlaceUnderTheNewKind) {
  BaseItem* lamp = ItemOfKind("lamp01");
  ASSERT_NE(lamp, nullptr);
  // The reference becomes null once the old item is destroyed, which the raw pointer could not
  // show.
  engine::Ref<BaseItem> old = lamp;
  // Moves the live item away from its loaded place, so the checks below prove that the change uses
  // the current position.
  lamp->SetPosition(7.0f, 2.0f);
  std::shared_ptr<scene::ItemArchiveData> record = lamp->archiveData;
  const size_t before = TheScene().items.size();
  coretest::LogCapture log;

  BaseItem* changed = TheScene().ChangeItem(lamp, "sun01");
  ASSERT_NE(changed, nullptr);
  // Pointer equality: the new item takes over the same record object, not a copy, and only the
  // kind inside it changes.
  EXPECT_EQ(changed->archiveData, record);
  EXPECT_EQ(record->itemData->id, "sun01");
  EXPECT_EQ(changed->GetNode()->GetName(), "1001.sun01.lamp_a");
  EXPECT_FLOAT_EQ(changed->GetPosition().x, 7.0f);
  EXPECT_FLOAT_EQ(changed->GetPosition().y, 2.0f);
  EXPECT_EQ(TheScene().items.size(), before);
  EXPECT_EQ(TheScene().GetItem(1001), changed);
  // Silent: a change is not a duplicate.
  EXPECT_FALSE(log.Contains("场景出现了重复的物件"));
  Frames(1);
  EXPECT_EQ(old.Get(), nullptr);
}

TEST_F(SceneItemsTest, AnItemWithAChildOrAKindWhoseModelIsNotLoadedIsNotChanged) {
  // The cup, 1003, stands on the desk, 1002, and that child is what blocks the change.
  BaseItem* desk = ItemOfKind("desk01");
  coretest::LogCapture log;
  EXPECT_EQ(TheScene().ChangeItem(desk, "lamp01"), nullptr);
  EXPECT_TRUE(log.Contains("1002含有子节点数据，无法改变物件"));
  EXPECT_EQ(desk->archiveData->itemData->id, "desk01");

  BaseItem* lamp = ItemOfKind("lamp01");
  // Read before the move, because a refused change must not write the live position into the
  // record either.
  const float x = lamp->archiveData->x;
  lamp->SetPosition(9.0f, 3.0f);
  EXPECT_EQ(TheScene().ChangeItem(lamp, "bench01"), nullptr);
  EXPECT_EQ(TheScene().ChangeItem(lamp, "no_such_kind"), nullptr);
  // The record still describes the lamp the player sees.
  EXPECT_EQ(lamp->archiveData->itemData->id, "lamp01");
  EXPECT_FLOAT_EQ(lamp->archiveData->x, x);
  EXPECT_EQ(TheScene().GetItem(1001), lamp);
}

TEST_F(SceneItemsTest, RemovingAnItemTakesItsChildItemsAlong) {
  engine::Ref<BaseItem> desk = ItemOfKind("desk01");
  engine::Ref<BaseItem> cup = ItemOfKind("cup01");
  // Five items are live here, so removing the desk with its cup must leave three.
  const size_t before = TheScene().items.size();
  // A finger holds the cup.
  TheScene().touchEvtDatas[3].selectItem = cup.Get();
  coretest::LogCapture log;
  TheScene().RemoveItemByIndex(1002, true);
  EXPECT_EQ(TheScene().items.size(), before - 2);
  // One line per item taken from the world, the child's too.
  EXPECT_TRUE(log.Contains("移除物件 1003 cup01 地图1"));
  EXPECT_TRUE(log.Contains("移除物件 1002 desk01 地图1"));
  EXPECT_EQ(TheScene().touchEvtDatas[3].selectItem.Get(), nullptr);
  // The depth list may hold empty slots, so a null node is accepted; what must be gone is any node
  // that refers to the desk.
  for (const auto& node : TheScene().sceneDepthRoot->behindNodes) {
    EXPECT_TRUE(!node || node->item.Get() != desk.Get());
  }
  EXPECT_EQ(TheScene().GetItem(1002), nullptr);
  EXPECT_EQ(TheScene().GetItem(1003), nullptr);
  Frames(1);
  EXPECT_EQ(desk.Get(), nullptr);
  EXPECT_EQ(cup.Get(), nullptr);
  EXPECT_FALSE(TheScene().RemoveItem(nullptr, true));
}

TEST_F(SceneItemsTest, RemovingACreatorUnlinksItsCreationsLiveOrStoredAndRemovesNone) {
  BaseItem* creator = ItemOfKind("lamp01");
  BaseItem* made = TheScene().CreateItem("mug01", 3.0f, 1.0f, 0);
  ASSERT_TRUE(creator && made);
  creator->AddCreateItem(made);
  // Two creations stored on map 2.
  auto stored = std::make_shared<scene::ItemArchiveList>();
  // These creations exist as records of an unloaded map, so both ends of the link are written by
  // hand: the parent index in each record and the index in the creator's list.
  for (uint32_t index : {3001u, 3002u}) {
    auto r = items::BaseItem::CreateBasicData(Model().GetItemData("mug01"), 0, 1.0f, 1.0f, false);
    r->index = index;
    r->mapId = 2;
    r->createParentIndex = creator->archiveData->index;
    stored->push_back(r);
    creator->archiveData->createIndexs.push_back(index);
  }
  // The model shares this list with the test, so changes made during the removal can be read back
  // through stored.
  Model().mapsData[2] = stored;

  ASSERT_TRUE(TheScene().RemoveItem(creator, true));
  EXPECT_EQ(TheScene().GetItem(made->archiveData->index), made);
  EXPECT_EQ(made->archiveData->createParentIndex, 0u);
  for (const auto& r : *stored) EXPECT_EQ(r->createParentIndex, 0u) << r->index;
  EXPECT_EQ(stored->size(), 2u);
}

TEST_F(SceneItemsTest, RemovingACreationUnlinksItFromItsCreatorLiveOrStored) {
  BaseItem* creator = ItemOfKind("lamp01");
  BaseItem* made = TheScene().CreateItem("mug01", 3.0f, 1.0f, 0);
  creator->AddCreateItem(made);
  ASSERT_TRUE(TheScene().RemoveItem(made, true));
  EXPECT_TRUE(creator->archiveData->createIndexs.empty());

  // A creator stored on map 2.
  auto storedCreator = items::BaseItem::CreateBasicData(Model().GetItemData("lamp01"), 0, 1.0f, 1.0f, false);
  storedCreator->index = 4000;
  storedCreator->mapId = 2;
  BaseItem* other = TheScene().CreateItem("mug01", 4.0f, 1.0f, 0);
  // The second index, 4001, belongs to no removed item and must survive when the first is taken
  // out.
  storedCreator->createIndexs = {other->archiveData->index, 4001};
  other->archiveData->createParentIndex = 4000;
  Model().mapsData[2] = std::make_shared<scene::ItemArchiveList>(scene::ItemArchiveList{storedCreator});
  ASSERT_TRUE(TheScene().RemoveItem(other, true));
  EXPECT_EQ(storedCreator->createIndexs, std::vector<uint32_t>{4001});
}

TEST_F(SceneItemsTest, ChildLinksAttachOnlyLiveItemsOfTheSameLayerAndMap) {
  BaseItem* lamp = ItemOfKind("lamp01");
  BaseItem* onLayer = TheScene().CreateItem("mug01", 3.0f, 1.0f, 0);
  BaseItem* inBox = TheScene().CreateItem("mug01", 4.0f, 1.0f, 0);
  // A fresh item has map 0 and would not match the lamp's map 1, so it is placed on the layer
  // first.
  TheScene().AttachItemToLayer(onLayer, 0);
  TheScene().AttachItemToLayer(inBox, 9);
  coretest::LogCapture log;
  // Three links, three outcomes: the item on the lamp's layer and map is attached, the one in the
  // box is passed over, and 9999, which matches no live item, is logged as lost.
  TheScene().AttachChildNode(lamp, {{onLayer->archiveData->index, 1}, {inBox->archiveData->index, 1}, {9999, 1}},
                             core::DepthType::Front);
  EXPECT_EQ(onLayer->parentItem.Get(), lamp);
  EXPECT_EQ(inBox->parentItem.Get(), nullptr);
  EXPECT_TRUE(log.Contains("lamp01物件的子节点丢失：9999"));
}

}  // namespace
