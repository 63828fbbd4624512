// The sliding part: two seconds to its end and back, the destination saved at once, and the
// ends taken at the first tap by an item made in play.
#include "items/play/ClickMoveItem.h"

#include <gtest/gtest.h>

#include "tests/items/play/PlayItemTest.h"

namespace {

using play::ClickMoveItem;
using playtest::MakeKind;

class ClickMoveItemTest : public playtest::PlayItemTest {
 protected:
  static playtest::ModelSpec Spec() {
    playtest::ModelSpec spec;
    spec.modelPosition = {0.0f, 0.5f, 0.0f};
    spec.children = {"EndPoint"};
    return spec;
  }
  static void Travel(engine::Node* root) {
    root->Find("Model/EndPoint")->SetLocalPosition({0.0f, 1.5f, 0.0f});
  }
  ClickMoveItem* Flag() {
    return Make<ClickMoveItem>(MakeKind("flag"), 1.0f, 0.0f, Spec(), &Travel);
  }
  static float ModelY(const items::BaseItem* item) { return item->model->GetLocalPosition().y; }
};

TEST_F(ClickMoveItemTest, MovesToTheEndInTwoSecondsAndBackOnTheNextTap) {
  ClickMoveItem* flag = Flag();
  flag->ResetState();
  Tap(flag);
  EXPECT_TRUE(Played("sound_btn_1"));
  EXPECT_EQ(flag->curPoint, ClickMoveItem::Point::EndPoint);
  Seconds(1.0f);
  EXPECT_NEAR(ModelY(flag), 0.5f + 0.75f, 0.05f);
  Tap(flag);  // ignored while moving
  Seconds(1.1f);
  EXPECT_NEAR(ModelY(flag), 2.0f, 1e-4f);
  Tap(flag);
  Seconds(2.1f);
  EXPECT_NEAR(ModelY(flag), 0.5f, 1e-4f);
  EXPECT_EQ(flag->curPoint, ClickMoveItem::Point::StartPoint);
}

TEST_F(ClickMoveItemTest, SavedMidwayItShowsAtItsDestinationAfterAReload) {
  ClickMoveItem* flag = Flag();
  flag->ResetState();
  Tap(flag);
  Seconds(0.5f);
  EXPECT_EQ(Packed(flag).value("33", -1), 1);
  ClickMoveItem* again = Reload(flag, Spec(), &Travel);
  EXPECT_NEAR(ModelY(again), 2.0f, 1e-4f);
  EXPECT_FALSE(again->isPlayAnim);
}

TEST_F(ClickMoveItemTest, AnItemMadeInPlayTakesItsEndsAtTheFirstTap) {
  // No reset runs for it: the ends come from where its model rests when first tapped.
  ClickMoveItem* flag = Flag();
  Tap(flag);
  Seconds(2.1f);
  EXPECT_NEAR(ModelY(flag), 2.0f, 1e-4f);
  Tap(flag);
  Seconds(2.1f);
  EXPECT_NEAR(ModelY(flag), 0.5f, 1e-4f);
}

}  // namespace
