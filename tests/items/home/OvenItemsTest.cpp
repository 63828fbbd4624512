// The oven baking exactly while closed with items in (also after a load), and the bread
// maker's three-second bake at two and a half times the rate, its lift and its saved
// completion.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/consts/AttributeName.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "items/home/BreakMakerItem.h"
#include "items/home/FoodItem.h"
#include "items/home/OvenItem.h"
#include "tests/items/home/CookingTest.h"

namespace {

using hometest::BurnProbe;
using hometest::CookingTest;
using items::BaseItem;
using items::BreakMakerItem;
using items::FoodItem;
using items::OvenItem;
using itemtest::AddSizedBox;

class OvenTest : public CookingTest {
 protected:
  // The door's state goes in through the record and takes effect with the reset, the way a loaded
  // oven gets it.
  OvenItem* MakeOven(items::ContainerItem::State state) {
    auto kind = Cooker("oven", core::ItemScriptTypeConst::OVEN, "");
    auto record = Record(kind, [&](scene::ItemArchiveData& r) { r.state = static_cast<int32_t>(state); });
    OvenItem* oven = Make<OvenItem>(
        kind, 0.0f, 0.0f, CookerSpec({"Open", "Close", "Front", "Efc"}),
        [](engine::Node* root) {
          AddSizedBox(root->Find("Model/Open"), {3.0f, 1.4f});
          AddSizedBox(root->Find("Model/Close"), {3.0f, 1.0f});
        },
        record);
    oven->ResetState();
    return oven;
  }
  // This overload hides the base class's function of the same name, so the call inside has to name
  // the base class.
  static bool Smoking(const OvenItem* oven) { return CookingTest::Smoking(oven->smokeEfc.Get()); }
};

TEST_F(OvenTest, FoodBakesExactlyWhileTheDoorIsClosed) {
  OvenItem* oven = MakeOven(items::ContainerItem::State::Open);
  FoodItem* bread = MakeFood("bread", 0.0f, true);
  ASSERT_TRUE(PutOn(oven, bread, 0.0f));
  // Longer than the bake further down, which toasts the bread in under 7 s. White bread here
  // therefore shows that the open door stopped the baking, not that time was short.
  Seconds(8.0f);
  EXPECT_FALSE(oven->isBurn);
  EXPECT_FALSE(Looping("sound_grilling"));
  EXPECT_TRUE(hometest::SameRgb(bread->bodyColor, {255, 255, 255, 255}));

  Tap(oven);
  ASSERT_EQ(oven->state, items::ContainerItem::State::Close);
  EXPECT_TRUE(Looping("sound_grilling"));
  EXPECT_TRUE(Smoking(oven));
  // 407 frames, about 6.8 s at 60 frames a second, after which the bread must have its toasted
  // colour.
  Frames(11 * 37);
  EXPECT_TRUE(hometest::SameRgb(bread->bodyColor, FoodItem::TOASTED));

  Tap(oven);
  ASSERT_EQ(oven->state, items::ContainerItem::State::Open);
  EXPECT_FALSE(Looping("sound_grilling"));
  EXPECT_FALSE(Smoking(oven));
}

TEST_F(OvenTest, ClosingAnEmptyOvenDoesNotBake) {
  OvenItem* oven = MakeOven(items::ContainerItem::State::Open);
  // Closing the door is not enough to bake: the oven needs food inside too, so neither the loop
  // nor the smoke may start.
  Tap(oven);
  ASSERT_EQ(oven->state, items::ContainerItem::State::Close);
  EXPECT_FALSE(oven->isBurn);
  EXPECT_FALSE(Looping("sound_grilling"));
  EXPECT_EQ(EffectsShown(SMOKE), 0);
}

TEST_F(OvenTest, AClosedOvenWithFoodBakesOnLoadAndWhatIsPutInThenStartsBurning) {
  auto kind = Cooker("oven", core::ItemScriptTypeConst::OVEN, "");
  // Built without a record, the oven starts closed. The bake after the reset relies on that.
  OvenItem* oven = Make<OvenItem>(kind, 0.0f, 0.0f, CookerSpec({"Open", "Close", "Efc"}), [](engine::Node* root) {
    AddSizedBox(root->Find("Model/Open"), {3.0f, 1.4f});
    AddSizedBox(root->Find("Model/Close"), {3.0f, 1.0f});
  });
  // The scene attaches the saved children first, then resets every item.
  BurnProbe* first = MakeProbe("bun", true);
  ASSERT_TRUE(oven->AttachItem(first, items::DepthType::Front, BaseItem::AttachType::Place, true));
  // Attaching the food does not start the bake by itself. The reset that follows does, once the
  // children are in place.
  EXPECT_FALSE(oven->isBurn);
  oven->ResetState();
  EXPECT_TRUE(oven->isBurn);
  EXPECT_TRUE(Looping("sound_grilling"));
  EXPECT_TRUE(Smoking(oven));
  Seconds(1.0f);
  // The oven bakes at the plain rate, one second of burning for each second. The slack of 0.02 is
  // a little more than one frame.
  EXPECT_NEAR(first->burnTime, 1.0f, 0.02f);

  BurnProbe* second = MakeProbe("bun", true);
  ASSERT_TRUE(PutOn(oven, second, 0.5f));
  // Food put into an oven that is already baking is told to start burning. The first item was
  // there when the bake began on loading and gets no such call, though its burn time does grow.
  EXPECT_EQ(second->startBurns, 1);
  EXPECT_EQ(first->startBurns, 0);
}

class BreakMakerTest : public CookingTest {
 protected:
  // A saved state of 0 is a maker that has not finished, and 1 is one whose bread is completed.
  BreakMakerItem* MakeBreadMaker(int32_t savedState = 0) {
    auto kind = Cooker("bread_maker", core::ItemScriptTypeConst::BREAD_MAKER, "");
    auto record = Record(kind, [&](scene::ItemArchiveData& r) { r.state = savedState; });
    return Make<BreakMakerItem>(kind, 0.0f, 0.0f, CookerSpec({"Efc"}), {}, record);
  }
  static bool Smoking(const BreakMakerItem* maker) { return CookingTest::Smoking(maker->smokeEfc.Get()); }
};

TEST_F(BreakMakerTest, BreadBakesThreeSecondsAtTwoAndAHalfTimesTheRateThenLiftsUp) {
  BreakMakerItem* maker = MakeBreadMaker();
  BurnProbe* bun = MakeProbe("bun", true);
  FoodItem* bread = MakeFood("bread", 0.0f, true);
  ASSERT_TRUE(PutOn(maker, bun, 0.0f));
  // Two items bake together: the probe measures the burn time, and the real food shows the colour.
  ASSERT_TRUE(PutOn(maker, bread, 0.0f));
  EXPECT_TRUE(Played("sound_break_maker_1"));
  EXPECT_EQ(bun->startBurns, 1);
  EXPECT_TRUE(Smoking(maker));

  // The checks at 2.9 s and 3.05 s close in on the three-second mark from both sides.
  Seconds(2.9f);
  EXPECT_EQ(maker->breakState, BreakMakerItem::BreakState::Static);
  EXPECT_FALSE(Played("sound_break_maker_2"));
  Seconds(0.15f);
  EXPECT_EQ(maker->breakState, BreakMakerItem::BreakState::Completed);
  EXPECT_TRUE(Played("sound_break_maker_2"));
  // Three seconds at 2.5 times the rate make 7.5. One frame at that rate is about 0.04, which the
  // slack covers.
  EXPECT_NEAR(bun->burnTime, 7.5f, 0.05f);
  EXPECT_TRUE(hometest::SameRgb(bread->bodyColor, FoodItem::TOASTED));

  Seconds(0.25f);
  EXPECT_NEAR(bun->GetLocalPosition().y, 0.3f, 1e-4f);
  EXPECT_NEAR(bread->GetLocalPosition().y, 0.3f, 1e-4f);
  // Once the bread is completed, further time must add no burning and no second sound, even with
  // the bread still inside.
  Seconds(2.0f);
  EXPECT_NEAR(bun->burnTime, 7.5f, 0.05f);
  EXPECT_EQ(PlayedCount("sound_break_maker_2"), 1);
  // The smoke goes on until the bread is taken out.
  EXPECT_TRUE(Smoking(maker));
  // The default of -1 keeps a missing key from passing for a saved state.
  EXPECT_EQ(Packed(maker).value(core::AttributeName::STATE, -1), 1);
}

TEST_F(BreakMakerTest, ANonBurnableItemStartsNeitherSmokeNorBake) {
  BreakMakerItem* maker = MakeBreadMaker();
  ASSERT_TRUE(PutOn(maker, MakeProbe("spoon", false), 0.0f));
  Seconds(4.0f);
  EXPECT_FALSE(maker->isBurn);
  EXPECT_EQ(maker->breakState, BreakMakerItem::BreakState::Static);
  EXPECT_FALSE(Played("sound_break_maker_1"));
  EXPECT_FALSE(Played("sound_break_maker_2"));
  EXPECT_EQ(EffectsShown(SMOKE), 0);
}

TEST_F(BreakMakerTest, ALoadedCompletedBreadStandsUpAtOnceAndIsNotBakedAgain) {
  BreakMakerItem* maker = MakeBreadMaker(1);
  BurnProbe* bun = MakeProbe("bun", true);
  ASSERT_TRUE(maker->AttachItem(bun, items::DepthType::Front, BaseItem::AttachType::Place, true));
  // Read right after the attach with no time run: a finished bread is put at its raised height
  // directly, without the lift's movement.
  EXPECT_NEAR(bun->GetLocalPosition().y, 0.3f, 1e-4f);
  Seconds(4.0f);
  // Compared exactly, because not even one frame of burning may have been added.
  EXPECT_EQ(bun->burnTime, 0.0f);
  EXPECT_FALSE(Played("sound_break_maker_2"));
  EXPECT_EQ(maker->breakState, BreakMakerItem::BreakState::Completed);
}

TEST_F(BreakMakerTest, TakingTheBreadOutResetsAndPuttingItBackBakesAgain) {
  BreakMakerItem* maker = MakeBreadMaker();
  BurnProbe* bun = MakeProbe("bun", true);
  ASSERT_TRUE(PutOn(maker, bun, 0.0f));
  Seconds(3.5f);
  ASSERT_EQ(maker->breakState, BreakMakerItem::BreakState::Completed);
  TakeOff(bun);
  EXPECT_EQ(maker->breakState, BreakMakerItem::BreakState::Static);
  EXPECT_FALSE(maker->isBurn);
  EXPECT_FALSE(Smoking(maker));
  // Passes both when the key is absent and when it holds another number. What matters is that a
  // save no longer says completed.
  EXPECT_FALSE(Packed(maker).value(core::AttributeName::STATE, -1) == 1);
  ASSERT_TRUE(PutOn(maker, bun, 0.0f));
  EXPECT_TRUE(Smoking(maker));
  // The second bake must take its full three seconds again, so nothing of the first one's time may
  // be left over.
  Seconds(2.9f);
  EXPECT_EQ(maker->breakState, BreakMakerItem::BreakState::Static);
  Seconds(0.15f);
  EXPECT_EQ(maker->breakState, BreakMakerItem::BreakState::Completed);
  EXPECT_EQ(PlayedCount("sound_break_maker_2"), 2);
}

}  // namespace
