// Physics queries: point, ray and box against colliders on moved, rotated, mirrored and
// scaled nodes, and the order of the hits.
#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::LayerMask;
using engine::Node;
using engine::Physics2D;
using engine::PolygonCollider2D;
using engine::RaycastHit2D;
using engine::Vector2;
using engine::Vector3;

// Lies in an unnamed namespace, so it does not clash with the function of the same name in the
// body tests.
engine::EngineOptions TestOptions() {
  engine::EngineOptions opts;
  opts.fixedDeltaTime = 1.0f / 60.0f;
  opts.seed = 1;
  return opts;
}

// Most tests here query right after building their nodes, without running a frame, so the queries
// must work from the nodes' present state.
class PhysicsQueryTest : public ::testing::Test {
 protected:
  engine::Engine engine{TestOptions()};

  // The node has no parent, so the local pose is also the world pose. The z of the position does
  // not affect the outline, only the order of the hits.
  static Node* Box(const std::string& name, Vector3 position, Vector2 size, float angle = 0.0f, int32_t layer = 0) {
    Node* n = Node::Create(name);
    n->SetLocalTransform(position, {0.0f, 0.0f, angle}, {1.0f, 1.0f, 1.0f});
    n->SetLayer(layer);
    n->AddComponent<BoxCollider2D>()->SetSize(size);
    return n;
  }
  static Node* Circle(const std::string& name, Vector3 position, float radius, int32_t layer = 0) {
    Node* n = Node::Create(name);
    n->SetLocalPosition(position);
    n->SetLayer(layer);
    n->AddComponent<CircleCollider2D>()->SetRadius(radius);
    return n;
  }
  // An empty reference becomes "<null>", so a dead collider shows up as a readable mismatch in the
  // list instead of crashing the test.
  static std::vector<std::string> Names(const std::vector<engine::Ref<Collider2D>>& hits) {
    std::vector<std::string> out;
    for (const auto& c : hits) out.push_back(c ? c->GetNode()->GetName() : "<null>");
    return out;
  }
  static std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.collider ? h.collider->GetNode()->GetName() : "<null>");
    return out;
  }
};

// ---- point containment through every kind of node transform ----

struct ShapeSpec {
  // The kind decides which field is used: size for a box, radius for a circle, points for a
  // polygon. The offset applies to all three. The constants below fill the fields by position, so
  // their order matters.
  enum Kind { Box, Circle, Polygon } kind = Box;
  Vector2 size{1.0f, 1.0f};
  float radius = 0.5f;
  std::vector<Vector2> points;
  Vector2 offset;
};

// A point of the shape is scaled and turned by the node first, then scaled and turned by the
// parent. Both nodes stay at the origin, so only these four values move the outline.
struct PoseSpec {
  float parentAngle = 0.0f;
  Vector3 parentScale{1.0f, 1.0f, 1.0f};
  float angle = 0.0f;
  Vector3 scale{1.0f, 1.0f, 1.0f};
};

// The label also becomes the name of the generated test, so no two labels may turn into the same
// name.
struct PointCase {
  const char* label;
  ShapeSpec shape;
  PoseSpec pose;
  Vector2 point;
  bool inside;
};

// A 2 by 2 square without its upper right quarter, area 3. The corner at (1, 1) points inwards, so
// the shape is not convex and a point in the notch tells its outline from its hull.
const std::vector<Vector2> kLShape = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
// The same corners in reverse order, to show that the winding of the input makes no difference.
const std::vector<Vector2> kLShapeClockwise = {{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}};

// Ten corners on a circle of radius 1, the first at (1, 0). That is more than the eight per piece
// which the decomposition test at the end asks for.
std::vector<Vector2> Decagon() {
  std::vector<Vector2> pts;
  for (int i = 0; i < 10; ++i) {
    float a = static_cast<float>(i) * 2.0f * engine::Mathf::PI / 10.0f;
    pts.push_back({std::cos(a), std::sin(a)});
  }
  return pts;
}

const ShapeSpec kUnitBox{};
// Covers x from 0.5 to 1.5. Mirroring must flip the offset as well, moving it to -1.5 to -0.5.
const ShapeSpec kOffsetBox{ShapeSpec::Box, {1.0f, 1.0f}, 0.5f, {}, {1.0f, 0.0f}};
const ShapeSpec kCircle{ShapeSpec::Circle, {}, 0.5f, {}, {}};
const ShapeSpec kOffsetCircle{ShapeSpec::Circle, {}, 0.5f, {}, {0.5f, 0.0f}};
const ShapeSpec kL{ShapeSpec::Polygon, {}, 0.0f, kLShape, {}};
const ShapeSpec kLCw{ShapeSpec::Polygon, {}, 0.0f, kLShapeClockwise, {}};
const ShapeSpec kZeroBox{ShapeSpec::Box, {0.0f, 0.0f}, 0.5f, {}, {}};

