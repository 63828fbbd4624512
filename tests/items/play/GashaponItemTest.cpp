// The capsule that turns into its content, and the gem box with its duds and its limit.
#include "items/play/GashaponItem.h"

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "scene/SceneModel.h"
#include "tests/core/CoreTest.h"
#include "tests/items/play/PlayItemTest.h"

namespace {

using playtest::MakeKind;

// Opens capsules and taps gem boxes, then checks what is left in the scene, which sounds and
// effects came, and where the content lands. The setup registers the four content kinds on one
// shared loaded model, because the tested items name their contents by id. The box tests seed the
// random generator before the first tap so that a run repeats, and tell a gem from a dud by the
// box's list of created indexes.
class GashaponItemTest : public playtest::PlayItemTest {
 protected:
  void SetUp() override {
    PlayItemTest::SetUp();
    ASSERT_TRUE(itemtest::AddLoadedModel("toy_a", itemtest::ModelSpec{}));
    for (const char* id : {"duck", "bear", "ruby", "pearl"}) {
      scene::SceneModel::Instance().itemConfig.push_back(MakeKind(id, [](scene::ItemData& k) { k.model = "toy_a"; }));
    }
    RegisterEffect("efc_explode_1");
    RegisterEffect("efc_blink_1");
    RegisterEffect("efc_spark");
  }

  // createAmount is the limit on gems: 10000 is out of reach for 1500 taps, while 1 is used up by
  // the first gem.
  play::GemBoxItem* MakeBox(int32_t createAmount) {
    itemtest::ModelSpec spec;
    spec.children = {"CreatePoint"};
    return Make<play::GemBoxItem>(MakeKind("gem_box", [&](scene::ItemData& k) {
                                    k.createIds = {"ruby", "pearl"};
                                    k.createAmount = createAmount;
                                    k.effect = "efc_spark";
                                  }),
                                  2.0f, 0.0f, spec);
  }
};

TEST_F(GashaponItemTest, ACapsuleOpensIntoItsFirstKindUnderItsOwnRecord) {
  itemtest::ModelSpec spec;
  spec.children = {"Icon"};
  auto* capsule = Make<play::GashaponItem>(MakeKind("capsule", [](scene::ItemData& k) { k.createIds = {"duck", "bear"}; }),
                                           1.0f, 1.0f, spec);
  EXPECT_FLOAT_EQ(capsule->FindModelChild("Icon")->GetLocalPosition().z, 0.00001f);
  // Read before the tap, because the content takes over this index and the capsule is gone
  // afterwards.
  const uint32_t index = capsule->archiveData->index;
  Tap(capsule);
  items::BaseItem* content = scene::Scene::Instance().GetItem(index);
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->itemData()->id, "duck");
  EXPECT_TRUE(Played("sound_explode"));
  EXPECT_EQ(EffectsShown("efc_explode_1"), 1);
  EXPECT_EQ(EffectsShown("efc_blink_1"), 1);
  Seconds(3.0f);
  // Dropped to the floor from where the capsule was.
  EXPECT_NEAR(content->GetPosition().x, 1.0f, 1e-3f);
  EXPECT_NEAR(content->GetPosition().y, FLOOR_Y, 1e-3f);
  for (const auto& item : scene::Scene::Instance().items) {
    if (item) {
      EXPECT_NE(item->itemData()->id, "capsule");
    }
  }
}

TEST_F(GashaponItemTest, ACapsuleWithoutContentLogsAndStays) {
  coretest::LogCapture log;
  auto* capsule = Make<play::GashaponItem>(MakeKind("empty_capsule"), 0.0f, 0.0f);
  const uint32_t index = capsule->archiveData->index;
  Tap(capsule);
  EXPECT_TRUE(log.Contains("物件empty_capsule未配置创建物件对象"));
  EXPECT_EQ(scene::Scene::Instance().GetItem(index), capsule);
  EXPECT_FALSE(Played("sound_explode"));
}

TEST_F(GashaponItemTest, TheGemBoxNeverGivesAGemBeforeTheThirdTapThenOneInFive) {
  auto* box = MakeBox(10000);
  engine::Random::InitState(7);
  int32_t sinceGem = 0;
  int32_t chances = 0;
  int32_t gems = 0;
  for (int32_t tap = 0; tap < 1500; ++tap) {
    const size_t before = box->archiveData->createIndexs.size();
    scene::TouchEventData touch{0};
    box->QuicklyTouch(touch);
    const bool gem = box->archiveData->createIndexs.size() > before;
    // After a gem the next two taps see 0 and 1 here and must be duds; the third sees 2 and is the
    // first with a chance.
    if (sinceGem < 2) {
      ASSERT_FALSE(gem) << tap;
    } else {
      ++chances;
    }
    if (gem) {
      ++gems;
      sinceGem = 0;
    } else {
      ++sinceGem;
    }
  }
  // The forced duds are left out of the divisor. Counted in, a gem would come about once in 2 + 5
  // = 7 taps, or 0.14, outside the tolerance.
  EXPECT_NEAR(static_cast<double>(gems) / chances, 0.2, 0.03);
  EXPECT_TRUE(Played("sound_gem_box_1"));
  EXPECT_GT(EffectsShown("efc_spark"), 0);
}

TEST_F(GashaponItemTest, AGemDropsFromItsPointAndAtTheLimitTheBoxSaysNo) {
  auto* box = MakeBox(1);
  engine::Random::InitState(3);
  int32_t taps = 0;
  // The cap ends the loop if no gem ever comes, so the size check below fails instead of the test
  // hanging.
  while (box->archiveData->createIndexs.empty() && taps < 200) {
    Tap(box);
    ++taps;
  }
  ASSERT_EQ(box->archiveData->createIndexs.size(), 1u);
  EXPECT_GE(taps, 3);
  EXPECT_TRUE(Played("sound_explode"));
  items::BaseItem* gem = scene::Scene::Instance().GetItem(box->archiveData->createIndexs.front());
  Seconds(3.0f);
  EXPECT_NEAR(gem->GetPosition().y, FLOOR_Y, 1e-3f);
  // Drops the sounds of the earlier taps, which would otherwise break the check that the box sound
  // is missing.
  engine::Audio::ClearPlayedSounds();
  Tap(box);
  EXPECT_TRUE(Played("sound_atm_error"));
  EXPECT_FALSE(Played("sound_gem_box_1"));
  // Removing the gem frees the single place, so the next tap plays the box sound again instead of
  // the refusal.
  scene::Scene::Instance().RemoveItem(gem, true);
  Frames(1);
  engine::Audio::ClearPlayedSounds();
  Tap(box);
  EXPECT_TRUE(Played("sound_gem_box_1"));
}

}  // namespace
