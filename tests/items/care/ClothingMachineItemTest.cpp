// The clothing machine through the real engine on the item fixture: the arrows and their
// wrap, the limit of living creations, the door's stages and the garment it makes, a failed
// making, and its record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AssetBundleManager.h"
#include "core/AtlasData.h"
#include "core/EventObjectHandler.h"
#include "core/FrameAnimation.h"
#include "core/GameEvent.h"
#include "core/GamePoolManager.h"
#include "core/GlobalEventSystem.h"
#include "core/consts/PathConst.h"
#include "engine/Pool.h"
#include "engine/Sprite.h"
#include "items/care/ClothingItem.h"
#include "items/care/ClothingMachineItem.h"
#include "items/catalogue/ItemScriptTypeTable.h"
#include "scene/SceneModel.h"
#include "tests/items/care/GarmentTestSupport.h"
#include "tests/items/framework/ItemClassTest.h"

namespace {

using items::BaseItem;
using items::care::ClothingItem;
using items::care::ClothingMachineItem;
using Anim = ClothingMachineItem::Anim;
using AttachType = BaseItem::AttachType;

constexpr float EPS = 1e-3f;
constexpr int32_t CLOTHING_MACHINE_SCRIPT = 17;

// Fixture for the machine tests. SetUp makes ready what a machine asks for while it runs: script
// types, effect pools, the garment kind with its model, and light frames. Tests that care about
// icons call SetTopsIconCount before Machine, and then drive the machine only through Press and
// the clock.
class ClothingMachineItemTest : public itemtest::ItemClassTest {
 protected:
  void SetUp() override {
    ItemClassTest::SetUp();
    catalogue::ItemScriptTypeTable::Install();
    core::GlobalEventSystem::Bind(core::GameEvent::REMOVE_ITEM,
                                  core::MakeHandler(&listener, &itemtest::RemoveListener::OnRemove));
    // The effect prefabs are registered switched off under their full pool path, so the effects
    // counted later by EffectsShown come from what the machine spawned and not from the prefabs
    // themselves.
    for (const char* name : {"efc_blink_1", "efc_explode_1"}) {
      engine::Node* effect = engine::Node::Create(name);
      effect->SetActive(false);
      core::GamePoolManager::Instance().InitPrefabPool(core::PathConst::EFFECT + name, effect, 1, 50, 1, 10);
    }
    scene::SceneModel::Instance().itemConfig.push_back(garmenttest::GarmentKind("tshirt_1", true, 1));
    ASSERT_TRUE(itemtest::AddLoadedModel("garment_tops", garmenttest::GarmentPrefab("garment_tops", true)));
    // One two-frame atlas serves both lights and the tips; the tests read only whether an
    // animation is playing, so the sprites need nothing but names.
    lights = std::make_shared<core::AtlasData>();
    for (const char* frame : {"off", "on"}) {
      auto sprite = std::make_shared<engine::Sprite>();
      sprite->name = frame;
      lights->sprites.push_back(sprite);
    }
  }
  void TearDown() override {
    // The icon list lives in a singleton and outlasts the fixture. Left filled, it would give the
    // next test a different highest icon id.
    core::AssetBundleManager::Instance().topsIcons.clear();
    // The handler points at this fixture's listener, so it has to be unbound before the fixture is
    // destroyed, or a later REMOVE_ITEM would reach a dead object.
    core::GlobalEventSystem::UnBind(core::GameEvent::REMOVE_ITEM,
                                    core::MakeHandler(&listener, &itemtest::RemoveListener::OnRemove));
    ItemClassTest::TearDown();
  }

  // Fills the list with blank sprites, since only its length matters here: it becomes the
  // machine's maxIconId. It replaces what was there, so a count of 0 gives an empty list.
  static void SetTopsIconCount(int32_t count) {
    std::vector<std::shared_ptr<engine::Sprite>>& icons = core::AssetBundleManager::Instance().topsIcons;
    icons.clear();
    for (int32_t i = 0; i < count; ++i) icons.push_back(std::make_shared<engine::Sprite>());
  }

