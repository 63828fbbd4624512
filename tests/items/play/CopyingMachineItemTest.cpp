// Copying machines: which item is copied, where a tap must land, and the indicator of the
// limit of copies that exist at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Node.h"
#include "items/play/CopyingMachineItem.h"
#include "scene/Scene.h"
#include "scene/SceneModel.h"
#include "tests/items/framework/DressedItemTest.h"

namespace {

using itemtest::MakeKind;
using AT = items::BaseItem::AttachType;

// Builds two kinds of copier on a shared model, loads them with items and reads the outcome from
// the indices in archiveData, the indicator nodes and the sounds played. MakeCopier fixes the
// kinds that may be copied and the limit, Hold attaches items in a given order, and Copies turns
// the stored indices back into kinds. The button copier answers to a tap at BTN_X, BTN_Y, the
// other to a plain tap.
constexpr float BTN_X = 1.0f, BTN_Y = 1.0f;

class CopyingMachineItemTest : public itemtest::DressedItemTest {
 protected:
  void SetUp() override {
    DressedItemTest::SetUp();
    ASSERT_TRUE(itemtest::AddLoadedModel("book", itemtest::ModelSpec{}));
    for (const char* id : {"book_a", "book_b", "cup"}) {
      scene::SceneModel::Instance().itemConfig.push_back(MakeKind(id, [](scene::ItemData& k) {
        k.model = "book";
        k.canDrag = true;
      }));
    }
  }
  template <class T>
  T* MakeCopier(int32_t amount) {
    itemtest::ModelSpec spec;
    spec.children = {"BtnConfirm", "CreatePoint", "Normal", "Error", "On", "Off"};
    auto kind = MakeKind("copier", [amount](scene::ItemData& k) {
      k.createIds = {"book_a", "book_b"};
      k.createAmount = amount;
    });
    T* copier = AddDressed<T>(kind, 0.0f, 0.0f, spec, [](engine::Node* model) {
      engine::Node* btn = model->FindChild("BtnConfirm");
      // The position is local to the model, which is why y is half a unit less than the tap's: 1.0
      // - 0.5 = 0.5.
      btn->SetLocalPosition({BTN_X, BTN_Y - 0.5f, 0.0f});
      itemtest::AddSizedBox(btn, {0.3f, 0.3f});
      model->FindChild("CreatePoint")->SetLocalPosition({-2.0f, 0.5f, 0.0f});
    });
    copier->ResetState();
    return copier;
  }
  // Attaching follows the order of ids, and that order decides what is copied. A failed ASSERT
  // leaves only this helper, so the calling test would still go on.
  void Hold(items::BaseItem* copier, const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
      items::BaseItem* item = Add(scene::SceneModel::Instance().GetItemData(id), 0.0f, 1.0f);
      ASSERT_TRUE(copier->AttachItem(item, items::DepthType::Front, AT::Place, true));
    }
  }
  // The kinds of the copies that exist now.
  static std::vector<std::string> Copies(items::BaseItem* copier) {
    std::vector<std::string> ids;
    for (uint32_t index : copier->archiveData->createIndexs) {
      items::BaseItem* copy = scene::Scene::Instance().GetItem(index);
      // An index whose item the scene no longer has shows up as "?" and makes the comparison fail
      // without a null access.
      ids.push_back(copy ? copy->itemData()->id : "?");
    }
    return ids;
  }
};