const PoseSpec kPlain{};
const PoseSpec kMirrored{0.0f, {1, 1, 1}, 0.0f, {-1.0f, 1.0f, 1.0f}};
// The half diagonal of the unit box, 0.707, now lies along x, so 0.65 is inside, while (0.45,
// 0.45) is 0.636 from the centre across a face only 0.5 away.
const PoseSpec kTurned45{0.0f, {1, 1, 1}, 45.0f, {1, 1, 1}};
// A wide parent over a turned child: the box becomes a rhombus reaching x = ±1.414, y = ±0.707.
const PoseSpec kShearedRhombus{0.0f, {2.0f, 1.0f, 1.0f}, 45.0f, {1, 1, 1}};
// A turned parent over a stretched child: 2 x 0.5 turned upright.
const PoseSpec kTurnedStretched{90.0f, {1, 1, 1}, 0.0f, {2.0f, 0.5f, 1.0f}};
// A circle stays a circle under unequal scale and takes the larger factor: radius 0.5 * 2 = 1
// along y as well, although only x is stretched.
const PoseSpec kWide{0.0f, {1, 1, 1}, 0.0f, {2.0f, 1.0f, 1.0f}};
const PoseSpec kTurned90{0.0f, {1, 1, 1}, 90.0f, {1, 1, 1}};
// Mirrored first, then turned, so (x, y) lands at (-y, -x). The upright's point (0.5, 1.5) goes to
// (-1.5, -0.5) and the notch's (1.5, 1.5) to (-1.5, -1.5).
const PoseSpec kMirroredTurned{0.0f, {1, 1, 1}, 90.0f, {-1.0f, 1.0f, 1.0f}};

class PointContainment : public PhysicsQueryTest, public ::testing::WithParamInterface<PointCase> {};

// Asks the same question in three ways, through the world query, the collider itself and a ray
// without direction, so that they cannot drift apart.
TEST_P(PointContainment, MatchesTheTransformedOutline) {
  const PointCase& c = GetParam();
  Node* parent = Node::Create("Parent");
  parent->SetLocalTransform({0, 0, 0}, {0, 0, c.pose.parentAngle}, c.pose.parentScale);
  Node* node = Node::Create("Shape", parent);
  node->SetLocalTransform({0, 0, 0}, {0, 0, c.pose.angle}, c.pose.scale);
  Collider2D* collider = nullptr;
  // Each branch sets only what its shape needs and hands the collider on through the base pointer,
  // which the offset and the checks below use.
  switch (c.shape.kind) {
    case ShapeSpec::Box: {
      auto* box = node->AddComponent<BoxCollider2D>();
      box->SetSize(c.shape.size);
      collider = box;
      break;
    }
    case ShapeSpec::Circle: {
      auto* circle = node->AddComponent<CircleCollider2D>();
      circle->SetRadius(c.shape.radius);
      collider = circle;
      break;
    }
    case ShapeSpec::Polygon: {
      auto* poly = node->AddComponent<PolygonCollider2D>();
      poly->SetPoints(c.shape.points);
      collider = poly;
      break;
    }
  }
  collider->SetOffset(c.shape.offset);

  auto hits = Physics2D::OverlapPointAll(c.point);
  EXPECT_EQ(hits.size(), c.inside ? 1u : 0u) << c.label;
  EXPECT_EQ(collider->OverlapPoint(c.point), c.inside) << c.label;
  // A ray of zero direction is the same point query.
  EXPECT_EQ(Physics2D::RaycastAll(c.point, {0, 0}, 15.0f).size(), c.inside ? 1u : 0u) << c.label;
}

