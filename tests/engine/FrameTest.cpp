/*
 * Pins down the order in which one engine frame calls its systems and behaviours. Small recording
 * classes append a word to a shared journal from each hook, and the tests compare the journal with
 * the expected sequence after running one or more frames. The fixture points the journal at its
 * own log for the length of a test and fixes the time step, so clock values can be worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "tests/support/EngineTest.h"

using engine::Behaviour;
using engine::Node;

namespace {

// Null outside a running FrameTest; Note then drops its text.
std::vector<std::string>* journal = nullptr;

void Note(const std::string& s) {
  if (journal) journal->push_back(s);
}

class Stepper : public Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(Stepper, Behaviour)

 public:
  std::string tag;
  void Start() override { Note(tag + ":start"); }
  void FixedUpdate() override { Note(tag + ":fixed"); }
  void Update() override { Note(tag + ":update"); }
  void LateUpdate() override { Note(tag + ":late"); }
};

class Probe : public engine::EngineSystem {
 public:
  void OnBeginFrame() override { Note("begin"); }
  void OnFixedStep(float) override { Note("physics"); }
  void OnInput() override { Note("input"); }
  void OnAfterUpdate() override { Note("after-update"); }
  void OnRender() override { Note("render"); }
  void OnEndOfFrame() override { Note("end-of-frame"); }
  void OnAfterDestroy() override { Note("after-destroy"); }
};

class FrameTest : public testsupport::EngineTest {
 protected:
  void Configure(engine::EngineOptions& o) override { o.fixedDeltaTime = 0.02f; }
  void SetUp() override {
    EngineTest::SetUp();
    // Set after the base set-up, so hooks that run during engine start leave no entries.
    journal = &log;
  }
  void TearDown() override {
    // The engine goes down first, while the journal still points at a live log; hooks that fire
    // during teardown can still write to it.
    EngineTest::TearDown();
    journal = nullptr;
  }
  std::vector<std::string> log;
};

}  // namespace

TEST_F(FrameTest, PhasesRunInTheDocumentedOrder) {
  // Asking for the system is enough to make its hooks run; the returned reference is not needed.
  eng->GetSystem<Probe>();
  Node* n = Node::Create("N");
  n->AddComponent<Stepper>()->tag = "a";
  n->AddComponent<Stepper>()->tag = "b";
  Frames(1);
  // No fixed entries in the first frame: the physics phase comes before the behaviours have
  // started.
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "physics", "input", "a:start", "b:start", "a:update", "b:update",
                                           "after-update", "a:late", "b:late", "render", "end-of-frame",
                                           "after-destroy"}));
  log.clear();
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "physics", "a:fixed", "b:fixed", "input", "a:update", "b:update",
                                           "after-update", "a:late", "b:late", "render", "end-of-frame",
                                           "after-destroy"}));
}

TEST_F(FrameTest, BehaviourAddedDuringUpdateStartsNextFrame) {
  struct Spawner : Behaviour {
    ENGINE_COMPONENT_NO_FIELDS(Spawner, Behaviour)
   public:
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      GetNode()->AddComponent<Stepper>()->tag = "late-comer";
    }
  };
  Node::Create("N")->AddComponent<Spawner>();
  Frames(1);
  // The update pass under way does not pick up a behaviour added in the middle of it.
  EXPECT_TRUE(std::find(log.begin(), log.end(), "late-comer:update") == log.end());
  log.clear();
  Frames(1);
  // Its fixed update waits until it has started.
  EXPECT_EQ(log, (std::vector<std::string>{"late-comer:start", "late-comer:update", "late-comer:late"}));
}

TEST_F(FrameTest, ClockCountsFramesAndHonoursTimeScale) {
  EXPECT_EQ(engine::Time::GetFrameCount(), 0);
  Frames(3);
  EXPECT_EQ(engine::Time::GetFrameCount(), 3);
  // Three frames of 0.02 s.
  EXPECT_NEAR(engine::Time::GetTime(), 0.06f, 1e-6f);
  // A negative scale is clamped to zero, which stops scaled time but not the frames.
  engine::Time::SetTimeScale(-2.0f);
  EXPECT_EQ(engine::Time::GetTimeScale(), 0.0f);
  Frames(2);
  EXPECT_NEAR(engine::Time::GetTime(), 0.06f, 1e-6f);
  // Unscaled time counts all five frames, 5 * 0.02, while scaled time stays at 0.06.
  EXPECT_NEAR(engine::Time::GetUnscaledTime(), 0.10f, 1e-6f);
  EXPECT_EQ(engine::Time::GetDeltaTime(), 0.0f);
  engine::Time::SetTimeScale(0.5f);
  Frames(1);
  // 0.02 * 0.5.
  EXPECT_NEAR(engine::Time::GetDeltaTime(), 0.01f, 1e-7f);
}

TEST_F(FrameTest, ExceptionInAHookIsContained) {
  struct Thrower : Behaviour {
    ENGINE_COMPONENT_NO_FIELDS(Thrower, Behaviour)
   public:
    void Update() override { throw std::runtime_error("boom"); }
  };
  Node* n = Node::Create("N");
  // Added before the Stepper, so the exception comes earlier in the same update pass.
  n->AddComponent<Thrower>();
  n->AddComponent<Stepper>()->tag = "after";
  Frames(2);
  EXPECT_NE(std::find(log.begin(), log.end(), "after:update"), log.end());
}

TEST_F(FrameTest, FocusReachesActiveComponents) {
  struct Focus : Behaviour {
    ENGINE_COMPONENT_NO_FIELDS(Focus, Behaviour)
   public:
    void OnApplicationFocus(bool f) override { Note(f ? "gained" : "lost"); }
  };
  Node::Create("A")->AddComponent<Focus>();
  Node* off = Node::Create("B");
  off->AddComponent<Focus>();
  // The exact log below shows that the component on the inactive node hears neither event. No
  // frame is run, so delivery happens inside the call.
  off->SetActive(false);
  eng->SendApplicationFocus(false);
  eng->SendApplicationFocus(true);
  EXPECT_EQ(log, (std::vector<std::string>{"lost", "gained"}));
}
