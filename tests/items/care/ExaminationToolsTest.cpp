// The examination tools: the bandage previews and takes the shape of the part it wraps (once
// per part), the thermometer wanders within its bounds while it touches a patient, the
// stethoscope sounds only on a chest or a pet and its box unfolds while touched, the height
// machine's pole reads 000 to 200, and the scale adds up and takes off what it added.
#include <gtest/gtest.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "items/care/AnimalBItem.h"
#include "items/care/BandageItem.h"
#include "items/care/HeightMachineItem.h"
#include "items/care/StethoscopeBoxItem.h"
#include "items/care/StethoscopeItem.h"
#include "items/care/ThermometerItem.h"
#include "items/care/WeighingMachineItem.h"
#include "items/framework/RopeJoint.h"
#include "tests/items/care/HospitalToolsTestSupport.h"

namespace {

using characters::CharacterItem;
using hospitaltest::PartType;
using items::BaseItem;
using items::care::AnimalBItem;
using items::care::BandageItem;
using items::care::HeightMachineItem;
using items::care::StethoscopeBoxItem;
using items::care::StethoscopeItem;
using items::care::ThermometerItem;
using items::care::WeighingMachineItem;
using AttachType = BaseItem::AttachType;
using ST = core::ItemScriptTypeConst;

// Float tolerance for positions and sizes. The nearest values that must be told apart here are
// 0.05 and 0.07, so it is far finer than any difference under test.
constexpr float EPS = 1e-4f;

// A rope whose joint resets are counted.
class CountingRope : public BaseItem, public items::RopeJoint {
  ENGINE_COMPONENT_NO_FIELDS(CountingRope, BaseItem)

 public:
  // Counts the call and does nothing else, so a test can ask how many times the joint was reset
  // without a real joint behind it.
  void ResetJoint() override { ++resets; }
  int32_t resets = 0;
};

// Builders for one item each, on top of the shared hospital fixture. A builder first finishes the
// model by hand (children, boxes, digits, saved data) and only then places the root, so the item
// meets a complete model when it is set up.
class ExaminationToolsTest : public hospitaltest::HospitalToolsTest {
 protected:
  // ---- the bandage ----
  BandageItem* Bandage(float x = 6.0f) {
    // The hand, leg and head offsets are all different, so the local position of a worn bandage
    // shows which pair was used.
    auto kind = Kind("bandage", ST::BANDAGE, [](scene::ItemData& k) {
      k.canDrag = true;
      k.canPutHand = true;
      k.putHandX = 0.02f;
      k.putHandY = -0.1f;
      k.putLegX = 0.03f;
      k.putLegY = -0.2f;
      k.putHeadX = 0.0f;
      k.putHeadY = 0.15f;
    });
    itemtest::ModelSpec spec;
    spec.children = {"Normal", "Head", "Hand", "Leg"};
    engine::Node* root = BuildModel(kind->id, spec);
    engine::Node* model = root->Find("Model");
    // Every shape has its own height and box size. The bandage's collider therefore tells which
    // shape it was copied from: an offset of 0.4 with a height of 0.6 can only be "Leg".
    const struct {
      const char* name;
      float y;
      engine::Vector2 size;
    } shapes[] = {{"Normal", 0.1f, {0.4f, 0.2f}}, {"Head", 0.2f, {0.6f, 0.3f}}, {"Hand", 0.3f, {0.3f, 0.5f}},
                  {"Leg", 0.4f, {0.35f, 0.6f}}};
    for (const auto& s : shapes) {
      engine::Node* shape = model->FindChild(s.name);
      shape->SetLocalPosition({0.0f, s.y, 0.0f});
      itemtest::AddBox(shape, {0.0f, 0.0f}, s.size);
      // Only "Normal" starts active, the state a bandage that touches nothing is expected to show.
      shape->SetActive(std::string(s.name) == "Normal");
    }
    return PlaceRoot<BandageItem>(root, kind, x, 0.0f);
  }
  // Joins the names of all active shapes, so one comparison proves both that the wanted shape is
  // on and that the others are off. Two shapes left on would read "HeadLeg", none at all an empty
  // string.
  static std::string ShapeShown(BandageItem* bandage) {
    std::string shown;
    for (const char* name : {"Normal", "Head", "Hand", "Leg"}) {
      if (bandage->model->FindChild(name)->IsActiveSelf()) shown += name;
    }
    return shown;
  }

