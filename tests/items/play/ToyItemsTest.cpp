// The hoop, the squirt gun and the party cannon on the test clock: balls at rest in the hoop
// fall through to the floor with one swish of the net; the gun's jet shows while held; the
// cannon fires at a tap, bursts when its animation ends and waits out its cool-down.
#include <gtest/gtest.h>

#include "core/FrameAnimation.h"
#include "core/consts/LayerConst.h"
#include "items/play/BasketballHoopItem.h"
#include "items/play/GunSaluteItem.h"
#include "items/play/SquirtGunItem.h"
#include "tests/items/play/PlayItemTest.h"

namespace {

using items::BaseItem;
using play::BasketballHoopItem;
using play::GunSaluteItem;
using play::SquirtGunItem;
using playtest::MakeKind;

// Builders for the three toys. Each sets the kind's fields and the model children its toy relies
// on, and hands Make a callback for parts that need more than a name, such as frame animations.
class ToyItemsTest : public playtest::PlayItemTest {
 protected:
  // A hoop hanging at y 3 with the net's bottom 0.8 below its model.
  BasketballHoopItem* Hoop() {
    playtest::ModelSpec spec;
    spec.children = {"DownPoint", "Anim"};
    // Place type 11 matches the placeType given in Ball, which is what lets the hoop accept the
    // balls.
    return Make<BasketballHoopItem>(MakeKind("hoop", [](scene::ItemData& k) { k.canPlaceTypes = {11}; }), 5.0f, 3.0f,
                                    spec, [](engine::Node* root) {
                                      engine::Node* model = root->FindChild("Model");
                                      model->FindChild("DownPoint")->SetLocalPosition({0.0f, -0.8f, 0.0f});
                                      playtest::AddFrameAnimation(model->FindChild("Anim"), playtest::MakeFrames(4),
                                                                  0.1f);
                                    });
  }
  // The ball starts on the floor and can be dragged; the hoop tests then attach it themselves
  // instead of dropping it there.
  BaseItem* Ball(float x) {
    return Add(MakeKind("ball", [](scene::ItemData& k) {
                 k.canDrag = true;
                 k.placeType = 11;
               }),
               x, FLOOR_Y);
  }

