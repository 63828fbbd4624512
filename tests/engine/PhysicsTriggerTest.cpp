// Trigger contacts: which pairs report, when enters and exits arrive, and what handlers may
// do while they run.
#include <functional>
#include <stdexcept>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"

namespace {

using engine::BodyType;
using engine::BoxCollider2D;
using engine::Collider2D;
using engine::Node;
using engine::Physics2D;
using engine::Rigidbody2D;
using engine::Vector2;
using engine::Vector3;

using Log = std::vector<std::string>;

// Writes "tag+other" on enter and "tag-other" on exit, then runs the optional handlers.
class Recorder : public engine::Component {
  ENGINE_COMPONENT_NO_FIELDS(Recorder, engine::Component)

 public:
  // Has to be set before the first contact arrives, because both callbacks write through it
  // unchecked. Item() does this for its own recorders; a recorder added by hand must do the same.
  Log* log = nullptr;
  std::string tag;
  std::function<void(Collider2D*)> onEnter;
  std::function<void(Collider2D*)> onExit;

  void OnTriggerEnter2D(Collider2D* other) override {
    // The line is written before the handler runs, so a handler that throws or destroys something
    // still leaves its event in the log, and nested exits appear after the enter that caused them.
    log->push_back(tag + "+" + other->GetNode()->GetName());
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit2D(Collider2D* other) override {
    log->push_back(tag + "-" + other->GetNode()->GetName());
    if (onExit) onExit(other);
  }
};

// Records its updates, and runs an action in the update of one frame.
class Mover : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(Mover, engine::Behaviour)

 public:
  Log* log = nullptr;
  // Frames are counted from 0, so -1 matches none and the action stays idle until a test picks a
  // frame.
  int32_t actFrame = -1;
  std::function<void()> action;
  void Update() override {
    // Logged before the action, so whatever the action sets off is listed after this frame's
    // update line.
    log->push_back("update " + std::to_string(engine::Time::GetFrameCount()));
    if (engine::Time::GetFrameCount() == actFrame && action) action();
  }
};

engine::EngineOptions TestOptions() {
  engine::EngineOptions opts;
  opts.fixedDeltaTime = 1.0f / 60.0f;
  opts.seed = 1;
  return opts;
}

class PhysicsTriggerTest : public ::testing::Test {
 public:
  PhysicsTriggerTest() { engine.GetTimeState().fixedDeltaTime = 1.0f / 60.0f; }

  Log log;  // declared first: the engine's shutdown still delivers exits into it
  engine::Engine engine{TestOptions()};

  // A node with an optional body, a unit box collider and a recorder tagged with its name.
  Node* Item(const std::string& name, Vector2 at, std::optional<BodyType> body, bool trigger, Node* parent = nullptr) {
    Node* n = Node::Create(name, parent);
    // The position is local: under a parent it is an offset from that parent, and without one it
    // is the place in the world.
    n->SetLocalPosition(Vector3(at));
    // No body at all leaves a static collider unless a parent node carries a body, which the
    // collider then belongs to.
    if (body) {
      auto* rb = n->AddComponent<Rigidbody2D>();
      rb->SetBodyType(*body);
      // Without this the dynamic body in the pair table would fall, and contacts would depend on
      // how far it had dropped.
      rb->SetGravityScale(0.0f);
    }
    n->AddComponent<BoxCollider2D>()->SetIsTrigger(trigger);
    // The recorder sits on the collider's own node. Contacts are also heard on the node of the
    // attached body, so a test that wants those adds a recorder there itself.
    Recorder* r = n->AddComponent<Recorder>();
    r->log = &log;
    r->tag = name;
    return n;
  }

