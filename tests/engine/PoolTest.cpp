/*
 * Drives Pool through its static functions against a live Engine, and reads the results back from
 * node state and from probe components that count constructions and hook calls. The fixture builds
 * a new engine and parses one small prefab before each test, so a pool's instances carry a
 * PoolProbe whose counters tell reuse from creation. Game time passes when a test runs frames;
 * delayed despawns and culling therefore need a Wait before they can be checked. Destroyed nodes
 * are likewise given a frame to go before freed instances are counted. The table test covers the
 * counting rules, and the later tests cover placement, hook order, templates, clearing and scene
 * loads.
 */
#include "engine/Pool.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "engine/Time.h"

namespace {

using engine::Node;
using engine::Pool;
using engine::PoolOptions;
using engine::Prefab;
using engine::Ref;
using engine::Vector3;

// Counts made and freed instances and the hooks they saw.
class PoolProbe : public engine::Behaviour {
  ENGINE_COMPONENT(PoolProbe, engine::Behaviour)

 public:
  // Shared by all probes, so a test must reset it before the step it measures. The constructor
  // raises both counters but the destructor lowers just alive: made minus alive is the number
  // destroyed since the reset.
  static inline int32_t made = 0;
  static inline int32_t alive = 0;
  PoolProbe() {
    ++made;
    ++alive;
  }
  ~PoolProbe() override { --alive; }

  int32_t tag = 0;
  int32_t awakeCalls = 0;
  int32_t enableCalls = 0;
  int32_t disableCalls = 0;
  // The parent's name is copied while the hook runs, because the node may be moved straight
  // afterwards. A root node records an empty name.
  std::string parentAtEnable;
  std::string parentAtDisable;
  void Awake() override { ++awakeCalls; }
  void OnEnable() override {
    ++enableCalls;
    parentAtEnable = GetNode()->GetParent() ? GetNode()->GetParent()->GetName() : "";
  }
  void OnDisable() override {
    ++disableCalls;
    parentAtDisable = GetNode()->GetParent() ? GetNode()->GetParent()->GetName() : "";
  }
};

// Registers tag under the name that the prefab JSON uses, which is how the value 5 gets from the
// text into an instance.
void PoolProbe::Reflect(engine::TypeBuilder<PoolProbe>& t) { t.Field("tag", &PoolProbe::tag); }

constexpr float kDt = 1.0f / 60.0f;
constexpr const char* kName = "assets/effect/efc_blink_1";

class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration comes before the parse below, since the JSON refers to the component by its
    // type name.
    engine::TypeRegistry::Register<PoolProbe>();
    engine::EngineOptions opts;
    // Wait divides by the same kDt, so the engine's step and the frame arithmetic have to stay
    // equal.
    opts.fixedDeltaTime = kDt;
    opts.seed = 1;
    eng = std::make_unique<engine::Engine>(opts);
    PoolProbe::made = 0;
    PoolProbe::alive = 0;
    prefab = Prefab::Parse("fx", std::string(R"({"name": "Fx", "scale": [2, 2],
        "components": [{"type": "PoolProbe", "fields": {"tag": 5}}]})"));
    ASSERT_NE(prefab, nullptr);
  }
  void TearDown() override {
    engine::Log::SetListener(nullptr);
    // The engine goes first, with the nodes it still holds, while the fixture keeps its reference
    // to the prefab.
    eng.reset();
  }
  // Runs frames until `seconds` of game time have passed.
  void Wait(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number does not
    // lose one. For example 0.9 s gives 54 frames and 10.5 s gives 630.
    int32_t frames = static_cast<int32_t>(seconds / kDt + 0.5f);
    eng->RunFrames(frames);
  }

  std::unique_ptr<engine::Engine> eng;
  std::shared_ptr<Prefab> prefab;
};

// Filled by position: a Wait step has to pass a dummy index, as in {Op::Wait, 0, 0.9f}, to reach
// seconds.
struct Step {
  enum class Op { Spawn, Despawn, DespawnLater, DespawnForeign, Wait } op;
  int32_t index = 0;     // which earlier spawn (in spawn order) Despawn steps act on
  float seconds = 0.0f;  // DespawnLater delay, Wait time
};

