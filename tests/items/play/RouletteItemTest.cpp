// The roulette: the deal of gift icons, the four stages of a run on the test clock, the box
// holding its gift, blanks, unknown gifts and the gift limit.
#include "items/play/RouletteItem.h"

#include <set>

#include <gtest/gtest.h>

#include "scene/SceneModel.h"
#include "tests/core/CoreTest.h"
#include "tests/items/play/PlayItemTest.h"

namespace {

using playtest::MakeKind;
using Roulette = play::RouletteItem;
using Stage = play::RouletteItem::AnimStage;

class RouletteItemTest : public playtest::PlayItemTest {
 protected:
  void SetUp() override {
    PlayItemTest::SetUp();
    // A fatal failure here makes GoogleTest skip the test body, so no run starts without the
    // models of its gifts and its box.
    ASSERT_TRUE(itemtest::AddLoadedModel("gift_a", itemtest::ModelSpec{}));
    ASSERT_TRUE(itemtest::AddLoadedModel("box_a", itemtest::ModelSpec{}));
    // The gifts and the box are created from their ids, so their kinds must be in the scene's
    // configuration.
    auto& config = scene::SceneModel::Instance().itemConfig;
    for (int32_t i = 0; i < 10; ++i) {
      config.push_back(MakeKind("g" + std::to_string(i), [](scene::ItemData& k) { k.model = "gift_a"; }));
    }
    config.push_back(MakeKind("box", [](scene::ItemData& k) { k.model = "box_a"; }));
    RegisterEffect("efc_explode_1");
    RegisterEffect("efc_blink_1");
  }

  // A roulette with `pointCount` points (odd ones blank) and gift sprites g0.. (`giftCount`).
  Roulette* MakeRoulette(int32_t pointCount = 16, int32_t giftCount = 10, int32_t createAmount = 3,
                         std::vector<std::string> createIds = {"g0", "g1", "g2", "g3", "g4", "g5", "g6", "g7", "g8",
                                                               "g9"}) {
    // "Points/P0/Sprite" and its followers create the point as well as the icon below it. The
    // points stand in the order they are listed, so a point's index is its number.
    itemtest::ModelSpec spec;
    spec.children = {"Btns/Down", "Btns/Up", "Lamp", "CreatePoint"};
    for (int32_t i = 0; i < pointCount; ++i) spec.children.push_back("Points/P" + std::to_string(i) + "/Sprite");
    auto kind = MakeKind("roulette", [&](scene::ItemData& k) {
      k.createIds = createIds;
      k.changeIds = {"box"};
      // The most gifts that may be out at one time; at the limit a press is refused.
      k.createAmount = createAmount;
      k.placeSortType = 0;
      k.placeAttachType = 0;
    });
    return Make<Roulette>(kind, 0.0f, 0.0f, spec, [giftCount](engine::Node* root) {
      engine::Node* model = root->Find("Model");
      std::vector<std::string> gifts;
      for (int32_t i = 0; i < giftCount; ++i) gifts.push_back("g" + std::to_string(i));
      // The sprites bear the gifts' ids. The name of the icon under the stopped lamp is what tells
      // which gift is to be made.
      model->AddComponent<core::SpriteAssets>()->data = playtest::MakeAtlas(gifts);
      playtest::AddFrameAnimation(model->Find("Lamp"), playtest::MakeFrames(3), 0.05f);
      model->Find("CreatePoint")->SetLocalPosition({0.5f, 1.0f, 0.0f});
      int32_t i = 0;
      for (engine::Node* point : model->Find("Points")->GetChildren()) {
        point->AddComponent<engine::SpriteRenderer>();
        auto* icon = point->Find("Sprite")->AddComponent<engine::SpriteRenderer>();
        // Odd points get the blank here, before the item is set up. Even ones start without a
        // sprite and are left for the deal to fill.
        if (i++ % 2 == 1) icon->SetSprite(playtest::MakeSprite("roulette_blank"));
      }
    });
  }

