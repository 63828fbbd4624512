// Simulated bodies and joints: falling, landing, writing poses back to nodes, a hinge
// chain that follows a kinematic node, re-anchoring, and a distance joint's length.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Joint2D.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"

namespace {

using engine::BodyType;
using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::DistanceJoint2D;
using engine::HingeJoint2D;
using engine::Node;
using engine::Physics2D;
using engine::Rigidbody2D;
using engine::Vector2;
using engine::Vector3;

// The step is 1/60 s and the seed is the same for each engine, so the tests can count time in
// frames: 60 frames stand for one simulated second.
engine::EngineOptions TestOptions() {
  engine::EngineOptions opts;
  opts.fixedDeltaTime = 1.0f / 60.0f;
  opts.seed = 1;
  return opts;
}

// Googletest builds a new fixture for each TEST_F, so tests do not share an engine. The passes of
// a loop inside one test do share it, which is why such loops begin with DestroyAllNodes.
class PhysicsBodyTest : public ::testing::Test {
 protected:
  // One physics step per frame.
  PhysicsBodyTest() { engine.GetTimeState().fixedDeltaTime = 1.0f / 60.0f; }

  // Built from TestOptions before the constructor body runs, which then sets the step once more on
  // the engine's live time state.
  engine::Engine engine{TestOptions()};

