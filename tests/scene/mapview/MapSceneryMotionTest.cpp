// The map scenery on the test clock (1/16 s a frame): where each behaviour has put its
// nodes after a number of frames, from a state set after its first frame. The cases aim at
// the turning points: edges and wrap-around, waits, the order of steps within a frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "scene/mapview/MapViewBtnSunItem.h"
#include "scene/mapview/MapViewCableCar.h"
#include "scene/mapview/MapViewCar.h"
#include "scene/mapview/MapViewCat.h"
#include "scene/mapview/MapViewCharacter.h"
#include "scene/mapview/MapViewClock.h"
#include "scene/mapview/MapViewClound.h"
#include "scene/mapview/MapViewFlyItem.h"
#include "scene/mapview/MapViewSunMoon.h"
#include "scene/mapview/MapViewSwingItem.h"
#include "scene/mapview/MapViewTouchItemA.h"
#include "tests/scene/mapview/MapSceneryTestSupport.h"

namespace {

using engine::Node;
using mapscenerytest::MakeRect;
using namespace scene;

// The swing and wobble cases need π for their phases: a swing primed at π has only its second half
// left to run.
constexpr float kPi = engine::Mathf::PI;

// Active and Exists are read as 1 or 0, so that a yes/no check fits the same min and max as a
// position or an angle.
enum class Measure { AnchoredX, AnchoredY, LocalAngle, WorldAngle, ScaleX, ScaleY, Active, Exists };

struct Expect {
  const char* path;  // under the case's root; "" is the root
  // For Active and Exists give 1 or 0 with Is. For LocalAngle and WorldAngle give a signed angle
  // in degrees, such as -90 and not 270.
  Measure what;
  float min;
  float max;
};

// The tolerance goes both ways: Is(path, AnchoredX, -20) accepts -20.001 to -19.999. It absorbs
// the rounding that builds up when a position or phase is summed frame by frame.
Expect Is(const char* path, Measure what, float value, float tolerance = 1e-3f) {
  return {path, what, value - tolerance, value + tolerance};
}
// For a result that is only known by its range, such as the height of a cloud that has come in
// again at the right. Both ends are accepted.
Expect Within(const char* path, Measure what, float min, float max) { return {path, what, min, max}; }

// The device clock the clock reads; cases set it in build and prime.
engine::LocalDateTime fakeNow;

// Sets only the time of day, which is what the three clock cases differ in.
engine::LocalDateTime At(int32_t hour, int32_t minute, int32_t second) {
  engine::LocalDateTime t;
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  return t;
}

// Gives nullptr both for a path that leads nowhere and for a node without a T. The primes use the
// result unchecked, so their path and type must match the tree that the case's build has made.
template <class T>
T* On(Node* root, const char* path) {
  Node* n = std::string(path).empty() ? root : root->Find(path);
  return n ? n->GetComponent<T>() : nullptr;
}

struct MotionCase {
  const char* name;
  // Makes the nodes under the root and adds the behaviour.
  std::function<void(Node* root)> build;
  // Runs after the first frame (the behaviours have started).
  std::function<void(Node* root)> prime;
  // Counted from the prime, so the first frame comes on top: a behaviour whose state the prime
  // leaves alone has run for frames + 1. With 0 the case checks what the first frame alone has
  // left.
  int32_t frames;
  std::vector<Expect> expects;
};

// gtest names a failing case by this.
void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.name; }

// ---- the trees ----

void Cloud(Node* root) { MakeRect("Clound1", root)->AddComponent<MapViewClound>(); }

// The prime sets neither scale nor size, so the mirrored start has to suit a bird flying right:
// the cases expect a scale of -1 on the way right and 1 on the way left.
void Bird(Node* root) {
  Node* bird = MakeRect("Bird", root);
  bird->SetLocalScale({-1.0f, 1.0f, 1.0f});
  bird->AddComponent<MapViewFlyItem>();
}

// The height of 300 is given only here. The cases expect it unchanged after running and waiting,
// which shows that the car moves across without touching its y. The angle is measured on Pole2,
// two levels below the car.
void CableCar(Node* root) {
  Node* car = MakeRect("CableCar", root, {2000.0f, 300.0f});
  Node* pole1 = MakeRect("Pole1", car);
  Node* pole2 = MakeRect("Pole2", pole1);
  MakeRect("Point", pole2, {0.0f, -50.0f});
  MakeRect("Body", car);
  car->AddComponent<MapViewCableCar>();
}

