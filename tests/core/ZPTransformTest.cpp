// One-coordinate setters on nodes and sprite colours, null-safety, and the triangle wave.
#include "core/ZPTransform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/MathUtil.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "tests/core/CoreTest.h"

namespace {

using core::ZPTransform;
using engine::Color;
using engine::Color32;
using engine::Node;
using engine::Vector2;
using engine::Vector3;

// Allowed error per axis; positions and angles that pass through a rotation do not come back bit
// for bit.
constexpr float kEps = 1e-4f;

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected) {
  // Axes are compared one by one, so an error of 0.00009 on all three still passes while 0.0002 on
  // a single one fails.
  if (std::abs(actual.x - expected.x) > kEps || std::abs(actual.y - expected.y) > kEps ||
      std::abs(actual.z - expected.z) > kEps) {
    // Carries both vectors, so a failing EXPECT_TRUE prints the numbers and not just "false".
    return ::testing::AssertionFailure() << "got (" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") expected (" << expected.x << ", " << expected.y << ", "
                                         << expected.z << ")";
  }
  return ::testing::AssertionSuccess();
}

class ZPTransformTest : public coretest::CoreEngineTest {};

TEST_F(ZPTransformTest, EveryOperationOnNullDoesNothing) {
  // Overloads are listed separately, because each has a null check of its own to prove.
  const std::function<void()> ops[] = {
      [] { ZPTransform::SetObjectActive(nullptr, false); },
      [] { ZPTransform::SetLocalScaleX(nullptr, 2); },
      [] { ZPTransform::SetLocalScaleY(nullptr, 2); },
      [] { ZPTransform::SetLocalScaleXY(nullptr, 2, 3); },
      [] { ZPTransform::SetLocalScaleXYZ(nullptr, 2, 3, 4); },
      [] { ZPTransform::SetX(nullptr, 1); },
      [] { ZPTransform::SetY(nullptr, 1); },
      [] { ZPTransform::SetZ(nullptr, 1); },
      [] { ZPTransform::SetXY(nullptr, 1, 2); },
      [] { ZPTransform::SetXY(nullptr, Vector2(1, 2)); },
      [] { ZPTransform::SetXYZ(nullptr, Vector3(1, 2, 3)); },
      [] { ZPTransform::SetLocalX(nullptr, 1); },
      [] { ZPTransform::SetLocalY(nullptr, 1); },
      [] { ZPTransform::SetLocalZ(nullptr, 1); },
      [] { ZPTransform::SetLocalXY(nullptr, 1, 2); },
      [] { ZPTransform::SetLocalXY(nullptr, Vector2(1, 2)); },
      [] { ZPTransform::SetLocalXYZ(nullptr, 1, 2, 3); },
      [] { ZPTransform::SetLocalPosition(nullptr, Vector3(1, 2, 3)); },
      [] { ZPTransform::SetLocalRotationZ(nullptr, 45); },
      [] { ZPTransform::SetSpriteColor(nullptr, Color32(1, 2, 3, 4)); },
      [] { ZPTransform::SetSpriteAlpha(nullptr, 0.5f); },
  };
  // There is nothing to compare: the test passes this point if no call crashes.
  for (const auto& op : ops) op();
  // With no node to read, the getter answers the neutral scale 1, not 0.
  EXPECT_FLOAT_EQ(ZPTransform::GetLocalScaleY(nullptr), 1.0f);

  // A node that was destroyed reads null through its Ref.
  engine::Ref<Node> gone = Node::Create("Gone");
  // Destroys at once, without a frame in between, so the very next Get must already return null.
  engine::Object::DestroyImmediate(gone.Get());
  ZPTransform::SetX(gone.Get(), 3);
  EXPECT_FLOAT_EQ(ZPTransform::GetLocalScaleY(gone.Get()), 1.0f);
}

