// The defibrillator paddles and their monitor: silent while carried, shaking a body they
// touch with the drag sound and effect running, the monitor counting every paddle on a body
// and drifting its readings in a 1.4 s rhythm, "00" once the last paddle has left.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "core/consts/AudioConst.h"
#include "core/consts/GameConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "items/care/DefibrillatorDisplayerItem.h"
#include "items/care/DefibrillatorItem.h"
#include "tests/items/care/HospitalToolsTestSupport.h"

namespace {

using characters::CharacterItem;
using items::BaseItem;
using hospitaltest::PartType;
using items::care::DefibrillatorDisplayerItem;
using items::care::DefibrillatorItem;
using ST = core::ItemScriptTypeConst;

constexpr const char* DRAG_SOUND = "sound_blink";
constexpr const char* DRAG_EFC = "efc_defibrillator_test";

// Paddles, their home and the monitor for the cases below. Body contacts are mostly handed in
// directly through the trigger methods, so a case decides exactly when a paddle touches or leaves
// whom, whatever its position.
class DefibrillatorItemTest : public hospitaltest::HospitalToolsTest {
 protected:
  void SetUp() override {
    HospitalToolsTest::SetUp();
    // The effect pool has to exist before a paddle touches a body, as the paddles ask for this
    // effect by name and EffectRuns looks for it running.
    PoolLoopingEffect(DRAG_EFC);
    itemtest::ModelSpec spec;
    spec.children = {"Platform/Point"};
    // The id "defibrillator" is the one the paddles carry in scriptParams. The home is placed
    // first, so that a paddle can be attached to it by the time Paddle returns.
    home = Place(Kind("defibrillator", 0, [](scene::ItemData& k) { k.canPlaceTypes = {6666}; }), 10.0f, 0.0f, spec);
  }

  DefibrillatorItem* Paddle(const std::string& id) {
    auto kind = Kind(id, ST::DEFIBRILLATORITEM, [](scene::ItemData& k) {
      k.canDrag = true;
      k.scriptParams = "defibrillator";
      k.dragSound = {DRAG_SOUND};
      k.dragEfc = DRAG_EFC;
    });
    itemtest::ModelSpec spec;
    spec.children = {"DragEfc"};
    auto* paddle = Place<DefibrillatorItem>(kind, 10.0f, 0.0f, spec);
    paddle->ResetState();
    return paddle;
  }

  DefibrillatorDisplayerItem* Monitor() {
    auto kind = Kind("defibrillator_monitor", ST::DEFIBRILLATOR_DISPLAYER);
    engine::Node* root = BuildModel(kind->id, itemtest::ModelSpec{});
    engine::Node* model = root->Find("Model");
    AddDigits(model);
    for (const char* name : {"Num1", "Num2", "Num3"}) AddDisplay(model, name, 2);
    itemtest::AddFrameAnim(engine::Node::Create("ECG", model), 4);
    return PlaceRoot<DefibrillatorDisplayerItem>(root, kind, 14.0f, 0.0f);
  }

  static std::array<int32_t, 3> Readings(DefibrillatorDisplayerItem* monitor) {
    // Each reading has two digits. ShownNumber gives them as numbers for the range checks;
    // AllShown below joins them as text, which tells a monitor reset to zeros ("000000") from one
    // that has not shown anything yet ("").
    return {ShownNumber(monitor->num1Trans.Get(), 2), ShownNumber(monitor->num2Trans.Get(), 2),
            ShownNumber(monitor->num3Trans.Get(), 2)};
  }
  static std::string AllShown(DefibrillatorDisplayerItem* monitor) {
    return Shown(monitor->num1Trans.Get(), 2) + Shown(monitor->num2Trans.Get(), 2) + Shown(monitor->num3Trans.Get(), 2);
  }

