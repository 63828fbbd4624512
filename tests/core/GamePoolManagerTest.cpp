// The game's pools with the scene's settings (preload 1, at most 50 live, culled down to 1
// every 10 s, 10 a pass), where the pools live, and what despawning and clearing do.
#include "core/GamePoolManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/ClientConfig.h"
#include "engine/Node.h"
#include "engine/Pool.h"
#include "engine/Prefab.h"
#include "engine/UI.h"
#include "tests/core/CoreTest.h"

namespace {

using core::GamePoolManager;
using engine::Node;
using engine::Pool;
using engine::Ref;

// Drives the pool manager on a running engine and checks it from two sides: the nodes it hands
// back, and the static counters of Pool looked up under the same path. The fixture parses one
// small prefab and registers it under kPath; cases then spawn, despawn, clear or destroy, and run
// frames where the effect comes later. Registration has to come before spawning, since a path
// without a pool yields null. Where a node may be destroyed, a Ref is held, because it turns false
// when its node goes and a raw pointer does not.
constexpr const char* kPath = "assets/effect/efc_marker";

class GamePoolManagerTest : public coretest::CoreEngineTest {
 protected:
  void SetUp() override {
    CoreEngineTest::SetUp();
    prefab = engine::Prefab::Parse(kPath, std::string(R"({"name": "Marker", "children": [{"name": "Model"}]})"));
    ASSERT_NE(prefab, nullptr);
  }
  // The scene's settings.
  bool InitScenePool(const std::string& path = kPath) {
    // The result is false when the path already has a pool; that pool then stays as it was.
    return GamePoolManager::Instance().InitPrefabPool(path, prefab, 1, 50, 1, 10);
  }
  // Keeps spawn order, so element 0 is the oldest live instance. Nodes are distinct only up to the
  // live limit: from empty, a 51st entry would repeat the first.
  std::vector<Node*> SpawnMany(int32_t count) {
    std::vector<Node*> out;
    for (int32_t i = 0; i < count; ++i) out.push_back(GamePoolManager::Instance().Spawn(kPath));
    return out;
  }
  std::shared_ptr<engine::Prefab> prefab;
};

TEST_F(GamePoolManagerTest, InitPreloadsOneInstanceAndLogsThePath) {
  coretest::LogCapture log;
  ASSERT_TRUE(InitScenePool());
  EXPECT_TRUE(log.Contains(kPath));
  // A preloaded instance counts as despawned, that is waiting, and not as spawned.
  EXPECT_EQ(Pool::GetDespawnedCount(kPath), 1);
  EXPECT_EQ(Pool::GetSpawnedCount(kPath), 0);
  Node* home = Pool::GetPoolNode(kPath);
  ASSERT_NE(home, nullptr);
  // Each pool has its own home node below the manager's node, and waiting instances sit inactive
  // under that home.
  EXPECT_EQ(home->GetParent(), GamePoolManager::Instance().GetPoolNode());
  ASSERT_EQ(home->GetChildCount(), 1);
  EXPECT_FALSE(home->GetChild(0)->IsActiveSelf());
  EXPECT_EQ(home->GetChild(0)->GetName(), "Marker");
}

TEST_F(GamePoolManagerTest, SpawnGivesThePreloadedInstanceThenNewOnes) {
  InitScenePool();
  // Taken before the first spawn, while the waiting instance is the home's only child, so the
  // comparison below can tell reuse from a new copy.
  Node* preloaded = Pool::GetPoolNode(kPath)->GetChild(0);
  Node* first = GamePoolManager::Instance().Spawn(kPath);
  Node* second = GamePoolManager::Instance().Spawn(kPath);
  EXPECT_EQ(first, preloaded);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_TRUE(first->IsActiveInHierarchy());
  EXPECT_TRUE(second->IsActiveInHierarchy());
  EXPECT_EQ(Pool::GetSpawnedCount(kPath), 2);
}

TEST_F(GamePoolManagerTest, AtFiftyLiveTheOldestIsReused) {
  InitScenePool();
  std::vector<Node*> fifty = SpawnMany(50);
  std::unordered_set<Node*> distinct(fifty.begin(), fifty.end());
  // A set drops duplicates, so 50 here means no instance was handed out twice below the limit.
  EXPECT_EQ(distinct.size(), 50u);
  Node* extra = GamePoolManager::Instance().Spawn(kPath);
  // The 51st request takes over the instance spawned first. The counts of 50 live and 0 waiting
  // show that no extra one was made.
  EXPECT_EQ(extra, fifty[0]);
  EXPECT_TRUE(extra->IsActiveInHierarchy());
  EXPECT_EQ(Pool::GetSpawnedCount(kPath), 50);
  EXPECT_EQ(Pool::GetDespawnedCount(kPath), 0);
  // Reuse moves an instance to the young end of the order, so the next one taken is the second
  // oldest and not the same node again.
  EXPECT_EQ(GamePoolManager::Instance().Spawn(kPath), fifty[1]);
}

// Culling: passes every 10 s of game time from the pool's creation, each destroying at most
// 10 waiting instances, down to the one kept.
class GamePoolCullTest : public GamePoolManagerTest, public ::testing::WithParamInterface<std::pair<int32_t, int32_t>> {
 protected:
  // A step of 0.25 s is exact in binary, so 40 frames add up to exactly 10 s and no rounding
  // shifts a pass across a frame.
  void Configure(engine::EngineOptions& options) override { options.fixedDeltaTime = 0.25f; }
};

TEST_P(GamePoolCullTest, WaitingInstancesAreCulledTenAPassDownToOne) {
  const int32_t passes = GetParam().first;
  const int32_t expected = GetParam().second;
  // The culling clock starts here, so no frame may run before the counted ones below.
  InitScenePool();
  std::vector<Ref<Node>> all;
  for (Node* n : SpawnMany(50)) all.push_back(n);
  GamePoolManager::Instance().DespawnAllToPool();
  ASSERT_EQ(Pool::GetDespawnedCount(kPath), 50);
  // 9.75 s: just before the first pass; then 10 s per pass.
  Frames(39 + passes * 40);
  // For two passes, 39 + 80 = 119 frames make 29.75 s; the passes at 10 s and 20 s have run,
  // leaving 50 - 20 = 30.
  EXPECT_EQ(Pool::GetDespawnedCount(kPath), expected);
  // Counts the nodes themselves, which shows that culled instances are destroyed and not just
  // dropped from the pool's count.
  int32_t alive = 0;
  for (const Ref<Node>& r : all) alive += r ? 1 : 0;
  EXPECT_EQ(alive, expected);
}

// After four passes 10 are left, so the fifth destroys only 9 to keep one, and the seventh finds
// nothing more to take.
INSTANTIATE_TEST_SUITE_P(Passes, GamePoolCullTest,
                         ::testing::Values(std::pair{0, 50}, std::pair{1, 40}, std::pair{2, 30}, std::pair{4, 10},
                                           std::pair{5, 1}, std::pair{7, 1}));

TEST_F(GamePoolManagerTest, EachPathRegistersOnceUntilTheNextClear) {
  ASSERT_TRUE(InitScenePool());
  // A live instance is out during the second registration, so a rebuilt pool would show up as a
  // spawned count of 0.
  Node* out = GamePoolManager::Instance().Spawn(kPath);
  EXPECT_FALSE(InitScenePool());
  EXPECT_EQ(Pool::GetSpawnedCount(kPath), 1);  // the pool was kept
  EXPECT_EQ(GamePoolManager::Instance().spawnPool, std::vector<std::string>{kPath});

  // Both refs are taken before the clear, as the pool can no longer be asked for its nodes
  // afterwards.
  Ref<Node> spawned = out;
  Ref<Node> home = Pool::GetPoolNode(kPath);
  GamePoolManager::Instance().ClearPerfabPool();
  EXPECT_FALSE(Pool::HasPool(kPath));
  EXPECT_TRUE(GamePoolManager::Instance().spawnPool.empty());
  // The registration is gone at once, but the nodes are checked only after a frame has run.
  Frames(1);
  EXPECT_FALSE(spawned);
  EXPECT_FALSE(home);
  EXPECT_TRUE(GamePoolManager::Instance().GetPoolNode() != nullptr);
  EXPECT_TRUE(InitScenePool());
}

TEST_F(GamePoolManagerTest, DespawnReturnsOnlyWhatThePoolSpawned) {
  InitScenePool();
  Node* fx = GamePoolManager::Instance().Spawn(kPath);
  Node* parent = Node::Create("Hand");
  // Moved under another node, so that the return has to restore the parent as well as switch the
  // instance off.
  fx->SetParent(parent, false);
  Node* stranger = Node::Create("Stranger", parent);

  GamePoolManager::Instance().Despawn(stranger);
  GamePoolManager::Instance().Despawn(nullptr);
  GamePoolManager::Instance().Despawn(stranger, 1.0f);
  EXPECT_TRUE(stranger->IsActiveSelf());
  EXPECT_EQ(stranger->GetParent(), parent);

  GamePoolManager::Instance().Despawn(fx);
  EXPECT_FALSE(fx->IsActiveSelf());
  EXPECT_EQ(fx->GetParent(), Pool::GetPoolNode(kPath));
  GamePoolManager::Instance().Despawn(fx);  // already back: nothing
  // Still 1 after the second despawn: an instance listed twice could be handed to two callers.
  EXPECT_EQ(Pool::GetDespawnedCount(kPath), 1);
}

TEST_F(GamePoolManagerTest, TimedDespawnWaitsForGameTime) {
  InitScenePool();
  Node* fx = GamePoolManager::Instance().Spawn(kPath);
  GamePoolManager::Instance().Despawn(fx, 0.5f);
  Frames(29);  // 0.483 s
  EXPECT_TRUE(fx->IsActiveSelf());
  // Frame 31 is at about 0.517 s; going one past frame 30 keeps the check clear of rounding at
  // exactly 0.5 s.
  Frames(2);
  EXPECT_FALSE(fx->IsActiveSelf());
  EXPECT_EQ(fx->GetParent(), Pool::GetPoolNode(kPath));
}

TEST_F(GamePoolManagerTest, DespawnAllReturnsEveryLiveInstance) {
  InitScenePool();
  const std::string other = "assets/effect/efc_other";
  // The same prefab under a second path makes a separate pool with its own counts.
  GamePoolManager::Instance().InitPrefabPool(other, prefab, 1, 50, 1, 10);
  std::vector<Node*> mine = SpawnMany(3);
  Node* theirs = GamePoolManager::Instance().Spawn(other);
  Node* hand = Node::Create("Hand");
  mine[1]->SetParent(hand, false);
  // Destroyed behind the pool's back: the sweep must pass over it, so three spawned leave two
  // waiting and none live.
  engine::Object::Destroy(mine[2]);
  Frames(1);
  GamePoolManager::Instance().DespawnAllToPool();
  EXPECT_FALSE(mine[0]->IsActiveSelf());
  EXPECT_FALSE(mine[1]->IsActiveSelf());
  EXPECT_EQ(mine[1]->GetParent(), Pool::GetPoolNode(kPath));
  EXPECT_FALSE(theirs->IsActiveSelf());
  EXPECT_EQ(Pool::GetSpawnedCount(kPath), 0);
  EXPECT_EQ(Pool::GetDespawnedCount(kPath), 2);
  EXPECT_EQ(Pool::GetSpawnedCount(other), 0);
}

TEST_F(GamePoolManagerTest, UnknownPathSpawnsNothing) {
  core::ClientConfig::SetShowLog(true);
  coretest::LogCapture log;
  EXPECT_EQ(GamePoolManager::Instance().Spawn("assets/effect/efc_missing"), nullptr);
  EXPECT_TRUE(log.Contains("assets/effect/efc_missing"));
}

TEST_F(GamePoolManagerTest, ANodeModelIsCopied) {
  Node* model = Node::Create("Lamp");
  // The model is inactive, yet its copies must come out active while the model itself stays as it
  // is.
  model->SetActive(false);
  Node::Create("Light", model);
  ASSERT_TRUE(GamePoolManager::Instance().InitPrefabPool("prefabs/model/lamp", model, 1, 50, 1, 10));
  Node* a = GamePoolManager::Instance().Spawn("prefabs/model/lamp");
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, model);
  EXPECT_NE(a->FindChild("Light"), nullptr);
  EXPECT_TRUE(a->IsActiveSelf());
  EXPECT_FALSE(model->IsActiveSelf());
}

