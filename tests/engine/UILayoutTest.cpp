// Rectangle layout: anchors, pivot, size and anchored position placed on screen at several
// screen sizes with a canvas that scales to a 1280 x 720 reference.
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "tests/engine/UITestFixture.h"

namespace engine::uitest {
namespace {

// Checks where rectangles land on screen after anchors, pivot, size and canvas scale have been
// applied, and how points convert between world, screen and local space. Each row of the table
// gives one rectangle's settings and its expected place at three screen sizes; the other tests
// follow a single node through a resize, a move or a new parent. Rectangles are written as
// lower-left corner, width and height, with y going up. Every test calls Start before it makes
// nodes, because Start replaces the 200 x 100 engine from SetUp.
struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  // Expected screen rectangles at 1280x720, 2560x1440 and 1280x960 (width matched).
  Rect at720, at1440, at960;
};

// The position is the offset of the pivot from the anchor, and the size is added to the span
// between the anchors. First row at 1280 x 720: the pivot is at (1280 - 10, 720 - 20) = (1270,
// 700), and the pivot (1, 1) puts the corner at (1170, 650). At 2560 x 1440 everything doubles. At
// 1280 x 960 the scale stays 1 and the canvas is 960 units high, so y = 960 - 20 - 50 = 890. In
// the stretched row the width is 1280 - 40 = 1240.
const LayoutCase kCases[] = {
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50},
     {1170, 650, 100, 50}, {2340, 1300, 200, 100}, {1170, 890, 100, 50}},
    {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40},
     {20, 20, 1240, 680}, {40, 40, 2480, 1360}, {20, 20, 1240, 920}},
    {"centre, offset right", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {200, 100},
     {640, 310, 200, 100}, {1280, 620, 400, 200}, {640, 430, 200, 100}},
    {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50},
     {10, 10, 50, 50}, {20, 20, 100, 100}, {10, 10, 50, 50}},
    {"bottom strip, pivot top", {0, 0}, {1, 0}, {0.5f, 1}, {0, 80}, {0, 80},
     {0, 0, 1280, 80}, {0, 0, 2560, 160}, {0, 0, 1280, 80}},
    {"right half, pivot left", {0.5f, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0},
     {640, 0, 640, 720}, {1280, 0, 1280, 1440}, {640, 0, 640, 960}},
};

class UILayoutTest : public UIFixture {};

TEST_F(UILayoutTest, AnchorsAndPivotPlaceRectanglesAtEveryScreenSize) {
  struct Size {
    int32_t w, h;
  };
  const Size sizes[] = {{1280, 720}, {2560, 1440}, {1280, 960}};
  for (int32_t s = 0; s < 3; ++s) {
    // Each size gets its own engine and nodes; the pointers in `rects` are good only until the
    // next Start.
    Start(sizes[s].w, sizes[s].h);
    Node* canvasNode = Node::Create("Canvas");
    auto* canvas = canvasNode->AddComponent<Canvas>();
    canvas->SetReferenceResolution({1280, 720});
    // 0 matches the width alone, so the scale is 1, 2 and 1 for the three sizes; the extra height
    // of the third makes the canvas taller, not larger in scale.
    canvas->SetMatchWidthOrHeight(0.0f);
    std::vector<RectTransform*> rects;
    for (const LayoutCase& c : kCases) {
      Node* n = Node::Create(c.name, canvasNode);
      auto* rt = n->AddComponent<RectTransform>();
      rt->SetAnchorMin(c.anchorMin);
      rt->SetAnchorMax(c.anchorMax);
      rt->SetPivot(c.pivot);
      rt->SetSizeDelta(c.sizeDelta);
      rt->SetAnchoredPosition(c.anchoredPosition);
      // Kept in the order of kCases, so that one index serves both below.
      rects.push_back(rt);
    }
    // A child of the corner rectangle, at its lower-left corner plus (5, 5).
    Node* child = Node::Create("child", rects[0]->GetNode());
    // Place anchors at the parent's lower-left corner, whatever the parent's own pivot, which is
    // (1, 1) here.
    RectTransform* childRect = Place(child, {5, 5, 10, 10});
    Frame();
    for (size_t i = 0; i < rects.size(); ++i) {
      const Rect expected = s == 0 ? kCases[i].at720 : (s == 1 ? kCases[i].at1440 : kCases[i].at960);
      EXPECT_TRUE(RectNear(rects[i]->GetScreenRect(), expected)) << kCases[i].name << " at " << sizes[s].w << "x" << sizes[s].h;
    }
    // Canvas units to pixels: at the second size the child is 10 pixels in from the corner and 20
    // wide.
    const float k = s == 1 ? 2.0f : 1.0f;
    const Rect corner = rects[0]->GetScreenRect();
    EXPECT_TRUE(RectNear(childRect->GetScreenRect(), {corner.x + 5 * k, corner.y + 5 * k, 10 * k, 10 * k}));
  }
}

