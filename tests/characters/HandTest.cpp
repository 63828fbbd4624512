/*
 * Checks an arm's poses, swings and held item by building it on a node tree and comparing the
 * Hand's fields with the nodes' angles, scales and depths. A state change sets the pose and the
 * range the upper arm may swing in, and taking an item can drive that state and then block leaving
 * it. Power calls alter the pending up and down swings, which stepped frames turn into movement,
 * so cases set up, step and then compare. With no swing pending the arm eases back to its rest
 * angle, while a hovering item or a lying pose suspends the swing.
 */
#include "characters/Hand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "scene/TopsData.h"
#include "tests/characters/LimbTestSupport.h"

namespace {

using characters::CharacterComponent;
using characters::Hand;
using limbtest::AngleZ;
using limbtest::Renderer;

// Depths are compared as multiples of the component's unit, so the cases state the order of the
// layers rather than raw numbers.
constexpr float UNIT = CharacterComponent::DEPTH_UNIT;

class HandTest : public limbtest::LimbTest {
 protected:
  std::unique_ptr<Hand> MakeHand(Hand::Dir dir = Hand::Dir::Left, const limbtest::LimbSpec& spec = {}) {
    return MakeLimb<Hand>(dir, spec);
  }

  // Only the id and the four limb groups are filled, which is the part of a tops row that concerns
  // an arm.
  void AddTops(int32_t id) {
    auto row = std::make_shared<scene::TopsData>();
    row->id = id;
    chartables::SetLimbGroups(*row, {.leftUpper = "leftUpper", .leftLower = "leftLower", .rightUpper = "rightUpper",
                                     .rightLower = "rightLower"});
    Model().topsConfig.push_back(row);
  }