  // Returns the new body so that callers can go on to set damping or velocity, or connect a joint
  // to it.
  static Rigidbody2D* Body(Node* n, BodyType type, float gravityScale = 1.0f) {
    auto* rb = n->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    rb->SetGravityScale(gravityScale);
    return rb;
  }
  // Drops z, so distances taken between two results are measured in the plane of the simulation.
  static Vector2 Pos(const Node* n) { return n->GetPosition().XY(); }
};

TEST_F(PhysicsBodyTest, DynamicBodiesFallByTheirGravityScale) {
  struct Case {
    float gravityScale;
    float yAfterOneSecond;
  };
  // Stepped at 1/60 s the fall over 60 steps is g * 1830 / 3600.
  const float fall = 9.81f * 1830.0f / 3600.0f;
  // After step k the speed is g * k / 60, and each step moves the body by its speed / 60. The sum
  // 1 + ... + 60 is 1830, so the fall is about 4.987. Scale 1 ends near 5.013, scale 2 near 0.027,
  // and scale -1 rises to about 14.987.
  const std::vector<Case> cases = {{1.0f, 10.0f - fall}, {0.0f, 10.0f}, {2.0f, 10.0f - 2.0f * fall}, {-1.0f, 10.0f + fall}};
  for (const Case& c : cases) {
    engine.DestroyAllNodes();
    Node* n = Node::Create("ball");
    n->SetPosition({3, 10, 0.5f});
    Body(n, BodyType::Dynamic, c.gravityScale);
    n->AddComponent<CircleCollider2D>();
    engine.RunFrames(60);
    EXPECT_NEAR(n->GetPosition().y, c.yAfterOneSecond, 0.02f) << c.gravityScale;
    EXPECT_NEAR(n->GetPosition().x, 3.0f, 1e-4f);
    // Compared exactly because the simulation works in x and y only and must leave z untouched.
    EXPECT_EQ(n->GetPosition().z, 0.5f);  // depth is the node's own
    // Queries see the body where it fell to.
    EXPECT_TRUE(Physics2D::OverlapPoint(n->GetPosition().XY()));
  }
}

// The two passing cases fall freely for 120 steps, 9.81 * 7260 / 3600 = 19.8 units, and end near
// -16.8, far below the -5 they are checked against. The landing ball must come to rest with its
// centre at 1.0, half a unit above the ground's top.
TEST_F(PhysicsBodyTest, FallingBallMeetsTheGroundUnlessTheLayersIgnoreEachOther) {
  struct Case {
    const char* label;
    bool ignoreLayers;
    bool ballIsTrigger;
    bool lands;
  };
  const std::vector<Case> cases = {
      {"solid ball lands", false, false, true},
      {"ignored layers pass", true, false, false},
      {"a trigger passes", false, true, false},
  };
  for (const Case& c : cases) {
    engine.DestroyAllNodes();
    // Written on each pass, with false as well as true, so the second case's setting is turned off
    // again before the trigger case runs.
    Physics2D::IgnoreLayerCollision(8, 9, c.ignoreLayers);
    Node* ground = Node::Create("ground");
    ground->SetLayer(8);
    // The ground gets a collider but no Rigidbody2D, so the landing case also shows that a
    // collider alone holds up a falling body.
    ground->AddComponent<BoxCollider2D>()->SetSize({10, 1});  // top at y 0.5
    Node* ball = Node::Create("ball");
    ball->SetLayer(9);
    ball->SetPosition({0, 3, 0});
    Body(ball, BodyType::Dynamic);
    ball->AddComponent<CircleCollider2D>()->SetIsTrigger(c.ballIsTrigger);
    engine.RunFrames(120);
    if (c.lands) {
      EXPECT_NEAR(ball->GetPosition().y, 1.0f, 0.05f) << c.label;
    } else {
      EXPECT_LT(ball->GetPosition().y, -5.0f) << c.label;
    }
  }
}

// Gravity acts in world space while a child stores a local pose, so each new pose has to be
// converted back through the parent. A wrong conversion shows as sideways drift or a changed
// angle. The 30 degree case with scale 2 by 0.5 is the hardest, as unequal scales skew the child's
// axes.
TEST_F(PhysicsBodyTest, BodiesUnderTurnedMirroredOrScaledParentsFallStraightDown) {
  struct Case {
    float parentAngle;
    Vector3 parentScale;
  };
  const std::vector<Case> cases = {
      {0.0f, {1, 1, 1}}, {90.0f, {1, 1, 1}}, {0.0f, {-1, 1, 1}}, {30.0f, {2, 0.5f, 1}}, {180.0f, {1, -1, 1}}};
  const float fall = 9.81f * 1830.0f / 3600.0f;
  for (const Case& c : cases) {
    engine.DestroyAllNodes();
    Node* parent = Node::Create("parent");
    parent->SetLocalTransform({5, 0, 0}, {0, 0, c.parentAngle}, c.parentScale);
    Node* child = Node::Create("child", parent);
    child->SetLocalTransform({1, 0.5f, 0}, {0, 0, 10}, {1, 1, 1});
    Body(child, BodyType::Dynamic);
    child->AddComponent<BoxCollider2D>()->SetSize({0.3f, 0.3f});
    const Vector2 start = Pos(child);
    // Read from the node instead of assumed to be the local 10 degrees, because the parent's turn
    // and mirroring also enter the world angle.
    const float startAngle = child->GetEulerAngles().z;
    engine.RunFrames(60);
    EXPECT_NEAR(Pos(child).x, start.x, 1e-3f) << c.parentAngle;
    EXPECT_NEAR(Pos(child).y, start.y - fall, 0.02f) << c.parentAngle;
    EXPECT_NEAR(engine::Mathf::DeltaAngle(child->GetEulerAngles().z, startAngle), 0.0f, 0.01f) << c.parentAngle;
  }
}

// Without gravity the wheel stays at the origin, where the point queries expect it, and without
// angular damping 90 degrees per second for 60 frames makes exactly a quarter turn.
TEST_F(PhysicsBodyTest, SpinningBodyWritesItsRotationBackUnderAMirroredParent) {
  for (float mirror : {1.0f, -1.0f}) {
    engine.DestroyAllNodes();
    Node* parent = Node::Create("parent");
    parent->SetLocalScale({mirror, 1, 1});
    Node* wheel = Node::Create("wheel", parent);
    Rigidbody2D* rb = Body(wheel, BodyType::Dynamic, 0.0f);
    rb->SetAngularDamping(0.0f);
    wheel->AddComponent<BoxCollider2D>()->SetSize({1, 0.2f});
    engine.RunFrame();
    rb->SetAngularVelocity(90.0f);  // counter-clockwise on screen
    engine.RunFrames(60);
    // A quarter turn on screen: the bar's local x axis now points up.
    Vector2 axis = wheel->TransformVector({1, 0});
    EXPECT_NEAR(axis.x, 0.0f, 0.02f) << mirror;
    // Under the mirrored parent the local x axis starts out as (-1, 0), and a counter-clockwise
    // quarter turn takes that to (0, -1). Hence the expected y is the mirror factor itself.
    EXPECT_NEAR(axis.y, mirror, 0.02f) << mirror;
    EXPECT_NEAR(rb->GetAngularVelocity(), 90.0f, 0.01f);
    // The outline turned with it: the bar now stands upright.
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0.45f}));
    // The bar is 1 by 0.2. Lying flat it would cover (0.45, 0); upright it reaches only 0.1 to
    // each side.
    EXPECT_FALSE(Physics2D::OverlapPoint({0.45f, 0}));
  }
}