TEST_F(ZPTransformTest, LocalSettersChangeOnlyTheirComponents) {
  struct Case {
    const char* name;
    std::function<void(Node*)> op;
    Vector3 position;
    Vector3 scale;
  };
  // The three components differ within each vector, so a setter that writes the wrong axis or
  // swaps two is caught.
  const Vector3 p0(1, 2, 3), s0(2, 3, 4);
  // Each row gives the whole position and scale expected afterwards, so a change to an untouched
  // component fails too. The scale of -1 must be stored with its sign, as a mirrored node needs
  // it.
  const Case cases[] = {
      {"SetLocalX", [](Node* n) { ZPTransform::SetLocalX(n, 9); }, {9, 2, 3}, s0},
      {"SetLocalY", [](Node* n) { ZPTransform::SetLocalY(n, 9); }, {1, 9, 3}, s0},
      {"SetLocalZ", [](Node* n) { ZPTransform::SetLocalZ(n, 9); }, {1, 2, 9}, s0},
      {"SetLocalXY", [](Node* n) { ZPTransform::SetLocalXY(n, 8, 9); }, {8, 9, 3}, s0},
      {"SetLocalXY vector", [](Node* n) { ZPTransform::SetLocalXY(n, Vector2(8, 9)); }, {8, 9, 3}, s0},
      {"SetLocalXYZ", [](Node* n) { ZPTransform::SetLocalXYZ(n, 7, 8, 9); }, {7, 8, 9}, s0},
      {"SetLocalPosition", [](Node* n) { ZPTransform::SetLocalPosition(n, {7, 8, 9}); }, {7, 8, 9}, s0},
      {"SetLocalScaleX", [](Node* n) { ZPTransform::SetLocalScaleX(n, -1); }, p0, {-1, 3, 4}},
      {"SetLocalScaleY", [](Node* n) { ZPTransform::SetLocalScaleY(n, -1); }, p0, {2, -1, 4}},
      {"SetLocalScaleXY", [](Node* n) { ZPTransform::SetLocalScaleXY(n, 5, 6); }, p0, {5, 6, 4}},
      {"SetLocalScaleXYZ", [](Node* n) { ZPTransform::SetLocalScaleXYZ(n, 5, 6, 7); }, p0, {5, 6, 7}},
  };
  Node* parent = Node::Create("Parent");
  // Makes local and world values differ. Setting local z to 9 must store 9; a setter working in
  // world space would store (9 - 1) / 2 = 4.
  parent->SetLocalTransform({5, 5, 1}, {0, 0, 30}, {2, 2, 2});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh node for each case, so no case starts from the result of another.
    Node* n = Node::Create("Item", parent);
    n->SetLocalTransform(p0, {10, 20, 30}, s0);
    c.op(n);
    EXPECT_TRUE(Near(n->GetLocalPosition(), c.position));
    EXPECT_TRUE(Near(n->GetLocalScale(), c.scale));
    // Rotation is not in the table because no operation in it may change the angles.
    EXPECT_TRUE(Near(n->GetLocalEulerAngles(), {10, 20, 30}));
    engine::Object::DestroyImmediate(n);
  }
  Node* n = Node::Create("Item", parent);
  n->SetLocalScale({2, 3, 4});
  // The local value is 3; the world scale would be 6, as the parent doubles it.
  EXPECT_FLOAT_EQ(ZPTransform::GetLocalScaleY(n), 3.0f);
}

TEST_F(ZPTransformTest, SetLocalRotationZKeepsTheOtherAngles) {
  Node* n = Node::Create("Arm");
  n->SetLocalEulerAngles({10, 20, 30});
  ZPTransform::SetLocalRotationZ(n, 45);
  // The angle is replaced, not added: adding would give 75.
  EXPECT_TRUE(Near(n->GetLocalEulerAngles(), {10, 20, 45}));
  ZPTransform::SetLocalRotationZ(n, -90);
  EXPECT_TRUE(Near(n->GetLocalEulerAngles(), {10, 20, 270}));  // reads back in [0, 360)
}