  // ---- the thermometer ----
  ThermometerItem* Thermometer(int32_t saved = 0) {
    auto kind = Kind("thermometer", ST::THERMOOMETER, [](scene::ItemData& k) { k.canDrag = true; });
    engine::Node* root = BuildModel(kind->id, itemtest::ModelSpec{});
    engine::Node* model = root->Find("Model");
    AddDigits(model);
    AddDisplay(model, "Num", 2);
    auto data = BaseItem::CreateBasicData(kind, 0, 6.0f, 0.0f, false);
    // The saved reading travels in the record's state, the same value that the wandering test
    // finds again under STATE when the item is packed.
    data->state = saved;
    return PlaceRoot<ThermometerItem>(root, kind, 6.0f, 0.0f, data);
  }
  AnimalBItem* Pet() {
    return Place<AnimalBItem>(Kind("pet", ST::ANIMAL_B, [](scene::ItemData& k) { k.canDrag = true; }), 3.0f, 0.0f);
  }

  // ---- the stethoscope and its box ----
  StethoscopeBoxItem* Box() {
    // The two shapes differ in both place and box: folded is 0.6 wide at (0, 0.2), unfolded is 1.2
    // wide at (0.1, 0.5). The collider alone then tells which one is in force.
    auto kind = Kind("stethoscope_box", ST::STETHOSCOPE_BOX, [](scene::ItemData& k) {
      k.canDrag = true;
      k.canPlaceTypes = {6666};
    });
    itemtest::ModelSpec spec;
    spec.children = {"Fold", "Unfold", "Platform/Point"};
    engine::Node* root = BuildModel(kind->id, spec);
    engine::Node* model = root->Find("Model");
    model->FindChild("Fold")->SetLocalPosition({0.0f, 0.2f, 0.0f});
    itemtest::AddBox(model->FindChild("Fold"), {0.0f, 0.0f}, {0.6f, 0.4f});
    model->FindChild("Unfold")->SetLocalPosition({0.1f, 0.5f, 0.0f});
    itemtest::AddBox(model->FindChild("Unfold"), {0.0f, 0.0f}, {1.2f, 1.0f});
    auto* box = PlaceRoot<StethoscopeBoxItem>(root, kind, 10.0f, 0.0f);
    box->ResetState();
    return box;
  }
  // Call Box() first. The script parameter is the id of the box's kind, and the tests expect the
  // tool to be the box's child as soon as this returns.
  StethoscopeItem* Stethoscope() {
    auto kind = Kind("stethoscope", ST::STETHOSCOPE, [](scene::ItemData& k) {
      k.canDrag = true;
      k.scriptParams = "stethoscope_box";
      k.dragSound = {"sound_blink"};
    });
    auto* tool = Place<StethoscopeItem>(kind, 10.0f, 0.0f);
    tool->ResetState();
    return tool;
  }

