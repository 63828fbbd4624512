// The scene's touch routing and camera drag through the engine's real touch snapshot:
// fingers and the mouse are queued into the input system, the scene's per-frame steps run
// inside real frames on the test clock, items are found by real point queries.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/CameraManager.h"
#include "core/ClientConfig.h"
#include "core/UIManager.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/UI.h"
#include "engine/UIWidgets.h"
#include "items/framework/BaseItem.h"
#include "scene/Scene.h"
#include "scene/TouchEventData.h"
#include "tests/items/framework/TouchTestSupport.h"

namespace {

using items::BaseItem;
using scene::Scene;
using CameraMoveType = scene::Scene::CameraMoveType;

// The camera starts well inside a map 200 wide, so a normal drag reaches neither edge and its
// target is not cut off. Tests that move the camera in several rounds put it back here at the
// start of each.
constexpr float CAMERA_START_X = 20.0f;
constexpr float SCENE_BORDER = 200.0f;

// Runs the scene's per-frame steps the way the controller forwards them.
class SceneDriver : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(SceneDriver, engine::Behaviour)

 public:
  // The scene's steps run as part of the engine's frames, so queued input takes effect when a test
  // calls Frames, not at the moment it is queued.
  void Update() override { Scene::Instance().Update(); }
  void LateUpdate() override { Scene::Instance().LateUpdate(); }
};

// Counts the touches the scene hands it.
class CountingItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(CountingItem, BaseItem)

 public:
  // Each override counts first and then passes the touch on to BaseItem. The item therefore still
  // drags and drops as a real one does, and the counter shows what the scene delivered, whatever
  // the base class makes of it.
  void TouchDown(scene::TouchEventData& t) override {
    ++downs;
    BaseItem::TouchDown(t);
  }
  void TouchMove(scene::TouchEventData& t) override {
    ++moves;
    BaseItem::TouchMove(t);
  }
  void TouchUp(scene::TouchEventData& t) override {
    ++ups;
    BaseItem::TouchUp(t);
  }
  void TouchUpOnSameItem(scene::TouchEventData& t) override {
    ++sameItemUps;
    BaseItem::TouchUpOnSameItem(t);
  }
  // The counters are not reset anywhere. Tests that loop over cases place a new item in each
  // round, which is why they can expect plain totals such as 1.
  int downs = 0;
  int moves = 0;
  int ups = 0;
  int sameItemUps = 0;
};

// The edit runs after the two flags are set, so it can change them as well as the other fields. It
// is tested first because calling an empty std::function throws.
std::shared_ptr<scene::ItemData> Kind(const std::string& id, bool canDrag, bool canTouch,
                                      const std::function<void(scene::ItemData&)>& edit = {}) {
  return itemtest::MakeKind(id, [&](scene::ItemData& k) {
    k.canDrag = canDrag;
    k.canTouch = canTouch;
    if (edit) edit(k);
  });
}

class SceneTouchTest : public itemtest::TouchTest {
 protected:
  // The base SetUp comes first, since the nodes and the engine systems used here need the engine
  // it prepares. Without the driver node nothing would call the scene's per-frame steps, and
  // without both flags the scene would take no touches.
  void SetUp() override {
    itemtest::TouchTest::SetUp();
    engine::Node::Create("SceneDriver")->AddComponent<SceneDriver>();
    Scene& s = Scene::Instance();
    s.isGameStart = true;
    s.canTouch = true;
    core::CameraManager& cam = core::CameraManager::Instance();
    cam.SetBorder(SCENE_BORDER);
    cam.SetPosition(CAMERA_START_X, core::CameraManager::ORTHOGRAPHIC_SIZE);
    // The shell resizes the drawing target when the screen size is asked for.
    engine::Screen::SetResolutionHandler([this](int32_t w, int32_t h, bool) {
      if (w > 0 && h > 0) eng->GetSystem<engine::GraphicsSystem>().Resize(w, h);
    });
  }
  void TearDown() override {
    // The handler holds a pointer to this fixture and reaches the engine through it, so it is
    // removed before the base class tears down and before the fixture itself ends.
    engine::Screen::SetResolutionHandler(nullptr);
    itemtest::TouchTest::TearDown();
  }

  Scene& S() { return Scene::Instance(); }
  engine::InputSystem& In() { return eng->GetSystem<engine::InputSystem>(); }
  static float CameraX() { return core::CameraManager::Instance().GetPosition().x; }
  static float Height() { return static_cast<float>(engine::Screen::GetHeight()); }
  static float Width() { return static_cast<float>(engine::Screen::GetWidth()); }
  // World units per screen pixel, used to turn a drag in pixels into a camera distance. It depends
  // on the screen size, so it is asked for anew on each call.
  static float UnitsPerPixel() { return core::CameraManager::Instance().GetCamera()->GetUnitsPerPixel(); }