// Under a parent at (10, 0, 1), turned 90 degrees and scaled by 2, a child at local
// (1, 0, 0.5) sits at world (10, 2, 2).
TEST_F(ZPTransformTest, WorldSettersMoveAChildInWorldSpace) {
  struct Case {
    const char* name;
    std::function<void(Node*)> op;
    Vector3 world;
    Vector3 local;
  };
  // Each row holds the position expected in world space and the local one that must produce it.
  const Case cases[] = {
      // World x maps onto the child's local y through the parent's turn and scale.
      {"SetX", [](Node* n) { ZPTransform::SetX(n, 4); }, {4, 2, 2}, {1, 3, 0.5f}},
      {"SetY", [](Node* n) { ZPTransform::SetY(n, 6); }, {10, 6, 2}, {3, 0, 0.5f}},
      {"SetZ", [](Node* n) { ZPTransform::SetZ(n, 5); }, {10, 2, 5}, {1, 0, 2}},
      {"SetXY", [](Node* n) { ZPTransform::SetXY(n, 4, 6); }, {4, 6, 2}, {3, 3, 0.5f}},
      {"SetXY vector", [](Node* n) { ZPTransform::SetXY(n, Vector2(4, 6)); }, {4, 6, 2}, {3, 3, 0.5f}},
      {"SetXYZ", [](Node* n) { ZPTransform::SetXYZ(n, {4, 6, 5}); }, {4, 6, 5}, {3, 3, 2}},
  };
  Node* parent = Node::Create("Parent");
  // With this parent a child at local (x, y, z) has the world position (10 - 2y, 2x, 1 + 2z).
  // World x = 4 therefore needs local y = (10 - 4) / 2 = 3, and world z = 5 needs local z = (5 -
  // 1) / 2 = 2.
  parent->SetLocalTransform({10, 0, 1}, {0, 0, 90}, {2, 2, 2});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = Node::Create("Child", parent);
    n->SetLocalPosition({1, 0, 0.5f});
    // Checks the starting point first: if the parent's transform were applied differently, the
    // expected values below would mean nothing.
    ASSERT_TRUE(Near(n->GetPosition(), {10, 2, 2}));
    c.op(n);
    // The world check proves that the other world axes stayed put; the local one proves that the
    // parent's turn and scale were undone.
    EXPECT_TRUE(Near(n->GetPosition(), c.world));
    EXPECT_TRUE(Near(n->GetLocalPosition(), c.local));
    engine::Object::DestroyImmediate(n);
  }
}

TEST_F(ZPTransformTest, SetObjectActiveSwitchesTheNode) {
  Node* n = Node::Create("Lamp");
  ZPTransform::SetObjectActive(n, false);
  // Reads the node's own switch, while the check after switching on also needs every ancestor to
  // be active; this node is given no parent.
  EXPECT_FALSE(n->IsActiveSelf());
  ZPTransform::SetObjectActive(n, true);
  EXPECT_TRUE(n->IsActiveInHierarchy());
}

TEST_F(ZPTransformTest, SpriteColourAndAlpha) {
  auto* sr = Node::Create("Cup")->AddComponent<engine::SpriteRenderer>();
  // Bytes become fractions of 255: 51 / 255 = 0.2 and 102 / 255 = 0.4.
  ZPTransform::SetSpriteColor(sr, Color32(255, 51, 0, 102));
  EXPECT_FLOAT_EQ(sr->GetColor().r, 1.0f);
  EXPECT_FLOAT_EQ(sr->GetColor().g, 0.2f);
  EXPECT_FLOAT_EQ(sr->GetColor().b, 0.0f);
  EXPECT_FLOAT_EQ(sr->GetColor().a, 0.4f);
  // Alpha is given as a fraction, not a byte, and must leave red, green and blue as they were.
  ZPTransform::SetSpriteAlpha(sr, 0.75f);
  EXPECT_FLOAT_EQ(sr->GetColor().r, 1.0f);
  EXPECT_FLOAT_EQ(sr->GetColor().g, 0.2f);
  EXPECT_FLOAT_EQ(sr->GetColor().b, 0.0f);
  EXPECT_FLOAT_EQ(sr->GetColor().a, 0.75f);
}

TEST(MathUtil, GetCurveValueIsATriangleWaveOfPeriodFour) {
  struct Case {
    float val;
    float expected;
  };
  // With r the remainder of val by 4, the wave is r up to 1, then 2 - r up to 3, then r - 4. So
  // 401.25 leaves r = 1.25 and gives 0.75, and 7 leaves 3 and gives -1.
  const Case cases[] = {
      {0.0f, 0.0f},  {0.5f, 0.5f},   {1.0f, 1.0f}, {1.5f, 0.5f},   {2.0f, 0.0f},  {2.5f, -0.5f},
      {3.0f, -1.0f}, {3.5f, -0.5f},  {4.0f, 0.0f}, {5.0f, 1.0f},   {7.0f, -1.0f}, {401.25f, 0.75f},
      // A negative argument returns its (negative) remainder.
      {-0.5f, -0.5f}, {-2.0f, -2.0f}, {-3.5f, -3.5f}, {-5.0f, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.val);
    // For negative input the result can leave the range -1 to 1: -3.5 stays -3.5, while -5 leaves
    // the remainder -1.
    EXPECT_NEAR(core::MathUtil::GetCurveValue(c.val), c.expected, 1e-5f);
  }
}

}  // namespace
