// Food: pieces stacking on a pile in the scene or in a hand (not on a plate), changing kind on
// a double tap, in stacking and after a high fall, darkening on a cooker down the whole pile,
// and the tint's keys in the record.
#include "items/home/FoodItem.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/ItemTypeConst.h"
#include "scene/ItemFactory.h"
#include "scene/SceneModel.h"
#include "tests/items/framework/ItemClassTest.h"

namespace {

using items::BaseItem;
using items::FoodItem;
using itemtest::MakeKind;
using itemtest::ModelSpec;

// Stacks, taps, drops and burns pieces of food in a scene and checks the kind, parent, tint and
// record they end with. A piece that changes kind gives way to another item under the same scene
// index, so the tests note the index and look the item up again. For this the fixture installs the
// factory below, which makes a FoodItem for food kinds and a plain item for the rest, loads one
// shared model and registers the kinds that pieces turn into. DropOn is the common gesture: carry
// a piece over another, let go and wait a second.
BaseItem* FoodFactory(engine::Node* node, const scene::ItemData& data) {
  if (data.scriptType == core::ItemScriptTypeConst::FOOD) return node->AddComponent<FoodItem>();
  return node->AddComponent<BaseItem>();
}

class FoodItemTest : public itemtest::ItemClassTest {
 protected:
  void SetUp() override {
    ItemClassTest::SetUp();
    // The installed factory outlives a single test, so the earlier one is kept here and put back
    // in TearDown; otherwise later tests would go on building their items with this one.
    previous = scene::ItemFactory::Installed();
    scene::ItemFactory::Install(&FoodFactory);
    ASSERT_TRUE(itemtest::AddLoadedModel("slice", Spec()));
    for (const char* id : {"toast", "cheese_melted"}) {
      // The kinds that bread and cheese turn into have to be in the configuration to be found by
      // id. Their own change lists are empty, so a changed piece has nothing further to turn into.
      scene::SceneModel::Instance().itemConfig.push_back(Kind(id, {}, true));
    }
  }
  void TearDown() override {
    scene::ItemFactory::Install(previous);
    ItemClassTest::TearDown();
  }
  static ModelSpec Spec() {
    ModelSpec spec;
    spec.colliderSize = {0.8f, 0.3f};
    spec.modelPosition = {0.0f, 0.15f, 0.0f};
    spec.children = {"StackPoint"};
    return spec;
  }
  static std::shared_ptr<scene::ItemData> Kind(const std::string& id, std::vector<std::string> changeIds, bool stacks,
                                               const std::string& params = "") {
    // An empty changeIds gives a piece that keeps its kind in whatever happens to it, and a type
    // of 0 one that does not stack. A params of "1" marks the piece to change after a high fall.
    return MakeKind(id, [&](scene::ItemData& k) {
      k.model = "slice";
      k.scriptType = core::ItemScriptTypeConst::FOOD;
      k.type = stacks ? core::ItemTypeConst::STACK_FOOD : 0;
      k.canDrag = true;
      k.canTouch = true;
      k.canBurn = true;
      k.changeIds = std::move(changeIds);
      k.scriptParams = params;
    });
  }
  FoodItem* Food(std::shared_ptr<scene::ItemData> kind, float x, float y = FLOOR_Y) {
    FoodItem* food = Add<FoodItem>(std::move(kind), x, y, Spec());
    // The model sits 0.15 above the item's origin and the stack point another 0.15 above the
    // model, so a stacked piece lies 0.3 higher than the one beneath, the height of the collider.
    food->GetStackPoint()->SetLocalPosition({0.0f, 0.15f, 0.0f});
    return food;
  }
  // Carries `food` over `target` and lets it go there.
  void DropOn(BaseItem* food, BaseItem* target) {
    const engine::Vector3 at = target->GetPosition();
    // Letting go 0.1 above the target's origin keeps the drop far below the 1.4 that a marked
    // piece needs to change by falling.
    DragTo(food, at.x, at.y + 0.1f);
    Up();
    Frames(60);
  }
  // A missing item reads as "none", so a failed lookup shows up as a mismatch of kinds and not as
  // a crash.
  static std::string KindOf(const BaseItem* item) { return item && item->itemData() ? item->itemData()->id : "none"; }
  static BaseItem* ItemAt(uint32_t index) { return scene::Scene::Instance().GetItem(index); }