TEST_F(UILayoutTest, MatchingHeightFitsTheReferenceHeight) {
  Start(1280, 960);
  Node* canvasNode = Node::Create("Canvas");
  auto* canvas = canvasNode->AddComponent<Canvas>();
  canvas->SetReferenceResolution({1280, 720});
  canvas->SetMatchWidthOrHeight(1.0f);
  Frame();
  // Matching the height gives 960 / 720 = 4/3, and the canvas is then 1280 / (4/3) = 960 units
  // wide and 720 high.
  EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 960.0f / 720.0f);
  EXPECT_NEAR(canvas->GetCanvasSize().x, 960.0f, 0.01f);
  EXPECT_NEAR(canvas->GetCanvasSize().y, 720.0f, 0.01f);
  // Half way between the two in log space: sqrt(1 * 4/3).
  canvas->SetMatchWidthOrHeight(0.5f);
  // About 1.1547. It is read without running a frame, so the new match value has to count at once.
  EXPECT_NEAR(canvas->GetScaleFactor(), std::sqrt(960.0f / 720.0f), 1e-4f);
}

TEST_F(UILayoutTest, ResizingKeepsAnchoredPositionsAndMovesTheNodes) {
  Start(1280, 720);
  Node* canvasNode = Node::Create("Canvas");
  canvasNode->AddComponent<Canvas>();
  Node* n = Node::Create("Badge", canvasNode);
  auto* rt = n->AddComponent<RectTransform>();
  rt->SetAnchorMin({1, 1});
  rt->SetAnchorMax({1, 1});
  rt->SetPivot({1, 1});
  rt->SetSizeDelta({100, 50});
  rt->SetAnchoredPosition({-10, -20});
  Frame();
  ASSERT_TRUE(RectNear(rt->GetScreenRect(), {1170, 650, 100, 50}));

  // Game code moves the node by its local position: the anchored position follows...
  n->SetLocalPosition(n->GetLocalPosition() + Vector3(-30, 0, 0));
  EXPECT_NEAR(rt->GetAnchoredPosition().x, -40.0f, 1e-3f);
  // ...and survives a window of another shape.
  Screen::SetResolution(1280, 960, false);
  Frame();
  // The moved offset is kept from the new corner: x = 1280 - 40 - 100 = 1140 and y = 960 - 20 - 50
  // = 890.
  EXPECT_TRUE(RectNear(rt->GetScreenRect(), {1140, 890, 100, 50}));
  EXPECT_NEAR(rt->GetAnchoredPosition().x, -40.0f, 1e-3f);
  EXPECT_NEAR(rt->GetAnchoredPosition().y, -20.0f, 1e-3f);
}

TEST_F(UILayoutTest, WorldPositionsUnderACanvasAreScreenPixels) {
  Start(2560, 1440);
  Node* canvasNode = Node::Create("Canvas");
  canvasNode->AddComponent<Canvas>();  // 1280 x 720 reference: scale 2
  Node* n = Node::Create("Icon", canvasNode);
  auto* rt = Place(n, {100, 50, 20, 20});
  Frame();
  // The pivot is the lower-left corner, so the node's position is that corner in pixels: (100, 50)
  // times 2.
  EXPECT_NEAR(n->GetPosition().x, 200.0f, 1e-3f);
  EXPECT_NEAR(n->GetPosition().y, 100.0f, 1e-3f);
  // Setting a world position moves it on screen by pixels.
  n->SetPosition({400, 300, 0});
  // Seen without another frame. The 20 unit size is 40 pixels, and the anchored position goes back
  // to canvas units: 400 / 2 = 200.
  EXPECT_TRUE(RectNear(rt->GetScreenRect(), {400, 300, 40, 40}));
  EXPECT_NEAR(rt->GetAnchoredPosition().x, 200.0f, 1e-3f);
}

