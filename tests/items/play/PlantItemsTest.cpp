// The growing plants exchanged stage by stage through the scene, in a pot, in a mound and on
// their own; the two-stage plant; the pot's and the mound's rules; the bush's leaves.
#include <gtest/gtest.h>

#include "engine/Collider2D.h"
#include "items/play/BushItem.h"
#include "tests/items/play/PlantItemTest.h"

namespace {

using playtest::MakeKind;
using playtest::PlantItemsTest;
using AttachType = items::BaseItem::AttachType;

TEST_F(PlantItemsTest, APlantInAPotGrowsThroughItsChainAndStaysInThePot) {
  auto* pot = Holder<play::FlowerpotItem>("pot", 104, 0.0f);
  play::GrowPlantItem* seed = Plant("seed", 3.0f);
  // Growing replaces the item object but keeps its index, so the index is how the test finds the
  // next stage; the seed pointer is not used after the first exchange.
  const uint32_t index = seed->archiveData->index;
  ASSERT_TRUE(pot->AttachItem(seed, items::DepthType::Ahead, AttachType::Place, true));
  EXPECT_EQ(pot->plant.Get(), seed);
  // A pot holding something takes nothing more.
  EXPECT_FALSE(pot->CanAttatchItem());
  for (const char* next : {"sprout", "flower"}) {
    SCOPED_TRACE(next);
    // Without this the second round would pass on the sound played in the first.
    engine::Audio::ClearPlayedSounds();
    ASSERT_TRUE(pot->CanGrowUp());
    pot->GrowUp();
    Frames(1);
    items::BaseItem* grown = scene::Scene::Instance().GetItem(index);
    EXPECT_EQ(KindOf(grown), next);
    // The pot's link has to move to the new object along with the parent link, as the next round
    // grows the plant through the pot.
    EXPECT_EQ(pot->plant.Get(), grown);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->parentItem.Get(), pot);
    EXPECT_EQ(grown->attachType, AttachType::Place);
    EXPECT_TRUE(Played("sound_explode"));
    EXPECT_EQ(EffectsShown("efc_explode_1"), 1);
    EXPECT_EQ(EffectsShown("efc_blink_1"), 1);
    // Gives the effects time to end, since each round expects exactly one of each kind on show.
    Seconds(3.1f);
  }
  // Fully grown: nothing to water.
  EXPECT_FALSE(pot->CanGrowUp());
  // The flower kind names no next kind, so growing returns null and the plant stays as it is.
  EXPECT_EQ(pot->plant->GrowUp(), nullptr);
  pot->ReleaseAttachItem(pot->plant.Get());
  // Releasing the plant clears the pot's link, which is what lets the pot take an item again.
  EXPECT_FALSE(pot->plant);
  EXPECT_TRUE(pot->CanAttatchItem());
}

TEST_F(PlantItemsTest, AMoundFollowsItsPlantUntilTheChainEndsInAnotherKind) {
  auto* mound = Holder<play::MoundItem>("mound", 146, 0.0f);
  auto* other = Holder<play::MoundItem>("mound2", 146, 8.0f);
  play::GrowPlantItem* seed = Plant("seed", 3.0f, 1.0f);
  play::GrowPlantItem* bean = Plant("bean", 6.0f, 1.0f);
  ASSERT_TRUE(mound->AttachItem(seed, items::DepthType::Ahead, AttachType::Place, true));
  ASSERT_TRUE(other->AttachItem(bean, items::DepthType::Ahead, AttachType::Place, true));
  EXPECT_TRUE(mound->GrowUp());
  EXPECT_EQ(KindOf(mound->plantItem.Get()), "sprout");
  EXPECT_TRUE(mound->GrowUp());
  EXPECT_EQ(KindOf(mound->plantItem.Get()), "flower");
  EXPECT_FALSE(mound->CanGrowUp());
  EXPECT_FALSE(mound->GrowUp());
  // The bean becomes a beanstalk that stays in the mound, but the mound forgets it.
  EXPECT_TRUE(other->GrowUp());
  // The beanstalk's script type is 0, for which the scene makes a plain BaseItem and not a
  // GrowPlantItem. The mound's plant link therefore ends up empty, while the child list still
  // holds the item.
  EXPECT_FALSE(other->plantItem);
  ASSERT_EQ(other->childItems.size(), 1u);
  EXPECT_EQ(KindOf(other->childItems[0].Get()), "beanstalk");
  EXPECT_FALSE(other->GrowUp());
}

