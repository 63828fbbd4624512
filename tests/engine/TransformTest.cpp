/*
 * Checks how a node's world position, angle and scale follow from its own local values and those
 * of its ancestors, and how the node tree handles reparenting and lookups. Each test builds a
 * small tree, changes it and reads it back at once, without running a frame, so changes have to
 * show immediately. A child's world position is worked out by scaling its local position by the
 * parent, then turning it, then adding the parent's position. Angles are in degrees, about the z
 * axis.
 */
#include <gtest/gtest.h>

#include "engine/Node.h"
#include "tests/support/EngineTest.h"

using engine::Node;
using engine::Vector3;

namespace {

class TransformTest : public testsupport::EngineTest {};

// Compares with a small tolerance, since turning a point goes through sine and cosine and seldom
// gives exact values. The label is printed on failure to tell which table row or step it was.
void ExpectNear(const Vector3& got, const Vector3& expected, const char* what) {
  EXPECT_NEAR(got.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(got.z, expected.z, 1e-4f) << what;
}

}  // namespace

TEST_F(TransformTest, ChildUnderMirroredScaledRotatedParents) {
  struct Case {
    const char* what;
    Vector3 parentPos;
    float parentAngle;
    Vector3 parentScale;
    Vector3 childLocal;
    Vector3 expectedWorld;
  };
  // The "mirrored and turned" row fixes the order: (1, 0) scaled by -1 is (-1, 0), and a quarter
  // turn makes it (0, -1). Turning first would give (0, 1). In the last row z is scaled too: -5 +
  // 2 * 0.5 = -4.
  const Case cases[] = {
      {"plain offset", {1, 2, 0}, 0, {1, 1, 1}, {3, 4, -1}, {4, 6, -1}},
      {"mirrored by x scale -1", {0, 0, 0}, 0, {-1, 1, 1}, {2, 1, 0}, {-2, 1, 0}},
      {"non-uniform scale", {1, 0, 0}, 0, {2, 3, 1}, {1, 1, 0}, {3, 3, 0}},
      {"quarter turn", {0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
      {"mirrored and turned", {0, 0, 0}, 90, {-1, 1, 1}, {1, 0, 0}, {0, -1, 0}},
      {"z scales with parent z", {0, 0, -5}, 0, {1, 1, 2}, {0, 0, 0.5f}, {0, 0, -4}},
  };
  for (const Case& c : cases) {
    Node* parent = Node::Create("Parent");
    parent->SetLocalTransform(c.parentPos, {0, 0, c.parentAngle}, c.parentScale);
    Node* child = Node::Create("Child", parent);
    child->SetLocalPosition(c.childLocal);
    ExpectNear(child->GetPosition(), c.expectedWorld, c.what);
    // The way back must undo scale, turn and offset, so it has to return the local position put
    // in. This needs parent scales without a zero, as in every row here.
    ExpectNear(parent->InverseTransformPoint(child->GetPosition()), c.childLocal, c.what);
    engine::Object::DestroyImmediate(parent);
  }
}

TEST_F(TransformTest, WorldChangesReachDescendants) {
  Node* a = Node::Create("A");
  Node* b = Node::Create("B", a);
  Node* c = Node::Create("C", b);
  c->SetLocalPosition({1, 0, 0});
  // The world position is read before each change to an ancestor, so a value kept from an earlier
  // read would show up as stale. After the scale on b it is 10 + (-2 * 1) = 8.
  EXPECT_FLOAT_EQ(c->GetPosition().x, 1);
  a->SetLocalPosition({10, 0, 0});
  EXPECT_FLOAT_EQ(c->GetPosition().x, 11);
  b->SetLocalScale({-2, 1, 1});
  EXPECT_FLOAT_EQ(c->GetPosition().x, 8);
  c->SetPosition({0, 5, 0});
  EXPECT_FLOAT_EQ(c->GetLocalPosition().x, 5);  // (0 - 10) / -2
  EXPECT_FLOAT_EQ(c->GetPosition().y, 5);
}

TEST_F(TransformTest, ReparentKeepingOrNotKeepingTheWorld) {
  Node* from = Node::Create("From");
  from->SetLocalTransform({1, 1, 0}, {0, 0, 30}, {2, 2, 1});
  Node* to = Node::Create("To");
  to->SetLocalTransform({-3, 0, -1}, {0, 0, 10}, {0.5f, 0.5f, 1});
  Node* item = Node::Create("Item", from);
  item->SetLocalTransform({1, 0, 0}, {0, 0, 15}, {1, 1, 1});

  Vector3 world = item->GetPosition();
  float worldAngle = item->GetEulerAngles().z;
  // Keeping the world means new local values: the world angle of 30 + 15 = 45 becomes 35 under a
  // parent turned by 10, and the world scale of 2 becomes a local 4 under a parent scaled by 0.5.
  item->SetParent(to, true);
  ExpectNear(item->GetPosition(), world, "kept position");
  EXPECT_NEAR(item->GetEulerAngles().z, worldAngle, 1e-3f);
  EXPECT_NEAR(item->GetLossyScale().x, 2.0f, 1e-5f);
  EXPECT_EQ(item->GetParent(), to);
  EXPECT_EQ(to->GetChildCount(), 1);
  EXPECT_EQ(from->GetChildCount(), 0);

  // With false the local values stay as they are, so the item still has the local position it was
  // given under the other parent, and its world position moves.
  item->SetParent(from, false);
  ExpectNear(item->GetLocalPosition(), to->InverseTransformPoint(world), "local kept");
  item->SetParent(nullptr, true);
  EXPECT_EQ(item->GetParent(), nullptr);
}

TEST_F(TransformTest, EulerZReadsBackNormalised) {
  Node* n = Node::Create("N");
  // Pairs of the angle set and the angle read back, which lies from 0 up to but not including 360.
  // So 725 loses two full turns and gives 5, and -90 gives 270.
  const float cases[][2] = {{-90, 270}, {360, 0}, {725, 5}, {-720, 0}, {359.5f, 359.5f}};
  for (const auto& c : cases) {
    n->SetLocalEulerAngles({0, 0, c[0]});
    EXPECT_FLOAT_EQ(n->GetLocalEulerAngles().z, c[1]) << c[0];
  }
}

TEST_F(TransformTest, ReparentUnderOwnDescendantIsRefused) {
  Node* a = Node::Create("A");
  Node* b = Node::Create("B", a);
  // Accepting this would make a loop of parents, and a walk up or down the tree would not end. The
  // call leaves both links as they were.
  a->SetParent(b);
  EXPECT_EQ(a->GetParent(), nullptr);
  EXPECT_EQ(b->GetParent(), a);
}

TEST_F(TransformTest, FindByNameAndPathAndSiblingOrder) {
  Node* root = Node::Create("Root");
  Node* body = Node::Create("Body", root);
  Node* hand = Node::Create("LeftHand", body);
  Node* other = Node::Create("Other", root);
  // Find follows a path that starts at the node's children, while FindChild looks at direct
  // children alone. FindInScene takes either a bare name at any depth or a path from a root node.
  EXPECT_EQ(root->Find("Body/LeftHand"), hand);
  EXPECT_EQ(root->Find("Body/Missing"), nullptr);
  EXPECT_EQ(root->FindChild("LeftHand"), nullptr);
  EXPECT_EQ(Node::FindInScene("LeftHand"), hand);
  EXPECT_EQ(Node::FindInScene("Root/Body/LeftHand"), hand);
  // Only Body is switched off, yet LeftHand is no longer found by name, because a node under an
  // inactive parent counts as inactive too.
  body->SetActive(false);
  EXPECT_EQ(Node::FindInScene("LeftHand"), nullptr);
  EXPECT_EQ(root->Find("Body/LeftHand"), hand);  // paths see inactive nodes

  EXPECT_EQ(other->GetSiblingIndex(), 1);
  other->SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0), other);
  EXPECT_EQ(body->GetSiblingIndex(), 1);
  std::vector<std::string> names;
  // Visits a parent before its children, and the children in sibling order. The last argument
  // includes inactive nodes; with false an inactive node is left out together with everything
  // below it, so LeftHand goes with Body.
  root->ForEachInHierarchy([&](Node* n) { names.push_back(n->GetName()); }, true);
  EXPECT_EQ(names, (std::vector<std::string>{"Root", "Other", "Body", "LeftHand"}));
  names.clear();
  root->ForEachInHierarchy([&](Node* n) { names.push_back(n->GetName()); }, false);
  EXPECT_EQ(names, (std::vector<std::string>{"Root", "Other"}));
}
