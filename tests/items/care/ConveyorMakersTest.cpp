// The conveyor makers and the packer: the medicine conveyor makes the pill of the button
// pressed and carries its pills one belt length in 4 s, refusing while busy or at the kind's
// limit; the mask maker cycles its option pictures, keeps them in its record and makes a mask
// of them; the packer wraps a pill it took into its package 0.6 s later.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/ItemTypeConst.h"
#include "items/care/ComponentMaskItem.h"
#include "items/care/MaskMakerItem.h"
#include "items/care/MedicineConveyorItem.h"
#include "items/care/MedicinePackerItem.h"
#include "scene/ItemFactory.h"
#include "scene/SceneModel.h"
#include "scene/TouchEventData.h"
#include "tests/items/care/HospitalToolsTestSupport.h"

namespace {

using items::BaseItem;
using items::care::ComponentMaskItem;
using items::care::MaskMakerItem;
using items::care::MedicineConveyorItem;
using items::care::MedicinePackerItem;
using AttachType = BaseItem::AttachType;
using ST = core::ItemScriptTypeConst;

constexpr float EPS = 1e-3f;

// The scene's classes for these cases: the component mask, else the item base.
BaseItem* MaskFactory(engine::Node* node, const scene::ItemData& data) {
  // The mask maker cases cast the made item to ComponentMaskItem and read its componentIds, so the
  // mask kind has to come out as the real class; with the plain base item the cast gives null and
  // the case stops at its ASSERT_NE.
  if (data.scriptType == ST::COMPONENT_MASK) return node->AddComponent<ComponentMaskItem>();
  return node->AddComponent<BaseItem>();
}

// Shared ground for the conveyor, mask maker and packer cases. SetUp registers the kinds the
// machines create and swaps in MaskFactory, the helpers build a machine's node tree by hand before
// placing it, and TearDown undoes the swap, since the installed factory is shared by the whole
// process.
class ConveyorMakersTest : public hospitaltest::HospitalMachineTest {
 protected:
  void SetUp() override {
    HospitalMachineTest::SetUp();
    // Read before Install, as afterwards Installed would hand back MaskFactory itself and TearDown
    // would have nothing to restore. It also comes before the ASSERT below, so a failed SetUp
    // still leaves a valid value for TearDown.
    previousFactory = scene::ItemFactory::Installed();
    scene::ItemFactory::Install(&MaskFactory);
    ASSERT_TRUE(itemtest::AddLoadedModel("small", itemtest::ModelSpec{}));
    for (const char* id : {"pill_a", "pill_b", "pill_c", "pill_box", "mask"}) {
      scene::SceneModel::Instance().itemConfig.push_back(itemtest::MakeKind(id, [id](scene::ItemData& k) {
        k.model = "small";
        k.canDrag = true;
        const std::string name = id;
        // rfind with position 0 is a prefix test. "pill_box" has the prefix too and is shut out by
        // name, so pill_a, pill_b and pill_c become pills that name a package, while the package
        // is neither a pill nor has a package of its own.
        if (name.rfind("pill_", 0) == 0 && name != "pill_box") {
          k.type = core::ItemTypeConst::PILL;
          k.createIds = {"pill_box"};
        }
        if (name == "mask") k.scriptType = ST::COMPONENT_MASK;
      }));
    }
  }
  void TearDown() override {
    scene::ItemFactory::Install(previousFactory);
    HospitalMachineTest::TearDown();
  }

