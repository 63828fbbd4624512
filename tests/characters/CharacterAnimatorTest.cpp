/*
 * Exercises one animator that drives two arms and two legs: a pose change sets the state of the
 * four limbs, and power gives them pending up or down swing. The fixture builds the limbs first
 * and hands the animator raw pointers, so the tests read most results from the limbs instead of
 * from the animator. Power counts only in the Idle pose, and even then a leg that is ready to sit
 * turns it down by itself. Pending swing becomes rotation only as frames run and the arms' late
 * update is called after each one.
 */
#include "characters/CharacterAnimator.h"

#include <gtest/gtest.h>

#include <memory>

#include "characters/Hand.h"
#include "characters/Leg.h"
#include "tests/characters/LimbTestSupport.h"

namespace {

using characters::CharacterAnimator;
using characters::Hand;
using characters::Leg;
using AnimName = characters::CharacterAnimator::AnimName;

class CharacterAnimatorTest : public limbtest::LimbTest {
 protected:
  void SetUp() override {
    limbtest::LimbTest::SetUp();
    leftHand = std::make_unique<Hand>(BuildArm("LeftHand"), Hand::Dir::Left);
    rightHand = std::make_unique<Hand>(BuildArm("RightHand"), Hand::Dir::Right);
    leftLeg = std::make_unique<Leg>(BuildLeg("LeftLeg"), Leg::Dir::Left);
    rightLeg = std::make_unique<Leg>(BuildLeg("RightLeg"), Leg::Dir::Right);
    animator = std::make_unique<CharacterAnimator>(leftHand.get(), rightHand.get(), leftLeg.get(), rightLeg.get());
  }

  std::unique_ptr<Hand> leftHand;
  std::unique_ptr<Hand> rightHand;
  std::unique_ptr<Leg> leftLeg;
  std::unique_ptr<Leg> rightLeg;
  // Declared after the limbs because it holds raw pointers to them: members are destroyed in
  // reverse order, so the animator goes first and cannot outlive a limb.
  std::unique_ptr<CharacterAnimator> animator;
};

TEST_F(CharacterAnimatorTest, AnimationsSetTheLimbStates) {
  struct Case {
    AnimName name;
    Hand::State hands;
    Leg::State legs;
  };
  // Each row starts from the previous one.
  const Case cases[] = {
      {AnimName::Sit, Hand::State::Default, Leg::State::Sit},
      {AnimName::Idle, Hand::State::Default, Leg::State::Default},
      {AnimName::LieLeft, Hand::State::LieLeft, Leg::State::LieLeft},
      {AnimName::LieRight, Hand::State::LieRight, Leg::State::LieRight},
      {AnimName::LieCenter, Hand::State::Default, Leg::State::Default},
  };
  EXPECT_EQ(animator->animName, AnimName::Idle);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int32_t>(c.name));
    animator->ChangeAnimation(c.name);
    // LieCenter leaves the limbs in the same states as Idle, so the name is the only thing in this
    // loop that tells those two poses apart.
    EXPECT_EQ(animator->animName, c.name);
    EXPECT_EQ(leftHand->state, c.hands);
    EXPECT_EQ(rightHand->state, c.hands);
    EXPECT_EQ(leftLeg->state, c.legs);
    EXPECT_EQ(rightLeg->state, c.legs);
  }
  // The lying poses put each arm by its side.
  animator->ChangeAnimation(AnimName::Idle);
  animator->ChangeAnimation(AnimName::LieLeft);
  // LieLeft is not symmetric: the left arm goes to 90 degrees and the right one to 20.
  EXPECT_FLOAT_EQ(leftHand->upperAngle, 90.0f);
  EXPECT_FLOAT_EQ(rightHand->upperAngle, 20.0f);
}

TEST_F(CharacterAnimatorTest, TheSameAnimationAgainDoesNothing) {
  animator->ChangeAnimation(AnimName::Sit);
  // Changes one leg without telling the animator. If the repeated Sit reached the limbs, this leg
  // would be sitting again.
  leftLeg->ChangeState(Leg::State::Default);
  animator->ChangeAnimation(AnimName::Sit);
  EXPECT_EQ(leftLeg->state, Leg::State::Default);
  EXPECT_EQ(rightLeg->state, Leg::State::Sit);
}