  static std::string IconAt(Roulette* roulette, size_t point) {
    // "none" covers both a missing renderer and a renderer without a sprite, as on an even point
    // that was dealt nothing.
    const engine::SpriteRenderer* icon = roulette->pointSprites[point].iconRender.Get();
    return icon && icon->GetSprite() ? icon->GetSprite()->name : "none";
  }
  static std::set<std::string> EvenIcons(Roulette* roulette) {
    // Being a set, it merges equal names: a size of 8 for 8 even points means that no gift appears
    // twice.
    std::set<std::string> out;
    for (size_t i = 0; i < roulette->pointSprites.size(); i += 2) out.insert(IconAt(roulette, i));
    return out;
  }

  // Presses the machine and fixes where the run stops.
  void Start(Roulette* roulette, int32_t target) {
    // The press starts the run, and the stop is fixed after it, in place of the one the machine
    // has chosen. The button stays held until the test calls Up().
    Down(roulette, 0.0f, 0.5f);
    roulette->targetPointIndex = roulette->stopPointIndex = target;
  }
  // Frames until the run leaves `stage`; the seconds it took.
  float RunStage(Roulette* roulette, Stage stage, float limit = 20.0f) {
    int32_t frames = 0;
    // The limit of 20 s, or 1200 frames, ends the loop if a stage hangs. If the run isn't in
    // `stage` to begin with, no frame passes and the result is 0, so the stages must be asked for
    // in their order.
    while (roulette->animStage == stage && frames < static_cast<int32_t>(limit * 60.0f)) {
      Frames(1);
      ++frames;
    }
    return static_cast<float>(frames) / 60.0f;
  }
  static std::vector<items::BaseItem*> Gifts(const Roulette* roulette) {
    std::vector<items::BaseItem*> out;
    // The record lists the gifts and not the boxes they come in.
    for (uint32_t index : roulette->archiveData->createIndexs) out.push_back(scene::Scene::Instance().GetItem(index));
    return out;
  }
};

TEST_F(RouletteItemTest, EightDifferentGiftsAreDealtToTheEvenPointsAtSetUpAndAfterEachRun) {
  Roulette* roulette = MakeRoulette();
  // Sixteen points have eight even ones, and ten sprites are enough to give them all a different
  // gift.
  EXPECT_EQ(EvenIcons(roulette).size(), 8u);
  EXPECT_FALSE(EvenIcons(roulette).contains("none"));
  for (size_t i = 1; i < 16; i += 2) EXPECT_EQ(IconAt(roulette, i), "roulette_blank");
  Start(roulette, 3);
  Up();
  RunStage(roulette, Stage::Stage1);
  RunStage(roulette, Stage::Stage2);
  RunStage(roulette, Stage::Stage3);
  RunStage(roulette, Stage::Stage4);
  EXPECT_EQ(roulette->anim, Roulette::Anim::None);
  // The end of the run deals again; the eight gifts are still all different and the blank at point
  // 3 is untouched.
  EXPECT_EQ(EvenIcons(roulette).size(), 8u);
  EXPECT_EQ(IconAt(roulette, 3), "roulette_blank");
}

TEST_F(RouletteItemTest, ARunSpeedsUpRunsFastSlowsDownBlinksAndGivesABoxHoldingItsGift) {
  Roulette* roulette = MakeRoulette();
  // The name must be read before the run, because the icons are dealt anew when it ends.
  const std::string gift = IconAt(roulette, 4);
  Start(roulette, 4);
  EXPECT_TRUE(roulette->btns->Find("Down")->IsActiveSelf());
  EXPECT_FALSE(roulette->btns->Find("Up")->IsActiveSelf());
  EXPECT_TRUE(Played("sound_btn_1"));
  EXPECT_TRUE(roulette->lampAnim->isPlaying);
  // Held down, the pressed picture stays; lifted, it goes.
  Frames(10);
  EXPECT_TRUE(roulette->btns->Find("Down")->IsActiveSelf());
  Up();
  EXPECT_TRUE(roulette->btns->Find("Up")->IsActiveSelf());

  RunStage(roulette, Stage::Stage1);
  // Speeding up ends on point 6, two past the target, so the stop doesn't decide where this stage
  // ends.
  EXPECT_EQ(roulette->curPointIndex, 6);
  EXPECT_FLOAT_EQ(roulette->pointMoveSpeed, roulette->POINT_MOVE_SPEED);
  EXPECT_TRUE(Played("sound_roulette_1"));
  EXPECT_GE(RunStage(roulette, Stage::Stage2), 2.0f);
  // The fast stage lasts at least two seconds and then hands over on the target. Slowing down
  // starts and ends on point 4, so whatever it covers is whole laps of the 16 points.
  EXPECT_EQ(roulette->curPointIndex, 4);
  EXPECT_GT(RunStage(roulette, Stage::Stage3), 5.0f);
  ASSERT_EQ(roulette->animStage, Stage::Stage4);
  EXPECT_EQ(roulette->curPointIndex, 4);
  // A lit lamp is set to 2, above full opacity; the blinking below goes between this and 0.
  EXPECT_FLOAT_EQ(roulette->pointSprites[4].alpha, 2.0f);
  EXPECT_TRUE(Played("sound_roulette_success"));

  // The gift, packed in a box hanging on the machine, at "CreatePoint".
  ASSERT_EQ(Gifts(roulette).size(), 1u);
  items::BaseItem* present = Gifts(roulette).front();
  EXPECT_EQ(present->itemData()->id, gift);
  // The gift is packed in the box and the box is placed on the machine, so the gift's parent is
  // the box and not the roulette.
  items::BaseItem* box = present->parentItem.Get();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->itemData()->id, "box");
  EXPECT_EQ(present->attachType, items::BaseItem::AttachType::Pack);
  EXPECT_EQ(box->parentItem.Get(), roulette);
  EXPECT_EQ(box->attachType, items::BaseItem::AttachType::Place);
  // "CreatePoint" is at local x 0.5 and the machine at x 0.
  EXPECT_NEAR(box->GetPosition().x, 0.5f, 1e-3f);
  EXPECT_TRUE(Played("sound_explode"));
  EXPECT_EQ(EffectsShown("efc_explode_1"), 1);

