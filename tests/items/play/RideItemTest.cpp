// The ride-on toy with a real character: its wheels turn while dragged, and its rider sits
// astride with the far hand and leg behind, following a flip and put back on leaving.
#include <gtest/gtest.h>

#include "characters/CharacterItem.h"
#include "characters/Hand.h"
#include "characters/Leg.h"
#include "items/play/RideItem.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/items/framework/ItemClassTest.h"

namespace {

using characters::CharacterItem;
using items::BaseItem;
using itemtest::MakeKind;
using itemtest::ModelSpec;
using play::RideItem;

constexpr float FLOOR_Y = -2.0f;

class RideItemTest : public chartest::CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    itemtest::AddGround(layer, "Floor", 0.0f, FLOOR_Y, 40.0f);
  }

  RideItem* Ride(float x) {
    auto kind = MakeKind("ride_car", [](scene::ItemData& k) {
      k.scriptType = 157;
      k.canDrag = true;
      k.canSit = true;
      k.sitType = static_cast<int32_t>(scene::ItemData::SIT_TYPE::Point);
    });
    ModelSpec spec;
    spec.colliderSize = {1.6f, 0.8f};
    // Half the collider's height, so that the bottom of the toy rests on the floor at the item's
    // own position. The drag below takes hold at the same 0.4, the middle of the body.
    spec.modelPosition = {0.0f, 0.4f, 0.0f};
    spec.children = {"SitPoint", "LeftTyre", "RightTyre"};
    return Place<RideItem>(kind, x, FLOOR_Y, spec);
  }
  // Seats `rider` through the ordinary attaching call, so the ride's own handling of a new sitter
  // runs.
  static bool Sit(RideItem* ride, BaseItem* rider) {
    return ride->AttachItem(rider, items::DepthType::Front, BaseItem::AttachType::Sit, true);
  }
  // The local depths of the left and right hand and leg.
  static float LeftZ(const CharacterItem* ch) { return ch->leftHand->transform->GetLocalPosition().z; }
  static float RightZ(const CharacterItem* ch) { return ch->rightHand->transform->GetLocalPosition().z; }
  static float LeftLegZ(const CharacterItem* ch) { return ch->leftLeg->transform->GetLocalPosition().z; }
  static float RightLegZ(const CharacterItem* ch) { return ch->rightLeg->transform->GetLocalPosition().z; }
};

TEST_F(RideItemTest, TheWheelsTurnBackwardsOnlyWhileDragged) {
  RideItem* ride = Ride(2.0f);
  Frames(30);
  EXPECT_FLOAT_EQ(ride->angle, 0.0f);
  const engine::Vector3 p = ride->GetPosition();
  Down(ride, p.x, p.y + 0.4f);
  // The press alone isn't checked for turning; this move of 0.5 makes it a drag, which the
  // assertion below confirms before any frames are counted.
  Move(p.x + 0.5f, p.y + 0.4f);
  ASSERT_TRUE(ride->isDrag);
  Frames(60);
  // Sixty frames are one second at 180 degrees a second, so 3 degrees a frame; the tolerance
  // allows for one frame more or less.
  EXPECT_NEAR(ride->angle, -180.0f, 3.1f);
  const float wheel = engine::Mathf::DeltaAngle(0.0f, ride->leftTyre->GetLocalEulerAngles().z);
  // Both angles go through DeltaAngle because the node's Euler angle and the ride's counter may
  // differ by whole turns for the same position.
  EXPECT_NEAR(wheel, engine::Mathf::DeltaAngle(0.0f, ride->angle), 1e-2f);
  EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, ride->rightTyre->GetLocalEulerAngles().z), wheel, 1e-3f);
  Up();
  // The angle is read only after these frames, so what is compared is the wheels at rest and not
  // the moment of release.
  Frames(40);
  const float stopped = ride->angle;
  Frames(30);
  EXPECT_FLOAT_EQ(ride->angle, stopped);
}

TEST_F(RideItemTest, TheRidersFarSideGoesBehindAndFollowsAFlip) {
  RideItem* ride = Ride(2.0f);
  CharacterItem* rider = MakeCharacter(1, {}, 2.0f, FLOOR_Y);
  // The left hand's depth serves as the rest value for both hands and both legs in the checks
  // below.
  const float restLeft = LeftZ(rider);
  ASSERT_TRUE(Sit(ride, rider));
  EXPECT_EQ(ride->rideCharacter.Get(), rider);
  // Facing right: the right side is the far side.
  EXPECT_NE(RightZ(rider), restLeft);
  EXPECT_NE(RightLegZ(rider), restLeft);
  // The near hand isn't moved; only the far side changes depth.
  EXPECT_FLOAT_EQ(LeftZ(rider), restLeft);
  const float farZ = RightZ(rider);

  // Now facing left, the rider has its left side away from the viewer. The two sides swap: the
  // left hand and leg take the depth the right ones had, and the right ones go back to rest.
  ride->FlipHorizontal(false);
  EXPECT_FLOAT_EQ(LeftZ(rider), farZ);
  EXPECT_FLOAT_EQ(LeftLegZ(rider), farZ);
  EXPECT_FLOAT_EQ(RightZ(rider), restLeft);
  EXPECT_FLOAT_EQ(RightLegZ(rider), restLeft);

  // Leaving must undo the change of depth, or the character would walk off with a hand still
  // behind its body.
  ride->ReleaseAttachItem(rider);
  EXPECT_FALSE(ride->rideCharacter);
  EXPECT_FLOAT_EQ(LeftZ(rider), restLeft);
  EXPECT_FLOAT_EQ(RightZ(rider), restLeft);
}

TEST_F(RideItemTest, OnlyACharacterBecomesTheRider) {
  RideItem* ride = Ride(2.0f);
  BaseItem* teddy = Place(MakeKind("teddy", [](scene::ItemData& k) { k.canDrag = true; }), 2.0f, FLOOR_Y);
  // The toy accepts the teddy as a sitter but doesn't record it as the rider, so a character can
  // still take that part while the teddy is seated.
  ASSERT_TRUE(Sit(ride, teddy));
  EXPECT_FALSE(ride->rideCharacter);
  CharacterItem* rider = MakeCharacter(1, {}, 2.0f, FLOOR_Y);
  const float rest = RightZ(rider);
  ASSERT_TRUE(Sit(ride, rider));
  EXPECT_EQ(ride->rideCharacter.Get(), rider);
  // Only the rider's own leaving may clear the rider. The teddy's leaves both the reference and
  // the moved hand as they are.
  ride->ReleaseAttachItem(teddy);
  EXPECT_EQ(ride->rideCharacter.Get(), rider);
  EXPECT_NE(RightZ(rider), rest);
}

}  // namespace