// The car is made beside its lane, yet the cases look for it at "Top/Car" or "Bottom/Car": handing
// the lane to InitCar has to bring it there. Its height is not set here either, so the 658 and 585
// in the cases come from the behaviour.
void Car(Node* root, bool isTop) {
  Node* lane = MakeRect(isTop ? "Top" : "Bottom", root);
  Node* car = MakeRect("Car", root);
  MakeRect("LeftTyre", car, {-30.0f, -20.0f});
  MakeRect("RightTyre", car, {30.0f, -20.0f});
  car->AddComponent<MapViewCar>()->InitCar(nullptr, isTop, false, lane);
}

// The behaviour reads the device clock when it starts, in the first frame, so fakeNow must be set
// before that frame; the builds of the clock cases set it just before calling this.
void Clock(Node* root) {
  Node* clock = MakeRect("Clock1", root);
  for (const char* hand : {"Hour", "Minute", "Second"}) MakeRect(hand, clock);
  clock->AddComponent<MapViewClock>();
}

void Figure(Node* root) {
  Node* figure = MakeRect("CharacterC", root);
  for (const char* part : {"LeftHand", "RightHand", "Eye"}) MakeRect(part, figure);
  figure->AddComponent<MapViewCharacter>();
}

void Cat(Node* root) {
  Node* cat = MakeRect("Cat", root);
  MakeRect("Eye", cat);
  cat->AddComponent<MapViewCat>();
}

// Light is measured by its world angle. The prime puts the angle back to 0 to drop the turn of the
// first frame, so the 16 frames after it make exactly one second and 10° clockwise.
void Sun(Node* root) {
  Node* sun = MakeRect("Sun", root);
  MakeRect("Eye", sun);
  MakeRect("Light", sun);
  sun->AddComponent<MapViewSunMoon>();
}

void Swing(Node* root) { MakeRect("Swing1", root)->AddComponent<MapViewSwingItem>(); }

// Five frames reach 3.125, just short of π; the sixth reaches 3.75. The 0.608 beyond π is kept for
// the second half, so the seventh frame is at 0.608 + 0.625 = 1.233 of that half, on the negative
// side.
void Wobble(Node* root) { MakeRect("TouchItem1", root)->AddComponent<MapViewTouchItemA>(); }

// A frame turns the button by 11.25°, so 15 frames give -168.75° and 32 the full turn. The case at
// 16 frames checks only which side is shown: at half a turn 180° and -180° are the same rotation,
// and the sign read back would be arbitrary.
void SunButton(Node* root) {
  Node* btn = MakeRect("BtnSun", root);
  for (const char* side : {"Sun", "Moon"}) MakeRect("Eye", MakeRect(side, btn));
  btn->AddComponent<MapViewBtnSunItem>()->IsSun(true);
}

// ---- the primes ----

std::function<void(Node*)> CloudAt(float x, float y, float speed) {
  // Captures by value, here and in the primes below, because the returned function runs long after
  // the arguments of this call are gone.
  return [=](Node* root) {
    auto* c = On<MapViewClound>(root, "Clound1");
    c->curX = x;
    c->curY = y;
    c->speed = speed;
  };
}

// Both limits cut off the overshoot. From 1402 going down the heights are 1400.75, then 1400
// instead of 1399.5, then 1401.25. Across, 190 going right gives 195, 200, 195, 190: the turn
// shows one frame after the limit is reached.
std::function<void(Node*)> BirdAt(float x, float y, bool right, bool up) {
  return [=](Node* root) {
    auto* b = On<MapViewFlyItem>(root, "Bird");
    b->curX = x;
    b->curY = y;
    b->isMoveRight = right;
    b->isUp = up;
  };
}

// Sets the pole's direction and the wait as well, since the first frame has already run with
// values of its own. From 7.5° the pole goes to 8 (8.125 is cut off) and then to 7.375. From 2415
// the car gets to 2418.125 and then stops at 2420, not 2421.25.
std::function<void(Node*)> CableCarAt(float x, bool left, float angle) {
  return [=](Node* root) {
    auto* c = On<MapViewCableCar>(root, "CableCar");
    c->curX = x;
    c->moveLeft = left;
    c->angle = angle;
    c->isDown = false;
    c->waitTimer = 0.0f;
  };
}

