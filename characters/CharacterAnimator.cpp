/*
 * Turns one pose for the whole character into a state for each limb, and turns movement into
 * swings. ChangeAnimation stores the pose in animName, and AddPower reads it, so limbs swing only
 * while the character is idle. A limb pointer may be null, and that limb is then skipped.
 */
#include "characters/CharacterAnimator.h"

#include "characters/Hand.h"
#include "characters/Leg.h"

namespace characters {

CharacterAnimator::CharacterAnimator(Hand* leftHand, Hand* rightHand, Leg* leftLeg, Leg* rightLeg)
    : leftHand(leftHand), rightHand(rightHand), leftLeg(leftLeg), rightLeg(rightLeg) {}

void CharacterAnimator::ChangeAnimation(AnimName name) {
  // animName starts as Idle, so a first change to Idle does not reach the limbs.
  if (name == animName) return;
  animName = name;
  Hand::State handState = Hand::State::Default;
  Leg::State legState = Leg::State::Default;
  switch (name) {
    case AnimName::Sit:
      legState = Leg::State::Sit;
      break;
    case AnimName::LieLeft:
      handState = Hand::State::LieLeft;
      legState = Leg::State::LieLeft;
      break;
    case AnimName::LieRight:
      handState = Hand::State::LieRight;
      legState = Leg::State::LieRight;
      break;
    // Both poses leave the limbs in their default state; they differ in that AddPower works in
    // Idle alone.
    case AnimName::Idle:
    case AnimName::LieCenter:
      break;
  }
  if (leftLeg) leftLeg->ChangeState(legState);
  if (rightLeg) rightLeg->ChangeState(legState);
  if (leftHand) leftHand->ChangeState(handState);
  if (rightHand) rightHand->ChangeState(handState);
}

void CharacterAnimator::AddPower(int32_t direction, float power) {
  if (animName != AnimName::Idle) return;
  // Legs refuse power themselves unless they stand in their default pose.
  switch (direction) {
    case 0:
      if (leftHand) leftHand->AddUpPower(power);
      if (rightHand) rightHand->AddUpPower(power);
      break;
    // Left and right limbs get opposite swings, and direction 2 mirrors this case.
    case 1:
      if (leftHand) leftHand->AddDownPower(power);
      if (rightHand) rightHand->AddUpPower(power);
      if (leftLeg) leftLeg->AddDownPower(power);
      if (rightLeg) rightLeg->AddUpPower(power);
      break;
    case 2:
      if (leftHand) leftHand->AddUpPower(power);
      if (rightHand) rightHand->AddDownPower(power);
      if (leftLeg) leftLeg->AddUpPower(power);
      if (rightLeg) rightLeg->AddDownPower(power);
      break;
    default:
      break;
  }
}

}  // namespace characters