  // The stopped lamp blinks every 0.1 s; the lamps passed fade out within a second.
  Frames(6);
  // Six frames are 0.1 s: the lamp is dark after the first six and lit again after the next six.
  EXPECT_FLOAT_EQ(roulette->pointSprites[4].alpha, 0.0f);
  Frames(6);
  EXPECT_FLOAT_EQ(roulette->pointSprites[4].alpha, 2.0f);
  Seconds(1.0f);
  for (size_t i = 0; i < 16; ++i) {
    // The stopped lamp is left out because it is still blinking and may be lit at this moment.
    if (i != 4) {
      EXPECT_FLOAT_EQ(roulette->pointSprites[i].alpha, 0.0f) << i;
    }
  }
  // About 1.2 s of the last stage have passed in the steps above, so it lasts more than 1.7 s
  // altogether.
  EXPECT_GT(RunStage(roulette, Stage::Stage4), 0.5f);
  EXPECT_EQ(roulette->anim, Roulette::Anim::None);
  EXPECT_FALSE(roulette->lampAnim->isPlaying);
}

TEST_F(RouletteItemTest, ABlankPlaysTheFailureSoundAndAnUnknownGiftIsLogged) {
  // All ten sprites are on the wheel but only g0 is a gift of this kind, so the wheel can stop on
  // a picture that has nothing to give.
  Roulette* roulette = MakeRoulette(16, 10, 3, {"g0"});
  Start(roulette, 5);
  Up();
  RunStage(roulette, Stage::Stage1);
  RunStage(roulette, Stage::Stage2);
  RunStage(roulette, Stage::Stage3);
  EXPECT_TRUE(Played("sound_roulette_failure"));
  EXPECT_TRUE(Gifts(roulette).empty());
  // The run has to finish before the next press, and its end deals the icons again. A sprite set
  // earlier than this could be replaced.
  RunStage(roulette, Stage::Stage4);

  // An even point whose gift is not among the kind's gifts.
  roulette->pointSprites[2].iconRender->SetSprite(playtest::MakeSprite("g9"));
  coretest::LogCapture log;
  // Without this, a sound left from the first run could satisfy the check for the second.
  engine::Audio::ClearPlayedSounds();
  Start(roulette, 2);
  Up();
  RunStage(roulette, Stage::Stage1);
  RunStage(roulette, Stage::Stage2);
  RunStage(roulette, Stage::Stage3);
  EXPECT_TRUE(log.Contains("礼物不存在g9"));
  // The success sound goes by the point not being a blank, so it plays although no gift is made.
  EXPECT_TRUE(Played("sound_roulette_success"));
  EXPECT_TRUE(Gifts(roulette).empty());
}

