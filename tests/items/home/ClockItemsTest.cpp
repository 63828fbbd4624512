// The clocks and the kitchen timer: the hands and digits for a fixed local time, the hours
// ahead, the refresh every 60 seconds of play, the cuckoo's show, and the timer's stops, its
// short-way turn and its faulty parameters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Time.h"
#include "items/home/ClockAItem.h"
#include "items/home/CountdownTimerItem.h"
#include "items/home/CuckooClockItem.h"
#include "tests/items/home/HomeItemTest.h"

namespace {

using hometest::Degrees;
using hometest::MakeKind;
using hometest::ModelSpec;
using items::ClockAItem;
using items::ClockBItem;
using items::CountdownTimerItem;
using items::CuckooClockItem;

class ClockItemsTest : public hometest::HomeItemTest {
 protected:
  void SetUp() override {
    HomeItemTest::SetUp();
    SetNow(15, 45);
  }
  void TearDown() override {
    engine::Time::SetLocalNowOverride(nullptr);
    HomeItemTest::TearDown();
  }
  static void SetNow(int32_t hour, int32_t minute) {
    engine::Time::SetLocalNowOverride([hour, minute] {
      engine::LocalDateTime now;
      now.hour = hour;
      now.minute = minute;
      return now;
    });
  }
  ClockAItem* MakeWallClock(const std::string& params = "") {
    ModelSpec spec;
    spec.children = {"Hour", "Minute"};
    return Make<ClockAItem>(MakeKind("wall_clock", [&](scene::ItemData& k) { k.scriptParams = params; }), 0.0f, 0.0f,
                            spec);
  }
  ClockBItem* MakeDigitalClock() {
    ModelSpec spec;
    spec.children = {"Num1/0", "Num1/1", "Num2/0", "Num2/1"};
    return Make<ClockBItem>(MakeKind("digital_clock"), 0.0f, 0.0f, spec, [](engine::Node* root) {
      engine::Node* model = root->FindChild("Model");
      std::vector<std::string> names;
      for (char c = '0'; c <= '9'; ++c) names.emplace_back(1, c);
      itemtest::AddPictures(model, names);
      for (const char* digit : {"Num1/0", "Num1/1", "Num2/0", "Num2/1"}) {
        model->Find(digit)->AddComponent<engine::SpriteRenderer>();
      }
    });
  }
  // The hands' angles as set, in (-360, 0].
  static float Hand(const engine::Ref<engine::Node>& hand) {
    const float d = Degrees(hand->GetLocalEulerAngles().z);
    return d > 1e-3f ? d - 360.0f : 0.0f;
  }
  static std::string Digits(ClockBItem* clock) {
    std::string out;
    for (const char* digit : {"Num1/0", "Num1/1", "Num2/0", "Num2/1"}) out += itemtest::Shown(clock->model->Find(digit));
    return out;
  }
};

TEST_F(ClockItemsTest, TheWallClockShowsLocalTimeOrTheConfiguredHoursAhead) {
  struct Case {
    int32_t hour;
    int32_t minute;
    std::string params;
    float hourHand;
    float minuteHand;
  };
  const std::vector<Case> cases = {
      {15, 45, "", -112.5f, -270.0f},
      {15, 45, "10", -52.5f, -270.0f},
      {15, 45, "-3", -112.5f, -270.0f},
      {15, 45, "east", -112.5f, -270.0f},
      {9, 5, "", -272.5f, -30.0f},
  };
  for (const Case& c : cases) {
    SetNow(c.hour, c.minute);
    ClockAItem* clock = MakeWallClock(c.params);
    EXPECT_NEAR(Hand(clock->hour), c.hourHand, 1e-3f) << c.params;
    EXPECT_NEAR(Hand(clock->minute), c.minuteHand, 1e-3f) << c.params;
    Forget(clock);
  }
}

TEST_F(ClockItemsTest, TheDigitalClockShowsTwoDigitsEach) {
  SetNow(9, 5);
  EXPECT_EQ(Digits(MakeDigitalClock()), "0905");
  SetNow(23, 59);
  EXPECT_EQ(Digits(MakeDigitalClock()), "2359");
}

TEST_F(ClockItemsTest, BothClocksReadTheClockAgainEverySixtySecondsOfPlay) {
  ClockAItem* wall = MakeWallClock();
  ClockBItem* digital = MakeDigitalClock();
  SetNow(16, 0);
  Seconds(59.5f);
  EXPECT_NEAR(Hand(wall->minute), -270.0f, 1e-3f);
  EXPECT_EQ(Digits(digital), "1545");
  Seconds(1.0f);
  EXPECT_NEAR(Hand(wall->hour), -120.0f, 1e-3f);
  EXPECT_NEAR(Hand(wall->minute), 0.0f, 1e-3f);
  EXPECT_EQ(Digits(digital), "1600");
}

TEST_F(ClockItemsTest, TheCuckooSlidesOutWobblesCallsOnceAndSlidesBack) {
  ModelSpec spec;
  spec.children = {"CuckooClock/Sprite"};
  auto* clock = Make<CuckooClockItem>(MakeKind("cuckoo", [](scene::ItemData& k) { k.quicklyClickSound = {"sound_cat_1"}; }),
                                      0.0f, 0.0f, spec, [](engine::Node* root) {
                                        root->Find("Model/CuckooClock")->SetLocalPosition({0.2f, 0.0f, 0.0f});
                                      });
  engine::Node* door = clock->cuckooClock.Get();
  Tap(clock);
  EXPECT_EQ(PlayedCount("sound_cat_1"), 1);
  EXPECT_EQ(PlayedCount("sound_btn_1"), 1);
  Seconds(0.5f);
  EXPECT_NEAR(door->GetLocalPosition().x, 0.77f, 1e-3f);
  Seconds(0.5f);
  const float wobble = clock->bird->GetLocalEulerAngles().z;
  EXPECT_TRUE(Degrees(wobble) <= 4.0f || Degrees(wobble) >= 355.0f) << wobble;
  // Taps during the show are ignored.
  Tap(clock);
  Seconds(0.5f);
  EXPECT_EQ(PlayedCount("sound_cat_1"), 1);
  EXPECT_EQ(clock->bird->GetLocalEulerAngles().z, 0.0f);
  Seconds(0.6f);
  EXPECT_NEAR(door->GetLocalPosition().x, 0.2f, 1e-3f);
  EXPECT_FALSE(clock->isPlayAnim);
  Tap(clock);
  EXPECT_EQ(PlayedCount("sound_cat_1"), 2);
}

class CountdownTimerTest : public ClockItemsTest {
 protected:
  CountdownTimerItem* MakeTimer(const std::string& params, int32_t saved, float authored = 0.0f) {
    auto kind = MakeKind("kitchen_timer", [&](scene::ItemData& k) { k.scriptParams = params; });
    return Make<CountdownTimerItem>(
        kind, 0.0f, 0.0f, ModelSpec{},
        [authored](engine::Node* root) { root->FindChild("Model")->SetLocalEulerAngles({0.0f, 0.0f, authored}); },
        Record(kind, [saved](scene::ItemArchiveData& r) { r.state = saved; }));
  }
  static float Dial(CountdownTimerItem* t) { return Degrees(t->model->GetLocalEulerAngles().z); }
};

TEST_F(CountdownTimerTest, ATimerSavedAtItsLastStopTurnsTheShortWayToTheFirst) {
  CountdownTimerItem* timer = MakeTimer("0,90,180,270", 3);
  EXPECT_FLOAT_EQ(Dial(timer), 270.0f);
  Tap(timer);
  EXPECT_EQ(timer->state, 0);
  EXPECT_EQ(Packed(timer)["33"], 0);
  EXPECT_TRUE(Played("sound_btn_1"));
  Frames(7);
  // Forward through 315, not back through 180.
  EXPECT_NEAR(Dial(timer), 270.0f + 90.0f * 7.0f / 15.0f, 1.0f);
  Frames(10);
  EXPECT_NEAR(Dial(timer), 0.0f, 1e-3f);
  EXPECT_FALSE(timer->isPlayAnim);
  Tap(timer);
  Frames(20);
  EXPECT_NEAR(Dial(timer), 90.0f, 1e-3f);
  EXPECT_EQ(Packed(timer)["33"], 1);
}

TEST_F(CountdownTimerTest, StopsOutsideTheListAndFaultyOrMissingStopsAreHandled) {
  struct Case {
    std::string params;
    int32_t saved;
    float dial;
    int32_t stops;
    std::string logged;
  };
  const std::vector<Case> cases = {
      {"0,90,180,270", 7, 0.0f, 4, ""},
      {"0,90,180,270", -2, 0.0f, 4, ""},
      {"45, 135", 1, 135.0f, 2, ""},
      {"", 2, 30.0f, 0, "kitchen_timer 未配置旋转参数"},
      {"0,ninety,180", 1, 30.0f, 0, "kitchen_timer 旋转参数ninety不是整数"},
      {"90", 0, 90.0f, 1, ""},
  };
  for (const Case& c : cases) {
    log.lines.clear();
    CountdownTimerItem* timer = MakeTimer(c.params, c.saved, 30.0f);
    EXPECT_FLOAT_EQ(Dial(timer), c.dial) << c.params;
    EXPECT_EQ(static_cast<int32_t>(timer->angles.size()), c.stops) << c.params;
    if (!c.logged.empty()) {
      EXPECT_TRUE(log.Contains(c.logged)) << c.params;
    }
    // Fewer than two stops: taps are ignored.
    Tap(timer);
    Frames(20);
    if (c.stops < 2) {
      EXPECT_FLOAT_EQ(Dial(timer), c.dial) << c.params;
    }
    Forget(timer);
  }
}

}  // namespace
