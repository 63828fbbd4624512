// Folding chairs and their box, the sleeping bed and the baby bed: folding by the holder,
// sitters refused while folded, a loaded chair refused by the box, the bed's change when
// tapped empty, and a baby bed that always takes one more.
#include <gtest/gtest.h>

#include <string>

#include "scene/Scene.h"
#include "scene/SceneModel.h"
#include "items/home/BabyBedItem.h"
#include "items/home/FlodingChairBoxItem.h"
#include "items/home/FlodingChairItem.h"
#include "items/home/SleepingBedItem.h"
#include "tests/items/home/HomeItemTest.h"

namespace {

using hometest::MakeKind;
using hometest::ModelSpec;
using items::BaseItem;
using items::FlodingChairBoxItem;
using items::FlodingChairItem;

// MakeChair gives this place type to the chair. A holder folds the chair when its canPlaceTypes
// contains the number, at any position in the list.
constexpr int32_t CHAIR_PLACE = 7;

class FurnitureItemsTest : public hometest::HomeItemTest {
 protected:
  // Builds an unfolded chair: Open shows with a 1.0 by 2.0 box, Close is hidden with a box 0.3
  // wide. The two widths differ so that a test can tell from the chair's own collider which
  // picture's box it has taken over.
  FlodingChairItem* MakeChair() {
    ModelSpec spec;
    spec.colliderSize = {1.0f, 2.0f};
    spec.children = {"Open", "Close", "Platform"};
    auto dress = [](engine::Node* root) {
      engine::Node* model = root->FindChild("Model");
      itemtest::AddSizedBox(model->FindChild("Open"), {1.0f, 2.0f});
      // The node's own shift and its box's offset add up: -0.5 + 0.1 = -0.4. That sum is the
      // collider offset the fold test expects, so changing either number here means changing it
      // there too.
      model->FindChild("Close")->SetLocalPosition({0.0f, -0.5f, 0.0f});
      itemtest::AddSizedBox(model->FindChild("Close"), {0.3f, 1.0f}, {0.0f, 0.1f});
      model->FindChild("Close")->SetActive(false);
    };
    return Make<FlodingChairItem>(MakeKind("chair",
                                           [](scene::ItemData& k) {
                                             k.canDrag = true;
                                             k.canSit = true;
                                             k.sitType = 1;
                                             k.placeType = CHAIR_PLACE;
                                             k.canPlaceTypes = {6666};
                                           }),
                                  0.0f, 0.0f, spec, dress);
  }
  // The type parameter lets the box test build a FlodingChairBoxItem from the same setup the fold
  // test uses for a plain BaseItem. The holder stands at x 4, away from the chair at the origin.
  template <class T = BaseItem>
  T* MakeHolder(std::vector<int32_t> placeTypes) {
    ModelSpec spec;
    spec.children = {"Platform"};
    return Make<T>(MakeKind("holder", [&](scene::ItemData& k) { k.canPlaceTypes = placeTypes; }), 4.0f, 0.0f, spec);
  }
  BaseItem* MakeDoll() {
    return Make<BaseItem>(MakeKind("doll", [](scene::ItemData& k) { k.canDrag = true; k.placeType = 1; }), 0.0f, 0.0f);
  }
  // Both pictures are checked, so a chair that shows the two at once, or neither, does not count
  // as folded.
  static bool Folded(FlodingChairItem* chair) {
    return chair->model->FindChild("Close")->IsActiveSelf() && !chair->model->FindChild("Open")->IsActiveSelf();
  }
};

TEST_F(FurnitureItemsTest, AChairFoldsExactlyInAHolderMadeForIt) {
  struct Case {
    std::vector<int32_t> placeTypes;
    bool folded;
  };
  // The list {3, 7} shows that the match need not come first. The other three lists lack 7 and
  // must leave the chair open. Each round makes a fresh chair and holder, so no state carries over
  // from the case before.
  for (const Case& c : {Case{{CHAIR_PLACE}, true}, Case{{3, CHAIR_PLACE}, true}, Case{{6666}, false}, Case{{0}, false},
                        Case{{1}, false}}) {
    FlodingChairItem* chair = MakeChair();
    BaseItem* holder = MakeHolder(c.placeTypes);
    // AttachItem is called directly and must succeed even where the holder's list lacks the
    // chair's type. Otherwise the unfolded cases could not be reached.
    ASSERT_TRUE(holder->AttachItem(chair, items::DepthType::Front, BaseItem::AttachType::Place, true));
    EXPECT_EQ(chair->state == FlodingChairItem::State::Close, c.folded) << c.placeTypes.front();
    EXPECT_EQ(Folded(chair), c.folded);
    EXPECT_FLOAT_EQ(chair->coll->GetSize().x, c.folded ? 0.3f : 1.0f);
    if (c.folded) {
      EXPECT_FLOAT_EQ(chair->coll->GetOffset().y, -0.4f) << "the box where the folded picture sits";
    }
    EXPECT_EQ(chair->CanSit(MakeDoll()), !c.folded) << "a folded chair seats nobody";

    // The release also runs for the cases that never folded, so the checks below show as well that
    // taking out an open chair leaves it open.
    holder->ReleaseAttachItem(chair);
    EXPECT_EQ(chair->state, FlodingChairItem::State::Open) << "taken out, it unfolds";
    EXPECT_FALSE(Folded(chair));
    EXPECT_FLOAT_EQ(chair->coll->GetSize().x, 1.0f);
    EXPECT_TRUE(chair->CanSit(MakeDoll()));
  }
}

TEST_F(FurnitureItemsTest, TheBoxRefusesAChairThatCarriesSomeone) {
  // One box and one chair serve all the checks. Only the doll on the chair changes between them,
  // so the refusal and the renewed acceptance can come from nothing else.
  auto* box = MakeHolder<FlodingChairBoxItem>({CHAIR_PLACE});
  FlodingChairItem* chair = MakeChair();
  EXPECT_TRUE(box->CanPlaceItem(chair));
  BaseItem* doll = MakeDoll();
  ASSERT_TRUE(chair->AttachItem(doll, items::DepthType::Front, BaseItem::AttachType::Place, true));
  EXPECT_FALSE(box->CanPlaceItem(chair));
  // The doll's place type is 1 and the box lists only 7, so the added rule about loaded chairs has
  // not replaced the ordinary type check.
  EXPECT_FALSE(box->CanPlaceItem(MakeDoll())) << "its place types still hold";
  chair->ReleaseAttachItem(doll);
  EXPECT_TRUE(box->CanPlaceItem(chair));
}

TEST_F(FurnitureItemsTest, ASleepingBedTappedEmptyBecomesItsOtherFormAndFallsToTheFloor) {
  // The bed names its successor only by id in changeIds, so the kind has to be in itemConfig and
  // its model loaded before the tap. Of the two ids listed, the first is the one expected.
  auto rolled = MakeKind("bedroll01", [](scene::ItemData& k) { k.model = "bedroll"; k.canDrag = true; });
  scene::SceneModel::Instance().itemConfig.push_back(rolled);
  ASSERT_TRUE(itemtest::AddLoadedModel("bedroll", ModelSpec{}));
  ModelSpec spec;
  spec.children = {"Platform"};
  auto* bed = Make<items::SleepingBedItem>(MakeKind("bed01",
                                                    [](scene::ItemData& k) {
                                                      k.canPlaceTypes = {6666};
                                                      k.changeIds = {"bedroll01", "other"};
                                                    }),
                                           1.0f, 1.0f, spec);
  // The index is read while the bed still exists. The new item must appear under the same index,
  // which is how the test finds it after the change.
  const uint32_t index = bed->archiveData->index;
  // The reference turns false once the bed is gone, so the test can ask about its life without
  // touching the raw pointer, which must not be used after the second tap.
  engine::Ref<BaseItem> old(bed);
  BaseItem* doll = MakeDoll();
  ASSERT_TRUE(bed->AttachItem(doll, items::DepthType::Front, BaseItem::AttachType::Place, true));
  Tap(bed);
  Frames(1);
  ASSERT_TRUE(old) << "a bed with someone on it stays";
  EXPECT_EQ(scene::Scene::Instance().GetItem(index), bed);

  bed->ReleaseAttachItem(doll);
  Tap(bed);
  Frames(1);
  EXPECT_FALSE(old);
  BaseItem* changed = scene::Scene::Instance().GetItem(index);
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(changed->itemData()->id, "bedroll01");
  // The bed stood at y 1, so its successor has to fall. Two seconds give it time to land, and x
  // must still be 1.
  Seconds(2.0f);
  EXPECT_NEAR(changed->GetPosition().y, FLOOR_Y, 1e-3f);
  EXPECT_NEAR(changed->GetPosition().x, 1.0f, 1e-3f);
}

TEST_F(FurnitureItemsTest, ABabyBedAlwaysLetsACharacterLieDown) {
  // Both items share one kind and differ only in class, so the differing answers come from
  // BabyBedItem and not from the configuration.
  auto kind = MakeKind("cot");
  auto* plain = Make<BaseItem>(kind, 0.0f, 0.0f);
  auto* cot = Make<items::BabyBedItem>(kind, 2.0f, 0.0f);
  EXPECT_FALSE(plain->CanLie());
  EXPECT_TRUE(cot->CanLie());
}

}  // namespace