// For the rhombus a point is inside when |x| / 1.414 + |y| / 0.707 is below 1. (0.9, 0.3) gives
// 1.06 and is outside although within the bounds, while (0.5, 0.3) gives 0.78.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PointContainment,
    ::testing::Values(
        PointCase{"box inside near corner", kUnitBox, kPlain, {0.49f, 0.49f}, true},
        PointCase{"box outside", kUnitBox, kPlain, {0.51f, 0.0f}, false},
        PointCase{"mirrored offset box lies left", kOffsetBox, kMirrored, {-1.0f, 0.0f}, true},
        PointCase{"mirrored offset box not right", kOffsetBox, kMirrored, {1.0f, 0.0f}, false},
        PointCase{"turned box reaches its corner", kUnitBox, kTurned45, {0.65f, 0.0f}, true},
        PointCase{"turned box misses old corner", kUnitBox, kTurned45, {0.45f, 0.45f}, false},
        PointCase{"rhombus along its long axis", kUnitBox, kShearedRhombus, {1.2f, 0.0f}, true},
        PointCase{"rhombus inside its bounds but outside", kUnitBox, kShearedRhombus, {0.9f, 0.3f}, false},
        PointCase{"rhombus inner point", kUnitBox, kShearedRhombus, {0.5f, 0.3f}, true},
        PointCase{"stretched then turned: tall", kUnitBox, kTurnedStretched, {0.0f, 0.9f}, true},
        PointCase{"stretched then turned: not wide", kUnitBox, kTurnedStretched, {0.9f, 0.0f}, false},
        PointCase{"circle takes the larger scale x", kCircle, kWide, {0.95f, 0.0f}, true},
        PointCase{"circle takes the larger scale y", kCircle, kWide, {0.0f, 0.95f}, true},
        PointCase{"circle beyond the larger scale", kCircle, kWide, {0.0f, 1.05f}, false},
        PointCase{"mirrored circle offset left", kOffsetCircle, kMirrored, {-0.5f, 0.0f}, true},
        PointCase{"mirrored circle offset not right", kOffsetCircle, kMirrored, {0.5f, 0.1f}, false},
        PointCase{"L arm", kL, kPlain, {1.5f, 0.5f}, true},
        PointCase{"L upright", kL, kPlain, {0.5f, 1.5f}, true},
        PointCase{"L notch", kL, kPlain, {1.5f, 1.5f}, false},
        PointCase{"clockwise L turned: upright", kLCw, kTurned90, {-1.5f, 0.5f}, true},
        PointCase{"clockwise L turned: notch", kLCw, kTurned90, {-1.5f, 1.5f}, false},
        PointCase{"mirrored turned L: upright", kL, kMirroredTurned, {-1.5f, -0.5f}, true},
        PointCase{"mirrored turned L: notch", kL, kMirroredTurned, {-1.5f, -1.5f}, false},
        PointCase{"decagon near an edge", ShapeSpec{ShapeSpec::Polygon, {}, 0.0f, Decagon(), {}}, kPlain, {0.93f, 0.0f}, true},
        PointCase{"decagon outside", ShapeSpec{ShapeSpec::Polygon, {}, 0.0f, Decagon(), {}}, kPlain, {1.01f, 0.0f}, false},
        PointCase{"zero-size box holds nothing", kZeroBox, kPlain, {0.0f, 0.0f}, false}),
    [](const ::testing::TestParamInfo<PointCase>& info) {
      // Googletest accepts only letters, digits and underscores in these names, so "box outside"
      // becomes "box_outside". The cast is needed because isalnum is undefined for negative char
      // values.
      std::string name = info.param.label;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

// ---- hit order ----

TEST_F(PhysicsQueryTest, PointHitsGoByDepthThenCreationOrder) {
  // Smaller z comes first, and equal z falls back to the order of creation. In the third case "b"
  // is created first but lies deepest, so it comes last.
  struct Case {
    std::vector<std::pair<std::string, float>> nodes;  // name and world z, in creation order
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {{{"far", 1.0f}, {"near", -1.0f}, {"middle", 0.0f}}, {"near", "middle", "far"}},
      {{{"first", 0.0f}, {"second", 0.0f}, {"third", 0.0f}}, {"first", "second", "third"}},
      {{{"b", 0.5f}, {"a1", -0.5f}, {"a2", -0.5f}}, {"a1", "a2", "b"}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // Each case puts its boxes on the same spot, so leftovers from the case before would turn up
    // in the hits.
    engine.DestroyAllNodes();
    for (const auto& [name, z] : cases[i].nodes) Box(name, {0.0f, 0.0f, z}, {1.0f, 1.0f});
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.1f, 0.1f})), cases[i].expected) << "case " << i;
    // The single query must agree with the head of the full list.
    EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f})->GetNode()->GetName(), cases[i].expected.front());
  }
}

TEST_F(PhysicsQueryTest, DepthOfAParentCountsForTheCollidersNode) {
  Node* back = Node::Create("Back");
  back->SetLocalPosition({0, 0, 2.0f});
  Node* child = Node::Create("child of back", back);
  child->SetLocalPosition({0, 0, -1.0f});  // world z 1
  child->AddComponent<BoxCollider2D>();
  Box("front", {0, 0, 0.5f}, {1, 1});
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"front", "child of back"}));
  // Only the parent moves, yet the order has to flip: depth is the world z at the time of the
  // query, not the child's local z or an earlier value.
  back->SetLocalPosition({0, 0, -2.0f});  // child now at world z -3
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"child of back", "front"}));
}

// ---- rays ----

struct ExpectedHit {
  // For a ray that starts inside a collider the expected distance is 0, the point is the origin
  // and the normal faces against the ray. With no direction at all the normal is zero.
  std::string name;
  float distance;
  Vector2 point;
  Vector2 normal;
};

struct RayCase {
  const char* label;
  Vector2 origin;
  Vector2 direction;
  float distance;
  int32_t mask;
  std::vector<ExpectedHit> expected;
};

