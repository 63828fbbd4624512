/*
 * Pins down when nodes and components wake, start, switch off and die, and what references and
 * lookups give meanwhile. Recorder components write their hook calls to a journal that the fixture
 * owns, and the tests compare it with the exact expected order. Destroy only marks an object, so
 * most tests run a frame before they look at the result. The later tests cover immediate and timed
 * destruction, component removal and scene changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "tests/support/EngineTest.h"

using engine::Behaviour;
using engine::Node;
using engine::Object;
using engine::Ref;

namespace {

// Global because AddComponent builds the Recorder and takes no argument that could carry the log.
// Null outside a test, which Note checks.
std::vector<std::string>* journal = nullptr;

class Recorder : public Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(Recorder, Behaviour)

 public:
  // Set after AddComponent has returned, so a hook that runs inside that call is noted with an
  // empty tag.
  std::string tag;
  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void Start() override { Note("start"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(const char* what) {
    if (journal) journal->push_back(tag + ":" + what);
  }
};

class LifetimeTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    journal = &log;
  }
  void TearDown() override {
    // The engine goes first, so hooks that run during teardown still have a live log to write to.
    // Clearing the pointer then keeps it from outliving the fixture's member.
    EngineTest::TearDown();
    journal = nullptr;
  }
  Recorder* Add(Node* n, const std::string& tag) {
    auto* r = n->AddComponent<Recorder>();
    r->tag = tag;
    return r;
  }
  std::vector<std::string> log;
};

}  // namespace

TEST_F(LifetimeTest, DestroyIsDeferredAndRefsReadNullAfter) {
  Node* item = Node::Create("Item");
  Node* child = Node::Create("Child", item);
  Recorder* r = child->AddComponent<Recorder>();
  Ref<Node> itemRef = item;
  Ref<Node> childRef = child;
  Ref<Recorder> recRef = r;

  // Destroying the parent also dooms the child and its component, so all three references turn
  // null together at the end of the frame.
  Object::Destroy(item);
  EXPECT_TRUE(itemRef);  // still there until the end of the frame
  EXPECT_TRUE(item->IsDestroyPending());
  Frames(1);
  EXPECT_FALSE(itemRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(recRef);
  EXPECT_EQ(itemRef.Get(), nullptr);
  EXPECT_TRUE(eng->GetRoots().empty());
}

TEST_F(LifetimeTest, DestroyHooksRunOnceChildrenFirst) {
  Node* parent = Node::Create("Parent");
  Node* child = Node::Create("Child", parent);
  Node* grandchild = Node::Create("Grandchild", child);
  Add(parent, "p");
  Add(child, "c");
  Add(grandchild, "g");
  // Lets the start-up hooks run first, so that after the clear the log holds teardown alone.
  Frames(1);
  log.clear();
  Object::Destroy(parent);
  Object::Destroy(child);  // a second request for a doomed node changes nothing
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"g:disable", "g:destroy", "c:disable", "c:destroy", "p:disable", "p:destroy"}));
  // A further frame must add nothing, or some hook ran twice.
  Frames(1);
  EXPECT_EQ(log.size(), 6u);
}

TEST_F(LifetimeTest, InactiveNodeDefersAwakeAndSkipsDestroyHook) {
  Node* n = Node::Create("N");
  n->SetActive(false);
  Add(n, "a");
  EXPECT_TRUE(log.empty());
  n->SetActive(true);
  // Waking was put off until activation, after Add had set the tag, so the entries read "a:".
  EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable"}));
  log.clear();

  Node* never = Node::Create("Never");
  never->SetActive(false);
  Add(never, "b");
  Object::Destroy(never);
  Frames(1);
  // Start waits for the first frame after enabling, hence a lone "a:start" here.
  EXPECT_EQ(log, (std::vector<std::string>{"a:start"}));  // b never woke, so no destroy hook
}

TEST_F(LifetimeTest, EnableDisableFollowActivityAndEnabledFlag) {
  Node* root = Node::Create("Root");
  Node* child = Node::Create("Child", root);
  Recorder* r = Add(child, "c");
  log.clear();
  root->SetActive(false);
  child->SetActive(false);  // already inactive in the hierarchy: no second disable
  root->SetActive(true);    // child still inactive itself
  child->SetActive(true);
  r->SetEnabled(false);
  r->SetEnabled(false);
  r->SetEnabled(true);
  // Seven calls give four entries: root off disables, child on enables, and the first
  // SetEnabled(false) and the last SetEnabled(true) add one each. No frame runs, so no start
  // appears.
  EXPECT_EQ(log, (std::vector<std::string>{"c:disable", "c:enable", "c:disable", "c:enable"}));
}

TEST_F(LifetimeTest, ObjectReplacingItselfInsideItsOwnUpdate) {
  struct Replacer : Behaviour {
    ENGINE_COMPONENT_NO_FIELDS(Replacer, Behaviour)
   public:
    int updates = 0;
    void Update() override {
      ++updates;
      Node* next = Node::Create("Next");
      next->AddComponent<Recorder>()->tag = "next";
      // Works from inside Update because the node lives on until the end of the frame.
      Object::Destroy(GetNode());
    }
  };
  Node* n = Node::Create("Old");
  Ref<Replacer> rep = n->AddComponent<Replacer>();
  Frames(1);
  EXPECT_FALSE(rep);
  ASSERT_NE(Node::FindInScene("Next"), nullptr);
  // The first frame created the replacement; by the end of this one its Start must have run.
  Frames(1);
  EXPECT_NE(std::find(log.begin(), log.end(), "next:start"), log.end());
}

TEST_F(LifetimeTest, DestroyImmediateAndDelayedDestroy) {
  Node* a = Node::Create("A");
  Ref<Node> ra = a;
  Object::DestroyImmediate(a);
  EXPECT_FALSE(ra);

  Node* b = Node::Create("B");
  Ref<Node> rb = b;
  Object::Destroy(b, 0.1f);  // six frames of 1/60 s
  // Five frames are about 0.083 s, short of 0.1, and seven are about 0.117. The sixth, where
  // rounding could decide, is left unchecked.
  Frames(5);
  EXPECT_TRUE(rb);
  Frames(2);
  EXPECT_FALSE(rb);
}

TEST_F(LifetimeTest, RemoveComponentAndTypeTests) {
  Node* n = Node::Create("N");
  Recorder* r = Add(n, "x");
  Ref<Recorder> ref = r;
  EXPECT_EQ(n->GetComponent<Recorder>(), r);
  // Lookup by a base class finds the derived component.
  EXPECT_EQ(n->GetComponent<Behaviour>(), r);
  n->RemoveComponent(r);
  EXPECT_EQ(n->GetComponent<Recorder>(), nullptr);  // pending removal is not found
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(n->GetComponentCount(), 0);
}

TEST_F(LifetimeTest, SceneLoadKeepsOnlySurvivors) {
  int loads = 0;
  eng->RegisterScene(1, "game", [&] {
    ++loads;
    Node::Create("FromScene");
    return true;
  });
  // The callback's result says whether the scene's content loaded.
  eng->RegisterScene(2, "broken", [] { return false; });
  Node* keep = Node::Create("Keep");
  keep->SetDontDestroyOnLoad(true);
  Node::Create("Drop");
  // The change happens inside the call: the checks below run without a frame in between.
  EXPECT_TRUE(eng->LoadScene(1));
  EXPECT_EQ(loads, 1);
  EXPECT_NE(Node::FindInScene("Keep"), nullptr);
  EXPECT_EQ(Node::FindInScene("Drop"), nullptr);
  EXPECT_NE(Node::FindInScene("FromScene"), nullptr);
  EXPECT_EQ(eng->GetActiveSceneIndex(), 1);
  EXPECT_FALSE(eng->LoadScene(7));
  // True means the scene is registered and was switched to. The failure of its callback shows only
  // in GetLastSceneLoadOk.
  EXPECT_TRUE(eng->LoadScene(2));
  EXPECT_FALSE(eng->GetLastSceneLoadOk());
  // By name: the same load; an unknown name loads nothing.
  EXPECT_TRUE(eng->LoadScene("game"));
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(eng->GetActiveSceneIndex(), 1);
  EXPECT_FALSE(eng->LoadScene("Demo_Ad"));
  // A refused load leaves the active scene as it was.
  EXPECT_EQ(eng->GetActiveSceneIndex(), 1);
}
