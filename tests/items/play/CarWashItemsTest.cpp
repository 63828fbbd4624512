// The car-wash brush and the dryers: their tap steps, taps during a move, the sparkle of the
// cars in the washing box after lowering, the machines without their effect, the dryer's
// wind with and without a brush in the scene, and a machine restored from its record.
#include "items/play/CarBrushItem.h"

#include <functional>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ParticleSystem.h"
#include "items/play/CarDryerItem.h"
#include "tests/items/play/VehicleItemTest.h"

namespace {

using playtest::MakeKind;
using playtest::ModelSpec;

// The helpers build brush and dryer models by hand and read the items' fields directly, so the
// tests depend on the node names, the speeds and the saved state numbers staying as they are.
class CarWashItemsTest : public vehicletest::VehicleItemTest {
 protected:
  // The base set-up runs first. The effects are then registered by name before a test makes an
  // item that asks for one; efc_blink_1 is the sparkle counted on the cars.
  void SetUp() override {
    VehicleItemTest::SetUp();
    RegisterEffect("efc_foam");
    RegisterEffect("efc_wind");
    RegisterEffect("efc_blink_1");
  }

  static std::shared_ptr<scene::ItemData> BrushKind(const std::string& efc = "efc_foam") {
    return MakeKind("brush", [efc](scene::ItemData& k) {
      k.scriptType = 18;
      k.dragEfc = efc;
    });
  }
  // The path puts both rollers under one Brush node. Leaving out Efc gives a model with nowhere to
  // hang the foam.
  static ModelSpec BrushSpec(bool withEfc = true) {
    ModelSpec spec;
    spec.children = {"Brush/Ball1", "Brush/Ball2", "Post"};
    if (withEfc) spec.children.push_back("Efc");
    return spec;
  }
  // A second brush beside the first, both with two rollers.
  static void SecondBrush(engine::Node* root) {
    // This node has the same name and parent as the brush from the spec, so a lookup that stopped
    // at the first Brush would miss it. The first test expects two brushes and four rollers in
    // all.
    engine::Node* second = engine::Node::Create("Brush", root->FindChild("Model"));
    engine::Node::Create("Ball1", second);
    engine::Node::Create("Ball2", second);
  }
  play::CarBrushItem* MakeBrush(std::shared_ptr<scene::ItemData> kind = BrushKind(), bool withEfc = true) {
    return Make<play::CarBrushItem>(std::move(kind), 0.0f, 0.0f, BrushSpec(withEfc), SecondBrush);
  }
  // A car (by script type) standing at (x, y).
  items::BaseItem* Car(float x, float y) {
    // A plain BaseItem is enough, because a car is told by the script type of its kind and not by
    // its class.
    return Make<items::BaseItem>(MakeKind("car", [](scene::ItemData& k) { k.scriptType = 24; }), x, y);
  }
  static float BrushY(const play::CarBrushItem* brush) { return brush->brushes.front()->GetLocalPosition().y; }
  // The limit of 4 lies between the collider's lowered and raised heights; the exact sizes are not
  // checked.
  static bool Tall(const play::CarBrushItem* brush) { return brush->coll->GetSize().y > 4.0f; }
  // An empty reference counts as not looping, so a false result does not prove that the effect
  // still exists.
  static bool Looping(const engine::Ref<engine::Node>& efc) {
    return efc && efc->GetComponent<engine::ParticleSystem>()->GetLooping();
  }

