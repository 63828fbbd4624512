// The washing machines: silent when empty, washing (sound and effect, or shaking with the
// items hidden) when closed with a towel inside, the sparkle when opened again, and washing
// resumed after loading.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ParticleSystem.h"
#include "items/home/WashingMachineItem.h"
#include "tests/items/home/HomeItemTest.h"

namespace {

using hometest::MakeKind;
using hometest::ModelSpec;
using items::BaseItem;
using items::ContainerItem;
using items::WashingMachineBItem;
using items::WashingMachineItem;

// Runs both machines through the same door, towel and reload steps. The first shows its washing by
// a looping particle effect, machine B by shaking its model and hiding what is inside.
class WashingMachineItemTest : public hometest::HomeItemTest {
 protected:
  void SetUp() override {
    HomeItemTest::SetUp();
    for (const char* name : {"efc_wash", "efc_blink_1", "efc_clean"}) RegisterEffect(name);
  }
  // The two machines differ here only in the name of the door: "Front" for the first and
  // "BackMask" for machine B. A test has to pass the name that belongs to its type.
  static ModelSpec MachineSpec(const char* door) {
    ModelSpec spec;
    spec.colliderSize = {2.0f, 2.0f};
    spec.children = {door, "Open", "Close", "Platform", "DragEfc", "Efc"};
    return spec;
  }
  // Makes either machine from the same kind. The saved state 0 is a closed door and 1 an open one,
  // so a test that starts with 1 closes the door with its first tap.
  template <class T>
  T* MakeMachine(const char* door, int32_t saved = 0) {
    auto kind = MakeKind("washer", [](scene::ItemData& k) {
      k.canPlaceTypes = {6666};
      k.dragEfc = "efc_wash";
      k.effect = "efc_clean";
    });
    auto dress = [door](engine::Node* root) {
      engine::Node* model = root->FindChild("Model");
      // Four pictures of 0.05 seconds make the door take about 0.2 seconds. The half second in
      // TapAndWait covers that with room to spare.
      playtest::AddFrameAnimation(model->FindChild(door), playtest::MakeFrames(4), 0.05f);
      itemtest::AddSizedBox(model->FindChild("Platform"), {2.0f, 0.2f});
    };
    T* machine = Make<T>(kind, 0.0f, 0.0f, MachineSpec(door), dress,
                         Saved(kind, 0.0f, 0.0f, [saved](scene::ItemArchiveData& r) { r.state = saved; }));
    // Brings the new machine into line with its saved state. Nothing lies inside yet, so no
    // washing starts here; a later call with a towel in a closed machine does start it.
    machine->ResetState();
    return machine;
  }
  BaseItem* Towel() { return Make<BaseItem>(MakeKind("towel", [](scene::ItemData& k) { k.canDrag = true; }), 0.0f, 0.0f); }
  // A tap on the door and the door animation played out.
  void TapAndWait(BaseItem* machine) {
    Tap(machine);
    Seconds(0.5f);
  }
  // A missing effect, one without a particle system and one that has stopped looping all count as
  // not washing. The effect may thus stay on the machine after the wash.
  static bool Washes(WashingMachineItem* machine) {
    engine::Node* efc = machine->dragEfc.Get();
    auto* particles = efc ? efc->GetComponent<engine::ParticleSystem>() : nullptr;
    return particles && particles->GetLooping();
  }
};

TEST_F(WashingMachineItemTest, AnEmptyMachineOpensAndClosesSilently) {
  auto* a = MakeMachine<WashingMachineItem>("Front");
  auto* b = MakeMachine<WashingMachineBItem>("BackMask");
  for (BaseItem* machine : {static_cast<BaseItem*>(a), static_cast<BaseItem*>(b)}) {
    // Both start closed, so the first tap opens the door and the second closes it, which is the
    // moment a loaded machine would begin to wash.
    TapAndWait(machine);
    TapAndWait(machine);
  }
  EXPECT_EQ(a->state, ContainerItem::State::Close);
  EXPECT_EQ(b->state, ContainerItem::State::Close);
  EXPECT_FALSE(Washes(a));
  EXPECT_FALSE(b->isShake);
  EXPECT_EQ(PlayedCount("sound_washing_machine"), 0);
  EXPECT_EQ(PlayedCount("sound_blink"), 0);
  EXPECT_EQ(EffectsShown("efc_blink_1"), 0);
}

TEST_F(WashingMachineItemTest, AMachineWashesATowelWhenTheDoorHasClosedAndSparklesWhenItHasOpened) {
  auto* machine = MakeMachine<WashingMachineItem>("Front", 1);
  BaseItem* towel = Towel();
  ASSERT_TRUE(machine->AttachItem(towel, items::DepthType::Front, BaseItem::AttachType::Place, true));
  Tap(machine);
  // Two frames are far less than the door needs, so a machine that started on the tap instead of
  // on the closed door would already be heard.
  Frames(2);
  EXPECT_EQ(PlayedCount("sound_washing_machine"), 0) << "not before the door has closed";
  Seconds(0.5f);
  EXPECT_EQ(machine->state, ContainerItem::State::Close);
  EXPECT_EQ(PlayedCount("sound_washing_machine"), 1);
  EXPECT_TRUE(machine->audioPlayer.IsPlaying());
  EXPECT_TRUE(Washes(machine));
  EXPECT_EQ(machine->dragEfc->GetParent(), machine->model->FindChild("DragEfc"));

  TapAndWait(machine);
  EXPECT_EQ(machine->state, ContainerItem::State::Open);
  EXPECT_EQ(PlayedCount("sound_blink"), 1);
  EXPECT_EQ(EffectsShown("efc_blink_1"), 1);
  EXPECT_FALSE(Washes(machine));
  // Opening must let go of the player altogether and not just pause it, so the handle itself is
  // tested.
  EXPECT_FALSE(machine->audioPlayer);
  // Once the door is open the towel has to be touchable again, or it could not be taken out.
  EXPECT_TRUE(towel->coll->IsEnabled());
}

TEST_F(WashingMachineItemTest, AMachineLoadedClosedWithATowelWashesAgain) {
  auto* machine = MakeMachine<WashingMachineItem>("Front");
  BaseItem* towel = Towel();
  ASSERT_TRUE(machine->AttachItem(towel, items::DepthType::Front, BaseItem::AttachType::Place, true));
  EXPECT_FALSE(Washes(machine)) << "a towel dropped into a closed machine does not start it";
  // Plays the part of loading: the state and the contents are looked at afresh, and closed with
  // something inside means washing. The single sound also shows that the attachment before it
  // played none.
  machine->ResetState();
  EXPECT_TRUE(Washes(machine));
  EXPECT_EQ(PlayedCount("sound_washing_machine"), 1);
}

TEST_F(WashingMachineItemTest, MachineBShakesWithTheTowelHiddenAndShowsItAgainWhenOpened) {
  auto* machine = MakeMachine<WashingMachineBItem>("BackMask", 1);
  BaseItem* towel = Towel();
  ASSERT_TRUE(machine->AttachItem(towel, items::DepthType::Front, BaseItem::AttachType::Place, true));
  // In the open machine the towel stays visible and nothing shakes. Both change only when the door
  // has closed.
  EXPECT_TRUE(towel->GetNode()->IsActiveSelf());
  EXPECT_FALSE(machine->isShake);
  TapAndWait(machine);
  EXPECT_EQ(machine->state, ContainerItem::State::Close);
  EXPECT_FALSE(towel->GetNode()->IsActiveSelf());
  EXPECT_TRUE(machine->isShake);
  EXPECT_EQ(PlayedCount("sound_washing_machine"), 1);
  bool tilted = false;
  // Every one of the 30 frames must show one of the two allowed angles, and at least one must be
  // tilted, so a machine that stands still fails as well.
  for (int32_t i = 0; i < 30; ++i) {
    Frames(1);
    const float z = machine->model->GetLocalEulerAngles().z;
    // Angles are read from 0 to 360, so a tilt of -1 degree appears as 359.
    EXPECT_TRUE(z == 0.0f || std::abs(z - 359.0f) < 1e-3f) << z;
    tilted = tilted || z != 0.0f;
  }
  EXPECT_TRUE(tilted);

  TapAndWait(machine);
  EXPECT_TRUE(towel->GetNode()->IsActiveSelf());
  EXPECT_FALSE(machine->isShake);
  // The door may open while the model is tilted, so stopping has to set it upright and not just
  // end the shaking.
  EXPECT_FLOAT_EQ(machine->model->GetLocalEulerAngles().z, 0.0f);
  EXPECT_FALSE(machine->audioPlayer);
  EXPECT_EQ(PlayedCount("sound_blink"), 1);
  EXPECT_EQ(EffectsShown("efc_blink_1"), 1);
  EXPECT_EQ(EffectsShown("efc_clean"), 1);
}

TEST_F(WashingMachineItemTest, ATowelDroppedIntoAClosedMachineBIsHiddenAndStartsTheWashing) {
  auto* machine = MakeMachine<WashingMachineBItem>("BackMask");
  BaseItem* towel = Towel();
  // Unlike the first machine, this one reacts to the attachment itself, without a door movement or
  // ResetState.
  ASSERT_TRUE(machine->AttachItem(towel, items::DepthType::Front, BaseItem::AttachType::Place, true));
  EXPECT_FALSE(towel->GetNode()->IsActiveSelf());
  EXPECT_TRUE(machine->isShake);
  BaseItem* sock = Towel();
  ASSERT_TRUE(machine->AttachItem(sock, items::DepthType::Front, BaseItem::AttachType::Place, true));
  EXPECT_EQ(PlayedCount("sound_washing_machine"), 1) << "a second item does not restart the loop";
}

}  // namespace
