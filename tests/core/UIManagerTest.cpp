// The UI manager (view list, hiding the scene, raycasts on its canvas, screen to canvas
// points) and the UI event helper (listeners on buttons, the "BtnRecommend" rule), on the
// engine's canvas and event system with real touches.
#include "core/UIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CameraManager.h"
#include "core/EventObject.h"
#include "core/UIEventSystem.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/UIWidgets.h"
#include "tests/core/CoreTest.h"

namespace {

using core::IView;
using core::UIEventSystem;
using core::UIManager;
using engine::EventTriggerType;
using engine::Node;

// A screen as the UI manager sees it.
class TestView : public core::EventObject, public IView {
 public:
  // A view starts closed. The two answers simply return the fields, so a test sets open by hand
  // before it calls AddView or CloseView.
  explicit TestView(bool hide) : hideScene(hide) {}
  bool IsOpen() const override { return open; }
  bool IsHideScene() const override { return hideScene; }
  bool open = false;
  bool hideScene = false;
};

// A scene with a main camera and the canvas layout the manager expects (1280 × 720, one
// canvas unit per pixel).
class UIManagerTest : public coretest::CoreEngineTest {
 protected:
  // Builds the whole layout before a test first asks for the manager, because the manager looks
  // for the node named "Canvas" when its instance is created.
  void SetUp() override {
    coretest::CoreEngineTest::SetUp();
    mainCamera = Node::Create("Main Camera")->AddComponent<engine::Camera>();
    mainCamera->SetMain(true);
    canvasNode = Node::Create("Canvas");
    canvas = canvasNode->AddComponent<engine::Canvas>();
    // A constant scale of 1 makes canvas units equal to screen pixels, so the rectangles and touch
    // points in the tests can be compared directly.
    canvas->SetScaleMode(engine::CanvasScaleMode::ConstantPixelSize);
    canvas->SetScaleFactor(1.0f);
    Node* layer = Node::Create("UILayer", canvasNode);
    auto* rect = layer->AddComponent<engine::RectTransform>();
    // Anchors from 0 to 1 with no extra size stretch the layer over its whole parent.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    // A camera apart from the main one: hiding the scene shortens the far plane of the main
    // camera.
    uiCamera = Node::Create("UICamera", canvasNode)->AddComponent<engine::Camera>();
    canvas->SetWorldCamera(uiCamera);
    // One frame for the layout, so that positions and sizes are settled when the test begins.
    Frames(1);
  }

  // Asks for the instance anew each time. A stored reference would not survive
  // SingletonRegistry::ResetAll, which one of the tests calls for every case.
  UIManager& Manager() { return UIManager::Instance(); }

  // An image at the rectangle (x, y, w, h) of its parent, from the lower-left corner.
  static engine::ui::Image* MakeImage(Node* parent, const std::string& name, const engine::Rect& r) {
    Node* n = Node::Create(name, parent);
    auto* rt = n->AddComponent<engine::RectTransform>();
    // With both anchors and the pivot in the lower-left corner, position and size are the
    // rectangle itself: {100, 100, 200, 100} covers x from 100 to 300 and y from 100 to 200.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({r.width, r.height});
    rt->SetAnchoredPosition({r.x, r.y});
    return n->AddComponent<engine::ui::Image>();
  }

  // Touches in screen pixels from the bottom-left (the input queue counts from the top).
  void Touch(engine::RawTouchKind kind, float x, float y) {
    // Turns the vertical axis round for the screen height of 720: a touch at y = 150 from the
    // bottom is queued as 570 from the top. The frame that follows lets the event system deliver
    // it.
    eng->GetSystem<engine::InputSystem>().QueueTouch(kind, 1, x, 720.0f - y);
    Frames(1);
  }

  bool SceneHidden() const { return mainCamera->GetFarClipPlane() == UIManager::HIDE_SCENE_FAR; }