  BaseItem* home = nullptr;
};

TEST_F(DefibrillatorItemTest, TwoPaddlesOnTwoBodiesKeepTheMonitorRunningUntilBothHaveLeft) {
  CharacterItem* kid1 = MakeCharacter(1, {}, 0.0f, 0.0f);
  CharacterItem* kid2 = MakeCharacter(2, {}, 5.0f, 0.0f);
  DefibrillatorDisplayerItem* monitor = Monitor();
  DefibrillatorItem* a = Paddle("paddle_a");
  DefibrillatorItem* b = Paddle("paddle_b");
  ASSERT_EQ(a->parentItem.Get(), home);
  PlayedNow();

  // Carried: the take sound, but not its drag sound or effect.
  Down(a, 10.0f, 0.5f);
  // Carried through the air with no body contact: the take sound comes, the drag sound and the
  // effect do not.
  Move(3.0f, 1.0f);
  Frames(5);
  EXPECT_TRUE(Played(core::AudioConst::DEFIBRILLATOR_TAKE));
  EXPECT_FALSE(Played(DRAG_SOUND));
  PlayedNow();
  EXPECT_FALSE(EffectRuns(a));
  EXPECT_TRUE(a->needBack);

  a->OnItemCompTriggerEnter(PartContact(kid1, PartType::Body));
  EXPECT_TRUE(kid1->isPlayShakeAnim);
  EXPECT_EQ(a->targetItem.Get(), kid1);
  EXPECT_EQ(PlayedNow(), std::vector<std::string>{DRAG_SOUND});
  EXPECT_TRUE(EffectRuns(a));
  // The readings a run starts with lie in 70 to 88, narrower than the 60 to 99 they may drift
  // within later.
  for (int32_t n : Readings(monitor)) {
    EXPECT_GE(n, 70);
    EXPECT_LE(n, 88);
  }
  Frames(30);
  const std::array<int32_t, 3> running = Readings(monitor);

  b->OnItemCompTriggerEnter(PartContact(kid2, PartType::Body));
  EXPECT_TRUE(kid2->isPlayShakeAnim);
  // A second paddle does not restart the readings.
  EXPECT_EQ(Readings(monitor), running);
  a->OnItemCompTriggerExit(PartContact(kid1, PartType::Body));
  EXPECT_FALSE(kid1->isPlayShakeAnim);
  EXPECT_FALSE(EffectRuns(a));
  // 90 frames are 1.5 s, more than one 1.4 s round, so the monitor is seen to go on with one
  // paddle left instead of merely not having been updated yet.
  Frames(90);
  EXPECT_NE(AllShown(monitor), "000000");
  EXPECT_EQ(monitor->targets.size(), 1u);

  // Released over the body: the shaking stops and the paddle springs home.
  Up();
  // The finger has to let go of the first paddle before it can take this one. Paddle b has been in
  // contact since its enter call above, so the release ends a contact that was never given an
  // exit.
  Down(b, 5.0f, 1.0f, finger);
  Up();
  EXPECT_FALSE(kid2->isPlayShakeAnim);
  EXPECT_EQ(AllShown(monitor), "000000");
  EXPECT_EQ(itemtest::ShownFrame(monitor->FindModelChild("ECG")), "f0");
  EXPECT_EQ(b->parentItem.Get(), home);
  Frames(90);
  EXPECT_FALSE(b->needBack);
  EXPECT_NEAR(b->GetPosition().x, home->GetPlacePoint()->GetPosition().x, 1e-3f);
}

TEST_F(DefibrillatorItemTest, MovingFromOneBodyStraightToAnotherHandsTheShakingOver) {
  CharacterItem* kid1 = MakeCharacter(1, {}, 0.0f, 0.0f);
  CharacterItem* kid2 = MakeCharacter(2, {}, 5.0f, 0.0f);
  DefibrillatorDisplayerItem* monitor = Monitor();
  DefibrillatorItem* a = Paddle("paddle_a");
  a->OnItemCompTriggerEnter(PartContact(kid1, PartType::Body));
  // No exit comes in between. The new body takes the place of the old one, and the monitor still
  // counts one target, since it is the same paddle.
  a->OnItemCompTriggerEnter(PartContact(kid2, PartType::Body));
  EXPECT_FALSE(kid1->isPlayShakeAnim);
  EXPECT_TRUE(kid2->isPlayShakeAnim);
  EXPECT_TRUE(EffectRuns(a));
  EXPECT_EQ(monitor->targets.size(), 1u);
  // Leaving the earlier body no longer matters.
  a->OnItemCompTriggerExit(PartContact(kid1, PartType::Body));
  // The late exit names a body that is no longer the target, so it must not stop the shaking of
  // the current one.
  EXPECT_TRUE(kid2->isPlayShakeAnim);
}

TEST_F(DefibrillatorItemTest, OnlyABodyOutsideTheStorageBoxCounts) {
  CharacterItem* kid = MakeCharacter(1, {}, 0.0f, 0.0f);
  CharacterItem* boxed = MakeCharacter(2, {}, 5.0f, 0.0f);
  boxed->archiveData->layer = core::GameConst::LAYER_STORAGE_BOX;
  DefibrillatorDisplayerItem* monitor = Monitor();
  DefibrillatorItem* a = Paddle("paddle_a");
  PlayedNow();
  a->OnItemCompTriggerEnter(PartContact(kid, PartType::Head));
  a->OnItemCompTriggerEnter(PartContact(kid, PartType::LeftHand));
  a->OnItemCompTriggerEnter(PartContact(boxed, PartType::Body));
  EXPECT_FALSE(kid->isPlayShakeAnim);
  EXPECT_FALSE(boxed->isPlayShakeAnim);
  EXPECT_TRUE(PlayedNow().empty());
  EXPECT_TRUE(monitor->targets.empty());
  // Empty and not "000000": the monitor was neither started nor switched off by these contacts.
  EXPECT_EQ(AllShown(monitor), "");
}

TEST_F(DefibrillatorItemTest, TheReadingsRestThenStepByAtMostTwoWithinTheirBounds) {
  CharacterItem* kid = MakeCharacter(1, {}, 0.0f, 0.0f);
  DefibrillatorDisplayerItem* monitor = Monitor();
  DefibrillatorItem* a = Paddle("paddle_a");
  a->OnItemCompTriggerEnter(PartContact(kid, PartType::Body));
  std::array<int32_t, 3> before = Readings(monitor);
  int32_t changes = 0;
  // 720 frames are 12 s, a little over eight rounds of 1.4 s, each frame compared with the one
  // before it.
  for (int32_t frame = 0; frame < 60 * 12; ++frame) {
    Frames(1);
    const std::array<int32_t, 3> now = Readings(monitor);
    // Early in a round the readings must stand still. The test leaves out a timer of exactly 0 and
    // stops short at 0.39, so frames on the edges of the rest are not judged.
    const bool resting = monitor->timer1 > 0.0f && monitor->timer1 < 0.39f;
    for (size_t i = 0; i < now.size(); ++i) {
      ASSERT_GE(now[i], 60);
      ASSERT_LE(now[i], 99);
      ASSERT_LE(std::abs(now[i] - before[i]), 2);
      if (resting) {
        ASSERT_EQ(now[i], before[i]) << "frame " << frame;
      }
      changes += now[i] != before[i] ? 1 : 0;
    }
    // The timer may pass 1.4 by at most one frame before it starts again.
    ASSERT_LE(monitor->timer1, 1.4f + 1.0f / 60.0f);
    before = now;
  }
  // Without this, readings that never move would satisfy every check in the loop.
  EXPECT_GT(changes, 0);
}

}  // namespace