  static std::shared_ptr<scene::ItemData> DryerKind(const std::string& efc = "efc_wind") {
    return MakeKind("dryer", [efc](scene::ItemData& k) {
      k.scriptType = 19;
      k.dragEfc = efc;
    });
  }
  // Both heads need the nozzle as their first child, since NozzleAngle reads child 0. The wind
  // point exists under the first head alone.
  static ModelSpec DryerSpec() {
    ModelSpec spec;
    spec.children = {"Cover", "Dryers/Head1/Nozzle/Efc", "Dryers/Head2/Nozzle"};
    return spec;
  }
  static float CoverX(const play::CarDryerItem* d) { return d->cover->GetLocalPosition().x; }
  static float HeadsY(const play::CarDryerItem* d) { return d->dryersTrans->GetLocalPosition().y; }
  static float NozzleAngle(const play::CarDryerItem* d, size_t i) {
    // Euler angles are read here as 0 to 360, so a tilt of -20 may come back as 340; 340 - 360
    // gives -20 again.
    const float z = d->dryers[i]->GetChild(0)->GetEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
  }
};

TEST_F(CarWashItemsTest, TheBrushRisesSpinsWithFoamAndLowersAfterItsRollersCoastToAStop) {
  play::CarBrushItem* brush = MakeBrush();
  ASSERT_EQ(brush->brushes.size(), 2u);
  ASSERT_EQ(brush->balls.size(), 4u);
  EXPECT_FLOAT_EQ(BrushY(brush), -4.0f);
  EXPECT_FALSE(Tall(brush));

  Tap(brush);
  EXPECT_EQ(brush->state, play::CarBrushItem::State::UpStatic);
  EXPECT_TRUE(Tall(brush));
  EXPECT_EQ(PlayedCount("sound_car_brush_1"), 1);
  EXPECT_FALSE(PlayedLooping("sound_car_brush_1"));
  Seconds(0.5f);
  EXPECT_NEAR(BrushY(brush), -4.0f + 4.0f * 0.5f, 0.01f);
  // A tap during the move does nothing.
  Tap(brush);
  EXPECT_EQ(brush->state, play::CarBrushItem::State::UpStatic);
  // The way up is 4.2 units, from -4 to 0.2, and takes 1.05 s at 4 units a second. The two waits
  // add up to 1.1 s, just enough to arrive.
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(BrushY(brush), 0.2f);
  EXPECT_EQ(brush->animState, play::CarBrushItem::Anim::Static);

  Tap(brush);
  EXPECT_EQ(brush->state, play::CarBrushItem::State::UpRoll);
  EXPECT_TRUE(PlayedLooping("sound_car_brush_2"));
  EXPECT_EQ(EffectsShown("efc_foam"), 1);
  EXPECT_TRUE(Looping(brush->bubbleEfc));
  Seconds(1.0f);
  // Spinning up at 90 degrees a second a second.
  EXPECT_NEAR(brush->speed, 90.0f, 2.0f);
  // After 2.5 s an unlimited spin-up would have reached 225, so exactly 180 shows the speed is
  // capped.
  Seconds(1.5f);
  EXPECT_FLOAT_EQ(brush->speed, 180.0f);
  const float turned = brush->balls.front()->GetEulerAngles().z;
  Frames(1);
  EXPECT_NE(brush->balls.front()->GetEulerAngles().z, turned);

  Tap(brush);
  // The state changes to Down at the tap, long before the brushes move. From here the state tells
  // where the machine is heading, not where it stands.
  EXPECT_EQ(brush->state, play::CarBrushItem::State::Down);
  EXPECT_FALSE(Looping(brush->bubbleEfc));
  Seconds(1.0f);
  // Coasting: the brushes wait, the roll sound goes on.
  EXPECT_FLOAT_EQ(BrushY(brush), 0.2f);
  EXPECT_TRUE(brush->audioPlayer.IsPlaying());
  Tap(brush);
  EXPECT_EQ(brush->state, play::CarBrushItem::State::Down);
  // Slowing from 180 at 90 a second takes 2 s. At 2.1 s the brushes have been sinking for about a
  // tenth of a second, so the height is only checked to be below the top.
  Seconds(1.1f);
  // Stopped: the sound with it, and the brushes sink at 4 units a second.
  EXPECT_FLOAT_EQ(brush->speed, 0.0f);
  EXPECT_FALSE(brush->audioPlayer);
  EXPECT_LT(BrushY(brush), 0.2f);
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(BrushY(brush), -4.0f);
  EXPECT_FALSE(Tall(brush));
  EXPECT_EQ(brush->animState, play::CarBrushItem::Anim::Static);
  // The lowered state is the resting one and is left out of the record; a rolling brush stores 2
  // under the same key.
  EXPECT_FALSE(Packed(brush).contains("33"));
}

// A clock whose frame time is an exact binary fraction: the coasting rollers then land on a
// speed of exactly 0.
class CarBrushExactClockTest : public CarWashItemsTest {
 protected:
  // One frame changes the speed by 90 / 32 = 2.8125, which a float holds exactly, so 180 is used
  // up in exactly 64 frames with no rounding left over.
  static constexpr float FRAME = 1.0f / 32.0f;
  void Configure(engine::EngineOptions& options) override { options.fixedDeltaTime = FRAME; }
};

TEST_F(CarBrushExactClockTest, RollersThatStopAtExactlyZeroEndTheRollSound) {
  play::CarBrushItem* brush = MakeBrush();
  Tap(brush);
  Frames(64);
  Tap(brush);
  // Three seconds cover the two that the spin-up needs, so coasting starts from exactly 180.
  Frames(96);
  ASSERT_FLOAT_EQ(brush->speed, 180.0f);
  Tap(brush);
  ASSERT_TRUE(brush->audioPlayer.IsPlaying());
  Frames(64);
  // Compared exactly on purpose: a stop that waited for the speed to fall below zero would miss
  // this case and leave the sound running.
  EXPECT_EQ(brush->speed, 0.0f);
  EXPECT_FALSE(brush->audioPlayer);
  // Two more seconds cover the 1.05 s descent, and the player must still be empty at the bottom.
  Frames(64);
  EXPECT_FLOAT_EQ(BrushY(brush), -4.0f);
  EXPECT_FALSE(brush->audioPlayer);
}

TEST_F(CarWashItemsTest, OnceLoweredTheBrushMakesEachCarInItsBoxSparkleOnce) {
  play::CarBrushItem* brush = MakeBrush();
  Car(0.0f, 1.5f);
  Car(1.5f, 2.0f);
  // This car stands outside the washing box, and the bucket below is near the brush but is no car.
  // That leaves two sparkles to expect from four items.
  Car(8.0f, 2.0f);
  Make<items::BaseItem>(MakeKind("bucket"), -1.0f, 1.5f);
  Tap(brush);
  Seconds(1.2f);
  // Not when raised.
  EXPECT_EQ(EffectsShown("efc_blink_1"), 0);
  Tap(brush);
  // Half a second of spin-up gives a speed of about 45, which keeps the coasting short: 0.5 s to
  // stop and 1.05 s to sink, 1.55 s in all.
  Seconds(0.5f);
  Tap(brush);
  // Just short of those 1.55 s, so the brushes are still on their way down and nothing may sparkle
  // yet.
  Seconds(1.5f);
  EXPECT_EQ(EffectsShown("efc_blink_1"), 0);
  EXPECT_FALSE(Played("sound_blink"));
  Seconds(1.0f);
  EXPECT_EQ(EffectsShown("efc_blink_1"), 2);
  EXPECT_TRUE(Played("sound_blink"));
  // The count stays at two a second later, so the machine does not go on making sparkles while it
  // rests lowered.
  Seconds(1.0f);
  EXPECT_EQ(EffectsShown("efc_blink_1"), 2);
}

TEST_F(CarWashItemsTest, ABrushWithoutItsEffectOrItsPointTurnsWithoutFoam) {
  struct Case {
    const char* what;
    std::string efc;
    bool point;
  };
  // Each case takes away one of the two things the foam needs, the effect or the point to hang it
  // on. The rollers must turn in both.
  for (const Case& c : {Case{"no drag effect", "", true}, Case{"no Efc point", "efc_foam", false}}) {
    SCOPED_TRACE(c.what);
    play::CarBrushItem* brush = MakeBrush(BrushKind(c.efc), c.point);
    Tap(brush);
    Seconds(1.2f);
    Tap(brush);
    Seconds(0.5f);
    EXPECT_EQ(brush->state, play::CarBrushItem::State::UpRoll);
    EXPECT_GT(brush->speed, 0.0f);
    EXPECT_FALSE(brush->bubbleEfc);
    EXPECT_EQ(EffectsShown("efc_foam"), 0);
    Forget(brush);
  }
}

TEST_F(CarWashItemsTest, ARestoredBrushShowsItsStateAtOnceSilentlyAndSpinsUpFromRest) {
  play::CarBrushItem* brush = MakeBrush();
  Tap(brush);
  Seconds(1.2f);
  Tap(brush);
  // Long enough to reach full speed, so that the zero after the reload shows the speed is not
  // carried over.
  Seconds(3.0f);
  EXPECT_EQ(Packed(brush)["33"], 2);
  // Cleared after the taps, so any sound found later comes from the reload or the time after it.
  engine::Audio::ClearPlayedSounds();
  play::CarBrushItem* again = Reload(brush, BrushSpec(), SecondBrush);
  EXPECT_EQ(again->state, play::CarBrushItem::State::UpRoll);
  EXPECT_FLOAT_EQ(BrushY(again), 0.2f);
  EXPECT_TRUE(Tall(again));
  EXPECT_TRUE(Looping(again->bubbleEfc));
  EXPECT_TRUE(engine::Audio::GetPlayedSounds().empty());
  EXPECT_FLOAT_EQ(again->speed, 0.0f);
  // The restored rollers do spin up, but the roll sound stays off even then.
  Seconds(1.0f);
  EXPECT_NEAR(again->speed, 90.0f, 2.0f);
  EXPECT_TRUE(engine::Audio::GetPlayedSounds().empty());
}

TEST_F(CarWashItemsTest, ADamagedStateIsLoggedAndTheMachineRestsLowered) {
  auto record = items::BaseItem::CreateBasicData(BrushKind(), 0, 0.0f, 0.0f, false);
  record->index = 2001;
  // No state of the brush has this number. The item must refuse it while loading and fall back to
  // Down instead of keeping it.
  record->state = 9;
  auto* brush = Make<play::CarBrushItem>(BrushKind(), 0.0f, 0.0f, BrushSpec(), SecondBrush, record);
  EXPECT_TRUE(log.Contains("物件brush 状态9无效"));
  EXPECT_EQ(brush->state, play::CarBrushItem::State::Down);
  // The fallback is a full resting state: the next tap takes the ordinary first step up.
  Tap(brush);
  EXPECT_EQ(brush->state, play::CarBrushItem::State::UpStatic);
}

TEST_F(CarWashItemsTest, TheDryersOpenRaiseTiltBlowAndFoldAwayOneTapAStep) {
  struct DryerCase {
    const char* what;
    // The wrapper lets both lambdas share one type, although the second returns a DryerItem
    // pointer that converts to its base.
    std::function<play::CarDryerItem*()> make;
  };
  const DryerCase cases[] = {
      {"car dryer", [&] { return Make<play::CarDryerItem>(DryerKind(), 0.0f, 0.0f, DryerSpec()); }},
      {"dryer", [&] { return Make<play::DryerItem>(DryerKind(), 0.0f, 0.0f, DryerSpec()); }},
  };
  for (const DryerCase& c : cases) {
    SCOPED_TRACE(c.what);
    play::CarDryerItem* dryer = c.make();
    EXPECT_FLOAT_EQ(CoverX(dryer), 0.6f);
    EXPECT_FLOAT_EQ(HeadsY(dryer), -0.3f);
    // Without this the second pass would still count the opening and closing sounds of the first.
    engine::Audio::ClearPlayedSounds();

    Tap(dryer);
    EXPECT_EQ(dryer->state, play::CarDryerItem::State::UpStatic);
    EXPECT_EQ(PlayedCount("sound_dryer_open"), 1);
    // The cover first, at a unit a second.
    Seconds(0.5f);
    EXPECT_NEAR(CoverX(dryer), 0.6f - 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(HeadsY(dryer), -0.3f);
    Tap(dryer);
    EXPECT_EQ(dryer->state, play::CarDryerItem::State::UpStatic);
    // The cover travels 1.02 units, from 0.6 to -0.42, and 1.1 s have now passed. The heads start
    // once it is there.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(CoverX(dryer), -0.42f);
    Seconds(0.8f);
    EXPECT_FLOAT_EQ(HeadsY(dryer), 0.4f);
    EXPECT_EQ(dryer->animState, play::CarDryerItem::Anim::Static);

    Tap(dryer);
    EXPECT_EQ(dryer->state, play::CarDryerItem::State::UpLaunch);
    EXPECT_TRUE(PlayedLooping("sound_car_dryer"));
    EXPECT_TRUE(Looping(dryer->windEfc));
    Seconds(0.1f);
    // A tenth of a second gives 10 degrees, so the full tilt of 20 takes 0.2 s and the next wait
    // is enough.
    EXPECT_NEAR(NozzleAngle(dryer, 0), -10.0f, 0.01f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(NozzleAngle(dryer, 0), -20.0f);
    EXPECT_FLOAT_EQ(NozzleAngle(dryer, 1), -20.0f);
    EXPECT_EQ(Packed(dryer)["33"], 2);

    Tap(dryer);
    EXPECT_EQ(dryer->state, play::CarDryerItem::State::Down);
    EXPECT_EQ(PlayedCount("sound_dryer_close"), 1);
    EXPECT_FALSE(Looping(dryer->windEfc));
    // On the blowing sound's player, which now plays the closing sound once.
    ASSERT_TRUE(dryer->audioPlayer);
    EXPECT_FALSE(dryer->audioPlayer.GetSource()->GetLoop());
    // The folding runs in reverse order. The nozzles take 0.2 s of this wait, which leaves about
    // 0.05 s for the heads to begin sinking.
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(NozzleAngle(dryer, 0), 0.0f);
    // Then the heads sink.
    EXPECT_LT(HeadsY(dryer), 0.4f);
    Seconds(0.75f);
    EXPECT_FLOAT_EQ(HeadsY(dryer), -0.3f);
    // And last the cover closes.
    EXPECT_GT(CoverX(dryer), -0.42f);
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(CoverX(dryer), 0.6f);
    EXPECT_EQ(dryer->animState, play::CarDryerItem::Anim::Static);
    EXPECT_FALSE(Packed(dryer).contains("33"));
    Forget(dryer);
  }
}

TEST_F(CarWashItemsTest, TheWindSortsAgainstTheBrushOrSitsUnderItsPointWithoutOne) {
  auto* lone = Make<play::CarDryerItem>(DryerKind(), 0.0f, 0.0f, DryerSpec());
  // Setting the state directly goes straight to blowing, without the two taps and the moves
  // between them.
  lone->SetState(2);
  ASSERT_TRUE(lone->windEfc);
  EXPECT_FLOAT_EQ(lone->windEfc->GetLocalPosition().z, -0.0004f);
  EXPECT_FLOAT_EQ(lone->windEfc->GetLocalPosition().x, 0.0f);
  // The lone dryer goes first, so the second half has just one dryer beside the brush.
  Forget(lone);

  play::CarBrushItem* brush = MakeBrush();
  // Both x and z differ from the dryer's, so the checks can tell which value comes from the wind
  // point (x and y) and which from the brush (z).
  brush->GetNode()->SetPosition({3.0f, 0.0f, 0.25f});
  auto* dryer = Make<play::CarDryerItem>(DryerKind(), 0.0f, 0.0f, DryerSpec());
  dryer->SetState(2);
  ASSERT_TRUE(dryer->windEfc);
  const engine::Vector3 point = dryer->efcTrans->GetPosition();
  EXPECT_FLOAT_EQ(dryer->windEfc->GetPosition().x, point.x);
  EXPECT_FLOAT_EQ(dryer->windEfc->GetPosition().y, point.y);
  EXPECT_NEAR(dryer->windEfc->GetPosition().z, 0.25f + 0.0004f, 1e-6f);
  // Kept there when the depth is sorted again.
  brush->GetNode()->SetPosition({3.0f, 0.0f, 0.5f});
  // The depth is worked out anew from where the brush is now: 0.5 + 0.0004, not the 0.25 it had
  // when the wind was made.
  dryer->UpdateFrontDepth();
  EXPECT_NEAR(dryer->windEfc->GetPosition().z, 0.5f + 0.0004f, 1e-6f);
}

TEST_F(CarWashItemsTest, ARestoredDryerShowsItsStateAtOnceSilently) {
  auto* dryer = Make<play::CarDryerItem>(DryerKind(), 0.0f, 0.0f, DryerSpec());
  dryer->SetState(2);
  engine::Audio::ClearPlayedSounds();
  play::CarDryerItem* again = Reload(dryer, DryerSpec());
  EXPECT_EQ(again->state, play::CarDryerItem::State::UpLaunch);
  EXPECT_FLOAT_EQ(CoverX(again), -0.42f);
  EXPECT_FLOAT_EQ(HeadsY(again), 0.4f);
  EXPECT_FLOAT_EQ(NozzleAngle(again, 1), -20.0f);
  EXPECT_TRUE(Looping(again->windEfc));
  EXPECT_TRUE(engine::Audio::GetPlayedSounds().empty());
  // A dryer without the effect blows without wind.
  auto* still = Make<play::CarDryerItem>(DryerKind(""), 4.0f, 0.0f, DryerSpec());
  still->SetState(2);
  EXPECT_FALSE(still->windEfc);
}

}  // namespace
