// The egg machines: the bag's lift and the silent egg, the knob, the shake and the balls
// that show how many eggs are left.
#include "items/play/EggMachineItem.h"

#include <gtest/gtest.h>

#include "scene/SceneModel.h"
#include "tests/items/play/PlayItemTest.h"

namespace {

using playtest::MakeKind;

// Pulls two kinds of egg machine and follows them through their animation stages to the new egg in
// createIndexs. SetUp registers the egg's model, its kind and the effects, since the machines look
// the egg up by the id in createIds. Kind sets the limit of eggs, MakeB builds the machine with a
// knob and balls, and ShownBalls writes the state of those balls as a string.
class EggMachineItemTest : public playtest::PlayItemTest {
 protected:
  void SetUp() override {
    PlayItemTest::SetUp();
    ASSERT_TRUE(itemtest::AddLoadedModel("egg_a", itemtest::ModelSpec{}));
    scene::SceneModel::Instance().itemConfig.push_back(MakeKind("egg", [](scene::ItemData& k) { k.model = "egg_a"; }));
    RegisterEffect("efc_explode_1");
    RegisterEffect("efc_blink_1");
  }

  std::shared_ptr<scene::ItemData> Kind(const char* id, int32_t createAmount) {
    return MakeKind(id, [&](scene::ItemData& k) {
      k.createIds = {"egg"};
      k.createAmount = createAmount;
    });
  }

