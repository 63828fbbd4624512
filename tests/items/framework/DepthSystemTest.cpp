// Depth ordering: the slices a sort gives items and their children, the lists and totals
// kept while nodes move, what is left when items are destroyed, the masks, water line and
// drag effect, and the order in which the software target draws a family of items.
#include "items/framework/DepthSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/DepthManager.h"
#include "core/consts/ZAxisConst.h"
#include "engine/Node.h"
#include "items/framework/BaseItem.h"
#include "tests/items/framework/DepthTestItems.h"

namespace {

using core::DepthType;
using core::ZAxisConst;
using items::BaseItem;
using items::DepthSystem;
using itemtest::Attach;
using itemtest::MakeItem;
using itemtest::Masks;
using itemtest::WorldZ;
using AttachType = BaseItem::AttachType;

// Each test starts with an empty layer root that is its own base node, and items join it through
// AddChildNode or through the depth manager. Smaller world z is nearer, so a negative depth puts
// an item in front of its depth parent and a positive one behind it. A bare item takes a slice of
// 0.001, and most totals below are sums of such slices.
class DepthSystemTest : public itemtest::ItemEngineTest {
 protected:
  void SetUp() override {
    itemtest::ItemEngineTest::SetUp();
    layerNode = engine::Node::Create("SceneLayer");
    layer = std::make_unique<DepthSystem>(layerNode);
    // The root has no depth parent, so it is made its own base. Items added below it take this
    // base, which SortBaseNode relies on to find the tree to sort.
    layer->SetBaseNode(layer.get());
  }
  // The depth root goes before the base fixture is torn down, the reverse of SetUp. In a test that
  // has already reset the layer, the second reset finds an empty pointer and does nothing.
  void TearDown() override {
    layer.reset();
    itemtest::ItemEngineTest::TearDown();
  }

  // Turns the list's handles into raw pointers, so that one EXPECT_EQ can check both the members
  // and their order.
  std::vector<DepthSystem*> List(const DepthSystem::NodeList& list) {
    std::vector<DepthSystem*> out;
    for (const auto& n : list) out.push_back(n.Get());
    return out;
  }

