// The seesaw, the slide and the trampoline on the test clock: the pole tips toward the
// heavier seat at 20 degrees a second and carries the seats; the slide starts what stands
// above its foot; the trampoline bounces what is on it and slims a fat pet every 2 s.
#include <gtest/gtest.h>

#include <cmath>

#include "core/consts/ItemScriptTypeConst.h"
#include "items/play/SeesawItem.h"
#include "items/play/SlideItem.h"
#include "items/play/TrampolineItem.h"
#include "tests/items/play/PetStandIn.h"
#include "tests/items/play/PlayItemTest.h"

namespace {

using items::BaseItem;
using play::SeesawChairItem;
using play::SeesawItem;
using play::SlideItem;
using play::TrampolineItem;
using playtest::MakeKind;
using playtest::PetStandIn;

// Loads a seesaw, a slide and a trampoline, steps the clock and checks the angles, heights and
// move animations that result. Items are put on with AttachItem instead of being dropped, so a
// case decides exactly what stands where. On the seesaw, sitters give a seat its weight, the two
// seats' weights turn the pole, and the pole's end points carry the seats along. The slide and the
// trampoline act on what is attached to them by starting a move on the item, which the cases read
// back through CurMoveAnimType.
constexpr float SEESAW_X = 4.0f;
// Distance from the pole's pivot to either end point. At 10 degrees the ends lie 2 × 1.5 × sin
// 10°, about 0.52, apart in height.
constexpr float ARM = 1.5f;
constexpr float POLE_Y = 0.6f;

playtest::ModelSpec Platformed() {
  playtest::ModelSpec spec;
  spec.children = {"Platform"};
  return spec;
}

class SeesawTest : public playtest::PlayItemTest {
 protected:
  SeesawItem* Seesaw() {
    playtest::ModelSpec spec;
    spec.children = {"Pole/LeftPoint", "Pole/RightPoint"};
    return Make<SeesawItem>(MakeKind("seesaw", [](scene::ItemData& k) { k.scriptType = 215; }), SEESAW_X, FLOOR_Y,
                            spec, [](engine::Node* root) {
                              engine::Node* pole = root->FindChild("Model")->FindChild("Pole");
                              pole->SetLocalPosition({0.0f, POLE_Y, 0.0f});
                              // The points are children of the pole, so turning the pole moves
                              // them, and their world positions are where the seats are expected.
                              pole->FindChild("LeftPoint")->SetLocalPosition({-ARM, 0.1f, 0.0f});
                              pole->FindChild("RightPoint")->SetLocalPosition({ARM, 0.1f, 0.0f});
                            });
  }
  SeesawChairItem* Seat(SeesawItem* seesaw, const std::string& side) {
    auto kind = MakeKind("seat_" + side, [&](scene::ItemData& k) {
      k.scriptType = core::ItemScriptTypeConst::SEESAW_CHAIR;
      // "left" or "right" tells the seesaw which end point the seat belongs to.
      k.scriptParams = side;
      k.canPlaceTypes = {6666};
    });
    // Built over the middle of the seesaw, not at its end, so a seat found on its point was moved
    // there by the seesaw.
    auto* seat = Make<SeesawChairItem>(kind, SEESAW_X, FLOOR_Y + 1.0f, Platformed());
    EXPECT_TRUE(seesaw->AttachItem(seat, items::DepthType::Front, BaseItem::AttachType::Place, false));
    return seat;
  }
  // A sitter whose weight is width × height.
  BaseItem* Sitter(SeesawChairItem* seat, float width, float height) {
    playtest::ModelSpec spec;
    // The collider is what gives the weight: 2 wide and 1 high weighs 2.0. The cases keep the
    // height at 1 and pass the weight as the width.
    spec.colliderSize = {width, height};
    BaseItem* sitter = Add(MakeKind("teddy", [](scene::ItemData& k) { k.canDrag = true; }), SEESAW_X, FLOOR_Y, spec);
    EXPECT_TRUE(seat->AttachItem(sitter, items::DepthType::Front, BaseItem::AttachType::Place, true));
    return sitter;
  }
  static void ExpectSeatOnPoint(SeesawChairItem* seat, engine::Node* point) {
    EXPECT_NEAR(seat->GetPosition().x, point->GetPosition().x, 1e-4f);
    EXPECT_NEAR(seat->GetPosition().y, point->GetPosition().y, 1e-4f);
  }
};

TEST_F(SeesawTest, ThePoleTipsTowardTheHeavierSeatAndLevelsWithinATenth) {
  struct Case {
    const char* name;
    float left;   // sitter's weight on the left seat, 0 for none
    float right;  // on the right seat, -1 for no right seat at all
    // Where the pole comes to rest, in degrees: 10 towards the heavier side, or 0.
    float angle;
    SeesawItem::State state;
  };
  // Around the threshold, 1.0 against 0.95 stays level, while 1.1 against 1.0 tips, since 1.1f -
  // 1.0f is about 0.10000002 in float, a hair over 0.1f. The last row has weight on the left but
  // no right seat, and the pole does not move.
  for (const Case& c : {Case{"equal", 1.0f, 1.0f, 0.0f, SeesawItem::State::Blance},
                        Case{"left heavier", 2.0f, 1.0f, 10.0f, SeesawItem::State::Left},
                        Case{"right heavier", 1.0f, 1.5f, -10.0f, SeesawItem::State::Right},
                        Case{"one empty seat", 0.0f, 0.5f, -10.0f, SeesawItem::State::Right},
                        Case{"within a tenth", 1.0f, 0.95f, 0.0f, SeesawItem::State::Blance},
                        Case{"just a tenth", 1.1f, 1.0f, 10.0f, SeesawItem::State::Left},
                        Case{"one seat only", 2.0f, -1.0f, 0.0f, SeesawItem::State::Blance}}) {
    SCOPED_TRACE(c.name);
    SeesawItem* seesaw = Seesaw();
    SeesawChairItem* left = Seat(seesaw, "left");
    // A weight of 0 still builds the seat and leaves it empty, which counts as a side weighing
    // nothing; -1 leaves the side without a seat.
    SeesawChairItem* right = c.right >= 0.0f ? Seat(seesaw, "right") : nullptr;
    if (c.left > 0.0f) Sitter(left, c.left, 1.0f);
    if (right && c.right > 0.0f) Sitter(right, c.right, 1.0f);
    seesaw->ResetState();
    // Twice what a full tilt needs: 10 degrees at 20 a second take half a second.
    Seconds(1.0f);
    EXPECT_NEAR(seesaw->poleAngle, c.angle, 1e-4f);
    EXPECT_EQ(seesaw->state, c.state);
    // Euler angles may come back in the range 0 to 360, so -10 can read as 350. The remainder
    // takes whole turns out: 350 - (-10) = 360 gives 0.
    EXPECT_NEAR(std::remainder(seesaw->pole->GetLocalEulerAngles().z - c.angle, 360.0f), 0.0f, 1e-3f);
    ExpectSeatOnPoint(left, seesaw->leftPoint.Get());
    if (right) ExpectSeatOnPoint(right, seesaw->rightPoint.Get());
    // A positive angle puts the left seat down.
    if (right) {
      // For level and right-heavy rows both sides of the comparison are false: the left seat must
      // not be the lower one.
      EXPECT_EQ(left->GetPosition().y < right->GetPosition().y, c.angle > 0.0f);
    }
  }
}

TEST_F(SeesawTest, ThePoleTurnsTwentyDegreesASecondAndLevelsWhenTheSidesEvenOut) {
  SeesawItem* seesaw = Seesaw();
  SeesawChairItem* left = Seat(seesaw, "left");
  SeesawChairItem* right = Seat(seesaw, "right");
  Sitter(left, 1.0f, 1.0f);
  BaseItem* light = Sitter(right, 0.5f, 1.0f);
  Seconds(0.25f);
  // A quarter of a second at 20 degrees a second.
  EXPECT_NEAR(seesaw->poleAngle, 5.0f, 0.01f);
  Seconds(0.5f);
  // Unchecked, 0.75 s would give 15 degrees; the pole stops at its limit of 10, and exactly there.
  EXPECT_FLOAT_EQ(seesaw->poleAngle, 10.0f);

  // A second sitter on the right evens the weights: back to level in half a second.
  BaseItem* other = Sitter(right, 0.5f, 1.0f);
  // A seat adds up its sitters: 0.5 + 0.5 matches the 1.0 on the left.
  EXPECT_NEAR(right->weight, 1.0f, 1e-5f);
  Seconds(0.25f);
  EXPECT_NEAR(seesaw->poleAngle, 5.0f, 0.01f);
  Seconds(0.5f);
  // Levelling stops at 0 as well. Half a second from 5 degrees would otherwise carry the pole on
  // to -5.
  EXPECT_FLOAT_EQ(seesaw->poleAngle, 0.0f);
  ExpectSeatOnPoint(right, seesaw->rightPoint.Get());

  // Both taken off the right seat: the left goes down again.
  right->ReleaseAttachItem(light);
  // Letting go of a sitter takes its weight off the seat at once, with no frame in between.
  right->ReleaseAttachItem(other);
  EXPECT_NEAR(right->weight, 0.0f, 1e-5f);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(seesaw->poleAngle, 10.0f);
}

// ---- the slide ----

class SlideTest : public playtest::PlayItemTest {
 protected:
  // The slide's own x. Each row's dx counts from here, to the right for a "left" slide and to the
  // left for a "right" one.
  static constexpr float FOOT_X = 2.0f;
  SlideItem* Slide(const std::string& side) {
    return Make<SlideItem>(MakeKind("slide_" + side, [&](scene::ItemData& k) {
      k.scriptType = 218;
      k.scriptParams = side;
      k.canPlaceTypes = {6666};
    }), FOOT_X, FLOOR_Y, Platformed());
  }
  BaseItem* OnSlide(SlideItem* slide, float x, float y) {
    BaseItem* item = Add(MakeKind("ball", [](scene::ItemData& k) { k.canDrag = true; }), x, y);
    EXPECT_TRUE(slide->AttachItem(item, items::DepthType::Front, BaseItem::AttachType::Place, false));
    // Set again after attaching, so the item starts at the height the case asks for, whatever
    // attaching did to its position.
    item->SetPosition(x, y);
    return item;
  }
};

TEST_F(SlideTest, TheSurfaceRisesFromTheFootOnTheSlopesSide) {
  struct Case {
    const char* side;
    float curX;
    float y;
  };
  // Unlike the slide's own position, which shows that GetSlideY measures from the foot it is
  // given.
  const engine::Vector2 foot{1.0f, 2.0f};
  // The rows fit foot.y + 0.4 × d^1.5, with d the distance from the foot towards the slope. At x
  // 5, d is 4 and 4^1.5 is 8, so y is 2 + 3.2 = 5.2. At the foot or on its other side the height
  // is that of the foot.
  for (const Case& c : {Case{"left", 1.0f, 2.0f}, Case{"left", 0.0f, 2.0f}, Case{"left", 2.0f, 2.4f},
                        Case{"left", 5.0f, 2.0f + 0.4f * 8.0f}, Case{"right", 2.0f, 2.0f}, Case{"right", 0.0f, 2.4f},
                        Case{"right", -3.0f, 2.0f + 0.4f * 8.0f}}) {
    SlideItem* slide = Slide(c.side);
    EXPECT_NEAR(slide->GetSlideY(foot, c.curX), c.y, 1e-5f) << c.side << " " << c.curX;
  }
}

TEST_F(SlideTest, ItemsAboveTheFootSlideDownToItAndOthersStay) {
  struct Case {
    const char* side;
    float dx;      // where the item stands, from the foot
    float height;  // how far above the foot
    bool slides;
  };
  // The limit lies between the third and fourth rows: 0.02 above the foot still slides and 0.005
  // does not, so an item that has practically arrived is not started again.
  for (const Case& c : {Case{"left", 1.0f, 0.4f, true}, Case{"right", -1.0f, 0.4f, true},
                        Case{"left", 1.0f, 0.02f, true}, Case{"left", 1.0f, 0.005f, false},
                        Case{"left", 0.5f, 0.0f, false}, Case{"left", 0.5f, -0.3f, false}}) {
    SCOPED_TRACE(testing::Message() << c.side << " " << c.dx << " " << c.height);
    SlideItem* slide = Slide(c.side);
    BaseItem* item = OnSlide(slide, FOOT_X + c.dx, FLOOR_Y + c.height);
    Frames(1);
    // Checked in both directions: one frame is enough to start a slide, and an item that should
    // stay must not have begun one.
    EXPECT_EQ(item->CurMoveAnimType() == BaseItem::MoveAnimType::Slide, c.slides);
    Seconds(2.0f);
    EXPECT_TRUE(item->IsStatic());
    if (c.slides) {
      // The end height is exact, but the x below is just required to be nearer the foot than at
      // the start.
      EXPECT_NEAR(item->GetPosition().y, FLOOR_Y, 1e-4f);
      // Down the slope, to the foot's side.
      EXPECT_LT(std::fabs(item->GetPosition().x - FOOT_X), std::fabs(c.dx));
    } else {
      // No frame may have nudged the item, not even the one placed 0.3 below the foot.
      EXPECT_FLOAT_EQ(item->GetPosition().y, FLOOR_Y + c.height);
      EXPECT_FLOAT_EQ(item->GetPosition().x, FOOT_X + c.dx);
    }
  }
}

TEST_F(SlideTest, AnItemInAnotherMoveIsLeftAloneUntilItEnds) {
  SlideItem* slide = Slide("left");
  BaseItem* item = OnSlide(slide, FOOT_X + 1.0f, FLOOR_Y + 0.4f);
  // Started before the slide has had a frame, so the item is already in a move when the slide
  // first looks at it.
  item->StartBounce();
  Frames(1);
  EXPECT_EQ(item->CurMoveAnimType(), BaseItem::MoveAnimType::Bounce);
  // The hop lands after a second, and the slide takes it from there.
  Seconds(1.1f);
  // About 0.1 s after landing. The hop comes down where it began, 0.4 above the foot, so the item
  // still qualifies, and the slide is still under way.
  EXPECT_EQ(item->CurMoveAnimType(), BaseItem::MoveAnimType::Slide);
}

// ---- the trampoline ----

class TrampolineTest : public playtest::PlayItemTest {
 protected:
  TrampolineItem* Trampoline() {
    playtest::ModelSpec spec;
    spec.children = {"Anim", "Platform"};
    return Make<TrampolineItem>(MakeKind("trampoline", [](scene::ItemData& k) {
      k.scriptType = 210;
      k.canPlaceTypes = {6666};
    }), 3.0f, FLOOR_Y, spec, [](engine::Node* root) {
      // Four frames of 0.1 s without looping last 0.4 s, so the animation is over well before the
      // next one-second hop has to start it again.
      playtest::AddFrameAnimation(root->FindChild("Model")->FindChild("Anim"), playtest::MakeFrames(4), 0.1f);
    });
  }
  template <class T = BaseItem>
  T* Jumper(TrampolineItem* trampoline, std::shared_ptr<scene::ItemData> kind) {
    T* item = Add<T>(std::move(kind), 3.0f, FLOOR_Y + 0.5f);
    // Attached half a unit above the floor without a drop, so what moves the item afterwards is
    // the trampoline.
    EXPECT_TRUE(trampoline->AttachItem(item, items::DepthType::Front, BaseItem::AttachType::Place, false));
    return item;
  }
  static std::shared_ptr<scene::ItemData> Ball() {
    return MakeKind("ball", [](scene::ItemData& k) { k.canDrag = true; });
  }
};

TEST_F(TrampolineTest, WhatIsOnItBouncesWithoutEndEachHopWithTheAnimationAndTheSound) {
  TrampolineItem* trampoline = Trampoline();
  BaseItem* ball = Jumper(trampoline, Ball());
  // Taken after attaching and before the first frame, so the rise is measured from where the hops
  // start.
  const float restY = ball->GetPosition().y;
  Frames(1);
  EXPECT_EQ(ball->CurMoveAnimType(), BaseItem::MoveAnimType::Bounce);
  EXPECT_TRUE(trampoline->anim->isPlaying);
  EXPECT_EQ(PlayedCount("sound_trampoline_1"), 1);
  // A hop takes a second and rises 1.25: five seconds give five hops.
  float highest = restY;
  for (int32_t i = 0; i < 300; ++i) {
    Frames(1);
    // The peak is sampled once a frame and may fall between two samples, hence the tolerance of
    // 0.02 below.
    highest = std::max(highest, ball->GetPosition().y);
  }
  EXPECT_NEAR(highest - restY, 1.25f, 0.02f);
  // Five hops begin within five seconds; a sixth may just have begun at the very end.
  EXPECT_GE(PlayedCount("sound_trampoline_1"), 5);
  EXPECT_LE(PlayedCount("sound_trampoline_1"), 6);
}

TEST_F(TrampolineTest, AFatPetSlimsAfterTwoSecondsAndOtherItemsJustBounce) {
  TrampolineItem* trampoline = Trampoline();
  auto* pet = Jumper<PetStandIn>(trampoline, playtest::PetKind());
  // Just short of the two-second mark; the 0.15 s that follows takes it to 2.05 s.
  Seconds(1.9f);
  EXPECT_TRUE(pet->fat);
  Seconds(0.15f);
  EXPECT_FALSE(pet->fat);
  EXPECT_EQ(pet->thinCalls, 1);
  Seconds(2.0f);
  // The timer starts over after each call and goes on for a pet that is already thin.
  EXPECT_EQ(pet->thinCalls, 2);

  // The pet's face on an item of another script type is not a pet.
  TrampolineItem* other = Trampoline();
  // The same class as the pet but with the ball's kind, so the script type in the kind decides,
  // not the C++ class.
  auto* impostor = Jumper<PetStandIn>(other, Ball());
  Seconds(2.5f);
  EXPECT_EQ(impostor->thinCalls, 0);
  // Passing over the slimming does not take away the bouncing.
  EXPECT_NE(impostor->CurMoveAnimType(), BaseItem::MoveAnimType::Static);
}

TEST_F(TrampolineTest, TakingAnyItemOffStopsTheBouncing) {
  TrampolineItem* trampoline = Trampoline();
  BaseItem* first = Jumper(trampoline, Ball());
  BaseItem* second = Jumper(trampoline, Ball());
  Seconds(0.5f);
  // Half a second is the middle of a hop, so the item is in the air when the other one is taken
  // off.
  ASSERT_EQ(second->CurMoveAnimType(), BaseItem::MoveAnimType::Bounce);
  trampoline->ReleaseAttachItem(first);
  // Cleared although the second item is still attached; without a target no new hop is started for
  // either.
  EXPECT_EQ(trampoline->targetItem.Get(), nullptr);
  // The hop under way ends, and no other starts.
  Seconds(1.0f);
  EXPECT_TRUE(second->IsStatic());
  // Empties the record of the hops so far, so a sound found afterwards would belong to a new one.
  engine::Audio::ClearPlayedSounds();
  Seconds(2.0f);
  EXPECT_TRUE(second->IsStatic());
  EXPECT_FALSE(Played("sound_trampoline_1"));
}

}  // namespace