std::function<void(Node*)> CarAt(const char* path, float x, float speed) {
  return [=](Node* root) {
    auto* c = On<MapViewCar>(root, path);
    c->curX = x;
    c->speed = speed;
    // Drops what the tyres turned in the first frame; otherwise ten frames at 6° would not come to
    // 60°.
    c->angle = 0.0f;
  };
}

std::function<void(Node*)> SwingFrom(float phase) {
  return [=](Node* root) {
    auto* s = On<MapViewSwingItem>(root, "Swing1");
    // Touch has to come before the phase is set: it starts the swing, and the phase written after
    // it is the one the swing goes on from. At 0.25 a frame, 25 frames reach 6.25, still below 2π,
    // and the 26th ends the full swing.
    s->Touch();
    s->curVal = phase;
  };
}

// For cases that check a behaviour as it started, with nothing set over it.
void NoPrime(Node*) {}

const std::vector<MotionCase>& Cases() {
  using M = Measure;
  // Built on the first call, so the list is ready when the suite is instantiated, whatever the
  // order in which other static objects are set up.
  static const std::vector<MotionCase> cases = {
      // Clouds: 32 a second is 2 a frame.
      {"CloudDriftsLeft", Cloud, CloudAt(0.0f, 300.0f, 32.0f), 10,
       {Is("Clound1", M::AnchoredX, -20.0f), Is("Clound1", M::AnchoredY, 300.0f)}},
      {"CloudAtTheLeftEdgeStays", Cloud, CloudAt(-1390.0f, 300.0f, 32.0f), 5,
       {Is("Clound1", M::AnchoredX, -1400.0f), Is("Clound1", M::AnchoredY, 300.0f)}},
      {"CloudPastTheLeftEdgeReentersRight", Cloud, CloudAt(-1390.0f, 300.0f, 32.0f), 6,
       {Is("Clound1", M::AnchoredX, 1400.0f), Within("Clound1", M::AnchoredY, 158.0f, 477.0f)}},

      // The bird: 5 a frame across, 1.25 a frame up and down.
      {"BirdTurnsAtTheRightLimit", Bird, BirdAt(190.0f, 1420.0f, true, false), 4,
       {Is("Bird", M::AnchoredX, 190.0f), Is("Bird", M::AnchoredY, 1415.0f), Is("Bird", M::ScaleX, 1.0f)}},
      {"BirdTurnsAtTheLeftLimitAndBobsUpFromTheBottom", Bird, BirdAt(-1340.0f, 1402.0f, false, false), 3,
       {Is("Bird", M::AnchoredX, -1345.0f), Is("Bird", M::AnchoredY, 1401.25f), Is("Bird", M::ScaleX, -1.0f)}},
      {"BirdTurnsDownAtTheTop", Bird, BirdAt(0.0f, 1439.0f, true, true), 2,
       {Is("Bird", M::AnchoredX, 10.0f), Is("Bird", M::AnchoredY, 1438.75f), Is("Bird", M::ScaleX, -1.0f)}},

      // The cable car: 3.125 a frame; its pole 0.625° a frame between 0° and 8°.
      {"CableCarRunsRightAndItsPoleTurnsBackAtEightDegrees", CableCar, CableCarAt(2000.0f, false, 7.5f), 2,
       {Is("CableCar", M::AnchoredX, 2006.25f), Is("CableCar", M::AnchoredY, 300.0f),
        Is("CableCar/Pole1/Pole2", M::LocalAngle, 7.375f)}},
      // Arrives in the second frame; then waits at least 2 s, pole and all.
      {"CableCarHoldsAtTheRightEndThroughTheShortestWait", CableCar, CableCarAt(2415.0f, false, 0.0f), 2 + 32,
       {Is("CableCar", M::AnchoredX, 2420.0f), Is("CableCar/Pole1/Pole2", M::LocalAngle, 1.25f)}},
      {"CableCarHoldsAtTheLeftEnd", CableCar, CableCarAt(1445.0f, true, 0.0f), 20,
       {Is("CableCar", M::AnchoredX, 1440.0f), Is("CableCar", M::AnchoredY, 300.0f)}},

      // Cars at 96 a second: 6 a frame; the tyres turn 6° a frame.
      {"TopLaneCarDrivesRightMirrored", [](Node* r) { Car(r, true); }, CarAt("Top/Car", -1400.0f, 96.0f), 10,
       {Is("Top/Car", M::AnchoredX, -1340.0f), Is("Top/Car", M::AnchoredY, 658.0f), Is("Top/Car", M::ScaleX, -1.0f),
        Is("Top/Car/LeftTyre", M::WorldAngle, -60.0f), Is("Top/Car/RightTyre", M::WorldAngle, -60.0f)}},
      {"BottomLaneCarDrivesLeft", [](Node* r) { Car(r, false); }, CarAt("Bottom/Car", 1400.0f, 96.0f), 10,
       {Is("Bottom/Car", M::AnchoredX, 1340.0f), Is("Bottom/Car", M::AnchoredY, 585.0f),
        Is("Bottom/Car", M::ScaleX, 1.0f), Is("Bottom/Car/LeftTyre", M::WorldAngle, 60.0f),
        Is("Bottom/Car/RightTyre", M::WorldAngle, 60.0f)}},
      {"CarJustBeforeTheFarEdgeStays", [](Node* r) { Car(r, false); }, CarAt("Bottom/Car", -1390.0f, 96.0f), 1,
       {Is("Bottom/Car", M::Exists, 1.0f), Is("Bottom/Car", M::AnchoredX, -1396.0f)}},
      {"CarPastTheFarEdgeIsGone", [](Node* r) { Car(r, false); }, CarAt("Bottom/Car", -1390.0f, 96.0f), 2,
       {Is("Bottom/Car", M::Exists, 0.0f)}},

      // The clock: shows the time at start, ticks when a whole second has passed (the 16th
      // frame), and at second 0 moves the hour and minute hands too.
      {"ClockShowsTheTimeItStartedWith",
       [](Node* r) {
         // Angles are clockwise and read back between -180 and 180: second 45 is -270, read as 90;
         // minute 20 is -120. The hour hand is at 3 × 30 = 90 plus half a degree for each of the
         // 20 minutes, so -100.
         fakeNow = At(15, 20, 45);
         Clock(r);
       },
       NoPrime, 0,
       {Is("Clock1/Second", M::LocalAngle, 90.0f), Is("Clock1/Minute", M::LocalAngle, -120.0f),
        Is("Clock1/Hour", M::LocalAngle, -100.0f)}},
      {"ClockWaitsForAWholeSecond",
       [](Node* r) {
         // The device clock jumps to 11:00:00 after the first frame, but 1 + 14 frames are only
         // 0.9375 s, so the hands still show 10:59:59. The hour hand is at -(300 + 29.5), read as
         // 30.5.
         fakeNow = At(10, 59, 59);
         Clock(r);
       },
       [](Node*) { fakeNow = At(11, 0, 0); }, 14,
       {Is("Clock1/Second", M::LocalAngle, 6.0f), Is("Clock1/Minute", M::LocalAngle, 6.0f),
        Is("Clock1/Hour", M::LocalAngle, 30.5f)}},
      {"ClockTicksAndAtSecondZeroMovesAllHands",
       [](Node* r) {
         // One frame more than the case before makes a whole second. The new time has second 0, so
         // the minute hand goes to 0 and the hour hand to -330, read as 30.
         fakeNow = At(10, 59, 59);
         Clock(r);
       },
       [](Node*) { fakeNow = At(11, 0, 0); }, 15,
       {Is("Clock1/Second", M::LocalAngle, 0.0f), Is("Clock1/Minute", M::LocalAngle, 0.0f),
        Is("Clock1/Hour", M::LocalAngle, 30.0f)}},

      // A figure blinks at once: phase 0.25, 0.5625, 0.875, past 1.
      {"FigureBlinkCloses", Figure, NoPrime, 1, {Is("CharacterC/Eye", M::ScaleY, 0.55f)}},
      {"FigureBlinkOpensAfterHalfWay", Figure, NoPrime, 2, {Is("CharacterC/Eye", M::ScaleY, 0.2125f)}},
      {"FigureBlinkOpening", Figure, NoPrime, 3, {Is("CharacterC/Eye", M::ScaleY, 0.775f)}},
      {"FigureBlinkEndsWithinAFifthOfASecond", Figure, NoPrime, 4, {Is("CharacterC/Eye", M::ScaleY, 1.0f)}},
      // The wave, after 8, 12 and 16 frames of its second-long cycle (16 wraps to 0).
      {"FigureHandsAtTheTopOfTheWave", Figure, NoPrime, 7,
       {Is("CharacterC/LeftHand", M::LocalAngle, 2.0f), Is("CharacterC/RightHand", M::LocalAngle, 9.0f)}},
      {"FigureHandsOnTheWayBack", Figure, NoPrime, 11,
       {Is("CharacterC/LeftHand", M::LocalAngle, 0.0f), Is("CharacterC/RightHand", M::LocalAngle, 0.0f)}},
      {"FigureHandsWrapToTheStartOfTheWave", Figure, NoPrime, 15,
       {Is("CharacterC/LeftHand", M::LocalAngle, -2.0f), Is("CharacterC/RightHand", M::LocalAngle, -9.0f)}},
      // The cat's countdown of 0.125 s runs out in the second frame; the third blinks.
      {"CatEyeOpenWhileCountingDown", Cat, [](Node* r) { On<MapViewCat>(r, "Cat")->blinkTimer = 0.125f; }, 2,
       {Is("Cat/Eye", M::ScaleY, 1.0f)}},
      {"CatBlinksWhenItsCountdownRunsOut", Cat, [](Node* r) { On<MapViewCat>(r, "Cat")->blinkTimer = 0.125f; }, 3,
       {Is("Cat/Eye", M::ScaleY, 0.4375f)}},
      {"SunRaysTurnClockwise", Sun, [](Node* r) { On<MapViewSunMoon>(r, "Sun")->angle = 0.0f; }, 16,
       {Is("Sun/Light", M::WorldAngle, -10.0f)}},

      // A swing from phase 0: 0.25 rad a frame; the full swing ends after 26 frames, then
      // the phase holds at 0 for a frame and the first half swing of 8° runs 1.25 × faster.
      {"SwingFirstHalf", Swing, SwingFrom(0.0f), 4, {Is("Swing1", M::LocalAngle, 10.0f * std::sin(1.0f))}},
      {"SwingSecondHalf", Swing, SwingFrom(0.0f), 20, {Is("Swing1", M::LocalAngle, 10.0f * std::sin(5.0f))}},
      {"SwingFullSwingEndsAtRest", Swing, SwingFrom(0.0f), 26, {Is("Swing1", M::LocalAngle, 0.0f)}},
      {"SwingHoldsAtTheTurnThenSwingsSmaller", Swing, SwingFrom(0.0f), 28,
       {Is("Swing1", M::LocalAngle, 8.0f * std::sin(0.3125f))}},
      {"SwingFromPiMakesOnlyTheSecondHalf", Swing, SwingFrom(kPi), 4,
       {Is("Swing1", M::LocalAngle, 10.0f * std::sin(kPi + 1.0f))}},
      {"SwingComesToRest", Swing, SwingFrom(0.0f), 200, {Is("Swing1", M::LocalAngle, 0.0f)}},

      // A wobble: 0.625 rad a frame; the sixth frame passes π, still at the 5° amplitude
      // (so on the other side already), then the second half runs at 4°.
      {"WobbleFirstFrame", Wobble, [](Node* r) { On<MapViewTouchItemA>(r, "TouchItem1")->Touch(); }, 1,
       {Is("TouchItem1", M::LocalAngle, 5.0f * std::sin(0.625f))}},
      {"WobblePassingHalfUsesTheOldAmplitude", Wobble, [](Node* r) { On<MapViewTouchItemA>(r, "TouchItem1")->Touch(); },
       6, {Is("TouchItem1", M::LocalAngle, 5.0f * std::sin(3.75f))}},
      {"WobbleSecondHalfOnTheOtherSide", Wobble,
       [](Node* r) { On<MapViewTouchItemA>(r, "TouchItem1")->Touch(); }, 7,
       {Is("TouchItem1", M::LocalAngle, -4.0f * std::sin(3.75f - kPi + 0.625f))}},
      {"WobbleEndsAtZero", Wobble, [](Node* r) { On<MapViewTouchItemA>(r, "TouchItem1")->Touch(); }, 40,
       {Is("TouchItem1", M::LocalAngle, 0.0f)}},

      // The day/night button: 1/32 of a turn a frame, clockwise; the swap at half-way.
      {"SunButtonQuarterTurn", SunButton, [](Node* r) { On<MapViewBtnSunItem>(r, "BtnSun")->Touch(); }, 8,
       {Is("BtnSun", M::LocalAngle, -90.0f), Is("BtnSun/Sun", M::Active, 1.0f), Is("BtnSun/Moon", M::Active, 0.0f)}},
      {"SunButtonKeepsTheSunJustBeforeHalfWay", SunButton,
       [](Node* r) { On<MapViewBtnSunItem>(r, "BtnSun")->Touch(); }, 15,
       {Is("BtnSun", M::LocalAngle, -168.75f), Is("BtnSun/Sun", M::Active, 1.0f), Is("BtnSun/Moon", M::Active, 0.0f)}},
      {"SunButtonShowsTheMoonFromHalfWay", SunButton, [](Node* r) { On<MapViewBtnSunItem>(r, "BtnSun")->Touch(); },
       16, {Is("BtnSun/Sun", M::Active, 0.0f), Is("BtnSun/Moon", M::Active, 1.0f)}},
      {"SunButtonEndsAfterOneTurn", SunButton, [](Node* r) { On<MapViewBtnSunItem>(r, "BtnSun")->Touch(); }, 40,
       {Is("BtnSun", M::LocalAngle, 0.0f), Is("BtnSun/Sun", M::Active, 0.0f), Is("BtnSun/Moon", M::Active, 1.0f)}},
  };
  return cases;
}