TEST_F(PhysicsQueryTest, RaycastAllReportsEveryColliderInOrder) {
  Box("A", {0, 0, 0}, {1, 1}, 0.0f, 8);
  Box("B", {3, 0, 0}, {1, 1}, 0.0f, 10);
  Box("C", {3, 0, -1}, {1, 1}, 0.0f, 10);  // same distance as B, nearer the viewer
  // Its lowest corner is at 3 - 0.707 = 2.293, so rays along y 0 and y 1.5 pass beneath it.
  Box("R", {0, 3, 0}, {1, 1}, 45.0f, 8);   // a diamond
  Circle("O", {6, 0, 0}, 0.5f, 8);
  // Serves twice: as the diamond's half diagonal, and as each component of the unit normal on its
  // slanted faces.
  const float s = std::sqrt(0.5f);
  // The slanted case runs 0.2 above the diamond's centre and meets the left face at x = -(0.707 -
  // 0.2) = -0.507, a distance of 4.493. Direction {2, 0} gives the same distances as {1, 0}, so
  // distance counts world units and not multiples of the direction.
  const std::vector<RayCase> cases = {
      {"along the row", {-5, 0}, {1, 0}, 20.0f, LayerMask::Everything,
       {{"A", 4.5f, {-0.5f, 0}, {-1, 0}}, {"C", 7.5f, {2.5f, 0}, {-1, 0}}, {"B", 7.5f, {2.5f, 0}, {-1, 0}},
        {"O", 10.5f, {5.5f, 0}, {-1, 0}}}},
      {"unnormalised direction", {-5, 0}, {2, 0}, 20.0f, LayerMask::Everything,
       {{"A", 4.5f, {-0.5f, 0}, {-1, 0}}, {"C", 7.5f, {2.5f, 0}, {-1, 0}}, {"B", 7.5f, {2.5f, 0}, {-1, 0}},
        {"O", 10.5f, {5.5f, 0}, {-1, 0}}}},
      {"distance limit", {-5, 0}, {1, 0}, 5.0f, LayerMask::Everything, {{"A", 4.5f, {-0.5f, 0}, {-1, 0}}}},
      {"layer mask", {-5, 0}, {1, 0}, 20.0f, LayerMask::GetMask({10}),
       {{"C", 7.5f, {2.5f, 0}, {-1, 0}}, {"B", 7.5f, {2.5f, 0}, {-1, 0}}}},
      {"origin inside", {0.2f, 0}, {1, 0}, 20.0f, LayerMask::Everything,
       {{"A", 0.0f, {0.2f, 0}, {-1, 0}}, {"C", 2.3f, {2.5f, 0}, {-1, 0}}, {"B", 2.3f, {2.5f, 0}, {-1, 0}},
        {"O", 5.3f, {5.5f, 0}, {-1, 0}}}},
      {"backwards from the right", {10, 0}, {-1, 0}, 20.0f, LayerMask::GetMask({8}),
       {{"O", 3.5f, {6.5f, 0}, {1, 0}}, {"A", 9.5f, {0.5f, 0}, {1, 0}}}},
      {"zero direction is a point query", {3, 0}, {0, 0}, 15.0f, LayerMask::Everything,
       {{"C", 0.0f, {3, 0}, {0, 0}}, {"B", 0.0f, {3, 0}, {0, 0}}}},
      {"slanted face of the diamond", {-5, 3.2f}, {1, 0}, 20.0f, LayerMask::Everything,
       {{"R", 5.0f - (s - 0.2f), {-(s - 0.2f), 3.2f}, {-s, s}}}},
      {"miss", {-5, 1.5f}, {1, 0}, 20.0f, LayerMask::Everything, {}},
  };
  for (const RayCase& c : cases) {
    auto hits = Physics2D::RaycastAll(c.origin, c.direction, c.distance, c.mask);
    // An ASSERT, because the loop below reads both lists by the same index.
    ASSERT_EQ(hits.size(), c.expected.size()) << c.label;
    for (size_t i = 0; i < hits.size(); ++i) {
      const ExpectedHit& e = c.expected[i];
      EXPECT_EQ(hits[i].collider->GetNode()->GetName(), e.name) << c.label << " #" << i;
      EXPECT_NEAR(hits[i].distance, e.distance, 1e-4f) << c.label << " #" << i;
      EXPECT_NEAR(hits[i].point.x, e.point.x, 1e-4f) << c.label << " #" << i;
      EXPECT_NEAR(hits[i].point.y, e.point.y, 1e-4f) << c.label << " #" << i;
      EXPECT_NEAR(hits[i].normal.x, e.normal.x, 1e-4f) << c.label << " #" << i;
      EXPECT_NEAR(hits[i].normal.y, e.normal.y, 1e-4f) << c.label << " #" << i;
    }
    // The single cast must return the head of the list, or a hit that converts to false when the
    // list is empty.
    RaycastHit2D first = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
    EXPECT_EQ(static_cast<bool>(first), !c.expected.empty()) << c.label;
    if (first) {
      EXPECT_EQ(first.collider->GetNode()->GetName(), c.expected.front().name) << c.label;
    }
  }
}

