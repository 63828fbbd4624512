// Steps item classes share: buttons found on the check-area layer, a shape child's box copied
// onto the item's collider, and the burst that greets a new item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GamePoolManager.h"
#include "core/consts/LayerConst.h"
#include "core/consts/PathConst.h"
#include "engine/Collider2D.h"
#include "items/framework/CheckArea.h"
#include "items/framework/NewItemBurst.h"
#include "tests/items/framework/ItemBaseTestSupport.h"

namespace {

using items::BaseItem;
using itemtest::EffectsShown;
using itemtest::ModelSpec;

// Checks three shared steps on live nodes: finding a button from a world point, copying a child's
// box onto the item's collider, and showing the burst. Each case sets up its own model or effect
// pools, acts on them, then reads the outcome from the item, the sound record or the effects on
// show. AddBox lets a case choose a box's size and offset, so the expected numbers can be added up
// by hand.
class SharedItemStepsTest : public itemtest::ItemBaseTest {
 protected:
  // A box collider of `size` at `offset` on `node`.
  static void AddBox(engine::Node* node, engine::Vector2 offset, engine::Vector2 size) {
    auto* box = node->AddComponent<engine::BoxCollider2D>();
    box->SetOffset(offset);
    box->SetSize(size);
  }
};

TEST_F(SharedItemStepsTest, TheCheckAreaQueryFindsOnlyButtonsOnItsLayer) {
  ModelSpec spec;
  spec.children = {"Btn", "Other"};
  BaseItem* item = Add<BaseItem>(itemtest::MakeKind("machine"), 4.0f, 1.0f, spec);
  engine::Node* btn = items::TakeCheckAreaChild(*item, "Btn");
  ASSERT_NE(btn, nullptr);
  // Taking the child is what puts it on the check-area layer; Other is fetched with FindModelChild
  // below and so stays off it.
  EXPECT_EQ(btn->GetLayer(), core::LayerConst::ITEM_CHECK_AREA);
  AddBox(btn, {}, {0.4f, 0.4f});
  btn->SetLocalPosition({0.5f, 0.0f, 0.0f});
  // A box on another layer at the same place is not a button.
  engine::Node* other = item->FindModelChild("Other");
  AddBox(other, {}, {0.4f, 0.4f});
  other->SetLocalPosition({-0.5f, 0.0f, 0.0f});
  Frames(1);

  // The children were placed in local coordinates but the query takes a world point, so the point
  // is read back from the node.
  const engine::Vector3 at = btn->GetPosition();
  EXPECT_EQ(items::CheckAreaHit({at.x, at.y}), btn);
  EXPECT_TRUE(items::CheckAreaHits({at.x, at.y}, btn));
  const engine::Vector3 otherAt = other->GetPosition();
  EXPECT_EQ(items::CheckAreaHit({otherAt.x, otherAt.y}), nullptr);
  // The point does lie on a button here, so false shows that a null button is not matched by a
  // hit.
  EXPECT_FALSE(items::CheckAreaHits({at.x, at.y}, nullptr));
  EXPECT_EQ(items::TakeCheckAreaChild(*item, "Missing"), nullptr);
}

TEST_F(SharedItemStepsTest, AShapeIsCopiedWithItsBareOffsetOrWhereItSitsInTheModel) {
  ModelSpec spec;
  spec.children = {"Open", "Front/LeftDoor"};
  BaseItem* item = Add<BaseItem>(itemtest::MakeKind("cabinet"), 4.0f, 1.0f, spec);
  engine::Node* open = item->FindModelChild("Open");
  open->SetLocalPosition({0.5f, 0.25f, 0.0f});
  AddBox(open, {0.1f, 0.0f}, {1.5f, 2.0f});
  engine::Node* door = item->FindModelChild("Front/LeftDoor");
  door->GetParent()->SetLocalPosition({-0.2f, 0.1f, -0.00001f});
  door->SetLocalPosition({-0.4f, 0.0f, 0.0f});
  AddBox(door, {0.0f, 0.3f}, {0.6f, 1.8f});

  item->TakeColliderShape(open);
  // Without the flag the node's own place (0.5, 0.25) is left out and the bare box offset (0.1, 0)
  // arrives.
  EXPECT_NEAR(item->coll->GetOffset().x, 0.1f, 1e-5f);
  EXPECT_NEAR(item->coll->GetOffset().y, 0.0f, 1e-5f);
  EXPECT_NEAR(item->coll->GetSize().x, 1.5f, 1e-5f);

  item->TakeColliderShape(open, true);
  // With the flag the node's place is added: 0.5 + 0.1 = 0.6 across and 0.25 + 0 = 0.25 up.
  EXPECT_NEAR(item->coll->GetOffset().x, 0.6f, 1e-5f);
  EXPECT_NEAR(item->coll->GetOffset().y, 0.25f, 1e-5f);
  EXPECT_NEAR(item->coll->GetSize().y, 2.0f, 1e-5f);

  // A shape deeper in the model: both of its parents' places count.
  item->TakeColliderShape(door, true);
  // Front, door and box add up: -0.2 - 0.4 + 0 = -0.6 across, and 0.1 + 0 + 0.3 = 0.4 up.
  EXPECT_NEAR(item->coll->GetOffset().x, -0.6f, 1e-5f);
  EXPECT_NEAR(item->coll->GetOffset().y, 0.4f, 1e-5f);
  EXPECT_NEAR(item->coll->GetSize().x, 0.6f, 1e-5f);

  // Nothing to copy from: the collider keeps its box.
  item->TakeColliderShape(item->FindModelChild("Front"), true);
  item->TakeColliderShape(nullptr, true);
  EXPECT_NEAR(item->coll->GetOffset().x, -0.6f, 1e-5f);
}

TEST_F(SharedItemStepsTest, TheNewItemBurstSoundsOnceAndShowsBothEffects) {
  for (const char* name : {"efc_blink_1", "efc_explode_1", "efc_explode_2"}) {
    engine::Node* effect = engine::Node::Create(name);
    effect->SetActive(false);
    core::GamePoolManager::Instance().InitPrefabPool(core::PathConst::EFFECT + name, effect, 1, 50, 1, 10);
  }
  // Discards the sounds noted so far, so that the list compared below holds the burst's sound
  // alone.
  PlayedNow();
  items::ShowNewItemBurst({1.0f, 2.0f, -0.5f});
  EXPECT_EQ(PlayedNow(), std::vector<std::string>{"sound_explode"});
  ASSERT_EQ(EffectsShown("efc_explode_1").size(), 1u);
  ASSERT_EQ(EffectsShown("efc_blink_1").size(), 1u);
  EXPECT_NEAR(EffectsShown("efc_blink_1")[0].y, 2.0f, 1e-5f);

  // Apart, with another explode effect that lives 2 seconds; the blink stays 3.
  items::ShowNewItemBurst({5.0f, 1.4f, 0.0f}, {5.0f, 1.2f, 0.0f}, 2.0f, "efc_explode_2");
  EXPECT_EQ(EffectsShown("efc_explode_2").size(), 1u);
  EXPECT_EQ(EffectsShown("efc_blink_1").size(), 2u);
  // At 1.5 seconds the first explode effect is over and the 2 second one still shows. At 2.5
  // seconds that one is gone too, and at 3.5 both blinks have outlived their 3 seconds.
  Seconds(1.5f);
  EXPECT_TRUE(EffectsShown("efc_explode_1").empty());
  EXPECT_EQ(EffectsShown("efc_explode_2").size(), 1u);
  Seconds(1.0f);
  EXPECT_TRUE(EffectsShown("efc_explode_2").empty());
  EXPECT_EQ(EffectsShown("efc_blink_1").size(), 2u);
  Seconds(1.0f);
  EXPECT_TRUE(EffectsShown("efc_blink_1").empty());
}

}  // namespace
