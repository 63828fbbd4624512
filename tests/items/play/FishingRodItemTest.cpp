// The fishing rod and its bait on the test clock: a tap on either runs a 4 s turn (down,
// wait, a catch with its burst, wait, up), none while a catch hangs on the bait, "sound_error"
// at the catch limit; the rod's line follows the bait and the bait is saved at rest.
#include <gtest/gtest.h>

#include "core/Line.h"
#include "items/play/FishingRodItem.h"
#include "scene/SceneModel.h"
#include "tests/items/play/PlayItemTest.h"

namespace {

using items::BaseItem;
using play::FishingBaitItem;
using play::FishingRodItem;
using playtest::MakeKind;

// Away from the rod at x 2, so a tap on one does not land on the other.
constexpr float BAIT_X = 5.0f;

class FishingRodItemTest : public playtest::PlayItemTest {
 protected:
  // The bait makes its catch by kind id, so the "fish" kind must be in the scene's config and its
  // model already loaded. The burst and ripple effects are registered too, so that EffectsShown
  // can count them.
  void SetUp() override {
    PlayItemTest::SetUp();
    ASSERT_TRUE(itemtest::AddLoadedModel("fish_a", itemtest::ModelSpec{}));
    scene::SceneModel::Instance().itemConfig.push_back(MakeKind("fish", [](scene::ItemData& k) {
      k.model = "fish_a";
      k.canDrag = true;
    }));
    for (const char* fx : {"efc_explode_1", "efc_blink_1", "efc_water_wave"}) RegisterEffect(fx);
  }
  // `createAmount` is the number of catches the bait may make in all, and `ids` the kinds it may
  // make them from. The bait starts at MAX_Y, its resting height, and is reset as after loading.
  FishingBaitItem* Bait(int32_t createAmount, std::vector<std::string> ids = {"fish"}) {
    auto kind = MakeKind("bait", [&](scene::ItemData& k) {
      k.scriptType = 187;
      k.createIds = ids;
      k.createAmount = createAmount;
      k.canPlaceTypes = {6666};
      k.placeAttachType = 1;
    });
    auto* bait = Make<FishingBaitItem>(kind, BAIT_X, FishingBaitItem::MAX_Y, BaitSpec());
    bait->ResetState();
    return bait;
  }
  // The rod takes hold of a bait already in the scene, so a test that needs the two joined must
  // call Bait first. "Point" is the tip where the line starts.
  FishingRodItem* Rod() {
    playtest::ModelSpec spec;
    spec.children = {"Point"};
    auto* rod = Make<FishingRodItem>(MakeKind("rod", [](scene::ItemData& k) { k.scriptType = 186; }), 2.0f, 1.0f, spec,
                                     [](engine::Node* root) {
                                       root->FindChild("Model")->FindChild("Point")->SetLocalPosition({1.0f, 1.5f, 0.0f});
                                     });
    rod->ResetState();
    return rod;
  }
  // Shared with the reload in the last test, which has to rebuild the bait with the same nodes.
  // The catch hangs on "Platform/Point".
  static playtest::ModelSpec BaitSpec() {
    playtest::ModelSpec spec;
    spec.children = {"Platform/Point"};
    return spec;
  }
  static float Y(BaseItem* item) { return item->GetPosition().y; }
};

TEST_F(FishingRodItemTest, ATurnGoesDownWaitsCatchesWaitsAndComesUpInFourSeconds) {
  FishingBaitItem* bait = Bait(2);
  Tap(bait);
  EXPECT_EQ(PlayedCount("sound_btn_1"), 1);
  ASSERT_EQ(bait->anim, FishingBaitItem::Anim::Down);
  // Down from 1.6 to 0.8 in the first second, the splash once past 0.6 s.
  Seconds(0.5f);
  // Half of the way from 1.6 to 0.8 is 1.2. The splash belongs to 0.6 s, so it is absent here and
  // present at 0.65 s.
  EXPECT_NEAR(Y(bait), 1.2f, 0.02f);
  EXPECT_FALSE(Played("sound_fishing_rod_1"));
  Seconds(0.15f);
  EXPECT_EQ(PlayedCount("sound_fishing_rod_1"), 1);
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(Y(bait), FishingBaitItem::MIN_Y);
  // Still one splash at 1.05 s: it is played once when its time is passed, not in each later
  // frame.
  EXPECT_EQ(PlayedCount("sound_fishing_rod_1"), 1);
  // A second at the bottom, then the catch with its burst, on the bait's point.
  EXPECT_TRUE(bait->childItems.empty());
  // Reaches 1.95 s, just short of the catch at 2 s, and the next step goes to 2.1 s.
  Seconds(0.9f);
  EXPECT_TRUE(bait->childItems.empty());
  Seconds(0.15f);
  ASSERT_EQ(bait->childItems.size(), 1u);
  BaseItem* fish = bait->childItems[0].Get();
  EXPECT_EQ(fish->itemData()->id, "fish");
  EXPECT_EQ(fish->attachType, BaseItem::AttachType::PlacePoint);
  // The catch is recorded on both sides: the bait lists it among its creations, and the fish
  // stores the bait's index as its parent.
  EXPECT_EQ(bait->archiveData->createIndexs.size(), 1u);
  EXPECT_EQ(fish->archiveData->createParentIndex, bait->archiveData->index);
  EXPECT_TRUE(Played("sound_explode"));
  EXPECT_EQ(EffectsShown("efc_explode_1"), 1);
  EXPECT_EQ(EffectsShown("efc_blink_1"), 1);
  // A second more at the bottom, then up in one, the catch hanging on.
  Seconds(0.9f);
  EXPECT_FLOAT_EQ(Y(bait), FishingBaitItem::MIN_Y);
  Seconds(0.6f);
  EXPECT_NEAR(Y(bait), 1.2f, 0.05f);
  Seconds(0.5f);
  EXPECT_EQ(bait->anim, FishingBaitItem::Anim::None);
  EXPECT_FLOAT_EQ(Y(bait), FishingBaitItem::MAX_Y);
  // The fish moved up with the bait, since it still sits on the place point after the whole turn.
  EXPECT_NEAR(fish->GetPosition().y, bait->GetPlacePoint()->GetPosition().y, 1e-4f);
}

TEST_F(FishingRodItemTest, NoNewTurnWhileTheCatchHangsAndOneOnceItIsTakenOff) {
  FishingBaitItem* bait = Bait(3);
  Tap(bait);
  // A tap during the turn changes nothing.
  Seconds(0.5f);
  Tap(bait);
  EXPECT_EQ(bait->anim, FishingBaitItem::Anim::Down);
  Seconds(4.0f);
  ASSERT_EQ(bait->childItems.size(), 1u);
  ASSERT_EQ(bait->anim, FishingBaitItem::Anim::None);
  engine::Audio::ClearPlayedSounds();
  Tap(bait);
  EXPECT_EQ(bait->anim, FishingBaitItem::Anim::None);
  // The silence matters: a hanging catch blocks the tap without a sound, while "sound_error" is
  // kept for the catch limit, not reached here with 1 of 3.
  EXPECT_FALSE(Played("sound_error"));
  bait->ReleaseAttachItem(bait->childItems[0].Get());
  Tap(bait);
  EXPECT_EQ(bait->anim, FishingBaitItem::Anim::Down);
  Seconds(4.0f);
  // The first fish was taken off but still counts, so the list holds both catches.
  EXPECT_EQ(bait->archiveData->createIndexs.size(), 2u);
}

TEST_F(FishingRodItemTest, AtTheCatchLimitEveryTapGivesTheErrorSound) {
  struct Case {
    int32_t createAmount;
    int32_t catchesFirst;
  };
  // A limit of 0 refuses the very first tap. With a limit of 1 one fish is caught and taken off
  // first, so the refusal cannot be due to a hanging catch.
  for (const Case& c : {Case{0, 0}, Case{1, 1}}) {
    SCOPED_TRACE(c.createAmount);
    FishingBaitItem* bait = Bait(c.createAmount);
    for (int32_t i = 0; i < c.catchesFirst; ++i) {
      Tap(bait);
      Seconds(4.1f);
      bait->ReleaseAttachItem(bait->childItems.at(0).Get());
    }
    engine::Audio::ClearPlayedSounds();
    for (int32_t i = 0; i < 2; ++i) {
      Tap(bait);
      Seconds(0.5f);
    }
    // Two taps half a second apart give exactly two sounds, and the bait neither moves nor starts
    // an animation.
    EXPECT_EQ(PlayedCount("sound_error"), 2);
    EXPECT_EQ(bait->anim, FishingBaitItem::Anim::None);
    EXPECT_FLOAT_EQ(Y(bait), FishingBaitItem::MAX_Y);
    Forget(bait);
  }
}

TEST_F(FishingRodItemTest, AKindTheSceneCannotMakeGivesATurnWithoutACatch) {
  // The id is in no config entry, so nothing can be created. The turn must still run to its end,
  // or the bait would stay at the bottom and ignore further taps.
  FishingBaitItem* bait = Bait(2, {"no_such_fish"});
  Tap(bait);
  Seconds(4.1f);
  EXPECT_EQ(bait->anim, FishingBaitItem::Anim::None);
  EXPECT_TRUE(bait->childItems.empty());
  // A failed catch is not listed, so it uses up none of the limit.
  EXPECT_TRUE(bait->archiveData->createIndexs.empty());
  EXPECT_FALSE(Played("sound_explode"));
}

TEST_F(FishingRodItemTest, TheRodsLineFollowsTheBaitThroughATurnStartedFromTheRod) {
  FishingBaitItem* bait = Bait(1);
  FishingRodItem* rod = Rod();
  ASSERT_EQ(rod->bait.Get(), bait);
  engine::Node* point = rod->model->FindChild("Point");
  auto* line = point->GetComponent<core::Line>();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->point1.Get(), point);
  EXPECT_EQ(line->point2.Get(), bait->model.Get());
  Tap(rod);
  EXPECT_EQ(bait->anim, FishingBaitItem::Anim::Down);
  // One click in all: the rod passes the tap on to the bait without adding a second sound.
  EXPECT_EQ(PlayedCount("sound_btn_1"), 1);
  // The line is drawn before the items move in a frame: it shows where the bait was a frame ago.
  float lastY = bait->model->GetPosition().y;
  // 240 frames are the 4 s of a turn at 60 frames a second. Point 0 of the line is the rod's tip
  // and point 1 the bait, compared with the height noted one frame earlier.
  for (int32_t i = 0; i < 240; ++i) {
    Frames(1);
    ASSERT_NE(line->line.Get(), nullptr);
    ASSERT_NEAR(line->line->GetPosition(1).y, lastY, 1e-5f) << i;
    ASSERT_NEAR(line->line->GetPosition(0).y, point->GetPosition().y, 1e-5f) << i;
    lastY = bait->model->GetPosition().y;
  }
  // A rod without a bait in the scene ignores taps.
  Forget(bait);
  // Made after the bait is gone, so it finds none and its reference stays null. The tap must cope
  // with that.
  FishingRodItem* lonely = Rod();
  EXPECT_EQ(lonely->bait.Get(), nullptr);
  engine::Audio::ClearPlayedSounds();
  Tap(lonely);
  EXPECT_FALSE(Played("sound_btn_1"));
}