TEST_F(PhysicsQueryTest, SixteenProbeRaysFindTheSurfaceBelowAndBeside) {
  // A landing search: rays in sixteen directions, 20 units, on layers 8 and 10.
  Box("ground", {0, -4, 0}, {30, 1}, 0.0f, 8);
  Box("shelf", {5, 0, 0}, {1, 4}, 0.0f, 10);
  Box("decor", {-5, 0, 0}, {1, 4}, 0.0f, 3);
  int32_t mask = LayerMask::GetMask({8, 10});
  std::vector<std::string> firstHits;
  for (int i = 0; i < 16; ++i) {
    // Steps of 22.5 degrees, counter-clockwise from the right: index 4 is up, 8 is left and 12 is
    // down.
    float a = static_cast<float>(i) * 2.0f * engine::Mathf::PI / 16.0f;
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {std::cos(a), std::sin(a)}, 20.0f, mask);
    firstHits.push_back(hit ? hit.collider->GetNode()->GetName() : "-");
  }
  // Right: the shelf; straight down and the lower slants: the ground; up and left: nothing
  // (the decor is on another layer).
  EXPECT_EQ(firstHits[0], "shelf");
  // Indices 10 and 14 slant down at 45 degrees and meet the ground's top at y -3.5 with x at -3.5
  // and 3.5. The shelf begins at x 4.5, so index 14 reaches the ground first.
  EXPECT_EQ(firstHits[12], "ground");
  EXPECT_EQ(firstHits[10], "ground");
  EXPECT_EQ(firstHits[14], "ground");
  EXPECT_EQ(firstHits[4], "-");
  // This ray runs straight through the decor, so an empty result shows that the mask is applied.
  EXPECT_EQ(firstHits[8], "-");
}

// ---- boxes ----

TEST_F(PhysicsQueryTest, OverlapBoxUsesRealOutlinesAndNearestPoints) {
  Box("Q1", {1.1f, 0, 0}, {1, 1}, 45.0f);     // diamond whose left corner is at x 0.393
  Box("Q2", {1.15f, 0.95f, 0}, {1, 1}, 45.0f);  // its bounds overlap, its outline does not
  Box("Q3", {0.65f, 0, 0}, {0.2f, 0.2f});     // just right of an upright unit box
  Circle("Q4", {0, -0.7f, 0}, 0.3f);          // top at y -0.4
  // The diamond's left corner, 1.1 - 0.707 = 0.393, which is the part of Q1 closest to the centre
  // of the upright box.
  const float corner = 1.1f - std::sqrt(0.5f);
  struct Case {
    const char* label;
    Vector2 centre, size;
    float angle;
    std::vector<std::string> names;
    std::vector<Vector2> points;  // empty: not checked
  };
  // Each point is the place on the collider nearest to the centre of the query box. Upright, the
  // box ends at x 0.5 and misses Q3 at 0.55. Turned, it reaches 0.707 and touches it. In the large
  // case the centre (0.5, 0) lies inside Q1, so the point is the centre itself.
  const std::vector<Case> cases = {
      {"upright", {0, 0}, {1, 1}, 0.0f, {"Q1", "Q4"}, {{corner, 0}, {0, -0.4f}}},
      {"turned", {0, 0}, {1, 1}, 45.0f, {"Q1", "Q3", "Q4"}, {{corner, 0}, {0.55f, 0}, {0, -0.4f}}},
      {"large", {0.5f, 0}, {4, 4}, 0.0f, {"Q1", "Q2", "Q3", "Q4"}, {{0.5f, 0}, {}, {0.55f, 0}, {}}},
      {"empty region", {-5, 0}, {1, 1}, 0.0f, {}, {}},
  };
  for (const Case& c : cases) {
    auto hits = Physics2D::OverlapBoxAll(c.centre, c.size, c.angle);
    EXPECT_EQ(Names(hits), c.names) << c.label;
    for (size_t i = 0; i < hits.size() && i < c.points.size(); ++i) {
      // An entry written as {} equals the zero vector and stands for a point that is not checked,
      // so a nearest point at the origin cannot be expected through this table.
      if (c.points[i] == Vector2()) continue;
      EXPECT_NEAR(hits[i].point.x, c.points[i].x, 1e-3f) << c.label << " " << c.names[i];
      EXPECT_NEAR(hits[i].point.y, c.points[i].y, 1e-3f) << c.label << " " << c.names[i];
      // An overlap has no travel, so its distance is exactly 0.
      EXPECT_EQ(hits[i].distance, 0.0f);
    }
    // A box cast of zero direction is the same query.
    EXPECT_EQ(Names(Physics2D::BoxCastAll(c.centre, c.size, c.angle, {0, 0}, 15.0f)), c.names) << c.label;
  }
}