TEST_F(PhysicsBodyTest, HingeChainHangsFromAKinematicNodeAndFollowsIt) {
  Physics2D::IgnoreLayerCollision(2, 2);
  Node* anchor = Node::Create("anchor");
  anchor->SetPosition({0, 5, 0});
  // Holds the body the next link hangs from: the anchor's for the first link, then that of the
  // link just made.
  Rigidbody2D* previous = Body(anchor, BodyType::Kinematic);
  std::vector<Node*> links;
  for (int i = 1; i <= 4; ++i) {
    Node* link = Node::Create("link" + std::to_string(i));
    link->SetLayer(2);
    // The links start at y 4.5, 4, 3.5 and 3, already hanging straight, so the first second should
    // leave them where they are.
    link->SetPosition({0, 5.0f - 0.5f * static_cast<float>(i), 0});
    Rigidbody2D* rb = Body(link, BodyType::Dynamic);
    rb->SetLinearDamping(1.0f);
    rb->SetAngularDamping(1.0f);
    link->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
    auto* hinge = link->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(previous);
    // No connected anchor is given, so the joint has to work it out. For the first link the hinge
    // sits at world y 4.75, which is -0.25 as seen from the anchor at y 5.
    hinge->SetAnchor({0, 0.25f});  // the link's top meets the bottom of the one above
    links.push_back(link);
    previous = rb;
  }
  // Neighbouring centres each lie 0.25 from their shared hinge, so a bend brings them closer and a
  // straight chain puts them 0.5 apart. A larger gap can only come from a joint being pulled open.
  auto maxGap = [&] {
    float gap = Vector2::Distance(Pos(anchor), Pos(links[0]));
    for (size_t i = 1; i < links.size(); ++i) gap = std::max(gap, Vector2::Distance(Pos(links[i - 1]), Pos(links[i])));
    return gap;
  };

  engine.RunFrames(60);
  EXPECT_NEAR(Pos(links[3]).x, 0.0f, 0.01f);
  EXPECT_NEAR(Pos(links[3]).y, 3.0f, 0.05f);
  EXPECT_NEAR(links[0]->GetComponent<HingeJoint2D>()->GetConnectedAnchor().y, -0.25f, 1e-4f);
  EXPECT_TRUE(links[0]->GetComponent<HingeJoint2D>()->IsBuilt());

  // Drag the anchor three units to the right over half a second.
  float worstGap = 0.0f;
  for (int f = 1; f <= 30; ++f) {
    // Moved before the frame runs, so that frame's step already has to follow the new position. At
    // 0.1 per frame the anchor travels at 6 units per second.
    anchor->SetPosition({0.1f * static_cast<float>(f), 5, 0});
    engine.RunFrame();
    worstGap = std::max(worstGap, maxGap());
  }
  EXPECT_GT(Pos(links[0]).x, 1.5f);  // pulled along at once
  // Ten seconds for the damping to end the swing. The gap is still recorded on each frame, so
  // stretching during the swing counts too.
  for (int f = 0; f < 600; ++f) {
    engine.RunFrame();
    worstGap = std::max(worstGap, maxGap());
  }
  EXPECT_LT(worstGap, 0.55f);
  // The weight of the chain must not drag the kinematic anchor from where code put it.
  EXPECT_NEAR(Pos(anchor).x, 3.0f, 1e-5f);
  EXPECT_NEAR(Pos(links[3]).x, 3.0f, 0.1f);
  EXPECT_NEAR(Pos(links[3]).y, 3.0f, 0.05f);
}