  // A model with buttons, a belt of `lines` lines 0.5 apart under the back mask and a
  // creation point at the belt's start.
  engine::Node* MachineModel(const std::shared_ptr<scene::ItemData>& kind, const std::vector<std::string>& buttons,
                             int32_t lines) {
    itemtest::ModelSpec spec;
    spec.children = {"CreatePoint", "Back/Conveyor", "Platform/Point"};
    for (const std::string& b : buttons) {
      spec.children.push_back(b + "/Down");
      spec.children.push_back(b + "/Up");
    }
    engine::Node* root = BuildModel(kind->id, spec);
    engine::Node* model = root->Find("Model");
    // Buttons stand 0.5 apart from x = -1.5, in the order of the list: three give -1.5, -1.0 and
    // -0.5. With boxes of 0.3, a press at one button's centre does not reach its neighbour.
    float x = -1.5f;
    for (const std::string& b : buttons) {
      engine::Node* button = model->Find(b);
      button->SetLocalPosition({x, 1.0f, 0.0f});
      itemtest::AddBox(button, {0.0f, 0.0f}, {0.3f, 0.3f});
      x += 0.5f;
    }
    engine::Node* belt = model->Find("Back/Conveyor");
    // The belt's length follows from the line count, as (lines - 1) * 0.5: five lines span 2.0,
    // three span 1.0 and a single line spans nothing. The distances expected in the cases below
    // rest on these lengths.
    for (int32_t i = 0; i < lines; ++i) {
      engine::Node::Create("L" + std::to_string(i), belt)->SetLocalPosition({0.5f * static_cast<float>(i), 0.0f, 0.0f});
    }
    return root;
  }
  void Press(BaseItem* machine, engine::Node* button) {
    // Hands the touch straight to the machine at the button's world position, down and up at one
    // point with no frame between them. What a case checks right after Press is therefore the
    // direct answer to the touch, before the machine has had an update.
    const engine::Vector3 p = button->GetPosition();
    scene::TouchEventData touch(0);
    touch.Init(false);
    touch.curPos = {p.x, p.y};
    machine->TouchDown(touch);
    machine->TouchUp(touch);
  }

  MedicineConveyorItem* Conveyor(int32_t lines = 5) {
    // createAmount is the limit the refusal case runs into: two pills of one id.
    auto kind = Kind("medicine_conveyor", ST::MEDICINE_CONVEYOR, [](scene::ItemData& k) { k.createAmount = 2; });
    engine::Node* root = MachineModel(kind, {"Btn1", "Btn2", "Btn3"}, lines);
    engine::Node* model = root->Find("Model");
    // Each slot holder gets one icon node named after its pill: '1' - '1' is 0 and gives pill_a,
    // '3' - '1' is 2 and gives pill_c. The icons are what pill1Trans and pill2Trans are checked
    // through.
    for (const char* slot : {"1", "2", "3"}) {
      engine::Node* holder = engine::Node::Create(slot, model);
      engine::Node::Create(std::string("pill_") + static_cast<char>('a' + (slot[0] - '1')), holder);
    }
    auto* conveyor = PlaceRoot<MedicineConveyorItem>(root, kind, 0.0f, 0.0f);
    conveyor->ResetState();
    return conveyor;
  }
  std::vector<BaseItem*> Pills(MedicineConveyorItem* conveyor) {
    // Empty references in childItems are passed over, so the size is the number of living pills
    // and index 0 is the earliest entry still alive.
    std::vector<BaseItem*> out;
    for (const auto& child : conveyor->childItems) {
      if (child) out.push_back(child.Get());
    }
    return out;
  }

