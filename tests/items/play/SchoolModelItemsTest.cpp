// The skeleton model's swinging limbs and fallen look, the balance scale tipping towards the
// heavier pan, the compass needle's swing and the modelling clay's shapes.
#include <gtest/gtest.h>

#include "items/play/BalanceScaleItem.h"
#include "items/play/CompassItem.h"
#include "items/play/PlasticineItem.h"
#include "items/play/SkeletonModelItem.h"
#include "scene/Scene.h"
#include "tests/items/play/PlayItemTest.h"

namespace {

using playtest::MakeKind;
using AttachType = items::BaseItem::AttachType;

// Drives the skeleton, compass and clay through touches and clock steps and then reads their
// state, angles and node visibility. The balance scale tests build on the same fixture and add a
// scale with two pans in place. Expected values rest on the order of touch, frames and release: a
// swing is read while the touch is down, a fall after it is let go. Where a test loops over cases
// it makes a new skeleton per case and forgets the old one, so nothing carries over.
class SchoolModelItemsTest : public playtest::PlayItemTest {
 protected:
  static playtest::ModelSpec SkeletonSpec() {
    playtest::ModelSpec spec;
    spec.children = {"Body/LeftHand/UpperArm/LowerArm", "Body/RightHand/UpperArm/LowerArm",
                     "Body/LeftLeg/UpperLeg/LowerLeg", "Body/RightLeg/UpperLeg/LowerLeg", "FallDown"};
    return spec;
  }
  // The angle goes into the kind: 0 stands upright, and the fall test passes 90 to get a skeleton
  // that rests tilted. Place type 16 is what the stands in the placement test are matched against.
  play::SkeletonModelItem* Skeleton(int32_t normalAngle = 0) {
    return Add<play::SkeletonModelItem>(MakeKind("skeleton", [normalAngle](scene::ItemData& k) {
                                          k.scriptType = 305;
                                          k.canDrag = true;
                                          k.placeType = 16;
                                          k.normalAngle = normalAngle;
                                        }),
                                        0.0f, 0.0f, SkeletonSpec());
  }
  // Turns the 0 to 360 reading into a signed angle, so 300 becomes -60 and a reading just under
  // 360 comes out close to 0. The checks for level and for a needle pointing up need this.
  static float Angle(const engine::Node* node) { return engine::Mathf::DeltaAngle(0.0f, node->GetLocalEulerAngles().z); }
};

TEST_F(SchoolModelItemsTest, TheSkeletonSwingsItsLimbsByTheWayItIsMoved) {
  struct Case {
    const char* what;
    engine::Vector2 to;
    // +1 swung up, -1 down, 0 at rest: left hand, right hand, left leg, right leg.
    std::array<int32_t, 4> swing;
  };
  // A sideways move swings the left and right limbs in opposite directions, and a downward one
  // lifts the hands and leaves the legs. The 0.1 move is there to show that a small drag leaves
  // the limbs at rest.
  const std::vector<Case> cases = {
      {"moved left", {-3.0f, 0.0f}, {-1, 1, -1, 1}},
      {"moved right", {3.0f, 0.0f}, {1, -1, 1, -1}},
      {"moved down", {0.0f, -3.0f}, {1, 1, 0, 0}},
      {"moved a little sideways", {0.1f, 0.0f}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    play::SkeletonModelItem* skeleton = Skeleton();
    // The angles are noted before the touch because only the change counts; an upper limb need not
    // rest at 0.
    const std::array<float, 4> rest = {skeleton->leftHand->upperAngle, skeleton->rightHand->upperAngle,
                                       skeleton->leftLeg->upperAngle, skeleton->rightLeg->upperAngle};
    Down(skeleton, 0.0f, 0.0f);
    // The first move only records where it started.
    Frames(1);
    // With the start recorded in the frame before, this move is the first to give a distance, such
    // as -3 in x for the first case.
    Move(c.to.x, c.to.y);
    Frames(3);
    const std::array<float, 4> now = {skeleton->leftHand->upperAngle, skeleton->rightHand->upperAngle,
                                      skeleton->leftLeg->upperAngle, skeleton->rightLeg->upperAngle};
    for (size_t i = 0; i < 4; ++i) {
      const float d = now[i] - rest[i];
      // One degree either way counts as rest: a change of 0.4 gives 0, one of -12 gives -1.
      const int32_t seen = d > 1.0f ? 1 : d < -1.0f ? -1 : 0;
      EXPECT_EQ(seen, c.swing[i]) << "limb " << i << " moved " << d;
    }
    Up();
    Forget(skeleton);
  }
}

// The same steps run for both angles. The fall is decided when the skeleton comes to rest, so even
// the one at 90 shows its body while it is held.
TEST_F(SchoolModelItemsTest, TheSkeletonFallsDownWhenItComesToRestTiltedAndStandsWhenPickedUp) {
  for (int32_t angle : {0, 90}) {
    SCOPED_TRACE(angle);
    play::SkeletonModelItem* skeleton = Skeleton(angle);
    engine::Node* body = skeleton->model->FindChild("Body");
    engine::Node* fallen = skeleton->model->FindChild("FallDown");
    DragTo(skeleton, 1.0f, 0.0f);
    EXPECT_TRUE(body->IsActiveSelf());
    Up();
    // Gives the released skeleton time to settle before its state is read.
    Seconds(1.0f);
    const bool down = angle != 0;
    EXPECT_EQ(skeleton->state == play::SkeletonModelItem::State::FallDown, down);
    EXPECT_EQ(body->IsActiveSelf(), !down);
    EXPECT_EQ(fallen->IsActiveSelf(), down);
    // Reopened lying tilted, it is still fallen; picked up, it stands.
    skeleton->ResetState();
    EXPECT_EQ(fallen->IsActiveSelf(), down);
    // The touch goes to where the skeleton lies now, which need not be the point it was dragged
    // to.
    Down(skeleton, skeleton->GetPosition().x, skeleton->GetPosition().y);
    // Checked before Up, since letting go of a skeleton at 90 degrees is what makes it fall.
    EXPECT_TRUE(body->IsActiveSelf());
    EXPECT_FALSE(fallen->IsActiveSelf());
    Up();
    Forget(skeleton);
  }
}

// The stand listing 1 and 6666 takes the skeleton although 16 is not in its list, while the one
// listing 1 alone refuses. An empty list takes nothing.
TEST_F(SchoolModelItemsTest, TheSkeletonGoesOnlyOntoItemsThatTakeItsPlaceType) {
  play::SkeletonModelItem* skeleton = Skeleton();
  struct Case {
    std::vector<int32_t> types;
    bool takes;
  };
  for (const Case& c : std::vector<Case>{{{16}, true}, {{1, 6666}, true}, {{1}, false}, {{}, false}}) {
    auto* stand = Add(MakeKind("stand", [&](scene::ItemData& k) { k.canPlaceTypes = c.types; }), 5.0f, 0.0f);
    EXPECT_EQ(skeleton->CanPlaceOnItem(stand), c.takes) << c.types.size();
  }
}

// Puts weights on two pans and reads how far the beam has tipped after a given time. SetUp hands
// the tests a level scale with empty pans. A positive poleAngle means the left pan is heavier, a
// negative one the right.
class BalanceScaleItemTest : public SchoolModelItemsTest {
 protected:
  // The scale comes first because Pan attaches to it, and the two points get their places before
  // the pans arrive.
  void SetUp() override {
    SchoolModelItemsTest::SetUp();
    playtest::ModelSpec spec;
    spec.children = {"Pole", "Dish/LeftPoint", "Dish/RightPoint"};
    scale = Add<play::BalanceScaleItem>(MakeKind("scale", [](scene::ItemData& k) { k.scriptType = 303; }), 0.0f, 0.0f,
                                        spec);
    scale->model->Find("Dish/LeftPoint")->SetLocalPosition({-1.0f, 1.0f, 0.0f});
    scale->model->Find("Dish/RightPoint")->SetLocalPosition({1.0f, 1.0f, 0.0f});
    left = Pan("left", -3.0f);
    right = Pan("right", 3.0f);
    // Runs last, with both points placed and both pans attached. The first test reads the pans on
    // the beam's ends without stepping a frame.
    scale->ResetState();
  }
  // The side name goes into scriptParams as well as the kind's id. The x given here is just a
  // starting place: the left pan is made at -3 and must end up at -1, on its end of the beam.
  play::BalanceScalePlatformItem* Pan(const std::string& side, float x) {
    auto* pan = Add<play::BalanceScalePlatformItem>(MakeKind("pan_" + side, [&](scene::ItemData& k) {
                                                      k.scriptType = 304;
                                                      k.scriptParams = side;
                                                      k.canPlaceTypes = {6666};
                                                    }),
                                                    x, 3.0f);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(scale->AttachItem(pan, items::DepthType::Ahead, AttachType::Place, false));
    return pan;
  }
  // The collider's size sets the weight as its area: 1 by 1 counts as 1, and 2 by 1 as twice that.
  items::BaseItem* Weight(engine::Vector2 size, float x) {
    playtest::ModelSpec spec;
    spec.colliderSize = size;
    return Add(MakeKind("weight"), x, 5.0f, spec);
  }
  play::BalanceScaleItem* scale = nullptr;
  play::BalanceScalePlatformItem* left = nullptr;
  play::BalanceScalePlatformItem* right = nullptr;
};

TEST_F(BalanceScaleItemTest, TheBeamTipsToTheHeavierPanInAQuarterSecondAndThePoleSixTimesAsFar) {
  // The pans ride on the beam's ends.
  EXPECT_NEAR(left->GetPosition().x, -1.0f, 1e-4f);
  EXPECT_NEAR(right->GetPosition().y, 1.5f, 1e-4f);
  ASSERT_TRUE(left->AttachItem(Weight({1.0f, 1.0f}, 8.0f), items::DepthType::Ahead, AttachType::Place, false));
  // Five degrees in a quarter second is 20 degrees a second, and the pole turns 6 times 5, which
  // is 30.
  Seconds(0.25f);
  EXPECT_EQ(scale->state, play::BalanceScaleItem::State::Left);
  EXPECT_NEAR(scale->poleAngle, 5.0f, 1e-3f);
  EXPECT_NEAR(Angle(scale->dish.Get()), 5.0f, 1e-3f);
  EXPECT_NEAR(Angle(scale->pole.Get()), 30.0f, 1e-3f);
  EXPECT_LT(left->GetPosition().y, right->GetPosition().y);
  // At 20 degrees a second this would add 10 more, so an unchanged 5 shows that the beam stops at
  // its limit.
  Seconds(0.5f);
  EXPECT_NEAR(scale->poleAngle, 5.0f, 1e-3f);
  // Twice as much on the right tips it the other way, through level, at the same speed.
  ASSERT_TRUE(right->AttachItem(Weight({2.0f, 1.0f}, 9.0f), items::DepthType::Ahead, AttachType::Place, false));
  // Going from 5 to -5 takes half a second, so after a quarter the beam is passing through 0.
  Seconds(0.25f);
  EXPECT_NEAR(scale->poleAngle, 0.0f, 1e-3f);
  Seconds(0.5f);
  EXPECT_EQ(scale->state, play::BalanceScaleItem::State::Right);
  EXPECT_NEAR(scale->poleAngle, -5.0f, 1e-3f);
}

TEST_F(BalanceScaleItemTest, PansLessThanATenthApartBalance) {
  // The beam starts off level so that balancing has something to undo. From 3 degrees it needs
  // 0.15 s at 20 a second. The weights are 1.0 and 0.91, a difference of 0.09.
  scale->poleAngle = 3.0f;
  ASSERT_TRUE(left->AttachItem(Weight({1.0f, 1.0f}, 8.0f), items::DepthType::Ahead, AttachType::Place, false));
  ASSERT_TRUE(right->AttachItem(Weight({1.0f, 0.91f}, 9.0f), items::DepthType::Ahead, AttachType::Place, false));
  Seconds(0.5f);
  EXPECT_EQ(scale->state, play::BalanceScaleItem::State::Blance);
  // Compared exactly: the beam has to land on 0, not swing around it.
  EXPECT_EQ(scale->poleAngle, 0.0f);
}

// The clay weighs 1 when placed and 0.25 when removed. If the pan added the first figure and took
// off the second, 0.75 would stay behind.
TEST_F(BalanceScaleItemTest, ClayReshapedOnAPanLeavesNoWeightWhenItGoes) {
  playtest::ModelSpec spec;
  spec.children = {"PlaceState", "State1", "State2"};
  auto* clay = Make<play::PlasticineItem>(MakeKind("clay", [](scene::ItemData& k) { k.placeType = 3; }), 8.0f, 5.0f,
                                          spec, [](engine::Node* root) {
                                            for (const char* name : {"PlaceState", "State1", "State2"}) {
                                              // The sixth letter picks out State2: it is '2'
                                              // there, '1' in State1 and 'S' in PlaceState. So
                                              // State2 alone gets the half-size box, with an area
                                              // of 0.25.
                                              root->Find(std::string("Model/") + name)
                                                  ->AddComponent<engine::BoxCollider2D>()
                                                  ->SetSize(name[5] == '2' ? engine::Vector2(0.5f, 0.5f)
                                                                           : engine::Vector2(1.0f, 1.0f));
                                            }
                                          });
  ASSERT_TRUE(left->AttachItem(clay, items::DepthType::Ahead, AttachType::Place, false));
  EXPECT_NEAR(left->weight, 1.0f, 1e-4f);
  Tap(clay);
  EXPECT_NEAR(clay->GetWeight(), 0.25f, 1e-4f);
  scene::Scene::Instance().RemoveItem(clay, true);
  Frames(1);
  EXPECT_EQ(left->weight, 0.0f);
  // A pan whose scale is gone stops nothing; a gone pan stops the tipping.
  Forget(right);
  ASSERT_TRUE(left->AttachItem(Weight({1.0f, 1.0f}, 8.0f), items::DepthType::Ahead, AttachType::Place, false));
  // Long enough for a full tip to 5 degrees, so an angle still at 0 shows that the beam did not
  // move without its right pan.
  Seconds(0.5f);
  EXPECT_EQ(scale->poleAngle, 0.0f);
}

TEST_F(SchoolModelItemsTest, ATouchSwingsTheCompassNeedleForSixSecondsBackToUp) {
  playtest::ModelSpec spec;
  spec.children = {"Pole"};
  auto* compass = Add<play::CompassItem>(MakeKind("compass"), 0.0f, 0.0f, spec);
  engine::Node* needle = compass->pole.Get();
  Tap(compass);
  Frames(1);
  EXPECT_TRUE(compass->isPlayAnim);
  EXPECT_GE(std::fabs(Angle(needle)), 50.0f);
  // Five swings of 60 to 179 degrees, then back to 0.
  for (size_t i = 0; i + 2 < compass->animAngles.size(); ++i) {
    // The loop bound leaves out the last pair, the return to 0, which is not held to this range.
    // With seven angles i runs from 0 to 4.
    const float swing = std::fabs(compass->animAngles[i + 1] - compass->animAngles[i]);
    EXPECT_TRUE(swing >= 60.0f && swing < 180.0f) << i;
  }
  EXPECT_EQ(compass->animAngles.back(), 0.0f);
  Seconds(3.0f);
  // A touch during the swing does not restart it.
  const int32_t reached = compass->curIndex;
  Tap(compass);
  // The index may have moved on, but a restart would have sent it back to a lower one.
  EXPECT_GE(compass->curIndex, reached);
  // About 6.2 s have now passed since the first touch. Had the second touch restarted the swing at
  // 3 s, it would still be running.
  Seconds(3.2f);
  EXPECT_FALSE(compass->isPlayAnim);
  EXPECT_NEAR(Angle(needle), 0.0f, 1e-3f);
}

TEST_F(SchoolModelItemsTest, TheClayShowsItsTappedShapeOrItsMouldShapeInTheMould) {
  playtest::ModelSpec spec;
  spec.children = {"PlaceState", "State1", "State2"};
  auto decorate = [](engine::Node* root) {
    struct Shape {
      const char* name;
      engine::Vector2 at;
      engine::Vector2 size;
    };
    // The three sizes differ, so the collider's size tells which shape is in use. Each box stands
    // on y 0: State2 is 0.4 high with its centre at 0.2.
    for (const Shape& s : {Shape{"PlaceState", {0.0f, 0.1f}, {0.8f, 0.2f}}, Shape{"State1", {0.0f, 0.3f}, {0.4f, 0.6f}},
                           Shape{"State2", {0.2f, 0.2f}, {0.9f, 0.4f}}}) {
      engine::Node* node = root->Find(std::string("Model/") + s.name);
      node->SetLocalPosition({s.at.x, s.at.y, 0.0f});
      node->AddComponent<engine::BoxCollider2D>()->SetSize(s.size);
    }
  };
  auto kind = MakeKind("clay", [](scene::ItemData& k) { k.placeType = 3; });
  auto* clay = Make<play::PlasticineItem>(kind, 0.0f, 0.0f, spec, decorate);
  // Joins the names of the visible shapes, so two at once would read "State1State2" and none an
  // empty string. Both fail the comparisons.
  auto shown = [clay] {
    std::string out;
    for (const char* name : {"PlaceState", "State1", "State2"}) {
      if (clay->model->FindChild(name)->IsActiveSelf()) out += name;
    }
    return out;
  };
  EXPECT_EQ(shown(), "State1");
  EXPECT_EQ(clay->coll->GetSize(), engine::Vector2(0.4f, 0.6f));
  Tap(clay);
  EXPECT_EQ(shown(), "State2");
  // The offset comes from the place of the State2 node, (0.2, 0.2), since its own box was given a
  // size and no offset.
  EXPECT_NEAR(clay->coll->GetOffset().x, 0.2f, 1e-5f);
  EXPECT_NEAR(clay->coll->GetOffset().y, 0.2f, 1e-5f);
  EXPECT_EQ(clay->coll->GetSize(), engine::Vector2(0.9f, 0.4f));
  // The record holds 1 for State2 and 0 for State1. The default of -1 makes a missing key fail.
  EXPECT_EQ(Packed(clay).value("33", -1), 1);
  // Mould and shelf list the same two types and both take the clay. Only the order differs: with
  // the clay's own type 3 first it takes the mould shape, with 6666 first it keeps its tapped one.
  auto* mould = Add(MakeKind("mould", [](scene::ItemData& k) { k.canPlaceTypes = {3, 6666}; }), 3.0f, 0.0f);
  auto* shelf = Add(MakeKind("shelf", [](scene::ItemData& k) { k.canPlaceTypes = {6666, 3}; }), 6.0f, 0.0f);
  ASSERT_TRUE(mould->AttachItem(clay, items::DepthType::Ahead, AttachType::Place, false));
  EXPECT_EQ(shown(), "PlaceState");
  EXPECT_EQ(clay->coll->GetSize(), engine::Vector2(0.8f, 0.2f));
  mould->ReleaseAttachItem(clay);
  // The tapped shape is remembered while the mould shape is shown.
  EXPECT_EQ(shown(), "State2");
  ASSERT_TRUE(shelf->AttachItem(clay, items::DepthType::Ahead, AttachType::Place, false));
  EXPECT_EQ(shown(), "State2");
  shelf->ReleaseAttachItem(clay);
  // The reopened clay needs the same children and colliders, so spec and decorate are passed
  // again.
  auto* again = Reload(clay, spec, decorate);
  EXPECT_EQ(again->state, play::PlasticineItem::State::State2);
  // Tapping State2 leads back to State1, which is written as 0 and not left out.
  Tap(again);
  EXPECT_EQ(Packed(again).value("33", -1), 0);
}

}  // namespace