// Both passes start alike: the link's top is at the origin, so the worked-out connected anchor
// equals the fixed (0, 0). They differ only after the target has moved while the joint was off.
TEST_F(PhysicsBodyTest, DisablingAndEnablingAHingeReanchorsIt) {
  for (bool autoAnchor : {false, true}) {
    engine.DestroyAllNodes();
    Node* target = Node::Create("target");
    Body(target, BodyType::Kinematic);
    Node* link = Node::Create("link");
    link->SetPosition({0, -0.5f, 0});
    Rigidbody2D* linkBody = Body(link, BodyType::Dynamic);
    linkBody->SetLinearDamping(2.0f);
    linkBody->SetAngularDamping(2.0f);
    link->AddComponent<BoxCollider2D>()->SetSize({0.1f, 1.0f});
    auto* hinge = link->AddComponent<HingeJoint2D>();
    hinge->SetAnchor({0, 0.5f});
    hinge->SetAutoConfigureConnectedAnchor(autoAnchor);
    hinge->SetConnectedAnchor({0, 0});
    hinge->SetConnectedBody(target->GetComponent<Rigidbody2D>());
    auto top = [&] { return link->TransformPoint({0, 0.5f, 0}).XY(); };

    engine.RunFrames(30);
    EXPECT_LT(Vector2::Distance(top(), Pos(target)), 0.02f) << autoAnchor;

    hinge->SetEnabled(false);
    // Read before another frame runs: disabling has to take the joint down at once.
    EXPECT_FALSE(hinge->IsBuilt());
    engine.RunFrames(30);
    // Undamped, 30 steps would drop the link by 9.81 * 465 / 3600 = 1.27 to about -1.77. The
    // damping of 2 slows it, so the bound is looser.
    EXPECT_LT(Pos(link).y, -1.2f) << "falls free while the joint is off";
    target->SetPosition({2, 0, 0});

    hinge->SetEnabled(true);
    engine.RunFrame();
    EXPECT_TRUE(hinge->IsBuilt());
    // Sampled one frame after enabling, when the link may have moved slightly from where the joint
    // was rebuilt. The 0.05 tolerance below allows for that.
    const Vector2 topAtEnable = top();
    engine.RunFrames(480);
    if (autoAnchor) {
      // Rebuilt where the link was: the connected anchor moved to the link's top.
      const Vector2 expected = topAtEnable - Vector2(2, 0);
      // The target is neither turned nor scaled, so its local offset is a plain difference. A top
      // at (0, -1) would give a connected anchor of (-2, -1).
      EXPECT_NEAR(hinge->GetConnectedAnchor().x, expected.x, 0.05f);
      EXPECT_NEAR(hinge->GetConnectedAnchor().y, expected.y, 0.05f);
      EXPECT_LT(Vector2::Distance(top(), Pos(target) + hinge->GetConnectedAnchor()), 0.02f);
    } else {
      // Pulled back to the fixed anchor on the target, which has moved.
      EXPECT_LT(Vector2::Distance(top(), {2, 0}), 0.02f);
      EXPECT_NEAR(Pos(link).x, 2.0f, 0.05f);
    }
  }
}

