// The item box: one offered item at its create point, a new one each time one is taken or
// lost until the kind's number lives, and nothing new while the box itself is removed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "items/framework/CreateItemBoxItem.h"
#include "scene/SceneModel.h"
#include "tests/items/framework/ItemBaseTestSupport.h"

namespace {

using items::BaseItem;
using items::CreateItemBoxItem;
using itemtest::MakeKind;
using itemtest::ModelSpec;

constexpr uint32_t BOX_INDEX = 500;

class CreateItemBoxItemTest : public itemtest::ItemBaseTest {
 protected:
  void SetUp() override {
    ItemBaseTest::SetUp();
    // The kind the box makes, with its model loaded as a scene would have it.
    auto tissue = MakeKind("tissue", [](scene::ItemData& k) {
      k.model = "tissue";
      k.canDrag = true;
    });
    scene::SceneModel::Instance().itemConfig.push_back(tissue);
    ModelSpec model;
    model.colliderSize = {0.5f, 0.5f};
    model.modelPosition = {0.0f, 0.25f, 0.0f};
    ASSERT_TRUE(itemtest::AddLoadedModel("tissue", model));
  }

  CreateItemBoxItem* MakeBox(int32_t createAmount) {
    ModelSpec spec;
    spec.children = {"Platform", "CreatePoint"};
    auto kind = MakeKind("tissuebox", [createAmount](scene::ItemData& k) {
      k.canTouch = true;
      k.canPlaceTypes = {1};
      k.createIds = {"tissue"};
      k.createAmount = createAmount;
      k.placeSortType = static_cast<int32_t>(items::DepthType::Ahead);
    });
    auto* box = Place<CreateItemBoxItem>(kind, 2.0f, 0.0f, spec, BOX_INDEX);
    box->model->FindChild("CreatePoint")->SetLocalPosition({0.3f, 0.2f, 0.0f});
    box->ResetState();
    return box;
  }

  static BaseItem* Offered(CreateItemBoxItem* box) {
    for (const engine::Ref<BaseItem>& child : box->childItems) {
      if (child) return child.Get();
    }
    return nullptr;
  }
  static int32_t LiveTissues() {
    const auto& all = scene::Scene::Instance().items;
    return static_cast<int32_t>(std::count_if(all.begin(), all.end(), [](const engine::Ref<BaseItem>& item) {
      return item && item->itemData() && item->itemData()->id == "tissue";
    }));
  }
  // Picks the offered item up and drops it beside the box.
  BaseItem* TakeOffered(CreateItemBoxItem* box) {
    BaseItem* item = Offered(box);
    if (!item) return nullptr;
    DragTo(item, 6.0f, 0.0f);
    Up();
    Frames(30);
    return item;
  }
};

TEST_F(CreateItemBoxItemTest, TakingTheOfferedItemBringsTheNextUntilTheKindsNumberLives) {
  CreateItemBoxItem* box = MakeBox(2);
  BaseItem* first = Offered(box);
  ASSERT_NE(first, nullptr);
  const engine::Vector3 point = box->model->FindChild("CreatePoint")->GetPosition();
  EXPECT_NEAR(first->GetPosition().x, point.x, 1e-4f);
  EXPECT_NEAR(first->GetPosition().y, point.y, 1e-4f);
  EXPECT_EQ(first->attachType, BaseItem::AttachType::Place);
  EXPECT_EQ(first->depthSystem->depthType, items::DepthType::Ahead);
  EXPECT_EQ(box->archiveData->createIndexs, std::vector<uint32_t>{first->archiveData->index});
  EXPECT_EQ(first->archiveData->createParentIndex, BOX_INDEX);

  TakeOffered(box);
  BaseItem* second = Offered(box);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(first->parentItem.Get(), nullptr);
  EXPECT_EQ(box->archiveData->createIndexs.size(), 2u);

  // Two live: taking the second leaves the box empty.
  TakeOffered(box);
  EXPECT_EQ(Offered(box), nullptr);
  EXPECT_EQ(LiveTissues(), 2);

  // Losing one lets the box offer another.
  scene::Scene::Instance().RemoveItem(first, true);
  Frames(1);
  BaseItem* third = Offered(box);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(LiveTissues(), 2);
  EXPECT_EQ(box->archiveData->createIndexs.size(), 2u);
}

TEST_F(CreateItemBoxItemTest, ABoxBeingRemovedMakesNothingNewAsItsItemsAndLinksGo) {
  CreateItemBoxItem* box = MakeBox(3);
  TakeOffered(box);
  ASSERT_NE(Offered(box), nullptr);
  ASSERT_EQ(LiveTissues(), 2);
  const uint32_t nextBefore = scene::SceneModel::Instance().GenerateItemIndex();
  scene::Scene::Instance().RemoveItem(box, true);
  Frames(1);
  // The offered item went with the box; the taken one stays, and no index was handed out.
  EXPECT_EQ(LiveTissues(), 1);
  EXPECT_EQ(scene::SceneModel::Instance().GenerateItemIndex(), nextBefore + 1);
}

TEST_F(CreateItemBoxItemTest, ABoxWithoutKindsToMakeOrWithoutACreatePointStillWorks) {
  auto empty = MakeKind("emptybox", [](scene::ItemData& k) { k.createAmount = 3; });
  auto* none = Place<CreateItemBoxItem>(empty, 0.0f, 0.0f, ModelSpec{}, BOX_INDEX + 1);
  none->ResetState();
  EXPECT_TRUE(none->childItems.empty());

  auto pointless = MakeKind("plainbox", [](scene::ItemData& k) {
    k.createIds = {"tissue"};
    k.createAmount = 1;
  });
  auto* plain = Place<CreateItemBoxItem>(pointless, 4.0f, 1.0f, ModelSpec{}, BOX_INDEX + 2);
  plain->ResetState();
  BaseItem* offered = Offered(plain);
  ASSERT_NE(offered, nullptr);
  // At the box itself, on its model for want of a platform.
  EXPECT_NEAR(offered->GetPosition().x, 4.0f, 1e-4f);
}

}  // namespace