// A common search pattern: enlarge a box that does not move until it touches something. The half
// size must reach the near surface's top at 2.75 below; sizes 2 and 4 reach 1 and 2, and size 6
// reaches 3. The far surface would need a size of 40.
TEST_F(PhysicsQueryTest, GrowingBoxCastsFindTheNearestSurfaceFirst) {
  Box("near", {0, -3, 0}, {4, 0.5f}, 0.0f, 10);
  Box("far", {0, -20, 0}, {4, 0.5f}, 0.0f, 10);
  int32_t mask = LayerMask::GetMask({10});
  std::string found;
  float size = 0.0f;
  // Stops at the first size that finds anything, so the size kept is the smallest that works.
  for (int s = 2; s <= 100 && found.empty(); s += 2) {
    auto hits = Physics2D::BoxCastAll({0, 0}, {static_cast<float>(s), static_cast<float>(s)}, 0.0f, {0, 0}, 15.0f, mask);
    if (!hits.empty()) {
      found = hits.front().collider->GetNode()->GetName();
      size = static_cast<float>(s);
      EXPECT_NEAR(hits.front().point.y, -2.75f, 1e-4f);  // the surface's top, under the centre
      EXPECT_NEAR(hits.front().point.x, 0.0f, 1e-4f);
    }
  }
  EXPECT_EQ(found, "near");
  EXPECT_EQ(size, 6.0f);
}

TEST_F(PhysicsQueryTest, MovingBoxCastStopsAtTheFirstFace) {
  Box("wall", {0, 0, 0}, {1, 4});
  Box("behind", {4, 0, 0}, {1, 4});
  auto hits = Physics2D::BoxCastAll({-5, 0}, {1, 1}, 0.0f, {1, 0}, 20.0f);
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"wall", "behind"}));
  // Distance is how far the box travels, not how far its centre is from the wall: the front starts
  // at -4.5 and the face is at -0.5, so 4. The second face, at 3.5, gives 8, and the wall does not
  // end the cast.
  EXPECT_NEAR(hits[0].distance, 4.0f, 1e-3f);
  EXPECT_NEAR(hits[0].point.x, -0.5f, 1e-3f);
  EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-3f);
  EXPECT_NEAR(hits[1].distance, 8.0f, 1e-3f);
  // Starting inside the wall: hit at once.
  RaycastHit2D inside = Physics2D::BoxCast({0, 0}, {0.2f, 0.2f}, 0.0f, {1, 0}, 20.0f);
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside.collider->GetNode()->GetName(), "wall");
  EXPECT_EQ(inside.distance, 0.0f);
  // The box spans y 2.5 to 3.5 and the walls end at y 2. The travel of 3 would also stop its front
  // at -1.5, short of the wall.
  EXPECT_TRUE(Physics2D::BoxCastAll({-5, 3}, {1, 1}, 0.0f, {1, 0}, 3.0f).empty());
}

// ---- changes made by code are seen at once ----

TEST_F(PhysicsQueryTest, QueriesSeeTransformAndShapeChangesMadeThisFrame) {
  Node* n = Box("piece", {0, 0, 0}, {1, 1});
  auto* box = n->GetComponent<BoxCollider2D>();
  // Queried once before the changes, so that anything kept from this call would give a wrong
  // answer after them.
  ASSERT_TRUE(Physics2D::OverlapPoint({0, 0}));

  n->SetPosition({10, 0, 0});
  EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
  EXPECT_TRUE(Physics2D::OverlapPoint({10, 0}));

  Node* parent = Node::Create("carrier");
  // The local position is set to zero afterwards, so from here on the node stands exactly where
  // its parent does.
  n->SetParent(parent, false);
  n->SetLocalPosition({0, 0, 0});
  // Moves only the parent; the child's collider has to follow without a frame being run.
  parent->SetPosition({-3, 2, 0});
  EXPECT_TRUE(Physics2D::OverlapPoint({-3, 2}));

  box->SetOffset({2, 0});
  box->SetSize({0.5f, 3});
  EXPECT_FALSE(Physics2D::OverlapPoint({-3, 2}));
  // With the node at (-3, 2) the box is now centred on (-1, 2) and covers x -1.25 to -0.75 and y
  // 0.5 to 3.5.
  EXPECT_TRUE(Physics2D::OverlapPoint({-1, 3.4f}));
  engine::Rect bounds = box->GetBounds();
  EXPECT_NEAR(bounds.x, -1.25f, 1e-5f);
  EXPECT_NEAR(bounds.height, 3.0f, 1e-5f);

  // The same point is queried with the same mask for both layers, so only the layer change can
  // turn the miss into a hit.
  n->SetLayer(9);
  EXPECT_FALSE(Physics2D::OverlapPoint({-1, 3.4f}, LayerMask::GetMask({15})));
  n->SetLayer(15);
  EXPECT_TRUE(Physics2D::OverlapPoint({-1, 3.4f}, LayerMask::GetMask({15})));
}

