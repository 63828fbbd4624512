// The garden tools: the watering can's two seconds over what it waters, the sprinkler's
// turns among its mounds, the hose nozzle held inside its rectangle, the shaking mower.
#include <gtest/gtest.h>

#include "items/play/SprinklerItem.h"
#include "items/play/WaterPipeItem.h"
#include "items/play/WaterPotItem.h"
#include "items/play/WeedingMachineItem.h"
#include "tests/items/play/PlantItemTest.h"

namespace {

using playtest::MakeKind;
using playtest::PlantItemsTest;
using AttachType = items::BaseItem::AttachType;

// Where the can stands to have its spout over something at x on the floor of the fixture.
constexpr float SPOUT_DX = 0.666f;
// To water something at x 4 the can is moved to (4.666, 0.831), because the spout sits to the side
// of the can's own position.
constexpr float SPOUT_Y = 0.831f;

class GardenToolItemsTest : public PlantItemsTest {
 protected:
  // Starts at y 6, far above the floor, so it waters nothing until a test moves it over a plant.
  play::WaterPotItem* Can(float x) {
    playtest::ModelSpec spec;
    spec.colliderSize = {0.5f, 0.5f};
    spec.children = {"DragEfc"};
    return Add<play::WaterPotItem>(MakeKind("can", [](scene::ItemData& k) {
                                     k.scriptType = 105;
                                     k.canDrag = true;
                                   }),
                                   x, 6.0f, spec);
  }
  // A pot (or mound) holding a plant of kind `plant`.
  template <class T>
  T* Planted(const std::string& id, int32_t scriptType, const std::string& plant, float x) {
    T* holder = Holder<T>(id, scriptType, x);
    play::GrowPlantItem* p = Plant(plant, x, 0.5f);
    // EXPECT is used because an ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(holder->AttachItem(p, items::DepthType::Ahead, AttachType::Place, true));
    return holder;
  }
  // The pot and the mound keep their plant in different fields. This pair of overloads lets the
  // tests ask both for the plant's kind in the same way.
  static std::string PlantOf(const play::FlowerpotItem* pot) { return KindOf(pot->plant.Get()); }
  static std::string PlantOf(const play::MoundItem* mound) { return KindOf(mound->plantItem.Get()); }
};

TEST_F(GardenToolItemsTest, TheCanGrowsWhatItIsHeldOverForTwoSecondsAndRestartsOverAnother) {
  auto* first = Planted<play::FlowerpotItem>("pot", 104, "seed", 0.0f);
  auto* second = Planted<play::FlowerpotItem>("pot", 104, "seed", 4.0f);
  play::WaterPotItem* can = Can(10.0f);
  engine::Node* stream = can->model->FindChild("DragEfc");
  // Hidden by hand, so that the check after the touch shows that picking up the can turns the
  // stream on.
  stream->SetActive(false);
  Down(can, 10.0f, 6.0f);
  EXPECT_TRUE(stream->IsActiveSelf());
  Move(0.0f + SPOUT_DX, SPOUT_Y);
  Seconds(1.5f);
  EXPECT_EQ(can->targetItem.Get(), first);
  Move(4.0f + SPOUT_DX, SPOUT_Y);
  Seconds(1.5f);
  EXPECT_EQ(can->targetItem.Get(), second);
  // The can has now watered for 3 s in all, but only 1.5 s over each pot. Neither has grown, so
  // the time does not carry over from one target to the next.
  EXPECT_EQ(PlantOf(first), "seed");
  EXPECT_EQ(PlantOf(second), "seed");
  // Makes 2.3 s over the second pot, past the two needed. The first got only 1.5 s and stays a
  // seed.
  Seconds(0.8f);
  EXPECT_EQ(PlantOf(second), "sprout");
  EXPECT_EQ(PlantOf(first), "seed");
  // Each further growth takes two seconds more.
  Seconds(1.5f);
  EXPECT_EQ(PlantOf(second), "sprout");
  Seconds(0.8f);
  EXPECT_EQ(PlantOf(second), "flower");
  Up();
  EXPECT_FALSE(stream->IsActiveSelf());
  // Letting go clears both the target and the timer. A leftover time would make the next plant
  // grow too early.
  EXPECT_FALSE(can->targetItem);
  EXPECT_EQ(can->stayTimer, 0.0f);
}

TEST_F(GardenToolItemsTest, AFullyGrownPotIsPassedOverForAGrowableMoundBehindIt) {
  auto* pot = Planted<play::FlowerpotItem>("pot", 104, "flower", 0.0f);
  auto* mound = Planted<play::MoundItem>("mound", 146, "seed", 0.3f);
  play::WaterPotItem* can = Can(10.0f);
  Down(can, 10.0f, 6.0f);
  // The spout is at x 0.15, between the pot at 0 and the mound at 0.3, and meets both. The flower
  // has nothing further to grow into, so it must not take the water from the seed.
  Move(0.15f + SPOUT_DX, SPOUT_Y);
  Seconds(2.5f);
  EXPECT_EQ(PlantOf(pot), "flower");
  EXPECT_EQ(PlantOf(mound), "sprout");
  Up();
  // Not held, it waters nothing.
  Seconds(3.0f);
  EXPECT_EQ(PlantOf(mound), "sprout");
}

TEST_F(GardenToolItemsTest, TheSprinklerGrowsItsMoundsInTurnEveryThreeToFourSeconds) {
  RegisterEffect("efc_spray");
  std::vector<play::MoundItem*> mounds;
  for (float x : {-2.0f, 0.0f, 2.0f}) mounds.push_back(Planted<play::MoundItem>("mound", 146, "seed", x));
  // Out of reach.
  auto* far = Planted<play::MoundItem>("mound", 146, "seed", 9.0f);
  playtest::ModelSpec spec;
  spec.children = {"DragEfc"};
  auto* sprinkler = Add<play::SprinklerItem>(MakeKind("sprinkler", [](scene::ItemData& k) {
                                               k.scriptType = 148;
                                               k.dragEfc = "efc_spray";
                                             }),
                                             0.0f, 0.0f, spec);
  Tap(sprinkler);
  EXPECT_EQ(sprinkler->state, play::SprinklerItem::State::Open);
  EXPECT_TRUE(Played("sound_btn_1"));
  EXPECT_EQ(EffectsShown("efc_spray"), 1);
  // Each mound listed once per collider the spray area met (the mound's own one here).
  ASSERT_EQ(sprinkler->mounds.size(), 3u);
  // Watch six growths: each 3 to 4 s after the one before, the mounds in turn.
  std::vector<play::MoundItem*> order;
  std::vector<float> gaps;
  float since = 0.0f;
  std::vector<std::string> seen;
  for (play::MoundItem* m : mounds) seen.push_back(PlantOf(m));
  // The limit is 1500 frames or 25 s, a little over the longest time six growths can take (6 times
  // 4 s). The loop ends earlier once six are noted, and the limit keeps a sprinkler that does
  // nothing from hanging the test.
  for (int32_t frame = 0; frame < 60 * 25 && order.size() < 6; ++frame) {
    Frames(1);
    since += 1.0f / 60.0f;
    for (size_t i = 0; i < mounds.size(); ++i) {
      // A growth is seen as a change of the plant's kind since the last frame. `since` restarts at
      // each one, so the first gap is counted from switching on.
      if (PlantOf(mounds[i]) == seen[i]) continue;
      seen[i] = PlantOf(mounds[i]);
      order.push_back(mounds[i]);
      gaps.push_back(since);
      since = 0.0f;
    }
  }
  ASSERT_EQ(order.size(), 6u);
  for (float gap : gaps) {
    // Growth is noticed only once a frame, so a gap may be off by 1/60 s, about 0.017. The margin
    // of 0.02 covers that.
    EXPECT_GE(gap, 3.0f - 0.02f);
    EXPECT_LE(gap, 4.0f + 0.02f);
  }
  // The second round repeats the order of the first. Which mound comes first is left open; the
  // checks below only ask that the first three differ.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(order[i + 3], order[i]) << i;
  EXPECT_NE(order[0], order[1]);
  EXPECT_NE(order[1], order[2]);
  EXPECT_NE(order[0], order[2]);
  for (play::MoundItem* m : mounds) EXPECT_EQ(PlantOf(m), "flower");
  EXPECT_EQ(PlantOf(far), "seed");
  // Switched off it stops spraying; a gone mound is skipped when it is on again.
  Tap(sprinkler);
  EXPECT_EQ(sprinkler->state, play::SprinklerItem::State::Close);
  // Spraying ends by switching off the looping of the effect, whose object is still there to be
  // asked.
  EXPECT_FALSE(sprinkler->dragEfc->GetComponent<engine::ParticleSystem>()->GetLooping());
  Forget(mounds[0]);
  play::GrowPlantItem* bean = Plant("bean", 0.0f, 0.5f);
  // The mound already holds its flower, so the bean becomes its second child. That is why the
  // result is read from childItems[1].
  ASSERT_TRUE(mounds[1]->AttachItem(bean, items::DepthType::Ahead, AttachType::Place, true));
  Tap(sprinkler);
  // One wait of at most 4 s is enough. The gone mound and the fully grown one do not use up a turn
  // of their own before the bean gets its growth.
  Seconds(4.1f);
  ASSERT_EQ(mounds[1]->childItems.size(), 2u);
  EXPECT_EQ(KindOf(mounds[1]->childItems[1].Get()), "beanstalk");
}

TEST_F(GardenToolItemsTest, TheHoseNozzleStaysInsideItsRectangleAndIsSaved) {
  playtest::ModelSpec spec;
  spec.modelPosition = {0.0f, 8.0f, 0.0f};
  spec.children = {"DragEfc"};
  RegisterEffect("efc_spray");
  auto kind = MakeKind("hose", [](scene::ItemData& k) {
    k.scriptType = 22;
    k.dragEfc = "efc_spray";
  });
  auto* hose = Make<play::WaterPipeItem>(kind, 2.0f, 0.0f, spec);
  Down(hose, 2.0f, 8.0f);
  EXPECT_TRUE(Played("sound_car_water"));
  EXPECT_EQ(EffectsShown("efc_spray"), 1);
  Move(12.0f, -2.0f);
  // The finger went 10 right and 10 down, which would put the nozzle at (10, -2). It is held at
  // the corner (0.6, 7.5) instead.
  EXPECT_EQ(hose->model->GetLocalPosition(), engine::Vector3(0.6f, 7.5f, 0.0f));
  // The hose itself never moves.
  EXPECT_EQ(hose->GetPosition().x, 2.0f);
  Move(11.0f, -1.5f);
  // The nozzle follows the finger's last step, not its total way. From 0.6 a step of -1 gives
  // -0.4, and from 7.5 a step of 0.5 gives 8, so it leaves the edge at once when the finger turns
  // back.
  EXPECT_NEAR(hose->model->GetLocalPosition().x, -0.4f, 1e-5f);
  EXPECT_NEAR(hose->model->GetLocalPosition().y, 8.0f, 1e-5f);
  Move(-100.0f, 100.0f);
  // The opposite corner. With the first one this gives the whole range: x from -2.4 to 0.6 and y
  // from 7.5 to 9.
  EXPECT_EQ(hose->model->GetLocalPosition(), engine::Vector3(-2.4f, 9.0f, 0.0f));
  Move(-99.0f, 99.9f);
  Up();
  EXPECT_FALSE(hose->dragEfc->GetComponent<engine::ParticleSystem>()->GetLooping());
  const nlohmann::ordered_json saved = Packed(hose);
  // Keys "34" and "39" hold the nozzle's local x and y with three decimals: -2.4 + 1 and 9 - 0.1.
  EXPECT_EQ(saved.value("34", ""), "-1.400");
  EXPECT_EQ(saved.value("39", ""), "8.900");
  auto* again = Reload(hose, spec);
  // The spec would put the model at (0, 8) again, so these values can only come from the record.
  EXPECT_NEAR(again->model->GetLocalPosition().x, -1.4f, 1e-5f);
  EXPECT_NEAR(again->model->GetLocalPosition().y, 8.9f, 1e-5f);
}

TEST_F(GardenToolItemsTest, TheMowerShakesAndTurnsItsTyresOnlyWhileDragged) {
  playtest::ModelSpec spec;
  spec.children = {"Tyre", "Tyre2", "Body/Tyre"};
  auto* mower = Add<play::WeedingMachineItem>(MakeKind("mower", [](scene::ItemData& k) {
                                                k.scriptType = 297;
                                                k.canDrag = true;
                                              }),
                                              0.0f, 0.0f, spec);
  // Of the three nodes offered, just one is taken as a tyre.
  ASSERT_EQ(mower->tyres.size(), 1u);
  engine::Node* tyre = mower->tyres[0].Get();
  Seconds(0.5f);
  EXPECT_EQ(mower->curTyreAngle, 0.0f);
  Down(mower, 0.0f, 0.0f);
  // Moved to the point where it already is: holding the mower is enough, and the finger need not
  // travel.
  Move(0.0f, 0.0f);
  Seconds(0.5f);
  // Half a second gives -90, so the tyre turns 180 degrees a second. DeltaAngle below makes the
  // comparison hold whether the node reports -90 or 270.
  EXPECT_NEAR(mower->curTyreAngle, -90.0f, 1.0f);
  EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, tyre->GetLocalEulerAngles().z), -90.0f, 1.0f);
  const engine::Vector3 shaken = mower->model->GetLocalPosition();
  // The shaking is measured from the model's resting place and stays within 0.01 on each axis, so
  // it cannot add up to a drift.
  EXPECT_LE(std::fabs(shaken.x - mower->originalPos.x), 0.01f + 1e-6f);
  EXPECT_LE(std::fabs(shaken.y - mower->originalPos.y), 0.01f + 1e-6f);
  Up();
  const float stopped = mower->curTyreAngle;
  Seconds(0.5f);
  EXPECT_EQ(mower->curTyreAngle, stopped);
}

}  // namespace