  engine::Camera* mainCamera = nullptr;
  Node* canvasNode = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::Camera* uiCamera = nullptr;
};

TEST_F(UIManagerTest, FindsTheCanvasItsLayerAndItsCamera) {
  UIManager& ui = Manager();
  // The manager's canvas field holds the node, while the fixture's canvas is the component. The
  // component is what graphicRaycaster holds.
  EXPECT_EQ(ui.canvas.Get(), canvasNode);
  EXPECT_EQ(ui.uiLayer.Get(), canvasNode->FindChild("UILayer"));
  EXPECT_EQ(ui.uiCamera.Get(), uiCamera);
  EXPECT_EQ(ui.graphicRaycaster.Get(), canvas);
  // The root canvas still covers the screen.
  Frames(1);
  // The middle of 1280 × 720. Creating the manager must not have moved the canvas, and the extra
  // frame gives a wrong position time to show.
  EXPECT_EQ(canvasNode->GetPosition(), engine::Vector3(640.0f, 360.0f, 0.0f));
}

TEST_F(UIManagerTest, AddingAViewPutsItOnTopOnce) {
  TestView a(false), b(false), c(false);
  UIManager& ui = Manager();
  ui.AddView(&a);
  ui.AddView(&b);
  ui.AddView(&c);
  ui.AddView(&a);  // already listed: moves to the top
  ui.AddView(nullptr);
  // The last entry is the top one. Adding a, b, c and then a again gives b, c, a: the view moves
  // and is not listed twice, and the null pointer adds nothing.
  EXPECT_EQ(ui.GetViews(), (std::vector<IView*>{&b, &c, &a}));
  ui.RemoveView(&c);
  ui.RemoveView(&c);  // not listed any more: nothing
  EXPECT_EQ(ui.GetViews(), (std::vector<IView*>{&b, &a}));
  {
    // Ends at the closing brace without a call of RemoveView. The list holds plain pointers, so
    // the manager has to learn of the destruction or GetViews would return a dangling one.
    TestView gone(false);
    ui.AddView(&gone);
    EXPECT_EQ(ui.GetViews().size(), 3u);
  }
  // A destroyed view drops out of the list.
  EXPECT_EQ(ui.GetViews(), (std::vector<IView*>{&b, &a}));

  // A view that the manager cannot track is refused.
  struct Untracked : IView {
    bool IsOpen() const override { return true; }
    bool IsHideScene() const override { return true; }
  } untracked;
  coretest::LogCapture log;
  ui.AddView(&untracked);
  EXPECT_EQ(ui.GetViews().size(), 2u);
  EXPECT_FALSE(SceneHidden());
  EXPECT_TRUE(log.Contains("refused"));
}

TEST_F(UIManagerTest, TheSceneStaysHiddenWhileAnOpenViewAsksForIt) {
  // Close marks the view as closed and tells the manager. Remove takes it off the list while it is
  // still open, and Destroy deletes it without telling the manager first.
  enum class Act { Open, Close, Remove, Destroy };
  struct Step {
    int32_t view;
    Act act;
    bool hidden;  // expected afterwards
  };
  struct Case {
    const char* what;
    std::vector<bool> hides;  // per view: asks to hide the scene
    std::vector<Step> steps;
  };
  // The two orders of closing show that the manager looks at all open views. When view 0 closes
  // first, view 1 still asks for hiding and the scene stays hidden; a single flag cleared by any
  // close would bring it back too early. A plain view on top does not bring the scene back either,
  // so the top view alone does not decide.
  const Case cases[] = {
      {"one hiding view", {true}, {{0, Act::Open, true}, {0, Act::Close, false}}},
      {"two hiding views, closed in opening order",
       {true, true},
       {{0, Act::Open, true}, {1, Act::Open, true}, {0, Act::Close, true}, {1, Act::Close, false}}},
      {"two hiding views, closed in reverse order",
       {true, true},
       {{0, Act::Open, true}, {1, Act::Open, true}, {1, Act::Close, true}, {0, Act::Close, false}}},
      {"a view that does not hide", {false}, {{0, Act::Open, false}}},
      {"a plain view over a hiding one",
       {true, false},
       {{0, Act::Open, true}, {1, Act::Open, true}, {1, Act::Close, true}, {0, Act::Close, false}}},
      // Removing does not check again by itself; the next open or close does.
      {"removed while open",
       {true, false},
       {{0, Act::Open, true}, {1, Act::Open, true}, {0, Act::Remove, true}, {1, Act::Close, false}}},
      {"destroyed while open", {true, false}, {{0, Act::Open, true}, {0, Act::Destroy, true}, {1, Act::Open, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the manager of the previous case together with its list. It has to come before
    // Manager() below, which then creates a new one.
    core::SingletonRegistry::ResetAll();
    // The camera is part of the scene and not a singleton, so its far plane is put back by hand to
    // give each case the same start.
    mainCamera->SetFarClipPlane(core::CameraManager::CAMERA_FAR);
    UIManager& ui = Manager();
    std::vector<std::unique_ptr<TestView>> views;
    // Held by pointer so that a step can destroy one view at a chosen moment while the others keep
    // their addresses, which the manager stores.
    for (bool hide : c.hides) views.push_back(std::make_unique<TestView>(hide));
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      // Null once the view has been destroyed, so a case must not use a view again after its
      // Destroy step.
      TestView* v = views[static_cast<size_t>(s.view)].get();
      switch (s.act) {
        case Act::Open:  // as a screen shows itself: active, then registered on top
          // Set before AddView, which checks at once whether an open view wants the scene hidden.
          // In the same way a closing view clears the flag before CloseView.
          v->open = true;
          ui.AddView(v);
          break;
        case Act::Close:  // as a screen hides itself
          v->open = false;
          ui.CloseView(v);
          break;
        case Act::Remove:
          ui.RemoveView(v);
          break;
        case Act::Destroy:
          views[static_cast<size_t>(s.view)].reset();
          break;
      }
      EXPECT_EQ(SceneHidden(), s.hidden) << "after step " << i;
      EXPECT_EQ(ui.IsSceneHidden(), s.hidden) << "after step " << i;
      // Written as numbers so that a change of the two far plane constants is noticed; SceneHidden
      // compares with the constant and would follow it.
      EXPECT_EQ(mainCamera->GetFarClipPlane(), s.hidden ? 0.1f : 15.0f) << "after step " << i;
    }
  }
}

TEST_F(UIManagerTest, AListenerOnBtnRecommendSwitchesThatNodeOff) {
  struct Case {
    const char* name;
    bool activeAfter;
  };
  // The name must match whole and in the same case: neither the lower-case form nor the longer
  // "BtnRecommend2" switches its node off.
  const Case cases[] = {
      {"BtnRecommend", false},
      {"BtnBack", true},
      {"btnrecommend", true},
      {"BtnRecommend2", true},
  };
  for (const Case& c : cases) {
    Node* node = MakeImage(canvasNode, c.name, {0, 0, 10, 10})->GetNode();
    Node* child = Node::Create("Icon", node);
    coretest::LogCapture log;
    UIEventSystem* events = UIEventSystem::Get(node);
    // Two listeners, so for "BtnRecommend" the second is added to a node that is already off. It
    // must still be counted, which gives 2 below.
    events->AddEventListener(EventTriggerType::PointerDown, [](engine::BaseEventData&) {});
    events->AddEventListener(EventTriggerType::PointerClick, [](engine::BaseEventData&) {});
    EXPECT_EQ(node->IsActiveSelf(), c.activeAfter) << c.name;
    // The node's own flag changes and the child's does not, so the child would come back together
    // with its parent.
    EXPECT_TRUE(child->IsActiveSelf()) << c.name;
    EXPECT_EQ(events->GetTriggerCount(), 2) << c.name;
    EXPECT_TRUE(log.Contains(c.name)) << c.name;
    // The line about switching off must appear for the matching name and be absent for the others.
    EXPECT_EQ(log.Contains("BtnRecommend active: false"), !c.activeAfter) << c.name;
    // All cases use the same place on the canvas, so the node is removed before the next one is
    // built.
    engine::Object::Destroy(node);
  }
}

TEST_F(UIManagerTest, ButtonListenersGetTheTouchesOfTheirNode) {
  // Covers x 100 to 300 and y 100 to 200, so (150, 150) lies on the button and (600, 600) outside
  // it.
  Node* button = MakeImage(canvasNode, "BtnBack", {100, 100, 200, 100})->GetNode();
  std::vector<std::string> got;
  UIEventSystem* events = UIEventSystem::Get(button);
  ASSERT_EQ(UIEventSystem::Get(button), events);  // found, not added again
  EXPECT_EQ(button->GetComponents<UIEventSystem>().size(), 1u);
  EXPECT_EQ(UIEventSystem::Get(nullptr), nullptr);
  const std::pair<EventTriggerType, const char*> kinds[] = {{EventTriggerType::PointerDown, "down"},
                                                            {EventTriggerType::PointerUp, "up"},
                                                            {EventTriggerType::PointerExit, "exit"},
                                                            {EventTriggerType::PointerClick, "click"}};
  for (const auto& [type, label] : kinds) {
    // The label is copied into the listener through an initialiser, because a structured binding
    // cannot be captured by name before C++20. The list is held by reference, so all four
    // listeners write into one sequence and their order can be checked.
    events->AddEventListener(type, [&got, label = std::string(label)](engine::BaseEventData&) { got.push_back(label); });
  }

  struct Case {
    const char* what;
    engine::Vector2 releaseAt;
    std::vector<std::string> expected;
  };
  // The order matters. In a tap the click follows the release, and the exit comes last, when the
  // finger has left the screen. In a slide the exit comes with the move, and the release still
  // goes to the button that was pressed although the finger is elsewhere.
  const Case cases[] = {
      {"a tap", {150, 150}, {"down", "up", "click", "exit"}},
      // Pressed, then slid off before release: no click.
      {"slid off", {600, 600}, {"down", "exit", "up"}},
  };
  for (const Case& c : cases) {
    got.clear();
    Touch(engine::RawTouchKind::Down, 150, 150);
    // For the tap this moves to the point already touched, so both cases run the same steps and
    // differ in the place of release alone.
    Touch(engine::RawTouchKind::Move, c.releaseAt.x, c.releaseAt.y);
    Touch(engine::RawTouchKind::Up, c.releaseAt.x, c.releaseAt.y);
    Frames(1);
    EXPECT_EQ(got, c.expected) << c.what;
  }

  // Cleared listeners hear nothing; clearing a node without the helper adds none.
  UIEventSystem::ClearEvents(button);
  // The helper itself stays on the node and loses its listeners, which is why the old pointer can
  // still be asked.
  EXPECT_EQ(events->GetTriggerCount(), 0);
  got.clear();
  Touch(engine::RawTouchKind::Down, 150, 150);
  Touch(engine::RawTouchKind::Up, 150, 150);
  EXPECT_TRUE(got.empty());
  Node* plain = Node::Create("Plain", canvasNode);
  UIEventSystem::ClearEvents(plain);
  UIEventSystem::ClearEvents(nullptr);
  EXPECT_EQ(plain->GetComponent<UIEventSystem>(), nullptr);
}

TEST_F(UIManagerTest, IsPointerOverUIOnlyForControlsOfItsCanvas) {
  MakeImage(canvasNode, "Btn", {0, 0, 100, 100});
  // Drawn but not a raycast target, so a point on it counts as free. The case at (250, 50) checks
  // this.
  MakeImage(canvasNode, "Deco", {200, 0, 100, 100})->SetRaycastTarget(false);
  Node* hiddenPanel = Node::Create("Panel", canvasNode);
  MakeImage(hiddenPanel, "HiddenBtn", {400, 0, 100, 100});
  // Switched off at the parent: the image below it is active itself but must not be hit at (450,
  // 50).
  hiddenPanel->SetActive(false);
  // A second canvas with a control of its own. The manager asks the raycaster of its own canvas,
  // so (650, 50) is not over its UI.
  Node* otherCanvas = Node::Create("Other");
  auto* other = otherCanvas->AddComponent<engine::Canvas>();
  other->SetScaleMode(engine::CanvasScaleMode::ConstantPixelSize);
  MakeImage(otherCanvas, "OtherBtn", {600, 0, 100, 100});
  // The new images need a frame of layout before a raycast can meet them.
  Frames(1);

  struct Case {
    engine::Vector3 pos;
    const char* top;  // empty: nothing
  };
  // On the square from 0 to 100, x = 99 is inside and 101 outside. The depth in the third value
  // plays no part: -3 gives the same hit as 0.
  const Case cases[] = {
      {{50, 50, 0}, "Btn"},   {{50, 50, -3}, "Btn"},  {{900, 500, 0}, ""}, {{250, 50, 0}, ""},
      {{450, 50, 0}, ""},     {{650, 50, 0}, ""},     {{99, 99, 0}, "Btn"}, {{101, 50, 0}, ""},
  };
  UIManager& ui = Manager();
  for (const Case& c : cases) {
    const bool expected = c.top[0] != '\0';
    EXPECT_EQ(ui.IsPointerOverUI(c.pos), expected) << c.pos.x << ", " << c.pos.y;
    if (expected) {
      ASSERT_FALSE(ui.resultList.empty());
      EXPECT_EQ(ui.resultList.front().node->GetName(), c.top);
    } else {
      // The manager and its list are the same for all cases, so hits of the previous query must
      // have been cleared when the next one finds nothing.
      EXPECT_TRUE(ui.resultList.empty());
    }
    // The event data is filled in for a miss as well as for a hit, and both positions take the
    // point that was asked for.
    EXPECT_EQ(ui.eventData.position, engine::Vector2(c.pos.x, c.pos.y));
    EXPECT_EQ(ui.eventData.pressPosition, engine::Vector2(c.pos.x, c.pos.y));
  }
}

TEST_F(UIManagerTest, SceneToUIPointGivesCanvasCoordinatesAroundItsCentre) {
  struct Case {
    float scale;
    engine::Vector3 screen;
    engine::Vector2 expected;
  };
  // The result is the distance from the middle of the screen divided by the scale. At scale 1,
  // (740, 300) gives 740 - 640 = 100 and 300 - 360 = -60; at scale 2, (1280, 720) gives 640 / 2 =
  // 320 and 360 / 2 = 180. The depth of 5 in one case changes nothing.
  const Case cases[] = {
      {1.0f, {640, 360, 0}, {0, 0}},
      {1.0f, {0, 0, 5}, {-640, -360}},
      {1.0f, {1280, 720, 0}, {640, 360}},
      {1.0f, {740, 300, 0}, {100, -60}},
      {2.0f, {1280, 720, 0}, {320, 180}},
      {2.0f, {0, 360, 0}, {-320, 0}},
  };
  UIManager& ui = Manager();
  for (const Case& c : cases) {
    canvas->SetScaleFactor(c.scale);
    // A frame lets the canvas take over the new scale before the point is converted.
    Frames(1);
    const engine::Vector2 got = ui.SceneToUIPoint(c.screen);
    EXPECT_FLOAT_EQ(got.x, c.expected.x) << "scale " << c.scale << " at " << c.screen.x << ", " << c.screen.y;
    EXPECT_FLOAT_EQ(got.y, c.expected.y) << "scale " << c.scale << " at " << c.screen.x << ", " << c.screen.y;
  }
}

// Without the canvas layout the manager answers safely.
class UIManagerWithoutCanvasTest : public coretest::CoreEngineTest {};

TEST_F(UIManagerWithoutCanvasTest, AnswersNothingOverUIAndStillTracksViews) {
  // Starts before the first call of Instance, since the missing canvas is reported while the
  // manager is being created.
  coretest::LogCapture log;
  UIManager& ui = UIManager::Instance();
  EXPECT_TRUE(log.Contains("no node named 'Canvas'"));
  EXPECT_FALSE(ui.IsPointerOverUI({10, 10, 0}));
  // With no canvas to measure against, the result is the default vector and not the screen point
  // passed in.
  EXPECT_EQ(ui.SceneToUIPoint({10, 10, 0}), engine::Vector2());
  TestView view(true);
  view.open = true;
  ui.AddView(&view);
  // The manager's own answer is asked, not a camera's far plane, since this fixture sets up no
  // camera. Hiding follows the open views even without a canvas.
  EXPECT_TRUE(ui.IsSceneHidden());
  view.open = false;
  ui.CloseView(&view);
  EXPECT_FALSE(ui.IsSceneHidden());
}

}  // namespace
