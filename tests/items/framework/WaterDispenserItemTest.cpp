// The water dispenser: its outlet becomes a part trigger, its stream takes the kind's colour,
// and the stream shows while a registered vessel still exists.
#include <gtest/gtest.h>

#include "core/consts/LayerConst.h"
#include "items/framework/ItemComponentTrigger.h"
#include "items/framework/WaterDispenserItem.h"
#include "tests/items/framework/ItemBaseTestSupport.h"

namespace {

using items::BaseItem;
using items::ItemComponentTrigger;
using items::WaterDispenserItem;
using itemtest::MakeKind;
using itemtest::ModelSpec;

// Builds a dispenser from a hand-made model and checks what Init does to its outlet and stream,
// then how the list of registered vessels switches the stream on and off. MakeDispenser assembles
// the nodes and components first and calls Init last, because Init looks them up and dresses them.
// Adding or removing a vessel refreshes the stream at once, while a destroyed vessel is dropped
// from the list at the next refresh.
class WaterDispenserItemTest : public itemtest::ItemBaseTest {
 protected:
  WaterDispenserItem* MakeDispenser(bool streamShown) {
    ModelSpec spec;
    spec.children = {"WaterOutlet", "Water"};
    engine::Node* root = BuildModel("juice", spec);
    engine::Node* model = root->FindChild("Model");
    model->FindChild("WaterOutlet")->AddComponent<engine::BoxCollider2D>();
    engine::Node* stream = model->FindChild("Water");
    stream->AddComponent<engine::SpriteRenderer>();
    // Sets the look the model is authored with, which Init leaves alone until the vessel list is
    // first refreshed.
    stream->SetActive(streamShown);
    auto* item = root->AddComponent<WaterDispenserItem>();
    auto kind = MakeKind("juice", [](scene::ItemData& k) { k.bodyColor = {250, 160, 20, 255}; });
    auto data = BaseItem::CreateBasicData(kind, 0, 0.0f, 0.0f, false);
    data->index = nextIndex++;
    item->Init(data);
    return item;
  }
};

TEST_F(WaterDispenserItemTest, TheOutletIsAPartTriggerAndTheStreamTakesTheKindsColour) {
  WaterDispenserItem* d = MakeDispenser(false);
  engine::Node* outlet = d->waterOutlet.Get();
  ASSERT_NE(outlet, nullptr);
  EXPECT_EQ(outlet->GetLayer(), core::LayerConst::ITEM_COMPONENT);
  EXPECT_TRUE(outlet->GetComponent<engine::BoxCollider2D>()->IsTrigger());
  auto* trigger = outlet->GetComponent<ItemComponentTrigger>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_EQ(trigger->type, ItemComponentTrigger::Type::WaterOutlet);
  EXPECT_EQ(trigger->owner.Get(), d);
  const engine::Color32 stream(d->waterSprite->GetColor());
  EXPECT_EQ(stream.r, 250);
  EXPECT_EQ(stream.g, 160);
  EXPECT_EQ(stream.b, 20);
}

TEST_F(WaterDispenserItemTest, TheStreamShowsUntilEveryRegisteredCupHasGoneOrLeft) {
  WaterDispenserItem* d = MakeDispenser(true);
  // The model decides the look until the first change.
  EXPECT_TRUE(d->water->IsActiveSelf());
  BaseItem* a = MakeItem(MakeKind("cupA"), ModelSpec{}, 2001);
  BaseItem* b = MakeItem(MakeKind("cupB"), ModelSpec{}, 2002);
  // Cup a was never added, yet removing it still refreshes the stream: the list is empty, so the
  // water that the model showed goes off.
  d->RemoveTargetItem(a);
  EXPECT_FALSE(d->water->IsActiveSelf());
  d->AddTargetItem(a);
  // Adding the same cup twice keeps one entry. With two entries, the single removal below would
  // leave a behind.
  d->AddTargetItem(a);
  d->AddTargetItem(b);
  EXPECT_EQ(d->targetItems.size(), 2u);
  EXPECT_TRUE(d->water->IsActiveSelf());
  // Cup b is still listed, so the stream stays on.
  d->RemoveTargetItem(a);
  EXPECT_TRUE(d->water->IsActiveSelf());
  // A cup destroyed while listed no longer counts.
  engine::Object::DestroyImmediate(b->GetNode());
  // Destroying the cup does not call the dispenser, so the refresh is asked for here; it prunes
  // the dead entry before deciding the look.
  d->UpdateWaterState();
  EXPECT_FALSE(d->water->IsActiveSelf());
  EXPECT_TRUE(d->targetItems.empty());
}

TEST_F(WaterDispenserItemTest, MissingOutletAndStreamAreLogged) {
  auto* d = MakeItem<WaterDispenserItem>(MakeKind("tap"));
  EXPECT_TRUE(log.Contains("物件tap 未配置WaterOutlet"));
  EXPECT_TRUE(log.Contains("物件tap 未配置Water"));
  BaseItem* a = MakeItem(MakeKind("cupA"), ModelSpec{}, 2001);
  // With no stream node to switch, the vessel must still be listed and the refresh must get by
  // without one.
  d->AddTargetItem(a);
  EXPECT_EQ(d->targetItems.size(), 1u);
}

}  // namespace