  // Screen pixels (origin bottom left) of a world point.
  static engine::Vector2 ScreenOf(float x, float y) {
    const engine::Vector3 p = core::CameraManager::Instance().GetCamera()->WorldToScreenPoint({x, y, 0.0f});
    return {p.x, p.y};
  }
  // The centre of an item's collider on screen (the model sits 0.5 above the item).
  static engine::Vector2 ScreenOf(const BaseItem* item) {
    // An item placed at y 4 is pressed at world y 4.5. Tests that give world points by hand have
    // to add the same half unit to hit the collider.
    const engine::Vector3 p = item->GetPosition();
    return ScreenOf(p.x, p.y + 0.5f);
  }

  // A raw finger (the engine gives it the lowest free id) at screen pixels from the bottom
  // left; the input queue counts from the top.
  void Finger(engine::RawTouchKind kind, int64_t finger, engine::Vector2 at) {
    // Flips y for the queue: on a screen 720 high, 300 from the bottom is queued as 420 from the
    // top. The height is read at each call, so this also holds after a resize.
    In().QueueTouch(kind, finger, at.x, Height() - at.y);
  }
  void Mouse(bool down, engine::Vector2 at) { In().QueueMouseButton(0, down, at.x, Height() - at.y); }
  void MouseMove(engine::Vector2 at) { In().QueueMouseMotion(at.x, Height() - at.y); }

  CountingItem* PlaceCounting(std::shared_ptr<scene::ItemData> kind, float x, float y) {
    return Place<CountingItem>(std::move(kind), x, y);
  }
};

