// The gliding model: one second between where it rests and "EndPoint", the position saved,
// and the points taken at the first tap by an item made in play.
#include "items/play/QuicklyTouchChangePosItem.h"

#include <gtest/gtest.h>

#include "tests/items/play/PlayItemTest.h"

namespace {

using play::QuicklyTouchChangePosItem;
using playtest::MakeKind;

class QuicklyTouchChangePosItemTest : public playtest::PlayItemTest {
 protected:
  static playtest::ModelSpec Spec() {
    playtest::ModelSpec spec;
    spec.children = {"EndPoint"};
    return spec;
  }
  static void Far(engine::Node* root) { root->Find("Model/EndPoint")->SetLocalPosition({3.0f, 1.0f, 0.0f}); }
  QuicklyTouchChangePosItem* Glider() {
    return Make<QuicklyTouchChangePosItem>(MakeKind("glider"), 2.0f, 0.0f, Spec(), &Far);
  }
  static engine::Vector2 ModelAt(const items::BaseItem* item) {
    const engine::Vector3 p = item->model->GetPosition();
    return {p.x, p.y};
  }
};

TEST_F(QuicklyTouchChangePosItemTest, GlidesToTheEndPointInOneSecondAndIsLoadedThere) {
  QuicklyTouchChangePosItem* glider = Glider();
  glider->ResetState();
  Tap(glider);
  Seconds(0.5f);
  EXPECT_NEAR(ModelAt(glider).x, 2.0f + 1.5f, 0.05f);
  Seconds(0.6f);
  EXPECT_NEAR(ModelAt(glider).x, 5.0f, 1e-4f);
  EXPECT_NEAR(ModelAt(glider).y, 1.5f, 1e-4f);
  glider = Reload(glider, Spec(), &Far);
  EXPECT_EQ(glider->state, QuicklyTouchChangePosItem::State::EndPoint);
  EXPECT_NEAR(ModelAt(glider).x, 5.0f, 1e-4f);
}

TEST_F(QuicklyTouchChangePosItemTest, AnItemMadeInPlayTakesItsPointsAtTheFirstTap) {
  QuicklyTouchChangePosItem* glider = Glider();
  Tap(glider);
  Seconds(1.1f);
  // Not world (0, 0): the end point where it is now.
  EXPECT_NEAR(ModelAt(glider).x, 5.0f, 1e-4f);
  Tap(glider);
  Seconds(1.1f);
  EXPECT_NEAR(ModelAt(glider).x, 2.0f, 1e-4f);
  EXPECT_NEAR(ModelAt(glider).y, 0.5f, 1e-4f);
}

}  // namespace
