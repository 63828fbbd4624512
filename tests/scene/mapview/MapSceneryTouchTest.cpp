// Touching the map's decorations: the swing, the wobble and the day/night button answer a
// touch with the button sound and ignore touches while they move; the cable car's waits;
// the development camera keys.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "scene/mapview/MapEditor.h"
#include "scene/mapview/MapViewBtnSunItem.h"
#include "scene/mapview/MapViewCableCar.h"
#include "scene/mapview/MapViewSunMoon.h"
#include "scene/mapview/MapViewSwingItem.h"
#include "scene/mapview/MapViewTouchItemA.h"
#include "tests/scene/mapview/MapSceneryTestSupport.h"

namespace {

using engine::Node;
using mapscenerytest::kFrame;
using namespace scene;

class MapSceneryTouchTest : public mapscenerytest::MapCanvasTest {};

// A fine clock (1/240 s), so that even the smallest half swings show their peaks.
class MapSceneryFineClockTest : public mapscenerytest::MapCanvasTest {
 protected:
  void Configure(engine::EngineOptions& options) override { options.fixedDeltaTime = 1.0f / 240.0f; }
};

// Peaks of the half swings of a node's angle, in order (each change of side starts one).
class PeakRecorder {
 public:
  // Angles under 1e-4° are skipped, so a crossing or a rest opens no half of its own. For example
  // 0.5, 0.9, −0.3, −0.7 leaves the peaks 0.9 and −0.7.
  void Add(float angle) {
    if (std::fabs(angle) < 1e-4f) return;
    // The 0 pushed here is a placeholder that the next line replaces at once, as the angle is
    // known not to be zero. The empty check is needed because last starts at 0, which would count
    // as the negative side.
    if (peaks.empty() || (angle > 0.0f) != (last > 0.0f)) peaks.push_back(0.0f);
    if (std::fabs(angle) > std::fabs(peaks.back())) peaks.back() = angle;
    last = angle;
  }
  std::vector<float> peaks;

