// The coin ride and the spring rider on the test clock: the coin ride bounces without end
// while occupied and twice after a tap when empty, settling silently; the spring rider takes
// one rider and circles its seat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "items/play/KiddieRideItem.h"
#include "tests/items/play/PlayItemTest.h"

namespace {

using items::BaseItem;
using play::KiddieRideBItem;
using play::KiddieRideItem;
using playtest::MakeKind;

// Runs two rides frame by frame and compares the moving parts with the height of the seat or with
// a computed circle. The fixture builds each ride with its parts at known rest positions, so
// movement is measured as an offset from these constants. Riders are attached and released
// directly, and the tests follow how this switches the state, the looping sound and the motion.
// The coin ride is also tapped while empty, which starts a counted run of bounces.
constexpr float SEAT_Y = 0.8f;
constexpr float FRONT_Y = 0.3f;

class KiddieRideItemTest : public playtest::PlayItemTest {
 protected:
  static std::shared_ptr<scene::ItemData> RideKind(const std::string& id) {
    return MakeKind(id, [](scene::ItemData& k) {
      k.canSit = true;
      k.sitType = static_cast<int32_t>(scene::ItemData::SIT_TYPE::Point);
    });
  }
  // Sets the rest position before the test moves anything; the values differ from zero so that a
  // part put back at the origin would be noticed.
  static void Raise(engine::Node* root, const char* name, float x, float y) {
    root->FindChild("Model")->FindChild(name)->SetLocalPosition({x, y, 0.0f});
  }
  KiddieRideItem* CoinRide() {
    playtest::ModelSpec spec;
    spec.children = {"SitPoint", "Spring", "Front", "Back"};
    return Make<KiddieRideItem>(RideKind("kiddie_ride"), 2.0f, FLOOR_Y, spec, [](engine::Node* root) {
      Raise(root, "SitPoint", 0.0f, SEAT_Y);
      Raise(root, "Front", 0.0f, FRONT_Y);
    });
  }
  KiddieRideBItem* SpringRider() {
    playtest::ModelSpec spec;
    spec.children = {"SitPoint", "Spring", "Front", "BackMask", "Platform"};
    return Make<KiddieRideBItem>(RideKind("spring_rider"), 5.0f, FLOOR_Y, spec, [](engine::Node* root) {
      Raise(root, "SitPoint", 0.1f, SEAT_Y);
      Raise(root, "Platform", -0.1f, 0.5f);
    });
  }
  BaseItem* Sitter(float x) { return Add(MakeKind("teddy", [](scene::ItemData& k) { k.canDrag = true; }), x, FLOOR_Y); }

  // Zero at rest, whatever the height of the seat.
  static float Lift(KiddieRideItem* ride) { return ride->sitPoint->GetLocalPosition().y - SEAT_Y; }