  // The kind's name is made from the index, so a case needing two items at once must pass
  // different indices to keep them apart.
  items::BaseItem* MakeHeld(int32_t holdType, uint32_t index = 1001) {
    return MakeItem(itemtest::MakeKind("cup" + std::to_string(index), [&](scene::ItemData& k) { k.holdType = holdType; }),
                    {}, index);
  }
};

TEST_F(HandTest, ConstructionPosesTheArmAndSetsTheDepths) {
  auto hand = MakeHand();
  EXPECT_FLOAT_EQ(AngleZ(node->Find("UpperArm")), 30.0f);
  EXPECT_FLOAT_EQ(AngleZ(node->Find("UpperArm/LowerArm/TakePoint")), 110.0f);
  // Each sleeve sits one unit further along negative z than the arm piece it covers, measured from
  // the parent node of both.
  EXPECT_FLOAT_EQ(node->Find("UpperArm")->GetLocalPosition().z, -1 * UNIT);
  EXPECT_FLOAT_EQ(node->Find("UpperArm/Clothing")->GetLocalPosition().z, -2 * UNIT);
  EXPECT_FLOAT_EQ(node->Find("UpperArm/LowerArm")->GetLocalPosition().z, -1 * UNIT);
  EXPECT_FLOAT_EQ(node->Find("UpperArm/LowerArm/Clothing")->GetLocalPosition().z, -2 * UNIT);
  EXPECT_EQ(hand->upperArmSprite.Get(), Renderer(node, "UpperArm/Sprite"));
  EXPECT_EQ(hand->lowerArmClothingSprite.Get(), Renderer(node, "UpperArm/LowerArm/Clothing/Sprite"));
  EXPECT_EQ(hand->takePoint.Get(), node->Find("UpperArm/LowerArm/TakePoint"));
  EXPECT_FLOAT_EQ(hand->upperAngle, 30.0f);
  EXPECT_FLOAT_EQ(hand->normalUpperAngle, 30.0f);
  EXPECT_FLOAT_EQ(hand->minUpperAngle, 10.0f);
  EXPECT_FLOAT_EQ(hand->maxUpperAngle, 84.0f);
  EXPECT_EQ(hand->state, Hand::State::Default);
}

TEST_F(HandTest, AnArmWithoutSleevesOrTakePointStillWorks) {
  // Without the optional nodes the handles stay empty, and every call below has to pass over them
  // while the bones still take their pose.
  auto hand = MakeHand(Hand::Dir::Right, {.clothing = false, .extras = false});
  EXPECT_FALSE(hand->upperArmClothing);
  EXPECT_FALSE(hand->lowerArmClothingSprite);
  EXPECT_FALSE(hand->takePoint);
  AddTops(3);
  hand->SetClothing(3);
  hand->SetLowerArmClothingVisible(false);
  hand->ChangeState(Hand::State::Take);
  EXPECT_FLOAT_EQ(AngleZ(node->Find("UpperArm/LowerArm")), 80.0f);
  // The clothing id is recorded even though there is no sleeve to draw it on.
  EXPECT_EQ(hand->clothingId, 3);
}

TEST_F(HandTest, VisibilityAndCollider) {
  auto hand = MakeHand();
  hand->SetLowerArmClothingVisible(false);
  EXPECT_FALSE(node->Find("UpperArm/LowerArm/Clothing")->IsActiveSelf());
  // The switch acts on the collider of the lower arm; hiding the whole hand below works on the
  // limb's root node instead.
  hand->SetBoxColliderEnabled(false);
  EXPECT_FALSE(node->Find("UpperArm/LowerArm")->GetComponent<engine::BoxCollider2D>()->IsEnabled());
  hand->SetVisible(false);
  EXPECT_FALSE(node->IsActiveSelf());
}

// One row gives the state to enter from Default, the two arm angles and lower arm scale it must
// produce, and the swing range that must hold afterwards.
struct PoseCase {
  const char* name;
  Hand::Dir dir;
  Hand::State to;
  float upper;
  float lower;
  float lowerScaleX;
  float min;
  float max;
};

// Lying depends on the side: an arm on the side the character lies on goes to 90 and 100 degrees,
// the other to 20 and 0. Take mirrors the lower arm through a negative x scale and narrows the
// range to 20 to 60.
TEST_F(HandTest, PosesFromDefault) {
  const PoseCase cases[] = {
      {"take", Hand::Dir::Left, Hand::State::Take, 30.0f, 80.0f, -1.0f, 20.0f, 60.0f},
      {"left lies left", Hand::Dir::Left, Hand::State::LieLeft, 90.0f, 100.0f, 1.0f, 10.0f, 84.0f},
      {"left lies right", Hand::Dir::Left, Hand::State::LieRight, 20.0f, 0.0f, 1.0f, 10.0f, 84.0f},
      {"right lies right", Hand::Dir::Right, Hand::State::LieRight, 90.0f, 100.0f, 1.0f, 10.0f, 84.0f},
      {"right lies left", Hand::Dir::Right, Hand::State::LieLeft, 20.0f, 0.0f, 1.0f, 10.0f, 84.0f},
  };
  for (const PoseCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh hand per row is needed, because the return to Default at the end leaves the minimum
    // at 20 and the lying rows expect the initial 10.
    auto hand = MakeHand(c.dir);
    hand->ChangeState(c.to);
    EXPECT_EQ(hand->state, c.to);
    EXPECT_FLOAT_EQ(hand->upperAngle, c.upper);
    EXPECT_FLOAT_EQ(AngleZ(node->Find("UpperArm")), c.upper);
    EXPECT_FLOAT_EQ(AngleZ(node->Find("UpperArm/LowerArm")), c.lower);
    EXPECT_FLOAT_EQ(node->Find("UpperArm/LowerArm")->GetLocalScale().x, c.lowerScaleX);
    EXPECT_FLOAT_EQ(hand->minUpperAngle, c.min);
    EXPECT_FLOAT_EQ(hand->maxUpperAngle, c.max);
    // The rest angle is the same in every pose; only the current angle and its range move.
    EXPECT_FLOAT_EQ(hand->normalUpperAngle, 30.0f);

    // Back to Default straightens the lower arm; the minimum is 20 from now on.
    hand->ChangeState(Hand::State::Default);
    EXPECT_EQ(hand->state, Hand::State::Default);
    EXPECT_FLOAT_EQ(AngleZ(node->Find("UpperArm/LowerArm")), 0.0f);
    EXPECT_FLOAT_EQ(node->Find("UpperArm/LowerArm")->GetLocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(hand->minUpperAngle, 20.0f);
    EXPECT_FLOAT_EQ(hand->maxUpperAngle, 84.0f);
  }
}

TEST_F(HandTest, OneLyingStateToTheOtherKeepsThePose) {
  auto hand = MakeHand(Hand::Dir::Left);
  hand->ChangeState(Hand::State::LieLeft);
  // Coming from Default this state would give a left arm 20 and 0 degrees. Coming from the other
  // lying state, only the state value changes.
  hand->ChangeState(Hand::State::LieRight);
  EXPECT_EQ(hand->state, Hand::State::LieRight);
  EXPECT_FLOAT_EQ(AngleZ(node->Find("UpperArm")), 90.0f);
  EXPECT_FLOAT_EQ(AngleZ(node->Find("UpperArm/LowerArm")), 100.0f);
}

TEST_F(HandTest, TakeCannotBeLeftWhileHolding) {
  auto hand = MakeHand();
  items::BaseItem* cup = MakeHeld(0);
  // Taking the item enters Take by itself, without a ChangeState call.
  hand->SetTakeItem(cup);
  EXPECT_EQ(hand->state, Hand::State::Take);
  EXPECT_FLOAT_EQ(AngleZ(node->Find("UpperArm/LowerArm")), 80.0f);
  for (Hand::State refused : {Hand::State::Default, Hand::State::LieLeft, Hand::State::LieRight}) {
    hand->ChangeState(refused);
    EXPECT_EQ(hand->state, Hand::State::Take);
  }
  EXPECT_FLOAT_EQ(node->Find("UpperArm/LowerArm")->GetLocalScale().x, -1.0f);

  // Letting go is the way out: the item is dropped first, so the change to Default is no longer
  // refused, and the lower arm straightens.
  hand->SetTakeItem(nullptr);
  EXPECT_EQ(hand->state, Hand::State::Default);
  EXPECT_FLOAT_EQ(AngleZ(node->Find("UpperArm/LowerArm")), 0.0f);
  EXPECT_FLOAT_EQ(hand->minUpperAngle, 20.0f);
}

TEST_F(HandTest, ADestroyedHeldItemNoLongerKeepsTheTakePose) {
  auto hand = MakeHand();
  hand->SetTakeItem(MakeHeld(0));
  // Nothing tells the hand about the loss. After the frame its reference must count as empty, or
  // LieLeft would be refused as it is for a held item.
  engine::Object::Destroy(hand->takeItem->GetNode());
  Frames(1);
  hand->ChangeState(Hand::State::LieLeft);
  EXPECT_EQ(hand->state, Hand::State::LieLeft);
}

TEST_F(HandTest, HoldTypeOneKeepsTheArmStraight) {
  auto hand = MakeHand();
  // For this hold type the state stays Default, so whether the hand is full has to be read from
  // takeItem and not from the state.
  hand->SetTakeItem(MakeHeld(1));
  EXPECT_EQ(hand->state, Hand::State::Default);
  EXPECT_TRUE(hand->takeItem);
  EXPECT_FLOAT_EQ(AngleZ(node->Find("UpperArm/LowerArm")), 0.0f);
  EXPECT_FLOAT_EQ(node->Find("UpperArm/LowerArm")->GetLocalScale().x, 1.0f);
}

// Power becomes swing at 20 degrees per unit, but up power is first set against a pending down
// swing unscaled: 4 against 10 leaves 6. If it exceeds that swing, the whole power counts, so 12
// gives 240 rather than 40 from the remainder. Down power discards the up swing and adds its own:
// 5 + 0.5 * 20 = 15.
TEST_F(HandTest, PowerRules) {
  struct Case {
    const char* name;
    float down, up;
    bool addUp;
    float power;
    float expectDown, expectUp;
  };
  const Case cases[] = {
      {"up power eats the pending down swing first", 10.0f, 0.0f, true, 4.0f, 6.0f, 0.0f},
      {"up power beyond the down swing", 10.0f, 0.0f, true, 12.0f, 0.0f, 240.0f},
      {"up power adds to the up swing", 0.0f, 20.0f, true, 1.0f, 0.0f, 40.0f},
      {"down power drops the up swing", 0.0f, 30.0f, false, 2.0f, 40.0f, 0.0f},
      {"down power adds to the down swing", 5.0f, 0.0f, false, 0.5f, 15.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto hand = MakeHand();
    hand->downAngle = c.down;
    hand->upAngle = c.up;
    if (c.addUp) {
      hand->AddUpPower(c.power);
    } else {
      hand->AddDownPower(c.power);
    }
    EXPECT_FLOAT_EQ(hand->downAngle, c.expectDown);
    EXPECT_FLOAT_EQ(hand->upAngle, c.expectUp);
  }
}

// Reaching a limit also drops what is left of the swing: from 31, 18 frames would give 85, so the
// arm stops at 84 and the remaining 6 degrees become 0. Seven frames down from 30 would give 9 and
// stop at 10. At rest a frame covers a twentieth of the way to 30, so 40 becomes 39.5.
TEST_F(HandTest, SwingPerFrame) {
  // 180 degrees a second at 60 frames: 3 degrees a frame.
  const limbtest::SwingCase cases[] = {
      {"up swing", 30.0f, 60.0f, 0.0f, 1, 33.0f, 57.0f, 0.0f},
      {"up swing clamps at the maximum", 31.0f, 60.0f, 0.0f, 18, 84.0f, 0.0f, 0.0f},
      {"up swing used up", 30.0f, 6.0f, 0.0f, 2, 36.0f, 0.0f, 0.0f},
      {"down swing", 30.0f, 0.0f, 60.0f, 1, 27.0f, 0.0f, 57.0f},
      {"down swing clamps at the minimum", 30.0f, 0.0f, 60.0f, 7, 10.0f, 0.0f, 0.0f},
      {"rest by lerp", 40.0f, 0.0f, 0.0f, 1, 39.5f, 0.0f, 0.0f},
      {"rest snaps inside 0.3", 30.25f, 0.0f, 0.0f, 1, 30.0f, 0.0f, 0.0f},
      {"rest snaps from below", 29.8f, 0.0f, 0.0f, 1, 30.0f, 0.0f, 0.0f},
  };
  for (const limbtest::SwingCase& c : cases) {
    ExpectSwing<Hand>(c, [](Hand& hand, float angle) { hand.SetUpperAngle(angle); });
  }
}

TEST_F(HandTest, SwingStepsAreKept) {
  auto hand = MakeHand();
  hand->upAngle = 30.0f;
  Step(*hand);
  EXPECT_NEAR(hand->eachUpAngle, 3.0f, 1e-4f);
  // Down power cancels the 27 degrees still pending upwards, so the next frame moves down and
  // fills the other step field.
  hand->AddDownPower(1.0f);
  Step(*hand);
  EXPECT_NEAR(hand->eachDownAngle, 3.0f, 1e-4f);
}

TEST_F(HandTest, AHoveringItemDrawsTheArmToFiftyDegrees) {
  auto hand = MakeHand();
  hand->targetItem = MakeHeld(0);
  hand->upAngle = 100.0f;  // a pending swing waits while the item hovers
  Step(*hand);
  EXPECT_NEAR(hand->upperAngle, 31.5f, 1e-4f);
  EXPECT_NEAR(hand->eachUpAngle, 1.5f, 1e-4f);
  EXPECT_FLOAT_EQ(hand->upAngle, 100.0f);
  // At 1.5 degrees a frame these steps would carry the arm to 61.5, so it has to stop at 50 by
  // itself.
  Step(*hand, 20);
  EXPECT_FLOAT_EQ(hand->upperAngle, 50.0f);
  EXPECT_FLOAT_EQ(AngleZ(node->Find("UpperArm")), 50.0f);

  // From above it comes down, without passing 50.
  hand->SetUpperAngle(51.0f);
  // A full step from 51 would end at 49.5; the arm lands on 50 instead.
  Step(*hand);
  EXPECT_FLOAT_EQ(hand->upperAngle, 50.0f);
}

TEST_F(HandTest, TheSwingRunsWhileHoldingAndStopsWhileLying) {
  auto hand = MakeHand();
  hand->SetTakeItem(MakeHeld(0));
  hand->SetUpperAngle(31.0f);
  hand->upAngle = 90.0f;
  // Ten frames of 3 degrees would reach 61, one past the limit while holding.
  Step(*hand, 10);
  EXPECT_FLOAT_EQ(hand->upperAngle, 60.0f);  // the holding maximum

  auto lying = MakeHand(Hand::Dir::Left);
  lying->ChangeState(Hand::State::LieLeft);
  lying->upAngle = 30.0f;
  Step(*lying, 3);
  // Lying at 90 is outside the 10 to 84 range, so neither the clamp nor the easing to rest may run
  // here. The pending swing is kept, not used up.
  EXPECT_FLOAT_EQ(lying->upperAngle, 90.0f);
  EXPECT_FLOAT_EQ(lying->upAngle, 30.0f);
}

}  // namespace