// One row of the table: the options and steps to run, then the counts expected one frame after the
// last step, in the order of the fields.
struct Case {
  const char* name;
  PoolOptions options;
  std::vector<Step> steps;
  int32_t spawned;
  int32_t despawned;
  int32_t made;   // instances ever made
  int32_t alive;  // instances still existing
  // Different nodes that Spawn handed out. It falls below the number of Spawn steps when an
  // instance is reused: four spawns at a limit of 2 give a, b, a, b, so 2.
  int32_t distinctSpawns;
};

using Op = Step::Op;

TEST_F(PoolTest, RulesTable) {
  // A limit of 0 sets no cap: the row with three spawns and limit 0 makes three instances. Rows
  // that do not test culling pass -1 for cullAbove.
  auto opts = [](int32_t preload, int32_t limit, int32_t cullAbove, int32_t cullMax, float cullDelay = 10.0f) {
    PoolOptions o;
    o.preloadAmount = preload;
    o.limitAmount = limit;
    o.cullAbove = cullAbove;
    o.cullMaxPerPass = cullMax;
    o.cullDelay = cullDelay;
    return o;
  };
  const Case cases[] = {
      {"preload makes despawned instances", opts(3, 0, -1, 0), {}, 0, 3, 3, 3, 0},
      {"preload stops at the limit", opts(5, 2, -1, 0), {}, 0, 2, 2, 2, 0},
      {"spawn takes a preloaded instance", opts(2, 0, -1, 0), {{Op::Spawn}}, 1, 1, 2, 2, 1},
      {"spawn beyond the preload makes more", opts(1, 0, -1, 0), {{Op::Spawn}, {Op::Spawn}, {Op::Spawn}}, 3, 0, 3, 3, 3},
      {"a despawned instance is reused", opts(0, 0, -1, 0),
       {{Op::Spawn}, {Op::Despawn, 0}, {Op::Spawn}}, 1, 0, 1, 1, 1},
      {"the limit reuses the oldest live instance", opts(0, 2, -1, 0),
       {{Op::Spawn}, {Op::Spawn}, {Op::Spawn}, {Op::Spawn}}, 2, 0, 2, 2, 2},
      {"delayed despawn waits", opts(0, 0, -1, 0),
       {{Op::Spawn}, {Op::DespawnLater, 0, 1.0f}, {Op::Wait, 0, 0.9f}}, 1, 0, 1, 1, 1},
      {"delayed despawn happens", opts(0, 0, -1, 0),
       {{Op::Spawn}, {Op::DespawnLater, 0, 1.0f}, {Op::Wait, 0, 1.1f}}, 0, 1, 1, 1, 1},
      {"a delayed despawn skips a later spawn of the instance", opts(0, 0, -1, 0),
       {{Op::Spawn}, {Op::DespawnLater, 0, 1.0f}, {Op::Despawn, 0}, {Op::Spawn}, {Op::Wait, 0, 1.5f}}, 1, 0, 1, 1, 1},
      {"cull waits for its period", opts(0, 0, 1, 2),
       {{Op::Spawn}, {Op::Spawn}, {Op::Spawn}, {Op::Spawn}, {Op::Spawn}, {Op::Spawn},
        {Op::Despawn, 0}, {Op::Despawn, 1}, {Op::Despawn, 2}, {Op::Despawn, 3}, {Op::Despawn, 4}, {Op::Despawn, 5},
        {Op::Wait, 0, 9.5f}}, 0, 6, 6, 6, 6},
      {"cull takes at most its count per pass", opts(0, 0, 1, 2),
       {{Op::Spawn}, {Op::Spawn}, {Op::Spawn}, {Op::Spawn}, {Op::Spawn}, {Op::Spawn},
        {Op::Despawn, 0}, {Op::Despawn, 1}, {Op::Despawn, 2}, {Op::Despawn, 3}, {Op::Despawn, 4}, {Op::Despawn, 5},
        {Op::Wait, 0, 10.5f}}, 0, 4, 6, 4, 6},
      {"cull stops at its floor", opts(0, 0, 1, 2),
       {{Op::Spawn}, {Op::Spawn}, {Op::Spawn}, {Op::Spawn}, {Op::Spawn}, {Op::Spawn},
        {Op::Despawn, 0}, {Op::Despawn, 1}, {Op::Despawn, 2}, {Op::Despawn, 3}, {Op::Despawn, 4}, {Op::Despawn, 5},
        {Op::Wait, 0, 50.5f}}, 0, 1, 6, 1, 6},
      {"cull leaves live instances alone", opts(0, 0, 0, 0),
       {{Op::Spawn}, {Op::Spawn}, {Op::Despawn, 1}, {Op::Wait, 0, 10.5f}}, 1, 0, 2, 1, 2},
      {"despawning a foreign node does nothing", opts(0, 0, -1, 0),
       {{Op::Spawn}, {Op::DespawnForeign}}, 1, 0, 1, 1, 1},
      {"despawning twice counts once", opts(0, 0, -1, 0),
       {{Op::Spawn}, {Op::Despawn, 0}, {Op::Despawn, 0}, {Op::Spawn}, {Op::Spawn}}, 2, 0, 2, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Pools are looked up by name and all rows use kName, so the previous row's pool has to go or
    // CreatePool would refuse the name.
    Pool::ClearAll();
    eng->RunFrame();  // frees what the last case left
    // Reset before CreatePool, because preloading already constructs probes that the row counts.
    PoolProbe::made = 0;
    ASSERT_TRUE(Pool::CreatePool(kName, prefab, c.options));
    // Holds one entry per Spawn step, even when the same node comes back, so a step's index counts
    // spawns and not instances.
    std::vector<Ref<Node>> spawns;
    // Comparing addresses works because no row spawns again after a cull. If a row did, a new node
    // could get the address of a freed one and be taken for a reuse.
    std::unordered_set<Node*> distinct;
    Node* foreign = Node::Create("Foreign");
    foreign->AddComponent<PoolProbe>();
    // The foreign node's probe is not the pool's, so it is taken out of the count again.
    --PoolProbe::made;
    for (const Step& s : c.steps) {
      switch (s.op) {
        case Op::Spawn: {
          Node* n = Pool::Spawn(kName);
          ASSERT_NE(n, nullptr);
          spawns.emplace_back(n);
          distinct.insert(n);
          break;
        }
        case Op::Despawn: Pool::Despawn(spawns.at(static_cast<size_t>(s.index)).Get()); break;
        case Op::DespawnLater: Pool::Despawn(spawns.at(static_cast<size_t>(s.index)).Get(), s.seconds); break;
        case Op::DespawnForeign: Pool::Despawn(foreign); break;
        case Op::Wait: Wait(s.seconds); break;
      }
    }
    // Gives pending destruction a frame to finish. It also adds 1/60 s to the clock, which the
    // waits leave room for: 0.9 s stays below the 1 s delay and 9.5 s below the 10 s cull period.
    eng->RunFrame();
    EXPECT_EQ(Pool::GetSpawnedCount(kName), c.spawned);
    EXPECT_EQ(Pool::GetDespawnedCount(kName), c.despawned);
    EXPECT_EQ(PoolProbe::made, c.made);
    EXPECT_EQ(static_cast<int32_t>(distinct.size()), c.distinctSpawns);
    int32_t aliveInPool = 0;
    // Spawn steps pass no parent, so spawned and waiting instances are both children of the pool
    // node and one loop counts them all.
    for (Node* n : Pool::GetPoolNode(kName)->GetChildren()) aliveInPool += n->IsDestroyPending() ? 0 : 1;
    EXPECT_EQ(aliveInPool, c.alive) << "every instance waits under the pool node or is spawned there";
    EXPECT_TRUE(foreign->IsActiveSelf());
    EXPECT_EQ(foreign->GetParent(), nullptr);
    engine::Object::Destroy(foreign);
  }
}

// The settings the scene gives every model and effect pool: preload 1, at most 50 live,
// keep 1 despawned, cull every 10 s at most 10 a pass.
TEST_F(PoolTest, SceneEffectPoolSettings) {
  PoolOptions o;
  o.preloadAmount = 1;
  o.limitAmount = 50;
  o.cullAbove = 1;
  o.cullDelay = 10.0f;
  o.cullMaxPerPass = 10;
  ASSERT_TRUE(Pool::CreatePool(kName, prefab, o));
  // Preloading happens inside CreatePool; no frame has run yet.
  EXPECT_EQ(PoolProbe::made, 1);
  std::vector<Node*> live;
  // The preloaded instance serves the first spawn and 49 more are made. Spawns 51 to 60 then take
  // back the ten oldest.
  for (int32_t i = 0; i < 60; ++i) live.push_back(Pool::Spawn(kName));
  EXPECT_EQ(PoolProbe::made, 50);
  EXPECT_EQ(Pool::GetSpawnedCount(kName), 50);
  EXPECT_EQ(live[50], live[0]);  // the 51st spawn took back the first
  Pool::DespawnAll();
  EXPECT_EQ(Pool::GetDespawnedCount(kName), 50);
  // Passes fall at 10, 20, 30, 40 and 50 s and the checks half a second later. Each takes 10 until
  // 10 are left; the fifth takes 9 to keep 1, and the sixth finds nothing to take.
  const int32_t expected[] = {40, 30, 20, 10, 1, 1};
  Wait(0.5f);  // checks half-way between passes
  for (int32_t left : expected) {
    Wait(10.0f);
    EXPECT_EQ(Pool::GetDespawnedCount(kName), left);
  }
  // alive drops in the probe's destructor, so the last culled nodes must really be freed before it
  // is read.
  eng->RunFrame();
  EXPECT_EQ(PoolProbe::alive, 1);
}

TEST_F(PoolTest, PreloadRunsNoHooksAndSpawnActivatesAtThePlace) {
  PoolOptions o;
  o.preloadAmount = 1;
  ASSERT_TRUE(Pool::CreatePool(kName, prefab, o));
  Node* home = Pool::GetPoolNode(kName);
  ASSERT_EQ(home->GetChildCount(), 1);
  Node* waiting = home->GetChild(0);
  EXPECT_FALSE(waiting->IsActiveSelf());
  // The waiting instance has never been active, so its Awake is still to come and will run at the
  // first spawn.
  EXPECT_EQ(waiting->GetComponent<PoolProbe>()->awakeCalls, 0);

  Node* parent = Node::Create("Stage");
  // The offset shows which space Spawn uses: x must read 3 in world space, where a local position
  // would read 103.
  parent->SetLocalPosition({100.0f, 0.0f, 0.0f});
  Node* fx = Pool::Spawn(kName, {3.0f, 4.0f, -1.0f}, {0.0f, 0.0f, 90.0f}, parent);
  ASSERT_EQ(fx, waiting);
  EXPECT_TRUE(fx->IsActiveInHierarchy());
  EXPECT_EQ(fx->GetParent(), parent);
  EXPECT_FLOAT_EQ(fx->GetPosition().x, 3.0f);
  EXPECT_FLOAT_EQ(fx->GetPosition().y, 4.0f);
  EXPECT_FLOAT_EQ(fx->GetPosition().z, -1.0f);
  EXPECT_NEAR(fx->GetEulerAngles().z, 90.0f, 1e-4f);
  // Spawn sets position and rotation but leaves the prefab's scale of 2.
  EXPECT_FLOAT_EQ(fx->GetLocalScale().x, 2.0f);
  auto* probe = fx->GetComponent<PoolProbe>();
  EXPECT_EQ(probe->tag, 5);
  EXPECT_EQ(probe->awakeCalls, 1);
  EXPECT_EQ(probe->enableCalls, 1);
  // The instance is under its new parent before it is activated, so OnEnable can already look at
  // the parent.
  EXPECT_EQ(probe->parentAtEnable, "Stage");
  EXPECT_TRUE(Pool::IsSpawned(fx));

  Pool::Despawn(fx);
  EXPECT_FALSE(Pool::IsSpawned(fx));
  EXPECT_FALSE(fx->IsActiveSelf());
  EXPECT_EQ(fx->GetParent(), home);
  EXPECT_EQ(probe->disableCalls, 1);
  // On the way back the order is reversed: OnDisable runs first and the move to the pool node
  // follows.
  EXPECT_EQ(probe->parentAtDisable, "Stage");

  // Without a parent an instance stays under the pool's node, active.
  Node* again = Pool::Spawn(kName);
  EXPECT_EQ(again, fx);
  EXPECT_EQ(again->GetParent(), home);
  EXPECT_TRUE(again->IsActiveInHierarchy());
  // Reuse runs OnEnable again but not Awake, so state that must be fresh for each spawn belongs in
  // OnEnable.
  EXPECT_EQ(probe->awakeCalls, 1);
  EXPECT_EQ(probe->enableCalls, 2);
}

TEST_F(PoolTest, LimitHandsOutTheOldestLiveInstanceAgain) {
  PoolOptions o;
  o.limitAmount = 2;
  ASSERT_TRUE(Pool::CreatePool(kName, prefab, o));
  Node* a = Pool::Spawn(kName, {1.0f, 0.0f, 0.0f});
  Node* b = Pool::Spawn(kName, {2.0f, 0.0f, 0.0f});
  Node* c = Pool::Spawn(kName, {3.0f, 0.0f, 0.0f});
  EXPECT_EQ(c, a);
  EXPECT_FLOAT_EQ(c->GetPosition().x, 3.0f);
  // Taking back a live instance is a full despawn and spawn: the hooks see one disable and a
  // second enable.
  EXPECT_EQ(a->GetComponent<PoolProbe>()->disableCalls, 1);
  EXPECT_EQ(a->GetComponent<PoolProbe>()->enableCalls, 2);
  // The third spawn made a the youngest, so b is now the oldest live instance and goes next.
  EXPECT_EQ(Pool::Spawn(kName), b);
}

TEST_F(PoolTest, DelayedDespawnFollowsScaledTime) {
  ASSERT_TRUE(Pool::CreatePool(kName, prefab));
  Node* fx = Pool::Spawn(kName);
  engine::Time::SetTimeScale(0.5f);
  Pool::Despawn(fx, 1.0f);
  Wait(1.5f);  // 0.75 s of game time
  EXPECT_TRUE(Pool::IsSpawned(fx));
  // 36 more frames at half speed add 0.3 s, which brings the scaled time to 1.05 s, past the 1 s
  // delay.
  Wait(0.6f);
  EXPECT_FALSE(Pool::IsSpawned(fx));
  EXPECT_FALSE(fx->IsActiveSelf());
  // Time is static, so the scale is put back by hand. The checks after it was changed are EXPECTs,
  // so this line is reached even when one fails.
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(PoolTest, UnknownPoolGivesNullAndNamesAreUnique) {
  EXPECT_EQ(Pool::Spawn("nothing"), nullptr);
  EXPECT_EQ(Pool::GetPoolNode("nothing"), nullptr);
  ASSERT_TRUE(Pool::CreatePool(kName, prefab));
  EXPECT_FALSE(Pool::CreatePool(kName, prefab));
  // The typed nulls choose the overload: this call takes the prefab version and the next one the
  // node version.
  EXPECT_FALSE(Pool::CreatePool("no prefab", std::shared_ptr<Prefab>()));
  EXPECT_FALSE(Pool::CreatePool("no node", static_cast<Node*>(nullptr)));
  EXPECT_FALSE(Pool::HasPool("no prefab"));
}

TEST_F(PoolTest, NodeTemplateIsClonedAndLeftAlone) {
  Node* model = Node::Create("Model");
  model->SetLocalPosition({7.0f, 7.0f, 0.0f});
  model->AddComponent<PoolProbe>()->tag = 9;
  // The child is there to show that a clone takes the whole tree and not just the root.
  Node::Create("Part", model);
  PoolOptions o;
  o.preloadAmount = 2;
  ASSERT_TRUE(Pool::CreatePool("model", model, o));
  Node* copy = Pool::Spawn("model", {1.0f, 1.0f, 0.0f});
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, model);
  EXPECT_EQ(copy->GetComponent<PoolProbe>()->tag, 9);
  EXPECT_NE(copy->Find("Part"), nullptr);
  EXPECT_FLOAT_EQ(model->GetPosition().x, 7.0f);
  EXPECT_EQ(model->GetParent(), nullptr);
  // The template is never switched off to get inactive preloaded copies, so its own hooks stay
  // quiet.
  EXPECT_EQ(model->GetComponent<PoolProbe>()->disableCalls, 0);
  Pool::Despawn(model);  // the template is no instance
  EXPECT_TRUE(model->IsActiveSelf());
}

TEST_F(PoolTest, DespawnAllAndClearAll) {
  PoolOptions o;
  o.preloadAmount = 1;
  ASSERT_TRUE(Pool::CreatePool(kName, prefab, o));
  ASSERT_TRUE(Pool::CreatePool("other", prefab, o));
  Node* stage = Node::Create("Stage");
  // Ref handles are used because these nodes are destroyed below: a Ref then tests false, where a
  // raw pointer would dangle.
  Ref<Node> a = Pool::Spawn(kName, {}, {}, stage);
  Ref<Node> b = Pool::Spawn(kName, {}, {}, stage);
  Ref<Node> c = Pool::Spawn("other", {}, {}, stage);
  Pool::DespawnAll();
  EXPECT_EQ(stage->GetChildCount(), 0);
  // One preloaded and one new instance, both waiting again.
  EXPECT_EQ(Pool::GetDespawnedCount(kName), 2);
  EXPECT_EQ(Pool::GetDespawnedCount("other"), 1);
  Ref<Node> home = Pool::GetPoolNode(kName);

  // Leaves an instance live under another parent, so ClearAll has to find it through the pool and
  // not just through the pool node's children.
  Pool::Spawn(kName, {}, {}, stage);
  Pool::ClearAll();
  EXPECT_FALSE(Pool::HasPool(kName));
  EXPECT_FALSE(Pool::HasPool("other"));
  // The names are free at once, but the nodes go with the next frame.
  eng->RunFrame();
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_FALSE(c);
  EXPECT_FALSE(home);
  EXPECT_EQ(PoolProbe::alive, 0);
  // The same name can be used again at once.
  EXPECT_TRUE(Pool::CreatePool(kName, prefab, o));
  EXPECT_NE(Pool::Spawn(kName), nullptr);
}

TEST_F(PoolTest, InstancesAndPoolNodesDestroyedElsewhereAreForgotten) {
  ASSERT_TRUE(Pool::CreatePool(kName, prefab));
  Node* fx = Pool::Spawn(kName);
  Pool::Despawn(fx);
  engine::Object::Destroy(fx);
  eng->RunFrame();
  EXPECT_EQ(Pool::GetDespawnedCount(kName), 0);
  EXPECT_NE(Pool::Spawn(kName), nullptr);
  // The destroyed instance could not be reused, so the spawn above made a second one.
  EXPECT_EQ(PoolProbe::made, 2);

  // A scene load takes the pool node with it unless it is kept across loads.
  PoolOptions kept;
  kept.preloadAmount = 1;
  kept.dontDestroyOnLoad = true;
  ASSERT_TRUE(Pool::CreatePool("kept", prefab, kept));
  eng->RegisterScene(1, "next", [] { return true; });
  eng->LoadScene(1);
  // The preloaded instance came through the load together with its pool node.
  EXPECT_EQ(Pool::GetDespawnedCount("kept"), 1);
  // The spawned instance had no other parent, so it went with its pool node and the pool stopped
  // counting it.
  EXPECT_EQ(Pool::GetSpawnedCount(kName), 0);
  Node* home = Pool::GetPoolNode(kName);  // made again
  ASSERT_NE(home, nullptr);
  Node* fresh = Pool::Spawn(kName);
  EXPECT_EQ(fresh->GetParent(), home);
}

// Clears every pool from its OnDisable: the pool must survive its own hooks.
class ClearingProbe : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(ClearingProbe, engine::Behaviour)

 public:
  // Runs inside whichever Pool call switches the node off, so that call loses its pool halfway
  // through.
  void OnDisable() override { Pool::ClearAll(); }
};

