// The operation machine: a drag moves the arm sideways and the head up and down within their
// limits, and a saved machine comes back where it was, clamped.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/LayerConst.h"
#include "minigames/OperationMachineItem.h"
#include "tests/items/framework/ItemClassTest.h"

namespace {

using minigames::OperationMachineItem;

// Each test builds its own node tree and reads the result from local positions, so where the item
// stands in the world does not matter.
class OperationMachineItemTest : public itemtest::ItemClassTest {
 protected:
  // Both authored values lie strictly inside the limits the tests expect, 0 to 1 for the arm and
  // -2.4 to -0.67 for the head, so a kept stand cannot be mistaken for a clamped one.
  static constexpr float AUTHORED_POLE_X = 0.5f;
  static constexpr float AUTHORED_MACHINE_Y = -1.5f;

  std::shared_ptr<scene::ItemData> Kind() {
    return itemtest::MakeKind("operation_machine", [](scene::ItemData& k) {
      k.scriptType = core::ItemScriptTypeConst::OPERATION_MACHINE;
    });
  }
  // Nests Machine under Pole2 under Pole1, so moving the arm carries the head along. The authored
  // positions are set before PlaceRoot hands the tree to the item; a null record stands for a new
  // machine.
  OperationMachineItem* MakeMachine(std::shared_ptr<scene::ItemArchiveData> record = nullptr) {
    engine::Node* root = engine::Node::Create("OperationMachine", layer);
    engine::Node* model = engine::Node::Create("Model", root);
    model->AddComponent<engine::BoxCollider2D>()->SetSize({2.0f, 4.0f});
    engine::Node::Create("Mask", model);
    engine::Node* pole1 = engine::Node::Create("Pole1", model);
    pole1->SetLocalPosition({AUTHORED_POLE_X, 0.0f, 0.0f});
    engine::Node* pole2 = engine::Node::Create("Pole2", pole1);
    engine::Node* head = engine::Node::Create("Machine", pole2);
    head->SetLocalPosition({0.0f, AUTHORED_MACHINE_Y, 0.0f});
    return PlaceRoot<OperationMachineItem>(root, Kind(), 0.0f, 0.0f, record);
  }
  static float PoleX(OperationMachineItem* m) { return m->pole1->GetLocalPosition().x; }
  static float HeadY(OperationMachineItem* m) { return m->machine->GetLocalPosition().y; }
  static nlohmann::ordered_json Packed(OperationMachineItem* m) {
    nlohmann::ordered_json obj;
    m->PackData(obj);
    return obj;
  }
};

TEST_F(OperationMachineItemTest, InitPutsTheStandInFrontAndTheHeadOnTheCheckAreaLayer) {
  auto* machine = MakeMachine();
  EXPECT_FLOAT_EQ(machine->model->FindChild("Mask")->GetLocalPosition().z, -0.00001f);
  EXPECT_FLOAT_EQ(machine->pole2->GetLocalPosition().z, -0.00001f);
  // The offset is local to each parent, so offsets add up down the chain: the head ends 0.00002 in
  // front of Pole1.
  EXPECT_FLOAT_EQ(machine->machine->GetLocalPosition().z, -0.00001f);
  EXPECT_EQ(machine->machine->GetLayer(), core::LayerConst::ITEM_CHECK_AREA);
  // A new machine keeps its authored stand.
  EXPECT_FLOAT_EQ(PoleX(machine), AUTHORED_POLE_X);
  EXPECT_FLOAT_EQ(HeadY(machine), AUTHORED_MACHINE_Y);
}

TEST_F(OperationMachineItemTest, DragsMoveArmAndHeadEachUpToItsOwnLimit) {
  struct Step {
    float dx, dy;
    float poleX, headY;
  };
  auto* machine = MakeMachine();
  Down(machine, 0.0f, 0.0f);
  float x = 0.0f;
  float y = 0.0f;
  // Each step adds to the last pointer position. Step two would bring the arm to 0.7 + 1.0 = 1.7
  // and the head to -1.2 + 1.0 = -0.2, so they stop at 1.0 and -0.67. Step three goes on from
  // there, 1.0 - 0.3 = 0.7: the overshoot is dropped, not owed.
  for (const Step& s : {Step{0.2f, 0.3f, 0.7f, -1.2f}, Step{1.0f, 1.0f, 1.0f, -0.67f}, Step{-0.3f, -0.1f, 0.7f, -0.77f},
                        Step{-2.0f, -3.0f, 0.0f, -2.4f}, Step{0.25f, 0.5f, 0.25f, -1.9f}}) {
    x += s.dx;
    y += s.dy;
    Move(x, y);
    EXPECT_NEAR(PoleX(machine), s.poleX, 1e-4f) << s.dx << "," << s.dy;
    EXPECT_NEAR(HeadY(machine), s.headY, 1e-4f) << s.dx << "," << s.dy;
  }
  Up();
}

TEST_F(OperationMachineItemTest, ASavedMachineComesBackWhereItWasAndStoredValuesAreClamped) {
  auto* machine = MakeMachine();
  Down(machine, 0.0f, 0.0f);
  Move(0.25f, -0.5f);
  Up();
  const nlohmann::ordered_json saved = Packed(machine);
  // "33" marks a stored stand, "34" holds the arm at 0.5 + 0.25 and "39" the head at -1.5 - 0.5.
  EXPECT_EQ(saved["33"], 1);
  EXPECT_FLOAT_EQ(saved["34"].get<float>(), 0.75f);
  EXPECT_FLOAT_EQ(saved["39"].get<float>(), -2.0f);

  auto record = items::BaseItem::UnpackData(saved, Kind());
  auto* reloaded = MakeMachine(record);
  EXPECT_FLOAT_EQ(PoleX(reloaded), 0.75f);
  EXPECT_FLOAT_EQ(HeadY(reloaded), -2.0f);

  struct Case {
    float storedX, storedY;
    float poleX, headY;
  };
  for (const Case& c : {Case{3.0f, 5.0f, 1.0f, -0.67f}, Case{-1.0f, -9.0f, 0.0f, -2.4f}}) {
    nlohmann::ordered_json obj = saved;
    obj["34"] = c.storedX;
    obj["39"] = c.storedY;
    auto* clamped = MakeMachine(items::BaseItem::UnpackData(obj, Kind()));
    EXPECT_FLOAT_EQ(PoleX(clamped), c.poleX) << c.storedX;
    EXPECT_FLOAT_EQ(HeadY(clamped), c.headY) << c.storedY;
  }

  // Without the stored mark the authored stand stays, whatever the offsets say.
  nlohmann::ordered_json unmarked = saved;
  // The offsets 0.75 and -2.0 stay in the record, so only the missing mark can bring back the
  // authored stand.
  unmarked.erase("33");
  auto* fresh = MakeMachine(items::BaseItem::UnpackData(unmarked, Kind()));
  EXPECT_FLOAT_EQ(PoleX(fresh), AUTHORED_POLE_X);
  EXPECT_FLOAT_EQ(HeadY(fresh), AUTHORED_MACHINE_Y);
}

}  // namespace