  play::EggMachineBItem* MakeB() {
    itemtest::ModelSpec spec;
    spec.children = {"Front/Button", "CreatePoint", "EfcPoint"};
    for (int32_t i = 0; i < 6; ++i) spec.children.push_back("Front/Ball/b" + std::to_string(i));
    return Make<play::EggMachineBItem>(Kind("egg_machine_b", 3), 0.0f, 0.0f, spec, [](engine::Node* root) {
      int32_t i = 0;
      for (engine::Node* ball : root->Find("Model/Front/Ball")->GetChildren()) {
        // The balls stand 0.1 apart, so ball 3 starts at x 0.3, the place it must be back at after
        // the shake.
        ball->SetLocalPosition({0.1f * static_cast<float>(i++), 0.2f, 0.0f});
      }
    });
  }
  static std::string ShownBalls(play::EggMachineBItem* machine) {
    std::string out;
    // One character for each ball in order, "o" for shown and "-" for hidden: "-ooooo" means only
    // the first is gone.
    for (auto& [ball, start] : machine->balls) out += ball->IsActiveSelf() ? "o" : "-";
    return out;
  }
  // A pull and the time it takes (2 s is more than enough).
  void Pull(items::BaseItem* machine) {
    Tap(machine);
    Seconds(2.0f);
  }
};

TEST_F(EggMachineItemTest, TheBagLiftsForFourTenthsOfASecondThenASilentEggDrops) {
  itemtest::ModelSpec spec;
  spec.children = {"Front/Bag", "Front/LeftHand", "Front/RightHand", "CreatePoint"};
  auto* machine = Make<play::EggMachineItem>(Kind("egg_machine", 2), 0.0f, 0.0f, spec);
  Tap(machine);
  EXPECT_EQ(machine->animStage, play::EggMachineItem::AnimStage::Shake);
  // The lift: at its top after 0.2 s, arms at ±40°.
  Frames(11);
  EXPECT_NEAR(machine->bag->GetLocalPosition().y, 0.2f, 0.01f);
  EXPECT_NEAR(machine->leftHand->GetLocalEulerAngles().z, 40.0f, 2.0f);
  // The right arm mirrors the left, and -40 reads as 320.
  EXPECT_NEAR(machine->rightHand->GetLocalEulerAngles().z, 320.0f, 2.0f);
  // A tap during the lift is ignored.
  Tap(machine);
  Frames(12);
  // A lift restarted by the second tap would still be running here.
  EXPECT_EQ(machine->animStage, play::EggMachineItem::AnimStage::Static);
  EXPECT_NEAR(machine->bag->GetLocalPosition().y, 0.0f, 1e-3f);
  ASSERT_EQ(machine->archiveData->createIndexs.size(), 1u);
  EXPECT_FALSE(Played("sound_explode"));
  // The framework cannot switch the machine's colliders off.
  machine->SetAllCollidersEnabled(false);
  EXPECT_TRUE(machine->coll->IsEnabled());
  Pull(machine);
  EXPECT_EQ(machine->archiveData->createIndexs.size(), 2u);
  // The limit of 2 is reached, so the machine refuses with a sound and does not start its lift.
  Tap(machine);
  EXPECT_TRUE(Played("sound_atm_error"));
  EXPECT_EQ(machine->animStage, play::EggMachineItem::AnimStage::Static);
}

TEST_F(EggMachineItemTest, BallsHideAsEggsAreMadeAndComeBackWhenOneLeaves) {
  auto* machine = MakeB();
  machine->ResetState();
  EXPECT_EQ(ShownBalls(machine), "oooooo");
  Tap(machine);
  EXPECT_TRUE(Played("sound_btn_1"));
  EXPECT_TRUE(Played("sound_egg_machine_1"));
  EXPECT_EQ(machine->animStage, play::EggMachineBItem::AnimStage::RotateBtn);
  Seconds(0.4f);
  EXPECT_EQ(machine->animStage, play::EggMachineBItem::AnimStage::Shake);
  EXPECT_FLOAT_EQ(machine->curBtnAngle, -90.0f);
  Seconds(1.0f);
  // The egg appears only when the shake ends: not yet after 1.4 s, but there after 1.9 s.
  EXPECT_TRUE(machine->archiveData->createIndexs.empty());
  Seconds(0.5f);
  ASSERT_EQ(machine->archiveData->createIndexs.size(), 1u);
  EXPECT_TRUE(Played("sound_explode"));
  EXPECT_EQ(EffectsShown("efc_explode_1"), 1);
  EXPECT_EQ(ShownBalls(machine), "-ooooo");
  // At rest the glass stands straight, the balls where they started.
  EXPECT_FLOAT_EQ(machine->model->GetLocalEulerAngles().z, 0.0f);
  EXPECT_FLOAT_EQ(machine->balls[3].first->GetLocalPosition().x, 0.3f);

  Pull(machine);
  // Two pulls: the knob at -180°.
  EXPECT_FLOAT_EQ(machine->curBtnAngle, -180.0f);
  // Every pull turns the knob by another -90. The field keeps -180, while the engine reports the
  // same angle as 180.
  EXPECT_NEAR(machine->btn->GetLocalEulerAngles().z, 180.0f, 1e-3f);
  Pull(machine);
  EXPECT_EQ(ShownBalls(machine), "---ooo");
  // Drops the sounds of the earlier pulls, so the error sound found next must come from this tap.
  engine::Audio::ClearPlayedSounds();
  Tap(machine);
  EXPECT_TRUE(Played("sound_atm_error"));
  EXPECT_EQ(machine->animStage, play::EggMachineBItem::AnimStage::Static);

  scene::Scene::Instance().RemoveItem(scene::Scene::Instance().GetItem(machine->archiveData->createIndexs.front()), true);
  Frames(1);
  // The first egg was removed, yet the third ball returns. The balls follow the number of eggs,
  // not which egg is which.
  EXPECT_EQ(ShownBalls(machine), "--oooo");
  Pull(machine);
  EXPECT_EQ(ShownBalls(machine), "---ooo");
  // After a load the balls follow the eggs still there.
  machine = Reload(machine, [] {
    itemtest::ModelSpec spec;
    spec.children = {"Front/Button", "CreatePoint", "EfcPoint"};
    for (int32_t i = 0; i < 6; ++i) spec.children.push_back("Front/Ball/b" + std::to_string(i));
    return spec;
  }());
  EXPECT_EQ(ShownBalls(machine), "---ooo");
  EXPECT_FLOAT_EQ(machine->curBtnAngle, 0.0f);
}

}  // namespace