TEST_F(CharacterAnimatorTest, PowerByDirection) {
  struct Case {
    int32_t direction;
    // Up swing (+) or down swing (-) expected on each limb for power 1.
    float leftHand, rightHand, leftLeg, rightLeg;
  };
  // Direction 1 pushes the left limbs down and the right ones up by 20, direction 2 does the
  // reverse, direction 0 lifts only the arms, and 3 moves nothing.
  const Case cases[] = {
      {0, 20.0f, 20.0f, 0.0f, 0.0f},
      {1, -20.0f, 20.0f, -20.0f, 20.0f},
      {2, 20.0f, -20.0f, 20.0f, -20.0f},
      {3, 0.0f, 0.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    // Swing left pending by one row would be counted in the next row's difference, so both sides
    // are cleared first.
    for (Hand* hand : {leftHand.get(), rightHand.get()}) hand->upAngle = hand->downAngle = 0.0f;
    for (Leg* leg : {leftLeg.get(), rightLeg.get()}) leg->upAngle = leg->downAngle = 0.0f;
    animator->AddPower(c.direction, 1.0f);
    EXPECT_FLOAT_EQ(leftHand->upAngle - leftHand->downAngle, c.leftHand);
    EXPECT_FLOAT_EQ(rightHand->upAngle - rightHand->downAngle, c.rightHand);
    EXPECT_FLOAT_EQ(leftLeg->upAngle - leftLeg->downAngle, c.leftLeg);
    EXPECT_FLOAT_EQ(rightLeg->upAngle - rightLeg->downAngle, c.rightLeg);
  }
}

TEST_F(CharacterAnimatorTest, PowerIsIgnoredUnlessIdle) {
  for (AnimName name : {AnimName::Sit, AnimName::LieLeft, AnimName::LieRight, AnimName::LieCenter}) {
    SCOPED_TRACE(static_cast<int32_t>(name));
    animator->ChangeAnimation(name);
    // In Idle, direction 1 would swing all four limbs, so zeros everywhere show that the pose
    // blocks it.
    animator->AddPower(1, 1.0f);
    animator->AddPower(0, 1.0f);
    for (Hand* hand : {leftHand.get(), rightHand.get()}) {
      EXPECT_FLOAT_EQ(hand->upAngle, 0.0f);
      EXPECT_FLOAT_EQ(hand->downAngle, 0.0f);
    }
    for (Leg* leg : {leftLeg.get(), rightLeg.get()}) {
      EXPECT_FLOAT_EQ(leg->upAngle, 0.0f);
      EXPECT_FLOAT_EQ(leg->downAngle, 0.0f);
    }
  }
}

TEST_F(CharacterAnimatorTest, LegsReadyToSitIgnorePowerWhileTheHandsTakeIt) {
  items::BaseItem* chair = MakeItem(itemtest::MakeKind("chair"));
  // A target item alone makes a leg refuse power. The animator stays in Idle, so the arms still
  // get their 20 degrees.
  leftLeg->AddTargetItem(chair);
  rightLeg->AddTargetItem(chair);
  animator->AddPower(2, 1.0f);
  EXPECT_FLOAT_EQ(leftHand->upAngle, 20.0f);
  EXPECT_FLOAT_EQ(rightHand->downAngle, 20.0f);
  EXPECT_FLOAT_EQ(leftLeg->upAngle, 0.0f);
  EXPECT_FLOAT_EQ(rightLeg->downAngle, 0.0f);
}

TEST_F(CharacterAnimatorTest, ADraggedCharactersArmsSwingAndComeBack) {
  animator->AddPower(2, 1.0f);
  // Left arm 20 degrees up in 7 frames of 3 degrees (the last one overshoots to 51).
  for (int32_t i = 0; i < 7; ++i) {
    Frames(1);
    leftHand->LatedUpdate();
    rightHand->LatedUpdate();
  }
  // The arm rests at 30, so six steps reach 48 with 2 degrees pending, and the seventh is a full
  // step to 51. The right arm would reach 9 the same way, but stops at 10.
  EXPECT_NEAR(leftHand->upperAngle, 51.0f, 1e-3f);
  EXPECT_FLOAT_EQ(leftHand->upAngle, 0.0f);
  EXPECT_NEAR(rightHand->upperAngle, 10.0f, 1e-3f);  // clamped at the minimum
  // With no swing pending, both arms return to exactly 30, one from above and one from below, well
  // within these 300 frames.
  for (int32_t i = 0; i < 300; ++i) {
    Frames(1);
    leftHand->LatedUpdate();
    rightHand->LatedUpdate();
  }
  EXPECT_FLOAT_EQ(leftHand->upperAngle, 30.0f);
  EXPECT_FLOAT_EQ(rightHand->upperAngle, 30.0f);
}

}  // namespace