  // Hands over the events logged since the last call and leaves the log empty, so each expectation
  // covers just the steps between two calls. Calling it without using the result discards setup
  // noise.
  Log Take() {
    Log out;
    out.swap(log);
    return out;
  }
};

// One row of the pair table. A pair reports when at least one side is a trigger and at least one
// side has a body that is not static; an empty body means a collider with no Rigidbody2D.
struct PairCase {
  const char* label;
  std::optional<BodyType> bodyA;
  bool triggerA;
  std::optional<BodyType> bodyB;
  bool triggerB;
  bool reports;
};

class TriggerPairs : public PhysicsTriggerTest, public ::testing::WithParamInterface<PairCase> {};

// Walks one pair through apart, touching, still touching and apart again. Pairs that must not
// report go through the same moves and have to stay silent at every step.
TEST_P(TriggerPairs, EnterOnceWhileTouchingAndExitOnParting) {
  const PairCase& c = GetParam();
  Item("A", {0, 0}, c.bodyA, c.triggerA);
  Node* b = Item("B", {5, 0}, c.bodyB, c.triggerB);
  engine.RunFrames(2);
  EXPECT_TRUE(Take().empty()) << c.label;

  // Unit boxes 0.5 apart in x and 0.2 in y overlap by 0.5 by 0.8, well clear of edge contact, so
  // the result does not hang on rounding.
  b->SetPosition({0.5f, 0.2f, 0});
  engine.RunFrame();
  // Both sides hear the contact, and A comes first because it was created first. The order is part
  // of what is tested.
  Log expectEnter = c.reports ? Log{"A+B", "B+A"} : Log{};
  EXPECT_EQ(Take(), expectEnter) << c.label;
  engine.RunFrames(3);
  EXPECT_TRUE(Take().empty()) << c.label << ": one enter per contact";

  b->SetPosition({5, 0, 0});
  engine.RunFrame();
  Log expectExit = c.reports ? Log{"A-B", "B-A"} : Log{};
  EXPECT_EQ(Take(), expectExit) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    BodyKinds, TriggerPairs,
    ::testing::Values(PairCase{"trigger kinematic / solid kinematic", BodyType::Kinematic, true, BodyType::Kinematic, false, true},
                      PairCase{"trigger kinematic / solid static", BodyType::Kinematic, true, std::nullopt, false, true},
                      PairCase{"trigger kinematic / trigger kinematic", BodyType::Kinematic, true, BodyType::Kinematic, true, true},
                      PairCase{"trigger static / trigger kinematic", std::nullopt, true, BodyType::Kinematic, true, true},
                      PairCase{"solid static / trigger kinematic", std::nullopt, false, BodyType::Kinematic, true, true},
                      PairCase{"trigger dynamic / solid static", BodyType::Dynamic, true, std::nullopt, false, true},
                      PairCase{"solid kinematic / solid kinematic", BodyType::Kinematic, false, BodyType::Kinematic, false, false},
                      PairCase{"trigger static / solid static", std::nullopt, true, std::nullopt, false, false},
                      PairCase{"trigger static body / trigger static", BodyType::Static, true, std::nullopt, true, false}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return "case" + std::to_string(info.index); });

// Model and Hand overlap by 0.7 but share Root's body, so they must not report each other. Their
// own nodes have no body; the nearest one above them is what counts.
TEST_F(PhysicsTriggerTest, CollidersOfOneBodyDoNotTouchAndTheBodysNodeHearsToo) {
  // An item: a body on the root, a trigger model and a solid part below it.
  Node* root = Node::Create("Root");
  root->AddComponent<Rigidbody2D>()->SetBodyType(BodyType::Kinematic);
  Recorder* rootRecorder = root->AddComponent<Recorder>();
  rootRecorder->log = &log;
  rootRecorder->tag = "Root";
  Item("Model", {0, 0}, std::nullopt, true, root);
  Item("Hand", {0.3f, 0}, std::nullopt, false, root);
  engine.RunFrame();
  EXPECT_TRUE(Take().empty());

  Node* other = Item("Other", {5, 0}, std::nullopt, false);
  engine.RunFrame();
  // Other now spans -1.1 to -0.1. It overlaps Model, which starts at -0.5, and also Hand, which
  // starts at -0.2, but Hand and Other are both solid, so that pair adds no line.
  other->SetPosition({-0.6f, 0, 0});
  engine.RunFrame();
  // Root hears the contact through its body, after the collider's own node. Other is told about
  // Model, the collider it touched, and not about Root.
  EXPECT_EQ(Take(), (Log{"Model+Other", "Root+Other", "Other+Model"}));
}

TEST_F(PhysicsTriggerTest, ContactsOfAFrameAreKnownBeforeTheNextFramesUpdate) {
  // A slow physics step: most frames run none, yet contacts still keep up.
  engine.GetTimeState().fixedDeltaTime = 0.05f;
  Item("A", {0, 0}, BodyType::Kinematic, true);
  Node* b = Item("B", {5, 0}, BodyType::Kinematic, false);
  Node* driver = Node::Create("Driver");
  Mover* mover = driver->AddComponent<Mover>();
  mover->log = &log;
  mover->actFrame = 1;
  // B moves during the update of frame 1, so its contact must be logged in that same frame,
  // between "update 1" and "update 2".
  mover->action = [b] { b->SetPosition({0.4f, 0, 0}); };
  engine.RunFrames(3);
  EXPECT_EQ(Take(), (Log{"update 0", "update 1", "A+B", "B+A", "update 2"}));
}

// Runs each way of taking a collider out of play against a fresh touching pair and checks when the
// exit arrives, and that it arrives once.
TEST_F(PhysicsTriggerTest, DisableDeactivateAndDestroyDeliverExits) {
  struct Case {
    const char* label;
    std::function<void(Node*)> part;  // applied to B
    // True when the exits must be in the log as soon as the call returns; false when they have to
    // wait for the end of the frame.
    bool atOnce;
  };
  const std::vector<Case> cases = {
      {"collider disabled", [](Node* b) { b->GetComponent<Collider2D>()->SetEnabled(false); }, true},
      {"node deactivated", [](Node* b) { b->SetActive(false); }, true},
      {"parent deactivated", [](Node* b) { b->GetParent()->SetActive(false); }, true},
      {"collider destroyed now", [](Node* b) { engine::Object::DestroyImmediate(b->GetComponent<Collider2D>()); }, true},
      {"node destroyed at the end of the frame", [](Node* b) { engine::Object::Destroy(b); }, false},
      {"parent destroyed at the end of the frame", [](Node* b) { engine::Object::Destroy(b->GetParent()); }, false},
  };
  for (const Case& c : cases) {
    // Clearing the scene ends the previous case's contacts, which may log exits of their own. The
    // Take() after it drops them so they do not count against the next case.
    engine.DestroyAllNodes();
    Take();
    Item("A", {0, 0}, BodyType::Kinematic, true);
    // Gives B a parent for the two cases that act on it. Holder has no body, so B stays static and
    // A's kinematic body is what makes the pair report.
    Node* holder = Node::Create("Holder");
    Node* b = Item("B", {0.5f, 0}, std::nullopt, false, holder);
    engine.RunFrame();
    ASSERT_EQ(Take(), (Log{"A+B", "B+A"})) << c.label;

    c.part(b);
    Log got = Take();
    if (!c.atOnce) {
      // Destroy() waits for the end of the frame, so nothing may be logged yet; the exit shows up
      // after one more frame.
      EXPECT_TRUE(got.empty()) << c.label;
      engine.RunFrame();
      got = Take();
    }
    // The other side always hears it, naming the collider that left.
    ASSERT_FALSE(got.empty()) << c.label;
    // Only the first line is compared, which leaves open whether B, switched off or going away,
    // hears its own exit too.
    EXPECT_EQ(got.front(), "A-B") << c.label;
    engine.RunFrames(2);
    EXPECT_TRUE(Take().empty()) << c.label << ": no second exit";
  }
}

TEST_F(PhysicsTriggerTest, ReenabledColliderEntersAgain) {
  Item("A", {0, 0}, BodyType::Kinematic, true);
  Node* b = Item("B", {0.5f, 0}, std::nullopt, false);
  engine.RunFrame();
  Take();
  // Disabling delivers both exits inside the call, without a frame. Enabling again is followed by
  // a frame, in which the pair is found anew and reported as a fresh enter.
  b->GetComponent<Collider2D>()->SetEnabled(false);
  EXPECT_EQ(Take(), (Log{"A-B", "B-A"}));
  b->GetComponent<Collider2D>()->SetEnabled(true);
  engine.RunFrame();
  EXPECT_EQ(Take(), (Log{"A+B", "B+A"}));
}

// The two boxes stay overlapped throughout; every enter and exit here comes from a layer or matrix
// change alone.
TEST_F(PhysicsTriggerTest, LayerChangesAndTheCollisionMatrixPartPairs) {
  Item("A", {0, 0}, BodyType::Kinematic, true);
  Node* b = Item("B", {0.5f, 0}, std::nullopt, false);
  engine.RunFrame();
  Take();

  Physics2D::IgnoreLayerCollision(0, 5);
  // Asked with the layers swapped, because the setting belongs to the unordered pair.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(5, 0));
  b->SetLayer(5);
  engine.RunFrame();
  EXPECT_EQ(Take(), (Log{"A-B", "B-A"}));
  // Layer 6 is not ignored against A's layer 0, so the same overlap counts as a new contact.
  b->SetLayer(6);
  engine.RunFrame();
  EXPECT_EQ(Take(), (Log{"A+B", "B+A"}));
  // No node changes here. Editing the matrix alone has to make existing contacts be judged again,
  // or the pair would stay in touch.
  Physics2D::IgnoreLayerCollision(0, 6);
  engine.RunFrame();
  EXPECT_EQ(Take(), (Log{"A-B", "B-A"}));
  // Passing false lifts the rule, and it works with the layers given in the other order than when
  // it was set.
  Physics2D::IgnoreLayerCollision(6, 0, false);
  engine.RunFrame();
  EXPECT_EQ(Take(), (Log{"A+B", "B+A"}));
}

TEST_F(PhysicsTriggerTest, TriggerFlagSwitchedAtRunTime) {
  // A dragged item's model becomes a trigger when picked up and solid when dropped.
  Node* dragged = Item("Dragged", {0, 0}, BodyType::Kinematic, false);
  Item("Shelf", {0.5f, 0}, BodyType::Kinematic, false);
  engine.RunFrames(2);
  EXPECT_TRUE(Take().empty());
  // Neither node moves, so the flag change by itself must make the standing overlap report, and
  // switching it back must end it with exits.
  dragged->GetComponent<Collider2D>()->SetIsTrigger(true);
  engine.RunFrame();
  EXPECT_EQ(Take(), (Log{"Dragged+Shelf", "Shelf+Dragged"}));
  dragged->GetComponent<Collider2D>()->SetIsTrigger(false);
  engine.RunFrame();
  EXPECT_EQ(Take(), (Log{"Dragged-Shelf", "Shelf-Dragged"}));
}

// A body is added above the collider's node and later removed, while the boxes keep overlapping by
// half. Only the attached body changes, and the contact has to follow it.
TEST_F(PhysicsTriggerTest, ABodyAddedOrRemovedAtRunTimeChangesWhoTouches) {
  // Two static colliders do not report; giving one a kinematic body makes them.
  Node* item = Node::Create("Item");
  Node* model = Item("Model", {0, 0}, std::nullopt, true, item);
  Item("Fixed", {0.5f, 0}, std::nullopt, false);
  engine.RunFrame();
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(model->GetComponent<Collider2D>()->GetAttachedRigidbody(), nullptr);

  auto* rb = item->AddComponent<Rigidbody2D>();
  rb->SetBodyType(BodyType::Kinematic);
  // The link to the new body is already there before a frame runs, although the enter is not
  // expected until the next one.
  EXPECT_EQ(model->GetComponent<Collider2D>()->GetAttachedRigidbody(), rb);
  engine.RunFrame();
  EXPECT_EQ(Take(), (Log{"Model+Fixed", "Fixed+Model"}));

  item->RemoveComponent(rb);
  engine.RunFrame();  // removed at the end of this frame
  engine.RunFrame();
  // The log is taken once after both frames, so the test does not fix which of the two delivers
  // the exits.
  EXPECT_EQ(Take(), (Log{"Model-Fixed", "Fixed-Model"}));
  EXPECT_EQ(model->GetComponent<Collider2D>()->GetAttachedRigidbody(), nullptr);
}

TEST_F(PhysicsTriggerTest, ExitsBeforeEntersInCreationOrder) {
  Node* a = Item("A", {0, 0}, BodyType::Kinematic, true);
  Item("B", {0.5f, 0}, std::nullopt, false);
  Item("C", {3.0f, 0}, std::nullopt, false);
  Item("D", {3.5f, 0}, std::nullopt, false);
  engine.RunFrame();
  EXPECT_EQ(Take(), (Log{"A+B", "B+A"}));
  // At 3.2, A is 2.7 from B and so has left it, 0.2 from C and 0.3 from D. One frame must then
  // deliver the exit first, then C before D, in the order they were created.
  a->SetPosition({3.2f, 0, 0});
  engine.RunFrame();
  EXPECT_EQ(Take(), (Log{"A-B", "B-A", "A+C", "C+A", "A+D", "D+A"}));
}

// Handlers disable, destroy and add colliders while contacts are being delivered. Each case lists
// the exact events of the contact frame and of the next, which also shows that nothing is repeated
// late.
TEST_F(PhysicsTriggerTest, HandlersMayChangeTheSceneMidDispatch) {
  struct Case {
    const char* label;
    // Installs the handler under test. The fixture is passed in so that a handler can create nodes
    // with Item().
    std::function<void(PhysicsTriggerTest&, Node* a, Node* b, Node* c)> arm;
    Log first;   // the frame the contacts start
    Log second;  // the frame after
  };
  const std::vector<Case> cases = {
      {"A's handler disables B's collider",
       [](PhysicsTriggerTest&, Node* a, Node* b, Node*) {
         // B's collider is gone before its own enter was delivered, so B hears neither that enter
         // nor an exit. A gets its exit at once, nested inside the handler, and then goes on to C.
         a->GetComponent<Recorder>()->onEnter = [b](Collider2D* other) {
           if (other->GetNode() == b) b->GetComponent<Collider2D>()->SetEnabled(false);
         };
       },
       {"A+B", "A-B", "A+C", "C+A"}, {}},
      {"A's handler destroys B at once",
       [](PhysicsTriggerTest&, Node* a, Node* b, Node*) {
         // A's handler runs a second time for C, after B has been destroyed, so it keeps B through
         // a Ref and not as a raw pointer.
         engine::Ref<Node> target = b;
         a->GetComponent<Recorder>()->onEnter = [target](Collider2D* other) {
           if (other->GetNode() == target.Get()) engine::Object::DestroyImmediate(target.Get());
         };
       },
       {"A+B", "A-B", "A+C", "C+A"}, {}},
      {"B's handler destroys A at the end of the frame",
       [](PhysicsTriggerTest&, Node* a, Node* b, Node*) {
         // The destroy is deferred, so A still takes part in the rest of this frame's enters,
         // including C, and the exits follow once the frame ends.
         b->GetComponent<Recorder>()->onEnter = [a](Collider2D*) { engine::Object::Destroy(a); };
       },
       // A's own recorder is not destroyed yet when its collider leaves, so it hears too.
       {"A+B", "B+A", "A+C", "C+A", "A-B", "B-A", "A-C", "C-A"}, {}},
      {"A's handler adds a new trigger on top of it",
       [](PhysicsTriggerTest& t, Node* a, Node*, Node*) {
         a->GetComponent<Recorder>()->onEnter = [&t, a](Collider2D* other) {
           if (other->GetNode()->GetName() != "B") return;
           // N at 0.1 overlaps A at 0, B at 0.5 and C at -0.5. It appears in the middle of
           // delivery, so its three contacts are expected in the next frame and not in this one.
           t.Item("N", {0.1f, 0}, engine::BodyType::Kinematic, true);
           a->GetComponent<Recorder>()->onEnter = nullptr;
         };
       },
       {"A+B", "B+A", "A+C", "C+A"}, {"A+N", "N+A", "B+N", "N+B", "C+N", "N+C"}},
      {"C's handler disables A's collider",
       [](PhysicsTriggerTest&, Node* a, Node*, Node* c) {
         // C's enter is the last one of the frame, so all four enters are already logged when A is
         // disabled, and A's exits from B and C follow at once.
         c->GetComponent<Recorder>()->onEnter = [a](Collider2D*) { a->GetComponent<Collider2D>()->SetEnabled(false); };
       },
       {"A+B", "B+A", "A+C", "C+A", "A-B", "B-A", "A-C", "C-A"}, {}},
  };
  for (const Case& c : cases) {
    engine.DestroyAllNodes();
    Take();
    // A starts out of reach, so the handlers can be armed before any contact exists. Moving it to
    // 0 then starts both contacts in a single frame.
    Node* a = Item("A", {5, 0}, BodyType::Kinematic, true);
    Node* b = Item("B", {0.5f, 0}, std::nullopt, false);
    Node* cNode = Item("C", {-0.5f, 0}, std::nullopt, false);
    engine.RunFrame();
    c.arm(*this, a, b, cNode);
    a->SetPosition({0, 0, 0});
    engine.RunFrame();
    EXPECT_EQ(Take(), c.first) << c.label;
    engine.RunFrame();
    EXPECT_EQ(Take(), c.second) << c.label;
  }
}

// An exception from one handler must not stop B from getting its enter, nor leave RunFrame(). It
// has to end up as one logged error that carries the exception's text.
TEST_F(PhysicsTriggerTest, AThrowingHandlerIsLoggedAndTheOthersStillHear) {
  Node* a = Item("A", {0, 0}, BodyType::Kinematic, true);
  Item("B", {0.5f, 0}, std::nullopt, false);
  a->GetComponent<Recorder>()->onEnter = [](Collider2D*) { throw std::runtime_error("boom"); };
  std::vector<std::string> errors;
  engine::Log::SetListener([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error) errors.push_back(line);
  });
  engine.RunFrame();
  // The listener refers to the local error list, so it is removed before that list goes out of
  // scope.
  engine::Log::SetListener(nullptr);
  EXPECT_EQ(Take(), (Log{"A+B", "B+A"}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST_F(PhysicsTriggerTest, DraggedItemSweepsAcrossARow) {
  // A dragged trigger passes over five items; each is entered and left once, in order.
  Node* dragged = Item("Dragged", {-3, 0}, BodyType::Kinematic, true);
  for (int i = 0; i < 5; ++i) Item("I" + std::to_string(i), {static_cast<float>(i) * 2.0f, 0}, BodyType::Kinematic, false);
  engine.RunFrame();
  Take();
  Log enters, exits;
  for (int f = 0; f < 120; ++f) {
    // Small steps, so no item is jumped over. At f = 21 the box is at -1.026, still clear of I0;
    // at f = 22 it is at -0.932 and overlaps. The last step, f = 119, ends at 8.186, on I4 at 8
    // and away from I3 at 6.
    dragged->SetPosition({-3.0f + 0.094f * static_cast<float>(f), 0.0f, 0.0f});
    engine.RunFrame();
    for (const std::string& line : Take()) {
      // Keeps the lines logged by the dragged item and skips those of the items themselves. The
      // prefix "Dragged+" is 8 characters long, so substr(8) leaves the item's name.
      if (line.rfind("Dragged+", 0) == 0) enters.push_back(line.substr(8));
      if (line.rfind("Dragged-", 0) == 0) exits.push_back(line.substr(8));
    }
  }
  EXPECT_EQ(enters, (Log{"I0", "I1", "I2", "I3", "I4"}));
  EXPECT_EQ(exits, (Log{"I0", "I1", "I2", "I3"}));  // still on I4 at the end
  // A touching pair counts as one contact, although both sides hear it.
  EXPECT_EQ(engine.GetSystem<engine::PhysicsSystem>().GetStats().contacts, 1);
}

}  // namespace

namespace {

TEST_F(PhysicsTriggerTest, TheSyncLooksOnlyAtCollidersWhoseNodesChanged) {
  // A crowd of fixed colliders and one carried trigger: a frame looks at what moved only.
  Node* carrier = Node::Create("Carrier");
  carrier->AddComponent<Rigidbody2D>()->SetBodyType(BodyType::Kinematic);
  Item("Carried", {0, 0}, std::nullopt, true, carrier);
  for (int32_t i = 0; i < 200; ++i) Item("Fixed" + std::to_string(i), {10.0f + 2.0f * static_cast<float>(i), 0}, std::nullopt, false);
  engine.RunFrame();
  // The first frame takes in the newly made colliders. By the second nothing has changed, so the
  // count must drop to 0.
  engine.RunFrame();
  // Held by reference, so the checks further down read the numbers of the latest frame.
  const engine::PhysicsSystem::Stats& stats = engine.GetSystem<engine::PhysicsSystem>().GetStats();
  EXPECT_EQ(stats.collidersChecked, 0);
  Take();

  // Moving the parent brings its child's collider along.
  carrier->SetPosition({10.5f, 0, 0});
  engine.RunFrame();
  EXPECT_EQ(stats.collidersChecked, 1);
  // Carried now spans 10 to 11 and overlaps Fixed0, which ends at 10.5. Fixed1 starts at 11.5 and
  // stays out of it.
  EXPECT_EQ(Take(), (Log{"Carried+Fixed0", "Fixed0+Carried"}));

  // A layer, a size and a trigger flag changed on fixed ones are looked at, nothing else.
  Node* fixed5 = Node::FindInScene("Fixed5");
  Node* fixed6 = Node::FindInScene("Fixed6");
  ASSERT_NE(fixed5, nullptr);
  ASSERT_NE(fixed6, nullptr);
  fixed5->SetLayer(3);
  // Fixed6 stands at 22, so its right edge moves from 22.5 to 23.5. The query at 23.3 can hit it
  // only after the resize, as Fixed7 starts at 23.5.
  fixed6->GetComponent<BoxCollider2D>()->SetSize({3.0f, 1.0f});
  Node::FindInScene("Fixed7")->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  engine.RunFrame();
  EXPECT_EQ(stats.collidersChecked, 3);
  const int32_t mask = engine::LayerMask::GetMask({3});
  // Fixed5 stands at 10 + 2 * 5 = 20. The mask admits layer 3 alone, so a hit shows that the layer
  // change has reached the physics side.
  EXPECT_NE(Physics2D::OverlapPoint({20.0f, 0.0f}, mask), nullptr);
  // The wider box reaches a point its old outline did not.
  EXPECT_NE(Physics2D::OverlapPoint({23.3f, 0.0f}), nullptr);
}

TEST_F(PhysicsTriggerTest, ACollidersNodeMovedUnderABodyBelongsToItWithoutMoving) {
  Node* loose = Item("Loose", {0, 0}, std::nullopt, true);
  // Overlaps Loose from the start, but neither has a body, so the pair stays silent until Loose
  // gets one through its new parent.
  Item("Fixed", {0.5f, 0}, std::nullopt, false);
  Node* carrier = Node::Create("Carrier");
  carrier->AddComponent<Rigidbody2D>()->SetBodyType(BodyType::Kinematic);
  engine.RunFrame();
  EXPECT_TRUE(Take().empty());

  // Same place in the world: only the tree changed, and with it the body.
  loose->SetParent(carrier, true);
  engine.RunFrame();
  EXPECT_EQ(loose->GetComponent<Collider2D>()->GetAttachedRigidbody(), carrier->GetComponent<Rigidbody2D>());
  EXPECT_EQ(Take(), (Log{"Loose+Fixed", "Fixed+Loose"}));
}

}  // namespace