TEST_F(PhysicsBodyTest, HingeLimitsBoundTheSwing) {
  Node* anchor = Node::Create("anchor");
  Body(anchor, BodyType::Kinematic);
  Node* link = Node::Create("link");
  link->SetPosition({0, -0.5f, 0});
  Rigidbody2D* rb = Body(link, BodyType::Dynamic);
  link->AddComponent<BoxCollider2D>()->SetSize({0.1f, 1.0f});
  auto* hinge = link->AddComponent<HingeJoint2D>();
  hinge->SetAnchor({0, 0.5f});
  hinge->SetConnectedBody(anchor->GetComponent<Rigidbody2D>());
  hinge->SetUseLimits(true);
  // The larger limit is passed first, and the swing is still expected to stay between -30 and 30.
  hinge->SetLimits(30.0f, -30.0f);
  // One frame lets the joint come into being, so the starting pose reads as angle 0 before the
  // kick.
  engine.RunFrame();
  EXPECT_NEAR(hinge->GetJointAngle(), 0.0f, 0.5f);
  rb->SetVelocity({6, 0});  // kicked to the right: the link turns counter-clockwise
  // Start values outside the allowed swing, so the first sample replaces both.
  float highest = -180.0f, lowest = 180.0f;
  for (int f = 0; f < 120; ++f) {
    engine.RunFrame();
    highest = std::max(highest, hinge->GetJointAngle());
    lowest = std::min(lowest, hinge->GetJointAngle());
  }
  // The swing must come near the upper limit, or the check that it is not exceeded would prove
  // little. The extra 1.5 degrees allow for the solver giving way slightly.
  EXPECT_GT(highest, 25.0f);
  EXPECT_LT(highest, 31.5f);
  EXPECT_GT(lowest, -31.5f);
}

// The bait starts 1 below the anchor on a line of length 2. A rope acts only when stretched, so
// without gravity it leaves the bait at 1, while a rod pushes it out to 2.
TEST_F(PhysicsBodyTest, DistanceJointKeepsItsLength) {
  struct Case {
    const char* label;
    bool maxDistanceOnly;
    float gravityScale;
    float finalDistance;
  };
  const std::vector<Case> cases = {
      {"rope slack stays slack", true, 0.0f, 1.0f},
      {"rod pushes out to its length", false, 0.0f, 2.0f},
      {"rope stops a fall at its length", true, 1.0f, 2.0f},
      {"rod holds a weight at its length", false, 1.0f, 2.0f},
  };
  for (const Case& c : cases) {
    engine.DestroyAllNodes();
    Node* anchor = Node::Create("anchor");
    Body(anchor, BodyType::Kinematic);
    Node* bait = Node::Create("bait");
    bait->SetPosition({0, -1, 0});
    Body(bait, BodyType::Dynamic, c.gravityScale)->SetLinearDamping(0.5f);
    bait->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
    auto* line = bait->AddComponent<DistanceJoint2D>();
    line->SetAutoConfigureConnectedAnchor(false);
    // Left on, this would replace the length with the starting separation of 1, as the next test
    // shows.
    line->SetAutoConfigureDistance(false);
    line->SetDistance(2.0f);
    line->SetMaxDistanceOnly(c.maxDistanceOnly);
    line->SetConnectedBody(anchor->GetComponent<Rigidbody2D>());
    float longest = 0.0f;
    for (int f = 0; f < 180; ++f) {
      engine.RunFrame();
      // Taken on each frame to catch an overshoot that has settled again by the time the final
      // distance is checked.
      longest = std::max(longest, Vector2::Distance(Pos(anchor), Pos(bait)));
    }
    EXPECT_NEAR(Vector2::Distance(Pos(anchor), Pos(bait)), c.finalDistance, 0.02f) << c.label;
    EXPECT_LT(longest, 2.05f) << c.label;
  }
}

