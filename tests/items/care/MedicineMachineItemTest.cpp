// The medicine machine: six colours on the bottle at rest, a 5 s run on an ingredient (1 s
// pour, 3 s process with the dials, bars and counter in their bounds, 1 s settle), the
// ingredient removed and a product dropped out; an uncreatable product or a vanished
// ingredient still lets the machine settle.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/PlaceTypeConst.h"
#include "engine/Material.h"
#include "items/care/MedicineMachineItem.h"
#include "scene/SceneModel.h"
#include "scene/TouchEventData.h"
#include "tests/items/care/HospitalToolsTestSupport.h"

namespace {

using items::BaseItem;
using items::care::MedicineMachineItem;
using Anim = MedicineMachineItem::Anim;
using AttachType = BaseItem::AttachType;

constexpr float EPS = 1e-3f;
constexpr float MACHINE_X = 3.0f;

// Gives -1 when the sprite, its material or the "_Fill" property is missing. The fills expected
// here are not negative, so a broken model shows up as a failed comparison instead of a null
// access.
float FillOf(engine::SpriteRenderer* sprite) {
  return sprite && sprite->GetMaterial() ? sprite->GetMaterial()->GetFloat("_Fill", -1.0f) : -1.0f;
}

class MedicineMachineItemTest : public hospitaltest::HospitalMachineTest {
 protected:
  // The base fixture is set up first. The two pill kinds and their model are then registered so
  // that a machine can create them by id. "ghost" is left out of the configuration, and one test
  // uses that id for a product that cannot be made.
  void SetUp() override {
    HospitalMachineTest::SetUp();
    core::GlobalEventSystem::Bind(core::GameEvent::REMOVE_ITEM,
                                  core::MakeHandler(&removed, &itemtest::RemoveListener::OnRemove));
    ASSERT_TRUE(itemtest::AddLoadedModel("small", itemtest::ModelSpec{}));
    for (const char* id : {"pill_red", "pill_blue"}) {
      scene::SceneModel::Instance().itemConfig.push_back(itemtest::MakeKind(id, [](scene::ItemData& k) {
        k.model = "small";
        k.canDrag = true;
      }));
    }
  }

  // Builds a machine whose products are createIds and whose saved state is saved. The state goes
  // into the record before the item is placed, because the colour is checked straight after
  // set-up. The child names and the three-digit "Num" display under "Front" are what the machine's
  // fields are read from later.
  MedicineMachineItem* Machine(std::vector<std::string> createIds = {"pill_red", "pill_blue"}, int32_t saved = 0) {
    auto kind = Kind("medicine_machine", core::ItemScriptTypeConst::MEDICINE_MACHINE,
                     [&](scene::ItemData& k) { k.createIds = createIds; });
    itemtest::ModelSpec spec;
    spec.children = {"Bottle/WaterFill", "Tube/WaterFill", "RedBar/WaterFill", "BlueBar/WaterFill", "ClockA/Pointer",
                     "ClockB/Pointer", "CreatePoint", "CheckPoint", "Front"};
    engine::Node* root = BuildModel(kind->id, spec);
    engine::Node* model = root->Find("Model");
    AddDigits(model);
    AddDisplay(model->Find("Front"), "Num", 3);
    for (const char* path : {"Bottle/WaterFill", "Tube/WaterFill", "RedBar/WaterFill", "BlueBar/WaterFill"}) {
      model->Find(path)->AddComponent<engine::SpriteRenderer>();
    }
    // The bottle needs a place and a box of its own, since TapBottle aims at its position and the
    // machine has to tell a touch there from one elsewhere on the model.
    engine::Node* bottle = model->Find("Bottle");
    bottle->SetLocalPosition({-0.3f, 0.3f, 0.0f});
    itemtest::AddBox(bottle, {0.0f, 0.0f}, {0.2f, 0.2f});
    model->Find("CreatePoint")->SetLocalPosition({0.4f, 0.0f, 0.0f});
    model->Find("CheckPoint")->SetLocalPosition({1.0f, -0.5f, 0.0f});
    auto data = BaseItem::CreateBasicData(kind, 0, MACHINE_X, FLOOR_Y, false);
    data->state = saved;
    MedicineMachineItem* machine = PlaceRoot<MedicineMachineItem>(root, kind, MACHINE_X, FLOOR_Y, data);
    machine->GetNode()->SetParent(scene::Scene::Instance().map->sceneLayerItem.Get(), true);
    return machine;
  }
  // With the default place type the item counts as an ingredient and starts a run; the test that
  // passes 1 gets an item which can be placed but starts nothing. It stands at x = 9, well away
  // from the machine at 3.
  BaseItem* Ingredient(int32_t placeType = core::PlaceTypeConst::ELEMENT) {
    auto kind = itemtest::MakeKind("herb", [placeType](scene::ItemData& k) {
      k.canDrag = true;
      k.placeType = placeType;
    });
    return Add(kind, 9.0f, FLOOR_Y);
  }
  // Sends a press and a release at the bottle's present position straight to the machine, with no
  // frame between them. The position is read anew on each call, as the model moves sideways during
  // a run.
  void TapBottle(MedicineMachineItem* machine) {
    const engine::Vector3 p = machine->bottle->GetPosition();
    scene::TouchEventData touch(0);
    touch.Init(false);
    touch.curPos = {p.x, p.y};
    machine->TouchDown(touch);
    machine->TouchUp(touch);
  }
  std::string Counter(MedicineMachineItem* machine) { return Shown(machine->numTrans.Get(), 3); }
  int32_t Products() const {
    int32_t n = 0;
    for (const auto& item : scene::Scene::Instance().items) {
      // rfind with start 0 matches only at the beginning of the id, so this is a prefix test.
      // Empty entries and items without data are skipped.
      if (item && item->itemData() && item->itemData()->id.rfind("pill_", 0) == 0) ++n;
    }
    return n;
  }