TEST_F(RouletteItemTest, AtTheGiftLimitATouchSaysNoUntilAGiftIsRemoved) {
  Roulette* roulette = MakeRoulette(16, 10, 1);
  Start(roulette, 0);
  Up();
  // After all four stages the machine is idle again, so the refusal that follows comes from the
  // limit and not from a run in progress.
  for (Stage s : {Stage::Stage1, Stage::Stage2, Stage::Stage3, Stage::Stage4}) RunStage(roulette, s);
  ASSERT_EQ(Gifts(roulette).size(), 1u);
  engine::Audio::ClearPlayedSounds();
  Down(roulette, 0.0f, 0.5f);
  EXPECT_TRUE(Played("sound_error"));
  EXPECT_EQ(roulette->anim, Roulette::Anim::None);
  // The button still goes down on a refused press; only the run doesn't start.
  EXPECT_TRUE(roulette->btns->Find("Down")->IsActiveSelf());
  Up();
  // The box does not count; the gift does.
  items::BaseItem* gift = Gifts(roulette).front();
  items::BaseItem* box = gift->parentItem.Get();
  // The gift is taken out before it is removed, which leaves the empty box behind. The next press
  // is accepted all the same, so the box doesn't count towards the limit.
  box->ReleaseAttachItem(gift);
  scene::Scene::Instance().RemoveItem(gift, true);
  Frames(1);
  EXPECT_TRUE(Gifts(roulette).empty());
  Down(roulette, 0.0f, 0.5f);
  EXPECT_EQ(roulette->anim, Roulette::Anim::Running);
  Up();
}

TEST_F(RouletteItemTest, FewGiftSpritesOrFewPointsAreDealtWhatThereIs) {
  struct Case {
    int32_t points;
    int32_t gifts;
    size_t dealt;
  };
  // With 16 points, 3 sprites fill three of the eight even points and 0 sprites fill none. Six
  // points have the even ones 0, 2 and 4, so three gifts; a single point is number 0 and gets one.
  for (const Case& c : {Case{16, 3, 3}, Case{16, 0, 0}, Case{6, 10, 3}, Case{1, 10, 1}}) {
    Roulette* roulette = MakeRoulette(c.points, c.gifts);
    std::set<std::string> icons = EvenIcons(roulette);
    // Even points left without a gift report "none", which must not be counted as one.
    icons.erase("none");
    EXPECT_EQ(icons.size(), c.dealt) << c.points << " " << c.gifts;
    // The last point is 15 or 5, a blank, in the first three cases, and 0, a gift, for the single
    // point. Each run must still come to its end, even on a wheel of one point.
    Start(roulette, c.points - 1);
    Up();
    for (Stage s : {Stage::Stage1, Stage::Stage2, Stage::Stage3, Stage::Stage4}) RunStage(roulette, s);
    EXPECT_EQ(roulette->anim, Roulette::Anim::None) << c.points << " " << c.gifts;
    Forget(roulette);
  }
}

}  // namespace