TEST_F(PlantItemsTest, AMoundRefusesItemsFromBelowAndKeepsItsPlantWhenAnotherItemLeaves) {
  auto* mound = Holder<play::MoundItem>("mound", 146, 0.0f);
  play::GrowPlantItem* seed = Plant("seed", 3.0f, 1.0f);
  EXPECT_TRUE(mound->CanPlaceItem(seed));
  // The mound stands at y 0, so moving the seed from 1 to -1 puts it below and turns the answer
  // round.
  seed->SetPosition(3.0f, -1.0f);
  EXPECT_FALSE(mound->CanPlaceItem(seed));
  EXPECT_FALSE(mound->CanPlaceItem(nullptr));
  // The seed is still below the mound here, and attaching succeeds all the same: the rule on
  // height belongs to CanPlaceItem, not to AttachItem.
  ASSERT_TRUE(mound->AttachItem(seed, items::DepthType::Ahead, AttachType::Place, true));
  items::BaseItem* stone = Add(MakeKind("stone"), 5.0f, 1.0f);
  ASSERT_TRUE(mound->AttachItem(stone, items::DepthType::Ahead, AttachType::Place, true));
  // A second child leaves while the plant stays, so the mound must compare the leaving item with
  // its plant before it drops the link.
  mound->ReleaseAttachItem(stone);
  EXPECT_EQ(mound->plantItem.Get(), seed);
}

TEST_F(PlantItemsTest, APlantWithSomethingOnItOrNoNextKindDoesNotGrow) {
  play::GrowPlantItem* seed = Plant("seed", 0.0f);
  items::BaseItem* bee = Add(MakeKind("bee"), 3.0f, 0.0f);
  ASSERT_TRUE(seed->AttachItem(bee, items::DepthType::Ahead, AttachType::Place, true));
  // An item resting on the plant blocks the exchange entirely: null is returned, the same kind
  // stays under the index and no sound is played.
  EXPECT_EQ(seed->GrowUp(), nullptr);
  EXPECT_EQ(KindOf(scene::Scene::Instance().GetItem(seed->archiveData->index)), "seed");
  EXPECT_FALSE(Played("sound_explode"));
  // Alone on the floor it grows where it stands.
  seed->ReleaseAttachItem(bee);
  items::BaseItem* sprout = seed->GrowUp();
  ASSERT_NE(sprout, nullptr);
  // Time for the new plant to settle, after which it must stand at the seed's x and on the floor.
  Seconds(1.0f);
  EXPECT_EQ(KindOf(sprout), "sprout");
  EXPECT_NEAR(sprout->GetPosition().x, 0.0f, 1e-3f);
  EXPECT_NEAR(sprout->GetPosition().y, FLOOR_Y, 1e-3f);
}

TEST_F(PlantItemsTest, ATwoStagePlantGrowsOnceAndKeepsItsGrownLook) {
  playtest::ModelSpec spec;
  spec.children = {"Platform", "State1", "State2"};
  auto decorate = [](engine::Node* root) {
    engine::Node* small = root->Find("Model/State1");
    // The small look is moved off the origin and given its own box, so the item's collider can be
    // seen to take both into account.
    small->SetLocalPosition({0.1f, 0.2f, 0.0f});
    auto* box = small->AddComponent<engine::BoxCollider2D>();
    box->SetOffset({0.0f, 0.3f});
    box->SetSize({0.5f, 0.6f});
  };
  auto kind = MakeKind("tomato", [](scene::ItemData& k) {
    k.scriptType = 260;
    k.canPlaceTypes = {6666};
  });
  auto* tomato = Make<play::GrowPlantBItem>(kind, 0.0f, 0.0f, spec, decorate);
  auto shown = [tomato](const char* name) { return tomato->model->FindChild(name)->IsActiveSelf(); };
  EXPECT_TRUE(shown("State1"));
  EXPECT_FALSE(shown("State2"));
  EXPECT_FALSE(shown("Platform"));
  EXPECT_NEAR(tomato->coll->GetOffset().x, 0.1f, 1e-5f);
  // The node's position and the box's offset add up: 0.1 + 0 across and 0.2 + 0.3 = 0.5 up. The
  // size is taken over unchanged.
  EXPECT_NEAR(tomato->coll->GetOffset().y, 0.5f, 1e-5f);
  EXPECT_EQ(tomato->coll->GetSize(), engine::Vector2(0.5f, 0.6f));
  EXPECT_EQ(Packed(tomato).value("33", -1), 0);
  // This plant changes its state in place and returns itself, unlike the chain plants, which are
  // exchanged for a new item. A second call has no further stage and returns null.
  EXPECT_EQ(tomato->GrowUp(), tomato);
  EXPECT_TRUE(Played("sound_explode"));
  EXPECT_TRUE(shown("State2"));
  EXPECT_TRUE(shown("Platform"));
  EXPECT_FALSE(tomato->CanGrowUp());
  EXPECT_EQ(tomato->GrowUp(), nullptr);
  // State2 and its look come back from the record, though the model is built afresh with the same
  // decoration.
  auto* again = Reload(tomato, spec, decorate);
  EXPECT_EQ(again->state, play::GrowPlantBItem::State::State2);
  EXPECT_TRUE(again->model->FindChild("State2")->IsActiveSelf());
}

