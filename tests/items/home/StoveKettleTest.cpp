// The gas stoves: the tap toggling flame and burning sound, the knob's half-second turn that
// ignores taps, a saved burning stove restored with its knob at once, the glow's swing. The
// kettle: the nearest cup on its left that can take more fills with its colour, a cup on its
// right never, and it falls silent when let go over a cup.
#include <gtest/gtest.h>

#include "core/consts/ItemScriptTypeConst.h"
#include "items/home/GasStoveItem.h"
#include "items/home/KettleItem.h"
#include "tests/items/home/HomeItemTest.h"
#include "tests/items/home/WithBody.h"

namespace {

using hometest::HomeItemTest;
using items::ClickShowItem;
using items::CupItem;
using items::GasStoveBItem;
using items::GasStoveItem;
using items::KettleItem;
using itemtest::MakeKind;
using itemtest::ModelSpec;

// Both stove kinds carry this name as their drag sound and the tests look it up as the looping
// sound, so the two sides cannot drift apart.
constexpr const char* FIRE_SOUND = "sound_gas_stove";

// Covers two stoves that share the flame and the looping sound. One turns a knob between 0 and 90
// degrees, the other swings the alpha of a light sprite.
class StoveTest : public HomeItemTest {
 protected:
  // The script parameter names the child to switch on and off. The same word "Flame" stands in
  // both model specs and in FlameShown, so renaming it means changing all of them.
  static std::shared_ptr<scene::ItemData> StoveKind(const std::string& id, int32_t scriptType) {
    return MakeKind(id, [&](scene::ItemData& k) {
      k.scriptType = scriptType;
      k.scriptParams = "Flame";
      k.dragSound = {FIRE_SOUND};
    });
  }
  // The saved value becomes the state of the item's record: 0 loads a stove that is off, 1 one
  // that is burning.
  GasStoveItem* MakeKnobStove(int32_t saved = 0) {
    auto kind = StoveKind("stove", core::ItemScriptTypeConst::GAS_STOVE);
    ModelSpec spec;
    spec.children = {"Flame", "Button"};
    return Make<GasStoveItem>(kind, 0.0f, 0.0f, spec, {}, Record(kind, [&](scene::ItemArchiveData& r) { r.state = saved; }));
  }
  GasStoveBItem* MakeGlowStove() {
    auto kind = StoveKind("glow_stove", core::ItemScriptTypeConst::GAS_STOVE_B);
    ModelSpec spec;
    spec.children = {"Flame", "Light"};
    return Make<GasStoveBItem>(kind, 0.0f, 0.0f, spec, [](engine::Node* root) {
      // The glow test reads its alpha through lightSprite, so the Light child needs a renderer.
      root->Find("Model/Light")->AddComponent<engine::SpriteRenderer>();
    });
  }
  static bool FlameShown(const items::BaseItem* stove) { return stove->model->FindChild("Flame")->IsActiveSelf(); }
  static float Knob(const GasStoveItem* stove) { return LocalZ(stove->button.Get()); }
};

TEST_F(StoveTest, ATapLightsTheStoveAndTurnsTheKnobInHalfASecondIgnoringTapsMeanwhile) {
  GasStoveItem* stove = MakeKnobStove();
  EXPECT_FALSE(Looping(FIRE_SOUND));
  Tap(stove);
  EXPECT_EQ(stove->state, ClickShowItem::State::Show);
  EXPECT_TRUE(FlameShown(stove));
  EXPECT_TRUE(Looping(FIRE_SOUND));
  EXPECT_EQ(PlayedCount("sound_btn_1"), 1);
  // 0.2 of the 0.5 seconds is 40 percent of the turn, 36 degrees at an even speed. The bounds of
  // 20 and 70 only prove that the knob is under way, neither still at rest nor already at its end.
  Seconds(0.2f);
  const float midway = Knob(stove);
  EXPECT_GT(midway, 20.0f);
  EXPECT_LT(midway, 70.0f);

  // If this tap got through, the state would go back to Hide and the button sound would count 2.
  Tap(stove);
  EXPECT_EQ(stove->state, ClickShowItem::State::Show);
  EXPECT_EQ(PlayedCount("sound_btn_1"), 1);
  // 0.2 and 0.4 seconds add up to 0.6, just past the half second, so the knob has come to rest and
  // the next tap counts again.
  Seconds(0.4f);
  EXPECT_NEAR(Knob(stove), 90.0f, 1e-3f);
  EXPECT_FALSE(stove->isPlayAnim);

  Tap(stove);
  EXPECT_EQ(stove->state, ClickShowItem::State::Hide);
  EXPECT_FALSE(FlameShown(stove));
  EXPECT_FALSE(Looping(FIRE_SOUND));
  Seconds(0.6f);
  EXPECT_NEAR(Knob(stove), 0.0f, 1e-3f);
  // The packed state sits under the key "33". The fallback of -1 makes a missing key fail instead
  // of passing for a saved 0.
  EXPECT_EQ(Packed(stove).value("33", -1), 0);
}

TEST_F(StoveTest, ASavedBurningStoveLoadsWithFlameSoundAndKnobAtNinety) {
  // No time passes between making the stove and the checks, so a knob that turned its way to 90
  // degrees would still be near 0 and fail.
  GasStoveItem* stove = MakeKnobStove(1);
  EXPECT_EQ(stove->state, ClickShowItem::State::Show);
  EXPECT_TRUE(FlameShown(stove));
  EXPECT_TRUE(Looping(FIRE_SOUND));
  EXPECT_NEAR(Knob(stove), 90.0f, 1e-3f);
  EXPECT_FALSE(stove->isPlayAnim);
}

TEST_F(StoveTest, TheGlowSwingsBetweenFourTenthsAndFullInTwoSecondsWhileLit) {
  GasStoveBItem* stove = MakeGlowStove();
  Tap(stove);
  ASSERT_EQ(stove->state, ClickShowItem::State::Show);
  EXPECT_TRUE(Looping(FIRE_SOUND));
  struct Step {
    float after;
    float alpha;
  };
  // Each wait counts from the step before, so the readings fall at 1, 2, 3 and 4 seconds. Starting
  // from 0.4 the alpha gains 0.3 a second, reaches 1.0 after two seconds and takes two more to
  // come back to 0.4.
  for (const Step& s : {Step{1.0f, 0.7f}, Step{1.0f, 1.0f}, Step{1.0f, 0.7f}, Step{1.0f, 0.4f}}) {
    Seconds(s.after);
    EXPECT_NEAR(stove->lightSprite->GetColor().a, s.alpha, 0.02f);
  }
  Tap(stove);
  EXPECT_FALSE(Looping(FIRE_SOUND));
  // The alpha at which the glow stops is left open. What counts is that it no longer changes,
  // hence the exact comparison half a second later.
  const float off = stove->lightSprite->GetColor().a;
  Seconds(0.5f);
  EXPECT_EQ(stove->lightSprite->GetColor().a, off);
}

class KettleTest : public HomeItemTest {
 protected:
  static constexpr engine::Color32 TEA{200, 120, 40, 255};

