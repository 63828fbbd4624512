// The stage curtain and its pull rope, and the roller blind: designs dropping in turn, the
// saved design, the rope's pull, and the blind following the finger within its travel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/consts/ItemScriptTypeConst.h"
#include "engine/SpriteRenderer.h"
#include "items/home/CurtainBItem.h"
#include "items/home/CurtainItem.h"
#include "items/home/CurtainRopeItem.h"
#include "tests/items/home/HomeItemTest.h"

namespace {

using hometest::MakeKind;
using hometest::ModelSpec;
using items::CurtainBItem;
using items::CurtainItem;
using items::CurtainRopeItem;

// Works a stage curtain, its rope and a roller blind through taps, drags and elapsed time, then
// checks what they show, where they sit and what they save. The curtain and the rope are made
// separately and never linked by the test, so a tap on the rope has to reach the curtain through
// the scene. The checks depend on timing: the clock is advanced in steps that land inside the
// pull, in the middle of the drop and after its end. The blind shares the fixture but takes its
// travel from two marker nodes made in its own test.
class CurtainItemTest : public hometest::HomeItemTest {
 protected:
  // A curtain with the designs d0, d1, d2 under "Curtain"; the model shows "authored".
  CurtainItem* MakeCurtain(int32_t saved) {
    ModelSpec spec;
    spec.children = {"Curtain/0", "Curtain/1", "Curtain/2"};
    auto kind = MakeKind("curtain", [](scene::ItemData& k) { k.scriptType = core::ItemScriptTypeConst::CURTAIN; });
    auto dress = [](engine::Node* root) {
      engine::Node* model = root->FindChild("Model");
      model->GetComponent<engine::SpriteRenderer>()->SetSprite(playtest::MakeSprite("authored"));
      engine::Node* layer = model->FindChild("Curtain");
      layer->AddComponent<engine::SpriteRenderer>();
      // The layer's authored height is the measure of its drop: the check halfway expects 4.35 and
      // the one at the end 8.7 again.
      layer->SetLocalPosition({0.0f, 8.7f, 0.0f});
      for (int32_t i = 0; i < 3; ++i) {
        layer->GetChild(i)->AddComponent<engine::SpriteRenderer>()->SetSprite(playtest::MakeSprite("d" + std::to_string(i)));
      }
    };
    return Make<CurtainItem>(kind, 0.0f, 0.0f, spec, dress,
                             Saved(kind, 0.0f, 0.0f, [saved](scene::ItemArchiveData& r) { r.state = saved; }));
  }
  CurtainRopeItem* MakeRope() {
    ModelSpec spec;
    spec.children = {"Rope", "Curtain"};
    return Make<CurtainRopeItem>(MakeKind("rope"), 3.0f, 0.0f, spec);
  }
  static std::string Shown(CurtainItem* curtain) { return itemtest::Shown(curtain->model.Get()); }
  static float RopeY(CurtainRopeItem* rope) { return rope->rope->GetLocalPosition().y; }
};

TEST_F(CurtainItemTest, ThreePullsOfThreeDesignsComeBackToTheFirstWhichIsNotSaved) {
  CurtainItem* curtain = MakeCurtain(0);
  CurtainRopeItem* rope = MakeRope();
  EXPECT_EQ(Shown(curtain), "authored");
  const std::vector<std::string> after = {"d1", "d2", "d0"};
  for (const std::string& design : after) {
    Tap(rope);
    // The address of the loop's element less the start of the vector is its index, so the sounds
    // count 1, 2, 3. This works because the loop binds a reference into the vector and not a copy.
    EXPECT_EQ(PlayedCount("sound_curtain"), static_cast<int32_t>(&design - after.data()) + 1);
    Seconds(0.1f);
    EXPECT_NEAR(RopeY(rope), -0.15f, 0.03f);
    Seconds(0.15f);
    // The pull has ended: the next design is dropping, the rope springs back.
    EXPECT_EQ(curtain->anim, CurtainItem::Anim::Down);
    EXPECT_EQ(itemtest::Shown(curtain->curtain.Get()), design);
    Seconds(2.0f);
    EXPECT_NEAR(curtain->curtain->GetLocalPosition().y, 8.7f / 2.0f, 0.2f);
    // If this tap started a pull, its sound would also upset the counts of the following rounds
    // and the total of 3.
    Tap(rope);
    EXPECT_EQ(rope->anim, CurtainRopeItem::Anim::Static) << "no pull while the curtain drops";
    // With the drop over, the new design is on the model itself and the layer is back at its
    // authored height, ready for the next pull.
    Seconds(2.1f);
    EXPECT_EQ(Shown(curtain), design);
    EXPECT_FLOAT_EQ(curtain->curtain->GetLocalPosition().y, 8.7f);
  }
  EXPECT_EQ(curtain->curIndex, 0);
  EXPECT_FALSE(itemtest::Packed(curtain).contains("33"));
  EXPECT_EQ(PlayedCount("sound_curtain"), 3);
}

TEST_F(CurtainItemTest, ASavedDesignIsShownAndOneTheModelLacksShowsTheFirst) {
  struct Case {
    int32_t saved;
    std::string shown;
    int32_t index;
  };
  // A saved 0 leaves the authored sprite alone, while 3, 5 and -1 lie outside the designs 0 to 2
  // and fall back to d0. Both end at index 0 but look different.
  for (const Case& c : {Case{0, "authored", 0}, Case{2, "d2", 2}, Case{3, "d0", 0}, Case{5, "d0", 0},
                        Case{-1, "d0", 0}}) {
    CurtainItem* curtain = MakeCurtain(c.saved);
    EXPECT_EQ(Shown(curtain), c.shown) << c.saved;
    EXPECT_EQ(curtain->curIndex, c.index) << c.saved;
    Forget(curtain);
  }
}

TEST_F(CurtainItemTest, ARopeWithoutACurtainStays) {
  CurtainRopeItem* rope = MakeRope();
  Tap(rope);
  Seconds(0.3f);
  EXPECT_EQ(rope->anim, CurtainRopeItem::Anim::Static);
  EXPECT_FLOAT_EQ(RopeY(rope), 0.0f);
  EXPECT_EQ(PlayedCount("sound_curtain"), 0);
}

TEST_F(CurtainItemTest, TheBlindFollowsTheFingerWithinItsMarkersAndSavesItsHeight) {
  auto kind = MakeKind("blind", [](scene::ItemData& k) { k.scriptType = core::ItemScriptTypeConst::CURTAIN_B; });
  auto markers = [](engine::Node* root) {
    engine::Node::Create("MinY", root)->SetLocalPosition({0.0f, -1.0f, 0.0f});
    engine::Node::Create("MaxY", root)->SetLocalPosition({0.0f, 2.0f, 0.0f});
  };
  auto* blind = Make<CurtainBItem>(kind, 0.0f, 0.0f, ModelSpec{}, markers);
  EXPECT_FLOAT_EQ(blind->model->GetLocalPosition().y, 0.5f) << "authored";
  // An untouched blind packs 0.000 although it stands at 0.5, so the authored height is not what
  // gets saved.
  EXPECT_EQ(itemtest::Packed(blind)["39"], "0.000");

  Down(blind, 0.0f, 0.5f);
  Move(0.0f, 1.25f);
  EXPECT_FLOAT_EQ(blind->model->GetLocalPosition().y, 1.25f);
  EXPECT_FALSE(blind->isDrag);
  // The blind moves by the finger's steps and is held to its markers after each one. Here it stops
  // at 2; the step of -4 down to 5.0 would give -2 and stops at -1; the last step of 0.3333 up
  // gives -0.667.
  Move(0.0f, 9.0f);
  EXPECT_FLOAT_EQ(blind->model->GetLocalPosition().y, 2.0f);
  Move(0.0f, 5.0f);
  EXPECT_FLOAT_EQ(blind->model->GetLocalPosition().y, -1.0f);
  Move(0.0f, 5.3333f);
  Up();
  EXPECT_EQ(itemtest::Packed(blind)["39"], "-0.667");
  EXPECT_TRUE(engine::Audio::GetPlayedSounds().empty()) << "no touch-down sound";

  // The height is stored with three decimals, which is why the reloaded one is compared with a
  // tolerance.
  auto* again = Reload(blind, ModelSpec{}, markers);
  EXPECT_NEAR(again->model->GetLocalPosition().y, -0.667f, 1e-4f);
}

}  // namespace