  // The machine at (0, floor): a display with two arrows, a selector row of buttons named by
  // the garments they make ("tshirt_1" and a kind nobody knows), the door and the lights
  // under "Front", and a place point for the garment.
  ClothingMachineItem* Machine(int32_t createAmount = 2, int32_t savedIcon = 0) {
    auto kind = itemtest::MakeKind("wardrobe", [&](scene::ItemData& k) {
      k.scriptType = CLOTHING_MACHINE_SCRIPT;
      k.createAmount = createAmount;
    });
    itemtest::ModelSpec spec;
    spec.colliderSize = {2.0f, 3.0f};
    spec.children = {"Front/Display/LeftBtn", "Front/Display/RightBtn", "Front/ClothingSelector/tshirt_1",
                     "Front/ClothingSelector/no_such_kind", "Front/Door", "Front/Mask/LightLeft",
                     "Front/Mask/LightRight", "Front/Mask/Tips", "Front/Mask/TipsMask", "Platform/Point"};
    engine::Node* root = BuildModel(kind->id, spec);
    engine::Node* model = root->FindChild("Model");
    // Puts the arrows on a row of their own. Both pairs of buttons use x -0.5 and 0.5, so height
    // is what tells an arrow from a selector button under the finger.
    model->Find("Front/Display")->SetLocalPosition({0.0f, 1.0f, 0.0f});
    model->Find("Front/Display")->AddComponent<engine::SpriteRenderer>();
    // Built in the raised place on purpose: a machine that holds nothing must lower it by itself,
    // which the record test checks by reading DOWN.
    model->Find("Front/Door")->SetLocalPosition({0.0f, UP, 0.0f});
    auto button = [&](const char* path, float x) {
      engine::Node* node = model->Find(path);
      node->SetLocalPosition({x, 0.0f, 0.0f});
      node->AddComponent<engine::BoxCollider2D>()->SetSize({0.3f, 0.3f});
      engine::Node::Create("Down", node)->SetActive(false);
      engine::Node::Create("Up", node);
    };
    button("Front/Display/LeftBtn", -0.5f);
    button("Front/Display/RightBtn", 0.5f);
    button("Front/ClothingSelector/tshirt_1", -0.5f);
    button("Front/ClothingSelector/no_such_kind", 0.5f);
    for (const char* path : {"Front/Mask/LightLeft", "Front/Mask/LightRight", "Front/Mask/Tips"}) {
      engine::Node* node = model->Find(path);
      // The node stays off until its animation has the atlas, so nothing that runs on activation
      // finds the frames missing.
      node->SetActive(false);
      node->AddComponent<engine::SpriteRenderer>();
      node->AddComponent<core::FrameAnimation>()->assets = lights;
      node->SetActive(true);
    }
    auto data = BaseItem::CreateBasicData(kind, 0, 0.0f, FLOOR_Y, false);
    // The record's general state field carries the machine's icon id, so a value set here acts
    // like one loaded from a save.
    data->state = savedIcon;
    auto* machine = PlaceRoot<ClothingMachineItem>(root, kind, 0.0f, FLOOR_Y, data);
    machine->GetNode()->SetParent(scene::Scene::Instance().map->sceneLayerItem.Get(), true);
    return machine;
  }

  // A finger on the button at path below the model, lifted a frame later.
  void Press(ClothingMachineItem* machine, const std::string& path) {
    // The press goes in as a world position on the machine, not as a call on the button, so the
    // machine's own hit detection is tested too.
    const engine::Vector3 at = machine->model->Find(path)->GetPosition();
    Down(machine, at.x, at.y);
    // Read between Down and Up, because the pressed picture is gone again once the finger lifts.
    pressedDown = machine->model->Find(path + "/Down")->IsActiveSelf();
    Frames(1);
    Up();
  }

  static float DoorY(const ClothingMachineItem* machine) { return machine->door->GetLocalPosition().y; }

  // A garment hanging in the machine, as one it made before.
  ClothingItem* HangGarment(ClothingMachineItem* machine) {
    auto* made = dynamic_cast<ClothingItem*>(scene::Scene::Instance().CreateItem("tshirt_1", 0.0f, FLOOR_Y, 0));
    EXPECT_NE(made, nullptr);
    machine->AttachItem(made, items::DepthType::Front, AttachType::PlacePoint, true);
    // Hanging the garment is not enough: this call enters it among the machine's creations, so it
    // counts towards createAmount. With createAmount 1, a single hung garment already puts the
    // machine at its limit.
    machine->AddCreateItem(made);
    made->CheckState();
    return made;
  }

  static std::vector<engine::Vector3> EffectsShown(const std::string& name) { return itemtest::EffectsShown(name); }

