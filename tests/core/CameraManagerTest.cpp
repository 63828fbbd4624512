// The camera manager: view size from the screen, scrolling within the scene's border, the
// progress value it announces, the far distance and the visibility test.
#include "core/CameraManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/ClientConfig.h"
#include "core/EventObjectHandler.h"
#include "core/GameEvent.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "tests/core/CoreTest.h"

namespace {

using core::CameraManager;

constexpr float kTol = 1e-5f;

// Records the progress values of "game.camera_pos_change".
struct ProgressRecorder : core::Trackable {
  // One entry for each announcement, in the order they were fired, so tests can check how many
  // moves were announced as well as their values.
  std::vector<core::EventValue> values;
  void OnCameraPosChange(const core::BaseEvent& evt) { values.push_back(evt.Parameters()); }
  void Listen() {
    CameraManager::Instance().Bind(core::GameEvent::CAMERA_POS_CHANGED,
                                   core::MakeHandler(this, &ProgressRecorder::OnCameraPosChange));
  }
};

class CameraManagerTest : public coretest::CoreEngineTest {
 protected:
  // The engine must be running before a node can be made, and the camera must exist before a test
  // first calls CameraManager::Instance(), because the manager looks for the main camera when it
  // is created.
  void SetUp() override {
    CoreEngineTest::SetUp();
    camera = MakeCamera();
  }
  // Separate from SetUp() so that a test can also build a second main camera after destroying the
  // first.
  static engine::Camera* MakeCamera() {
    engine::Node* n = engine::Node::Create("Main Camera");
    engine::Camera* cam = n->AddComponent<engine::Camera>();
    cam->SetMain(true);
    return cam;
  }
  engine::Camera* camera = nullptr;
};

TEST_F(CameraManagerTest, CreationSetsUpTheMainCameraForA1280By720Screen) {
  CameraManager& cm = CameraManager::Instance();
  EXPECT_EQ(cm.GetCamera(), camera);
  EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 5.12f);
  EXPECT_FLOAT_EQ(camera->GetFarClipPlane(), 15.0f);
  // wSize is half the view's width: 5.12 × 1280 / 720 = 9.102222. pixelWSize is the world width of
  // one screen pixel: 2 × 9.102222 / 1280 = 0.0142222.
  EXPECT_NEAR(cm.wSize, 9.102222f, kTol);
  EXPECT_NEAR(cm.pixelWSize, 0.0142222f, 1e-7f);
  EXPECT_NEAR(cm.whScale, 16.0f / 9.0f, kTol);
  // Until SetBorder() is called the right limit is 0, which lies left of the left limit wSize. The
  // NoBorderYet case further down covers scrolling in that state.
  EXPECT_EQ(cm.maxX, 0.0f);
}

struct ScrollCase {
  const char* name;
  float x;
  float expectedX;
  float expectedProgress;
};

class CameraScrollTest : public CameraManagerTest, public ::testing::WithParamInterface<ScrollCase> {};