  MaskMakerItem* MaskMaker(std::vector<int32_t> saved = {}, int32_t options = 4) {
    auto kind = Kind("mask_maker", ST::MASK_MAKER, [](scene::ItemData& k) {
      k.createIds = {"mask"};
      k.createAmount = 2;
    });
    std::vector<std::string> buttons = {"BtnConfirm"};
    // BtnConfirm is first in the list and the options follow as children of one "Btns" node, so
    // that btns->GetChild(i) is option i. Fewer options than the mask has pieces is a case of its
    // own.
    for (int32_t i = 0; i < options; ++i) buttons.push_back("Btns/O" + std::to_string(i));
    engine::Node* root = MachineModel(kind, buttons, 3);
    engine::Node* model = root->Find("Model");
    for (int32_t i = 0; i < options; ++i) {
      engine::Node* option = model->Find("Btns/O" + std::to_string(i));
      std::shared_ptr<core::AtlasData> pictures;
      // Three pictures per option, named by option and picture: "o1p2" is the last picture of
      // option 1, and one more press must lead back to "o1p0".
      for (int32_t p = 0; p < 3; ++p) chartables::AddSprite(pictures, "o" + std::to_string(i) + "p" + std::to_string(p));
      option->AddComponent<core::SpriteAssets>()->data = pictures;
      engine::Node::Create("Icon", option)->AddComponent<engine::SpriteRenderer>();
    }
    itemtest::AddFrameAnim(engine::Node::Create("Lamp", model), 3);
    auto data = BaseItem::CreateBasicData(kind, 0, 0.0f, 0.0f, false);
    // The list goes into the record before PlaceRoot, so that the maker already has it when it is
    // placed. An empty list stands for a maker without saved choices.
    data->intList = std::move(saved);
    return PlaceRoot<MaskMakerItem>(root, kind, 0.0f, 0.0f, data);
  }
  static std::string Icon(MaskMakerItem* maker, int32_t option) {
    return itemtest::ShownFrame(maker->btns->GetChild(option)->FindChild("Icon"));
  }