  static constexpr float UP = ClothingMachineItem::UP_POSITION;
  static constexpr float DOWN = ClothingMachineItem::DOWN_POSITION;
  std::shared_ptr<core::AtlasData> lights;
  itemtest::RemoveListener listener;
  bool pressedDown = false;
};

// ---- the arrows ----

struct ArrowCase {
  // Length of the icon list, which is also the highest icon id, as ids count from one.
  int32_t iconCount;
  int32_t start;
  bool right;
  int32_t expected;
};

class ArrowTest : public ClothingMachineItemTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowTest, TheArrowsWrapTheIconBetweenOneAndTheIconCount) {
  const ArrowCase& c = GetParam();
  SetTopsIconCount(c.iconCount);
  ClothingMachineItem* machine = Machine(2, c.start);
  ASSERT_EQ(machine->maxIconId, c.iconCount);
  // Set again after building, because loading may change a saved icon that is out of range: 9 with
  // four icons becomes 1.
  machine->iconId = c.start;
  Press(machine, c.right ? "Front/Display/RightBtn" : "Front/Display/LeftBtn");
  EXPECT_EQ(machine->iconId, c.expected);
  EXPECT_TRUE(pressedDown);
  EXPECT_TRUE(Played("sound_btn_1"));
  // Released again.
  EXPECT_TRUE(machine->model->Find("Front/Display/LeftBtn/Up")->IsActiveSelf());
  EXPECT_EQ(machine->anim, Anim::Static);
}

// With three icons, left from 1 gives 3 and right from 3 gives 1. With an empty list, left from 0
// stays at 0, while right gives 1 from either 0 or 1.
INSTANTIATE_TEST_SUITE_P(Wrap, ArrowTest,
                         ::testing::Values(ArrowCase{0, 0, false, 0}, ArrowCase{0, 0, true, 1}, ArrowCase{0, 1, true, 1},
                                           ArrowCase{3, 1, false, 3}, ArrowCase{3, 3, true, 1},
                                           ArrowCase{3, 1, true, 2}, ArrowCase{3, 2, false, 1}));

TEST_F(ClothingMachineItemTest, TheIconIsSavedUnderThirtyThreeAndRestored) {
  SetTopsIconCount(4);
  ClothingMachineItem* machine = Machine(2, 3);
  EXPECT_EQ(machine->iconId, 3);
  // The door of a machine that holds nothing starts closed.
  EXPECT_NEAR(DoorY(machine), DOWN, EPS);
  nlohmann::ordered_json obj;
  machine->PackData(obj);
  EXPECT_EQ(obj["33"], 3);
  // A saved icon beyond the list wraps to the first.
  EXPECT_EQ(Machine(2, 9)->iconId, 1);
}

// ---- making a garment ----

TEST_F(ClothingMachineItemTest, AnEmptyMachineClosesMakesTheGarmentAfterTwoSecondsAndOpens) {
  SetTopsIconCount(3);
  ClothingMachineItem* machine = Machine(2, 2);
  Press(machine, "Front/ClothingSelector/tshirt_1");
  EXPECT_TRUE(pressedDown);
  // An empty machine's door is already down, so the run skips the closing stage and goes straight
  // to the two-second wait.
  EXPECT_EQ(machine->anim, Anim::StayDown);
  EXPECT_TRUE(machine->leftLightAnim->isPlaying);
  EXPECT_TRUE(machine->tipsAnim->isPlaying);
  // Ignored while it runs.
  Press(machine, "Front/Display/RightBtn");
  EXPECT_EQ(machine->iconId, 2);

  // Where the machine stands as it makes the garment (the depth order moves its z afterwards).
  const engine::Vector3 p = machine->GetPosition();
  // The two steps lie on either side of the wait: after 1.9 seconds nothing may exist yet, after
  // 2.1 the garment must.
  Seconds(1.9f);
  EXPECT_TRUE(machine->childItems.empty());
  Seconds(0.2f);
  ASSERT_EQ(machine->childItems.size(), 1u);
  auto* made = dynamic_cast<ClothingItem*>(machine->childItems[0].Get());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->itemData()->id, "tshirt_1");
  EXPECT_EQ(made->attachType, AttachType::PlacePoint);
  EXPECT_EQ(made->state, ClothingItem::State::Unfold);
  // Icon 2 is the one the machine was showing, restored from its record; the ignored arrow press
  // above did not change it.
  EXPECT_EQ(made->topsIconId, 2);
  // A garment in the machine cannot be touched while the door moves. Its collider comes back only
  // when the door is fully up and the machine is Static.
  EXPECT_FALSE(made->coll->IsEnabled());
  EXPECT_EQ(machine->archiveData->createIndexs, std::vector<uint32_t>{made->archiveData->index});
  EXPECT_TRUE(Played("sound_explode"));
  for (const char* effect : {"efc_explode_1", "efc_blink_1"}) {
    const std::vector<engine::Vector3> shown = EffectsShown(effect);
    ASSERT_EQ(shown.size(), 1u) << effect;
    EXPECT_NEAR(shown[0].y, p.y - 5.39f, EPS) << effect;
    EXPECT_NEAR(shown[0].z, p.z - 0.002f, EPS) << effect;
  }
  EXPECT_EQ(machine->anim, Anim::MoveUp1);
  EXPECT_FALSE(machine->leftLightAnim->isPlaying);

  Seconds(0.5f);
  // Halfway through the opening the door must be clear of both ends by 0.3, which shows that it
  // travels over about a second and does not jump.
  EXPECT_GT(DoorY(machine), DOWN + 0.3f);
  EXPECT_LT(DoorY(machine), UP - 0.3f);
  Seconds(0.6f);
  EXPECT_EQ(machine->anim, Anim::Static);
  EXPECT_NEAR(DoorY(machine), UP, EPS);
  EXPECT_TRUE(made->coll->IsEnabled());
}

