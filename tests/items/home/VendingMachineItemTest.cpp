// The vending machine and its product boxes (a tap, a second's wait, one product out of the
// outlet, the box hidden at its limit and back when a product goes) and the item selector
// (pictures stepped by taps and kept over a reload, the confirm button making the kind shown
// up to its limit).
#include "items/home/SelectCreateItemItem.h"
#include "items/home/VendingMachineBoxItem.h"
#include "items/home/VendingMachineItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/consts/ItemScriptTypeConst.h"
#include "scene/SceneModel.h"
#include "tests/items/home/HomeItemTest.h"

namespace {

using hometest::AddSizedBox;
using hometest::MakeKind;
using hometest::ModelSpec;
using items::BaseItem;
using items::SelectCreateItemItem;
using items::VendingMachineBoxItem;
using items::VendingMachineItem;

// Sets up the products, machines and boxes for the vending tests, and lends its products, effects
// and OfKind to the selector tests further down.
class VendingMachineItemTest : public hometest::HomeItemTest {
 protected:
  void SetUp() override {
    HomeItemTest::SetUp();
    ModelSpec fruit;
    fruit.colliderSize = {0.3f, 0.3f};
    // Half the collider's height of 0.3, so the fruit's lower edge lies at the item's own origin.
    // That is why a fruit at rest is expected at FLOOR_Y itself.
    fruit.modelPosition = {0.0f, 0.15f, 0.0f};
    ASSERT_TRUE(itemtest::AddLoadedModel("fruit", fruit));
    // Boxes and selectors know their products only by id, so both kinds have to be in the scene's
    // item configuration before anything is made from them.
    for (const char* id : {"apple", "banana"}) {
      scene::SceneModel::Instance().itemConfig.push_back(MakeKind(id, [](scene::ItemData& k) {
        k.model = "fruit";
        k.canDrag = true;
        k.placeType = 1;
      }));
    }
    for (const char* fx : {"efc_explode_1", "efc_blink_1"}) RegisterEffect(fx);
  }
  // A machine at (x, floor) with a shelf on top and, when asked, its outlet at local (0.3, 0.4).
  VendingMachineItem* Machine(float x, bool withOutlet = true) {
    auto kind = MakeKind("vending_machine", [](scene::ItemData& k) {
      k.scriptType = core::ItemScriptTypeConst::VENDING_MACHINE;
    });
    ModelSpec spec;
    spec.colliderSize = {1.2f, 1.8f};
    // Half of the height 1.8, so the machine stands with its foot at the given position.
    spec.modelPosition = {0.0f, 0.9f, 0.0f};
    spec.children = {"Platform"};
    if (withOutlet) spec.children.push_back("CreatePoint");
    return Make<VendingMachineItem>(kind, x, FLOOR_Y, spec, [](engine::Node* root) {
      engine::Node* model = root->FindChild("Model");
      engine::Node* shelf = model->FindChild("Platform");
      shelf->SetLocalPosition({0.0f, 0.9f, 0.0f});
      shelf->SetLayer(core::LayerConst::PLATFORM);
      AddSizedBox(shelf, {1.2f, 0.05f});
      // These positions are relative to the model, which sits 0.9 up, so -0.5 puts the outlet 0.4
      // above the machine's foot. Without an outlet FindChild yields null and the step is skipped.
      if (engine::Node* outlet = model->FindChild("CreatePoint")) outlet->SetLocalPosition({0.3f, -0.5f, 0.0f});
    });
  }
  // A box of `product` (at most `amount` out at once), on `machine` when given.
  VendingMachineBoxItem* Box(const std::string& product, int32_t amount, VendingMachineItem* machine, float x = 0.0f) {
    auto kind = MakeKind(product + "_box", [&](scene::ItemData& k) {
      k.scriptType = core::ItemScriptTypeConst::VENDING_MACHINE_BOX;
      // The second id is there to show that the box hands out the first one. An empty product
      // leaves the list empty, which is the case of a box with nothing to sell.
      if (!product.empty()) k.createIds = {product, "banana"};
      k.createAmount = amount;
    });
    ModelSpec spec;
    spec.colliderSize = {0.4f, 0.3f};
    spec.modelPosition = {0.0f, 0.15f, 0.0f};
    auto* box = Make<VendingMachineBoxItem>(kind, x, FLOOR_Y, spec);
    if (machine) {
      // EXPECT and not ASSERT, because a fatal assertion returns without a value and so does not
      // compile in a function that returns a pointer.
      EXPECT_TRUE(machine->AttachItem(box, items::DepthType::Front, BaseItem::AttachType::Place, true));
    }
    return box;
  }
  void TapBox(VendingMachineBoxItem* box) {
    // The position is read at the moment of the tap, so the same helper hits a box on the floor
    // and one on a machine. The extra 0.15 aims at the middle of its 0.3 high collider.
    const engine::Vector3 p = box->GetPosition();
    TapAt(box, p.x, p.y + 0.15f);
  }
  // The live items of kind `id`.
  static std::vector<BaseItem*> OfKind(const std::string& id) {
    std::vector<BaseItem*> found;
    for (const auto& item : scene::Scene::Instance().items) {
      // Empty entries, items without data and items already marked for destruction are passed
      // over, so a product that is on its way out is not counted.
      if (item && item->itemData() && item->itemData()->id == id && !item->isDestroy) found.push_back(item.Get());
    }
    return found;
  }
};

TEST_F(VendingMachineItemTest, ATapSoundsTheMachineAndASecondLaterTheFirstKindDropsFromTheOutlet) {
  VendingMachineItem* machine = Machine(2.0f);
  VendingMachineBoxItem* box = Box("apple", 2, machine);
  // Taken as a world position, to be compared directly with that of the product.
  const engine::Vector3 outlet = machine->model->FindChild("CreatePoint")->GetPosition();
  TapBox(box);
  EXPECT_EQ(PlayedCount("sound_btn_1"), 1);
  EXPECT_EQ(PlayedCount("sound_vending_machine_1"), 1);
  // The machine's sound was played, but as a single shot and not as a loop.
  EXPECT_FALSE(Looping("sound_vending_machine_1"));
  // A second tap while the product is on its way changes nothing.
  Frames(20);
  TapBox(box);
  EXPECT_EQ(PlayedCount("sound_btn_1"), 1);
  // With the 20 frames before it this makes 56 after the first tap, still short of the second.
  // Four more bring the product out. Had the second tap started the wait afresh, only about 40
  // frames would have passed by then and the apple would be missing.
  Frames(36);
  EXPECT_TRUE(OfKind("apple").empty());
  Frames(4);
  const std::vector<BaseItem*> apples = OfKind("apple");
  ASSERT_EQ(apples.size(), 1u);
  EXPECT_TRUE(OfKind("banana").empty());
  // The link is kept on both sides: the box's record lists the index of the product, and the
  // product's record names the box as its origin.
  EXPECT_EQ(box->archiveData->createIndexs, std::vector<uint32_t>{apples[0]->archiveData->index});
  EXPECT_EQ(apples[0]->archiveData->createParentIndex, box->archiveData->index);
  EXPECT_NEAR(apples[0]->GetPosition().x, outlet.x, 1e-3f);
  // Two more seconds let the apple fall. It must end on the floor with its x unchanged, so it
  // drops straight down without a push to the side.
  Frames(120);
  EXPECT_NEAR(apples[0]->GetPosition().x, outlet.x, 1e-3f);
  EXPECT_NEAR(apples[0]->GetPosition().y, FLOOR_Y, 1e-2f);
  // The argument is an item's index, not a kind: the index of the product that is out counts 1, an
  // index the box never handed out counts 0.
  EXPECT_EQ(box->GetCreateItemAmount(static_cast<int32_t>(apples[0]->archiveData->index)), 1);
  EXPECT_EQ(box->GetCreateItemAmount(0), 0);
}

TEST_F(VendingMachineItemTest, ABoxOffTheMachineOrWithoutProductsSoundsOrKeepsQuietButYieldsNothing) {
  struct Case {
    const char* name;
    bool onMachine;
    const char* product;
    bool sounds;
  };
  // The two cases fail at different points. The box on the floor accepts the tap and plays the
  // sound but has no machine to drop from, while the box without products does not even sound.
  for (const Case& c : {Case{"on the floor", false, "apple", true}, Case{"no products", true, "", false}}) {
    SCOPED_TRACE(c.name);
    VendingMachineItem* machine = Machine(2.0f);
    VendingMachineBoxItem* box = Box(c.product, 2, c.onMachine ? machine : nullptr, 5.0f);
    // Emptied in each pass, so that a sound from the case before cannot answer for this one.
    engine::Audio::ClearPlayedSounds();
    TapBox(box);
    EXPECT_EQ(Played("sound_vending_machine_1"), c.sounds);
    // Well past the one-second wait, so a product that was merely late would show up here.
    Frames(90);
    EXPECT_TRUE(OfKind("apple").empty());
    EXPECT_TRUE(box->archiveData->createIndexs.empty());
    // Both are taken away so that the next case does not put its machine on top of this one.
    Forget(box);
    Forget(machine);
  }
}

TEST_F(VendingMachineItemTest, AtItsLimitTheBoxHidesAndRefusesAndComesBackWhenAProductGoes) {
  VendingMachineItem* machine = Machine(2.0f);
  VendingMachineBoxItem* box = Box("apple", 2, machine);
  for (int32_t n = 0; n < 2; ++n) {
    // Checked before each tap: with none and with one of two products out the box is still
    // visible. Only the second product, which reaches the limit, hides it.
    EXPECT_TRUE(box->model->IsActiveSelf());
    TapBox(box);
    Frames(70);
  }
  EXPECT_EQ(OfKind("apple").size(), 2u);
  EXPECT_FALSE(box->model->IsActiveSelf());
  // The two successful taps have left this sound behind, so the record is emptied before the
  // refused tap is judged.
  engine::Audio::ClearPlayedSounds();
  TapBox(box);
  Frames(70);
  EXPECT_FALSE(Played("sound_vending_machine_1"));
  EXPECT_EQ(OfKind("apple").size(), 2u);
  // The limit holds for a direct call as well, not only for a tap.
  EXPECT_EQ(box->CreateItem(), nullptr);
  // Taking one apple out of the scene frees one place. A frame later the box has dropped it from
  // its list, 2 becoming 1, and is visible again.
  ASSERT_TRUE(scene::Scene::Instance().RemoveItem(OfKind("apple").front(), true));
  Frames(1);
  EXPECT_TRUE(box->model->IsActiveSelf());
  EXPECT_EQ(box->archiveData->createIndexs.size(), 1u);
  // The freed place can be used exactly once: this tap brings the count back to 2 and hides the
  // box again.
  TapBox(box);
  Frames(70);
  EXPECT_EQ(OfKind("apple").size(), 2u);
  EXPECT_FALSE(box->model->IsActiveSelf());
}

TEST_F(VendingMachineItemTest, AMachineWithoutAnOutletLogsAndDropsFromItsOwnPosition) {
  VendingMachineItem* machine = Machine(2.0f, false);
  VendingMachineBoxItem* box = Box("apple", 2, machine);
  TapBox(box);
  Frames(70);
  // The message begins with the same text as the id given to the kind in Machine, so a new id
  // there needs a new text here.
  EXPECT_TRUE(log.Contains("vending_machine未配置创建点"));
  const std::vector<BaseItem*> apples = OfKind("apple");
  ASSERT_EQ(apples.size(), 1u);
  // An outlet would lie at x 2.3. The narrow tolerance around 2.0 proves that the apple came from
  // the machine's own position.
  EXPECT_NEAR(apples[0]->GetPosition().x, 2.0f, 1e-3f);
}

// Builds on the vending fixture for its fruit kinds and effects. Each picture bears the id of a
// kind, so the name of the visible picture tells what the button will make.
class SelectCreateItemItemTest : public VendingMachineItemTest {
 protected:
  // A selector at (2, floor) whose display shows the pictures `pictures` (named by kinds) and
  // makes at most `amount` of them; the display sits at local (-0.4, 1) and the button at
  // (0.4, 1).
  SelectCreateItemItem* Selector(const std::vector<std::string>& pictures, int32_t amount,
                                 std::shared_ptr<scene::ItemArchiveData> record = nullptr) {
    // The kind is made by the first call and reused by later ones, so a reloaded selector shares
    // it with its record. In a later call `amount` therefore has no effect unless kindOf is reset
    // first.
    auto kind = kindOf ? kindOf : MakeKind("selector", [&](scene::ItemData& k) {
      k.scriptType = core::ItemScriptTypeConst::SELECT_CREATE_ITEM;
      k.createAmount = amount;
    });
    kindOf = kind;
    ModelSpec spec;
    spec.colliderSize = {1.6f, 2.0f};
    spec.modelPosition = {0.0f, 1.0f, 0.0f};
    spec.children = {"Displayer", "BtnConfirm/Down", "BtnConfirm/Up", "CreatePoint"};
    // The order of the names is the order of the children under the display, and with it the
    // meaning of selectIndex: in {"apple", "banana"} index 1 is the banana.
    for (const std::string& p : pictures) spec.children.push_back("Displayer/" + p);
    return Make<SelectCreateItemItem>(kind, 2.0f, FLOOR_Y, spec, [](engine::Node* root) {
      engine::Node* model = root->FindChild("Model");
      engine::Node* screen = model->FindChild("Displayer");
      // The model stands at (2, floor + 1), so the screen ends up at x 1.6 and the button at x
      // 2.4. TapScreen and PressButton use these world positions as plain numbers and must be
      // changed together with them.
      screen->SetLocalPosition({-0.4f, 0.0f, 0.0f});
      AddSizedBox(screen, {0.6f, 0.6f});
      engine::Node* button = model->FindChild("BtnConfirm");
      button->SetLocalPosition({0.4f, 0.0f, 0.0f});
      AddSizedBox(button, {0.4f, 0.4f});
      // 0.6 below the middle of the model, that is 0.4 above the floor and straight over the
      // selector's own x. What is made there falls a short way.
      model->FindChild("CreatePoint")->SetLocalPosition({0.0f, -0.6f, 0.0f});
    }, record);
  }
  // Returns every visible picture and not just the first, so that two shown at once, or none, fail
  // the comparison.
  static std::vector<std::string> Shown(const SelectCreateItemItem* selector) {
    std::vector<std::string> shown;
    for (int32_t i = 0; i < selector->displayer->GetChildCount(); ++i) {
      if (selector->displayer->GetChild(i)->IsActiveSelf()) shown.push_back(selector->displayer->GetChild(i)->GetName());
    }
    return shown;
  }
  void TapScreen(SelectCreateItemItem* selector) { TapAt(selector, 1.6f, FLOOR_Y + 1.0f); }
  // Presses without letting go, so a test can look at the held button. The caller has to follow
  // with Up().
  void PressButton(SelectCreateItemItem* selector) { Down(selector, 2.4f, FLOOR_Y + 1.0f); }

