// The draggable UI panel: pressed it comes to the top, dragged it follows the finger's
// travel in its parent's rectangle; with a target set it moves that rectangle instead.
#include "core/DragObject.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/UI.h"
#include "engine/UIImage.h"
#include "tests/core/CoreTest.h"

namespace {

using core::DragObject;
using engine::Node;
using engine::Vector2;
using engine::Vector3;

constexpr int32_t kW = 200;
constexpr int32_t kH = 100;

class DragObjectTest : public coretest::CoreEngineTest {
 protected:
  void Configure(engine::EngineOptions& options) override {
    options.width = kW;
    options.height = kH;
  }
  void SetUp() override {
    CoreEngineTest::SetUp();
    ASSERT_TRUE(eng->GetSystem<engine::GraphicsSystem>().InitHeadless(kW, kH));
    input = &eng->GetSystem<engine::InputSystem>();
    Node* canvasNode = Node::Create("Canvas");
    auto* canvas = canvasNode->AddComponent<engine::Canvas>();
    canvas->SetScaleMode(engine::CanvasScaleMode::ConstantPixelSize);
    canvas->SetScaleFactor(1.0f);
    panel = Image(canvasNode, "Panel", engine::Rect(10, 10, 180, 80));
  }
  // A picture anchored at its parent's lower-left corner, at `r` in the parent.
  static Node* Image(Node* parent, const char* name, const engine::Rect& r) {
    Node* n = Node::Create(name, parent);
    auto* rt = n->AddComponent<engine::RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({r.width, r.height});
    rt->SetAnchoredPosition({r.x, r.y});
    n->AddComponent<engine::ui::Image>();
    return n;
  }
  // Screen pixels from the bottom left.
  void Touch(engine::RawTouchKind kind, float x, float y) {
    input->QueueTouch(kind, 1, x, static_cast<float>(kH) - y);
    Frames(1);
  }
  // Presses at `from`, moves through `path`, lifts at the last point.
  void Drag(Vector2 from, const std::vector<Vector2>& path) {
    Touch(engine::RawTouchKind::Down, from.x, from.y);
    for (const Vector2& p : path) Touch(engine::RawTouchKind::Move, p.x, p.y);
    Touch(engine::RawTouchKind::Up, path.back().x, path.back().y);
  }

  engine::InputSystem* input = nullptr;
  Node* panel = nullptr;
};

TEST_F(DragObjectTest, FollowsTheFingerAndComesToTheTop) {
  Node* card = Image(panel, "Card", engine::Rect(20, 20, 40, 30));
  Node* other = Image(panel, "Other", engine::Rect(100, 20, 40, 30));
  card->AddComponent<DragObject>();
  Frames(1);
  const Vector3 start = card->GetLocalPosition();
  // Press inside the card (screen 50, 45), travel 60 right and 15 down in steps.
  Drag({50, 45}, {{56, 45}, {70, 40}, {90, 35}, {110, 30}});
  EXPECT_EQ(card->GetSiblingIndex(), 1);
  EXPECT_EQ(other->GetSiblingIndex(), 0);
  const Vector3 now = card->GetLocalPosition();
  EXPECT_NEAR(now.x - start.x, 60.0f, 1e-3f);
  EXPECT_NEAR(now.y - start.y, -15.0f, 1e-3f);
  EXPECT_EQ(now.z, start.z);
  // The rectangle's layout follows the move: the card shows where it was dragged.
  const engine::Rect onScreen = card->GetComponent<engine::RectTransform>()->GetScreenRect();
  EXPECT_NEAR(onScreen.x, 90.0f, 1e-3f);
  EXPECT_NEAR(onScreen.y, 15.0f, 1e-3f);
}

TEST_F(DragObjectTest, ATargetSetMovesThatRectangle) {
  Node* window = Image(panel, "Window", engine::Rect(20, 10, 100, 60));
  Node* handle = Image(window, "Handle", engine::Rect(0, 40, 100, 20));
  auto* drag = handle->AddComponent<DragObject>();
  ASSERT_EQ(drag->targetObject.Get(), handle->GetComponent<engine::RectTransform>());
  // Set before the node first wakes, as a prefab sets it.
  Node* handle2 = Image(window, "Handle2", engine::Rect(0, 0, 10, 10));
  handle2->SetActive(false);
  auto* drag2 = handle2->AddComponent<DragObject>();
  drag2->targetObject = window->GetComponent<engine::RectTransform>();
  handle2->SetActive(true);
  EXPECT_EQ(drag2->parentRectTransform.Get(), panel->GetComponent<engine::RectTransform>());
  Frames(1);
  const Vector3 windowStart = window->GetLocalPosition();
  const Vector3 handleStart = handle->GetLocalPosition();
  // Drag the small handle (screen 30..40, 20..30): the whole window moves.
  Drag({35, 25}, {{50, 25}, {65, 35}});
  EXPECT_NEAR(window->GetLocalPosition().x - windowStart.x, 30.0f, 1e-3f);
  EXPECT_NEAR(window->GetLocalPosition().y - windowStart.y, 10.0f, 1e-3f);
  EXPECT_EQ(handle->GetLocalPosition(), handleStart);
}

TEST_F(DragObjectTest, APressWithoutMovingLeavesItInPlace) {
  Node* card = Image(panel, "Card", engine::Rect(20, 20, 40, 30));
  card->AddComponent<DragObject>();
  Frames(1);
  const Vector3 start = card->GetLocalPosition();
  Touch(engine::RawTouchKind::Down, 50, 45);
  Touch(engine::RawTouchKind::Up, 50, 45);
  EXPECT_EQ(card->GetLocalPosition(), start);
}

TEST_F(DragObjectTest, WithoutAParentRectangleItIgnoresThePointer) {
  Node* loose = Node::Create("Loose");
  auto* drag = loose->AddComponent<DragObject>();
  EXPECT_FALSE(drag->targetObject);
  engine::PointerEventData data;
  data.position = {10, 10};
  drag->OnPointerDown(data);
  drag->OnDrag(data);
  EXPECT_EQ(loose->GetLocalPosition(), Vector3());
}

}  // namespace
