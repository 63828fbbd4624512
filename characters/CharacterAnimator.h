#pragma once
// The character's pose: sitting and lying bend the limbs; while idle, movement swings them.
#include <cstdint>

namespace characters {

class Hand;
class Leg;

class CharacterAnimator {
 public:
  enum class AnimName : int32_t { Idle = 0, Sit = 1, LieLeft = 2, LieRight = 3, LieCenter = 4 };

  // The four limbs belong to the character and outlive the animator.
  CharacterAnimator(Hand* leftHand, Hand* rightHand, Leg* leftLeg, Leg* rightLeg);

  Hand* leftHand = nullptr;
  Hand* rightHand = nullptr;
  Leg* leftLeg = nullptr;
  Leg* rightLeg = nullptr;
  AnimName animName = AnimName::Idle;

  void ChangeAnimation(AnimName name);
  // Direction 0 (down: both arms up), 1 (moved left) or 2 (moved right).
  void AddPower(int32_t direction, float power);
};

}  // namespace characters
