// The treadmill on the test clock: taps step its speed with a click, the display shows 000
// while it is empty and the speed's number once loaded, the belt runs at the speed, the
// standing place sways ±0.1 and the first item on it, when a fat pet, slims every 2 s of belt
// time; the speed is saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/SpriteAssets.h"
#include "engine/SpriteRenderer.h"
#include "items/play/TreadmillItem.h"
#include "tests/items/play/PetStandIn.h"
#include "tests/items/play/PlayItemTest.h"

namespace {

using items::BaseItem;
using play::TreadmillItem;
using playtest::MakeKind;
using playtest::PetStandIn;

// Seconds per belt frame as the animation is built. The treadmill divides it by its speed, so the
// belt shows this value unchanged at speed 1.0.
constexpr float BELT_INTERVAL = 0.1f;
// Neither offset is zero, so a sway that overwrote the platform's place instead of adding to it
// would be noticed.
constexpr float PLATFORM_X = 0.2f;
constexpr float PLATFORM_Y = 0.4f;

// Builds treadmills from a kind, a model spec and Finish, which fills in the parts. Loads are
// attached directly through Runner, and Shown and PlatformX read back what the player would see.
class TreadmillItemTest : public playtest::PlayItemTest {
 protected:
  // Without place types, and with Spec(false), the treadmill has no standing place at all, as the
  // last test needs.
  static std::shared_ptr<scene::ItemData> Kind(bool withPlaceTypes = true) {
    return MakeKind("treadmill", [&](scene::ItemData& k) {
      k.scriptType = 222;
      if (withPlaceTypes) k.canPlaceTypes = {6666};
    });
  }
  static playtest::ModelSpec Spec(bool withPlatform = true) {
    playtest::ModelSpec spec;
    spec.children = {"Anim", "Num/0", "Num/1", "Num/2"};
    if (withPlatform) spec.children.push_back("Platform");
    return spec;
  }
  // Passed to Make and again to Reload, since a rebuilt model needs its belt frames, digit atlas
  // and digit renderers once more.
  static void Finish(engine::Node* root) {
    engine::Node* model = root->FindChild("Model");
    playtest::AddFrameAnimation(model->FindChild("Anim"), playtest::MakeFrames(4), BELT_INTERVAL, true);
    std::vector<std::string> digits;
    for (int32_t i = 0; i < 10; ++i) digits.push_back(std::to_string(i));
    // The atlas sprites are named "0" to "9", and Shown relies on these names to turn the display
    // back into text.
    model->AddComponent<core::SpriteAssets>()->data = playtest::MakeAtlas(digits);
    for (const char* d : {"0", "1", "2"}) model->FindChild("Num")->FindChild(d)->AddComponent<engine::SpriteRenderer>();
    // The node is absent when the spec was made without a platform, so the lookup may give null.
    if (engine::Node* platform = model->FindChild("Platform")) platform->SetLocalPosition({PLATFORM_X, PLATFORM_Y, 0.0f});
  }
  TreadmillItem* Treadmill(std::shared_ptr<scene::ItemArchiveData> record = nullptr) {
    return Make<TreadmillItem>(Kind(), 3.0f, FLOOR_Y, Spec(), Finish, std::move(record));
  }
  template <class T = BaseItem>
  T* Runner(TreadmillItem* treadmill, std::shared_ptr<scene::ItemData> kind) {
    T* item = Add<T>(std::move(kind), 3.0f, FLOOR_Y + 0.5f);
    EXPECT_TRUE(treadmill->AttachItem(item, items::DepthType::Front, BaseItem::AttachType::Place, true));
    return item;
  }
  static std::shared_ptr<scene::ItemData> Ball() {
    return MakeKind("ball", [](scene::ItemData& k) { k.canDrag = true; });
  }
  // The three digits shown.
  static std::string Shown(TreadmillItem* treadmill) {
    // Joins the names of the three digit sprites in child order; a digit without a sprite gives
    // "?", so it cannot pass for a zero.
    std::string out;
    for (const char* d : {"0", "1", "2"}) {
      const auto& sprite = treadmill->numTrans->FindChild(d)->GetComponent<engine::SpriteRenderer>()->GetSprite();
      out += sprite ? sprite->name : std::string("?");
    }
    return out;
  }
  // Read in local space, where the resting value is PLATFORM_X wherever the treadmill stands.
  static float PlatformX(TreadmillItem* treadmill) { return treadmill->platforms.front()->GetLocalPosition().x; }
};

TEST_F(TreadmillItemTest, TapsStepTheSpeedWithAClickAndTheDisplayShowsItOnlyWhenLoaded) {
  TreadmillItem* treadmill = Treadmill();
  EXPECT_EQ(Shown(treadmill), "000");
  struct Step {
    TreadmillItem::State state;
    float interval;
    const char* number;
  };
  // A new treadmill is at A, so the first tap gives B and the third wraps round to A. Frame times
  // are 0.1 / 0.8 = 0.125 s for B, 0.1 s for C and 0.1 / 0.4 = 0.25 s for A. The number is not
  // simply the speed times 100: C runs at 1.0 but shows 120.
  const Step steps[] = {{TreadmillItem::State::B, BELT_INTERVAL / 0.8f, "080"},
                        {TreadmillItem::State::C, BELT_INTERVAL, "120"},
                        {TreadmillItem::State::A, BELT_INTERVAL / 0.4f, "040"},
                        {TreadmillItem::State::B, BELT_INTERVAL / 0.8f, "080"}};
  // Empty: every tap clicks and steps, and the display stays at 000.
  for (const Step& s : steps) {
    engine::Audio::ClearPlayedSounds();
    Tap(treadmill);
    Seconds(0.2f);
    EXPECT_EQ(treadmill->state, s.state);
    EXPECT_FLOAT_EQ(treadmill->trackAnim->interval, s.interval);
    EXPECT_EQ(PlayedCount("sound_btn_1"), 1);
    EXPECT_EQ(Shown(treadmill), "000");
  }
  // Four taps have left the speed at B, so loading the belt must bring up 080 without another tap.
  BaseItem* ball = Runner(treadmill, Ball());
  EXPECT_EQ(Shown(treadmill), "080");
  EXPECT_TRUE(treadmill->trackAnim->isPlaying);
  // Loaded: the number follows each tap, from B on.
  for (const Step& s : {steps[1], steps[2], steps[3]}) {
    Tap(treadmill);
    Seconds(0.2f);
    EXPECT_EQ(treadmill->state, s.state);
    EXPECT_EQ(Shown(treadmill), s.number);
  }
  treadmill->ReleaseAttachItem(ball);
  EXPECT_EQ(Shown(treadmill), "000");
  EXPECT_FALSE(treadmill->trackAnim->isPlaying);
  // Unloading also puts the platform back in its resting place, wherever the sway had got to.
  EXPECT_FLOAT_EQ(PlatformX(treadmill), PLATFORM_X);
}

// Checks the slowest speed with no taps and the fastest with two, as the sway's pace follows the
// speed.
TEST_F(TreadmillItemTest, TheStandingPlaceSwaysATenthEitherWayAtTheSpeed) {
  struct Case {
    int32_t taps;
    float speed;
  };
  for (const Case& c : {Case{0, 0.4f}, Case{2, 1.0f}}) {
    SCOPED_TRACE(c.speed);
    TreadmillItem* treadmill = Treadmill();
    for (int32_t i = 0; i < c.taps; ++i) Tap(treadmill);
    Runner(treadmill, Ball());
    float lowest = PLATFORM_X;
    float highest = PLATFORM_X;
    // First to the right: a tenth takes 0.1 / speed seconds.
    Seconds(0.05f / c.speed);
    // Half the way to the right end: 0.05 / 0.4 = 0.125 s at the slowest speed and 0.05 s at the
    // fastest.
    EXPECT_NEAR(PlatformX(treadmill), PLATFORM_X + 0.05f, 0.01f);
    // A full sway travels 0.4 in all, taking 1 s at speed 0.4 and 0.4 s at 1.0. The loop has to
    // outlast the slower one for both ends to be reached.
    for (int32_t i = 0; i < 240; ++i) {
      Frames(1);
      lowest = std::min(lowest, PlatformX(treadmill));
      highest = std::max(highest, PlatformX(treadmill));
      // The offset is added to the original place on every frame, so it cannot build up, and the
      // height stays untouched.
      ASSERT_FLOAT_EQ(PlatformX(treadmill), PLATFORM_X + treadmill->curDifX);
      ASSERT_FLOAT_EQ(treadmill->platforms.front()->GetLocalPosition().y, PLATFORM_Y);
    }
    // The tight tolerance means the sway stops at the end itself; a frame's step beyond the tenth
    // would fail here.
    EXPECT_NEAR(highest, PLATFORM_X + 0.1f, 1e-5f);
    EXPECT_NEAR(lowest, PLATFORM_X - 0.1f, 1e-5f);
    Forget(treadmill);
  }
}

// Belt time is real time multiplied by speed: 2 s at speed 1.0 after two taps, but 2 / 0.4 = 5 s
// at the slowest.
TEST_F(TreadmillItemTest, TheFirstItemWhenAFatPetSlimsEveryTwoSecondsOfBeltTime) {
  struct Case {
    int32_t taps;
    float seconds;  // until the first slimming
  };
  for (const Case& c : {Case{2, 2.0f}, Case{0, 5.0f}}) {
    SCOPED_TRACE(c.seconds);
    TreadmillItem* treadmill = Treadmill();
    for (int32_t i = 0; i < c.taps; ++i) Tap(treadmill);
    auto* pet = Runner<PetStandIn>(treadmill, playtest::PetKind());
    auto* second = Runner<PetStandIn>(treadmill, playtest::PetKind());
    // Stops 0.1 s short of the moment, and the next wait ends 0.05 s after it, so the slimming is
    // pinned to that short window.
    Seconds(c.seconds - 0.1f);
    EXPECT_TRUE(pet->fat);
    Seconds(0.15f);
    EXPECT_FALSE(pet->fat);
    EXPECT_EQ(pet->thinCalls, 1);
    // Only the first item on the belt.
    EXPECT_EQ(second->thinCalls, 0);
    Forget(treadmill);
  }
}

TEST_F(TreadmillItemTest, ARestoredFastTreadmillWithAPetShowsItsNumberAndSlimsItAfterTwoSeconds) {
  TreadmillItem* treadmill = Treadmill();
  Tap(treadmill);
  Tap(treadmill);
  // Two taps from A reach C, saved as 2 under "33".
  EXPECT_EQ(Packed(treadmill).value("33", -1), 2);
  // The old pointer is replaced, because the reloaded treadmill is a different object.
  treadmill = Reload(treadmill, Spec(), Finish);
  EXPECT_EQ(treadmill->state, TreadmillItem::State::C);
  EXPECT_EQ(Shown(treadmill), "000");
  // The scene puts the saved pet back on it.
  auto* pet = Runner<PetStandIn>(treadmill, playtest::PetKind());
  // The restored speed had been hidden behind 000 while the belt was empty; loading it reveals the
  // number with no tap.
  EXPECT_EQ(Shown(treadmill), "120");
  Seconds(2.05f);
  EXPECT_FALSE(pet->fat);

  // A speed outside the three reads as the slowest.
  auto record = items::BaseItem::CreateBasicData(Kind(), 0, 3.0f, FLOOR_Y, false);
  // The three states are saved as 0, 1 and 2, so 7 matches none of them and must fall back to A at
  // 0.4.
  record->state = 7;
  TreadmillItem* odd = Treadmill(record);
  EXPECT_EQ(odd->state, TreadmillItem::State::A);
  EXPECT_FLOAT_EQ(odd->speed, 0.4f);
}

TEST_F(TreadmillItemTest, WithoutAPlatformItLogsAndNeverSways) {
  auto* treadmill = Make<TreadmillItem>(Kind(false), 3.0f, FLOOR_Y, Spec(false), Finish);
  // The logged text includes the kind's name, so renaming the kind in Kind breaks this check.
  EXPECT_TRUE(log.Contains("物件treadmill未配置平台检测区域"));
  BaseItem* ball = Runner(treadmill, Ball());
  const engine::Vector3 at = ball->GetPosition();
  Seconds(1.0f);
  // The lack of a platform affects the sway alone: the load is still accepted and the display
  // still shows the slowest speed's number.
  EXPECT_EQ(Shown(treadmill), "040");
  EXPECT_FLOAT_EQ(ball->GetPosition().x, at.x);
}

}  // namespace
