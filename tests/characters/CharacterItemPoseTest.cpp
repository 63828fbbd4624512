// The character's per-frame life on the test clock: limbs swinging while dragged, blinking,
// the hair-dryer wobble and the shake, and the poses that seats and beds give it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "characters/CharacterItem.h"
#include "tests/characters/CharacterTestSupport.h"

namespace {

using characters::CharacterAnimator;
using characters::CharacterItem;
using characters::Face;
using characters::Hand;
using characters::Leg;
using items::BaseItem;
using AttachType = BaseItem::AttachType;

constexpr float EPS = 1e-4f;

// Euler angles are read from 0 to 360, so a limb swung back by 10 degrees may come as 350. This
// turns it into -10; otherwise the search for the lowest leg angle would not see a backward swing.
float ZRotation(const engine::Node* node) {
  float z = node->GetLocalEulerAngles().z;
  return z > 180.0f ? z - 360.0f : z;
}

class CharacterItemPoseTest : public chartest::CharacterTest {
 protected:
  // A bed (LiePoint) or a chair (SitPoint, sit type 1).
  BaseItem* Furniture(const std::string& id) {
    // The model has both points, so the same piece can serve as chair or bed, and the attach type
    // alone decides which one is used.
    itemtest::ModelSpec spec;
    spec.children = {"SitPoint", "LiePoint"};
    return Place(itemtest::MakeKind(id, [](scene::ItemData& k) { k.sitType = 1; }), 5.0f, 0.0f, spec);
  }
};

TEST_F(CharacterItemPoseTest, EachMoveStepGivesTheLimbsPowerByItsDirection) {
  struct Case {
    const char* what;
    float dx, dy;
    // Swing still to go: left hand up/down, right hand up/down, left leg up/down, right leg up/down.
    float lhUp, lhDown, rhUp, rhDown, llUp, llDown, rlUp, rlDown;
  };
  // Worked through: 0.3 left gives (0.3 - 0.2) * 20 = 2 degrees, 0.3 right gives (0.3 + 0.2) * 20
  // = 10. A drop of 0.5 lifts both arms by 10 and leaves the legs alone, and a rise gives nothing.
  // A sideways part of 0.15 is too small to count, so only the drop acts.
  const Case cases[] = {
      // 0.3 left: power 0.3 - 0.2 to direction 1, 20 degrees a unit.
      {"0.3 to the left", -0.3f, 0.0f, 0, 2, 2, 0, 0, 2, 2, 0},
      // 0.3 right: power 0.3 + 0.2 to direction 2.
      {"0.3 to the right", 0.3f, 0.0f, 10, 0, 0, 10, 10, 0, 0, 10},
      {"0.5 down", 0.0f, -0.5f, 10, 0, 10, 0, 0, 0, 0, 0},
      {"0.5 up", 0.0f, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0},
      {"a small sideways step", 0.15f, -0.5f, 10, 0, 10, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new character for each case, since the swing still to go would carry over from the case
    // before.
    CharacterItem* kid = MakeCharacter(1, {}, 1.0f, 1.0f);
    // The first step only remembers where it was.
    kid->OnMove();
    EXPECT_FLOAT_EQ(kid->leftHand->upAngle + kid->leftHand->downAngle + kid->rightHand->upAngle, 0.0f);
    kid->SetPosition(1.0f + c.dx, 1.0f + c.dy);
    kid->OnMove();
    EXPECT_NEAR(kid->leftHand->upAngle, c.lhUp, EPS);
    EXPECT_NEAR(kid->leftHand->downAngle, c.lhDown, EPS);
    EXPECT_NEAR(kid->rightHand->upAngle, c.rhUp, EPS);
    EXPECT_NEAR(kid->rightHand->downAngle, c.rhDown, EPS);
    EXPECT_NEAR(kid->leftLeg->upAngle, c.llUp, EPS);
    EXPECT_NEAR(kid->leftLeg->downAngle, c.llDown, EPS);
    EXPECT_NEAR(kid->rightLeg->upAngle, c.rlUp, EPS);
    EXPECT_NEAR(kid->rightLeg->downAngle, c.rlDown, EPS);
    // The remembered position moves along with each step, so the next step is measured from here
    // and not from the start.
    EXPECT_FLOAT_EQ(kid->lastMovePos.x, 1.0f + c.dx);
    EXPECT_FLOAT_EQ(kid->lastMovePos.y, 1.0f + c.dy);
  }
}

TEST_F(CharacterItemPoseTest, ACharacterPickedUpAndDraggedSwingsItsArmsAndLegsThenSettles) {
  CharacterItem* kid = MakeCharacter(1, {}, 0.0f, 0.0f);
  engine::Node* leftUpperArm = kid->leftHand->upperArm.Get();
  engine::Node* rightUpperLeg = kid->rightLeg->upperLeg.Get();
  ASSERT_NEAR(ZRotation(leftUpperArm), Hand::NORMAL_UPPER_ANGLE, EPS);
  Down(kid, 0.0f, 0.0f);
  StepFrames(2);
  Move(6.0f, 0.0f);
  float highestArm = 0.0f;
  float lowestLeg = 0.0f;
  // The frame at which a swing peaks is not fixed, so the extremes over 20 frames are kept instead
  // of testing one moment.
  for (int i = 0; i < 20; ++i) {
    StepFrames(1);
    highestArm = std::max(highestArm, ZRotation(leftUpperArm));
    lowestLeg = std::min(lowestLeg, ZRotation(rightUpperLeg));
  }
  // Dragged to the right: the left arm swings up, the right leg back.
  EXPECT_GT(highestArm, Hand::NORMAL_UPPER_ANGLE + 5.0f);
  EXPECT_LT(lowestLeg, -5.0f);
  // The node must follow the angle stored in the hand, or the swing would be computed but not
  // seen.
  EXPECT_NEAR(ZRotation(leftUpperArm), kid->leftHand->upperAngle, 1e-3f);
  Up();
  // About four seconds after the release, time enough for both limbs to come back to rest.
  StepFrames(240);
  EXPECT_NEAR(ZRotation(leftUpperArm), Hand::NORMAL_UPPER_ANGLE, 1e-3f);
  EXPECT_NEAR(ZRotation(rightUpperLeg), 0.0f, 1e-3f);
}

TEST_F(CharacterItemPoseTest, ASeatedCharacterTakesNoPowerAndPickingItUpStandsItAgain) {
  CharacterItem* kid = MakeCharacter();
  BaseItem* chair = Furniture("chair");
  ASSERT_TRUE(chair->AttachItem(kid, items::DepthType::Front, AttachType::Sit, true));
  EXPECT_EQ(kid->animator->animName, CharacterAnimator::AnimName::Sit);
  EXPECT_EQ(kid->leftLeg->state, Leg::State::Sit);
  EXPECT_NEAR(ZRotation(kid->leftLeg->upperLeg.Get()), 30.0f, EPS);
  // The first call only records the position. The second then sees a step of 1 to the right, which
  // would swing the limbs of a standing character, so the zero angles are due to the seat.
  kid->OnMove();
  kid->SetPosition(kid->GetPosition().x + 1.0f, 0.0f);
  kid->OnMove();
  EXPECT_FLOAT_EQ(kid->leftHand->upAngle, 0.0f);
  EXPECT_FLOAT_EQ(kid->rightHand->downAngle, 0.0f);

  // Called directly, without a pointer press, so that only the return from the sitting pose is
  // tested.
  kid->ResetComponentState();
  EXPECT_EQ(kid->animator->animName, CharacterAnimator::AnimName::Idle);
  EXPECT_EQ(kid->leftLeg->state, Leg::State::Default);
  EXPECT_NEAR(ZRotation(kid->leftLeg->upperLeg.Get()), 0.0f, EPS);
}

TEST_F(CharacterItemPoseTest, LyingDownTakesTheMatchingPoseAndASleepingFace) {
  struct Case {
    AttachType type;
    CharacterAnimator::AnimName pose;
    // Only lying on a side has a hand pose of its own; on its back the character keeps the Default
    // hands.
    Hand::State hands;
  };
  const Case cases[] = {
      {AttachType::LieLeft, CharacterAnimator::AnimName::LieLeft, Hand::State::LieLeft},
      {AttachType::LieRight, CharacterAnimator::AnimName::LieRight, Hand::State::LieRight},
      {AttachType::LieCenter, CharacterAnimator::AnimName::LieCenter, Hand::State::Default},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    CharacterItem* kid = MakeCharacter();
    BaseItem* bed = Furniture("bed");
    ASSERT_TRUE(bed->AttachItem(kid, items::DepthType::Front, c.type, true));
    EXPECT_EQ(kid->GetNode()->GetParent(), bed->model->FindChild("LiePoint"));
    EXPECT_EQ(kid->animator->animName, c.pose);
    EXPECT_EQ(kid->leftHand->state, c.hands);
    EXPECT_EQ(kid->face->state, Face::State::Sleep);
    EXPECT_EQ(chartest::ShownAt(kid, "Body/Head/Face/Eye/Sprite"), "eyeClose");
  }
}

TEST_F(CharacterItemPoseTest, ACharacterThatCannotTakeThePoseIsNotSeatedOrLaidDown) {
  CharacterItem* kid = MakeCharacter();
  // Without an animator no pose can be taken, so the attach has to refuse. A refusal must leave no
  // trace: no parent, and a face that has not gone to sleep.
  kid->animator.reset();
  BaseItem* chair = Furniture("chair");
  EXPECT_FALSE(chair->AttachItem(kid, items::DepthType::Front, AttachType::Sit, true));
  EXPECT_FALSE(chair->AttachItem(kid, items::DepthType::Front, AttachType::LieLeft, true));
  EXPECT_EQ(kid->parentItem.Get(), nullptr);
  EXPECT_EQ(kid->face->state, Face::State::Default);
}

TEST_F(CharacterItemPoseTest, TheEyesBlinkWhenTheTimerRunsOutAndASleeperOnlyRestartsIt) {
  CharacterItem* kid = MakeCharacter();
  kid->blinkTime = 0.5f;
  // 29 frames are about 0.48 s, just before the timer of 0.5 s runs out; two more bring it to
  // about 0.52 s.
  StepFrames(29);
  EXPECT_EQ(chartest::ShownAt(kid, "Body/Head/Face/Eye/Sprite"), "eye1");
  StepFrames(2);
  EXPECT_EQ(kid->face->state, Face::State::Blink);
  EXPECT_EQ(chartest::ShownAt(kid, "Body/Head/Face/Eye/Sprite"), "eyeClose");
  // The timer restarts at a value between 7 and 12 seconds. The 0.1 allows for the frames that may
  // already have been taken off it.
  EXPECT_GE(kid->blinkTime, 7.0f - 0.1f);
  EXPECT_LE(kid->blinkTime, 12.0f);
  StepSeconds(0.3f);
  EXPECT_EQ(kid->face->state, Face::State::Default);
  EXPECT_EQ(chartest::ShownAt(kid, "Body/Head/Face/Eye/Sprite"), "eye1");

  kid->ChangeFaceAnimation(Face::State::Sleep);
  // The timer runs out after about 6 of the 10 frames. It must start again although no blink is
  // played, since a blink would end in the Default face and wake the sleeper.
  kid->blinkTime = 0.1f;
  StepFrames(10);
  EXPECT_EQ(kid->face->state, Face::State::Sleep);
  EXPECT_EQ(chartest::ShownAt(kid, "Body/Head/Face/Eye/Sprite"), "eyeClose");
  EXPECT_GE(kid->blinkTime, 7.0f - 0.2f);
  StepSeconds(1.0f);
  EXPECT_EQ(kid->face->state, Face::State::Sleep);
}

TEST_F(CharacterItemPoseTest, TheFaceAnimationRunsOnTheCharactersFrames) {
  CharacterItem* kid = MakeCharacter();
  // Keeps a blink from replacing the Happy face during the two seconds that the test follows it.
  kid->blinkTime = 100.0f;
  kid->ChangeFaceAnimation(Face::State::Happy);
  EXPECT_EQ(chartest::ShownAt(kid, "Body/Head/Face/Eye/Sprite"), "eyeHappy");
  StepSeconds(1.9f);
  EXPECT_EQ(kid->face->state, Face::State::Happy);
  StepSeconds(0.2f);
  EXPECT_EQ(kid->face->state, Face::State::Default);
  EXPECT_EQ(chartest::ShownAt(kid, "Body/Head/Face/Eye/Sprite"), "eye1");

  kid->SetMouthState(Face::MouthState::Open);
  EXPECT_EQ(chartest::ShownAt(kid, "Body/Head/Face/Mouth/Sprite"), "mouthOpen");
  kid->SetMouthState(Face::MouthState::Normal);
  EXPECT_EQ(chartest::ShownAt(kid, "Body/Head/Face/Mouth/Sprite"), "mouth1");
  // Asking for the ill brow does not show it on a character that is not ill: the normal brow
  // stays.
  kid->SetBrowState(Face::BrowState::Ill);
  EXPECT_EQ(chartest::ShownAt(kid, "Body/Head/Face/Brow/Sprite"), "brow1");
}

TEST_F(CharacterItemPoseTest, TheHairDryerWobblesBothHairsUntilStopped) {
  CharacterItem* kid = MakeCharacter();
  engine::Node* front = kid->frontHair->transform.Get();
  engine::Node* back = kid->backHair->transform.Get();
  kid->PlayBlowHairAnim();
  bool moved = false;
  for (int i = 0; i < 30; ++i) {
    StepFrames(1);
    for (engine::Node* hair : {front, back}) {
      EXPECT_GE(hair->GetLocalScale().x, 0.98f - EPS);
      EXPECT_LE(hair->GetLocalScale().x, 1.02f + EPS);
      EXPECT_LE(std::fabs(ZRotation(hair)), 2.0f + EPS);
    }
    // One shared scale and one shared angle drive both hairs. Checking the front against the scale
    // and the back against the angle shows that neither is left out.
    EXPECT_NEAR(front->GetLocalScale().y, kid->tempHairScale, EPS);
    EXPECT_NEAR(ZRotation(back), kid->tempHairAngle, 1e-3f);
    moved = moved || std::fabs(kid->tempHairAngle) > 0.1f;
  }
  // The bounds above also hold for hair that stands still at scale 1 and angle 0, so this is what
  // proves that the wobble runs.
  EXPECT_TRUE(moved);
  kid->StopBlowHairAnim();
  StepFrames(2);
  for (engine::Node* hair : {front, back}) {
    EXPECT_FLOAT_EQ(hair->GetLocalScale().x, 1.0f);
    EXPECT_NEAR(ZRotation(hair), 0.0f, EPS);
  }
}

TEST_F(CharacterItemPoseTest, TheShakeTremblesTheModelAroundItsOffsetAndPutsItBack) {
  CharacterItem* kid = MakeCharacter();
  engine::Node* model = kid->model.Get();
  const engine::Vector3 rest = model->GetLocalPosition();
  kid->PlayShakeAnim();
  bool moved = false;
  for (int i = 0; i < 30; ++i) {
    StepFrames(1);
    const engine::Vector3 p = model->GetLocalPosition();
    // The shake is added to the model's current offset, up to 0.03 sideways and 0.04 up or down,
    // so the distance is taken from that offset and not from zero.
    EXPECT_LE(std::fabs(p.x - kid->curModelOffsetX), 0.03f + EPS);
    EXPECT_LE(std::fabs(p.y - kid->curModelOffsetY), 0.04f + EPS);
    EXPECT_NEAR(p.x, kid->curModelOffsetX + kid->tempShakeX, EPS);
    moved = moved || std::fabs(p.x - rest.x) > 0.001f;
  }
  EXPECT_TRUE(moved);
  kid->StopShakeAnim();
  // The model must return to exactly where it was before the shake, or repeated shakes would make
  // it drift.
  StepFrames(2);
  EXPECT_NEAR(model->GetLocalPosition().x, rest.x, EPS);
  EXPECT_NEAR(model->GetLocalPosition().y, rest.y, EPS);
}

}  // namespace
