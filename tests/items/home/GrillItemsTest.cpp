// The grill and the burner plate: the grilling sound and the smoke while anything lies on
// them, burn time for burnable items only, the grill's smoke slot for each item, the smoke
// kept in front after a depth sort, and silence once the last item is taken off.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/consts/AttributeName.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/ParticleSystem.h"
#include "items/framework/DepthSystem.h"
#include "items/home/BurnItem.h"
#include "items/home/FoodItem.h"
#include "items/home/GrillItem.h"
#include "tests/items/home/CookingTest.h"

namespace {

using hometest::CookingTest;
using items::BaseItem;
using items::BurnItem;
using items::FoodItem;
using items::GrillItem;
using itemtest::ModelSpec;

class GrillTest : public CookingTest {
 protected:
  // A grill at the origin with smoke slots at local x -1, 0 and 1.
  GrillItem* MakeGrill(const std::string& params = "", bool front = false) {
    // The parameter string goes to the cooker's kind unchanged. The test of smoke in front passes
    // "1" and asks for the Front child as well; the others keep both defaults.
    auto kind = Cooker("grill", core::ItemScriptTypeConst::GRILL, params);
    ModelSpec spec = CookerSpec({"Efc1", "Efc2", "Efc3"});
    if (front) spec.children.push_back("Front");
    return Make<GrillItem>(kind, 0.0f, 0.0f, spec, [](engine::Node* root) {
      float x = -1.0f;
      for (const char* slot : {"Model/Efc1", "Model/Efc2", "Model/Efc3"}) {
        root->Find(slot)->SetLocalPosition({x, 0.3f, 0.0f});
        x += 1.0f;
      }
    });
  }
  // The slots keep their default positions, since the burner is expected to smoke from all of them
  // wherever an item lies.
  BurnItem* MakeBurner() {
    auto kind = Cooker("burner", core::ItemScriptTypeConst::BURN, "");
    return Make<BurnItem>(kind, 0.0f, 0.0f, CookerSpec({"Efc1", "Efc2"}));
  }
  // Gives one flag for each effect in list order, so {false, false, true} on a grill means that
  // only the slot at x 1 smokes.
  static std::vector<bool> SmokingSlots(const std::vector<engine::Ref<engine::Node>>& efcs) {
    std::vector<bool> out;
    for (const engine::Ref<engine::Node>& fx : efcs) out.push_back(Smoking(fx.Get()));
    return out;
  }
};

TEST_F(GrillTest, FoodOnTheGrillToastsWhileTheGrillSoundsAndSmokes) {
  GrillItem* grill = MakeGrill();
  FoodItem* bread = MakeFood("bread", 0.0f, true);
  ASSERT_TRUE(PutOn(grill, bread, 0.0f));
  EXPECT_TRUE(Looping("sound_grilling"));
  EXPECT_EQ(grill->state, GrillItem::State::Burn);
  // Six seconds are 360 frames, fewer than the 407 that toasting needs (11 * 37), so the colour
  // must not be reached yet. The wait after this covers the remaining 47 frames.
  Seconds(6.0f);
  EXPECT_FALSE(hometest::SameRgb(bread->bodyColor, FoodItem::TOASTED));
  // Eleven steps of 37 frames each: 6.6 s of burn time on a 60 Hz clock.
  Frames(11 * 37 - 360);
  EXPECT_TRUE(hometest::SameRgb(bread->bodyColor, FoodItem::TOASTED));
  // The grill is still burning here, yet its state must not appear in the saved data.
  EXPECT_FALSE(Packed(grill).contains(core::AttributeName::STATE));
}

TEST_F(GrillTest, ANonBurnableItemSoundsAndSmokesButStaysUnburnt) {
  GrillItem* grill = MakeGrill();
  FoodItem* plate = MakeFood("plate", 0.0f, false);
  ASSERT_TRUE(PutOn(grill, plate, 1.0f));
  // Eight seconds are 480 frames, past the 407 that toast a burnable item, so the white colour
  // cannot be explained by too short a wait.
  Seconds(8.0f);
  EXPECT_TRUE(Looping("sound_grilling"));
  EXPECT_EQ(SmokingSlots(grill->smokeEfcs), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(hometest::SameRgb(plate->bodyColor, {255, 255, 255, 255}));
}

TEST_F(GrillTest, EachItemSmokesTheFirstSlotAtOrRightOfItElseTheLast) {
  struct Case {
    float x;
    std::vector<bool> smoking;
  };
  // An item exactly on a slot uses that slot, as -1.0 does. One at -0.5 skips the slot to its left
  // and takes the one at 0, and one at 3.0 has no slot to its right, so it falls back to the last.
  for (const Case& c : {Case{-1.5f, {true, false, false}}, Case{-1.0f, {true, false, false}},
                        Case{-0.5f, {false, true, false}}, Case{0.0f, {false, true, false}},
                        Case{0.5f, {false, false, true}}, Case{3.0f, {false, false, true}}}) {
    SCOPED_TRACE(c.x);
    GrillItem* grill = MakeGrill();
    FoodItem* piece = MakeFood("bread", 0.0f, true);
    ASSERT_TRUE(PutOn(grill, piece, c.x));
    // The expected slot follows from the item's x, so the placing must not have shifted the piece.
    EXPECT_NEAR(piece->GetLocalPosition().x, c.x, 1e-4f);
    EXPECT_EQ(SmokingSlots(grill->smokeEfcs), c.smoking);
    // The next round puts its grill at the origin again, so this pair is dropped first, the piece
    // before the grill it lies on.
    Forget(piece);
    Forget(grill);
  }
}

TEST_F(GrillTest, TakingTheLastItemOffSilencesTheGrillAndLetsTheSmokeRunOut) {
  GrillItem* grill = MakeGrill();
  FoodItem* left = MakeFood("bread", 0.0f, true);
  FoodItem* right = MakeFood("bread", 0.0f, true);
  ASSERT_TRUE(PutOn(grill, left, -1.0f));
  ASSERT_TRUE(PutOn(grill, right, 1.0f));
  EXPECT_EQ(SmokingSlots(grill->smokeEfcs), (std::vector<bool>{true, false, true}));
  // Slots go quiet one by one: the left item's smoke ends with it, while the sound belongs to the
  // whole grill and lasts until the second item leaves.
  TakeOff(left);
  EXPECT_EQ(SmokingSlots(grill->smokeEfcs), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(Looping("sound_grilling"));
  TakeOff(right);
  EXPECT_EQ(grill->state, GrillItem::State::Normal);
  EXPECT_FALSE(Looping("sound_grilling"));
  EXPECT_EQ(SmokingSlots(grill->smokeEfcs), (std::vector<bool>{false, false, false}));
  // The smoke stays spawned for the next time.
  EXPECT_EQ(EffectsShown(SMOKE), 3);
}

TEST_F(GrillTest, AGrillWithoutSlotsSoundsButShowsNoSmoke) {
  auto kind = Cooker("bare_grill", core::ItemScriptTypeConst::GRILL, "");
  // The empty list leaves the model without any smoke slot. The grill must still accept food and
  // start its sound.
  GrillItem* grill = Make<GrillItem>(kind, 0.0f, 0.0f, CookerSpec({}));
  ASSERT_TRUE(PutOn(grill, MakeFood("bread", 0.0f, true), 0.0f));
  EXPECT_TRUE(Looping("sound_grilling"));
  EXPECT_EQ(EffectsShown(SMOKE), 0);
}

TEST_F(GrillTest, SmokeInFrontStaysInFrontAfterEachDepthSort) {
  GrillItem* grill = MakeGrill("1", true);
  ASSERT_TRUE(PutOn(grill, MakeFood("bread", 0.0f, true), 0.0f));
  // Each round adds an item and sorts again, because sorting can change the front thickness and
  // the slots have to follow it.
  for (int32_t round = 0; round < 2; ++round) {
    ASSERT_TRUE(PutOn(grill, MakeFood("bread", 0.0f, true), 0.5f * static_cast<float>(round)));
    grill->depthSystem->SortBaseNode();
    // Read after the sort, so it uses the current thickness. With a thickness of 0.0006, for
    // example, the slots would have to stand at z -0.00079.
    const float expected = -grill->depthSystem->frontThickness - 0.00019f;
    for (const engine::Ref<engine::Node>& slot : grill->efcTrans) {
      EXPECT_NEAR(slot->GetLocalPosition().z, expected, 1e-7f);
    }
  }
  // Makes sure the thickness is well above zero. Otherwise the fixed offset alone could satisfy
  // the loop above.
  EXPECT_GT(grill->depthSystem->frontThickness, 0.0005f);
}

TEST_F(GrillTest, TheBurnerSmokesEverywhereWhileAnythingLiesOnIt) {
  BurnItem* burner = MakeBurner();
  FoodItem* bread = MakeFood("bread", 0.0f, true);
  FoodItem* plate = MakeFood("plate", 0.0f, false);
  // The items lie on either side of the middle, one burnable and one not. Together they must light
  // both slots, but only the bread may change colour.
  ASSERT_TRUE(PutOn(burner, bread, -0.3f));
  ASSERT_TRUE(PutOn(burner, plate, 0.3f));
  EXPECT_TRUE(Looping("sound_grilling"));
  EXPECT_EQ(SmokingSlots(burner->smokeEfcs), (std::vector<bool>{true, true}));
  Frames(11 * 37);
  EXPECT_TRUE(hometest::SameRgb(bread->bodyColor, FoodItem::TOASTED));
  EXPECT_TRUE(hometest::SameRgb(plate->bodyColor, {255, 255, 255, 255}));
  // The burnable item goes first, so the plate alone has to keep the sound running.
  TakeOff(bread);
  EXPECT_TRUE(Looping("sound_grilling"));
  TakeOff(plate);
  EXPECT_EQ(burner->state, BurnItem::State::Normal);
  EXPECT_FALSE(Looping("sound_grilling"));
  EXPECT_EQ(SmokingSlots(burner->smokeEfcs), (std::vector<bool>{false, false}));
}

}  // namespace