TEST_F(ClothingMachineItemTest, AHeldGarmentGoesOnlyOnceTheNewOneExists) {
  ClothingMachineItem* machine = Machine(3);
  ClothingItem* old = HangGarment(machine);
  const uint32_t oldIndex = old->archiveData->index;

  Press(machine, "Front/ClothingSelector/tshirt_1");
  // With a garment inside, the door starts up, so the run has an extra closing stage of about one
  // second before StayDown.
  EXPECT_EQ(machine->anim, Anim::MoveDown1);
  EXPECT_FALSE(old->coll->IsEnabled());
  Seconds(0.5f);
  EXPECT_LT(DoorY(machine), UP - 0.3f);
  Seconds(0.55f);
  EXPECT_EQ(machine->anim, Anim::StayDown);
  EXPECT_NEAR(DoorY(machine), DOWN, EPS);
  // Closing the door must not remove the old garment yet; the request comes only after the wait,
  // when its replacement has been made.
  EXPECT_TRUE(listener.removed.empty());
  Seconds(2.05f);
  EXPECT_EQ(listener.removed, std::vector<uint32_t>{oldIndex});
  EXPECT_EQ(machine->archiveData->createIndexs.size(), 2u);
}

// The selector has a button for a kind that is not in the configuration, so creation yields
// nothing. Removing the old garment first would leave the machine empty here.
TEST_F(ClothingMachineItemTest, AGarmentThatCannotBeMadeLeavesTheHeldOneInPlace) {
  ClothingMachineItem* machine = Machine(3);
  ClothingItem* old = HangGarment(machine);

  Press(machine, "Front/ClothingSelector/no_such_kind");
  // About one second to close plus two to wait, each with a small margin, which ends just inside
  // the opening stage.
  Seconds(1.05f + 2.05f);
  // Nothing was made: the garment it held is still there, and the door opens on it.
  EXPECT_TRUE(listener.removed.empty());
  ASSERT_EQ(machine->childItems.size(), 1u);
  EXPECT_EQ(machine->childItems[0].Get(), old);
  EXPECT_EQ(machine->anim, Anim::MoveUp1);
  Seconds(1.05f);
  EXPECT_EQ(machine->anim, Anim::Static);
  EXPECT_TRUE(old->coll->IsEnabled());
}

TEST_F(ClothingMachineItemTest, AtItsLimitItRefusesUntilACreationIsGone) {
  ClothingMachineItem* machine = Machine(1);
  ClothingItem* made = HangGarment(machine);
  Press(machine, "Front/ClothingSelector/tshirt_1");
  EXPECT_TRUE(Played("sound_error"));
  EXPECT_EQ(machine->anim, Anim::Static);

  // Taken out and gone: the door closes behind it and the machine works again.
  machine->ReleaseAttachItem(made);
  // This closing differs from MoveDown1: it ends in Static with the door down and makes nothing,
  // whereas MoveDown1 leads on to StayDown and a new garment.
  EXPECT_EQ(machine->anim, Anim::MoveDown2);
  scene::Scene::Instance().RemoveItem(made, true);
  Frames(2);
  Seconds(1.05f);
  EXPECT_EQ(machine->anim, Anim::Static);
  EXPECT_NEAR(DoorY(machine), DOWN, EPS);
  // With its one creation gone the machine is below the limit again, and as the door is already
  // down the press leads directly to StayDown.
  Press(machine, "Front/ClothingSelector/tshirt_1");
  EXPECT_EQ(machine->anim, Anim::StayDown);
}

}  // namespace