 private:
  float last = 0.0f;
};

TEST_F(MapSceneryTouchTest, ASwingTappedAgainWhileSwingingKeepsItsMotionAndPlaysNoSound) {
  auto* tapped = Rect("Swing1")->AddComponent<MapViewSwingItem>();
  auto* twin = Rect("Swing2")->AddComponent<MapViewSwingItem>();
  Frames(1);
  tapped->Touch();
  EXPECT_EQ(ButtonSounds(), 1);
  twin->Touch();
  // Both swings get the same curVal, so that the twin, which is not tapped again, is a frame by
  // frame reference for the tapped one. The sounds are cleared after both touches, so that later
  // counts hold only the repeated taps.
  tapped->curVal = twin->curVal = 0.0f;
  engine::Audio::ClearPlayedSounds();

  int32_t frames = 0;
  bool tappedAgain = false;
  // The cap of 400 frames (25 s) keeps a swing that never settles from hanging the test; the
  // isShake check after the loop then reports it.
  while (tapped->isShake && frames < 400) {
    Frames(1);
    ++frames;
    if (frames == 10 || frames == 40) {
      tapped->Touch();
      tappedAgain = true;
    }
    ASSERT_NEAR(LocalAngle(tapped->GetNode()), LocalAngle(twin->GetNode()), 1e-4f) << "frame " << frames;
  }
  // Had the swing come to rest before frame 10, the loop would have ended without a second tap and
  // proved nothing.
  ASSERT_TRUE(tappedAgain);
  EXPECT_FALSE(tapped->isShake);
  EXPECT_FALSE(twin->isShake);
  EXPECT_EQ(ButtonSounds(), 0);
  EXPECT_NEAR(LocalAngle(tapped->GetNode()), 0.0f, 1e-4f);

  // At rest it answers again.
  tapped->Touch();
  EXPECT_TRUE(tapped->isShake);
  EXPECT_EQ(ButtonSounds(), 1);
}

TEST_F(MapSceneryFineClockTest, ASwingSettlesInShrinkingHalfSwingsOnAlternateSides) {
  auto* swing = Rect("Swing1")->AddComponent<MapViewSwingItem>();
  Frames(1);
  swing->Touch();
  swing->curVal = 0.0f;
  PeakRecorder halves;
  // The cap is about 21 s on this clock (5000 / 240).
  for (int32_t frame = 0; frame < 5000 && swing->isShake; ++frame) {
    Frames(1);
    halves.Add(LocalAngle(swing->GetNode()));
  }
  ASSERT_FALSE(swing->isShake);
  EXPECT_NEAR(LocalAngle(swing->GetNode()), 0.0f, 1e-4f);
  // The full swing (two halves of 10°), then twelve halves of 8° × 0.8^k down to 0.69°.
  const std::vector<float>& peaks = halves.peaks;
  ASSERT_EQ(peaks.size(), 14u);
  EXPECT_GT(peaks[0], 9.9f);
  EXPECT_LT(peaks[1], -9.9f);
  // The upper bound for each half after the full swing: 8° for peaks[2], 6.4° for peaks[3], 5.12°
  // for peaks[4], and so on.
  float amplitude = 8.0f;
  for (size_t i = 2; i < peaks.size(); ++i) {
    EXPECT_EQ(peaks[i] > 0.0f, i % 2 == 0) << i;
    EXPECT_LE(std::fabs(peaks[i]), amplitude + 1e-3f) << i;
    // A frame seldom falls exactly on a peak, so the recorded value may be up to 2% short of the
    // true one.
    EXPECT_GT(std::fabs(peaks[i]), amplitude * 0.98f) << i;
    amplitude *= 0.8f;
  }
}

TEST_F(MapSceneryTouchTest, AWobbleTappedAgainWhileWobblingKeepsItsMotionAndPlaysNoSound) {
  auto* tapped = Rect("TouchItem1")->AddComponent<MapViewTouchItemA>();
  auto* twin = Rect("TouchItem2")->AddComponent<MapViewTouchItemA>();
  Frames(1);
  tapped->Touch();
  twin->Touch();
  EXPECT_EQ(ButtonSounds(), 1);  // the twin's, in the same frame, is held back by the audio manager
  engine::Audio::ClearPlayedSounds();
  PeakRecorder halves;
  int32_t frames = 0;
  while (tapped->isPlayAnim && frames < 100) {
    Frames(1);
    ++frames;
    // The repeated taps come 0.1875 s and 0.75 s into the motion. A half wobble lasts π / 10 s,
    // about 0.314 s, so they fall in the first and the third half.
    if (frames == 3 || frames == 12) tapped->Touch();
    const float a = LocalAngle(tapped->GetNode());
    ASSERT_NEAR(a, LocalAngle(twin->GetNode()), 1e-4f) << "frame " << frames;
    // The resting angle of the last frame is too small for the recorder, so it adds no sixth half.
    halves.Add(a);
  }
  EXPECT_EQ(ButtonSounds(), 0);
  EXPECT_FALSE(tapped->isPlayAnim);
  EXPECT_NEAR(LocalAngle(tapped->GetNode()), 0.0f, 1e-6f);
  // Five half wobbles on alternate sides, the first anticlockwise at up to 5°; together
  // 5π / 10 s, which the 26th frame of 1/16 s passes.
  ASSERT_EQ(halves.peaks.size(), 5u);
  // A half spans only about five frames, so the sampled peak may miss the full 5° by more than on
  // the fine clock.
  EXPECT_GT(halves.peaks[0], 4.5f);
  for (size_t i = 0; i < halves.peaks.size(); ++i) {
    EXPECT_EQ(halves.peaks[i] > 0.0f, i % 2 == 0) << i;
    EXPECT_LE(std::fabs(halves.peaks[i]), 5.0f) << i;
  }
  EXPECT_EQ(frames, 26);
}

TEST_F(MapSceneryTouchTest, TheSunButtonRefusesASecondTapWithinItsTurnAndSwitchesOnce) {
  Node* btnNode = Rect("BtnSun");
  Node* sun = Rect("Sun", btnNode);
  Node* moon = Rect("Moon", btnNode);
  auto* btn = btnNode->AddComponent<MapViewBtnSunItem>();
  btn->IsSun(true);
  Frames(1);
  ASSERT_TRUE(sun->IsActiveSelf());
  ASSERT_FALSE(moon->IsActiveSelf());

  EXPECT_TRUE(btn->Touch());
  EXPECT_EQ(ButtonSounds(), 1);
  int32_t switches = 0;
  bool wasSun = true;
  for (int32_t frame = 1; frame <= 40; ++frame) {
    Frames(1);
    // These taps come 1 s and 1.9375 s into the turn, both before it ends. A refused tap returns
    // false and must leave the sound count at 1.
    if (frame == 16 || frame == 31) {
      EXPECT_FALSE(btn->Touch()) << frame;
    }
    // Each change is counted, because a look at the end state alone would miss a switch to night,
    // back and to night again.
    if (sun->IsActiveSelf() != wasSun) {
      ++switches;
      wasSun = sun->IsActiveSelf();
    }
    // Exactly one of the two is shown in every frame, the one of the switch included.
    EXPECT_NE(sun->IsActiveSelf(), moon->IsActiveSelf());
  }
  EXPECT_EQ(ButtonSounds(), 1);
  EXPECT_EQ(switches, 1);
  EXPECT_FALSE(btn->isSun);
  EXPECT_TRUE(moon->IsActiveSelf());
  EXPECT_NEAR(LocalAngle(btnNode), 0.0f, 1e-3f);

  // After the turn a tap is taken again, and turns it back to day.
  EXPECT_TRUE(btn->Touch());
  EXPECT_EQ(ButtonSounds(), 2);
  // 32 frames are 2 s, enough for the whole turn back.
  Frames(32);
  EXPECT_TRUE(btn->isSun);
  EXPECT_TRUE(sun->IsActiveSelf());
  EXPECT_FALSE(moon->IsActiveSelf());
}

TEST_F(MapSceneryTouchTest, TheSunButtonShowsAStateGivenBeforeItStarted) {
  Node* btnNode = Rect("BtnSun");
  Node* sun = Rect("Sun", btnNode);
  Node* moon = Rect("Moon", btnNode);
  // The state is set before the first frame has run, so the button must keep it until it starts
  // and not fall back to day.
  btnNode->AddComponent<MapViewBtnSunItem>()->IsSun(false);
  Frames(1);
  EXPECT_FALSE(sun->IsActiveSelf());
  EXPECT_TRUE(moon->IsActiveSelf());
  // The test adds no MapViewSunMoon itself; finding one on both children, the hidden one included,
  // shows that the button's start put it there.
  EXPECT_NE(moon->GetComponent<MapViewSunMoon>(), nullptr);
  EXPECT_NE(sun->GetComponent<MapViewSunMoon>(), nullptr);
}

TEST_F(MapSceneryTouchTest, TheCableCarWaitsWholeSecondsAtEachEndAndItsCabinHangsFromThePole) {
  Node* carNode = Rect("CableCar", nullptr, {1500.0f, 300.0f});
  Node* pole2 = Rect("Pole2", Rect("Pole1", carNode));
  Node* point = Rect("Point", pole2, {0.0f, -50.0f});
  Node* body = Rect("Body", carNode);
  auto* car = carNode->AddComponent<MapViewCableCar>();
  Frames(1);
  // A short rope, so that a run takes 8 frames.
  car->minX = 1500.0f;
  car->maxX = 1525.0f;

  std::vector<int32_t> waits;  // frames spent standing at an end
  int32_t still = 0;
  float lastX = mapscenerytest::Anchored(carNode).x;
  for (int32_t frame = 0; frame < 2000 && waits.size() < 6; ++frame) {
    Frames(1);
    const float x = mapscenerytest::Anchored(carNode).x;
    EXPECT_GE(x, 1500.0f);
    EXPECT_LE(x, 1525.0f);
    // The exact comparison is meant: a standing car keeps the very same x, while a moving one
    // changes it in each frame.
    if (x == lastX) {
      ++still;
    } else {
      // A wait is recorded only when the car moves off again, so one still running when the loop
      // ends is not counted. The check for still > 0 keeps the frames of a run from adding empty
      // waits.
      if (still > 0) waits.push_back(still);
      still = 0;
      // At 50 units a second a frame covers at most 3.125 units, so the 25 units of the short rope
      // take 8 frames.
      EXPECT_LE(std::fabs(x - lastX), 50.0f * kFrame + 1e-3f);
    }
    lastX = x;
    const engine::Vector3 p = point->GetPosition();
    const engine::Vector3 b = body->GetPosition();
    // World positions are compared because Point hangs under both poles while Body is a direct
    // child of the car. The cabin must keep one fixed offset from Point in each frame, standing or
    // running.
    ASSERT_NEAR(b.x, p.x - 0.003f, 1e-3f);
    ASSERT_NEAR(b.y, p.y - 0.72f, 1e-3f);
  }
  ASSERT_EQ(waits.size(), 6u);
  for (int32_t w : waits) {
    // 16 frames of 1/16 s make one second, so the allowed waits are 32, 48 or 64 frames.
    EXPECT_EQ(w % 16, 0) << w;
    EXPECT_GE(w / 16, 2) << w;
    EXPECT_LE(w / 16, 4) << w;
  }
  EXPECT_GE(LocalAngle(pole2), 0.0f);
  EXPECT_LE(LocalAngle(pole2), 8.0f);
}

TEST_F(MapSceneryTouchTest, TheEditorMovesTheMainCameraByTheFirstHeldArrowKey) {
  Node* cameraNode = engine::Camera::GetMain()->GetNode();
  Rect("MapEditor")->AddComponent<MapEditor>();
  using engine::KeyCode;
  struct Case {
    std::vector<KeyCode> keys;
    engine::Vector2 moved;  // after 4 frames of 1/16 s
  };
  // Where two keys are held, the one queued first is the one that must lose: Right then Left still
  // moves left. This shows that the editor's own order of keys decides, not the order of pressing.
  const Case cases[] = {
      {{}, {0.0f, 0.0f}},
      {{KeyCode::LeftArrow}, {-0.5f, 0.0f}},
      {{KeyCode::RightArrow}, {0.5f, 0.0f}},
      {{KeyCode::UpArrow}, {0.0f, 0.5f}},
      {{KeyCode::DownArrow}, {0.0f, -0.5f}},
      {{KeyCode::RightArrow, KeyCode::LeftArrow}, {-0.5f, 0.0f}},
      {{KeyCode::DownArrow, KeyCode::UpArrow}, {0.0f, 0.5f}},
      {{KeyCode::DownArrow, KeyCode::RightArrow}, {0.5f, 0.0f}},
  };
  auto& input = eng->GetSystem<engine::InputSystem>();
  for (const Case& c : cases) {
    cameraNode->SetPosition({0.0f, 0.0f, -10.0f});
    for (KeyCode k : c.keys) input.QueueKey(k, true);
    // Four frames are 0.25 s, so the expected 0.5 units mean a speed of 2 units a second.
    Frames(4);
    const engine::Vector3 p = cameraNode->GetPosition();
    EXPECT_NEAR(p.x, c.moved.x, 1e-4f) << c.keys.size();
    EXPECT_NEAR(p.y, c.moved.y, 1e-4f) << c.keys.size();
    EXPECT_FLOAT_EQ(p.z, -10.0f);
    for (KeyCode k : c.keys) input.QueueKey(k, false);
    // The extra frame lets the releases be taken in; otherwise a key could still be held in the
    // next case. What the camera moves here does not matter, as each case puts it back first.
    Frames(1);
  }
}

}  // namespace