  scene::ItemFactory::Function previousFactory = nullptr;
};

// ---- the medicine conveyor ----

TEST_F(ConveyorMakersTest, TheConveyorRefusesWhileBusyAndAtTheKindsLimit) {
  MedicineConveyorItem* conveyor = Conveyor();
  // Takes away the sounds made while setting up. PlayedNow is compared with whole lists below, so
  // anything left over would fail the comparison.
  PlayedNow();
  Press(conveyor, conveyor->btn1.Get());
  ASSERT_EQ(Pills(conveyor).size(), 1u);
  EXPECT_EQ(Pills(conveyor)[0]->itemData()->id, "pill_a");
  EXPECT_EQ(conveyor->anim, MedicineConveyorItem::Anim::Running);
  EXPECT_EQ(PlayedNow(), std::vector<std::string>{core::AudioConst::BTN_1});
  Seconds(0.5f);
  // Half a second into the 4 s run a different button gets the error sound alone, without its own
  // click, and adds no pill.
  Press(conveyor, conveyor->btn2.Get());
  EXPECT_EQ(PlayedNow(), std::vector<std::string>{core::AudioConst::ERROR});
  EXPECT_EQ(Pills(conveyor).size(), 1u);

  // 0.5 + 3.6 = 4.1 s since the press, just past the end of the run.
  Seconds(3.6f);
  EXPECT_EQ(conveyor->anim, MedicineConveyorItem::Anim::Static);
  Press(conveyor, conveyor->btn1.Get());
  // The second pill_a reaches the limit of 2, which hides that pill's icon at once. The icon of
  // pill_b stays, as the limit is counted per id.
  EXPECT_EQ(conveyor->GetCreateNum("pill_a"), 2);
  EXPECT_FALSE(conveyor->pill1Trans->IsActiveSelf());
  EXPECT_TRUE(conveyor->pill2Trans->IsActiveSelf());
  Seconds(4.1f);
  PlayedNow();
  Press(conveyor, conveyor->btn1.Get());
  // Standing still but at the limit, the button clicks first and the error follows. This differs
  // from the busy refusal above, which has no click, and the order in the list matters.
  EXPECT_EQ(PlayedNow(), (std::vector<std::string>{core::AudioConst::BTN_1, core::AudioConst::ERROR}));
  EXPECT_EQ(conveyor->GetCreateNum("pill_a"), 2);

  // A made pill removed from the scene brings its icon back.
  scene::Scene::Instance().RemoveItem(Pills(conveyor)[0], true);
  // No frame passes between the removal and this check, so the icon has to return as part of the
  // removal itself.
  EXPECT_TRUE(conveyor->pill1Trans->IsActiveSelf());
}

TEST_F(ConveyorMakersTest, TheBeltCarriesItsPillsOneLengthPerRunNoFurtherThanItsEnd) {
  MedicineConveyorItem* conveyor = Conveyor();
  Press(conveyor, conveyor->btn1.Get());
  BaseItem* first = Pills(conveyor)[0];
  const float startX = first->GetLocalPosition().x;
  Seconds(2.0f);
  // Half a run: the lines have moved a half length, the last ones re-entering at the start.
  EXPECT_NEAR(conveyor->belt.lines[0]->GetLocalPosition().x, 1.0f, 0.02f);
  EXPECT_NEAR(conveyor->belt.lines[3]->GetLocalPosition().x, 0.5f, 0.02f);
  EXPECT_NEAR(first->GetLocalPosition().x, startX + 1.0f, 0.02f);
  Seconds(2.1f);
  EXPECT_EQ(conveyor->anim, MedicineConveyorItem::Anim::Static);
  EXPECT_NEAR(first->GetLocalPosition().x, startX + 2.0f, EPS);
  Seconds(1.0f);
  EXPECT_NEAR(first->GetLocalPosition().x, startX + 2.0f, EPS);

  Press(conveyor, conveyor->btn2.Get());
  Seconds(4.1f);
  // The second run carries the older pill along with the new one. It would reach startX + 4.0 but
  // is held at 3.27, while the new pill has made one length from the same starting point.
  EXPECT_NEAR(first->GetLocalPosition().x, std::min(startX + 4.0f, 3.27f), EPS);
  EXPECT_NEAR(Pills(conveyor)[1]->GetLocalPosition().x, startX + 2.0f, EPS);
}

TEST_F(ConveyorMakersTest, ABeltOfOneLineStandsStillAndTheRunStillEnds) {
  // With a single line there is no spacing to take a length from, so perX must be 0 and the pill
  // stays put. The run is timed all the same; if it depended on distance, the machine would stay
  // busy for good.
  MedicineConveyorItem* conveyor = Conveyor(1);
  Press(conveyor, conveyor->btn3.Get());
  ASSERT_EQ(Pills(conveyor).size(), 1u);
  const float x = Pills(conveyor)[0]->GetLocalPosition().x;
  Seconds(4.1f);
  EXPECT_EQ(conveyor->anim, MedicineConveyorItem::Anim::Static);
  EXPECT_FLOAT_EQ(Pills(conveyor)[0]->GetLocalPosition().x, x);
  EXPECT_FLOAT_EQ(conveyor->belt.perX, 0.0f);
}

// ---- the mask maker ----

TEST_F(ConveyorMakersTest, OptionsCycleTheirPicturesAndSurviveSaving) {
  MaskMakerItem* maker = MaskMaker();
  EXPECT_EQ(Icon(maker, 0), "o0p0");
  engine::Node* option = maker->btns->GetChild(1);
  Press(maker, option);
  EXPECT_EQ(Icon(maker, 1), "o1p1");
  Press(maker, option);
  Press(maker, option);
  EXPECT_EQ(Icon(maker, 1), "o1p0");
  Press(maker, maker->btns->GetChild(0));
  Press(maker, maker->btns->GetChild(0));
  Press(maker, maker->btns->GetChild(3));
  // Option 1 was pressed three times and is back at 0, option 0 twice, option 3 once and option 2
  // not at all, which packs as 2,0,0,1.
  EXPECT_EQ(Packed(maker)[core::AttributeName::INT_LIST], "2,0,0,1");

  MaskMakerItem* loaded = MaskMaker({2, 0, 1, 2});
  EXPECT_EQ(Icon(loaded, 0), "o0p2");
  EXPECT_EQ(Icon(loaded, 2), "o2p1");
  EXPECT_EQ(Icon(loaded, 3), "o3p2");
}

TEST_F(ConveyorMakersTest, ADamagedOptionListLoadsFirstPicturesAndFewOptionsStillMakeAMask) {
  // Two saved values for four options: the list is dropped as a whole, not padded to 2,1,0,0.
  MaskMakerItem* shortList = MaskMaker({2, 1});
  EXPECT_EQ(shortList->optionIndexs, (std::vector<int32_t>{0, 0, 0, 0}));
  // Here the length is right, so the values are kept, and 7 and -3 simply show no picture. The
  // next press brings option 0 to its first picture; a bare remainder would give (7 + 1) % 3 = 2
  // and show "o0p2".
  MaskMakerItem* outOfRange = MaskMaker({7, -3, 0, 1});
  EXPECT_EQ(Icon(outOfRange, 0), "");
  EXPECT_EQ(Icon(outOfRange, 1), "");
  Press(outOfRange, outOfRange->btns->GetChild(0));
  EXPECT_EQ(Icon(outOfRange, 0), "o0p0");

  MaskMakerItem* two = MaskMaker({}, 2);
  Press(two, two->btns->GetChild(1));
  Press(two, two->btnConfirm.Get());
  ASSERT_EQ(two->childItems.size(), 1u);
  auto* mask = dynamic_cast<ComponentMaskItem*>(two->childItems[0].Get());
  ASSERT_NE(mask, nullptr);
  // Two options supply 0 and 1; the mask still takes four ids, and the missing ones are 0.
  EXPECT_EQ(mask->componentIds, (std::vector<int32_t>{0, 1, 0, 0}));
}

TEST_F(ConveyorMakersTest, ConfirmMakesAMaskOfTheOptionsRunsTheLampThenTheBelt) {
  MaskMakerItem* maker = MaskMaker({2, 0, 1, 2});
  PlayedNow();
  Press(maker, maker->btnConfirm.Get());
  ASSERT_EQ(maker->childItems.size(), 1u);
  auto* mask = dynamic_cast<ComponentMaskItem*>(maker->childItems[0].Get());
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->componentIds, (std::vector<int32_t>{2, 0, 1, 2}));
  EXPECT_EQ(maker->anim, MaskMakerItem::Anim::Running);
  EXPECT_TRUE(Played(core::AudioConst::BTN_1));
  // Options and confirm are ignored while it runs.
  Press(maker, maker->btns->GetChild(0));
  // Had the press counted, option 0 would have gone from 2 round to 0.
  EXPECT_EQ(maker->optionIndexs[0], 2);
  Frames(1);
  EXPECT_EQ(maker->animStage, MaskMakerItem::AnimStage::Stage2);
  EXPECT_TRUE(maker->lampAnim->isPlaying);
  EXPECT_TRUE(Played("sound_mask_maker_1"));
  const float x = mask->GetLocalPosition().x;
  // The lamp stage lasts 3 s. At 2.9 s the mask has not moved at all, hence the exact comparison,
  // and 0.2 s later the belt stage has begun; that one takes another 3 s.
  Seconds(2.9f);
  EXPECT_FLOAT_EQ(mask->GetLocalPosition().x, x);
  Seconds(0.2f);
  EXPECT_EQ(maker->animStage, MaskMakerItem::AnimStage::Stage3);
  EXPECT_TRUE(Played("sound_mask_maker_2"));
  Seconds(3.1f);
  EXPECT_EQ(maker->anim, MaskMakerItem::Anim::None);
  // Three quarters of the belt's length of 1.
  EXPECT_NEAR(mask->GetLocalPosition().x, std::min(x + 0.75f, 4.7f), EPS);
}

