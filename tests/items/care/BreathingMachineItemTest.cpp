// The breathing machine's mask and the breathing mask: the first stays on a character it is
// dropped on and breathes once, and springs home from anywhere else; the second sounds once
// when the player puts it on a character, never when a saved scene puts it back.
#include <gtest/gtest.h>

#include "core/consts/AudioConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "items/care/BreathingMachineItem.h"
#include "items/care/BreathingMaskItem.h"
#include "tests/items/care/HospitalToolsTestSupport.h"

namespace {

using characters::CharacterItem;
using items::BaseItem;
using items::care::BreathingMachineItem;
using items::care::BreathingMaskItem;
using AttachType = items::BaseItem::AttachType;
using ST = core::ItemScriptTypeConst;

// Item roots here touch the left lower arm of a character at the origin and nothing else.
constexpr float LEFT_ARM_X = -1.3f;
constexpr float ARM_Y = 0.6f;

class BreathingMachineItemTest : public hospitaltest::HospitalToolsTest {
 protected:
  void SetUp() override {
    HospitalToolsTest::SetUp();
    itemtest::ModelSpec spec;
    spec.children = {"Platform/Point"};
    home = Place(Kind("breathing_machine", 0, [](scene::ItemData& k) { k.canPlaceTypes = {6666}; }), 8.0f, 0.0f, spec);
    itemtest::AddGround(layer, "Table", 4.0f, -0.5f, 2.0f);
  }
  BreathingMachineItem* MachineMask() {
    auto kind = Kind("breathing_machine_mask", ST::BREATHING_MACHINE, [](scene::ItemData& k) {
      k.canDrag = true;
      k.canHold = true;
      k.scriptParams = "breathing_machine";
    });
    auto* mask = Place<BreathingMachineItem>(kind, 8.0f, 0.0f);
    mask->ResetState();
    return mask;
  }
  void DropAt(BaseItem* item, float x, float y) {
    DragTo(item, x, y);
    Up();
  }
  BaseItem* home = nullptr;
};

TEST_F(BreathingMachineItemTest, TheMachinesMaskStaysOnACharacterAndBreathesOnce) {
  CharacterItem* kid = MakeCharacter();
  BreathingMachineItem* mask = MachineMask();
  ASSERT_EQ(mask->parentItem.Get(), home);
  PlayedNow();
  DropAt(mask, LEFT_ARM_X, ARM_Y);
  EXPECT_EQ(mask->parentItem.Get(), kid);
  EXPECT_FALSE(mask->needBack);
  EXPECT_EQ(PlayedCount(core::AudioConst::BREATHING_MACHINE), 1);
  StepSeconds(2.0f);
  EXPECT_EQ(mask->parentItem.Get(), kid);
  EXPECT_EQ(PlayedCount(core::AudioConst::BREATHING_MACHINE), 1);
  EXPECT_TRUE(static_cast<bool>(mask->audioPlayer));
  // Taken off by other means it goes home and falls silent.
  kid->ReleaseAttachItem(mask);
  EXPECT_EQ(mask->parentItem.Get(), home);
  EXPECT_FALSE(static_cast<bool>(mask->audioPlayer));
}

TEST_F(BreathingMachineItemTest, TheMachinesMaskDroppedOnATableGoesHome) {
  BreathingMachineItem* mask = MachineMask();
  PlayedNow();
  DropAt(mask, 4.0f, 0.0f);
  EXPECT_EQ(mask->parentItem.Get(), home);
  EXPECT_TRUE(mask->needBack);
  StepSeconds(1.5f);
  EXPECT_FALSE(mask->needBack);
  EXPECT_NEAR(mask->GetPosition().x, home->GetPlacePoint()->GetPosition().x, 1e-3f);
  EXPECT_EQ(PlayedCount(core::AudioConst::BREATHING_MACHINE), 0);
}

TEST_F(BreathingMachineItemTest, TheBreathingMaskSoundsWhenPutOnNotWhenRestored) {
  CharacterItem* kid = MakeCharacter();
  auto kind = Kind("breathing_mask", ST::BREATHING_MASK, [](scene::ItemData& k) {
    k.canDrag = true;
    k.canHold = true;
  });
  auto* restored = Place<BreathingMaskItem>(kind, 6.0f, 0.0f);
  PlayedNow();
  ASSERT_TRUE(kid->AttachItem(restored, items::DepthType::Front, AttachType::PutFace, true));
  EXPECT_EQ(PlayedCount(core::AudioConst::BREATHING_MACHINE), 0);

  auto* worn = Place<BreathingMaskItem>(kind, 6.0f, 0.0f);
  DropAt(worn, LEFT_ARM_X, ARM_Y);
  ASSERT_EQ(worn->parentItem.Get(), kid);
  EXPECT_EQ(PlayedCount(core::AudioConst::BREATHING_MACHINE), 1);
  // Dropped on a table it says nothing.
  auto* loose = Place<BreathingMaskItem>(kind, 6.0f, 0.0f);
  DropAt(loose, 4.0f, 0.0f);
  EXPECT_NE(loose->parentItem.Get(), kid);
  EXPECT_EQ(PlayedCount(core::AudioConst::BREATHING_MACHINE), 1);
}

}  // namespace
