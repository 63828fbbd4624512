// The refrigerator, the dish and the dishwasher: the fridge's doors and colliders by state,
// taps during a door animation, a loaded open fridge; dishes on dishes; the dishwasher's
// sparkle after opening only.
#include <gtest/gtest.h>

#include "items/home/DishItem.h"
#include "items/home/DishWasherItem.h"
#include "items/home/RefrigeratorItem.h"
#include "tests/items/home/HomeItemTest.h"

namespace {

using hometest::MakeKind;
using hometest::ModelSpec;
using items::BaseItem;
using items::RefrigeratorItem;
using State = items::RefrigeratorItem::State;

// With doors 2.4 wide, the left one spans -2.5 to -0.1 and the right one 0.1 to 2.5 in the model.
// That leaves a gap of 0.2 around x 0, where the magnet sits and where the taps beside the doors
// are aimed.
constexpr float LEFT_DOOR_X = -1.3f;
constexpr float RIGHT_DOOR_X = 1.3f;
// Four frames of 0.05 s: the door swings in 0.2 s.
constexpr int32_t DOOR_FRAMES = 4;

class KitchenFurnitureTest : public hometest::HomeItemTest {
 protected:
  // The saved value becomes the state in the record the fridge is made from: 0 is closed, 1 left
  // open and 2 right open.
  RefrigeratorItem* MakeFridge(int32_t saved = 0) {
    auto kind = MakeKind("fridge", [](scene::ItemData& k) { k.canPlaceTypes = {6666}; });
    ModelSpec spec;
    spec.colliderSize = {5.34f, 1.49f};
    spec.children = {"LeftDoor", "RightDoor", "Magnet", "Platform", "Front/Anim/LeftAnim", "Front/Anim/RightAnim"};
    return Make<RefrigeratorItem>(
        kind, 0.0f, 0.0f, spec,
        [](engine::Node* root) {
          engine::Node* model = root->FindChild("Model");
          for (auto [name, x] : {std::pair{"LeftDoor", LEFT_DOOR_X}, std::pair{"RightDoor", RIGHT_DOOR_X}}) {
            model->FindChild(name)->SetLocalPosition({x, 0.0f, 0.0f});
            itemtest::AddSizedBox(model->FindChild(name), {2.4f, 1.4f});
          }
          engine::Node* magnet = model->FindChild("Magnet");
          magnet->SetLayer(core::LayerConst::ITEM_CHECK_AREA);
          magnet->SetLocalPosition({0.0f, 0.6f, 0.0f});
          itemtest::AddSizedBox(magnet, {0.1f, 0.1f});
          // The shelf starts disabled and with a size no state uses, so the enabled shelf that
          // ExpectShapes looks for must be the fridge's own work.
          itemtest::AddSizedBox(model->FindChild("Platform"), {1.0f, 0.1f})->SetEnabled(false);
          for (const char* anim : {"Front/Anim/LeftAnim", "Front/Anim/RightAnim"}) {
            // Four steps need five pictures, numbered 0 to 4. A fully open door therefore rests on
            // frame DOOR_FRAMES and a shut one on frame 0.
            playtest::AddFrameAnimation(model->Find(anim), playtest::MakeFrames(DOOR_FRAMES + 1), 0.05f);
          }
        },
        Record(kind, [saved](scene::ItemArchiveData& r) { r.state = saved; }));
  }
  static engine::BoxCollider2D* Shelf(RefrigeratorItem* f) {
    return f->model->FindChild("Platform")->GetComponent<engine::BoxCollider2D>();
  }
  static engine::Node* AnimNode(RefrigeratorItem* f, const char* name) { return f->model->Find(std::string("Front/Anim/") + name); }
  // The fridge's box, the shelf and which door picture shows, for a state.
  void ExpectShapes(RefrigeratorItem* f, State state) {
    struct Row {
      engine::Vector2 offset;
      engine::Vector2 size;
      bool shelf;
      engine::Vector2 shelfOffset;
    };
    // An open door splits the front in two. With the left one open, the fridge's box covers about
    // -0.25 to 2.67 and the shelf about -2.58 to 0.34. With the right one open, the two offsets
    // trade places. Closed, a single box 5.34 wide covers it all.
    const Row row = state == State::LeftOpen    ? Row{{1.21f, -0.2f}, {2.91f, 1.49f}, true, {-1.12f, -0.2f}}
                    : state == State::RightOpen ? Row{{-1.12f, -0.2f}, {2.94f, 1.49f}, true, {1.21f, -0.2f}}
                                                : Row{{0.0f, -0.2f}, {5.34f, 1.49f}, false, {}};
    EXPECT_EQ(f->state, state);
    EXPECT_EQ(f->coll->GetOffset(), row.offset);
    EXPECT_EQ(f->coll->GetSize(), row.size);
    EXPECT_EQ(Shelf(f)->IsEnabled(), row.shelf);
    // A disabled shelf is not measured, so its leftover offset and size while the fridge is closed
    // do not matter.
    if (row.shelf) {
      EXPECT_EQ(Shelf(f)->GetOffset(), row.shelfOffset);
      EXPECT_EQ(Shelf(f)->GetSize(), row.size);
    }
  }
};

TEST_F(KitchenFurnitureTest, TheFridgeOpensTheTappedDoorAndEitherDoorClosesIt) {
  RefrigeratorItem* fridge = MakeFridge();
  // MakeFridge puts only the magnet on this layer, so the door's layer must have been set by the
  // fridge itself.
  EXPECT_EQ(fridge->leftDoor->GetLayer(), core::LayerConst::ITEM_CHECK_AREA);
  TapAt(fridge, LEFT_DOOR_X, 0.5f);
  ExpectShapes(fridge, State::LeftOpen);
  EXPECT_TRUE(Played("sound_refrigerator_open"));
  EXPECT_TRUE(AnimNode(fridge, "LeftAnim")->IsActiveSelf());
  EXPECT_FALSE(AnimNode(fridge, "RightAnim")->IsActiveSelf());
  // The packed value under this key follows the open door: 1 for the left, 2 for the right. It is
  // left out when the fridge is closed.
  EXPECT_EQ(Packed(fridge)["33"], 1);
  // A tap while the door swings does nothing.
  TapAt(fridge, RIGHT_DOOR_X, 0.5f);
  EXPECT_FALSE(Played("sound_refrigerator_close"));
  ExpectShapes(fridge, State::LeftOpen);
  // Twenty frames are about 0.33 s, longer than the 0.2 s swing, so the next tap is no longer
  // ignored.
  Frames(20);
  EXPECT_EQ(fridge->leftAnim->curFrame, DOOR_FRAMES);

  // The right door of an open fridge closes the left one; the right one stays shut.
  TapAt(fridge, RIGHT_DOOR_X, 0.5f);
  ExpectShapes(fridge, State::Close);
  EXPECT_TRUE(Played("sound_refrigerator_close"));
  // Closing plays the left door's own animation back to frame 0, even though the tap was on the
  // right door.
  EXPECT_TRUE(fridge->leftAnim->isPlaying);
  EXPECT_FALSE(fridge->rightAnim->isPlaying);
  EXPECT_FALSE(Packed(fridge).contains("33"));
  Frames(20);
  EXPECT_EQ(fridge->leftAnim->curFrame, 0);

  // The same spot that closed the fridge a moment ago now opens the right door, because the fridge
  // is shut and its animation has ended.
  TapAt(fridge, RIGHT_DOOR_X, 0.5f);
  ExpectShapes(fridge, State::RightOpen);
  EXPECT_TRUE(AnimNode(fridge, "RightAnim")->IsActiveSelf());
  EXPECT_FALSE(AnimNode(fridge, "LeftAnim")->IsActiveSelf());
  EXPECT_EQ(Packed(fridge)["33"], 2);
}

TEST_F(KitchenFurnitureTest, ATapBesideTheDoorsOnlyRefreshesTheShapesAndALoadedOpenFridgeStandsOpen) {
  RefrigeratorItem* fridge = MakeFridge();
  // A wrong size is planted on purpose. ExpectShapes can pass only if the tap has set the collider
  // again, although the state stays closed.
  fridge->coll->SetSize({1.0f, 1.0f});
  TapAt(fridge, 0.0f, 1.1f);
  ExpectShapes(fridge, State::Close);
  EXPECT_FALSE(Played("sound_refrigerator_open"));
  // Nothing under the finger: nothing at all.
  fridge->coll->SetSize({1.0f, 1.0f});
  Frames(10);
  TapAt(fridge, 0.0f, 1.4f);
  // The planted size must survive this time, which shows that the tap did not reach the code that
  // refreshes the shapes.
  EXPECT_EQ(fridge->coll->GetSize(), engine::Vector2(1.0f, 1.0f));

  // No frames pass between making this fridge and the checks, so the right door must already stand
  // on its last picture instead of swinging open.
  RefrigeratorItem* loaded = MakeFridge(2);
  ExpectShapes(loaded, State::RightOpen);
  EXPECT_EQ(loaded->rightAnim->curFrame, DOOR_FRAMES);
  EXPECT_FALSE(loaded->rightAnim->isPlaying);
  EXPECT_FALSE(AnimNode(loaded, "LeftAnim")->IsActiveSelf());
  EXPECT_FLOAT_EQ(loaded->animTrans->GetLocalPosition().z, -0.00001f);
}

TEST_F(KitchenFurnitureTest, ADishTakesAnotherDishOnlyWhileItHoldsNothing) {
  const auto dishKind = MakeKind("plate", [](scene::ItemData& k) {
    k.scriptType = core::ItemScriptTypeConst::DISH;
    k.canPlaceTypes = {6666};
    k.placeType = 1;
  });
  ModelSpec spec;
  spec.children = {"Platform"};
  const auto shelf = [](engine::Node* root) { itemtest::AddSizedBox(root->Find("Model/Platform"), {0.8f, 0.1f}); };
  auto* lower = Make<items::DishItem>(dishKind, 0.0f, 0.0f, spec, shelf);
  auto* upper = Make<items::DishItem>(dishKind, 3.0f, 0.0f, spec, shelf);
  BaseItem* bread = MakeThing("bread", 6.0f, 0.0f);
  EXPECT_TRUE(lower->CanPlaceOnPlatform(upper));
  // The dish is tried empty first and then with bread on it. The load changes only the answer for
  // another dish: the apple is still welcome, so the dish does not count as full.
  ASSERT_TRUE(lower->AttachItem(bread, items::DepthType::Ahead, BaseItem::AttachType::Place, true));
  EXPECT_FALSE(lower->CanPlaceOnPlatform(upper));
  EXPECT_TRUE(lower->CanPlaceOnPlatform(MakeThing("apple", 9.0f, 0.0f)));
  // Only the receiving dish's load counts. The empty upper dish accepts the lower one although
  // that still carries the bread.
  EXPECT_TRUE(upper->CanPlaceOnPlatform(lower));
}

TEST_F(KitchenFurnitureTest, TheDishwasherSparklesWhenItHasOpenedAndNotWhenItClosesOrLoadsOpen) {
  RegisterEffect("efc_blink_1");
  auto kind = MakeKind("dishwasher");
  ModelSpec spec;
  spec.children = {"Front", "Open", "Close"};
  const auto dress = [](engine::Node* root) {
    engine::Node* model = root->FindChild("Model");
    playtest::AddFrameAnimation(model->FindChild("Front"), playtest::MakeFrames(DOOR_FRAMES + 1), 0.05f);
    itemtest::AddSizedBox(model->FindChild("Open"), {1.0f, 1.5f});
    itemtest::AddSizedBox(model->FindChild("Close"), {1.0f, 1.0f});
  };
  auto* washer = Make<items::DishWasherItem>(kind, 0.0f, 0.0f, spec, dress);
  washer->ResetState();
  Tap(washer);
  // Three frames after the tap the 0.2 s door animation is still running, so the sparkle must not
  // have sounded yet. The next twenty frames take it past the end.
  Frames(3);
  EXPECT_FALSE(Played("sound_blink"));
  Frames(20);
  EXPECT_EQ(washer->state, items::ContainerItem::State::Open);
  EXPECT_EQ(PlayedCount("sound_blink"), 1);
  const std::vector<engine::Vector3> shown = itemtest::EffectsShown("efc_blink_1");
  ASSERT_EQ(shown.size(), 1u);
  // The sparkle is expected half a unit above the washer's own position.
  EXPECT_NEAR(shown.front().y, washer->GetPosition().y + 0.5f, 1e-4f);
  Frames(30);
  Tap(washer);
  Frames(30);
  EXPECT_EQ(washer->state, items::ContainerItem::State::Close);
  // The count is still the one from opening, so closing has added no second sparkle.
  EXPECT_EQ(PlayedCount("sound_blink"), 1);

  // The first washer's blink is still on record and would make the last check fail, so the list is
  // emptied before the loaded one is made.
  engine::Audio::ClearPlayedSounds();
  auto* loaded = Make<items::DishWasherItem>(kind, 4.0f, 0.0f, spec, dress,
                                             Record(kind, [](scene::ItemArchiveData& r) { r.state = 1; }));
  loaded->ResetState();
  // The wait is longer than a full door swing, so a sparkle that came late after loading would be
  // caught too.
  Frames(30);
  EXPECT_EQ(loaded->state, items::ContainerItem::State::Open);
  EXPECT_FALSE(Played("sound_blink"));
}

}  // namespace
