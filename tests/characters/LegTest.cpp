/*
 * Exercises Leg on a node tree built for it, checking node depths, shoes and clothing, poses, seat
 * candidates and the swing of the upper leg. A case changes the leg through its methods or public
 * fields, then reads the outcome back from the nodes or from the leg itself. The lookup helpers
 * start at the fixture's node pointer, which MakeLeg sets, so a leg has to be made before they are
 * used. Shoe rows and sprites go into the shared scene model and bundle lists, and are added
 * before the SetShoes call that looks them up.
 */
#include "characters/Leg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/characters/LimbTestSupport.h"

namespace {

using characters::CharacterComponent;
using characters::Leg;
using limbtest::AngleZ;
using limbtest::Renderer;

// Expected depths are written as multiples of this step, so they follow along if the step changes.
constexpr float UNIT = CharacterComponent::DEPTH_UNIT;

class LegTest : public limbtest::LimbTest {
 protected:
  // Each call builds another tree under the same layer and points node at it, so Upper, Lower and
  // Shoe then read the newest leg and no longer an earlier one.
  std::unique_ptr<Leg> MakeLeg(Leg::Dir dir = Leg::Dir::Left, const limbtest::LimbSpec& spec = {}) {
    return MakeLimb<Leg>(dir, spec);
  }

  // The two sides get offsets of opposite sign, so a leg that reads the wrong side fails on
  // position as well as on the sprite. An empty name stands for a side without a sprite of its
  // own.
  void AddShoes(int32_t id, const std::string& left, const std::string& right) {
    auto row = std::make_shared<scene::ShoesData>();
    row->id = id;
    row->leftSprite = left;
    row->leftX = 0.1f;
    row->leftY = 0.2f;
    row->rightSprite = right;
    row->rightX = -0.1f;
    row->rightY = -0.2f;
    Model().shoesConfig.push_back(row);
  }