TEST_F(PhysicsBodyTest, AutoConfiguredDistanceIsTheStartingSeparation) {
  Node* anchor = Node::Create("anchor");
  Body(anchor, BodyType::Kinematic);
  Node* bait = Node::Create("bait");
  bait->SetPosition({1.5f, 0, 0});
  Body(bait, BodyType::Dynamic);
  auto* line = bait->AddComponent<DistanceJoint2D>();
  line->SetMaxDistanceOnly(true);
  line->SetConnectedBody(anchor->GetComponent<Rigidbody2D>());
  engine.RunFrames(120);
  // No length was set, so 1.5 can only come from where the two nodes stood.
  EXPECT_NEAR(line->GetDistance(), 1.5f, 1e-4f);
  // Swung down on a 1.5 rope.
  EXPECT_LT(Vector2::Distance(Pos(anchor), Pos(bait)), 1.52f);
  EXPECT_LT(Pos(bait).y, -0.5f);
}

TEST_F(PhysicsBodyTest, BodiesAddedAndRemovedAtRunTime) {
  Node* n = Node::Create("item");
  n->SetPosition({0, 10, 0});
  Rigidbody2D* rb = Body(n, BodyType::Dynamic);
  engine.RunFrames(30);
  const float y = n->GetPosition().y;
  EXPECT_LT(y, 9.5f);
  n->RemoveComponent(rb);
  // The resting height is read after this frame, so the exact comparison below covers only frames
  // in which the body is already gone.
  engine.RunFrame();
  const float stopped = n->GetPosition().y;
  engine.RunFrames(30);
  EXPECT_EQ(n->GetPosition().y, stopped);
  EXPECT_FALSE(engine.GetSystem<engine::PhysicsSystem>().GetStats().simulationRan);

  // A draggable kind gets a kinematic body: it stays where code puts it.
  Rigidbody2D* kinematic = Body(n, BodyType::Kinematic);
  n->SetPosition({4, 4, 0});
  engine.RunFrames(10);
  // Exact, because a kinematic pose set by code must not come back altered by rounding in the
  // simulation.
  EXPECT_EQ(Pos(n), Vector2(4, 4));
  kinematic->SetBodyType(BodyType::Dynamic);
  engine.RunFrames(10);
  // Ten steps fall 9.81 * 55 / 3600 = 0.15, so the node should be near 3.85: the same body starts
  // to fall once its type changes.
  EXPECT_LT(n->GetPosition().y, 4.0f);
  EXPECT_TRUE(engine.GetSystem<engine::PhysicsSystem>().GetStats().simulationRan);
}

TEST_F(PhysicsBodyTest, KinematicBodyMovesByAVelocityGivenToIt) {
  Node* n = Node::Create("cart");
  Rigidbody2D* rb = Body(n, BodyType::Kinematic);
  n->AddComponent<BoxCollider2D>();
  engine.RunFrame();
  rb->SetVelocity({3, 0});
  engine.RunFrames(60);
  // The tolerance is a little over one step's travel, 3 / 60 = 0.05.
  EXPECT_NEAR(n->GetPosition().x, 3.0f, 0.06f);
  EXPECT_EQ(n->GetPosition().y, 0.0f);  // no gravity on a kinematic body
  // This point is 0.4 ahead of the cart, so the collider must have travelled with the node.
  EXPECT_TRUE(Physics2D::OverlapPoint({n->GetPosition().x + 0.4f, 0}));
  rb->SetVelocity({0, 0});
  engine.RunFrame();
  const float x = n->GetPosition().x;
  engine.RunFrames(10);
  EXPECT_EQ(n->GetPosition().x, x);
}

TEST_F(PhysicsBodyTest, AJointWithoutABodyOnItsNodeWarnsOnce) {
  std::vector<std::string> warnings;
  engine::Log::SetListener([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Warning) warnings.push_back(line);
  });
  Node* n = Node::Create("loose");
  auto* hinge = n->AddComponent<HingeJoint2D>();
  engine.RunFrames(5);
  // Removed before the assertions: the listener holds a reference to the local vector, and a
  // failing ASSERT_EQ returns from the test at once.
  engine::Log::SetListener(nullptr);
  EXPECT_FALSE(hinge->IsBuilt());
  // Five frames ran, so a warning repeated per frame would give five entries. It is an ASSERT
  // because the next line reads element 0.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("loose"), std::string::npos);
}

}  // namespace
