// The oxygen machine: a tap turns the knob in 0.5 s and switches the machine; open, its
// reading and pointers wander within their bounds and its effect runs; closed, it reads "00"
// and the pointers return at 1 degree per frame. The state survives saving.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "core/consts/AttributeName.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "items/care/OxygenMachineItem.h"
#include "scene/TouchEventData.h"
#include "tests/items/care/HospitalToolsTestSupport.h"

namespace {

using items::BaseItem;
using items::care::OxygenMachineItem;
using State = OxygenMachineItem::State;

// The same name is pooled in SetUp and set as the kind's dragEfc. The two must match for the
// machine to get its effect.
constexpr const char* EFC = "efc_oxygen_test";

class OxygenMachineItemTest : public hospitaltest::HospitalToolsTest {
 protected:
  // The effect is pooled before a machine is built, because one saved as open starts it during
  // set-up.
  void SetUp() override {
    HospitalToolsTest::SetUp();
    PoolLoopingEffect(EFC);
  }
  OxygenMachineItem* Machine(int32_t savedState = 0) {
    auto kind = Kind("oxygen", core::ItemScriptTypeConst::OXYGEN_MACHINE, [](scene::ItemData& k) { k.dragEfc = EFC; });
    itemtest::ModelSpec spec;
    spec.children = {"Btn", "Pointer1", "Pointer2", "DragEfc"};
    engine::Node* root = BuildModel(kind->id, spec);
    engine::Node* model = root->Find("Model");
    AddDigits(model);
    AddDisplay(model, "Num", 2);
    auto data = BaseItem::CreateBasicData(kind, 0, 0.0f, 0.0f, false);
    data->state = savedState;
    return PlaceRoot<OxygenMachineItem>(root, kind, 0.0f, 0.0f, data);
  }
  void TapOn(OxygenMachineItem* machine) {
    scene::TouchEventData touch(0);
    machine->QuicklyTouch(touch);
  }
  // Engine angles run from 0 to 360, so a knob slightly below zero would read as nearly 360.
  // Folding them into -180 to 180 turns 359.5 into -0.5 and keeps comparisons near zero
  // meaningful.
  static float KnobAngle(OxygenMachineItem* machine) {
    float z = machine->btn->GetLocalEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
  }
};

TEST_F(OxygenMachineItemTest, ATapOpensTheMachineAndItsReadingAndPointersStayInBounds) {
  OxygenMachineItem* machine = Machine();
  // Starting the knob at 90 makes the turn measurable: 15 of its 30 frames bring it to 45, the
  // rest to 0.
  machine->btn->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  TapOn(machine);
  EXPECT_EQ(machine->state, State::Open);
  const int32_t first = ShownNumber(machine->numTrans.Get(), 2);
  EXPECT_GE(first, 10);
  EXPECT_LE(first, 98);
  EXPECT_TRUE(EffectRuns(machine));
  EXPECT_EQ(Packed(machine)[core::AttributeName::STATE], 1);

  // Half-way through the turn a tap is ignored.
  Frames(15);
  EXPECT_NEAR(KnobAngle(machine), 45.0f, 1.0f);
  // The tap comes while isPlayAnim is still set, so it must not close the machine.
  TapOn(machine);
  EXPECT_EQ(machine->state, State::Open);
  Frames(15);
  EXPECT_NEAR(KnobAngle(machine), 0.0f, 1e-3f);
  EXPECT_FALSE(machine->isPlayAnim);

  int32_t before = ShownNumber(machine->numTrans.Get(), 2);
  float lastStep = 0.0f;
  // The 30 frames since opening are already on the clock. Each change of the reading must come at
  // least 0.5 s after the one before; the 1e-3 allows for rounding in the summed frame times.
  float clock = 0.5f;
  // 1200 frames, or 20 s, give the reading and pointers time to reach their limits. The reading
  // may move by 1 at a time and must stay within two digits without dropping below 10.
  for (int32_t frame = 0; frame < 60 * 20; ++frame) {
    Frames(1);
    clock += 1.0f / 60.0f;
    const int32_t now = ShownNumber(machine->numTrans.Get(), 2);
    ASSERT_GE(now, 10);
    ASSERT_LE(now, 99);
    ASSERT_LE(std::abs(now - before), 1);
    if (now != before) {
      ASSERT_GT(clock - lastStep, 0.5f - 1e-3f);
      lastStep = clock;
    }
    ASSERT_LE(std::fabs(machine->curPointer1Angle), 60.0f);
    ASSERT_LE(std::fabs(machine->curPointer2Angle), 60.0f);
    before = now;
  }
}

TEST_F(OxygenMachineItemTest, ClosedItReadsZeroAndThePointersReturnAtOneDegreePerFrame) {
  OxygenMachineItem* machine = Machine();
  TapOn(machine);
  // Lets the opening turn finish, as the closing tap would otherwise be ignored. The pointers are
  // then set by hand to get known starting angles.
  Frames(30);
  machine->SetPointer1Angle(50.0f);
  machine->SetPointer2Angle(-3.5f);
  TapOn(machine);
  EXPECT_EQ(machine->state, State::Close);
  EXPECT_EQ(Shown(machine->numTrans.Get(), 2), "00");
  EXPECT_FALSE(EffectRuns(machine));
  Frames(1);
  EXPECT_NEAR(machine->curPointer1Angle, 49.0f, 1e-3f);
  EXPECT_NEAR(machine->curPointer2Angle, -2.5f, 1e-3f);
  // After four frames the second pointer would be at -3.5 + 4 = 0.5 if it moved by full degrees.
  // It must stop at 0 instead of passing it.
  Frames(3);
  EXPECT_NEAR(machine->curPointer2Angle, 0.0f, 1e-3f);
  // 1 + 3 + 46 = 50 frames, just enough to bring the first pointer from 50 to 0.
  Frames(46);
  EXPECT_NEAR(machine->curPointer1Angle, 0.0f, 1e-3f);
  EXPECT_NEAR(machine->pointer1->GetLocalEulerAngles().z, 0.0f, 1e-3f);
  EXPECT_EQ(Packed(machine)[core::AttributeName::STATE], 0);
}

TEST_F(OxygenMachineItemTest, ASavedStateLoadsAndADamagedOneLoadsClosed) {
  struct Case {
    int32_t saved;
    State state;
    bool effect;
  };
  // 7 and -1 name no state and load as closed, with the effect off.
  for (const Case& c : {Case{1, State::Open, true}, Case{0, State::Close, false}, Case{7, State::Close, false},
                        Case{-1, State::Close, false}}) {
    OxygenMachineItem* machine = Machine(c.saved);
    EXPECT_EQ(machine->state, c.state) << c.saved;
    EXPECT_EQ(EffectRuns(machine), c.effect) << c.saved;
  }
}

}  // namespace