TEST_F(FishingRodItemTest, TheBaitIsInWaterWithItsOwnRippleAndIsSavedAtRestMidTurn) {
  FishingBaitItem* bait = Bait(2);
  EXPECT_TRUE(bait->inWater);
  EXPECT_FLOAT_EQ(bait->waterHeight, FishingBaitItem::WATER_HEIGHT);
  ASSERT_NE(bait->waterLine.Get(), nullptr);
  EXPECT_FLOAT_EQ(bait->waterLine->GetPosition().x, BAIT_X);
  EXPECT_FLOAT_EQ(bait->waterLine->GetPosition().y, FishingBaitItem::WATER_HEIGHT);
  EXPECT_EQ(EffectsShown("efc_water_wave"), 1);
  Tap(bait);
  Seconds(0.7f);
  ASSERT_LT(Y(bait), 1.2f);
  // Key "3" is the height, written with five decimals. After 0.7 s the bait is near 1.04, but the
  // resting 1.6 is stored, so loading cannot leave it hanging halfway.
  EXPECT_EQ(Packed(bait).value("3", ""), "1.60000");
  bait = Reload(bait, BaitSpec());
  EXPECT_FLOAT_EQ(Y(bait), FishingBaitItem::MAX_Y);
  // The turn itself is not resumed after loading: the bait is at rest and ready for a new tap.
  EXPECT_EQ(bait->anim, FishingBaitItem::Anim::None);
  EXPECT_FLOAT_EQ(bait->originalY, FishingBaitItem::MAX_Y);
}

}  // namespace