  // Null at the start of each test, since the fixture is built anew for every one. A test may set
  // it beforehand to make Selector use the kind of a prepared record.
  std::shared_ptr<scene::ItemData> kindOf;
};

TEST_F(SelectCreateItemItemTest, TapsStepThroughThePicturesAndTheChosenOneComesBackAfterAReload) {
  SelectCreateItemItem* selector = Selector({"apple", "banana"}, 2);
  EXPECT_EQ(Shown(selector), std::vector<std::string>{"apple"});
  // Selector gives neither the screen nor the button a layer, so the item itself must have put
  // them on this one.
  EXPECT_EQ(selector->displayer->GetLayer(), core::LayerConst::ITEM_CHECK_AREA);
  EXPECT_EQ(selector->btnConfirm->GetLayer(), core::LayerConst::ITEM_CHECK_AREA);
  TapScreen(selector);
  EXPECT_EQ(Shown(selector), std::vector<std::string>{"banana"});
  EXPECT_EQ(PlayedCount("sound_btn_1"), 1);
  Frames(20);
  TapScreen(selector);
  // With two pictures the second tap wraps round from index 1 to 0. The third then leads to 1
  // again, and that is the value packed under "33".
  EXPECT_EQ(Shown(selector), std::vector<std::string>{"apple"});
  Frames(20);
  TapScreen(selector);
  EXPECT_EQ(Packed(selector).value("33", -1), 1);
  // A tap on the body beside the screen steps nothing.
  Frames(20);
  // The screen covers 0.7 to 1.3 above the floor and x 1.3 to 1.9. This point is on the body but
  // below and beside it, so the index stays at 1.
  TapAt(selector, 2.0f, FLOOR_Y + 0.2f);
  EXPECT_EQ(selector->selectIndex, 1);
  const std::vector<std::string> names = {"apple", "banana"};
  // The packed state and the kind both come from the old selector, so this has to happen before it
  // is forgotten.
  auto record = BaseItem::UnpackData(Packed(selector), selector->archiveData->itemData);
  Forget(selector);
  SelectCreateItemItem* again = Selector(names, 2, record);
  EXPECT_EQ(again->selectIndex, 1);
  EXPECT_EQ(Shown(again), std::vector<std::string>{"banana"});
}

TEST_F(SelectCreateItemItemTest, ASavedIndexOutsideThePicturesShowsTheFirst) {
  // The valid indexes are 0 and 1. The three values lie below them, just past the end and far past
  // it.
  for (int32_t saved : {-3, 2, 7}) {
    SCOPED_TRACE(saved);
    auto record = Record(MakeKind("selector", [](scene::ItemData& k) {
      k.scriptType = core::ItemScriptTypeConst::SELECT_CREATE_ITEM;
      k.createAmount = 2;
    }), [saved](scene::ItemArchiveData& r) { r.state = saved; });
    // Hands the record's own kind to Selector, which would otherwise make a new one in the first
    // pass and keep it for the rest.
    kindOf = record->itemData;
    SelectCreateItemItem* selector = Selector({"apple", "banana"}, 2, record);
    EXPECT_EQ(selector->selectIndex, 0);
    EXPECT_EQ(Shown(selector), std::vector<std::string>{"apple"});
    Forget(selector);
  }
}

TEST_F(SelectCreateItemItemTest, TheButtonMakesTheKindShownUpToItsLimitThenSoundsAnError) {
  SelectCreateItemItem* selector = Selector({"apple", "banana"}, 2);
  // Moves on to the banana first, so that a button which always made the first kind would be found
  // out.
  TapScreen(selector);
  Frames(20);
  PressButton(selector);
  // Everything down to the effects is checked before Up(), so the item is made by the press itself
  // and without the wait a vending box has. The release only swaps the two button pictures back.
  EXPECT_TRUE(selector->btnConfirm->FindChild("Down")->IsActiveSelf());
  EXPECT_FALSE(selector->btnConfirm->FindChild("Up")->IsActiveSelf());
  std::vector<BaseItem*> made = OfKind("banana");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_NEAR(made[0]->GetPosition().x, 2.0f, 1e-3f);
  EXPECT_EQ(selector->archiveData->createIndexs, std::vector<uint32_t>{made[0]->archiveData->index});
  EXPECT_TRUE(Played("sound_explode"));
  EXPECT_EQ(EffectsShown("efc_explode_1"), 1);
  EXPECT_EQ(EffectsShown("efc_blink_1"), 1);
  Frames(1);
  Up();
  EXPECT_FALSE(selector->btnConfirm->FindChild("Down")->IsActiveSelf());
  EXPECT_TRUE(selector->btnConfirm->FindChild("Up")->IsActiveSelf());
  // Leaves the first banana time to reach the floor before the second is made at the same point.
  Frames(60);
  EXPECT_NEAR(made[0]->GetPosition().y, FLOOR_Y, 1e-2f);
  PressButton(selector);
  Frames(1);
  Up();
  EXPECT_EQ(OfKind("banana").size(), 2u);
  // The second press still fits the limit of 2 and must not sound the error. Only the third does,
  // and it leaves the count at 2.
  EXPECT_FALSE(Played("sound_error"));
  PressButton(selector);
  Frames(1);
  Up();
  EXPECT_EQ(OfKind("banana").size(), 2u);
  EXPECT_TRUE(Played("sound_error"));
}

TEST_F(SelectCreateItemItemTest, AConfirmWithoutPicturesMakesNothing) {
  SelectCreateItemItem* selector = Selector({}, 2);
  // There is nothing to step through, so the index has to stay at 0, and the press that follows
  // finds no kind to make.
  TapScreen(selector);
  Frames(20);
  PressButton(selector);
  Frames(1);
  Up();
  EXPECT_TRUE(selector->archiveData->createIndexs.empty());
  EXPECT_TRUE(OfKind("apple").empty());
  EXPECT_FALSE(Played("sound_explode"));
  EXPECT_EQ(selector->selectIndex, 0);
}

}  // namespace
