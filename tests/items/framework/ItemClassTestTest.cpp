// The shared fixture of the item classes' tests: a class placed in its minimal scene answers
// touches, falls to its floor, and the scene creates kinds from the models a case registers.
#include <gtest/gtest.h>

#include <string>

#include "engine/Node.h"
#include "items/framework/BaseItem.h"
#include "scene/Scene.h"
#include "scene/SceneModel.h"
#include "tests/items/framework/ItemClassTest.h"

namespace {

using itemtest::MakeKind;

// Counts its quick touches.
class TappedItem : public items::BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(TappedItem, items::BaseItem)
 public:
  void QuicklyTouch(scene::TouchEventData& touchEventData) override {
    ++taps;
    // The touch still goes on to the base class, so the count is added to the item's normal
    // handling and does not replace it.
    items::BaseItem::QuicklyTouch(touchEventData);
  }
  int32_t taps = 0;
};

class ItemClassFixtureTest : public itemtest::ItemClassTest {};

TEST_F(ItemClassFixtureTest, APlacedClassHangsUnderTheSceneLayerAnswersATapAndFallsToTheFloor) {
  auto* item = Add<TappedItem>(MakeKind("toy", [](scene::ItemData& k) { k.canDrag = true; }), 1.0f, 2.0f);
  EXPECT_EQ(item->GetNode()->GetParent(), scene::Scene::Instance().map->sceneLayerItem.Get());
  EXPECT_FLOAT_EQ(item->GetPosition().x, 1.0f);
  // Add also enters the item in the scene's list, so the index in its record is enough to find it
  // again.
  EXPECT_EQ(scene::Scene::Instance().GetItem(item->archiveData->index), item);
  Tap(item);
  EXPECT_EQ(item->taps, 1);
  DragTo(item, 3.0f, 1.0f);
  Up();
  // 4.0 s comes to 4 * 60 = 240 frames, time to drop from the release at y = 1 to the floor's top
  // at -2.
  Seconds(4.0f);
  EXPECT_NEAR(item->GetPosition().x, 3.0f, 1e-3f);
  // The default model box is 1 high and centred 0.5 above the root, so its bottom edge is level
  // with the root and the root itself comes to rest at FLOOR_Y.
  EXPECT_NEAR(item->GetPosition().y, FLOOR_Y, 1e-3f);
}

TEST_F(ItemClassFixtureTest, TheSceneCreatesAKindFromARegisteredModel) {
  itemtest::ModelSpec spec;
  spec.children = {"Platform/Point", "Front"};
  ASSERT_TRUE(itemtest::AddLoadedModel("box_a", spec));
  // The kind's id and its model name differ on purpose here: CreateItem is asked for "box01",
  // while the model is registered under "box_a".
  scene::SceneModel::Instance().itemConfig.push_back(MakeKind("box01", [](scene::ItemData& k) { k.model = "box_a"; }));
  items::BaseItem* item = scene::Scene::Instance().CreateItem("box01", -1.0f, 0.0f, 0);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetNode()->GetParent(), scene::Scene::Instance().map->sceneLayerItem.Get());
  ASSERT_NE(item->model.Get(), nullptr);
  EXPECT_NE(item->model->Find("Platform/Point"), nullptr);
  EXPECT_NE(item->model->FindChild("Front"), nullptr);
  EXPECT_FLOAT_EQ(item->GetPosition().x, -1.0f);
}

}  // namespace
