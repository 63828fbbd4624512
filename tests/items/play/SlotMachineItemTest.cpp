// The slot machine: the draw at the pull, the spin on the test clock, the result row, the
// prize after the stop and the prize limit.
#include "items/play/SlotMachineItem.h"

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "scene/SceneModel.h"
#include "tests/items/play/PlayItemTest.h"

namespace {

using playtest::MakeKind;
using Machine = play::SlotMachineItem;

// Pulls a slot machine, steps the clock until it rests and checks the reels, sounds, lights and
// prizes. A tap draws the result at once: a target icon for each reel and a prize id, empty for a
// loss. The spin then plays that result out, so a test can overwrite it between the tap and the
// first frame. The prize ids are the names of the icon nodes, and these match the kinds that SetUp
// adds to the scene's configuration.
class SlotMachineItemTest : public playtest::PlayItemTest {
 protected:
  void SetUp() override {
    PlayItemTest::SetUp();
    ASSERT_TRUE(itemtest::AddLoadedModel("prize_a", itemtest::ModelSpec{}));
    // Four kinds share one model and differ in id, so a prize is told apart by its id alone.
    for (const char* id : {"p0", "p1", "p2", "p3"}) {
      scene::SceneModel::Instance().itemConfig.push_back(MakeKind(id, [](scene::ItemData& k) { k.model = "prize_a"; }));
    }
    RegisterEffect("efc_explode_1");
    RegisterEffect("efc_blink_1");
  }

  // A machine whose "Items" hold `icons` prize icons (sprites named after them).
  Machine* MakeMachine(int32_t icons, int32_t createAmount = 3, float x = 0.0f) {
    itemtest::ModelSpec spec;
    spec.children = {"Mask", "BackMask1", "BackMask2", "Rocker", "Items", "Light/LightLeft", "Light/LightRight",
                     "Light/LightTop1", "Light/LightTop2", "Light/LightTop3"};
    for (int32_t line = 1; line <= 3; ++line) {
      for (const char* icon : {"/a", "/b", "/c"}) spec.children.push_back("Line" + std::to_string(line) + icon);
    }
    auto kind = MakeKind("slot", [&](scene::ItemData& k) {
      k.createIds = {"any"};
      k.createAmount = createAmount;
    });
    return Make<Machine>(kind, x, 0.0f, spec, [icons](engine::Node* root) {
      engine::Node* model = root->Find("Model");
      for (const char* name : {"Light/LightLeft", "Light/LightRight", "Light/LightTop1", "Light/LightTop2",
                               "Light/LightTop3", "Rocker"}) {
        playtest::AddFrameAnimation(model->Find(name), playtest::MakeFrames(3), 0.05f);
      }
      for (int32_t line = 1; line <= 3; ++line) {
        engine::Node* reel = model->Find("Line" + std::to_string(line));
        for (int32_t i = 0; i < 3; ++i) {
          engine::Node* icon = reel->GetChild(i);
          // The icons sit at 0.5, 0 and -0.5, which puts the middle one in the result row.
          icon->SetLocalPosition({0.0f, 0.5f - 0.5f * static_cast<float>(i), 0.0f});
          icon->AddComponent<engine::SpriteRenderer>()->SetSprite(playtest::MakeSprite("start" + std::to_string(i)));
        }
      }
      engine::Node* items = model->Find("Items");
      for (int32_t i = 0; i < icons; ++i) {
        // The node is named after the prize and the sprite gets a prefix, so a check on the sprite
        // name cannot pass on the id by mistake.
        engine::Node* icon = engine::Node::Create("p" + std::to_string(i), items);
        icon->AddComponent<engine::SpriteRenderer>()->SetSprite(playtest::MakeSprite("icon_p" + std::to_string(i)));
      }
    });
  }

  // A pull whose result is forced to `icon` on the three reels (-1 keeps the draw).
  void Pull(Machine* machine, int32_t icon = -1) {
    Tap(machine);
    if (icon < 0) return;
    for (auto& line : machine->lines) line.newIcon = icon;
    machine->createItemId = "p" + std::to_string(icon);
  }

  // Frames until the machine rests again; false after `limit` seconds.
  bool RunToRest(Machine* machine, float limit = 20.0f) {
    for (int32_t i = 0; i < static_cast<int32_t>(limit * 60.0f); ++i) {
      if (machine->anim == Machine::Anim::Static) return true;
      Frames(1);
    }
    return machine->anim == Machine::Anim::Static;
  }

  // The sprite name in the result row (local y 0) of reel `i`.
  static std::string ResultIcon(Machine* machine, int32_t i) {
    // Looks the icon up by its height and not by its number, since the spin moves icons along the
    // reel. With no icon in the row it returns "none", which matches no expected name.
    engine::Node* reel = machine->lines[i].node.Get();
    for (engine::Node* icon : reel->GetChildren()) {
      if (std::abs(icon->GetLocalPosition().y) < 1e-4f) return icon->GetComponent<engine::SpriteRenderer>()->GetSprite()->name;
    }
    return "none";
  }

