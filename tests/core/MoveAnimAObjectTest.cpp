// The travelling marker: it fades in at the first point, moves along the points, fades out
// at the last and is gone.
#include "core/MoveAnimAObject.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "tests/core/CoreTest.h"

namespace {

using core::MoveAnimAObject;
using engine::Node;
using engine::Ref;

// Frames of 0.125 s: alpha steps of 0.125 (8 frames a fade), and at speed 2 moves of 0.25.
class MoveAnimAObjectTest : public coretest::CoreEngineTest {
 protected:
  // The step of 0.125 is a power of two, so the sums of alpha and distance come out exact and each
  // stage ends on a predictable frame.
  void Configure(engine::EngineOptions& options) override { options.fixedDeltaTime = 0.125f; }
  // Builds a marker parked at (5, 5, 0.3), a position none of the tests use as a point, so a node
  // that was never placed is easy to tell from one that was. Each call overwrites `node`, so a
  // test that makes two markers has to keep the first pointer itself. Without a renderer,
  // `renderer` keeps its former value.
  MoveAnimAObject* Make(const std::vector<engine::Vector3>& points, bool withRenderer = true) {
    node = Node::Create("Marker");
    node->SetLocalPosition({5.0f, 5.0f, 0.3f});
    if (withRenderer) renderer = node->AddComponent<engine::SpriteRenderer>();
    auto* m = node->AddComponent<MoveAnimAObject>();
    m->speed = 2.0f;
    m->SetPoints(points);
    return m;
  }
  Node* node = nullptr;
  engine::SpriteRenderer* renderer = nullptr;
};

// The state expected once `frames` frames have run since PlayAnim; `alpha` is checked both on the
// renderer's colour and in the component's own `curAlpha`.
struct MarkerCase {
  int32_t frames;
  float x;
  float y;
  float alpha;
  int32_t stage;
};

class MoveAnimPathTest : public MoveAnimAObjectTest, public ::testing::WithParamInterface<MarkerCase> {};

// Points (0, 0), (1, 0), (1, 0.5): fade in by frame 8, reach (1, 0) at 12 and (1, 0.5) at
// 14, fade out by frame 22.
TEST_P(MoveAnimPathTest, FadesInTravelsAndFadesOut) {
  const MarkerCase& c = GetParam();
  MoveAnimAObject* m = Make({{0, 0, 0}, {1, 0, 0}, {1, 0.5f, 0}});
  m->PlayAnim();
  // PlayAnim itself puts the node on the first point and makes it transparent, so no frame ever
  // shows it at its old place.
  EXPECT_EQ(node->GetLocalPosition(), engine::Vector3(0, 0, 0));
  EXPECT_EQ(renderer->GetColor().a, 0.0f);
  Frames(c.frames);
  const engine::Vector3 p = node->GetLocalPosition();
  EXPECT_NEAR(p.x, c.x, 1e-5f);
  EXPECT_NEAR(p.y, c.y, 1e-5f);
  // The z of 0.3 given in Make is gone: the points set all three coordinates.
  EXPECT_EQ(p.z, 0.0f);
  EXPECT_NEAR(renderer->GetColor().a, c.alpha, 1e-5f);
  EXPECT_NEAR(m->curAlpha, c.alpha, 1e-5f);
  EXPECT_EQ(m->stage, c.stage);
  EXPECT_TRUE(m->isPlay);
}

// The cases sit on the stage borders. At frame 8 alpha reaches 1 and the stage is already 1, yet
// the node has not moved; at frame 10 two moves of 0.25 give x = 0.5. Frame 21 is the last that
// can be read, since the node is gone after frame 22.
INSTANTIATE_TEST_SUITE_P(Frames, MoveAnimPathTest,
                         ::testing::Values(MarkerCase{1, 0, 0, 0.125f, 0}, MarkerCase{4, 0, 0, 0.5f, 0},
                                           MarkerCase{8, 0, 0, 1.0f, 1}, MarkerCase{10, 0.5f, 0, 1.0f, 1},
                                           MarkerCase{12, 1.0f, 0, 1.0f, 1}, MarkerCase{13, 1.0f, 0.25f, 1.0f, 1},
                                           MarkerCase{14, 1.0f, 0.5f, 1.0f, 2}, MarkerCase{18, 1.0f, 0.5f, 0.5f, 2},
                                           MarkerCase{21, 1.0f, 0.5f, 0.125f, 2}));

TEST_F(MoveAnimAObjectTest, IsDestroyedAfterFadingOut) {
  MoveAnimAObject* m = Make({{0, 0, 0}, {1, 0, 0}, {1, 0.5f, 0}});
  m->PlayAnim();
  // The raw `node` pointer cannot tell that its object has been destroyed, but the Ref turns
  // false, so the end is checked through it.
  Ref<Node> ref = node;
  Frames(21);
  ASSERT_TRUE(ref);
  Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(MoveAnimAObjectTest, OnePointOrNoRendererPlaysNothing) {
  MoveAnimAObject* one = Make({{1, 1, 0}});
  one->PlayAnim();
  EXPECT_FALSE(one->isPlay);
  // The next Make replaces `node`, so the first marker is remembered here for the position check
  // below.
  Node* first = node;
  MoveAnimAObject* bare = Make({{0, 0, 0}, {1, 0, 0}}, false);
  bare->PlayAnim();
  EXPECT_FALSE(bare->isPlay);
  // Thirty frames are more than the 22 of a full run on the three-point path, so a marker that had
  // started would have left (5, 5, 0.3).
  Frames(30);
  EXPECT_EQ(first->GetLocalPosition(), engine::Vector3(5.0f, 5.0f, 0.3f));
  EXPECT_EQ(node->GetLocalPosition(), engine::Vector3(5.0f, 5.0f, 0.3f));
}

TEST_F(MoveAnimAObjectTest, PlayAnimRestartsFromTheFirstPoint) {
  MoveAnimAObject* m = Make({{0, 0, 0}, {2, 0, 0}});
  m->PlayAnim();
  Frames(10);  // faded in, half a unit along
  ASSERT_EQ(m->stage, MoveAnimAObject::STAGE_MOVE);
  m->PlayAnim();
  EXPECT_EQ(m->stage, MoveAnimAObject::STAGE_FADE_IN);
  // The index names the point being travelled to; the node already stands on point 0, so a restart
  // begins with 1.
  EXPECT_EQ(m->curPointIndex, 1);
  EXPECT_EQ(node->GetLocalPosition(), engine::Vector3(0, 0, 0));
  EXPECT_EQ(renderer->GetColor().a, 0.0f);
}

}  // namespace