  // Bounces completed (returns to the bottom after being lifted) over `seconds`, with the
  // highest lift seen.
  struct Bounces {
    int32_t count = 0;
    float highest = 0.0f;
  };
  // Steps one frame at a time, 60 to the second, and checks on each that the other parts follow
  // the seat: a lift of 0.1 means a spring scale of 1.2 and a front at 0.4.
  Bounces Watch(KiddieRideItem* ride, float seconds) {
    Bounces b;
    bool lifted = false;
    for (int32_t i = 0; i < static_cast<int32_t>(seconds * 60.0f); ++i) {
      Frames(1);
      const float lift = Lift(ride);
      b.highest = std::max(b.highest, lift);
      EXPECT_NEAR(ride->spring->GetLocalScale().y, 1.0f + 2.0f * lift, 1e-4f);
      EXPECT_NEAR(ride->frontMask->GetLocalPosition().y, FRONT_Y + lift, 1e-5f);
      // A bounce must first pass 0.01 and then come back to the bottom, so resting frames add
      // nothing and one landing is counted once.
      if (lift > 0.01f) lifted = true;
      if (lifted && lift <= 0.0f) {
        ++b.count;
        lifted = false;
      }
    }
    return b;
  }
};

TEST_F(KiddieRideItemTest, AnOccupiedRideBouncesWithoutEndAndSettlesSilentlyWhenEmptied) {
  KiddieRideItem* ride = CoinRide();
  BaseItem* sitter = Sitter(2.0f);
  ASSERT_TRUE(ride->AttachItem(sitter, items::DepthType::Front, BaseItem::AttachType::Sit, true));
  EXPECT_TRUE(Played("sound_kiddie_ride"));
  ASSERT_TRUE(ride->audioPlayer.IsPlaying());
  EXPECT_TRUE(ride->audioPlayer.GetSource()->GetLoop());
  // One bounce takes 0.8 s: ten seconds give twelve and more.
  const Bounces b = Watch(ride, 10.0f);
  EXPECT_GE(b.count, 12);
  EXPECT_NEAR(b.highest, KiddieRideItem::UP_Y, 1e-5f);
  EXPECT_EQ(ride->state, KiddieRideItem::State::Shake);
  // Tapping the occupied ride only runs the base tap.
  Tap(ride);
  // The flag stays clear, so the tap does not turn the endless ride into a counted one.
  EXPECT_FALSE(ride->isClickShake);
  EXPECT_EQ(ride->state, KiddieRideItem::State::Shake);

  // Stopped mid-rise: the lift sinks back and stays at rest.
  while (Lift(ride) < 0.05f) Frames(1);
  ride->ReleaseAttachItem(sitter);
  EXPECT_EQ(ride->state, KiddieRideItem::State::Static);
  EXPECT_TRUE(ride->audioPlayer.IsNull());
  // Exactly one landing is expected. A seat that snapped down at once would give 0, and a ride
  // that went on bouncing would give more.
  EXPECT_EQ(Watch(ride, 2.0f).count, 1);
  EXPECT_FLOAT_EQ(Lift(ride), 0.0f);
  EXPECT_FLOAT_EQ(ride->spring->GetLocalScale().y, 1.0f);
}

TEST_F(KiddieRideItemTest, ATapOnTheEmptyRideGivesTwoBouncesAndATapMeanwhileRestartsTheCount) {
  KiddieRideItem* ride = CoinRide();
  Tap(ride);
  EXPECT_TRUE(ride->isClickShake);
  EXPECT_TRUE(ride->audioPlayer.IsPlaying());
  // Two bounces take 1.6 s, so the remaining 1.4 s would show a third one.
  const Bounces two = Watch(ride, 3.0f);
  EXPECT_EQ(two.count, 2);
  EXPECT_EQ(ride->state, KiddieRideItem::State::Static);
  EXPECT_TRUE(ride->audioPlayer.IsNull());

  // One bounce in, a second tap: two more from there.
  Tap(ride);
  Seconds(1.0f);
  // After 1.0 s the first bounce of 0.8 s is complete and the second is under way.
  ASSERT_EQ(ride->clickShakeNum, 1.0f);
  Tap(ride);
  EXPECT_EQ(ride->clickShakeNum, 0.0f);
  // Without the restart only one bounce would be left here.
  EXPECT_EQ(Watch(ride, 3.0f).count, 2);
  EXPECT_EQ(ride->state, KiddieRideItem::State::Static);
}

TEST_F(KiddieRideItemTest, ResetWorksTheStateOutFromTheRidersAndNothingElse) {
  KiddieRideItem* ride = CoinRide();
  BaseItem* sitter = Sitter(2.0f);
  ASSERT_TRUE(ride->AttachItem(sitter, items::DepthType::Front, BaseItem::AttachType::Sit, true));
  ride->RemoveAudioPlayer();
  // State and sound now contradict the seated rider, so ResetState has to work both out again from
  // the riders.
  ride->state = KiddieRideItem::State::Static;
  // The base reset would put the ride back at its saved place.
  ride->archiveData->resetPlace = true;
  // Differs from the ride's own x of 2, so a move to the saved place would show in the position
  // check.
  ride->archiveData->placeX = 9.0f;
  ride->ResetState();
  EXPECT_EQ(ride->state, KiddieRideItem::State::Shake);
  EXPECT_TRUE(ride->audioPlayer.IsPlaying());
  EXPECT_FLOAT_EQ(ride->GetPosition().x, 2.0f);
  EXPECT_GE(Watch(ride, 2.0f).count, 2);
}

TEST_F(KiddieRideItemTest, TheSpringRiderTakesOneRiderAndCirclesItsSeat) {
  KiddieRideBItem* ride = SpringRider();
  BaseItem* first = Sitter(5.0f);
  BaseItem* second = Sitter(6.0f);
  ASSERT_TRUE(ride->CanSit(first));
  ASSERT_TRUE(ride->AttachItem(first, items::DepthType::Front, BaseItem::AttachType::Sit, true));
  EXPECT_FALSE(ride->CanSit(second));
  // Attaching refuses the second rider by itself, without relying on the caller to ask CanSit
  // first.
  EXPECT_FALSE(ride->AttachItem(second, items::DepthType::Front, BaseItem::AttachType::Sit, true));
  EXPECT_EQ(ride->childItems.size(), 1u);
  EXPECT_TRUE(ride->audioPlayer.IsPlaying());

  for (int32_t i = 1; i <= 130; ++i) {
    Frames(1);
    // The phase starts at a quarter turn and grows by 3 radians a second. Over 130 frames that is
    // 6.5 radians, a little more than one full circle.
    const float a = std::numbers::pi_v<float> / 2.0f + 3.0f * static_cast<float>(i) / 60.0f;
    const engine::Vector3 seat = ride->sitPoint->GetLocalPosition();
    ASSERT_NEAR(seat.x, 0.1f + 0.06f * std::sin(a), 1e-4f) << i;
    ASSERT_NEAR(seat.y, SEAT_Y + 0.06f * std::cos(a), 1e-4f) << i;
    ASSERT_NEAR(ride->platformTrans->GetLocalPosition().x, -0.1f + 0.06f * std::sin(a), 1e-4f) << i;
    // The spring follows the vertical part of the circle, between 0.9 and 1.1 of its length.
    ASSERT_NEAR(ride->spring->GetLocalScale().y, 1.0f + 0.1f * std::cos(a), 1e-4f) << i;
  }

  ride->ReleaseAttachItem(first);
  EXPECT_EQ(ride->state, KiddieRideBItem::State::Static);
  EXPECT_TRUE(ride->audioPlayer.IsNull());
  Frames(10);
  // Unlike the coin ride, which sinks back in view, the test asks here only for the exact rest
  // position after ten frames.
  EXPECT_FLOAT_EQ(ride->sitPoint->GetLocalPosition().x, 0.1f);
  EXPECT_FLOAT_EQ(ride->sitPoint->GetLocalPosition().y, SEAT_Y);
  // The rider refused earlier is now accepted, so releasing the first one has freed the seat.
  EXPECT_TRUE(ride->AttachItem(second, items::DepthType::Front, BaseItem::AttachType::Sit, true));
}

}  // namespace