float Read(Node* n, Measure what) {
  switch (what) {
    case Measure::AnchoredX: return mapscenerytest::Anchored(n).x;
    case Measure::AnchoredY: return mapscenerytest::Anchored(n).y;
    // Takes the angle as the signed turn from 0, so that a rotation given as 350 compares as -10
    // and the cases can state clockwise turns as negative.
    case Measure::LocalAngle: return engine::Mathf::DeltaAngle(0.0f, n->GetLocalEulerAngles().z);
    case Measure::WorldAngle: return engine::Mathf::DeltaAngle(0.0f, n->GetEulerAngles().z);
    case Measure::ScaleX: return n->GetLocalScale().x;
    case Measure::ScaleY: return n->GetLocalScale().y;
    case Measure::Active: return n->IsActiveSelf() ? 1.0f : 0.0f;
    // The test settles Exists from the lookup itself and does not come here for it.
    case Measure::Exists: return 1.0f;
  }
  // NaN fails both comparisons in the test, so a measure without a branch above cannot pass by
  // accident.
  return std::numeric_limits<float>::quiet_NaN();
}

class MapSceneryMotionTest : public mapscenerytest::MapCanvasTest, public ::testing::WithParamInterface<MotionCase> {
 protected:
  void SetUp() override {
    mapscenerytest::MapCanvasTest::SetUp();
    // fakeNow is read at each call, not copied here, so a prime can move the time on while the
    // clock is running.
    engine::Time::SetLocalNowOverride([] { return fakeNow; });
  }
  void TearDown() override {
    // The override is static state, so it is taken off again here; otherwise it would outlast this
    // test.
    engine::Time::SetLocalNowOverride(nullptr);
    mapscenerytest::MapCanvasTest::TearDown();
  }
};