// The three boxes share one spot at depths 0, 1 and 2, so the lists come out in the order a, b, c,
// and a missing name shows which collider was left out.
TEST_F(PhysicsQueryTest, DisabledInactiveAndDestroyedCollidersAreNotHit) {
  Node* a = Box("a", {0, 0, 0}, {1, 1});
  Node* b = Box("b", {0, 0, 1}, {1, 1});
  Node* c = Box("c", {0, 0, 2}, {1, 1});
  // Two separate ways of switching off: the component alone for a, the whole node for b.
  a->GetComponent<Collider2D>()->SetEnabled(false);
  b->SetActive(false);
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"c"}));
  // The collider's own test must respect the disabled state too, not just the world query.
  EXPECT_FALSE(a->GetComponent<Collider2D>()->OverlapPoint({0, 0}));
  a->GetComponent<Collider2D>()->SetEnabled(true);
  b->SetActive(true);
  // Being switched back on returns both to their places by depth instead of adding them at the
  // end.
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"a", "b", "c"}));
  engine::Object::Destroy(c);
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 3u);  // still there until the frame ends
  engine.RunFrame();
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"a", "b"}));
  // Unlike Destroy above, this takes effect without a frame. Only the component goes, not its
  // node.
  engine::Object::DestroyImmediate(a->GetComponent<Collider2D>());
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"b"}));
}

// Both colliders have the same depth and the same node, so the order in which they were added
// decides.
TEST_F(PhysicsQueryTest, SeveralCollidersOnOneNodeAreHitInComponentOrder) {
  Node* n = Node::Create("double");
  auto* first = n->AddComponent<BoxCollider2D>();
  auto* second = n->AddComponent<CircleCollider2D>();
  second->SetRadius(1.0f);
  auto hits = Physics2D::OverlapPointAll({0, 0});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].Get(), first);
  EXPECT_EQ(hits[1].Get(), second);
  // Only the circle reaches this far.
  hits = Physics2D::OverlapPointAll({0.8f, 0});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].Get(), second);
}

// A point outside is moved to the nearest place on the box, so (5, 0.5) becomes (1, 0.5). A point
// inside is returned as it is and not pushed out to an edge.
TEST_F(PhysicsQueryTest, ClosestPointLiesOnTheOutline) {
  Node* n = Box("box", {0, 0, 0}, {2, 2}, 0.0f);
  auto* box = n->GetComponent<BoxCollider2D>();
  Vector2 p = box->ClosestPoint({5, 0.5f});
  EXPECT_NEAR(p.x, 1.0f, 1e-5f);
  EXPECT_NEAR(p.y, 0.5f, 1e-5f);
  p = box->ClosestPoint({0.2f, 0.3f});
  EXPECT_NEAR(p.x, 0.2f, 1e-6f);
  EXPECT_NEAR(p.y, 0.3f, 1e-6f);
}

TEST_F(PhysicsQueryTest, LayerMaskBits) {
  EXPECT_EQ(LayerMask::GetMask({8, 10}), (1 << 8) | (1 << 10));
  EXPECT_EQ(LayerMask::GetMask({15}), 32768);
  // Layers run from 0 to 31. Numbers outside that range add no bit, which also avoids shifting by
  // a negative count or by the full width of the integer.
  EXPECT_EQ(LayerMask::GetMask({-1, 32}), 0);
  EXPECT_TRUE(LayerMask::Contains(LayerMask::Layer(31), 31));
  // Even the mask with all layers set must not claim to hold a layer that does not exist.
  EXPECT_FALSE(LayerMask::Contains(LayerMask::Everything, 32));
}

// ---- serialised fields ----

class NullLoadContext : public engine::LoadContext {
 public:
  // The fields loaded below are numbers, flags and points, which need neither assets nor
  // references to other nodes, so both overrides can do nothing.
  std::shared_ptr<engine::Asset> LoadAsset(const std::string&, const std::type_info&) override { return nullptr; }
  void DeferNodeRef(const std::string&, std::function<void(Node*)>) override {}
};