  itemtest::RemoveListener removed;
};

TEST_F(MedicineMachineItemTest, AnIngredientRunsFiveSecondsAndAProductDropsOut) {
  MedicineMachineItem* machine = Machine();
  BaseItem* herb = Ingredient();
  PlayedNow();
  ASSERT_TRUE(machine->AttachItem(herb, items::DepthType::Front, AttachType::Place, true));
  EXPECT_EQ(machine->anim, Anim::Running);
  EXPECT_FALSE(herb->coll->IsEnabled());
  EXPECT_TRUE(Played(core::AudioConst::MEDICINE_MACHINE_1));
  const int32_t first = std::stoi(Counter(machine));
  EXPECT_LE(first, 998);
  // The expected shader value is 0.45 * 0.55 + 0.45 = 0.6975, checked before a frame has passed,
  // so the attach itself must already set the tube's material.
  EXPECT_NEAR(FillOf(machine->tubeWater.Get()), 0.45f * 0.55f + 0.45f, EPS);
  // Nothing more goes in while it runs.
  EXPECT_FALSE(machine->CanPlaceItem(Ingredient()));

  // Half of the 1 s pour gives amounts near 0.5. The tolerance of 0.02 covers one frame, which
  // moves the amount by about 0.017. The model must also have left its resting x, which shows the
  // shaking.
  Seconds(0.5f);
  EXPECT_NEAR(machine->bottleFillAmount, 0.5f, 0.02f);
  EXPECT_NEAR(machine->tubeFillAmount, 0.5f, 0.02f);
  EXPECT_NE(machine->model->GetLocalPosition().x, machine->modelOriginalX);
  // 0.5 + 0.55 = 1.05 s, just past the end of the pour.
  Seconds(0.55f);
  EXPECT_EQ(machine->stage, 1);
  // 172 frames are about 2.87 s, so the loop ends near 3.92 s, shortly before the process finishes
  // at 4 s. The bounds are asserted after each frame because the values wander, and a check at the
  // end alone could miss an excursion.
  for (int32_t frame = 0; frame < 60 * 3 - 8; ++frame) {
    Frames(1);
    ASSERT_EQ(machine->stage, 1);
    ASSERT_GE(machine->redFillAmount, 0.4f);
    ASSERT_LE(machine->redFillAmount, 1.0f);
    ASSERT_GE(machine->blueFillAmount, 0.4f);
    ASSERT_LE(machine->blueFillAmount, 1.0f);
    ASSERT_LE(std::fabs(machine->curPointer1Angle), 60.0f);
    ASSERT_LE(std::fabs(machine->curPointer2Angle), 60.0f);
    const int32_t count = std::stoi(Counter(machine));
    ASSERT_GE(count, 0);
    ASSERT_LE(count, 999);
  }
  EXPECT_TRUE(removed.removed.empty());
  EXPECT_EQ(Products(), 0);
  // This carries the run to about 4.12 s, over the 4 s mark. The removal, the product, the zeroed
  // counter, the restored model position and the released sound player all belong to that one
  // change to stage 2.
  Seconds(0.2f);
  EXPECT_EQ(machine->stage, 2);
  EXPECT_EQ(removed.removed, std::vector<uint32_t>{herb->archiveData->index});
  EXPECT_EQ(Products(), 1);
  EXPECT_EQ(Counter(machine), "000");
  EXPECT_FLOAT_EQ(machine->model->GetLocalPosition().x, machine->modelOriginalX);
  EXPECT_FALSE(static_cast<bool>(machine->audioPlayer));
  EXPECT_TRUE(Played(core::AudioConst::EXPLODE));
  // Now at about 5.12 s, past the settling second, so both bars are back at 0.7 and the bottle is
  // full again.
  Seconds(1.0f);
  EXPECT_EQ(machine->anim, Anim::Static);
  EXPECT_NEAR(machine->redFillAmount, 0.7f, EPS);
  EXPECT_NEAR(machine->blueFillAmount, 0.7f, EPS);
  EXPECT_NEAR(machine->bottleFillAmount, 1.0f, EPS);
}

TEST_F(MedicineMachineItemTest, AnUncreatableProductOrAVanishedIngredientStillLetsItSettle) {
  MedicineMachineItem* ghostly = Machine({"ghost"});
  BaseItem* herb = Ingredient();
  ASSERT_TRUE(ghostly->AttachItem(herb, items::DepthType::Front, AttachType::Place, true));
  // 4.2 s lies past the moment of production. The ingredient is used up although nothing could be
  // created from it.
  Seconds(4.2f);
  EXPECT_EQ(removed.removed, std::vector<uint32_t>{herb->archiveData->index});
  EXPECT_EQ(Products(), 0);
  Seconds(1.0f);
  EXPECT_EQ(ghostly->anim, Anim::Static);

  // Cleared so that the empty list checked below speaks for the second run alone.
  removed.removed.clear();
  MedicineMachineItem* machine = Machine();
  BaseItem* gone = Ingredient();
  ASSERT_TRUE(machine->AttachItem(gone, items::DepthType::Front, AttachType::Place, true));
  Seconds(2.0f);
  // The ingredient goes at 2 s, in the middle of processing. At 4.2 s the machine must have
  // reached stage 2 by its own clock, with no removal event and no product.
  gone->DestroySelf();
  Seconds(2.2f);
  EXPECT_TRUE(removed.removed.empty());
  EXPECT_EQ(Products(), 0);
  EXPECT_EQ(machine->stage, 2);
  Seconds(1.0f);
  EXPECT_EQ(machine->anim, Anim::Static);
}

TEST_F(MedicineMachineItemTest, TheBottleCyclesSixColoursAtRestOnly) {
  MedicineMachineItem* machine = Machine();
  std::set<int32_t> seen;
  // The taps give 1, 2, 3, 4, 5 and then 0. Six different values in the set together with a final
  // index of 0 prove a full cycle without repeats.
  for (int32_t tap = 0; tap < 6; ++tap) {
    TapBottle(machine);
    seen.insert(machine->colorIndex);
  }
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_EQ(machine->colorIndex, 0);
  // A seventh tap moves to index 1, and that index is what gets saved as the state. The colour
  // table holds bytes, so its red is divided by 255 before it is compared with the sprite's float
  // colour.
  TapBottle(machine);
  EXPECT_EQ(Packed(machine)[core::AttributeName::STATE], 1);
  const engine::Color32 second = machine->colors[1];
  EXPECT_NEAR(machine->bottleWater->GetColor().r, second.r / 255.0f, EPS);

  ASSERT_TRUE(machine->AttachItem(Ingredient(), items::DepthType::Front, AttachType::Place, true));
  // Past the sound's repeat guard.
  Seconds(0.5f);
  PlayedNow();
  TapBottle(machine);
  // During a run the tap still clicks, but the colour stays at index 1.
  EXPECT_EQ(machine->colorIndex, 1);
  EXPECT_TRUE(Played(core::AudioConst::BTN_1));
}

// Valid indices run from 0 to 5. 4 is kept, while 6, the first one past the end, and -2 both fall
// back to 0. The product list is empty here, as loading a colour does not depend on it.
TEST_F(MedicineMachineItemTest, ASavedColourLoadsAndADamagedOneLoadsTheFirst) {
  EXPECT_EQ(Machine({}, 4)->colorIndex, 4);
  EXPECT_EQ(Machine({}, 6)->colorIndex, 0);
  EXPECT_EQ(Machine({}, -2)->colorIndex, 0);
}

TEST_F(MedicineMachineItemTest, AnItemThatIsNoIngredientStaysAndStartsNothing) {
  MedicineMachineItem* machine = Machine();
  BaseItem* toy = Ingredient(1);
  ASSERT_TRUE(machine->AttachItem(toy, items::DepthType::Front, AttachType::Place, true));
  EXPECT_EQ(machine->anim, Anim::Static);
  // Six seconds is longer than a whole run, so a late start would show as a removal event or a
  // lost parent.
  Seconds(6.0f);
  EXPECT_EQ(toy->parentItem.Get(), machine);
  EXPECT_TRUE(removed.removed.empty());
}

TEST_F(MedicineMachineItemTest, RepeatedRunsMakeAMixOfTheProducts) {
  MedicineMachineItem* machine = Machine();
  std::set<std::string> made;
  for (int32_t run = 0; run < 8; ++run) {
    BaseItem* herb = Ingredient();
    ASSERT_TRUE(machine->AttachItem(herb, items::DepthType::Front, AttachType::Place, true));
    // 5.1 s outlasts the 5 s run, so the machine is at rest and accepts the next ingredient.
    Seconds(5.1f);
    herb->DestroySelf();
    Frames(1);
  }
  for (const auto& item : scene::Scene::Instance().items) {
    if (item && item->itemData() && item->itemData()->id.rfind("pill_", 0) == 0) made.insert(item->itemData()->id);
  }
  // The set drops repeats: the check asks that both ids came out at least once in the eight runs,
  // not how often or in which order.
  EXPECT_EQ(made, (std::set<std::string>{"pill_red", "pill_blue"}));
}

}  // namespace