TEST_F(PlantItemsTest, TheBushSlidesItsLeavesInOneSecondAndIgnoresATapMidSlide) {
  playtest::ModelSpec spec;
  spec.children = {"Front", "EndPoint", "Platform"};
  auto kind = MakeKind("bush", [](scene::ItemData& k) {
    k.scriptType = 253;
    k.canPlaceTypes = {6666};
  });
  auto decorate = [](engine::Node* root) { root->Find("Model/EndPoint")->SetLocalPosition({1.2f, 0.0f, 0.0f}); };
  // Made directly by class, because PlantClasses has no case for the bush and would give a plain
  // item.
  auto* bush = Make<play::BushItem>(kind, 0.0f, 0.0f, spec, decorate);
  // Puts the leaves and the collider at the open end, x 1.2, so the first tap closes the bush. The
  // mask keeps its own z, which decides its depth.
  bush->frontMask->SetLocalPosition({1.2f, 0.0f, bush->frontMask->GetLocalPosition().z});
  bush->coll->SetOffset({1.2f, 0.0f});
  items::BaseItem* ball = Add(MakeKind("ball"), 0.0f, 0.5f);
  ASSERT_TRUE(bush->AttachItem(ball, items::DepthType::Behind, AttachType::Place, false));
  Tap(bush);
  EXPECT_EQ(bush->state, play::BushItem::State::Close);
  EXPECT_TRUE(Played("sound_bush_1"));
  // The covered item stops taking touches as soon as the slide starts, not when it ends.
  EXPECT_FALSE(ball->coll->IsEnabled());
  Seconds(0.5f);
  // Half of the second over 1.2 units leaves the mask near 0.6; the tolerance allows for whole
  // frames.
  EXPECT_NEAR(bush->frontMask->GetLocalPosition().x, 0.6f, 0.05f);
  engine::Audio::ClearPlayedSounds();
  Tap(bush);
  EXPECT_EQ(bush->state, play::BushItem::State::Close);
  EXPECT_FALSE(Played("sound_bush_1"));
  // With the 0.5 s before it this makes 1.1 s, just past the full slide. The ignored tap must not
  // have turned the leaves back or started the second over.
  Seconds(0.6f);
  EXPECT_EQ(bush->frontMask->GetLocalPosition().x, 0.0f);
  EXPECT_EQ(bush->coll->GetOffset().x, 0.0f);
  EXPECT_EQ(Packed(bush).value("33", -1), 0);
  // Reopened closed, the leaves cover the ball at once; a tap uncovers it.
  auto* again = Reload(bush, spec, decorate);
  EXPECT_EQ(again->state, play::BushItem::State::Close);
  EXPECT_EQ(again->frontMask->GetLocalPosition().x, 0.0f);
  Tap(again);
  Seconds(1.1f);
  EXPECT_NEAR(again->frontMask->GetLocalPosition().x, 1.2f, 1e-4f);
  // Key 33 is 0 for closed and 1 for open, and the tap after the reload has brought the leaves
  // back to the end point.
  EXPECT_EQ(Packed(again).value("33", -1), 1);
}

}  // namespace