TEST_F(GamePoolManagerTest, PoolNodeIsAPersistentRoot) {
  Node* node = GamePoolManager::Instance().GetPoolNode();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetName(), "GamePool");
  EXPECT_EQ(node->GetParent(), nullptr);
  EXPECT_TRUE(node->IsDontDestroyOnLoad());
  Ref<Node> old = node;
  engine::Object::Destroy(node);
  Frames(1);
  ASSERT_FALSE(old);
  // The node is made anew once the old one is destroyed, so a pointer to it should not be kept for
  // long.
  Node* again = GamePoolManager::Instance().GetPoolNode();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetName(), "GamePool");
  EXPECT_TRUE(GamePoolManager::Instance().poolNode);
}

// The pools outlive the screens: a scene load leaves them and their instances in place.
TEST_F(GamePoolManagerTest, PoolsSurviveASceneLoad) {
  // The scene's loader adds nothing, so whatever exists afterwards was carried over.
  eng->RegisterScene(1, "Next", [] { return true; });
  InitScenePool();
  Node* fx = GamePoolManager::Instance().Spawn(kPath);
  Ref<Node> spawned = fx;
  // An ordinary root as a control: its loss proves that the load really cleared the old scene.
  Ref<Node> stray = Node::Create("Stray");
  ASSERT_TRUE(eng->LoadScene(1));
  Frames(1);
  EXPECT_FALSE(stray);
  ASSERT_TRUE(spawned);
  EXPECT_TRUE(spawned->IsActiveSelf());
  GamePoolManager::Instance().Despawn(fx);
  // Getting the same node back shows that the pool still tracks its instances after the load.
  EXPECT_EQ(GamePoolManager::Instance().Spawn(kPath), fx);
}

// A UI canvas scaled for a larger window does not scale the effects in the world.
TEST_F(GamePoolManagerTest, SpawnedInstancesKeepWorldScaleBesideAScaledCanvas) {
  Node* canvasNode = Node::Create("Canvas");
  auto* canvas = canvasNode->AddComponent<engine::Canvas>();
  canvas->SetScaleMode(engine::CanvasScaleMode::ConstantPixelSize);
  canvas->SetScaleFactor(1.5f);
  InitScenePool();
  Frames(1);
  Node* fx = GamePoolManager::Instance().Spawn(kPath);
  ASSERT_NE(fx, nullptr);
  // Under the canvas, an instance would take on the 1.5 factor in its world scale.
  EXPECT_FALSE(fx->IsChildOf(canvasNode));
  EXPECT_EQ(fx->GetLossyScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
}

}  // namespace