TEST_F(PoolTest, HooksThatClearThePoolsAreSurvived) {
  Node* model = Node::Create("Model");
  model->AddComponent<ClearingProbe>();
  // The template's own OnDisable fires here, before there is a pool to clear. Spawned copies are
  // still activated.
  model->SetActive(false);
  PoolOptions o;
  // With one instance allowed, a second spawn has to disable the live one, which brings the clear
  // into Spawn itself.
  o.limitAmount = 1;
  ASSERT_TRUE(Pool::CreatePool("clearing", model, o));
  Node* a = Pool::Spawn("clearing");
  ASSERT_NE(a, nullptr);
  Pool::Despawn(a);  // OnDisable clears the pools mid-despawn
  EXPECT_FALSE(Pool::HasPool("clearing"));
  eng->RunFrame();

  ASSERT_TRUE(Pool::CreatePool("clearing", model, o));
  ASSERT_NE(Pool::Spawn("clearing"), nullptr);
  EXPECT_EQ(Pool::Spawn("clearing"), nullptr);  // taking back the live one clears the pools
  eng->RunFrame();

  ASSERT_TRUE(Pool::CreatePool("clearing", model, o));
  // This time the clear comes from the delayed despawn, inside a running frame: the 0.5 s delay
  // ends halfway through the wait.
  Pool::Despawn(Pool::Spawn("clearing"), 0.5f);
  Wait(1.0f);
  EXPECT_FALSE(Pool::HasPool("clearing"));
}

}  // namespace