  // ---- the measuring machines ----
  HeightMachineItem* HeightMachine(float savedY = 0.0f) {
    // A saved height of 0 leaves the pole where the model has it, at 1.2. Any other value is
    // handed over through the record's modelY.
    auto kind = Kind("height_machine", ST::HEIGHT_MACHINE);
    itemtest::ModelSpec spec;
    spec.children = {"Pole"};
    engine::Node* root = BuildModel(kind->id, spec);
    engine::Node* model = root->Find("Model");
    model->FindChild("Pole")->SetLocalPosition({0.0f, 1.2f, 0.0f});
    AddDigits(model);
    AddDisplay(model, "Num", 3);
    auto data = BaseItem::CreateBasicData(kind, 0, 0.0f, 0.0f, false);
    data->modelY = savedY;
    return PlaceRoot<HeightMachineItem>(root, kind, 0.0f, 0.0f, data);
  }
  WeighingMachineItem* Scale() {
    auto kind = Kind("scale", ST::WEIGHING_MACHINE, [](scene::ItemData& k) { k.canPlaceTypes = {6666}; });
    itemtest::ModelSpec spec;
    spec.children = {"Platform/Point"};
    engine::Node* root = BuildModel(kind->id, spec);
    engine::Node* model = root->Find("Model");
    AddDigits(model);
    AddDisplay(model, "Num", 4);
    return PlaceRoot<WeighingMachineItem>(root, kind, 0.0f, 0.0f);
  }
  // The scale factor is held at 1, so two weights differ only by collider size, and that is what
  // makes their readings differ.
  BaseItem* Weight(const std::string& id, engine::Vector2 size) {
    itemtest::ModelSpec spec;
    spec.colliderSize = size;
    return Place(Kind(id, 0, [](scene::ItemData& k) {
                   k.canDrag = true;
                   k.scale = 1.0f;
                 }),
                 5.0f, 0.0f, spec);
  }
};

// ---- the bandage ----

TEST_F(ExaminationToolsTest, ABandageOverTheLeftLegPreviewsTheMirroredLegAndWrapsIt) {
  CharacterItem* kid = MakeCharacter();
  BandageItem* bandage = Bandage();
  Down(bandage, 6.0f, 0.2f);
  // The contact is handed over by a direct call, so the test does not depend on where the finger
  // has dragged the bandage.
  bandage->OnItemCompTriggerEnter(PartContact(kid, PartType::LeftLeg));
  EXPECT_EQ(bandage->state, BandageItem::State::LeftLeg);
  EXPECT_EQ(ShapeShown(bandage), "Leg");
  EXPECT_NEAR(bandage->model->FindChild("Leg")->GetLocalPosition().x, 0.05f, EPS);
  // A left leg is shown by flipping the whole model with a negative x scale; there is no separate
  // left shape. The right leg uses the same "Leg" child unflipped.
  EXPECT_LT(bandage->model->GetLocalScale().x, 0.0f);
  // Height 0.6 and offset 0.4 are those of the "Leg" child, so the collider has followed the
  // preview before the bandage is let go.
  EXPECT_NEAR(bandage->coll->GetSize().y, 0.6f, EPS);
  EXPECT_NEAR(bandage->coll->GetOffset().y, 0.4f, EPS);
  PlayedNow();
  Up();
  ASSERT_EQ(bandage->parentItem.Get(), kid);
  EXPECT_EQ(bandage->attachType, AttachType::PutLeftLeg);
  EXPECT_EQ(bandage->state, BandageItem::State::LeftLeg);
  // The position is putLegX and putLegY as they stand, 0.03 and -0.2. The mirroring for the left
  // side lives in the model's scale and does not change the sign of x here.
  EXPECT_NEAR(bandage->GetLocalPosition().x, 0.03f, EPS);
  EXPECT_NEAR(bandage->GetLocalPosition().y, -0.2f, EPS);
  EXPECT_TRUE(Played(core::AudioConst::EXPLODE));

  // A second one on the same leg is refused and stays plain.
  BandageItem* second = Bandage(7.0f);
  Down(second, 7.0f, 0.2f);
  second->OnItemCompTriggerEnter(PartContact(kid, PartType::LeftLeg));
  // The refusal already shows on contact: the leg is taken, so there is no preview at all, and the
  // release below then has nothing to wrap.
  EXPECT_EQ(second->state, BandageItem::State::Normal);
  Up();
  EXPECT_NE(second->parentItem.Get(), kid);
  EXPECT_EQ(ShapeShown(second), "Normal");
}

// Parts being touched are remembered, and the latest one sets the shape. Right leg then head shows
// "Head"; leaving the head falls back to the leg, which is still touched; leaving that too brings
// back "Normal".
TEST_F(ExaminationToolsTest, TheBandagePreviewFollowsTheLatestPartItTouches) {
  CharacterItem* kid = MakeCharacter();
  BandageItem* bandage = Bandage();
  Down(bandage, 6.0f, 0.2f);
  bandage->OnItemCompTriggerEnter(PartContact(kid, PartType::RightLeg));
  EXPECT_EQ(ShapeShown(bandage), "Leg");
  EXPECT_NEAR(bandage->model->FindChild("Leg")->GetLocalPosition().x, 0.07f, EPS);
  EXPECT_GT(bandage->model->GetLocalScale().x, 0.0f);
  bandage->OnItemCompTriggerEnter(PartContact(kid, PartType::Head));
  EXPECT_EQ(ShapeShown(bandage), "Head");
  bandage->OnItemCompTriggerExit(PartContact(kid, PartType::Head));
  EXPECT_EQ(bandage->state, BandageItem::State::RightLeg);
  bandage->OnItemCompTriggerExit(PartContact(kid, PartType::RightLeg));
  EXPECT_EQ(ShapeShown(bandage), "Normal");
  // The body is no place for a bandage.
  bandage->OnItemCompTriggerEnter(PartContact(kid, PartType::Body));
  EXPECT_EQ(bandage->state, BandageItem::State::Normal);
  Up();
}

TEST_F(ExaminationToolsTest, ARestoredBandageTakesTheShapeOfItsAttachment) {
  CharacterItem* kid = MakeCharacter();
  BandageItem* bandage = Bandage();
  // No drag and no contact come before this call, so the hand shape can only come from the attach
  // type.
  ASSERT_TRUE(kid->AttachItem(bandage, items::DepthType::Front, AttachType::PutRightHand, true));
  EXPECT_EQ(bandage->state, BandageItem::State::RightHand);
  EXPECT_EQ(ShapeShown(bandage), "Hand");
  // It sits at the depth of the sleeve.
  bandage->UpdateFrontDepth();
  EXPECT_NEAR(bandage->GetPosition().z, kid->rightHand->lowerArmClothing->GetPosition().z, EPS);
}

// ---- the thermometer ----

TEST_F(ExaminationToolsTest, TheThermometerStartsWithinItsBandAndWandersWithinItsBounds) {
  CharacterItem* kid = MakeCharacter();
  CharacterItem* other = MakeCharacter(2, {}, 4.0f, 0.0f);
  ThermometerItem* thermometer = Thermometer();
  Down(thermometer, 6.0f, 0.5f);
  thermometer->OnItemCompTriggerEnter(PartContact(kid, PartType::Mouth));
  // The first reading lies in 36 to 41, a narrower band than the wandering below, which may climb
  // to 42.
  const int32_t first = ShownNumber(thermometer->numTrans.Get(), 2);
  EXPECT_GE(first, 36);
  EXPECT_LE(first, 41);
  // Lets the timer run on first, so that a restart by the second patient would show up as a
  // changed timer.
  Frames(6);
  // A second patient does not restart it.
  const int32_t before = thermometer->temprature;
  const float timer = thermometer->timer;
  thermometer->OnItemCompTriggerEnter(PartContact(other, PartType::Body));
  EXPECT_EQ(thermometer->temprature, before);
  EXPECT_FLOAT_EQ(thermometer->timer, timer);
  // Taken from the field but compared with the displayed number in the loop, so the display has to
  // agree with the field to within one step.
  int32_t last = thermometer->temprature;
  bool top = false;
  // 3600 frames give the random walk enough room to touch its upper bound. On each frame the
  // number stays in 36 to 42 and moves by 1 at most.
  for (int32_t frame = 0; frame < 60 * 60; ++frame) {
    Frames(1);
    const int32_t now = ShownNumber(thermometer->numTrans.Get(), 2);
    ASSERT_GE(now, 36);
    ASSERT_LE(now, 42);
    ASSERT_LE(std::abs(now - last), 1);
    top = top || now == 42;
    last = now;
  }
  // The bound must be reached as well as respected; a reading stuck at 38 would pass every check
  // inside the loop.
  EXPECT_TRUE(top);
  Up();
  // After the release the reading is frozen: another 60 frames leave it alone, and that last value
  // is the one saved.
  Frames(60);
  EXPECT_EQ(thermometer->temprature, last);
  EXPECT_EQ(Packed(thermometer)[core::AttributeName::STATE], last);
}

TEST_F(ExaminationToolsTest, TheThermometerMeasuresAPetAndRestoresItsReading) {
  ThermometerItem* thermometer = Thermometer(38);
  EXPECT_EQ(Shown(thermometer->numTrans.Get(), 2), "38");
  AnimalBItem* pet = Pet();
  // Pets arrive through the item trigger, while body parts of a character come through the item
  // component trigger. Both routes have to be covered.
  thermometer->OnItemTriggerEnter(ItemContact(pet));
  EXPECT_EQ(thermometer->targetItems.size(), 1u);
  thermometer->OnItemTriggerExit(ItemContact(pet));
  EXPECT_TRUE(thermometer->targetItems.empty());
  // A saved 99 lies outside the 36 to 42 range and leaves the display blank; it is not pulled back
  // to 42.
  EXPECT_EQ(Shown(Thermometer(99)->numTrans.Get(), 2), "");
}

// ---- the stethoscope and its box ----

TEST_F(ExaminationToolsTest, TheStethoscopeSoundsOnlyOnAChestOrAPet) {
  CharacterItem* kid = MakeCharacter();
  StethoscopeBoxItem* box = Box();
  StethoscopeItem* tool = Stethoscope();
  ASSERT_EQ(tool->parentItem.Get(), box);
  PlayedNow();
  Down(tool, 10.0f, 0.5f);
  Move(3.0f, 1.0f);
  Frames(10);
  // The kind names this as its drag sound, yet dragging alone must stay silent; only the right
  // contact starts it.
  EXPECT_FALSE(Played("sound_blink"));
  EXPECT_TRUE(tool->needBack);
  tool->OnItemCompTriggerEnter(PartContact(kid, PartType::Head));
  EXPECT_FALSE(Played("sound_blink"));
  tool->OnItemCompTriggerEnter(PartContact(kid, PartType::Body));
  EXPECT_TRUE(Played("sound_blink"));
  // The player is held for as long as the chest is touched and dropped on exit, so a non-empty
  // handle means that the sound is on.
  EXPECT_TRUE(static_cast<bool>(tool->audioPlayer));
  tool->OnItemCompTriggerExit(PartContact(kid, PartType::Body));
  EXPECT_FALSE(static_cast<bool>(tool->audioPlayer));
  PlayedNow();
  AnimalBItem* pet = Pet();
  tool->OnItemTriggerEnter(ItemContact(pet));
  EXPECT_TRUE(Played("sound_blink"));
  EXPECT_EQ(tool->targetItem.Get(), pet);
  // Let go at x 3, seven units from the box, with the pet still in contact. The release alone must
  // clear the target, stop the sound and bring the tool home.
  Up();
  EXPECT_EQ(tool->targetItem.Get(), nullptr);
  EXPECT_FALSE(static_cast<bool>(tool->audioPlayer));
  EXPECT_EQ(tool->parentItem.Get(), box);
}

TEST_F(ExaminationToolsTest, TheBoxUnfoldsWhileTouchedAndFoldingCallsTheStethoscopeBack) {
  StethoscopeBoxItem* box = Box();
  StethoscopeItem* tool = Stethoscope();
  auto* rope = Place<CountingRope>(Kind("tube", ST::ROPE), 10.0f, 0.0f);
  // The rope has to be on the box before the touch, because unfolding is what resets its joint.
  ASSERT_TRUE(box->AttachItem(rope, items::DepthType::Front, AttachType::Place, true));
  EXPECT_EQ(box->state, StethoscopeBoxItem::State::Fold);
  EXPECT_FALSE(box->model->FindChild("Unfold")->IsActiveSelf());
  EXPECT_NEAR(box->coll->GetSize().x, 0.6f, EPS);

  Down(box, 10.0f, 0.3f);
  EXPECT_EQ(box->state, StethoscopeBoxItem::State::Unfold);
  EXPECT_TRUE(box->model->FindChild("Unfold")->IsActiveSelf());
  EXPECT_FALSE(box->model->FindChild("Fold")->IsActiveSelf());
  EXPECT_NEAR(box->coll->GetOffset().x, 0.1f, EPS);
  EXPECT_NEAR(box->coll->GetOffset().y, 0.5f, EPS);
  EXPECT_NEAR(box->coll->GetSize().x, 1.2f, EPS);
  // Exactly one reset: attaching the rope caused none, and unfolding caused a single one.
  EXPECT_EQ(rope->resets, 1);

  // Taken out, the stethoscope comes back at once when the box folds.
  box->ReleaseAttachItem(tool);
  tool->SetPosition(2.0f, 0.0f, 0.0f);
  // Makes sure that the tool really is loose; otherwise finding it in the box afterwards would
  // prove nothing.
  ASSERT_EQ(tool->parentItem.Get(), nullptr);
  Up();
  EXPECT_EQ(box->state, StethoscopeBoxItem::State::Fold);
  EXPECT_EQ(tool->parentItem.Get(), box);
  // No frame is stepped after Up(), so the tool has to be at the place point at once and cannot
  // still be on its way.
  EXPECT_NEAR(tool->GetPosition().x, box->GetPlacePoint()->GetPosition().x, EPS);
  EXPECT_NEAR(box->coll->GetSize().x, 0.6f, EPS);
}

// ---- the height machine and the scale ----

TEST_F(ExaminationToolsTest, TheHeightPoleReadsFromItsBottomToItsTop) {
  HeightMachineItem* machine = HeightMachine();
  EXPECT_NEAR(machine->ploeY, 1.2f, EPS);
  // The pole runs from 0.6 to 4.5, a span of 3.9 read as 0 to 200. At 1.2 that is 0.6 / 3.9 * 200
  // = 30.8, shown as 030 with the fraction dropped.
  EXPECT_EQ(Shown(machine->numTrans.Get(), 3), "030");
  const engine::Vector3 at = machine->GetPosition();
  Down(machine, 0.0f, 1.0f);
  // The finger rises by 10, which would put the pole at 11.2; it stops at 4.5.
  Move(0.0f, 11.0f);
  EXPECT_NEAR(machine->pole->GetLocalPosition().y, 4.5f, EPS);
  EXPECT_EQ(Shown(machine->numTrans.Get(), 3), "200");
  EXPECT_EQ(Packed(machine)[core::AttributeName::MODEL_Y], "4.500");
  Move(0.0f, 9.0f);
  // The finger came down by 2, and 4.5 - 2 = 2.5. Movement counts from the limited height: had the
  // overshoot been kept, 11.2 - 2 would still be above the top and the pole would not have moved.
  EXPECT_NEAR(machine->ploeY, 2.5f, EPS);
  Move(0.0f, -20.0f);
  EXPECT_EQ(Shown(machine->numTrans.Get(), 3), "000");
  EXPECT_EQ(Packed(machine)[core::AttributeName::MODEL_Y], "0.600");
  Up();
  // Dragging moves the pole alone; the machine itself stays where it stood.
  EXPECT_NEAR(machine->GetPosition().x, at.x, EPS);
  EXPECT_NEAR(machine->GetPosition().y, at.y, EPS);

  // 2.55 is the middle of the range: 1.95 / 3.9 * 200 = 100.
  EXPECT_EQ(Shown(HeightMachine(2.55f)->numTrans.Get(), 3), "100");
  // A saved height that is not a number is ignored, and the pole stays at the model's 1.2.
  EXPECT_EQ(Shown(HeightMachine(std::numeric_limits<float>::quiet_NaN())->numTrans.Get(), 3), "030");
}

TEST_F(ExaminationToolsTest, TheScaleAddsUpAndTakesOffWhatItAdded) {
  WeighingMachineItem* scale = Scale();
  BaseItem* heavy = Weight("heavy", {1.0f, 1.0f});
  BaseItem* light = Weight("light", {1.0f, 0.5f});
  ASSERT_TRUE(scale->AttachItem(heavy, items::DepthType::Front, AttachType::Place, true));
  EXPECT_EQ(Shown(scale->numTrans.Get(), 4), "0013");
  ASSERT_TRUE(scale->AttachItem(light, items::DepthType::Front, AttachType::Place, true));
  // 13 and 6 make 19, so the half-height item counts for 6, the number left once the heavy one is
  // gone.
  EXPECT_EQ(Shown(scale->numTrans.Get(), 4), "0019");
  scale->ReleaseAttachItem(heavy);
  EXPECT_EQ(Shown(scale->numTrans.Get(), 4), "0006");
  // The item grows while it stands there: taking it off still takes off what it added.
  light->coll->SetSize({2.0f, 1.0f});
  // The collider now has four times its old area. Weighing it afresh here would take off more than
  // the 6 it added and spoil the total.
  scale->ReleaseAttachItem(light);
  EXPECT_EQ(Shown(scale->numTrans.Get(), 4), "0000");
  EXPECT_EQ(scale->weight, 0);
}

}  // namespace
