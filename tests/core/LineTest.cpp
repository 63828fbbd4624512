// The line between two points: its width, its end points following the nodes, and the
// pixels it draws.
#include "core/Line.h"

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Graphics.h"
#include "engine/Image.h"
#include "engine/LineRenderer.h"
#include "engine/Node.h"
#include "tests/core/CoreTest.h"

namespace {

using core::Line;
using engine::Node;

// Places a line component between two nodes on a small headless target, then checks the end points
// it gives its renderer and the pixels that come out. The component works during frames, so each
// change to a node is followed by one before anything is read.
constexpr int32_t kW = 200;
constexpr int32_t kH = 100;

// A 200 × 100 target looking at x −2..2, y −1..1 (50 pixels per unit).
class LineTest : public coretest::CoreEngineTest {
 protected:
  void Configure(engine::EngineOptions& options) override {
    options.width = kW;
    options.height = kH;
  }
  void SetUp() override {
    CoreEngineTest::SetUp();
    ASSERT_TRUE(eng->GetSystem<engine::GraphicsSystem>().InitHeadless(kW, kH));
    Node* cam = Node::Create("Main Camera");
    cam->SetPosition({0.0f, 0.0f, -6.0f});
    auto* c = cam->AddComponent<engine::Camera>();
    c->SetMain(true);
    c->SetOrthographicSize(1.0f);
    rod = Node::Create("Rod");
    rod->SetPosition({-1.5f, 0.0f, 0.0f});
    bait = Node::Create("Bait");
    bait->SetPosition({1.5f, 0.0f, 0.0f});
    Node* n = Node::Create("Line");
    renderer = n->AddComponent<engine::LineRenderer>();
    line = n->AddComponent<Line>();
    line->point1 = rod;
    line->point2 = bait;
  }
  // Screen pixel, y from the bottom.
  engine::Color32 Pixel(int32_t x, int32_t y) {
    // The image has its first row at the top, so y is flipped: 50 from the bottom is row 100 - 1 -
    // 50 = 49.
    return eng->GetSystem<engine::GraphicsSystem>().ReadPixels().GetPixel(x, kH - 1 - y);
  }
  Node* rod = nullptr;
  Node* bait = nullptr;
  engine::LineRenderer* renderer = nullptr;
  Line* line = nullptr;
};

TEST_F(LineTest, DrawsAThinLineBetweenThePoints) {
  Frames(1);
  EXPECT_EQ(line->line.Get(), renderer);
  EXPECT_FLOAT_EQ(renderer->GetStartWidth(), 0.04f);
  EXPECT_FLOAT_EQ(renderer->GetEndWidth(), 0.04f);
  ASSERT_EQ(renderer->GetPositionCount(), 2);
  EXPECT_EQ(renderer->GetPosition(0), rod->GetPosition());
  EXPECT_EQ(renderer->GetPosition(1), bait->GetPosition());
  // Along the line (y = 0 is between rows 49 and 50) and well off it.
  const engine::Color32 on = Pixel(100, 50);
  const engine::Color32 off = Pixel(100, 70);
  EXPECT_GT(on.r + on.g + on.b, 300);
  EXPECT_EQ(off, engine::Color32(0, 0, 0, 255));
  // Column 10 is at about x = -1.8, left of the rod at -1.5.
  EXPECT_EQ(Pixel(10, 50), engine::Color32(0, 0, 0, 255));  // beyond the rod's end
}

TEST_F(LineTest, FollowsThePointsAndKeepsItsLastPlaceWhenOneGoes) {
  Frames(1);
  bait->SetPosition({1.0f, -0.5f, 0.0f});
  Frames(1);
  EXPECT_EQ(renderer->GetPosition(1), engine::Vector3(1.0f, -0.5f, 0.0f));
  engine::Object::Destroy(bait);
  Frames(1);
  // Moved after the bait is gone: with one point missing, neither end is updated, so the start
  // stays at -1.5 as well.
  rod->SetPosition({0.0f, 0.5f, 0.0f});
  Frames(1);
  EXPECT_EQ(renderer->GetPosition(0), engine::Vector3(-1.5f, 0.0f, 0.0f));
  EXPECT_EQ(renderer->GetPosition(1), engine::Vector3(1.0f, -0.5f, 0.0f));
}

// The points are left unset here too, and the new renderer still gets its two positions.
TEST_F(LineTest, MakesItsRendererWhenTheNodeHasNone) {
  Node* n = Node::Create("Rope");
  auto* l = n->AddComponent<Line>();
  Frames(1);
  ASSERT_NE(l->line.Get(), nullptr);
  EXPECT_EQ(l->line->GetPositionCount(), 2);
}

}  // namespace