  // Follows the machine's own list of created items, in order of creation, so the last entry is
  // the newest prize.
  static std::vector<items::BaseItem*> Prizes(const Machine* machine) {
    std::vector<items::BaseItem*> out;
    for (uint32_t index : machine->archiveData->createIndexs) out.push_back(scene::Scene::Instance().GetItem(index));
    return out;
  }
};

TEST_F(SlotMachineItemTest, AboutThirtyEightInAHundredPullsWinAndNoLossShowsThreeEqualIcons) {
  Machine* machine = MakeMachine(4);
  Tap(machine);
  // Seeded after the tap, so that the tap's own draw does not shift the sequence.
  engine::Random::InitState(40);
  int32_t wins = 0;
  constexpr int32_t PULLS = 4000;
  for (int32_t i = 0; i < PULLS; ++i) {
    // Draws without spinning, which makes thousands of results cheap to check.
    machine->DrawResult();
    const int32_t a = machine->lines[0].newIcon, b = machine->lines[1].newIcon, c = machine->lines[2].newIcon;
    if (machine->createItemId.empty()) {
      // Two equal icons are allowed in a loss; three would look like a win without a prize.
      EXPECT_FALSE(a == b && b == c) << i;
    } else {
      ++wins;
      EXPECT_TRUE(a == b && b == c);
      EXPECT_EQ(machine->createItemId, "p" + std::to_string(a));
    }
  }
  // For 4000 draws the spread of the share is about 0.008, so 0.03 is nearly four times that.
  EXPECT_NEAR(static_cast<double>(wins) / PULLS, 0.38, 0.03);
}

TEST_F(SlotMachineItemTest, APullSquashesSpinsAndDropsThePrizeHalfASecondAfterTheStop) {
  Machine* machine = MakeMachine(4);
  Pull(machine, 2);
  EXPECT_EQ(machine->anim, Machine::Anim::Roll);
  EXPECT_TRUE(Played("sound_slot_machine_1"));
  EXPECT_TRUE(Played("sound_slot_machine_2"));
  EXPECT_TRUE(machine->FindModelChild("Rocker")->GetComponent<core::FrameAnimation>()->isPlaying);
  // The squash: colliders off, wider and lower, then back.
  Frames(5);
  EXPECT_FALSE(machine->coll->IsEnabled());
  EXPECT_GT(machine->GetNode()->GetLocalScale().x, 1.0f);
  EXPECT_LT(machine->GetNode()->GetLocalScale().y, 1.0f);
  // Eleven frames after the pull the squash is over and the colliders are back.
  Frames(6);
  EXPECT_TRUE(machine->coll->IsEnabled());
  EXPECT_FLOAT_EQ(machine->GetNode()->GetLocalScale().x, 1.0f);
  // A tap while it runs changes nothing.
  engine::Audio::ClearPlayedSounds();
  Tap(machine);
  EXPECT_FALSE(Played("sound_slot_machine_1"));
  // The top lights step every 0.2 s.
  const int32_t light = machine->topLightIndex;
  Seconds(0.2f);
  EXPECT_NE(machine->topLightIndex, light);

  // Until reel 3 stops; then all three show the target in the result row.
  for (int32_t i = 0; i < 20 * 60 && machine->anim == Machine::Anim::Roll; ++i) Frames(1);
  // Success is the short pause between the last reel's stop and the prize. The loop above waits
  // for Roll to end because RunToRest would run past this moment.
  ASSERT_EQ(machine->anim, Machine::Anim::Success);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(ResultIcon(machine, i), "icon_p2") << i;
    // The reel node has to be back at its base height as well, or icons with a local height of 0
    // would not stand in the result row.
    EXPECT_NEAR(machine->lines[i].node->GetLocalPosition().y, Machine::LINE_Y, 1e-5f);
  }
  EXPECT_TRUE(Prizes(machine).empty());
  Seconds(0.4f);
  EXPECT_TRUE(Prizes(machine).empty());
  // Brings the time since the stop to 0.55 s, just past the half second; at 0.4 s there was no
  // prize yet.
  Seconds(0.15f);
  ASSERT_EQ(Prizes(machine).size(), 1u);
  items::BaseItem* prize = Prizes(machine).front();
  EXPECT_EQ(prize->itemData()->id, "p2");
  EXPECT_EQ(prize->parentItem.Get(), machine);
  EXPECT_EQ(prize->attachType, items::BaseItem::AttachType::Place);
  EXPECT_NEAR(prize->GetPosition().x, machine->GetPosition().x - 0.03f, 1e-3f);
  EXPECT_NEAR(prize->GetPosition().y, machine->GetPosition().y + 0.61f, 1e-3f);
  EXPECT_TRUE(Played("sound_slot_machine_success"));
  EXPECT_TRUE(Played("sound_explode"));
  EXPECT_EQ(EffectsShown("efc_explode_1"), 1);
  EXPECT_EQ(EffectsShown("efc_blink_1"), 1);
  EXPECT_EQ(machine->anim, Machine::Anim::Static);
  // At rest the top lights stand still.
  const int32_t rest = machine->topLightIndex;
  // Five steps' worth of time at 0.2 s each, so an index that stays the same shows that the lights
  // have stopped.
  Seconds(1.0f);
  EXPECT_EQ(machine->topLightIndex, rest);
}