  // The cool-down is passed as text through scriptParams, so tests can also give an empty or
  // non-numeric one. The firing animation has four frames of 0.1 s, so a shot takes about 0.4 s.
  GunSaluteItem* Cannon(const std::string& wait) {
    RegisterEffect("efc_confetti");
    RegisterEffect("efc_smoke");
    playtest::ModelSpec spec;
    spec.children = {"Efc", "EfcPoint"};
    return Make<GunSaluteItem>(MakeKind("cannon",
                                        [&](scene::ItemData& k) {
                                          k.scriptParams = wait;
                                          k.effect = "efc_confetti";
                                          k.dragEfc = "efc_smoke";
                                          k.quicklyClickSound = {"sound_popper"};
                                        }),
                               8.0f, FLOOR_Y, spec, [](engine::Node* root) {
                                 playtest::AddFrameAnimation(root->FindChild("Model"), playtest::MakeFrames(4), 0.1f);
                               });
  }
  // Frames until the firing animation has ended and the burst shown.
  void UntilBurst(GunSaluteItem* cannon) {
    // The cap of 120 frames makes an animation that never ends fail the check below instead of
    // hanging the run.
    for (int32_t i = 0; i < 120 && cannon->isPlayAnim; ++i) Frames(1);
    // A fatal check inside a helper leaves the helper alone, so the calling test carries on after
    // a failure here.
    ASSERT_FALSE(cannon->isPlayAnim);
  }
};

// ---- hoop ----

TEST_F(ToyItemsTest, TwoBallsAtRestInTheHoopFallThroughToTheFloorWithOneSwish) {
  BasketballHoopItem* hoop = Hoop();
  BaseItem* first = Ball(2.0f);
  BaseItem* second = Ball(3.0f);
  // Both come to rest in the net.
  first->SetPosition(4.9f, 3.2f, 0.0f);
  // The balls lie 0.1 to either side of the hoop's x of 5. They may keep that offset as they fall,
  // hence the 0.11 tolerance on x further down.
  second->SetPosition(5.1f, 3.3f, 0.0f);
  ASSERT_TRUE(hoop->AttachItem(first, items::DepthType::Front, BaseItem::AttachType::Place, true));
  ASSERT_TRUE(hoop->AttachItem(second, items::DepthType::Front, BaseItem::AttachType::Place, true));
  // Drops whatever attaching the balls may have played, so the count below starts from zero.
  engine::Audio::ClearPlayedSounds();
  // Both balls have to leave in this one frame; released on separate frames, they could set off
  // the net twice.
  Frames(1);
  EXPECT_TRUE(hoop->childItems.empty());
  EXPECT_EQ(PlayedCount("sound_basketball_hoop"), 1);
  EXPECT_TRUE(hoop->anim->isPlaying);
  EXPECT_EQ(hoop->anim->curFrame, 0);
  Seconds(2.0f);
  for (BaseItem* ball : {first, second}) {
    EXPECT_EQ(ball->parentItem.Get(), nullptr);
    EXPECT_NEAR(ball->GetPosition().x, 5.0f, 0.11f);
    EXPECT_NEAR(ball->GetPosition().y, FLOOR_Y, 1e-3f);
  }
  // Counted again after the fall, so a late second swish would show too.
  EXPECT_EQ(PlayedCount("sound_basketball_hoop"), 1);
}

// The counterpart of the test above: being a child of the hoop is not enough, the ball must also
// have finished moving.
TEST_F(ToyItemsTest, ABallStillFlyingIntoTheHoopIsLeftUntilItLands) {
  BasketballHoopItem* hoop = Hoop();
  BaseItem* ball = Ball(2.0f);
  ASSERT_TRUE(hoop->AttachItem(ball, items::DepthType::Front, BaseItem::AttachType::Place, false));
  // Starts the flight. One frame later the ball is still on its way, so it must still belong to
  // the hoop and the net must hang still.
  ball->MoveToLocalPosition({0.0f, 0.0f});
  Frames(1);
  EXPECT_EQ(ball->parentItem.Get(), hoop);
  EXPECT_FALSE(hoop->anim->isPlaying);
  // Long enough for the rest of the flight, the release and the drop to the floor.
  Seconds(4.0f);
  EXPECT_EQ(ball->parentItem.Get(), nullptr);
  EXPECT_NEAR(ball->GetPosition().y, FLOOR_Y, 1e-3f);
}

// ---- squirt gun ----

TEST_F(ToyItemsTest, TheSquirtGunsJetShowsOnlyWhileTheFingerIsDown) {
  RegisterEffect("efc_water_jet");
  playtest::ModelSpec spec;
  spec.children = {"DragEfc"};
  auto* gun = Make<SquirtGunItem>(MakeKind("squirt_gun",
                                           [](scene::ItemData& k) {
                                             k.canDrag = true;
                                             k.dragEfc = "efc_water_jet";
                                           }),
                                  3.0f, FLOOR_Y, spec);
  const engine::Vector3 p = gun->GetPosition();
  Down(gun, p.x, p.y);
  ASSERT_NE(gun->dragEfc.Get(), nullptr);
  EXPECT_TRUE(gun->dragEfc->IsActiveSelf());
  Move(p.x + 1.0f, p.y + 1.0f);
  Frames(10);
  EXPECT_TRUE(gun->dragEfc->IsActiveSelf());
  Up();
  // The effect is read through the gun after the release, so it must be hidden and kept, not
  // destroyed.
  EXPECT_FALSE(gun->dragEfc->IsActiveSelf());
  // The drag has moved the gun, so the second press aims at where it stands now and not at the old
  // point.
  Down(gun, gun->GetPosition().x, gun->GetPosition().y);
  EXPECT_TRUE(gun->dragEfc->IsActiveSelf());
  Up();
  EXPECT_FALSE(gun->dragEfc->IsActiveSelf());
}

// ---- cannon ----

TEST_F(ToyItemsTest, TheCannonFiresAtATapAndBurstsWhenItsAnimationEnds) {
  GunSaluteItem* cannon = Cannon("2");
  EXPECT_FLOAT_EQ(cannon->waitTime, 2.0f);
  // Clears sounds from the set-up, so those checked below come from this shot.
  engine::Audio::ClearPlayedSounds();
  Tap(cannon);
  EXPECT_TRUE(cannon->isPlayAnim);
  EXPECT_TRUE(cannon->anim->isPlaying);
  EXPECT_TRUE(Played("sound_btn_1"));
  // The framework's quick-tap sound waits for the burst.
  EXPECT_FALSE(Played("sound_popper"));
  // The smoke is named as the kind's drag effect, yet the press must not show it; it belongs to
  // the burst.
  EXPECT_EQ(EffectsShown("efc_smoke"), 0);
  UntilBurst(cannon);
  EXPECT_TRUE(Played("sound_popper"));
  EXPECT_EQ(EffectsShown("efc_confetti"), 1);
  EXPECT_EQ(EffectsShown("efc_smoke"), 1);
  // The smoke lasts 3 seconds, the burst the cool-down and 2 more.
  Seconds(3.1f);
  EXPECT_EQ(EffectsShown("efc_smoke"), 0);
  EXPECT_EQ(EffectsShown("efc_confetti"), 1);
  // Now 4.1 s after the burst, just past its 2 + 2 = 4 s of life.
  Seconds(1.0f);
  EXPECT_EQ(EffectsShown("efc_confetti"), 0);
}

// The first row taps again after the 0.4 s shot but inside the cool-down of 2 s. The other two tap
// during the shot, and show that an empty or unreadable cool-down counts as none. As 2.1 s after
// the first tap is late enough, the cool-down runs from the tap and not from the burst.
TEST_F(ToyItemsTest, TheCannonWaitsOutItsShotAndItsCoolDownAndWithoutOneFiresOnceTheShotEnds) {
  struct Case {
    const char* wait;
    // Seconds after the first tap at which a second tap is refused, then taken.
    float refusedAt;
    float takenAt;
  };
  for (const Case& c : {Case{"2", 1.5f, 2.1f}, Case{"", 0.1f, 0.6f}, Case{"soon", 0.1f, 0.6f}}) {
    SCOPED_TRACE(c.wait);
    GunSaluteItem* cannon = Cannon(c.wait);
    Tap(cannon);
    Seconds(c.refusedAt);
    // False in the first row, where the shot is long over, and true in the other two. A refused
    // tap has to leave it as it was and make no click.
    const bool firing = cannon->isPlayAnim;
    engine::Audio::ClearPlayedSounds();
    Tap(cannon);
    EXPECT_EQ(cannon->isPlayAnim, firing);
    EXPECT_FALSE(Played("sound_btn_1"));
    Seconds(c.takenAt - c.refusedAt);
    ASSERT_FALSE(cannon->isPlayAnim);
    Tap(cannon);
    EXPECT_TRUE(cannon->isPlayAnim);
    EXPECT_TRUE(Played("sound_btn_1"));
    // Every row builds its cannon at the same spot, so this one is removed before the next is
    // made.
    Forget(cannon);
  }
}

// Calls PlayDragEffect directly, without a drag. The kind does name a drag effect, so its absence
// is the cannon's own doing and not a missing setting.
TEST_F(ToyItemsTest, TheCannonShowsNoDragEffect) {
  GunSaluteItem* cannon = Cannon("");
  cannon->PlayDragEffect(0.0f, 0);
  EXPECT_EQ(cannon->dragEfc.Get(), nullptr);
  EXPECT_EQ(EffectsShown("efc_smoke"), 0);
}

}  // namespace