TEST_F(ConveyorMakersTest, TheMaskMakerAtItsLimitOfLivingMasksRefuses) {
  MaskMakerItem* maker = MaskMaker();
  Press(maker, maker->btnConfirm.Get());
  // Longer than the lamp and belt stages together, so the second press meets a resting machine.
  Seconds(6.2f);
  Press(maker, maker->btnConfirm.Get());
  Seconds(6.2f);
  ASSERT_EQ(maker->childItems.size(), 2u);
  PlayedNow();
  Press(maker, maker->btnConfirm.Get());
  // At its limit this machine plays the error alone, where the medicine conveyor clicks first.
  EXPECT_EQ(PlayedNow(), std::vector<std::string>{core::AudioConst::ERROR});
  EXPECT_EQ(maker->anim, MaskMakerItem::Anim::None);
  // The limit counts living masks, not masks ever made: with one of the two gone, the next confirm
  // is accepted.
  scene::Scene::Instance().RemoveItem(maker->childItems[0].Get(), true);
  Frames(1);
  Press(maker, maker->btnConfirm.Get());
  EXPECT_EQ(maker->anim, MaskMakerItem::Anim::Running);
}

// ---- the medicine packer ----

class MedicinePackerTest : public ConveyorMakersTest {
 protected:
  MedicinePackerItem* Packer() {
    itemtest::ModelSpec spec;
    spec.children = {"Platform/Point"};
    auto kind = Kind("medicine_packer", ST::MEDICINE_PACKER, [](scene::ItemData& k) { k.canPlaceTypes = {6666}; });
    return Place<MedicinePackerItem>(kind, 0.0f, 0.0f, spec);
  }
  BaseItem* Pill(const std::string& id = "pill_a") {
    // Goes through the scene's own creation path, so the kinds registered in SetUp and MaskFactory
    // are both in use. The pill starts at x = 4, away from the packer at 0.
    return scene::Scene::Instance().CreateItem(id, 4.0f, FLOOR_Y, 0);
  }
};