  engine::Node* layerNode = nullptr;
  // Held apart from the node: a test can end the depth root by resetting this and still use the
  // items that were linked to it.
  std::unique_ptr<DepthSystem> layer;
};

// ---- the sort ----

TEST_F(DepthSystemTest, FreeItemsBehindALayerRootStackByHeightLowestNearest) {
  // Through the depth manager, as the scene adds and sorts its layer.
  layerNode->SetPosition({0.0f, 0.0f, 2.0f});
  core::DepthManager::Instance().Init(layer.get(), nullptr, nullptr);
  // Added as 1, 3, 2, so that neither the order of adding nor its reverse gives the expected
  // stacking. Only the height can put h2 between the other two.
  BaseItem* h1 = MakeItem("h1", 1.0f, {}, layerNode);
  BaseItem* h3 = MakeItem("h3", 3.0f, {}, layerNode);
  BaseItem* h2 = MakeItem("h2", 2.0f, {}, layerNode);
  for (BaseItem* item : {h1, h3, h2}) {
    core::DepthManager::Instance().AddToSceneLayer(item->depthSystem.get(), DepthType::Behind);
  }
  core::DepthManager::Instance().SortSceneLayer(true);

  struct Expect {
    BaseItem* item;
    float offset;
  };
  for (const Expect& e : {Expect{h1, 0.001f}, Expect{h2, 0.002f}, Expect{h3, 0.003f}}) {
    SCOPED_TRACE(e.item->GetNode()->GetName());
    EXPECT_FLOAT_EQ(e.item->depthSystem->depth, e.offset);
    // The depth is an offset from the root, not a world z: with the layer at z 2, h1 at depth
    // 0.001 ends up at 2.001.
    EXPECT_FLOAT_EQ(WorldZ(e.item->GetNode()), 2.0f + e.offset);
    EXPECT_EQ(e.item->depthSystem->baseNode.Get(), layer.get());
  }
  EXPECT_FLOAT_EQ(layer->backThickness, 0.003f) << "each item's own slice widens the root's total";
  EXPECT_FLOAT_EQ(layer->frontThickness, 0.0f);
  // Highest first in the list together with lowest nearest in depth means that the last entry of
  // the behind list gets the slice closest to the root.
  EXPECT_EQ(List(layer->behindNodes), (std::vector<DepthSystem*>{h3->depthSystem.get(), h2->depthSystem.get(),
                                                                 h1->depthSystem.get()}))
      << "the list is kept highest first";
}

// With height 5 for all three, the height cannot decide, so this fails if equal items are
// reordered when they are inserted or sorted.
TEST_F(DepthSystemTest, EqualHeightsKeepTheOrderTheyWereAdded) {
  std::vector<BaseItem*> made;
  for (const char* name : {"a", "b", "c"}) {
    made.push_back(MakeItem(name, 5.0f, {}, layerNode));
    layer->AddChildNode(made.back()->depthSystem.get(), DepthType::Ahead, false);
  }
  layer->SortSelf(true);
  // Ahead: the first of the list sits closest to the root.
  EXPECT_FLOAT_EQ(made[0]->depthSystem->depth, -0.001f);
  EXPECT_FLOAT_EQ(made[1]->depthSystem->depth, -0.002f);
  EXPECT_FLOAT_EQ(made[2]->depthSystem->depth, -0.003f);
}

TEST_F(DepthSystemTest, LoneItemWithBothMasksIsTwoGapsThickAndItsAheadChildSitsOneGapInFront) {
  BaseItem* lone = MakeItem("lone", 0.0f, {true, true}, layerNode);
  // A bare item is 0.001 thick and each mask adds 0.0005, so both masks make 0.001 + 2 * 0.0005 =
  // 0.002. The field and the getter agree here because the item has no children.
  EXPECT_FLOAT_EQ(lone->depthSystem->thickness, 0.002f);
  EXPECT_FLOAT_EQ(lone->depthSystem->GetThickness(), 0.002f);

  struct Case {
    const char* name;
    int32_t childBehind;  // items hung behind the child, widening its back total
  };
  // Parents from earlier rounds stay in the layer and push later ones back, so the child's place
  // is checked against its own parent and not against the layer.
  for (const Case& c : {Case{"bare child", 0}, Case{"child with two behind", 2}}) {
    SCOPED_TRACE(c.name);
    BaseItem* parent = MakeItem("parent", 0.0f, {true, true}, layerNode);
    layer->AddChildNode(parent->depthSystem.get(), DepthType::Behind, false);
    BaseItem* child = MakeItem("child", 0.0f);
    Attach(parent, child, DepthType::Ahead);
    for (int32_t i = 0; i < c.childBehind; ++i) Attach(child, MakeItem("under", static_cast<float>(i)), DepthType::Behind);
    layer->SortSelf(true);
    EXPECT_FLOAT_EQ(child->depthSystem->backThickness, 0.001f * static_cast<float>(c.childBehind));
    // What hangs behind the child must still fit between it and the parent, so the child moves
    // forward by its back total. With two items behind it the depth is -0.001 - 0.002 = -0.003.
    EXPECT_FLOAT_EQ(child->depthSystem->depth, -0.001f - child->depthSystem->backThickness);
    EXPECT_NEAR(WorldZ(child->GetNode()), WorldZ(parent->GetNode()) + child->depthSystem->depth, 1e-6f);
  }
}

// The flag given to SortSelf separates working out depths from writing them to the nodes. With
// false, the depth fields change and the positions stay.
TEST_F(DepthSystemTest, SortingWithoutUpdateComputesDepthsAndMovesNothing) {
  BaseItem* parent = MakeItem("parent", 0.0f, {true, true}, layerNode);
  layer->AddChildNode(parent->depthSystem.get(), DepthType::Behind, false);
  BaseItem* ahead = MakeItem("ahead", 0.0f);
  Attach(parent, ahead, DepthType::Ahead);
  BaseItem* back = MakeItem("back", 0.0f);
  Attach(parent, back, DepthType::Back);

  // The masks are watched as well as the items, because a sort that does update places them too.
  std::vector<engine::Node*> watched{parent->GetNode(), ahead->GetNode(), back->GetNode(), parent->frontMask.Get(),
                                     parent->backMask.Get(), layerNode};
  std::vector<engine::Vector3> before;
  for (engine::Node* n : watched) before.push_back(n->GetPosition());

  layer->SortSelf(false);
  // The parent lies behind the root, so everything on its near side has to fit between the two:
  // its own slice of 0.001, the ahead child's 0.001, then the front gap.
  EXPECT_FLOAT_EQ(parent->depthSystem->depth, 0.001f + parent->depthSystem->frontThickness +
                                                  parent->depthSystem->GetFrontGap());
  EXPECT_FLOAT_EQ(ahead->depthSystem->depth, -0.001f);
  EXPECT_FLOAT_EQ(back->depthSystem->depth, 0.001f);
  for (size_t i = 0; i < watched.size(); ++i) {
    SCOPED_TRACE(watched[i]->GetName());
    EXPECT_EQ(watched[i]->GetPosition(), before[i]);
  }
}

// ---- lists and totals ----

// Hand-held children are force-front nodes (the attach of a LeftHandTake or RightHandTake
// child asks for it).
TEST_F(DepthSystemTest, HandChildrenStayFrontmostAmongFrontChildren) {
  BaseItem* parent = MakeItem("parent", 0.0f, {}, layerNode);
  layer->AddChildNode(parent->depthSystem.get(), DepthType::Behind, false);
  DepthSystem* p = parent->depthSystem.get();
  // Calls AddChildNode directly instead of Attach, so that the force-front flag is the only
  // difference between a hand child and a plain one.
  auto hang = [&](const char* name, bool hand) {
    BaseItem* child = MakeItem(name, 0.0f);
    child->GetNode()->SetParent(parent->model.Get(), false);
    p->AddChildNode(child->depthSystem.get(), DepthType::Front, hand);
    return child;
  };
  BaseItem* f1 = hang("f1", false);
  BaseItem* hand = hang("hand", true);
  // Added after the hand, yet listed before it: plain children go in behind the force-front
  // entries at the end of the list and keep their own order among themselves.
  BaseItem* f2 = hang("f2", false);
  BaseItem* f3 = hang("f3", false);

  EXPECT_EQ(p->frontForceFrontAmount, 1);
  EXPECT_EQ(List(p->frontNodes), (std::vector<DepthSystem*>{f1->depthSystem.get(), f2->depthSystem.get(),
                                                            f3->depthSystem.get(), hand->depthSystem.get()}));
  layer->SortSelf(true);
  for (BaseItem* other : {f1, f2, f3, parent}) {
    EXPECT_LT(WorldZ(hand->GetNode()), WorldZ(other->GetNode())) << other->GetNode()->GetName();
  }

  // A second hand goes after the first; taking the first away leaves one force-front.
  BaseItem* hand2 = hang("hand2", true);
  EXPECT_EQ(p->frontNodes.back().Get(), hand2->depthSystem.get());
  EXPECT_EQ(p->frontForceFrontAmount, 2);
  p->RemoveChildNode(hand->depthSystem.get());
  EXPECT_EQ(p->frontForceFrontAmount, 1);
  // Five front children less the one removed leaves f1, f2, f3 and hand2, 4 * 0.001. The removed
  // hand gives back its slice as well as its place in the force-front count.
  EXPECT_FLOAT_EQ(p->frontThickness, 0.004f);
  // With four entries of which one is forced, f4 must land at index 3, just before hand2. This
  // shows that the count is still right for inserting after a removal.
  BaseItem* f4 = hang("f4", false);
  EXPECT_EQ(List(p->frontNodes), (std::vector<DepthSystem*>{f1->depthSystem.get(), f2->depthSystem.get(),
                                                            f3->depthSystem.get(), f4->depthSystem.get(),
                                                            hand2->depthSystem.get()}));
}

TEST_F(DepthSystemTest, MovingASubtreeMovesBothThicknessChainsAndItsBaseNode) {
  engine::Node* otherLayerNode = engine::Node::Create("DistLayer");
  DepthSystem otherLayer(otherLayerNode);
  // A second root in its own right. Without its own base set, the items moved under it would have
  // no base to take over.
  otherLayer.SetBaseNode(&otherLayer);

  BaseItem* p1 = MakeItem("p1", 0.0f, {}, layerNode);
  layer->AddChildNode(p1->depthSystem.get(), DepthType::Behind, false);
  BaseItem* p2 = MakeItem("p2", 0.0f, {}, otherLayerNode);
  otherLayer.AddChildNode(p2->depthSystem.get(), DepthType::Ahead, false);
  // x carries y in front and z behind: a subtree three items thick.
  BaseItem* x = MakeItem("x", 0.0f);
  Attach(p1, x, DepthType::Ahead);
  BaseItem* y = MakeItem("y", 0.0f);
  Attach(x, y, DepthType::Front);
  BaseItem* z = MakeItem("z", 0.0f, {true, false});
  Attach(x, z, DepthType::Behind);
  // x and y are bare, 0.001 each, and z has a front mask only, which makes it 0.0015. The whole
  // subtree is 0.0035 thick.
  const float subtree = 0.001f + 0.001f + 0.0015f;
  ASSERT_FLOAT_EQ(x->depthSystem->GetThickness(), subtree);
  EXPECT_FLOAT_EQ(p1->depthSystem->frontThickness, subtree);
  // A change of thickness climbs every level: p1's own 0.001 plus the 0.0035 it now carries gives
  // 0.0045 in the layer's back total.
  EXPECT_FLOAT_EQ(layer->backThickness, 0.001f + subtree);

  // There is no RemoveChildNode before this: adding a node that already has a depth parent must
  // first unhook it there and take its thickness out of the old chain.
  otherLayer.AddChildNode(x->depthSystem.get(), DepthType::Behind, false);
  EXPECT_FLOAT_EQ(p1->depthSystem->frontThickness, 0.0f);
  EXPECT_FLOAT_EQ(layer->backThickness, 0.001f);
  EXPECT_FLOAT_EQ(otherLayer.backThickness, subtree);
  EXPECT_FLOAT_EQ(otherLayer.frontThickness, 0.001f);
  EXPECT_TRUE(p1->depthSystem->aheadNodes.empty());
  // Only x was handed to AddChildNode. The new base has to be passed on to y and z, or their
  // SortBaseNode would still sort the old layer.
  for (BaseItem* moved : {x, y, z}) {
    EXPECT_EQ(moved->depthSystem->baseNode.Get(), &otherLayer) << moved->GetNode()->GetName();
  }
  EXPECT_EQ(x->depthSystem->parentNode.Get(), &otherLayer);

  // Under p2 now: its chain grows, the layer's front total with it.
  p2->depthSystem->AddChildNode(x->depthSystem.get(), DepthType::Back, false);
  EXPECT_FLOAT_EQ(p2->depthSystem->backThickness, subtree);
  // x is on p2's back side, but p2 itself is ahead of the root, so p2's whole thickness counts in
  // the root's front total: 0.001 + 0.0035. The side is taken anew at each level.
  EXPECT_FLOAT_EQ(otherLayer.frontThickness, 0.001f + subtree);
  EXPECT_FLOAT_EQ(otherLayer.backThickness, 0.0f);
}

// A repeated add must not count the child's thickness twice or list it twice, since either would
// shift everything sorted after it.
TEST_F(DepthSystemTest, AddingANodeAgainOnTheSameSideChangesNothing) {
  BaseItem* parent = MakeItem("parent", 0.0f, {}, layerNode);
  layer->AddChildNode(parent->depthSystem.get(), DepthType::Behind, false);
  for (DepthType side : {DepthType::Front, DepthType::Ahead, DepthType::Behind, DepthType::Back}) {
    SCOPED_TRACE(static_cast<int>(side));
    BaseItem* child = MakeItem("child", 0.0f);
    DepthSystem* p = parent->depthSystem.get();
    p->AddChildNode(child->depthSystem.get(), side, true);
    // Children from earlier sides stay under the same parent, so the baseline is read afresh after
    // the first add of each round.
    const float front = p->frontThickness, back = p->backThickness, root = layer->backThickness;
    const size_t count = p->frontNodes.size() + p->aheadNodes.size() + p->behindNodes.size() + p->backNodes.size();
    const int32_t forced = p->frontForceFrontAmount;

    // Passes false where the first add passed true. Had the repeat been carried out, the flag and,
    // on the front side, the force-front count would show it.
    p->AddChildNode(child->depthSystem.get(), side, false);
    EXPECT_FLOAT_EQ(p->frontThickness, front);
    EXPECT_FLOAT_EQ(p->backThickness, back);
    EXPECT_FLOAT_EQ(layer->backThickness, root);
    EXPECT_EQ(p->frontNodes.size() + p->aheadNodes.size() + p->behindNodes.size() + p->backNodes.size(), count);
    EXPECT_EQ(p->frontForceFrontAmount, forced);
    EXPECT_TRUE(child->depthSystem->isForceFront) << "the flag is not changed either";
  }
}

// The counterpart of the repeated add: removal must also clear what marks the child as already
// present, or this second add would be taken for a repeat and ignored.
TEST_F(DepthSystemTest, ANodeTakenOutAndAddedBackOnTheSameSideIsListedAgain) {
  BaseItem* parent = MakeItem("parent", 0.0f, {}, layerNode);
  layer->AddChildNode(parent->depthSystem.get(), DepthType::Behind, false);
  BaseItem* child = MakeItem("child", 0.0f);
  DepthSystem* p = parent->depthSystem.get();
  p->AddChildNode(child->depthSystem.get(), DepthType::Back, false);
  p->RemoveChildNode(child->depthSystem.get());
  ASSERT_TRUE(p->backNodes.empty());
  p->AddChildNode(child->depthSystem.get(), DepthType::Back, false);
  EXPECT_EQ(List(p->backNodes), std::vector<DepthSystem*>{child->depthSystem.get()});
  EXPECT_FLOAT_EQ(p->backThickness, 0.001f);
}

TEST_F(DepthSystemTest, ANodeCannotGoUnderItsOwnSubtree) {
  BaseItem* top = MakeItem("top", 0.0f, {}, layerNode);
  layer->AddChildNode(top->depthSystem.get(), DepthType::Behind, false);
  BaseItem* child = MakeItem("child", 0.0f);
  Attach(top, child, DepthType::Front);
  // This would make a ring of top and child, and the next line would hang top under itself. Both
  // calls must leave the existing links alone, since sorting and adding up totals walk these
  // links.
  child->depthSystem->AddChildNode(top->depthSystem.get(), DepthType::Front, false);
  top->depthSystem->AddChildNode(top->depthSystem.get(), DepthType::Front, false);
  EXPECT_EQ(top->depthSystem->parentNode.Get(), layer.get());
  EXPECT_TRUE(child->depthSystem->frontNodes.empty());
  layer->SortSelf(true);  // ends: no loop to walk
  // One slice each for top and child. The refused calls have added nothing to the total.
  EXPECT_FLOAT_EQ(layer->backThickness, 0.002f);
}

// ---- destruction ----

TEST_F(DepthSystemTest, ADestroyedItemLeavesNothingInItsParentsListsOrTotals) {
  struct Case {
    const char* name;
    bool throughDestroySelf;
  };
  // An item can go through its own DestroySelf or because its node is destroyed directly. Both
  // ways must unhook its depth system from the parent.
  for (const Case& c : {Case{"DestroySelf", true}, Case{"node destroyed", false}}) {
    SCOPED_TRACE(c.name);
    BaseItem* parent = MakeItem("parent", 0.0f, {}, layerNode);
    layer->AddChildNode(parent->depthSystem.get(), DepthType::Behind, false);
    BaseItem* keep = MakeItem("keep", 0.0f);
    Attach(parent, keep, DepthType::Behind);
    BaseItem* gone = MakeItem("gone", 0.0f);
    Attach(parent, gone, DepthType::Front);
    BaseItem* grandchild = MakeItem("grandchild", 0.0f);
    Attach(gone, grandchild, DepthType::Ahead);
    // The raw pointers cannot tell whether the items are gone. The refs read false once they are,
    // which is what the asserts after the next frame test.
    engine::Ref<BaseItem> goneRef = gone, grandRef = grandchild;
    // The front total holds gone and its grandchild, 2 * 0.001, so removing gone has to take out
    // the thickness of its whole subtree and not just its own.
    ASSERT_FLOAT_EQ(parent->depthSystem->frontThickness, 0.002f);

    if (c.throughDestroySelf) {
      gone->DestroySelf();
    } else {
      engine::Object::Destroy(gone->GetNode());
    }
    Frames(1);
    ASSERT_FALSE(goneRef);
    ASSERT_FALSE(grandRef) << "the grandchild hangs under it and goes with it";
    EXPECT_TRUE(parent->depthSystem->frontNodes.empty());
    EXPECT_FLOAT_EQ(parent->depthSystem->frontThickness, 0.0f);
    // The back side still has its one slice for keep. Removing a front child must not touch the
    // other total.
    EXPECT_FLOAT_EQ(parent->depthSystem->backThickness, 0.001f);
    layer->SortSelf(true);
    EXPECT_FLOAT_EQ(keep->depthSystem->depth, 0.001f);
    // Clears the layer for the next round, and lets the checks after the loop show that both
    // rounds brought the root's total back to zero.
    parent->DestroySelf();
    Frames(1);
  }
  EXPECT_FLOAT_EQ(layer->backThickness, 0.0f);
  EXPECT_TRUE(layer->behindNodes.empty());
}

TEST_F(DepthSystemTest, NodesBelowADestroyedItemNoLongerPointAtIt) {
  BaseItem* parent = MakeItem("parent", 0.0f, {}, layerNode);
  layer->AddChildNode(parent->depthSystem.get(), DepthType::Behind, false);
  // A child that hangs elsewhere in the node tree survives its depth parent.
  BaseItem* survivor = MakeItem("survivor", 0.0f, {}, layerNode);
  // Depth parent and node parent differ here: the node hangs under layerNode, so destroying
  // parent's node does not take survivor along, and only the depth links have to be cut.
  parent->depthSystem->AddChildNode(survivor->depthSystem.get(), DepthType::Back, false);
  BaseItem* below = MakeItem("below", 0.0f);
  Attach(survivor, below, DepthType::Front);

  engine::Object::Destroy(parent->GetNode());
  Frames(1);
  EXPECT_TRUE(survivor->depthSystem->parentNode.IsNull());
  EXPECT_TRUE(survivor->depthSystem->baseNode.IsNull());
  // below keeps its parent link to survivor but loses the base, because the base belongs to the
  // tree they were both cut from. The clearing has to reach all levels under the destroyed item.
  EXPECT_TRUE(below->depthSystem->baseNode.IsNull());
  EXPECT_EQ(below->depthSystem->parentNode.Get(), survivor->depthSystem.get());
  EXPECT_TRUE(layer->behindNodes.empty());
  // The layer loses 0.003 at once: parent, survivor and below at 0.001 each, although two of the
  // three items still exist.
  EXPECT_FLOAT_EQ(layer->backThickness, 0.0f);

  const engine::Vector3 before = survivor->GetNode()->GetPosition();
  // With a null base, SortBaseNode must return quietly and leave the item where it is.
  survivor->depthSystem->SortBaseNode();  // no tree to sort
  below->depthSystem->SortBaseNode();
  EXPECT_EQ(survivor->GetNode()->GetPosition(), before);

  // It joins a tree again as any free item does.
  layer->AddChildNode(survivor->depthSystem.get(), DepthType::Behind, false);
  // below is not added itself. It gets its base back through survivor, whose subtree was still
  // intact, and so the layer's total counts both, 0.002.
  EXPECT_EQ(below->depthSystem->baseNode.Get(), layer.get());
  EXPECT_FLOAT_EQ(layer->backThickness, 0.002f);
}

TEST_F(DepthSystemTest, ADestroyedLayerRootLeavesItsItemsUnlinked) {
  BaseItem* item = MakeItem("item", 0.0f, {}, layerNode);
  layer->AddChildNode(item->depthSystem.get(), DepthType::Behind, false);
  // The manager is given the root before it goes, so that it is left holding a reference to
  // something destroyed.
  core::DepthManager::Instance().Init(layer.get(), nullptr, nullptr);
  // Destroys the depth root alone. The item must lose both its parent and its base link, or its
  // next sort would follow a pointer to freed memory.
  layer.reset();
  EXPECT_TRUE(item->depthSystem->parentNode.IsNull());
  EXPECT_TRUE(item->depthSystem->baseNode.IsNull());
  core::DepthManager::Instance().SortSceneLayer(true);  // the manager's root reads absent
  item->depthSystem->SortBaseNode();
  EXPECT_TRUE(core::DepthManager::Instance().sceneLayer.IsNull());
}

// ---- masks, water line and drag effect ----

TEST_F(DepthSystemTest, MasksSitOutsideTheChildrensSlices) {
  BaseItem* parent = MakeItem("parent", 0.0f, {true, true}, layerNode);
  layer->AddChildNode(parent->depthSystem.get(), DepthType::Behind, false);
  BaseItem* front = MakeItem("front", 0.0f);
  Attach(parent, front, DepthType::Front);
  BaseItem* ahead = MakeItem("ahead", 0.0f);
  Attach(parent, ahead, DepthType::Ahead);
  BaseItem* back = MakeItem("back", 0.0f);
  Attach(parent, back, DepthType::Back);
  layer->SortSelf(true);

  const DepthSystem* p = parent->depthSystem.get();
  // Front and ahead children share the near side, so the front total is 0.002 and the mask sits
  // one front gap beyond that. The back mask mirrors this with a back total of 0.001.
  EXPECT_FLOAT_EQ(parent->frontMask->GetLocalPosition().z, -p->frontThickness - ZAxisConst::ITEM_FRONT_GAP);
  EXPECT_NEAR(WorldZ(parent->backMask.Get()), WorldZ(parent->GetNode()) + p->backThickness + ZAxisConst::ITEM_BACK_GAP,
              1e-6f);
  for (BaseItem* child : {front, ahead}) EXPECT_LT(WorldZ(parent->frontMask.Get()), WorldZ(child->GetNode()));
  EXPECT_GT(WorldZ(parent->backMask.Get()), WorldZ(back->GetNode()));
}

TEST_F(DepthSystemTest, WaterLineAndDragEffectFollowTheItemsSlices) {
  struct Case {
    int32_t sortType;
    float requestedZ;
  };
  // Type 0 leaves the requested z alone, type 1 moves the effect in front of the item's near
  // slices, and type 2 behind its far ones.
  for (const Case& c : {Case{0, 0.0004f}, Case{1, 0.0004f}, Case{2, -0.0004f}}) {
    SCOPED_TRACE(c.sortType);
    BaseItem* item = MakeItem("item", 0.0f, {}, layerNode);
    layer->AddChildNode(item->depthSystem.get(), DepthType::Behind, false);
    Attach(item, MakeItem("front", 0.0f), DepthType::Front);
    Attach(item, MakeItem("back", 0.0f), DepthType::Back);
    engine::Node* holder = engine::Node::Create("DragEfc", item->model.Get());
    engine::Node* efc = engine::Node::Create("efc_drag", holder);
    efc->SetLocalPosition({0.0f, 0.0f, c.requestedZ});
    item->dragEfc = efc;
    // The requested z is kept apart from the node's local z, because a sort writes the node. The
    // result must be built from the request, not from a value that was already shifted.
    item->dragEfcZ = c.requestedZ;
    item->dragEfcSortType = c.sortType;
    // Made without a parent, unlike the drag effect, so its place is checked in world z, in front
    // of the item's whole front total.
    item->waterLine = engine::Node::Create("efc_water_wave");

    item->depthSystem->SortBaseNode();
    const DepthSystem* d = item->depthSystem.get();
    EXPECT_NEAR(WorldZ(item->waterLine.Get()),
                WorldZ(item->GetNode()) - d->frontThickness - ZAxisConst::ITEM_WATER_GAP, 1e-6f);
    // With one front and one back child, both totals are 0.001. Type 1 gives 0.0004 - 0.001 less
    // the front gap; type 2 gives 0.001 plus the back gap, less 0.0004.
    const float expected = c.sortType == 1   ? c.requestedZ - d->frontThickness - ZAxisConst::ITEM_FRONT_GAP
                           : c.sortType == 2 ? d->backThickness + ZAxisConst::ITEM_BACK_GAP + c.requestedZ
                                             : c.requestedZ;
    EXPECT_FLOAT_EQ(efc->GetLocalPosition().z, expected);
    item->DestroySelf();
    Frames(1);
  }
}

TEST_F(DepthSystemTest, AHatsBackMaskGoesBehindTheWholeWearerInFrontOfTheWearersBackMask) {
  for (AttachType type : {AttachType::PutHead, AttachType::PutBody}) {
    SCOPED_TRACE(static_cast<int>(type));
    BaseItem* wearer = MakeItem("wearer", 0.0f, {false, true}, layerNode);
    layer->AddChildNode(wearer->depthSystem.get(), DepthType::Behind, false);
    Attach(wearer, MakeItem("behind", 0.0f), DepthType::Behind);
    BaseItem* hat = MakeItem("hat", 0.0f, {false, true});
    // The hat itself is a front child, yet its back mask must end up on the wearer's far side. The
    // attach type is what sets it apart from other front children with a back mask.
    Attach(wearer, hat, DepthType::Front, type);
    layer->SortSelf(true);

    const float wearerBack = WorldZ(wearer->GetNode()) + wearer->depthSystem->backThickness + ZAxisConst::ITEM_BACK_GAP;
    // One inside gap nearer than the wearer's own back mask. The two checks below fix the range:
    // behind the wearer's back total, which includes the child behind, but still in front of that
    // mask.
    EXPECT_NEAR(WorldZ(hat->backMask.Get()), wearerBack - ZAxisConst::ITEM_INSIDE_GAP, 1e-6f);
    EXPECT_LT(WorldZ(hat->backMask.Get()), WorldZ(wearer->backMask.Get()));
    EXPECT_GT(WorldZ(hat->backMask.Get()), WorldZ(wearer->GetNode()) + wearer->depthSystem->backThickness);
    wearer->DestroySelf();
    Frames(1);
  }
}

// Neighbouring items' masks never share a z: on every side, each item's whole slice (its
// masks included) lies strictly nearer than the next item's.
TEST_F(DepthSystemTest, NeighbouringItemsMasksGetDistinctDepths) {
  struct Case {
    const char* name;
    bool underItem;  // siblings under an item rather than under the layer root
    DepthType side;
  };
  const Case cases[] = {
      {"behind the layer root", false, DepthType::Behind}, {"ahead of the layer root", false, DepthType::Ahead},
      {"front of an item", true, DepthType::Front},        {"ahead of an item", true, DepthType::Ahead},
      {"behind an item", true, DepthType::Behind},         {"back of an item", true, DepthType::Back},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BaseItem* parent = nullptr;
    if (c.underItem) {
      parent = MakeItem("parent", 0.0f, {true, true}, layerNode);
      layer->AddChildNode(parent->depthSystem.get(), DepthType::Behind, false);
    }
    std::vector<BaseItem*> siblings;
    for (int32_t i = 0; i < 3; ++i) {
      // Siblings of an item get no node parent here, because Attach hangs them under the item.
      // Those of the root are placed under layerNode directly.
      BaseItem* s = MakeItem("s" + std::to_string(i), static_cast<float>(i), {true, true}, c.underItem ? nullptr : layerNode);
      if (parent) {
        Attach(parent, s, c.side);
      } else {
        layer->AddChildNode(s->depthSystem.get(), c.side, false);
      }
      siblings.push_back(s);
    }
    layer->SortSelf(true);

    // Which sibling is nearest depends on the side and its ordering rule, so they are put in order
    // by the z they got and not by the order they were made.
    std::sort(siblings.begin(), siblings.end(),
              [](BaseItem* a, BaseItem* b) { return WorldZ(a->GetNode()) < WorldZ(b->GetNode()); });
    for (size_t i = 0; i + 1 < siblings.size(); ++i) {
      // The narrowest place between two neighbours is from the back mask of the nearer to the
      // front mask of the farther, so this pair is compared and not the items' own z.
      const float nearBack = WorldZ(siblings[i]->backMask.Get());
      const float farFront = WorldZ(siblings[i + 1]->frontMask.Get());
      EXPECT_LT(nearBack, farFront) << siblings[i]->GetNode()->GetName() << " and "
                                    << siblings[i + 1]->GetNode()->GetName();
      // A tenth less than the 0.001 slice of a bare item, which leaves room for float rounding in
      // the world positions.
      EXPECT_GE(farFront - nearBack, 0.0009f);
    }
    if (parent) {
      // The parent's own masks lie outside all of them.
      for (BaseItem* s : siblings) {
        EXPECT_LT(WorldZ(parent->frontMask.Get()), WorldZ(s->frontMask.Get()));
        EXPECT_GT(WorldZ(parent->backMask.Get()), WorldZ(s->backMask.Get()));
      }
      // The attached siblings go with their parent; those under the root have to be destroyed one
      // by one. Either way the layer is empty for the next case.
      parent->DestroySelf();
    } else {
      for (BaseItem* s : siblings) s->DestroySelf();
    }
    Frames(1);
  }
}

// ---- what the target draws ----

// Two neighbours whose back and front masks overlap: the nearer item's back mask is drawn
// over the farther item's front mask, although the farther one comes later in the tree.
TEST_F(DepthSystemTest, TheNearerNeighboursBackMaskIsDrawnOverTheFartherOnesFrontMask) {
  // Height 1 against 2 makes this the nearer item, while being created first puts it earlier under
  // layerNode. Tree order and depth order thus disagree, and the pixel shows which one wins.
  BaseItem* nearItem = MakeItem("near", 1.0f, {true, true}, layerNode);
  BaseItem* farItem = MakeItem("far", 2.0f, {true, true}, layerNode);
  layer->AddChildNode(nearItem->depthSystem.get(), DepthType::Behind, false);
  layer->AddChildNode(farItem->depthSystem.get(), DepthType::Behind, false);
  Paint(nearItem->backMask.Get(), engine::Color32(255, 0, 0, 255));
  Paint(farItem->frontMask.Get(), engine::Color32(0, 255, 0, 255));
  layer->SortSelf(true);
  EXPECT_EQ(CentrePixel(), engine::Color32(255, 0, 0, 255));
}

// A parent with children on all four sides, two of them carrying children of their own:
// peeling off whatever is drawn on top, one sprite at a time, gives the whole order.
TEST_F(DepthSystemTest, AFamilyOfItemsIsDrawnInItsDepthOrder) {
  BaseItem* parent = MakeItem("parent", 0.0f, {true, true}, layerNode);
  layer->AddChildNode(parent->depthSystem.get(), DepthType::Behind, false);
  // Another free item behind the family keeps its distance.
  BaseItem* neighbour = MakeItem("neighbour", 5.0f, {}, layerNode);
  layer->AddChildNode(neighbour->depthSystem.get(), DepthType::Behind, false);

  BaseItem* front = MakeItem("front", 0.0f);
  Attach(parent, front, DepthType::Front);
  BaseItem* frontAhead = MakeItem("front.ahead", 0.0f);
  Attach(front, frontAhead, DepthType::Ahead);
  BaseItem* ahead = MakeItem("ahead", 0.0f);
  Attach(parent, ahead, DepthType::Ahead);
  BaseItem* aheadBehind = MakeItem("ahead.behind", 0.0f);
  Attach(ahead, aheadBehind, DepthType::Behind);
  BaseItem* behindHigh = MakeItem("behind.high", 2.0f);
  Attach(parent, behindHigh, DepthType::Behind);
  BaseItem* behindLow = MakeItem("behind.low", 1.0f);
  Attach(parent, behindLow, DepthType::Behind);
  BaseItem* back = MakeItem("back", 0.0f);
  Attach(parent, back, DepthType::Back);
  BaseItem* backBack = MakeItem("back.back", 0.0f);
  Attach(back, backBack, DepthType::Back);

  // Pairs a sprite's node with the name used in the failure message. In the list below, front
  // children lie outside ahead ones and back children outside behind ones, and a child's own
  // children stay within its slice: ahead's behind child is still in front of parent.
  struct Layer {
    std::string name;
    engine::Node* node;
  };
  // Nearest first.
  const std::vector<Layer> expected = {
      {"parent's front mask", parent->frontMask.Get()},
      {"front's ahead child", frontAhead->model.Get()},
      {"front", front->model.Get()},
      {"ahead", ahead->model.Get()},
      {"ahead's behind child", aheadBehind->model.Get()},
      {"parent", parent->model.Get()},
      {"lower behind child", behindLow->model.Get()},
      {"higher behind child", behindHigh->model.Get()},
      {"back", back->model.Get()},
      {"back's back child", backBack->model.Get()},
      {"parent's back mask", parent->backMask.Get()},
      {"neighbour", neighbour->model.Get()},
  };
  std::vector<engine::SpriteRenderer*> renderers;
  std::vector<engine::Color32> colours;
  for (size_t i = 0; i < expected.size(); ++i) {
    // Twelve entries give red values from 20 to 240, all different, so a colour names exactly one
    // sprite. A thirteenth would be 260, which wraps to 4 in a uint8_t.
    auto v = static_cast<uint8_t>(20 * (i + 1));
    colours.emplace_back(v, static_cast<uint8_t>(255 - v), static_cast<uint8_t>((i % 2) ? 200 : 40), 255);
    renderers.push_back(Paint(expected[i].node, colours.back()));
  }
  layer->SortSelf(true);

  std::vector<std::string> drawnOnTop;
  // Each step reads the centre pixel, finds the sprite of that colour and switches it off, which
  // uncovers the next one down. The colours, renderers and expected entries share one index.
  for (size_t step = 0; step < expected.size(); ++step) {
    engine::Color32 top = CentrePixel();
    auto it = std::find(colours.begin(), colours.end(), top);
    // A colour that belongs to no sprite gives no index to switch off, so the peeling stops here.
    // The "?" stays in the result and makes the final comparison fail at that place.
    if (it == colours.end()) {
      drawnOnTop.push_back("?");
      break;
    }
    auto index = static_cast<size_t>(it - colours.begin());
    drawnOnTop.push_back(expected[index].name);
    renderers[index]->SetEnabled(false);
  }
  std::vector<std::string> names;
  for (const Layer& l : expected) names.push_back(l.name);
  // Comparing names in one go prints the whole drawn order on failure, and also catches a run that
  // ended early.
  EXPECT_EQ(drawnOnTop, names);
}

}  // namespace