// Loads the fields by name as scene data would, then checks them through the getters and also
// through queries, since a loaded value has to reach the collision shape too.
TEST_F(PhysicsQueryTest, FieldsLoadFromDataAndSurviveCloning) {
  Node* n = Node::Create("loaded");
  auto* box = n->AddComponent<BoxCollider2D>();
  NullLoadContext ctx;
  std::string error;
  const engine::TypeInfo& type = BoxCollider2D::StaticType();
  // An ASSERT, because the next line goes through the returned pointer.
  ASSERT_NE(type.FindField("size"), nullptr);
  EXPECT_TRUE(type.FindField("size")->load(*box, nlohmann::json::array({2, 3}), ctx, error)) << error;
  EXPECT_TRUE(type.FindField("offset")->load(*box, nlohmann::json::array({1, 0}), ctx, error)) << error;
  EXPECT_TRUE(type.FindField("isTrigger")->load(*box, true, ctx, error)) << error;
  // Text where a size is expected must be refused, and the getter below shows that the size loaded
  // before is still in place.
  EXPECT_FALSE(type.FindField("size")->load(*box, "wide", ctx, error));
  EXPECT_EQ(box->GetSize(), Vector2(2, 3));
  EXPECT_TRUE(box->IsTrigger());
  // Offset (1, 0) and size (2, 3) cover x 0 to 2 and y -1.5 to 1.5, so this point near the corner
  // is hit only if both fields were applied.
  EXPECT_TRUE(Physics2D::OverlapPoint({1.9f, 1.4f}));

  auto* poly = n->AddComponent<PolygonCollider2D>();
  EXPECT_TRUE(PolygonCollider2D::StaticType().FindField("points")->load(
      *poly, nlohmann::json::parse("[[10,0],[11,0],[10,1]]"), ctx, error))
      << error;
  // The triangle lies at x 10 to 11, well away from the box on the same node, and this point is
  // inside its slanted side.
  EXPECT_TRUE(poly->OverlapPoint({10.2f, 0.2f}));

  Node* copy = n->Clone();
  // Moved away so that original and copy no longer overlap. The copy's box now covers x -20 to -18
  // and its triangle x -10 to -9, so the point queried below can meet only the copied box.
  copy->SetPosition({-20, 0, 0});
  auto* copied = copy->GetComponent<BoxCollider2D>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->GetSize(), Vector2(2, 3));
  EXPECT_TRUE(copied->IsTrigger());
  auto hits = Physics2D::OverlapPointAll({-19.1f, 1.4f});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].Get(), copied);
}

// Needs no engine, so it uses a plain TEST. Summing the signed areas of the pieces finds gaps and
// overlaps alike, as either would move the total away from the known area.
TEST(PolygonDecomposition, PiecesCoverTheAreaWithoutOverlap) {
  struct Case {
    const char* label;
    std::vector<Vector2> points;
    double area;
  };
  std::vector<Vector2> star;
  // Outer corners at radius 2 and inner ones at 0.8 alternate every 36 degrees, so each inner
  // corner points inwards and forces a cut.
  for (int i = 0; i < 10; ++i) {
    float r = (i % 2 == 0) ? 2.0f : 0.8f;
    float a = static_cast<float>(i) * engine::Mathf::PI / 5.0f;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  // Ten triangles from the centre, each with sides 2 and 0.8 around an angle of 36 degrees: about
  // 4.70 in all.
  const double starArea = 10 * 0.5 * 2.0 * 0.8 * std::sin(engine::Mathf::PI / 5.0);
  // The twelve-sided shape is convex but has more than eight corners, so it must be cut as well;
  // its area is 12 * 0.5 * sin(30 degrees) = 3. The last two inputs enclose nothing and must add
  // up to 0.
  const std::vector<Case> cases = {
      {"L", kLShape, 3.0},
      {"clockwise L", kLShapeClockwise, 3.0},
      {"star", star, starArea},
      {"twelve-sided convex", [] {
         std::vector<Vector2> p;
         for (int i = 0; i < 12; ++i) {
           float a = static_cast<float>(i) * engine::Mathf::PI / 6.0f;
           p.push_back({std::cos(a), std::sin(a)});
         }
         return p;
       }(), 3.0},
      {"repeated and straight points", {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, 4.0},
      {"too few points", {{0, 0}, {1, 1}}, 0.0},
      {"flat", {{0, 0}, {1, 0}, {2, 0}}, 0.0},
  };
  for (const Case& c : cases) {
    auto pieces = engine::detail::DecomposePolygon(c.points, 8);
    double total = 0.0;
    for (const auto& piece : pieces) {
      EXPECT_LE(piece.size(), 8u) << c.label;
      double a = 0.0;
      for (size_t i = 0; i < piece.size(); ++i) {
        const Vector2& p = piece[i];
        const Vector2& q = piece[(i + 1) % piece.size()];
        // The shoelace formula: the cross products around the outline add up to twice the area,
        // positive when it runs counter-clockwise. The clockwise L must therefore come out as
        // pieces turned the other way.
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
        // Convex and counter-clockwise: every corner turns left.
        const Vector2& r = piece[(i + 2) % piece.size()];
        // The cross product of the edges p to q and q to r, positive for a left turn. The small
        // negative bound lets three corners in a straight line pass despite rounding.
        double turn = (static_cast<double>(q.x) - p.x) * (static_cast<double>(r.y) - q.y) -
                      (static_cast<double>(q.y) - p.y) * (static_cast<double>(r.x) - q.x);
        EXPECT_GT(turn, -1e-9) << c.label;
      }
      total += a * 0.5;
    }
    EXPECT_NEAR(total, c.area, 1e-4) << c.label;
  }
}

}  // namespace