// SetBorder(50) on a 1280 x 720 screen: the camera runs from 9.102222 to 40.897778.
TEST_P(CameraScrollTest, SetPositionXClampsToTheBorderAndFiresProgress) {
  const ScrollCase& c = GetParam();
  CameraManager& cm = CameraManager::Instance();
  ProgressRecorder rec;
  rec.Listen();
  cm.SetBorder(50.0f);
  EXPECT_NEAR(cm.maxX, 40.897778f, kTol);
  // Starts with y = 3 and z = 0, so the checks below show that SetPositionX keeps the height but
  // puts the camera at depth -6.
  camera->GetNode()->SetPosition({0.0f, 3.0f, 0.0f});
  cm.SetPositionX(c.x);
  const engine::Vector3 p = camera->GetNode()->GetPosition();
  EXPECT_NEAR(p.x, c.expectedX, kTol);
  EXPECT_FLOAT_EQ(p.y, 3.0f);
  EXPECT_FLOAT_EQ(p.z, -6.0f);
  // One value for the one SetPositionX call: neither setting the border nor moving the node
  // directly announces anything.
  ASSERT_EQ(rec.values.size(), 1u);
  ASSERT_TRUE(rec.values[0].IsFloat());
  EXPECT_NEAR(rec.values[0].AsFloat(), c.expectedProgress, kTol);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraScrollTest,
                         ::testing::Values(ScrollCase{"PastTheRightEdge", 100.0f, 40.897778f, 1.0f},
                                           ScrollCase{"PastTheLeftEdge", -3.0f, 9.102222f, 0.0f},
                                           ScrollCase{"AtTheLeftLimit", 9.102222f, 9.102222f, 0.0f},
                                           ScrollCase{"Halfway", 25.0f, 25.0f, 0.5f},
                                           ScrollCase{"AtTheRightLimit", 40.897778f, 40.897778f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraManagerTest, DirectSetPositionIsNotClampedNorItsProgress) {
  CameraManager& cm = CameraManager::Instance();
  ProgressRecorder rec;
  rec.Listen();
  cm.SetBorder(50.0f);
  // Both points lie 9.102222 outside the limits, so the expected progress is about 1.286 for the
  // first and -0.286 for the second. Listeners must therefore be ready for values outside 0 to 1
  // when SetPosition is used.
  cm.SetPosition(50.0f, 1.0f);
  cm.SetPosition(0.0f, 1.0f);
  ASSERT_EQ(rec.values.size(), 2u);
  EXPECT_NEAR(rec.values[0].AsFloat(), (50.0f - 9.102222f) / (40.897778f - 9.102222f), kTol);
  EXPECT_NEAR(rec.values[1].AsFloat(), -9.102222f / (40.897778f - 9.102222f), kTol);
  EXPECT_NEAR(cm.GetPosition().x, 0.0f, kTol);
}

TEST_F(CameraManagerTest, ResetPositionPutsTheViewCornerAtTheOrigin) {
  CameraManager& cm = CameraManager::Instance();
  cm.SetBorder(30.0f);
  // Moves away from the left limit first, so that the reset has something to undo.
  cm.SetPositionX(20.0f);
  cm.ResetPosition();
  const engine::Vector3 p = cm.GetPosition();
  // Half a view right of the origin and half a view above it: with the centre at (9.102222, 5.12),
  // the lower-left corner of the view falls on (0, 0).
  EXPECT_NEAR(p.x, 9.102222f, kTol);
  EXPECT_FLOAT_EQ(p.y, 5.12f);
  EXPECT_FLOAT_EQ(p.z, -6.0f);
  // The view's lower-left corner is the world origin.
  const engine::Rect view = camera->GetWorldRect();
  EXPECT_NEAR(view.x, 0.0f, 1e-4f);
  EXPECT_NEAR(view.y, 0.0f, 1e-4f);
}

// A scene one view wide (or narrower, or before any border) has nowhere to scroll: the
// camera stays at the left limit and the progress is 0, never a division by zero.
struct NarrowCase {
  const char* name;
  bool setBorder;
  float borderInViews;  // the scene's right edge, in view widths
  float x;
};

class CameraNarrowSceneTest : public CameraManagerTest, public ::testing::WithParamInterface<NarrowCase> {};

TEST_P(CameraNarrowSceneTest, ProgressIsZeroAndTheCameraStaysAtTheLeft) {
  const NarrowCase& c = GetParam();
  CameraManager& cm = CameraManager::Instance();
  ProgressRecorder rec;
  rec.Listen();
  // wSize is only half a view, hence the factor 2. One view gives a border of 18.204444 and a
  // right limit of 18.204444 - 9.102222 = 9.102222, equal to the left limit, so the range is 0.
  // Half a view gives a right limit of 0, and the range is negative. The left limit has to win in
  // both cases.
  if (c.setBorder) cm.SetBorder(c.borderInViews * 2.0f * cm.wSize);
  cm.SetPositionX(c.x);
  EXPECT_NEAR(cm.GetPosition().x, cm.wSize, kTol);
  ASSERT_EQ(rec.values.size(), 1u);
  const float progress = rec.values[0].AsFloat(-1.0f);
  EXPECT_TRUE(std::isfinite(progress));
  EXPECT_EQ(progress, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraNarrowSceneTest,
                         ::testing::Values(NarrowCase{"OneViewWideGoingRight", true, 1.0f, 30.0f},
                                           NarrowCase{"OneViewWideGoingLeft", true, 1.0f, -30.0f},
                                           NarrowCase{"OneViewWideAtTheLimit", true, 1.0f, 9.102222f},
                                           NarrowCase{"HalfAViewWide", true, 0.5f, 30.0f},
                                           NarrowCase{"NoBorderYet", false, 0.0f, 30.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraManagerTest, SetPositionYKeepsXAndFiresItsProgress) {
  CameraManager& cm = CameraManager::Instance();
  ProgressRecorder rec;
  rec.Listen();
  cm.SetBorder(50.0f);
  cm.SetPositionX(25.0f);
  cm.SetPositionY(7.0f);
  EXPECT_NEAR(cm.GetPosition().x, 25.0f, kTol);
  EXPECT_FLOAT_EQ(cm.GetPosition().y, 7.0f);
  // Each setter announces once. The second value is 0.5 again because progress depends on x alone,
  // and the change of y left x at 25.
  ASSERT_EQ(rec.values.size(), 2u);
  EXPECT_NEAR(rec.values[1].AsFloat(), 0.5f, kTol);
}

struct FarCase {
  float value;
  float expected;
};

class CameraFarTest : public CameraManagerTest, public ::testing::WithParamInterface<FarCase> {};

TEST_P(CameraFarTest, NonPositiveValuesGiveTheNormalFarDistance) {
  CameraManager& cm = CameraManager::Instance();
  cm.SetCameraFar(GetParam().value);
  EXPECT_FLOAT_EQ(camera->GetFarClipPlane(), GetParam().expected);
}

// The 0.1 case shows that small positive distances are taken as given; only zero and negative
// values are replaced by 15.
INSTANTIATE_TEST_SUITE_P(Cases, CameraFarTest,
                         ::testing::Values(FarCase{0.0f, 15.0f}, FarCase{-1.0f, 15.0f}, FarCase{0.1f, 0.1f},
                                           FarCase{30.0f, 30.0f}));

// The scene hidden by a far distance of 0.1 draws nothing at the scene's depths.
TEST_F(CameraManagerTest, HidingFarDistanceLeavesTheSceneOutOfView) {
  CameraManager& cm = CameraManager::Instance();
  cm.ResetPosition();
  cm.SetCameraFar(0.1f);
  // The camera stands at z = -6, so a far distance of 0.1 reaches only to z = -5.9. Depth 0 is 6
  // units away and drops out. With the normal 15 the view reaches z = 9, which takes in both
  // depths checked below.
  EXPECT_FALSE(camera->Sees(0, 0.0f));
  cm.SetCameraFar(0.0f);
  EXPECT_TRUE(camera->Sees(0, 0.0f));
  EXPECT_TRUE(camera->Sees(0, -5.0f));  // the drag plane
}

struct InCameraCase {
  const char* name;
  float offsetInHalfViews;  // point x = camera x + offset × wSize
  float extra;              // added to the point's x
  float errVal;
  bool expected;
};

class InCameraTest : public CameraManagerTest, public ::testing::WithParamInterface<InCameraCase> {};

TEST_P(InCameraTest, LooksOnlyAtXWithStrictEdges) {
  const InCameraCase& c = GetParam();
  CameraManager& cm = CameraManager::Instance();
  cm.SetBorder(50.0f);
  cm.SetPositionX(20.0f);
  // With the camera at 20, offset 1 is the right edge at x = 29.102222. A point counts as visible
  // while its distance from the camera is less than wSize + errVal: with a margin of 0.5 the limit
  // is 9.602222, so the edge itself (9.102222) passes and 0.6 beyond it (9.702222) does not.
  const float x = cm.GetPosition().x + c.offsetInHalfViews * cm.wSize + c.extra;
  // The height of 100 is far above the view and must make no difference.
  EXPECT_EQ(cm.InCamera({x, 100.0f, -3.0f}, c.errVal), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, InCameraTest,
                         ::testing::Values(InCameraCase{"Centre", 0.0f, 0.0f, 0.0f, true},
                                           InCameraCase{"RightEdge", 1.0f, 0.0f, 0.0f, false},
                                           InCameraCase{"RightEdgeWithMargin", 1.0f, 0.0f, 0.5f, true},
                                           InCameraCase{"LeftEdge", -1.0f, 0.0f, 0.0f, false},
                                           InCameraCase{"JustInsideLeft", -1.0f, 0.01f, 0.0f, true},
                                           InCameraCase{"BeyondTheMargin", 1.0f, 0.6f, 0.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraManagerTest, ACameraReplacedByASceneLoadIsTakenAndSetUp) {
  CameraManager& cm = CameraManager::Instance();
  engine::Object::Destroy(camera->GetNode());
  // The frame lets the destruction take effect before another main camera is made.
  Frames(1);
  engine::Camera* next = MakeCamera();
  // Nobody tells the manager about the new camera. These calls must notice that the old one is
  // gone, take the new one, and give it the view size and far distance again.
  cm.SetBorder(50.0f);
  cm.SetPositionX(20.0f);
  EXPECT_EQ(cm.GetCamera(), next);
  EXPECT_NEAR(next->GetNode()->GetPosition().x, 20.0f, kTol);
  EXPECT_FLOAT_EQ(next->GetOrthographicSize(), 5.12f);
  EXPECT_FLOAT_EQ(next->GetFarClipPlane(), 15.0f);
}

// Other screen shapes: the view is always 10.24 units high, its width follows the aspect.
struct ScreenCase {
  int32_t width;
  int32_t height;
  float wSize;
  float pixelWSize;
};

class CameraScreenTest : public coretest::CoreEngineTest, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  // The parameter is read before the engine starts, so each case runs on its own screen size.
  void Configure(engine::EngineOptions& options) override {
    options.width = GetParam().width;
    options.height = GetParam().height;
  }
};

TEST_P(CameraScreenTest, ViewHalfWidthFollowsTheAspect) {
  engine::Node::Create("Main Camera")->AddComponent<engine::Camera>()->SetMain(true);
  CameraManager& cm = CameraManager::Instance();
  EXPECT_NEAR(cm.wSize, GetParam().wSize, kTol);
  EXPECT_NEAR(cm.pixelWSize, GetParam().pixelWSize, 1e-7f);
}

// Worked for 1024 x 768: 5.12 × 1024 / 768 = 6.826667, and 2 × 6.826667 / 1024 = 0.0133333. On the
// upright 720 x 1280 screen the half width falls to 5.12 × 0.5625 = 2.88.
INSTANTIATE_TEST_SUITE_P(Cases, CameraScreenTest,
                         ::testing::Values(ScreenCase{1280, 720, 9.102222f, 0.0142222f},
                                           ScreenCase{1024, 768, 6.826667f, 0.0133333f},
                                           ScreenCase{720, 1280, 2.88f, 0.008f}));

class CameraWithoutMainTest : public coretest::CoreEngineTest {};

TEST_F(CameraWithoutMainTest, LogsAndStillAnnouncesMoves) {
  // Logging and the capture must both be on before the first Instance() call, because the message
  // about the missing main camera is written while the manager is being created.
  core::ClientConfig::SetShowLog(true);
  coretest::LogCapture log;
  CameraManager& cm = CameraManager::Instance();
  EXPECT_TRUE(log.Contains("请设置主相机对象"));
  ProgressRecorder rec;
  rec.Listen();
  cm.SetBorder(50.0f);
  cm.SetPositionX(25.0f);
  // Has no camera to act on and must simply return.
  cm.SetCameraFar(3.0f);
  EXPECT_EQ(cm.GetCamera(), nullptr);
  EXPECT_EQ(cm.GetPosition(), engine::Vector3());
  // The progress comes from the requested x, not from a camera: (25 - 9.102222) / 31.795556 = 0.5,
  // even though GetPosition() reports the zero vector.
  ASSERT_EQ(rec.values.size(), 1u);
  EXPECT_NEAR(rec.values[0].AsFloat(), 0.5f, kTol);
}

}  // namespace