TEST_P(MapSceneryMotionTest, PlacesItsNodes) {
  const MotionCase& c = GetParam();
  Node* root = Rect("MainContent");
  c.build(root);
  // The prime must come after this frame: a behaviour sets its own starting values when it starts
  // and would overwrite those of the case.
  Frames(1);
  c.prime(root);
  Frames(c.frames);
  for (const Expect& e : c.expects) {
    // Looked up only now, by path, because a node may have been moved under another parent or
    // destroyed during the frames.
    Node* n = std::string(e.path).empty() ? root : root->Find(e.path);
    if (e.what == Measure::Exists) {
      // Is with 1 gives a min of 0.999, with 0 a min of -0.001, so 0.5 tells "must be there" from
      // "must be gone". This comes before the null check below, which would fail a node that is
      // rightly gone.
      EXPECT_EQ(n != nullptr, e.min > 0.5f) << e.path;
      continue;
    }
    ASSERT_NE(n, nullptr) << e.path;
    const float value = Read(n, e.what);
    // The measure is printed as its position in the enum, counted from 0: 2 is LocalAngle.
    EXPECT_GE(value, e.min) << e.path << " measure " << static_cast<int>(e.what);
    EXPECT_LE(value, e.max) << e.path << " measure " << static_cast<int>(e.what);
  }
}

// The case's name becomes the end of the test's name, so it must be unique in the list and have
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Frames, MapSceneryMotionTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<MotionCase>& info) { return std::string(info.param.name); });

}  // namespace