// The same press, carry and release is played with a finger and with the mouse. Raw finger 7 is
// the only one down, so it gets id 0, and slot 0 of touchEvtDatas is the right one to check in all
// rounds.
TEST_F(SceneTouchTest, APressOnAnItemSelectsItAndHandsItItsTouchesOnce) {
  struct Case {
    const char* what;
    core::PlatformType platform;
    bool mouse;
  };
  const Case cases[] = {
      {"a finger on a device build", core::PlatformType::PC, false},
      // The engine reports the mouse as finger 0; it is handled once.
      {"the mouse on the desktop", core::PlatformType::PC, true},
      {"the mouse on the editor platform", core::PlatformType::Editor, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    core::ClientConfig::PLATFORM = c.platform;
    core::CameraManager::Instance().SetPosition(CAMERA_START_X, core::CameraManager::ORTHOGRAPHIC_SIZE);
    CountingItem* toy = PlaceCounting(Kind("toy", true, false), 20.0f, 4.0f);
    const engine::Vector2 press = ScreenOf(toy);
    // The item was grabbed at its collider's centre, so carrying that point to (22, 6.5) should
    // leave the item itself half a unit lower, at (22, 6).
    const engine::Vector2 carry = ScreenOf(22.0f, 6.5f);

    if (c.mouse) Mouse(true, press); else Finger(engine::RawTouchKind::Down, 7, press);
    Frames(1);
    EXPECT_EQ(toy->downs, 1);
    EXPECT_EQ(S().touchEvtDatas[0].selectItem.Get(), toy);
    EXPECT_TRUE(toy->isDrag);
    // A dragged item holds the camera still.
    EXPECT_EQ(S().clrCameraTouchId, -1);

    if (c.mouse) MouseMove(carry); else Finger(engine::RawTouchKind::Move, 7, carry);
    // The item eases towards the finger rather than jumping there, so it gets 40 frames to arrive
    // and its place is compared with a tolerance.
    Frames(40);
    EXPECT_GE(toy->moves, 1);
    // Held where it was grabbed: the collider's centre under the finger.
    EXPECT_NEAR(toy->GetPosition().x, 22.0f, 1e-2f);
    EXPECT_NEAR(toy->GetPosition().y, 6.0f, 1e-2f);
    EXPECT_EQ(CameraX(), CAMERA_START_X);

    if (c.mouse) Mouse(false, carry); else Finger(engine::RawTouchKind::Up, 7, carry);
    // The second frame gives a doubled release time to show: if the mouse were handled once as a
    // mouse and once as finger 0, the counters would read 2.
    Frames(2);
    EXPECT_EQ(toy->downs, 1);
    EXPECT_EQ(toy->ups, 1);
    EXPECT_FALSE(toy->isDrag);
    EXPECT_EQ(S().touchEvtDatas[0].selectItem.Get(), nullptr);
    // The item is removed, and the camera is set back at the top of the loop, so that the next
    // round's press hits its own item and not this one.
    toy->DestroySelf();
    Frames(1);
  }
}

TEST_F(SceneTouchTest, APressOverAScreenControlIsLeftToTheControlWithItsMoveAndRelease) {
  // The canvas and its nodes are built before the first Instance() call further down. A manager
  // that existed already would have been set up without them.
  ASSERT_EQ(core::UIManager::TryInstance(), nullptr);
  engine::Node* canvasNode = engine::Node::Create("Canvas");
  auto* canvas = canvasNode->AddComponent<engine::Canvas>();
  // At constant pixel size and scale 1, a canvas unit is one screen pixel, so the rectangle below
  // can be given in the pixels the fingers use.
  canvas->SetScaleMode(engine::CanvasScaleMode::ConstantPixelSize);
  canvas->SetScaleFactor(1.0f);
  engine::Node::Create("UILayer", canvasNode)->AddComponent<engine::RectTransform>();
  canvas->SetWorldCamera(engine::Node::Create("UICamera", canvasNode)->AddComponent<engine::Camera>());
  engine::Node* button = engine::Node::Create("Btn", canvasNode);
  auto* rect = button->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({0, 0});
  rect->SetPivot({0, 0});
  rect->SetSizeDelta({200, 200});
  // Anchors and pivot are at the bottom left, so the control covers x 540 to 740 and y 260 to 460.
  // The toy stands at the camera's x and so in the middle of the screen's width, behind the
  // control.
  rect->SetAnchoredPosition({540, 260});
  button->AddComponent<engine::ui::Image>();

  CountingItem* toy = PlaceCounting(Kind("toy", true, false), 20.0f, 4.6f);
  Frames(1);
  const engine::Vector2 press = ScreenOf(toy);
  // Makes sure the press really falls on the control; otherwise the zero counts below could come
  // from a press that simply missed.
  ASSERT_TRUE(core::UIManager::Instance().IsPointerOverUI({press.x, press.y, 0.0f}));

  Finger(engine::RawTouchKind::Down, 1, press);
  Frames(1);
  // The finger leaves the control by going 300 pixels to the left. Who owns a touch is settled at
  // its press, so even out here neither the toy nor the camera may react to the move or to the
  // release.
  Finger(engine::RawTouchKind::Move, 1, {press.x - 300.0f, press.y});
  Frames(30);
  Finger(engine::RawTouchKind::Up, 1, {press.x - 300.0f, press.y});
  Frames(30);
  EXPECT_EQ(toy->downs, 0);
  EXPECT_EQ(toy->moves, 0);
  EXPECT_EQ(toy->ups, 0);
  EXPECT_FALSE(toy->isDrag);
  EXPECT_EQ(CameraX(), CAMERA_START_X);
  EXPECT_EQ(S().clrCameraTouchId, -1);
  EXPECT_EQ(S().cameraMoveType, CameraMoveType::Static);
  EXPECT_NEAR(toy->GetPosition().x, 20.0f, 1e-4f);

  // Beside the control the same drag moves the camera.
  Finger(engine::RawTouchKind::Down, 1, {100.0f, 100.0f});
  Frames(1);
  // The point (100, 100) lies outside the control, so this press is the scene's. The finger goes
  // right, and the ground follows it, which takes the camera to the left.
  Finger(engine::RawTouchKind::Move, 1, {400.0f, 100.0f});
  Frames(30);
  Finger(engine::RawTouchKind::Up, 1, {400.0f, 100.0f});
  Frames(30);
  EXPECT_LT(CameraX(), CAMERA_START_X - 1.0f);
}

TEST_F(SceneTouchTest, ADragOnEmptyGroundMovesTheCameraWhichEasesOntoItsTargetInsideTheMap) {
  struct Case {
    const char* what;
    float fromX, toX;
    float expectedTarget;  // NaN: start + pixels × units per pixel
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"dragged left: the view moves right", 640.0f, 540.0f, nan},
      {"dragged right: the view moves left", 640.0f, 700.0f, nan},
      // Further than the map's left edge allows: the view stops with its left side at 0.
      {"dragged far right", 100.0f, 1200.0f, core::CameraManager::Instance().wSize},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    core::CameraManager::Instance().SetPosition(CAMERA_START_X, core::CameraManager::ORTHOGRAPHIC_SIZE);
    // NaN is not equal to itself, so the marker has to be tested with isnan. The camera goes
    // against the finger: from 640 to 540 the difference is -100, and the target lies 100 pixels'
    // worth of units to the right of the start.
    const float target =
        std::isnan(c.expectedTarget) ? CAMERA_START_X - (c.toX - c.fromX) * UnitsPerPixel() : c.expectedTarget;

    Finger(engine::RawTouchKind::Down, 1, {c.fromX, 300.0f});
    Frames(1);
    // The press alone claims the camera for finger 0, but the view must not move until the finger
    // does.
    EXPECT_EQ(S().clrCameraTouchId, 0);
    EXPECT_EQ(CameraX(), CAMERA_START_X);
    Finger(engine::RawTouchKind::Move, 1, {c.toX, 300.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(S().targetCameraX, target);
    // The first step: the distance ÷ 0.03 per second, at most 80.
    const float d = target - CAMERA_START_X;
    // From a distance of 2.4 units on, the cap of 80 applies and a frame of 1/60 s moves the
    // camera by 1.33. At a distance of 1.2 the speed is 40 and the step 0.67. copysign gives the
    // step the direction of the target.
    const float v = std::min(std::fabs(d) / 0.03f, 80.0f);
    EXPECT_NEAR(CameraX(), CAMERA_START_X + std::copysign(v, d) / 60.0f, 1e-4f);
    EXPECT_EQ(S().cameraMoveType, CameraMoveType::Follow);

    Frames(60);
    // Exact equality is meant: the easing has to finish by landing on the target and going Static,
    // not creep towards it for ever.
    EXPECT_EQ(CameraX(), target);
    EXPECT_EQ(S().cameraMoveType, CameraMoveType::Static);
    // Released at rest: the camera stays.
    Finger(engine::RawTouchKind::Up, 1, {c.toX, 300.0f});
    // By now the camera's speed is 0, so the release has nothing to coast on and just gives the
    // camera free again.
    Frames(30);
    EXPECT_EQ(CameraX(), target);
    EXPECT_EQ(S().clrCameraTouchId, -1);
  }
}

TEST_F(SceneTouchTest, AFlickAboveFifteenCoastsAndStopsUnderTwoAndASlowerOneEasesToItsTarget) {
  struct Case {
    const char* what;
    float dragPixels;   // finger to the left: the camera heads right
    float releaseV;     // the camera speed at release; NaN: what the drag gave
    bool coasts;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"released at 15", 34.0f, 15.0f, false},
      {"released at 16", 34.0f, 16.0f, true},
      {"released at -16", -34.0f, -16.0f, true},
      {"a real fast flick", 100.0f, nan, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    core::CameraManager::Instance().SetPosition(CAMERA_START_X, core::CameraManager::ORTHOGRAPHIC_SIZE);
    Finger(engine::RawTouchKind::Down, 1, {640.0f, 300.0f});
    Frames(1);
    Finger(engine::RawTouchKind::Move, 1, {640.0f - c.dragPixels, 300.0f});
    Frames(1);
    const float target = S().targetCameraX;
    // The speed is overwritten between the drag and the release to hit the limit exactly: 15 still
    // eases to the target, 16 coasts. For the real flick it keeps the value the drag produced.
    if (!std::isnan(c.releaseV)) S().cameraMoveV = c.releaseV;
    const float releaseV = S().cameraMoveV;
    const float releaseX = CameraX();

    Finger(engine::RawTouchKind::Up, 1, {640.0f - c.dragPixels, 300.0f});
    Frames(1);
    // A slow release keeps the target the drag had set, so the camera goes on in Follow and ends
    // exactly there.
    if (!c.coasts) {
      EXPECT_EQ(S().cameraMoveType, CameraMoveType::Follow);
      Frames(60);
      EXPECT_EQ(CameraX(), target);
      EXPECT_EQ(S().cameraMoveType, CameraMoveType::Static);
      continue;
    }
    EXPECT_EQ(S().cameraMoveType, CameraMoveType::Interia);
    // Each frame: the speed loses 2 × Δt of itself, below 20 one more unit; under 2 it stops.
    float v = releaseV;
    float x = releaseX;
    int frames = 0;
    // Replays the coasting by the same rule to predict where it ends. From 16 the speed first
    // drops by 16 × 2/60 to 15.47, then by 1 to 14.47, and x grows by 0.24. The test against 2
    // comes before the extra unit and before the move, so the frame that stops adds no distance.
    // For a negative speed the unit is added, so that it too shrinks towards 0.
    for (;; ++frames) {
      v -= v * (1.0f / 60.0f) * 2.0f;
      if (std::fabs(v) < 20.0f) {
        if (std::fabs(v) < 2.0f) break;
        v += v > 0.0f ? -1.0f : 1.0f;
      }
      x += v / 60.0f;
    }
    // The frame of the release has already taken the first step, so this runs past the predicted
    // stop with some frames to spare. The camera must stand still in them.
    Frames(frames + 5);
    EXPECT_NEAR(CameraX(), x, 1e-3f);
    EXPECT_EQ(S().cameraMoveType, CameraMoveType::Static);
    EXPECT_EQ(S().cameraMoveV, 0.0f);
    // It coasted on past where the finger left it.
    if (releaseV > 0.0f) {
      // A camera that eased would end on the target itself, so half a unit beyond it can only come
      // from coasting.
      EXPECT_GT(CameraX(), target + 0.5f);
    } else {
      EXPECT_LT(CameraX(), target - 0.5f);
    }
  }
}

TEST_F(SceneTouchTest, AnItemDraggedNearAnEdgeScrollsTheCameraAtTheEdgeSpeedAlsoAfterAResize) {
  struct Case {
    const char* what;
    int32_t width, height;
    float share;  // finger x as a share of the width
    bool boxOpen;
    bool scrolls;
    float v;  // units per second
  };
  // The scroll area is a fifth of the width on either side, and the speed is the depth into it in
  // pixels ÷ 25. At 10 % of 1280 that is (128 - 256) / 25 = -5.12, at 90 % it is +5.12. At 1920
  // the same share gives -7.68, and 15 % gives (288 - 384) / 25 = -3.84. An open storage box
  // switches off the right side and leaves the left one working.
  const Case cases[] = {
      {"left edge at 10 %", 1280, 720, 0.1f, false, true, (0.1f * 1280 - 0.2f * 1280) / 25.0f},
      {"right edge at 90 %", 1280, 720, 0.9f, false, true, (0.2f * 1280 - 0.1f * 1280) / 25.0f},
      {"middle", 1280, 720, 0.5f, false, false, 0.0f},
      {"right edge with the storage box open", 1280, 720, 0.9f, true, false, 0.0f},
      {"left edge with the storage box open", 1280, 720, 0.1f, true, true, -5.12f},
      {"left edge after a resize", 1920, 1080, 0.1f, false, true, (0.1f * 1920 - 0.2f * 1920) / 25.0f},
      // 288 pixels: outside the area a 1280 width gives (256), inside the new one (384).
      {"15 % after a resize", 1920, 1080, 0.15f, false, true, (0.15f * 1920 - 0.2f * 1920) / 25.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The size is set before the camera and the finger positions are worked out, as both depend on
    // it. The rounds at 1280 come first, so an area remembered from the old width would fail the
    // last two.
    engine::Screen::SetResolution(c.width, c.height, false);
    core::CameraManager::Instance().SetPosition(CAMERA_START_X, core::CameraManager::ORTHOGRAPHIC_SIZE);
    S().isSBOpen = c.boxOpen;
    CountingItem* toy = PlaceCounting(Kind("toy", true, false), 20.0f, 4.0f);
    Finger(engine::RawTouchKind::Down, 1, ScreenOf(toy));
    Frames(1);
    ASSERT_EQ(toy->downs, 1);
    // The finger keeps the height of the press, so the move goes straight across and just its
    // share of the width decides about scrolling.
    const float y = ScreenOf(toy).y;
    Finger(engine::RawTouchKind::Move, 1, {c.share * Width(), y});
    Frames(1);
    // The start is taken one frame after the move, when the scrolling is already under way. The 30
    // frames that follow then run at an even speed: -5.12 × 30/60 = -2.56 units.
    const float startX = CameraX();
    Frames(30);
    if (c.scrolls) {
      EXPECT_EQ(S().cameraMoveType, CameraMoveType::Uniform);
      // Usually a finger that drags an item leaves the camera alone; at the edge the same finger
      // takes it over, and gives it back on release.
      EXPECT_EQ(S().clrCameraTouchId, 0);
      EXPECT_NEAR(S().cameraMoveV, c.v, 1e-4f);
      EXPECT_NEAR(CameraX() - startX, c.v * 30.0f / 60.0f, 1e-3f);
    } else {
      EXPECT_EQ(S().cameraMoveType, CameraMoveType::Static);
      EXPECT_EQ(S().clrCameraTouchId, -1);
      EXPECT_EQ(CameraX(), startX);
    }
    // The release stops the scrolling.
    Finger(engine::RawTouchKind::Up, 1, {c.share * Width(), y});
    Frames(1);
    // The release needs a frame to be handled, and that frame may still move the camera, so the
    // place to hold is read after it.
    const float releasedX = CameraX();
    Frames(10);
    EXPECT_EQ(S().cameraMoveType, CameraMoveType::Static);
    EXPECT_EQ(CameraX(), releasedX);
    toy->DestroySelf();
    Frames(1);
  }
}

TEST_F(SceneTouchTest, ASecondFingerDoesNotSteerTheCameraWhileTheFirstDoes) {
  Finger(engine::RawTouchKind::Down, 1, {640.0f, 300.0f});
  Frames(1);
  Finger(engine::RawTouchKind::Down, 2, {900.0f, 300.0f});
  Frames(1);
  EXPECT_EQ(S().clrCameraTouchId, 0);
  // Raw fingers 1 and 2 get the ids 0 and 1. Each has its own slot, and just the one that claimed
  // the camera has its flag set.
  EXPECT_TRUE(S().touchEvtDatas[0].canClrCameraMove);
  EXPECT_FALSE(S().touchEvtDatas[1].canClrCameraMove);

  // The second finger's drag changes nothing.
  Finger(engine::RawTouchKind::Move, 2, {500.0f, 300.0f});
  Frames(30);
  EXPECT_EQ(CameraX(), CAMERA_START_X);
  // The first one's does.
  Finger(engine::RawTouchKind::Move, 1, {540.0f, 300.0f});
  Frames(60);
  // 100 pixels to the left, counted from the first finger's own press at 640. The 400 pixels the
  // second finger covered must not be part of it.
  EXPECT_FLOAT_EQ(CameraX(), CAMERA_START_X + 100.0f * UnitsPerPixel());

  // Once the first lifts, a new press of the second takes over.
  Finger(engine::RawTouchKind::Up, 1, {540.0f, 300.0f});
  Frames(1);
  Finger(engine::RawTouchKind::Up, 2, {500.0f, 300.0f});
  Frames(1);
  Finger(engine::RawTouchKind::Down, 3, {700.0f, 300.0f});
  Frames(1);
  // Both earlier fingers are up, so raw finger 3 gets the lowest free id. The 0 here is therefore
  // the new press and not a leftover from the first finger.
  EXPECT_EQ(S().clrCameraTouchId, 0);
  Finger(engine::RawTouchKind::Up, 3, {700.0f, 300.0f});
  Frames(1);
}

TEST_F(SceneTouchTest, APressTakesTheFirstTouchableItemInHitOrderElseTheFirstUntouchableOne) {
  struct Layer {
    const char* id;
    bool touchable;
    int32_t layer;        // 0 scene, 9 storage box
    int32_t scriptType;   // 1 character
  };
  struct Case {
    const char* what;
    std::vector<Layer> frontToBack;
    const char* selected;  // empty: none
  };
  const Case cases[] = {
      {"touchable under an untouchable", {{"cover", false, 0, 0}, {"toy", true, 0, 0}}, "toy"},
      {"touchable over an untouchable", {{"toy", true, 0, 0}, {"table", false, 0, 0}}, "toy"},
      {"only untouchable ones: the first hit", {{"front", false, 0, 0}, {"back", false, 0, 0}}, "front"},
      {"two touchable ones: the front one", {{"front", true, 0, 0}, {"back", true, 0, 0}}, "front"},
      {"a stored non-character is passed over", {{"stored", true, 9, 0}, {"table", false, 0, 0}}, "table"},
      {"a stored non-character alone is not taken", {{"stored", false, 9, 0}}, ""},
      {"a stored character is taken", {{"kid", true, 9, 1}, {"table", false, 0, 0}}, "kid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<CountingItem*> made;
    // A smaller z is nearer to the camera, so the items of a case stand at -0.1, 0 and so on, from
    // front to back. All share one x and y, which makes the press hit the whole pile.
    float z = -0.1f;
    for (const Layer& l : c.frontToBack) {
      // Fixed kinds: the camera check does not care, the hit order is by depth alone.
      CountingItem* item = PlaceCounting(Kind(l.id, false, l.touchable, [&](scene::ItemData& k) {
        k.scriptType = l.scriptType;
      }), 20.0f, 4.0f);
      // Set after placing, so the item stands in the scene like any other and the layer number
      // alone marks it as stored.
      item->archiveData->layer = l.layer;
      item->GetNode()->SetPosition({20.0f, 4.0f, z});
      z += 0.1f;
      made.push_back(item);
    }
    Finger(engine::RawTouchKind::Down, 1, ScreenOf(20.0f, 4.5f));
    Frames(1);
    // Of the items hit, stored ones that are not characters are dropped first. Among the rest the
    // first touchable one wins, and if there is none, the first one. With an untouchable cover
    // over a touchable toy the toy is taken, though the cover is in front.
    const BaseItem* selected = S().touchEvtDatas[0].selectItem.Get();
    const std::string got = selected ? selected->archiveData->itemData->id : "";
    EXPECT_EQ(got, c.selected);
    for (CountingItem* item : made) {
      // The press goes to one item alone; the others in the pile must not hear of it, not even
      // those in front of the selected one.
      EXPECT_EQ(item->downs, item == selected ? 1 : 0) << item->archiveData->itemData->id;
    }
    // A fixed item's tap: released over the same item it gets its tap, then its release.
    Finger(engine::RawTouchKind::Up, 1, ScreenOf(20.0f, 4.5f));
    Frames(1);
    for (CountingItem* item : made) {
      // The tap does not depend on canTouch: an untouchable item that was selected for want of a
      // better one gets its tap and its release as well.
      const int expected = item == selected ? 1 : 0;
      EXPECT_EQ(item->sameItemUps, expected) << item->archiveData->itemData->id;
      EXPECT_EQ(item->ups, expected) << item->archiveData->itemData->id;
      item->DestroySelf();
    }
    Frames(1);
  }
}

TEST_F(SceneTouchTest, AFixedItemReleasedAwayFromItselfGetsNoTap) {
  CountingItem* sign = PlaceCounting(Kind("sign", false, true), 20.0f, 4.0f);
  Finger(engine::RawTouchKind::Down, 1, ScreenOf(sign));
  Frames(1);
  // A fixed item does not hold the camera: the finger steers it too.
  EXPECT_EQ(S().clrCameraTouchId, 0);
  // The finger goes straight up by 200 pixels. With x unchanged the camera it steers has no way to
  // go, so the sign stays where it is on screen and the release surely misses it.
  Finger(engine::RawTouchKind::Move, 1, {ScreenOf(sign).x, ScreenOf(sign).y + 200.0f});
  Frames(1);
  Finger(engine::RawTouchKind::Up, 1, {ScreenOf(sign).x, ScreenOf(sign).y + 200.0f});
  Frames(1);
  // The tap needs the release to hit the item that was pressed. The plain release is sent
  // regardless, so that the item learns that its touch is over.
  EXPECT_EQ(sign->sameItemUps, 0);
  EXPECT_EQ(sign->ups, 1);
}

TEST_F(SceneTouchTest, ReleaseAllTouchEndsEveryDragAsARelease) {
  CountingItem* ball = PlaceCounting(Kind("ball", true, false), 14.0f, 4.0f);
  CountingItem* cup = PlaceCounting(Kind("cup", true, false), 26.0f, 4.0f);
  Finger(engine::RawTouchKind::Down, 1, ScreenOf(ball));
  Finger(engine::RawTouchKind::Down, 2, ScreenOf(cup));
  // Three fingers with the ids 0, 1 and 2: two hold items and so do not claim the camera, the
  // third presses empty ground and steers it. That gives ReleaseAllTouch both kinds of touch to
  // end.
  Finger(engine::RawTouchKind::Down, 3, {640.0f, 600.0f});
  Frames(1);
  Finger(engine::RawTouchKind::Move, 1, ScreenOf(15.0f, 5.0f));
  Finger(engine::RawTouchKind::Move, 3, {600.0f, 600.0f});
  Frames(1);
  ASSERT_TRUE(ball->isDrag);
  ASSERT_TRUE(cup->isDrag);
  ASSERT_EQ(S().clrCameraTouchId, 2);

  // Called directly and checked without running a frame: the items must have their release and the
  // camera must be free when the call returns.
  S().ReleaseAllTouch();
  EXPECT_EQ(ball->ups, 1);
  EXPECT_EQ(cup->ups, 1);
  EXPECT_FALSE(ball->isDrag);
  EXPECT_FALSE(cup->isDrag);
  EXPECT_EQ(S().clrCameraTouchId, -1);
  for (const scene::TouchEventData& data : S().touchEvtDatas) {
    EXPECT_EQ(data.selectItem.Get(), nullptr);
    EXPECT_FALSE(data.canClrCameraMove);
  }
  // The fingers still down move nothing any more, and their real releases change nothing.
  Frames(30);
  // The places are read after 30 frames, once everything let go has come to rest, so any later
  // difference would come from the fingers that are still down.
  const engine::Vector3 ballAt = ball->GetPosition();
  const float cameraAt = CameraX();
  Finger(engine::RawTouchKind::Move, 1, ScreenOf(10.0f, 6.0f));
  Finger(engine::RawTouchKind::Move, 3, {200.0f, 600.0f});
  Frames(30);
  EXPECT_EQ(ball->GetPosition().x, ballAt.x);
  EXPECT_EQ(CameraX(), cameraAt);
  Finger(engine::RawTouchKind::Up, 1, ScreenOf(10.0f, 6.0f));
  Finger(engine::RawTouchKind::Up, 2, ScreenOf(cup));
  Finger(engine::RawTouchKind::Up, 3, {200.0f, 600.0f});
  Frames(1);
  // Still 1: the slots were emptied by ReleaseAllTouch, so the late releases find no item to hand
  // themselves to.
  EXPECT_EQ(ball->ups, 1);
  EXPECT_EQ(cup->ups, 1);
}

TEST_F(SceneTouchTest, FingerIdsAboveElevenAndFramesOfTwelveTouchesAreIgnored) {
  CountingItem* toy = PlaceCounting(Kind("toy", true, false), 20.0f, 4.0f);
  const engine::Vector2 at = ScreenOf(toy);
  // 12 is the first id that is too high, and -1 lies below the range. The id picks the slot in
  // touchEvtDatas, so such a touch has to be turned away before the slot is looked up, in all
  // three phases.
  for (int32_t id : {12, 40, -1}) {
    engine::Touch t;
    t.fingerId = id;
    t.position = at;
    t.phase = engine::TouchPhase::Began;
    // Handed to the scene directly, since the input queue gives out its ids itself, starting from
    // the lowest free one.
    S().TouchDown(t);
    t.phase = engine::TouchPhase::Moved;
    S().TouchMove(t);
    t.phase = engine::TouchPhase::Ended;
    S().TouchUp(t);
  }
  EXPECT_EQ(toy->downs, 0);
  EXPECT_EQ(S().clrCameraTouchId, -1);

  // Twelve fingers at once: the frame is skipped, the finger on the toy included.
  Finger(engine::RawTouchKind::Down, 100, at);
  // The other fingers stand in a row 50 pixels apart, high on the screen and away from the toy, so
  // the toy's counters depend on the first finger alone.
  for (int64_t f = 1; f < 12; ++f) Finger(engine::RawTouchKind::Down, 100 + f, {50.0f * static_cast<float>(f), 650.0f});
  Frames(1);
  ASSERT_EQ(engine::Input::GetTouchCount(), 12);
  // In this second frame the twelve are merely held. The press that was skipped must not be made
  // up for.
  Frames(1);
  EXPECT_EQ(toy->downs, 0);
  EXPECT_EQ(S().clrCameraTouchId, -1);
  for (int64_t f = 0; f < 12; ++f) Finger(engine::RawTouchKind::Up, 100 + f, at);
  // All fingers are up and their ids free again before the next group comes, so that raw finger
  // 200 gets id 0 and the toy's press lands in slot 0.
  Frames(2);

  // Eleven are handled.
  Finger(engine::RawTouchKind::Down, 200, at);
  for (int64_t f = 1; f < 11; ++f) Finger(engine::RawTouchKind::Down, 200 + f, {50.0f * static_cast<float>(f), 650.0f});
  Frames(1);
  // The limit is on the number of touches in a frame: with one fewer than before, the same press
  // on the toy goes through.
  EXPECT_EQ(toy->downs, 1);
  EXPECT_EQ(S().touchEvtDatas[0].selectItem.Get(), toy);
  for (int64_t f = 0; f < 11; ++f) Finger(engine::RawTouchKind::Up, 200 + f, at);
  Frames(1);
  EXPECT_EQ(toy->ups, 1);
}

TEST_F(SceneTouchTest, AnItemWhoseReleaseWasLostInASkippedFrameIsLetGoAtTheFingersNextPress) {
  CountingItem* toy = PlaceCounting(Kind("toy", true, false), 20.0f, 4.0f);
  Finger(engine::RawTouchKind::Down, 100, ScreenOf(toy));
  Frames(1);
  ASSERT_TRUE(toy->isDrag);
  // Eleven more fingers come, then all twelve lift in one skipped frame.
  for (int64_t f = 1; f < 12; ++f) Finger(engine::RawTouchKind::Down, 100 + f, {50.0f * static_cast<float>(f), 650.0f});
  Frames(1);
  // The frame still counts twelve touches while they end, so it is skipped and the toy hears
  // nothing of its release. That is why it is still dragged below although no finger is down.
  for (int64_t f = 0; f < 12; ++f) Finger(engine::RawTouchKind::Up, 100 + f, {50.0f, 650.0f});
  Frames(2);
  EXPECT_TRUE(toy->isDrag);
  EXPECT_EQ(toy->ups, 0);

  // Finger 0's next press, elsewhere: the toy is dropped, not left in the drag plane.
  Finger(engine::RawTouchKind::Down, 300, {100.0f, 100.0f});
  Frames(1);
  // Raw finger 300 gets id 0 and with it the slot that still holds the toy. The toy gets its one
  // release first, then the new press is handled as usual; it hits empty ground and so claims the
  // camera.
  EXPECT_EQ(toy->ups, 1);
  EXPECT_FALSE(toy->isDrag);
  EXPECT_EQ(S().touchEvtDatas[0].selectItem.Get(), nullptr);
  EXPECT_EQ(S().clrCameraTouchId, 0);
}

TEST_F(SceneTouchTest, SimulateTouchDrivesFingerZeroAndNothingRunsBeforeTheSceneStarts) {
  CountingItem* toy = PlaceCounting(Kind("toy", true, false), 20.0f, 4.0f);
  const engine::Vector2 at = ScreenOf(toy);
  // The first argument is the phase: 0 presses, 1 moves, 2 releases, and another number such as 7
  // is ignored. The calls act at once as finger 0, with no frame and no queued input, in pixels
  // from the bottom left.
  S().SimulateTouch(7, at.x, at.y);
  EXPECT_EQ(toy->downs, 0);
  S().SimulateTouch(0, at.x, at.y);
  EXPECT_EQ(toy->downs, 1);
  S().SimulateTouch(1, at.x + 10.0f, at.y);
  EXPECT_EQ(toy->moves, 1);
  S().SimulateTouch(2, at.x + 10.0f, at.y);
  EXPECT_EQ(toy->ups, 1);
  EXPECT_EQ(S().touchEvtDatas[0].selectItem.Get(), nullptr);

  // A scene not started takes no touches; one that is started but not touchable neither.
  for (bool started : {false, true}) {
    // The flags are set before the finger is queued, and press and release each get a frame of
    // their own, so the scene's per-frame step has the chance to see both.
    S().isGameStart = started;
    S().canTouch = false;
    Finger(engine::RawTouchKind::Down, 1, at);
    Frames(1);
    Finger(engine::RawTouchKind::Up, 1, at);
    Frames(1);
  }
  // The total is still the one press from SimulateTouch; neither round of real fingers added to
  // it.
  EXPECT_EQ(toy->downs, 1);
}

}  // namespace