TEST_F(MedicinePackerTest, APillIsWrappedIntoItsPackageWhereItLies) {
  MedicinePackerItem* packer = Packer();
  BaseItem* pill = Pill();
  ASSERT_TRUE(packer->AttachItem(pill, items::DepthType::Front, AttachType::Place, true));
  EXPECT_TRUE(packer->IsContainsItem(pill));
  const engine::Vector3 at = pill->GetPosition();
  // 0.55 s is just short of the 0.6 s wait, and the further 0.1 s passes it. The sounds are
  // drained in between, so the one checked at the end belongs to the wrapping.
  Seconds(0.55f);
  EXPECT_EQ(pill->parentItem.Get(), packer);
  PlayedNow();
  Seconds(0.1f);
  BaseItem* package = pill->parentItem.Get();
  ASSERT_NE(package, nullptr);
  EXPECT_EQ(package->itemData()->id, "pill_box");
  // The pill is not replaced: it becomes a packed child of the new package, which takes over its
  // place, and it leaves the packer's waiting list.
  EXPECT_EQ(pill->attachType, AttachType::Pack);
  EXPECT_FALSE(packer->IsContainsItem(pill));
  EXPECT_NEAR(package->GetPosition().x, at.x, EPS);
  EXPECT_TRUE(Played(core::AudioConst::EXPLODE));
}

TEST_F(MedicinePackerTest, APillTakenOffOrRefusedIsNotWrapped) {
  MedicinePackerItem* packer = Packer();
  BaseItem* dragged = Pill();
  ASSERT_TRUE(packer->AttachItem(dragged, items::DepthType::Front, AttachType::Place, true));
  // Taken off halfway through the wait. The full second that passes later would be more than
  // enough to wrap it if it were still listed.
  Seconds(0.3f);
  packer->ReleaseAttachItem(dragged);
  EXPECT_FALSE(packer->IsContainsItem(dragged));
  // Refused (a pill cannot lie down), it waits for nothing: it stays as it is, wherever.
  BaseItem* refused = Pill("pill_b");
  EXPECT_FALSE(packer->AttachItem(refused, items::DepthType::Front, AttachType::LieLeft, true));
  EXPECT_FALSE(packer->IsContainsItem(refused));
  Seconds(1.0f);
  EXPECT_NE(dragged->attachType, AttachType::Pack);
  EXPECT_NE(refused->attachType, AttachType::Pack);
  // A pill whose kind names no package, and a thing that is no pill, are left alone.
  BaseItem* box = Pill("pill_box");
  ASSERT_TRUE(packer->AttachItem(box, items::DepthType::Front, AttachType::Place, true));
  // The packer accepted the box as an attached item, yet does not list it. IsContainsItem tells
  // whether something is waiting to be wrapped, not whether it lies on the packer.
  EXPECT_FALSE(packer->IsContainsItem(box));
}

}  // namespace