  KettleItem* MakeKettle(float x, float y) {
    auto kind = MakeKind("kettle", [](scene::ItemData& k) {
      k.scriptType = core::ItemScriptTypeConst::KETTLE;
      k.canDrag = true;
      k.placeType = 1;
      k.bodyColor = TEA;
    });
    ModelSpec spec;
    // The collider is 2.4 wide, enough for a kettle at x 0 to touch cups at -1.0, -0.4 and 0.6 at
    // the same time.
    spec.colliderSize = {2.4f, 1.0f};
    return hometest::WithBody(Make<KettleItem>(kind, x, y, spec));
  }
};

TEST_F(KettleTest, TheNearerCupOnTheLeftFillsFirstThenTheOtherAndOneOnTheRightNever) {
  CupItem* far = MakeCup(-1.0f);
  CupItem* near = MakeCup(-0.4f);
  CupItem* right = MakeCup(0.6f);
  // Lowered straight onto the cups, so the one on the right never lies on its left.
  KettleItem* kettle = MakeKettle(0.0f, 4.0f);
  CarryTo(kettle, 0.0f, 0.0f);
  // The cup on the right is among the targets too. Touching the kettle is therefore not enough to
  // be filled; the side is judged when the cup to pour into is chosen.
  ASSERT_EQ(kettle->targetItems.size(), 3u);
  EXPECT_TRUE(Looping("sound_fruit_machine"));
  EXPECT_GT(near->fillAmount, 0.0f);
  EXPECT_EQ(far->fillAmount, 0.0f);
  EXPECT_NEAR(hometest::Degrees(kettle->curAngle), 45.0f, 1.0f);

  // The kettle is not moved again. Once the near cup is full it goes on to the far one by itself,
  // which is why the far cup already holds something here.
  Seconds(2.0f);
  EXPECT_TRUE(near->isFull());
  EXPECT_GT(far->fillAmount, 0.0f);
  Seconds(2.5f);
  EXPECT_TRUE(far->isFull());
  EXPECT_EQ(right->fillAmount, 0.0f);
  // Only full cups and one on the right are left: upright again.
  EXPECT_NEAR(hometest::Degrees(kettle->curAngle), 0.0f, 1.0f);
  // The drink takes the kettle's colour.
  EXPECT_LT(Liquid(near).b, 100);
  // The tea has red 200 and blue 40, so these loose bounds tell it from a pale or bluish drink
  // without asking for the exact mix.
  EXPECT_GT(Liquid(near).r, 150);
}

TEST_F(KettleTest, AFullCupIsNeverTakenOn) {
  CupItem* cup = MakeCup(-0.4f);
  // The cup is filled before the kettle comes in from x 6, so it is already full at the first
  // contact.
  cup->SetFillAmount(1.0f);
  KettleItem* kettle = MakeKettle(6.0f, 0.0f);
  CarryTo(kettle, 0.0f, 0.0f);
  EXPECT_TRUE(kettle->targetItems.empty());
  EXPECT_FALSE(Looping("sound_fruit_machine"));
}

TEST_F(KettleTest, LetGoOverACupTheKettleFallsSilent) {
  CupItem* cup = MakeCup(-0.4f);
  KettleItem* kettle = MakeKettle(6.0f, 0.0f);
  CarryTo(kettle, 0.0f, 0.0f);
  ASSERT_TRUE(Looping("sound_fruit_machine"));
  Up();
  Frames(2);
  EXPECT_TRUE(kettle->targetItems.empty());
  EXPECT_FALSE(Looping("sound_fruit_machine"));
  // The level is read after the release has taken effect and must stay exactly the same for a
  // second, so even a trickle would fail.
  const float filled = cup->fillAmount;
  Seconds(1.0f);
  EXPECT_EQ(cup->fillAmount, filled);
  EXPECT_FALSE(Looping("sound_fruit_machine"));
}

}  // namespace