  scene::ItemFactory::Function previous = nullptr;
};

TEST_F(FoodItemTest, APieceStacksOnAPileInTheSceneOrInAHandButNotOnAPlateOrOnACoveredPiece) {
  struct Case {
    const char* under;
    bool stacks;
    // Stacked somewhere: a covered piece passes the new one on to the piece on top.
    bool stacksAtAll;
  };
  for (const Case& c : {Case{"floor", true, true}, Case{"hand", true, true}, Case{"plate", false, false},
                        Case{"covered", false, true}}) {
    SCOPED_TRACE(c.under);
    FoodItem* bottom = Food(Kind("bread", {}, true), 3.0f);
    BaseItem* holder = nullptr;
    FoodItem* cover = nullptr;
    if (std::string(c.under) == "plate" || std::string(c.under) == "hand") {
      auto holderKind = MakeKind(c.under, [&](scene::ItemData& k) {
        // The script type makes the holder a hand; the plate keeps the default and holds the bread
        // by Place. Stacking on the bread thus depends on what holds it.
        if (std::string(c.under) == "hand") k.scriptType = core::ItemScriptTypeConst::CHARACTER;
      });
      holder = Add(holderKind, 3.0f, FLOOR_Y, ModelSpec{});
      const auto type = std::string(c.under) == "hand" ? BaseItem::AttachType::LeftHandTake : BaseItem::AttachType::Place;
      ASSERT_TRUE(holder->AttachItem(bottom, items::DepthType::Front, type, true));
    }
    if (std::string(c.under) == "covered") {
      cover = Food(Kind("bread", {}, true), 3.0f);
      ASSERT_TRUE(bottom->AttachItem(cover, items::DepthType::Front, BaseItem::AttachType::StackUp, true));
    }
    FoodItem* top = Food(Kind("cheese", {}, true), 6.0f);
    engine::Audio::ClearPlayedSounds();
    DropOn(top, bottom);
    EXPECT_EQ(top->parentItem.Get() == bottom, c.stacks);
    EXPECT_EQ(Played("sound_explode"), c.stacksAtAll);
    if (cover) {
      EXPECT_EQ(top->parentItem.Get(), cover);
    }
    if (c.stacks) {
      EXPECT_EQ(top->attachType, BaseItem::AttachType::StackUp);
      EXPECT_EQ(top->GetNode()->GetParent(), bottom->GetStackPoint());
      EXPECT_NEAR(top->GetPosition().y, bottom->GetStackPoint()->GetPosition().y, 1e-3f);
    }
    scene::Scene::Instance().items.clear();
    // Goes from the top of the pile down to the holder, so no piece is destroyed along with its
    // parent before its own turn.
    for (BaseItem* item : {static_cast<BaseItem*>(top), static_cast<BaseItem*>(cover), static_cast<BaseItem*>(bottom), holder}) {
      if (item) item->DestroySelf();
    }
    Frames(1);
  }
}

TEST_F(FoodItemTest, FoodThatDoesNotStackFallsAsUsual) {
  FoodItem* bottom = Food(Kind("bread", {}, true), 3.0f);
  FoodItem* apple = Food(Kind("apple", {}, false), 6.0f);
  DropOn(apple, bottom);
  EXPECT_FALSE(apple->parentItem);
  // The apple passes the bread by and comes to rest on the floor below the point where it was let
  // go.
  EXPECT_NEAR(apple->GetPosition().y, FLOOR_Y, 1e-3f);
}

TEST_F(FoodItemTest, StackingChangesBothPiecesAndAHandTakesItsChangedPieceBack) {
  FoodItem* bottom = Food(Kind("bread", {"toast"}, true), 3.0f);
  BaseItem* hand = Add(MakeKind("child", [](scene::ItemData& k) { k.scriptType = core::ItemScriptTypeConst::CHARACTER; }),
                       3.0f, FLOOR_Y, ModelSpec{});
  ASSERT_TRUE(hand->AttachItem(bottom, items::DepthType::Ahead, BaseItem::AttachType::RightHandTake, true));
  FoodItem* top = Food(Kind("cheese", {"cheese_melted"}, true), 6.0f);
  const uint32_t bottomIndex = bottom->archiveData->index;
  const uint32_t topIndex = top->archiveData->index;
  // Taken before the drop, because bottom and top must not be used once the pieces have changed. A
  // Ref reads as false after its object is destroyed, which the end of the test relies on.
  const engine::Ref<FoodItem> oldBottom(bottom);
  const engine::Ref<FoodItem> oldTop(top);
  DropOn(top, bottom);
  BaseItem* toast = ItemAt(bottomIndex);
  BaseItem* melted = ItemAt(topIndex);
  EXPECT_EQ(KindOf(toast), "toast");
  EXPECT_EQ(KindOf(melted), "cheese_melted");
  ASSERT_NE(toast, nullptr);
  // The whole chain is rebuilt around the new items: the hand holds the toast in the same way as
  // it held the bread, and the toast carries the melted cheese.
  EXPECT_EQ(toast->parentItem.Get(), hand);
  EXPECT_EQ(toast->attachType, BaseItem::AttachType::RightHandTake);
  EXPECT_EQ(melted->parentItem.Get(), toast);
  EXPECT_EQ(melted->attachType, BaseItem::AttachType::StackUp);
  // The old pieces are gone.
  EXPECT_FALSE(oldBottom);
  EXPECT_FALSE(oldTop);
}

TEST_F(FoodItemTest, ADoubleTapChangesAPieceThatCarriesNothing) {
  FoodItem* bread = Food(Kind("bread", {"toast"}, true), 3.0f);
  FoodItem* cheese = Food(Kind("cheese", {"cheese_melted"}, true), 3.0f);
  ASSERT_TRUE(bread->AttachItem(cheese, items::DepthType::Front, BaseItem::AttachType::StackUp, true));
  const uint32_t breadIndex = bread->archiveData->index;
  // The bread has a kind to change into, but it carries the cheese, so two taps leave it as it is.
  Tap(bread);
  Tap(bread);
  Frames(2);
  EXPECT_EQ(KindOf(ItemAt(breadIndex)), "bread");

  const uint32_t cheeseIndex = cheese->archiveData->index;
  // Off the pile and 5 units away, the cheese can be tapped by itself and has nothing on it.
  bread->ReleaseAttachItem(cheese);
  cheese->SetPosition(8.0f, FLOOR_Y);
  engine::Audio::ClearPlayedSounds();
  Tap(cheese);
  Tap(cheese);
  Frames(60);
  BaseItem* melted = ItemAt(cheeseIndex);
  EXPECT_EQ(KindOf(melted), "cheese_melted");
  EXPECT_TRUE(Played("sound_explode"));
  // The new piece takes the place of the old one and stays on the floor.
  EXPECT_NEAR(melted->GetPosition().x, 8.0f, 0.05f);
  EXPECT_NEAR(melted->GetPosition().y, FLOOR_Y, 1e-3f);
}

TEST_F(FoodItemTest, APieceMarkedToChangeChangesOnlyAfterAFallOfMoreThanOnePointFour) {
  struct Case {
    float height;
    const char* params;
    const char* becomes;
  };
  // The limit itself is not enough: 1.4 leaves the cheese as it is and 1.41 changes it. The third
  // piece falls far enough but lacks the mark "1" in its parameters.
  for (const Case& c : {Case{1.4f, "1", "cheese"}, Case{1.41f, "1", "cheese_melted"}, Case{2.0f, "", "cheese"}}) {
    SCOPED_TRACE(std::to_string(c.height) + " params " + c.params);
    FoodItem* cheese = Food(Kind("cheese", {"cheese_melted"}, true, c.params), 3.0f);
    const uint32_t index = cheese->archiveData->index;
    // The piece has to be in hand first, or the Up below would not be a letting go.
    DragTo(cheese, 3.0f, 0.0f);
    // Let go exactly this high above the floor it falls to.
    cheese->SetPosition(3.0f, FLOOR_Y + c.height);
    Up();
    Seconds(3.0f);
    BaseItem* now = ItemAt(index);
    EXPECT_EQ(KindOf(now), c.becomes);
    ASSERT_NE(now, nullptr);
    EXPECT_NEAR(now->GetPosition().y, FLOOR_Y, 1e-3f);
    scene::Scene::Instance().items.clear();
    now->DestroySelf();
    Frames(1);
  }
}

TEST_F(FoodItemTest, BurningDarkensInElevenStepsDownThePileAndStops) {
  FoodItem* bread = Food(Kind("bread", {}, true), 3.0f);
  FoodItem* cheese = Food(Kind("cheese", {}, true), 3.0f);
  ASSERT_TRUE(bread->AttachItem(cheese, items::DepthType::Front, BaseItem::AttachType::StackUp, true));
  // Burning is started and fed on the bottom piece alone, so the cheese can darken only through
  // the pile.
  bread->StartBurn();
  struct Step {
    int32_t steps;
    engine::Color32 tint;
  };
  int32_t done = 0;
  // A step takes 6 from green and 9 from blue, so ten steps give 195 and 165. The eleventh would
  // give 189 and 156 but stops at 190 and 160, and four more change nothing.
  for (const Step& s : {Step{1, {255, 249, 246, 255}}, Step{10, {255, 195, 165, 255}}, Step{11, {255, 190, 160, 255}},
                        Step{15, {255, 190, 160, 255}}}) {
    // One step per 0.6 s of burn time, fed in frames.
    for (; done < s.steps; ++done) {
      // 37 frames are about 0.617 s, just over one step. Even if the excess were carried over,
      // fifteen rounds would add up to 0.25 s, too little for an extra step.
      for (int32_t f = 0; f < 37; ++f) bread->Burn(1.0f / 60.0f);
    }
    for (FoodItem* food : {bread, cheese}) {
      EXPECT_EQ(food->bodyColor.g, s.tint.g) << s.steps;
      EXPECT_EQ(food->bodyColor.b, s.tint.b) << s.steps;
      EXPECT_EQ(food->modelSprite->GetColor().g, engine::Color(s.tint).g) << s.steps;
    }
  }
}

TEST_F(FoodItemTest, OnlyATintedPieceSavesItsColourAndATintWithAZeroChannelIsIgnored) {
  FoodItem* bread = Food(Kind("bread", {}, true), 3.0f);
  nlohmann::ordered_json white;
  bread->PackData(white);
  EXPECT_FALSE(white.contains("27") || white.contains("28") || white.contains("29"));
  bread->SetColor({255, 190, 160, 255});
  nlohmann::ordered_json toasted;
  bread->PackData(toasted);
  // The keys "27", "28" and "29" hold red, green and blue, and are written once the colour is no
  // longer white.
  EXPECT_EQ(toasted.value("27", -1), 255);
  EXPECT_EQ(toasted.value("28", -1), 190);
  EXPECT_EQ(toasted.value("29", -1), 160);

  for (const engine::Color32 saved : {engine::Color32{255, 190, 160, 255}, engine::Color32{255, 0, 160, 255}}) {
    auto record = BaseItem::CreateBasicData(bread->archiveData->itemData, 0, 0.0f, 0.0f, false);
    record->bodyColor = saved;
    engine::Node* root = BuildModel("bread", Spec());
    auto* loaded = root->AddComponent<FoodItem>();
    loaded->Init(record);
    // The second record has a green of 0. Its tint is dropped and the piece stays white, so green
    // reads 255 and not 0.
    EXPECT_EQ(loaded->bodyColor.g, saved.g != 0 ? 190 : 255);
  }
}

TEST_F(FoodItemTest, ChocolateIsFoodByItsConfigurationAlone) {
  // Being edible is the one thing set here; the kind names no script type and no change list.
  auto kind = MakeKind("chocolate", [](scene::ItemData& k) { k.canEat = true; });
  auto* chocolate = MakeItem<items::ChocolateFoodItem>(kind);
  EXPECT_TRUE(chocolate->CanEat());
  nlohmann::ordered_json record;
  chocolate->PackData(record);
  // Chocolate has no state of its own to save under this key.
  EXPECT_FALSE(record.contains("33"));
}

}  // namespace