  engine::Node* Upper() const { return node->Find("UpperLeg"); }
  engine::Node* Lower() const { return node->Find("UpperLeg/LowerLeg"); }
  // The renderer sits on the Sprite child, one level below the Shoe node, and the two nodes are
  // switched separately.
  engine::SpriteRenderer* Shoe() const { return Renderer(node, "UpperLeg/LowerLeg/Shoe/Sprite"); }
};

// The offsets are local, so with unscaled nodes they add up down the tree: the lower leg lies at
// -8 + 3 = -5 units from the leg's root, its clothing at -7 and the shoe at -6.
TEST_F(LegTest, ConstructionSetsTheDepthsAndFindsThePoints) {
  auto leg = MakeLeg();
  EXPECT_FLOAT_EQ(Upper()->GetLocalPosition().z, -8 * UNIT);
  EXPECT_FLOAT_EQ(node->Find("UpperLeg/Clothing")->GetLocalPosition().z, -1 * UNIT);
  EXPECT_FLOAT_EQ(Lower()->GetLocalPosition().z, 3 * UNIT);
  EXPECT_FLOAT_EQ(node->Find("UpperLeg/LowerLeg/Clothing")->GetLocalPosition().z, -2 * UNIT);
  EXPECT_FLOAT_EQ(node->Find("UpperLeg/LowerLeg/Shoe")->GetLocalPosition().z, -1 * UNIT);
  EXPECT_EQ(leg->attachPoint.Get(), node->Find("UpperLeg/LowerLeg/AttachPoint"));
  EXPECT_EQ(leg->shoesSprite.Get(), Shoe());
  EXPECT_EQ(leg->lowerLegClothingSprite.Get(), Renderer(node, "UpperLeg/LowerLeg/Clothing/Sprite"));
  EXPECT_FLOAT_EQ(leg->upperAngle, 0.0f);
  EXPECT_FLOAT_EQ(leg->minUpperAngle, -30.0f);
  EXPECT_FLOAT_EQ(leg->maxUpperAngle, 30.0f);
  EXPECT_TRUE(leg->targetList.empty());
}

TEST_F(LegTest, ALegWithoutTrousersOrShoeStillWorks) {
  auto leg = MakeLeg(Leg::Dir::Right, {.clothing = false, .extras = false});
  EXPECT_FALSE(leg->upperLegClothing);
  EXPECT_FALSE(leg->shoes);
  EXPECT_FALSE(leg->shoesSprite);
  EXPECT_FALSE(leg->attachPoint);
  AddShoes(2, "l", "r");
  // With no renderer to draw on, the id is still recorded; the calls after it pass if they merely
  // return without their nodes.
  leg->SetShoes(2);
  leg->SetShoesVisible(false);
  leg->IsHideShoes(true);
  leg->SetLowerLegClothingVisible(false);
  leg->SetClothing(0);
  EXPECT_EQ(leg->shoesId, 2);
}

TEST_F(LegTest, ShoesOfTheLegsSide) {
  AddClothingSprites({"shoeL", "shoeR", "bootL"});
  AddShoes(1, "shoeL", "shoeR");
  AddShoes(2, "bootL", "");
  struct Case {
    Leg::Dir dir;
    const char* first;
    float x, y;
    const char* afterSecond;  // an empty right name keeps the old shoe
  };
  const Case cases[] = {
      {Leg::Dir::Left, "shoeL", 0.1f, 0.2f, "bootL"},
      {Leg::Dir::Right, "shoeR", -0.1f, -0.2f, "shoeR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    auto leg = MakeLeg(c.dir);
    leg->SetShoes(1);
    EXPECT_EQ(Shoe()->GetSprite(), ClothingSprite(c.first));
    EXPECT_EQ(Shoe()->GetNode()->GetLocalPosition(), engine::Vector3(c.x, c.y, 0.0f));
    // The id becomes 2 on both legs, even on the right one that goes on showing shoeR, so shoesId
    // alone does not tell which sprite is visible.
    leg->SetShoes(2);
    EXPECT_EQ(leg->shoesId, 2);
    EXPECT_EQ(Shoe()->GetSprite(), ClothingSprite(c.afterSecond));
    // Id 0 has no row either, but it is accepted as "no shoes": it is stored and clears the
    // sprite.
    leg->SetShoes(0);
    EXPECT_EQ(leg->shoesId, 0);
    EXPECT_EQ(Shoe()->GetSprite(), nullptr);
  }
}

TEST_F(LegTest, AMissingShoesRowIsLoggedAndChangesNothing) {
  AddClothingSprites({"shoeL"});
  AddShoes(1, "shoeL", "shoeR");
  auto leg = MakeLeg();
  leg->SetShoes(1);
  // Emptied here so that the message found below can only come from the call with id 7.
  log.lines.clear();
  leg->SetShoes(7);
  EXPECT_TRUE(log.Contains("鞋子7不存在"));
  EXPECT_EQ(leg->shoesId, 1);
  EXPECT_EQ(Shoe()->GetSprite(), ClothingSprite("shoeL"));

  // The same id again does not redraw.
  Shoe()->SetSprite(nullptr);
  // The sprite was cleared by hand to make a redraw visible. The call counts as a repeat because
  // the failed id 7 left shoesId at 1.
  leg->SetShoes(1);
  EXPECT_EQ(Shoe()->GetSprite(), nullptr);
}

TEST_F(LegTest, VisibilityAndColliders) {
  auto leg = MakeLeg();
  leg->SetShoesVisible(false);
  EXPECT_FALSE(node->Find("UpperLeg/LowerLeg/Shoe")->IsActiveSelf());
  // Despite its name this is a setter: it stores the flag and switches the Sprite node, while
  // SetShoesVisible switches the Shoe node above it. IsActiveSelf reads a node's own switch, so
  // the Sprite can count as active below while its parent is still off.
  leg->IsHideShoes(true);
  EXPECT_TRUE(leg->isHideShoes);
  EXPECT_FALSE(node->Find("UpperLeg/LowerLeg/Shoe/Sprite")->IsActiveSelf());
  leg->IsHideShoes(false);
  EXPECT_TRUE(node->Find("UpperLeg/LowerLeg/Shoe/Sprite")->IsActiveSelf());
  leg->SetLowerLegClothingVisible(false);
  EXPECT_FALSE(node->Find("UpperLeg/LowerLeg/Clothing")->IsActiveSelf());

  auto* box = node->GetComponent<engine::BoxCollider2D>();
  leg->SetTrigerEnabled(true);
  EXPECT_TRUE(box->IsTrigger());
  leg->SetTrigerEnabled(false);
  EXPECT_FALSE(box->IsTrigger());
  leg->SetBoxColliderEnabled(false);
  EXPECT_FALSE(box->IsEnabled());
  leg->SetVisible(false);
  EXPECT_FALSE(node->IsActiveSelf());
}

TEST_F(LegTest, PosesFromDefault) {
  struct Case {
    const char* name;
    Leg::Dir dir;
    Leg::State to;
    float upper, lower, lowerScaleX;
  };
  // Lying toward the leg's own side and toward the other side use opposite angles, and only the
  // latter mirrors the lower leg with an x scale of -1. The two sitting states share one pose.
  const Case cases[] = {
      {"ready to sit", Leg::Dir::Left, Leg::State::ReadyToSit, 30.0f, -20.0f, 1.0f},
      {"sit", Leg::Dir::Right, Leg::State::Sit, 30.0f, -20.0f, 1.0f},
      {"left lies left", Leg::Dir::Left, Leg::State::LieLeft, 20.0f, -30.0f, 1.0f},
      {"right lies right", Leg::Dir::Right, Leg::State::LieRight, 20.0f, -30.0f, 1.0f},
      {"left lies right", Leg::Dir::Left, Leg::State::LieRight, -20.0f, 30.0f, -1.0f},
      {"right lies left", Leg::Dir::Right, Leg::State::LieLeft, -20.0f, 30.0f, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto leg = MakeLeg(c.dir);
    leg->ChangeState(c.to);
    EXPECT_EQ(leg->state, c.to);
    EXPECT_NEAR(AngleZ(Upper()), c.upper, 1e-4f);
    EXPECT_NEAR(AngleZ(Lower()), c.lower, 1e-4f);
    EXPECT_FLOAT_EQ(Lower()->GetLocalScale().x, c.lowerScaleX);

    // Set directly, since AddUpPower is ignored in these poses. Going back to Default must drop
    // it, or the leftover 10 degrees would swing the leg on later frames.
    leg->upAngle = 10.0f;
    leg->ChangeState(Leg::State::Default);
    EXPECT_NEAR(AngleZ(Upper()), 0.0f, 1e-4f);
    EXPECT_NEAR(AngleZ(Lower()), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Lower()->GetLocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(leg->upAngle, 0.0f);
  }
}

// Without Default in between, the second pose sets the angles of the leg's own side but does not
// touch the x scale, so the -1 of the first pose stays.
TEST_F(LegTest, LyingTowardTheLegsSideKeepsTheLowerLegScale) {
  auto leg = MakeLeg(Leg::Dir::Left);
  leg->ChangeState(Leg::State::LieRight);
  leg->ChangeState(Leg::State::LieLeft);
  EXPECT_NEAR(AngleZ(Lower()), -30.0f, 1e-4f);
  EXPECT_FLOAT_EQ(Lower()->GetLocalScale().x, -1.0f);
}

TEST_F(LegTest, SeatCandidates) {
  auto leg = MakeLeg();
  items::BaseItem* chair = MakeItem(itemtest::MakeKind("chair"), {}, 1001);
  items::BaseItem* bench = MakeItem(itemtest::MakeKind("bench"), {}, 1002);
  leg->AddTargetItem(chair);
  // The second add of the same item is ignored, so a single remove is enough to take it out again.
  leg->AddTargetItem(chair);
  EXPECT_EQ(leg->targetList.size(), 1u);
  EXPECT_EQ(leg->state, Leg::State::ReadyToSit);
  leg->AddTargetItem(bench);
  leg->RemoveTargetItem(chair);
  EXPECT_EQ(leg->state, Leg::State::ReadyToSit);
  leg->RemoveTargetItem(bench);
  EXPECT_TRUE(leg->targetList.empty());
  EXPECT_EQ(leg->state, Leg::State::Default);

  // Seated, a new candidate or the last one leaving does not change the pose.
  leg->ChangeState(Leg::State::Sit);
  leg->AddTargetItem(chair);
  EXPECT_EQ(leg->state, Leg::State::Sit);
  leg->RemoveTargetItem(chair);
  EXPECT_EQ(leg->state, Leg::State::Sit);
}

TEST_F(LegTest, ADestroyedSeatLeavesTheCandidates) {
  auto leg = MakeLeg();
  items::BaseItem* chair = MakeItem(itemtest::MakeKind("chair"), {}, 1001);
  items::BaseItem* bench = MakeItem(itemtest::MakeKind("bench"), {}, 1002);
  leg->AddTargetItem(chair);
  leg->AddTargetItem(bench);
  engine::Object::Destroy(chair->GetNode());
  Frames(1);
  // The chair is never removed by name, so removing the bench must also drop the dead entry;
  // otherwise the list would not empty and the leg would stay ReadyToSit.
  leg->RemoveTargetItem(bench);
  EXPECT_TRUE(leg->targetList.empty());
  EXPECT_EQ(leg->state, Leg::State::Default);
}

// A power of 1 is worth 20 degrees. Opposite powers replace each other instead of being
// subtracted: after 20 up, a down power of 0.5 leaves 0 up and 10 down, not 10 up.
TEST_F(LegTest, PowerOnlyInTheDefaultPose) {
  auto leg = MakeLeg();
  leg->AddUpPower(1.0f);
  EXPECT_FLOAT_EQ(leg->upAngle, 20.0f);
  leg->AddDownPower(0.5f);
  EXPECT_FLOAT_EQ(leg->upAngle, 0.0f);
  EXPECT_FLOAT_EQ(leg->downAngle, 10.0f);
  leg->AddUpPower(2.0f);
  EXPECT_FLOAT_EQ(leg->downAngle, 0.0f);
  EXPECT_FLOAT_EQ(leg->upAngle, 40.0f);

  for (Leg::State other : {Leg::State::ReadyToSit, Leg::State::Sit, Leg::State::LieLeft, Leg::State::LieRight}) {
    auto posed = MakeLeg();
    posed->ChangeState(other);
    posed->AddUpPower(1.0f);
    posed->AddDownPower(1.0f);
    EXPECT_FLOAT_EQ(posed->upAngle, 0.0f);
    EXPECT_FLOAT_EQ(posed->downAngle, 0.0f);
  }
}

TEST_F(LegTest, SwingPerFrame) {
  // 240 degrees a second at 60 frames: 4 degrees a frame.
  const limbtest::SwingCase cases[] = {
      {"up swing", 0.0f, 20.0f, 0.0f, 1, 4.0f, 16.0f, 0.0f},
      {"the last up step takes only what is left", 0.0f, 10.0f, 0.0f, 3, 10.0f, 0.0f, 0.0f},
      {"up swing clamps at the maximum", 1.0f, 100.0f, 0.0f, 8, 30.0f, 0.0f, 0.0f},
      {"down swing", 0.0f, 0.0f, 20.0f, 1, -4.0f, 0.0f, 16.0f},
      {"down swing clamps at the minimum", -1.0f, 0.0f, 100.0f, 8, -30.0f, 0.0f, 0.0f},
      {"rest by lerp", 12.0f, 0.0f, 0.0f, 1, 11.0f, 0.0f, 0.0f},
      {"rest snaps inside 0.3", -0.25f, 0.0f, 0.0f, 1, 0.0f, 0.0f, 0.0f},
  };
  // Ten degrees up take steps of 4, 4 and 2. From 1 degree, seven steps reach 29 and the eighth is
  // cut to 30, which also discards the pending rest. With nothing pending, 12 falls to 11, a
  // twelfth of the angle per frame.
  for (const limbtest::SwingCase& c : cases) {
    ExpectSwing<Leg>(c, [](Leg& leg, float angle) { leg.upperAngle = angle; });
  }
}

TEST_F(LegTest, NoSwingOutsideTheDefaultPose) {
  auto leg = MakeLeg();
  leg->upAngle = 40.0f;
  leg->ChangeState(Leg::State::Sit);
  Step(*leg, 3);
  EXPECT_NEAR(AngleZ(Upper()), 30.0f, 1e-4f);
  // A pose turns the node without showing up in upperAngle, which stays 0 while the node stands at
  // 30.
  EXPECT_FLOAT_EQ(leg->upperAngle, 0.0f);
}

}  // namespace
