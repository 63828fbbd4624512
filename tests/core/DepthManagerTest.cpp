// The depth manager's three roots: set up as their own base nodes, children added on the
// asked side, sorting passed on, and the storage-box root kept by Clear.
#include "core/DepthManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/core/CoreTest.h"

namespace {

using core::DepthManager;
using core::DepthType;
using core::IDepthNode;

// A depth node that keeps what it was asked to do.
struct RecordingNode : IDepthNode {
  // The arguments of one AddChildNode call. The node pointer is kept for comparison and is not
  // dereferenced by these tests.
  struct Added {
    IDepthNode* node;
    DepthType depthType;
    bool isForceFront;
  };
  // Starts null, so finding the node itself here proves that Init called SetBaseNode on it.
  IDepthNode* baseNode = nullptr;
  std::vector<Added> added;
  // One entry per SortSelf call, in call order, holding the flag it was given.
  std::vector<bool> sorts;
  void SetBaseNode(IDepthNode* node) override { baseNode = node; }
  void AddChildNode(IDepthNode* node, DepthType depthType, bool isForceFront) override {
    added.push_back({node, depthType, isForceFront});
  }
  void SortSelf(bool needUpdatePosition) override { sorts.push_back(needUpdatePosition); }
};

// Selects which of the three roots a case works on. AddTo, Sort and RootOf each translate it, so a
// new value has to be handled in all three.
enum class Layer { Scene, Dist, StorageBox };

// One row of the parameter table. The flag keptByClear says whether the root is expected to go on
// receiving calls after Clear.
struct LayerCase {
  const char* name;
  Layer layer;
  bool keptByClear;
};

// Calls the manager's add method for the layer without a force-front argument, so the recorded
// isForceFront shows the default.
void AddTo(Layer layer, IDepthNode* node, DepthType type) {
  DepthManager& dm = DepthManager::Instance();
  switch (layer) {
    case Layer::Scene: dm.AddToSceneLayer(node, type); break;
    case Layer::Dist: dm.AddToDistLayer(node, type); break;
    case Layer::StorageBox: dm.AddToStorageBoxLayer(node, type); break;
  }
}

// The sorting counterpart of AddTo, which lets one test body run against all three layers.
void Sort(Layer layer, bool needUpdatePos) {
  DepthManager& dm = DepthManager::Instance();
  switch (layer) {
    case Layer::Scene: dm.SortSceneLayer(needUpdatePos); break;
    case Layer::Dist: dm.SortDistLayer(needUpdatePos); break;
    case Layer::StorageBox: dm.SortStorageBoxLayer(needUpdatePos); break;
  }
}

// Needs no engine, only the singleton reset of CoreStateTest. The roots are fixture members, so
// they are still alive when TearDown resets the manager that was given them.
class DepthManagerTest : public coretest::CoreStateTest, public ::testing::WithParamInterface<LayerCase> {
 protected:
  RecordingNode scene, dist, storageBox;
  RecordingNode& RootOf(Layer layer) {
    // Whatever is neither Scene nor Dist falls through to storageBox.
    return layer == Layer::Scene ? scene : (layer == Layer::Dist ? dist : storageBox);
  }
};

TEST_P(DepthManagerTest, RootTakesChildrenOnTheirSideAndSorts) {
  const Layer layer = GetParam().layer;
  DepthManager::Instance().Init(&scene, &dist, &storageBox);
  // Init must make each root its own base node, whichever layer the case is about.
  for (RecordingNode* root : {&scene, &dist, &storageBox}) EXPECT_EQ(root->baseNode, root);

  RecordingNode item1, item2;
  AddTo(layer, &item1, DepthType::Behind);
  AddTo(layer, &item2, DepthType::Front);
  Sort(layer, true);
  // The two sorts use different flags, so the recorded list {true, false} proves both that the
  // flag is passed on and that the order is kept.
  Sort(layer, false);

  RecordingNode& root = RootOf(layer);
  ASSERT_EQ(root.added.size(), 2u);
  EXPECT_EQ(root.added[0].node, &item1);
  EXPECT_EQ(root.added[0].depthType, DepthType::Behind);
  EXPECT_FALSE(root.added[0].isForceFront);
  EXPECT_EQ(root.added[1].node, &item2);
  EXPECT_EQ(root.added[1].depthType, DepthType::Front);
  EXPECT_EQ(root.sorts, (std::vector<bool>{true, false}));
  // The other roots were not touched.
  for (RecordingNode* other : {&scene, &dist, &storageBox}) {
    if (other == &root) continue;
    EXPECT_TRUE(other->added.empty());
    EXPECT_TRUE(other->sorts.empty());
  }
}

// Clear drops the scene and distant roots, so later adds and sorts for them go nowhere, while the
// storage-box root still gets its calls.
TEST_P(DepthManagerTest, ClearForgetsTheSceneAndDistantRootsOnly) {
  const LayerCase& c = GetParam();
  DepthManager::Instance().Init(&scene, &dist, &storageBox);
  DepthManager::Instance().Clear();
  RecordingNode item;
  AddTo(c.layer, &item, DepthType::Ahead);
  Sort(c.layer, true);
  RecordingNode& root = RootOf(c.layer);
  // For Scene and Dist the expected count is 0, for StorageBox it is 1. The sort count below
  // follows the same rule.
  EXPECT_EQ(root.added.size(), c.keptByClear ? 1u : 0u);
  EXPECT_EQ(root.sorts.size(), c.keptByClear ? 1u : 0u);
}

TEST_P(DepthManagerTest, ARootDestroyedByItsOwnerReadsAsAbsent) {
  const Layer layer = GetParam().layer;
  // These roots live on the heap so that the test can destroy them while the manager still refers
  // to them.
  auto scene2 = std::make_unique<RecordingNode>();
  auto dist2 = std::make_unique<RecordingNode>();
  auto box2 = std::make_unique<RecordingNode>();
  DepthManager::Instance().Init(scene2.get(), dist2.get(), box2.get());
  scene2.reset();
  dist2.reset();
  box2.reset();
  RecordingNode item;
  AddTo(layer, &item, DepthType::Back);  // must not reach freed memory
  Sort(layer, true);
  // The manager's handles must turn null by themselves when a root dies, since nobody called Clear
  // or Init again.
  EXPECT_EQ(DepthManager::Instance().sceneLayer.Get(), nullptr);
  EXPECT_EQ(DepthManager::Instance().distLayer.Get(), nullptr);
  EXPECT_EQ(DepthManager::Instance().storageBoxLayer.Get(), nullptr);
}

// Runs the three parameterised tests once per layer, nine cases in all. The last argument turns
// the row's name into the test suffix, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Layers, DepthManagerTest,
                         ::testing::Values(LayerCase{"Scene", Layer::Scene, false},
                                           LayerCase{"Dist", Layer::Dist, false},
                                           LayerCase{"StorageBox", Layer::StorageBox, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST without the fixture, so it resets the singletons itself at both ends. The last
// reset runs while box is still in scope.
TEST(DepthManagerNoRootsTest, MissingRootsAndNodesAreIgnored) {
  core::SingletonRegistry::ResetAll();
  RecordingNode box;
  DepthManager::Instance().Init(nullptr, nullptr, &box);
  RecordingNode item;
  DepthManager::Instance().AddToSceneLayer(&item, DepthType::Front);
  DepthManager::Instance().SortDistLayer(true);
  // Here the root exists and the node is null. The call must be dropped before it reaches the
  // root, so box.added stays empty.
  DepthManager::Instance().AddToStorageBoxLayer(nullptr, DepthType::Front);
  EXPECT_TRUE(box.added.empty());
  core::SingletonRegistry::ResetAll();
}

}  // namespace
