// The item creators: a dispenser up to its limit, a stack the finger pulls items from with
// its fill level shown, a holder that refills with the kind last put on it, and a stand
// furnished once.
#include "items/play/ItemCreatorItem.h"

#include <gtest/gtest.h>

#include "scene/SceneModel.h"
#include "tests/items/play/PlayItemTest.h"

namespace {

using playtest::MakeKind;

// Checks four kinds of item creator by what they put into the scene and what they keep on record.
// Each test builds a creator with the child nodes it needs, taps it, pulls from it or reloads it,
// and then compares the items reached through its list of created indexes. That list is the shared
// thread: the limit, the fill level and the refill after a load depend on it, while the stand
// leaves it empty and relies on its saved state.
class ItemCreatorItemTest : public playtest::PlayItemTest {
 protected:
  void SetUp() override {
    PlayItemTest::SetUp();
    ASSERT_TRUE(itemtest::AddLoadedModel("apple_a", itemtest::ModelSpec{}));
    for (const char* id : {"apple", "pear"}) {
      scene::SceneModel::Instance().itemConfig.push_back(MakeKind(id, [](scene::ItemData& k) {
        k.model = "apple_a";
        k.canDrag = true;
      }));
    }
  }
  // Gives one entry for each recorded index, null included where the scene finds no item, so the
  // size is the number of records and not of living items.
  static std::vector<items::BaseItem*> Made(const items::BaseItem* creator) {
    std::vector<items::BaseItem*> out;
    for (uint32_t index : creator->archiveData->createIndexs) out.push_back(scene::Scene::Instance().GetItem(index));
    return out;
  }
  // Accepts null, so a failed lookup shows up as a wrong name rather than a crash.
  static std::string KindOf(const items::BaseItem* item) { return item ? item->itemData()->id : std::string("none"); }
};

TEST_F(ItemCreatorItemTest, TheDispenserDropsAnItemBelowItsPointUpToItsLimit) {
  RegisterEffect("efc_puff");
  RegisterEffect("efc_blink_1");
  playtest::ModelSpec spec;
  spec.children = {"CreatePoint"};
  auto* dispenser = Make<play::ItemCreatorItem>(MakeKind("dispenser", [](scene::ItemData& k) {
                                                  k.createIds = {"apple"};
                                                  k.createAmount = 2;
                                                  k.effect = "efc_puff";
                                                }),
                                                3.0f, 0.0f, spec, [](engine::Node* root) {
                                                  // Lifts the point off the model's origin so that the
                                                  // dropped item has a way to fall.
                                                  root->Find("Model/CreatePoint")->SetLocalPosition({0.0f, 1.0f, 0.0f});
                                                });
  Tap(dispenser);
  ASSERT_EQ(Made(dispenser).size(), 1u);
  items::BaseItem* apple = Made(dispenser).front();
  EXPECT_EQ(KindOf(apple), "apple");
  EXPECT_EQ(apple->archiveData->createParentIndex, dispenser->archiveData->index);
  EXPECT_TRUE(Played("sound_explode"));
  EXPECT_EQ(EffectsShown("efc_puff"), 1);
  EXPECT_EQ(EffectsShown("efc_blink_1"), 1);
  // Long enough for the fall to end and for both effects to be gone again, which the checks below
  // rely on.
  Seconds(3.2f);
  // It fell from just below the point to the floor.
  EXPECT_NEAR(apple->GetPosition().x, 3.0f, 1e-3f);
  EXPECT_NEAR(apple->GetPosition().y, FLOOR_Y, 1e-3f);
  EXPECT_EQ(EffectsShown("efc_puff") + EffectsShown("efc_blink_1"), 0);
  Tap(dispenser);
  // The second tap has filled the limit of 2. Its sounds are cleared so that the checks see the
  // refused third tap alone.
  engine::Audio::ClearPlayedSounds();
  Tap(dispenser);
  EXPECT_EQ(Made(dispenser).size(), 2u);
  EXPECT_TRUE(Played("sound_atm_error"));
  EXPECT_FALSE(Played("sound_explode"));
  // Taking one away frees a place.
  scene::Scene::Instance().RemoveItem(apple, true);
  Frames(1);
  EXPECT_EQ(Made(dispenser).size(), 1u);
  Tap(dispenser);
  EXPECT_EQ(Made(dispenser).size(), 2u);
}

TEST_F(ItemCreatorItemTest, TheDispenserWithoutKindsOnlySaysNo) {
  // The amount of 3 leaves room, so the refusal can come only from the empty list of kinds.
  auto* dispenser = Make<play::ItemCreatorItem>(MakeKind("empty", [](scene::ItemData& k) { k.createAmount = 3; }), 0.0f, 0.0f);
  Tap(dispenser);
  EXPECT_TRUE(Played("sound_atm_error"));
  EXPECT_TRUE(Made(dispenser).empty());
}

TEST_F(ItemCreatorItemTest, TheStackShowsItsFillLevelAndTheFingerPullsANewItemInOneGesture) {
  playtest::ModelSpec spec;
  spec.children = {"State/a", "State/b", "State/c", "Platform"};
  auto* stack = Make<play::ItemCreatorBItem>(MakeKind("stack", [](scene::ItemData& k) {
                                               k.createIds = {"apple", "pear"};
                                               k.createAmount = 10;
                                               k.canPlaceTypes = {6666};
                                             }),
                                             0.0f, 0.0f, spec);
  // Three level nodes share an amount of 10: the two gaps between them give 10 / 2 = 5, and the
  // nodes are renamed 0, 5 and 10 to match.
  EXPECT_EQ(stack->step, 5);
  stack->ResetState();
  engine::Node* levels = stack->stateTrans.Get();
  // Joins the names of all active levels, so two levels shown at once would read "510" and fail
  // the comparison as well.
  auto shown = [&] {
    std::string out;
    for (engine::Node* level : levels->GetChildren()) {
      if (level->IsActiveSelf()) out += level->GetName();
    }
    return out;
  };
  EXPECT_EQ(levels->GetChild(0)->GetName(), "0");
  EXPECT_EQ(levels->GetChild(1)->GetName(), "5");
  EXPECT_EQ(levels->GetChild(2)->GetName(), "10");
  EXPECT_EQ(shown(), "10");

  // One press, one move, one lift: a new item leaves the stack.
  Down(stack, 0.2f, 0.5f);
  // The press on the stack has already put a new item under the finger, so the same gesture goes
  // on dragging that item and not the stack.
  items::BaseItem* pulled = finger.selectItem.Get();
  ASSERT_NE(pulled, stack);
  ASSERT_NE(pulled, nullptr);
  EXPECT_TRUE(pulled->isDrag);
  Move(4.0f, 1.0f);
  Frames(30);
  Up();
  Seconds(3.0f);
  EXPECT_NEAR(pulled->GetPosition().x, 4.0f, 0.05f);
  EXPECT_FALSE(pulled->parentItem);
  EXPECT_EQ(Made(stack).size(), 1u);

  struct Case {
    size_t taken;
    const char* level;
  };
  // The level is what remains, rounded up to the next step: 3 taken leaves 7 and shows 10, 5 taken
  // leaves 5 and shows 5, 10 taken shows 0.
  for (const Case& c : {Case{3, "10"}, Case{5, "5"}, Case{10, "0"}}) {
    // Tops up the items already out, one of them from the drag above, so the cases must stay in
    // rising order.
    while (Made(stack).size() < c.taken) {
      Down(stack, 0.0f, 0.5f);
      Up();
      Frames(1);
    }
    EXPECT_EQ(shown(), std::string(c.level)) << c.taken;
  }
  // At the limit the stack is touched as a plain item.
  Down(stack, 0.0f, 0.5f);
  EXPECT_EQ(finger.selectItem.Get(), stack);
  Up();
  EXPECT_EQ(Made(stack).size(), 10u);
  // An item leaving the scene frees a level.
  scene::Scene::Instance().RemoveItem(Made(stack).back(), true);
  Frames(1);
  // Nine are still out, so one remains, and that rounds up to 5.
  EXPECT_EQ(shown(), "5");
}

TEST_F(ItemCreatorItemTest, TheBowlRefillsAfterALoadWithTheLastKindPutOnIt) {
  playtest::ModelSpec spec;
  spec.children = {"Platform"};
  auto kind = MakeKind("bowl", [](scene::ItemData& k) {
    k.scriptType = 250;
    k.canPlaceTypes = {6666};
  });
  auto* bowl = Make<play::ItemCreatorCItem>(kind, 0.0f, 0.0f, spec);
  bowl->ResetState();
  EXPECT_TRUE(bowl->childItems.empty());
  items::BaseItem* pear = scene::Scene::Instance().CreateItem("pear", 0.0f, 1.0f, 0);
  ASSERT_TRUE(bowl->AttachItem(pear, items::DepthType::Front, items::BaseItem::AttachType::Place, true));
  // The bowl has no kinds of its own configured; placing the pear is what teaches it the kind,
  // which is saved so that a load can use it.
  EXPECT_EQ(bowl->createId, "pear");
  EXPECT_EQ(Packed(bowl).value("73", std::string()), "pear");
  // While the pear is still in the scene, a load brings no second one.
  bowl->ReleaseAttachItem(pear);
  bowl = Reload(bowl, spec);
  EXPECT_TRUE(bowl->childItems.empty());
  scene::Scene::Instance().RemoveItem(pear, true);
  Frames(1);
  // The removed pear must be off the record before the next load, since a recorded item still in
  // the scene holds the refill back.
  EXPECT_TRUE(bowl->archiveData->createIndexs.empty());
  bowl = Reload(bowl, spec);
  ASSERT_EQ(bowl->childItems.size(), 1u);
  EXPECT_EQ(KindOf(bowl->childItems.front().Get()), "pear");
  EXPECT_EQ(Made(bowl).size(), 1u);
}

TEST_F(ItemCreatorItemTest, TheStandIsFurnishedOnceAndStaysEmptyAfterItsItemIsThrownAway) {
  playtest::ModelSpec spec;
  spec.children = {"Platform", "CreatePoint"};
  auto kind = MakeKind("stand", [](scene::ItemData& k) {
    k.createIds = {"apple"};
    k.canPlaceTypes = {6666};
    k.placeSortType = 0;
    k.placeType = 0;
  });
  auto* stand = Make<play::ItemCreatorDItem>(kind, 0.0f, 0.0f, spec);
  // Creation alone furnishes the stand, without a tap or a call to ResetState.
  ASSERT_EQ(stand->childItems.size(), 1u);
  items::BaseItem* apple = stand->childItems.front().Get();
  EXPECT_EQ(apple->attachType, items::BaseItem::AttachType::Place);
  EXPECT_EQ(stand->state, play::ItemCreatorDItem::State::State2);
  // The saved state is the mark that the stand has been furnished.
  EXPECT_EQ(Packed(stand).value("33", -1), 1);
  // Not recorded as created.
  EXPECT_TRUE(stand->archiveData->createIndexs.empty());
  stand->ReleaseAttachItem(apple);
  scene::Scene::Instance().RemoveItem(apple, true);
  Frames(1);
  stand = Reload(stand, spec);
  // With no index on record, the saved state is what keeps the load from bringing a second apple.
  EXPECT_TRUE(stand->childItems.empty());
}

}  // namespace