TEST_F(SlotMachineItemTest, ALossPlaysTheFailureSoundAndGivesNothing) {
  Machine* machine = MakeMachine(4);
  Tap(machine);
  // Turns the drawn result into a sure loss before a frame runs: no prize id, and icons 0, 1, 0 on
  // the reels.
  machine->createItemId.clear();
  machine->lines[0].newIcon = 0;
  machine->lines[1].newIcon = 1;
  machine->lines[2].newIcon = 0;
  ASSERT_TRUE(RunToRest(machine));
  EXPECT_TRUE(Played("sound_slot_machine_failure"));
  EXPECT_FALSE(Played("sound_slot_machine_success"));
  EXPECT_EQ(ResultIcon(machine, 1), "icon_p1");
  EXPECT_TRUE(Prizes(machine).empty());
}

TEST_F(SlotMachineItemTest, AFourthPrizeComesOnlyAfterOneOfThreeIsRemoved) {
  Machine* machine = MakeMachine(4, 3);
  for (int32_t i = 0; i < 3; ++i) {
    Pull(machine, i);
    ASSERT_TRUE(RunToRest(machine));
  }
  ASSERT_EQ(Prizes(machine).size(), 3u);
  // Released prizes still count towards the limit, because it goes by what the machine created and
  // not by what is attached to it. The loop runs over a copied list, so releasing cannot disturb
  // it.
  for (items::BaseItem* prize : Prizes(machine)) machine->ReleaseAttachItem(prize);
  // The three earlier wins played the same sounds, so they are cleared before listening for the
  // fourth.
  engine::Audio::ClearPlayedSounds();
  Pull(machine, 3);
  ASSERT_TRUE(RunToRest(machine));
  EXPECT_TRUE(Played("sound_slot_machine_success"));
  // The pull still wins and sounds like it, but no prize bursts out while three exist.
  EXPECT_FALSE(Played("sound_explode"));
  EXPECT_EQ(Prizes(machine).size(), 3u);
  scene::Scene::Instance().RemoveItem(Prizes(machine).front(), true);
  // One frame lets the removal take effect before the next pull is made.
  Frames(1);
  Pull(machine, 3);
  ASSERT_TRUE(RunToRest(machine));
  ASSERT_EQ(Prizes(machine).size(), 3u);
  EXPECT_EQ(Prizes(machine).back()->itemData()->id, "p3");
}

// With a single icon the reels cannot differ, so a draw that repeated until they did would not
// end. Five pulls for each count show that the machine comes to rest.
TEST_F(SlotMachineItemTest, AMachineWithFewIconsStillStopsAndLoses) {
  for (int32_t icons : {0, 1, 2}) {
    // Spaced 5 apart so that a tap reaches the machine it is meant for.
    Machine* machine = MakeMachine(icons, 3, 5.0f * static_cast<float>(icons));
    for (int32_t pull = 0; pull < 5; ++pull) {
      Tap(machine);
      ASSERT_TRUE(RunToRest(machine)) << icons;
    }
    if (icons == 0) {
      EXPECT_TRUE(Prizes(machine).empty());
    }
  }
}

// The squash must work from the scale the machine has, not from 1. For a mirrored machine wider
// means further below zero, so x has to drop under -0.8 while y shrinks from 0.8.
TEST_F(SlotMachineItemTest, TheSquashKeepsAMirroredOrScaledMachinesFacingAndSize) {
  Machine* machine = MakeMachine(4);
  machine->GetNode()->SetLocalScale({-0.8f, 0.8f, 1.0f});
  Pull(machine, 0);
  Frames(5);
  EXPECT_LT(machine->GetNode()->GetLocalScale().x, -0.8f);
  EXPECT_LT(machine->GetNode()->GetLocalScale().y, 0.8f);
  Frames(10);
  EXPECT_FLOAT_EQ(machine->GetNode()->GetLocalScale().x, -0.8f);
  EXPECT_FLOAT_EQ(machine->GetNode()->GetLocalScale().y, 0.8f);
}

}  // namespace