TEST_F(CopyingMachineItemTest, TheButtonCopierCopiesTheItemPutOnLastTheOtherTheFirst) {
  auto* a = MakeCopier<items::CopyingMachineItem>(2);
  // The cup is not in createIds, so although it was put on last, the last item that can be copied
  // is book_b.
  Hold(a, {"cup", "book_a", "book_b", "cup"});
  TapAt(a, BTN_X, BTN_Y);
  EXPECT_EQ(Copies(a), (std::vector<std::string>{"book_b"}));
  EXPECT_TRUE(Played("sound_take_photo"));

  auto* b = MakeCopier<items::CopyingMachineBItem>(2);
  Hold(b, {"cup", "book_a", "book_b"});
  Frames(10);
  Tap(b);
  EXPECT_EQ(Copies(b), (std::vector<std::string>{"book_a"}));

  // The copy lands on the floor beside the copier, as a fresh item.
  Seconds(3.0f);
  items::BaseItem* copy = scene::Scene::Instance().GetItem(a->archiveData->createIndexs[0]);
  EXPECT_EQ(copy->parentItem.Get(), nullptr);
  // The x is that of CreatePoint: -2 from a copier standing at 0.
  EXPECT_NEAR(copy->GetPosition().x, -2.0f, 1e-3f);
  EXPECT_NEAR(copy->GetPosition().y, FLOOR_Y, 1e-3f);
  EXPECT_FALSE(Played("sound_error"));
}

TEST_F(CopyingMachineItemTest, ATapBesideTheButtonIsSilentAndNothingToCopyIsAnError) {
  auto* copier = MakeCopier<items::CopyingMachineItem>(2);
  Hold(copier, {"book_a"});
  // This is 1.3 units left of the button's centre. A book that could be copied is held, so only
  // the place of the tap explains why nothing happens.
  TapAt(copier, -0.3f, 0.5f);
  EXPECT_TRUE(Copies(copier).empty());
  EXPECT_FALSE(Played("sound_error"));

  auto* other = MakeCopier<items::CopyingMachineItem>(2);
  // Moved away so that its button, now at x 7, is out of the first copier's reach.
  other->GetNode()->SetPosition({6.0f, 0.0f, 0.0f});
  Hold(other, {"cup"});
  TapAt(other, 6.0f + BTN_X, BTN_Y);
  EXPECT_TRUE(Copies(other).empty());
  EXPECT_TRUE(Played("sound_error"));
}

TEST_F(CopyingMachineItemTest, TheIndicatorShowsTheLimitAndARemovedCopyFreesIt) {
  // With a limit of 1, a single copy is enough to switch both indicators.
  auto* a = MakeCopier<items::CopyingMachineItem>(1);
  auto* b = MakeCopier<items::CopyingMachineBItem>(1);
  b->GetNode()->SetPosition({6.0f, 0.0f, 0.0f});
  auto shown = [](items::BaseItem* copier, const char* name) { return copier->model->FindChild(name)->IsActiveSelf(); };
  EXPECT_TRUE(shown(a, "Normal"));
  EXPECT_FALSE(shown(a, "Error"));
  EXPECT_TRUE(shown(b, "On"));
  EXPECT_FALSE(shown(b, "Off"));
  Hold(a, {"book_a"});
  Hold(b, {"book_a"});
  TapAt(a, BTN_X, BTN_Y);
  Frames(10);
  Tap(b);
  EXPECT_FALSE(shown(a, "Normal"));
  EXPECT_TRUE(shown(a, "Error"));
  EXPECT_FALSE(shown(b, "On"));
  EXPECT_TRUE(shown(b, "Off"));

  // At the limit a tap on the button is an error and copies nothing.
  Frames(10);
  TapAt(a, BTN_X, BTN_Y);
  EXPECT_EQ(Copies(a).size(), 1u);
  EXPECT_TRUE(Played("sound_error"));

  for (items::BaseItem* copier : {static_cast<items::BaseItem*>(a), static_cast<items::BaseItem*>(b)}) {
    items::BaseItem* copy = scene::Scene::Instance().GetItem(copier->archiveData->createIndexs[0]);
    ASSERT_TRUE(scene::Scene::Instance().RemoveItem(copy, true));
  }
  // The copiers drop the removed index and switch the indicator back within this one frame.
  Frames(1);
  EXPECT_TRUE(Copies(a).empty());
  EXPECT_TRUE(shown(a, "Normal"));
  EXPECT_FALSE(shown(a, "Error"));
  EXPECT_TRUE(shown(b, "On"));
}

}  // namespace