TEST_F(UILayoutTest, ReparentingKeepsTheLocalPlace) {
  Start(1280, 720);
  Node* canvasNode = Node::Create("Canvas");
  canvasNode->AddComponent<Canvas>();
  Node* panel = Node::Create("Panel", canvasNode);
  Place(panel, {100, 100, 400, 300});
  // Built outside the canvas, as a loaded screen is, then put under the panel.
  Node* view = Node::Create("View");
  auto* rt = view->AddComponent<RectTransform>();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  Node* button = Node::Create("Button", view);
  auto* brt = button->AddComponent<RectTransform>();
  brt->SetAnchorMin({1, 0});
  brt->SetAnchorMax({1, 0});
  brt->SetPivot({1, 0});
  brt->SetSizeDelta({50, 20});
  brt->SetAnchoredPosition({-5, 5});
  // With false the view keeps its local settings, so its stretched anchors now take the panel's
  // rectangle. Keeping the world place instead would defeat the layout.
  view->SetParent(panel, false);
  Frame();
  EXPECT_TRUE(RectNear(rt->GetScreenRect(), {100, 100, 400, 300}));
  // The button hangs on the panel's lower-right corner: its right edge is at 100 + 400 - 5 = 495,
  // so x = 495 - 50 = 445, and y = 100 + 5.
  EXPECT_TRUE(RectNear(brt->GetScreenRect(), {445, 105, 50, 20}));
}

TEST_F(UILayoutTest, ScreenPointToLocalPointFollowsScaleAndRotation) {
  Start(1280, 720);
  Node* canvasNode = Node::Create("Canvas");
  canvasNode->AddComponent<Canvas>();
  Node* n = Node::Create("Turned", canvasNode);
  auto* rt = n->AddComponent<RectTransform>();  // centred, pivot in the middle
  rt->SetSizeDelta({100, 40});
  rt->SetAnchoredPosition({100, 0});
  n->SetLocalScale({2, 2, 1});
  n->SetLocalEulerAngles({0, 0, 90});
  Frame();
  // The pivot sits at screen (740, 360); local +x points up the screen, scaled by 2.
  Vector2 local;
  // The point is 20 pixels above the pivot. Turned back by 90 degrees that is +x, and divided by
  // the scale of 2 it is 10.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {740, 380}, nullptr, local));
  EXPECT_NEAR(local.x, 10.0f, 1e-3f);
  EXPECT_NEAR(local.y, 0.0f, 1e-3f);
  // 90 pixels up is local x = 45, inside the half width of 50. Unturned, the rectangle would reach
  // only 40 pixels up.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {740, 450}));
  // 110 pixels to the right is local y = -55, beyond the half height of 20.
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {850, 360}));
  // A zero scale cannot be inverted.
  n->SetLocalScale({0, 0, 1});
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {740, 380}, nullptr, local));
}

TEST_F(UILayoutTest, WorldToScreenPlacesUIOverAWorldObject) {
  Start(1280, 720);
  Node* camNode = Node::Create("Main Camera");
  camNode->SetPosition({0, 0, -6});
  auto* cam = camNode->AddComponent<Camera>();
  // The size is half the view height: 720 pixels / (2 * 3.6 units) = 100.
  cam->SetOrthographicSize(3.6f);  // 100 pixels per unit
  Node* canvasNode = Node::Create("Canvas");
  canvasNode->AddComponent<Canvas>();
  Node* marker = Node::Create("Marker", canvasNode);
  auto* rt = marker->AddComponent<RectTransform>();
  rt->SetSizeDelta({10, 10});
  Frame();
  const Vector2 screen = RectTransformUtility::WorldToScreenPoint(cam, {2.0f, -1.0f, 0.0f});
  // From the screen centre (640, 360), two units right and one down: 640 + 200 and 360 - 100.
  EXPECT_NEAR(screen.x, 840.0f, 0.01f);
  EXPECT_NEAR(screen.y, 260.0f, 0.01f);
  Vector2 local;
  auto* canvasRect = canvasNode->GetComponent<RectTransform>();
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRect, screen, cam, local));
  // The marker is anchored at the canvas centre and the local point counts from there too, so
  // (200, -100) can be used as it is. Half the marker's size of 10 then gives the corner (835,
  // 255).
  rt->SetAnchoredPosition(local);
  EXPECT_TRUE(RectNear(rt->GetScreenRect(), {835, 255, 10, 10}));
}

}  // namespace
}  // namespace engine::uitest
