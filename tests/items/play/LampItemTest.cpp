// The lamps: each class's tap cycle with its sounds and lamp events, the levels of the
// many-level lamp, power cut and restored, the saved state, a lamp without its light, the
// switch-off puff, the blinking and the swinging lamp.
#include "items/play/LampItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/BaseEvent.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/Trackable.h"
#include "tests/items/play/PlayItemTest.h"

namespace {

using play::LampBItem;
using play::LampCItem;
using play::LampDItem;
using play::LampItem;
using playtest::MakeKind;
using playtest::ModelSpec;

// Taps, powers and reloads four lamp classes and compares each step with what the lamp shows,
// plays, saves and announces. A listener bound for the whole test turns each lamp event into text,
// so one comparison covers its order, values and types. Lamps are built from a record that already
// holds the starting state, and creation itself sends an event, so most tests clear the list
// before they act. The three sound names are distinct, so a test can tell a configured click sound
// from the default.
const std::string DEFAULT_SOUND = "sound_lamp_open_close";
const std::string FIRST = "sound_btn_1";
const std::string SECOND = "sound_di";

// The lamp events as text: "on <index> <strength>" or "off <index>".
struct LampListener : core::Trackable {
  // An event carries the index and the on flag, and a third value, the strength, when the lamp is
  // lit. A lamp with index 5 reads "on 5 0.500000" or "off 5".
  void On(const core::BaseEvent& evt) {
    const core::EventValue& p = evt.Parameters();
    std::string text = p.At(1).AsBool() ? "on " : "off ";
    text += std::to_string(p.At(0).AsUInt());
    if (p.Size() == 3) text += " " + std::to_string(p.At(2).AsFloat());
    // A wrong type is added to the text, so the comparison in the test fails and shows the reason.
    if (!p.At(0).IsUInt() || (p.Size() == 3 && !p.At(2).IsFloat())) text += " (wrong types)";
    events.push_back(text);
  }
  std::vector<std::string> events;
};

class LampItemTest : public playtest::PlayItemTest {
 protected:
  void SetUp() override {
    PlayItemTest::SetUp();
    // Bound before any lamp exists, because lamps already report their state while they are
    // created.
    core::GlobalEventSystem::Bind(core::GameEvent::OPEN_CLOSE_LAMP, core::MakeHandler(&listener, &LampListener::On));
  }
  void TearDown() override {
    // The handler is built again from the same object and method to name the binding. It has to go
    // before the listener, which is a member of this fixture.
    core::GlobalEventSystem::UnBind(core::GameEvent::OPEN_CLOSE_LAMP, core::MakeHandler(&listener, &LampListener::On));
    PlayItemTest::TearDown();
  }
  // The strength is text, as in the configuration; the default "0.5" is what the expected event
  // text from On is written for.
  static std::shared_ptr<scene::ItemData> Kind(std::vector<std::string> sounds, const std::string& strength = "0.5") {
    return MakeKind("lamp", [&](scene::ItemData& k) {
      k.canTouch = true;
      k.clickSound = std::move(sounds);
      k.scriptParams = strength;
    });
  }
  template <class T>
  T* Lamp(std::shared_ptr<scene::ItemData> kind, std::vector<std::string> children, int32_t state = 0,
          const playtest::Decorate& decorate = {}) {
    ModelSpec spec;
    spec.children = std::move(children);
    // The record is made by hand so that the state is in place before the lamp is created from it,
    // as with a saved lamp.
    auto record = items::BaseItem::CreateBasicData(kind, 0, 0.0f, 0.0f, false);
    // A fresh index for each lamp keeps the events of several lamps in one test apart.
    record->index = nextIndex++;
    record->mapId = MAP_ID;
    record->state = state;
    return Make<T>(kind, 0.0f, 0.0f, spec, decorate, record);
  }
  // A tap, then time enough that the next sound is not taken for a repeat.
  std::string TapSound(items::BaseItem* lamp) {
    engine::Audio::ClearPlayedSounds();
    Tap(lamp);
    Frames(12);
    const auto& played = engine::Audio::GetPlayedSounds();
    std::string out;
    // Joins all clips with commas, so a tap that played two sounds fails the comparison instead of
    // passing on the first.
    for (const engine::PlayedSound& s : played) out += (out.empty() ? "" : ",") + s.clip;
    return out;
  }
  // std::to_string writes a float with six decimals, hence the long form of 0.5.
  std::string On(items::BaseItem* lamp) const { return "on " + std::to_string(lamp->archiveData->index) + " 0.500000"; }
  std::string Off(items::BaseItem* lamp) const { return "off " + std::to_string(lamp->archiveData->index); }

  LampListener listener;
};

TEST_F(LampItemTest, EveryTapSwitchesWithItsSoundAndTellsTheScene) {
  struct Case {
    std::string lamp;
    std::vector<std::string> clickSound;
    // The states after each of four taps from off, and the sound of each tap.
    std::vector<int32_t> states;
    std::vector<std::string> sounds;
  };
  // Switching on plays the first click sound and switching off the second, with the default where
  // one is missing. The step from state 1 to 2 plays the first sound if two are set, but the
  // default if there is one.
  const std::vector<Case> cases = {
      {"plain", {}, {1, 0, 1, 0}, {DEFAULT_SOUND, DEFAULT_SOUND, DEFAULT_SOUND, DEFAULT_SOUND}},
      {"plain", {FIRST}, {1, 0, 1, 0}, {FIRST, DEFAULT_SOUND, FIRST, DEFAULT_SOUND}},
      {"plain", {FIRST, SECOND}, {1, 0, 1, 0}, {FIRST, SECOND, FIRST, SECOND}},
      {"blinking", {}, {1, 2, 0, 1}, {DEFAULT_SOUND, DEFAULT_SOUND, DEFAULT_SOUND, DEFAULT_SOUND}},
      {"blinking", {FIRST}, {1, 2, 0, 1}, {FIRST, DEFAULT_SOUND, DEFAULT_SOUND, FIRST}},
      {"blinking", {FIRST, SECOND}, {1, 2, 0, 1}, {FIRST, FIRST, SECOND, FIRST}},
      {"swinging", {FIRST}, {1, 2, 0, 1}, {FIRST, DEFAULT_SOUND, DEFAULT_SOUND, FIRST}},
      {"swinging", {FIRST, SECOND}, {1, 2, 0, 1}, {FIRST, FIRST, SECOND, FIRST}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lamp + " with " + std::to_string(c.clickSound.size()) + " click sounds");
    auto kind = Kind(c.clickSound);
    items::BaseItem* lamp = nullptr;
    // Each class has its own State type, so the state is read through a function that turns it
    // into a number.
    std::function<int32_t()> state;
    engine::Node* light = nullptr;
    if (c.lamp == "plain") {
      auto* l = Lamp<LampItem>(kind, {"Light"});
      state = [l] { return static_cast<int32_t>(l->state); };
      lamp = l;
    } else if (c.lamp == "blinking") {
      auto* l = Lamp<LampBItem>(kind, {"Light"});
      state = [l] { return static_cast<int32_t>(l->state); };
      lamp = l;
    } else {
      auto* l = Lamp<LampDItem>(kind, {"Lamp/Light"});
      state = [l] { return static_cast<int32_t>(l->state); };
      lamp = l;
    }
    light = lamp->model->Find(c.lamp == "swinging" ? "Lamp/Light" : "Light");
    // Created off: one dark event.
    ASSERT_EQ(listener.events, std::vector<std::string>{Off(lamp)});
    EXPECT_FALSE(light->IsActiveSelf());
    listener.events.clear();
    for (size_t i = 0; i < c.states.size(); ++i) {
      SCOPED_TRACE("tap " + std::to_string(i + 1));
      EXPECT_EQ(TapSound(lamp), c.sounds[i]);
      EXPECT_EQ(state(), c.states[i]);
      // States 1 and 2 both count as lit, so the light stays active across the step between them.
      EXPECT_EQ(light->IsActiveSelf(), c.states[i] != 0);
      ASSERT_EQ(listener.events.size(), 1u);
      // The step from 1 to 2 sends another on event although the lamp was lit already.
      EXPECT_EQ(listener.events[0], c.states[i] != 0 ? On(lamp) : Off(lamp));
      EXPECT_EQ(Packed(lamp).value("33", -1), c.states[i]);
      listener.events.clear();
    }
    Forget(lamp);
  }
}

TEST_F(LampItemTest, TheManyLevelLampShowsOneChildPerLevelAndGoesOffAfterTheLast) {
  struct Case {
    int32_t children;
    std::vector<int32_t> levels;
    std::vector<std::string> sounds;
  };
  // The first sound marks leaving the dark and the second going dark; moving between lit levels
  // plays the default. With no children there is still one lit level, so the lamp goes 1, 0, 1.
  for (const Case& c : {Case{3, {1, 2, 3, 0, 1}, {FIRST, DEFAULT_SOUND, DEFAULT_SOUND, SECOND, FIRST}},
                        Case{0, {1, 0, 1}, {FIRST, SECOND, FIRST}}}) {
    SCOPED_TRACE(std::to_string(c.children) + " children");
    std::vector<std::string> nodes = {"Light"};
    for (int32_t i = 0; i < c.children; ++i) nodes.push_back("Light/Level" + std::to_string(i + 1));
    auto* lamp = Lamp<LampCItem>(Kind({FIRST, SECOND}), nodes);
    engine::Node* light = lamp->model->FindChild("Light");
    listener.events.clear();
    for (size_t i = 0; i < c.levels.size(); ++i) {
      const int32_t level = c.levels[i];
      SCOPED_TRACE("level " + std::to_string(level));
      EXPECT_EQ(TapSound(lamp), c.sounds[i]);
      EXPECT_EQ(lamp->lightState, level);
      EXPECT_EQ(light->IsActiveSelf(), level != 0);
      // At level 0 the parent is inactive and hides the children, whose own flags are therefore
      // not checked.
      if (level != 0) {
        for (int32_t child = 0; child < c.children; ++child) {
          // Level 1 belongs to child 0, so at level 2 child 1 alone is active.
          EXPECT_EQ(light->GetChild(child)->IsActiveSelf(), child + 1 == level) << child;
        }
      }
      // The same strength at every level.
      ASSERT_EQ(listener.events.size(), 1u);
      EXPECT_EQ(listener.events[0], level != 0 ? On(lamp) : Off(lamp));
      EXPECT_EQ(Packed(lamp).value("33", -1), level);
      listener.events.clear();
    }
    Forget(lamp);
  }
}

TEST_F(LampItemTest, WithoutPowerALampSwitchedOnStaysDarkAndLightsWhenPowerReturns) {
  auto* lamp = Lamp<LampItem>(Kind({}), {"Light"});
  engine::Node* light = lamp->lightTrans.Get();
  lamp->HadEletric(false);
  // Drops the events of creation and of the power cut, so the empty list below speaks for the tap
  // alone.
  listener.events.clear();
  EXPECT_EQ(TapSound(lamp), DEFAULT_SOUND);
  // The state follows the switch and not the light, and it is saved that way, so the lamp knows to
  // light up when power returns.
  EXPECT_EQ(lamp->state, LampItem::State::Open);
  EXPECT_FALSE(light->IsActiveSelf());
  EXPECT_TRUE(listener.events.empty());
  EXPECT_EQ(Packed(lamp).value("33", -1), 1);

  lamp->HadEletric(true);
  EXPECT_TRUE(light->IsActiveSelf());
  EXPECT_EQ(listener.events, std::vector<std::string>{On(lamp)});
  // Power it already has changes nothing.
  lamp->HadEletric(true);
  EXPECT_EQ(listener.events.size(), 1u);
  // Cut while on: dark, and the state is kept.
  lamp->HadEletric(false);
  EXPECT_FALSE(light->IsActiveSelf());
  EXPECT_EQ(listener.events.back(), Off(lamp));
  EXPECT_EQ(lamp->state, LampItem::State::Open);
}

TEST_F(LampItemTest, PowerBackRelightsEveryClassWithItsOwnLook) {
  // Starts at level 2, so the second child must be the one shown both before and after the cut.
  auto* levels = Lamp<LampCItem>(Kind({}), {"Light", "Light/A", "Light/B"}, 2);
  levels->HadEletric(false);
  EXPECT_FALSE(levels->lightTrans->IsActiveSelf());
  levels->HadEletric(true);
  EXPECT_TRUE(levels->lightTrans->IsActiveSelf());
  EXPECT_FALSE(levels->lightTrans->GetChild(0)->IsActiveSelf());
  EXPECT_TRUE(levels->lightTrans->GetChild(1)->IsActiveSelf());

  // The animation is added while the lamp is being built, and the lamp is already playing it when
  // creation ends.
  auto* blinking = Lamp<LampBItem>(Kind({}), {"Light"}, 2, [](engine::Node* root) {
    playtest::AddFrameAnimation(root->Find("Model/Light"), playtest::MakeFrames(3), 0.1f);
  });
  EXPECT_TRUE(blinking->lightAnim->isPlaying);
  blinking->HadEletric(false);
  // Stopped by hand, so that playing again can come only from the power returning.
  blinking->lightAnim->Stop();
  blinking->HadEletric(true);
  EXPECT_TRUE(blinking->lightAnim->isPlaying);
  EXPECT_TRUE(blinking->lightAnim->isLoop);
}

TEST_F(LampItemTest, TheSavedStateComesBackAtCreationWithOneEvent) {
  auto* on = Lamp<LampItem>(Kind({}), {"Light"}, 1);
  auto* off = Lamp<LampItem>(Kind({}), {"Light"}, 0);
  // Both lamps report once and in the order of creation, the dark one included.
  EXPECT_EQ(listener.events, (std::vector<std::string>{On(on), Off(off)}));
  EXPECT_TRUE(on->lightTrans->IsActiveSelf());
  listener.events.clear();
  ModelSpec spec;
  spec.children = {"Light"};
  LampItem* back = Reload(on, spec);
  EXPECT_EQ(back->state, LampItem::State::Open);
  // The list was cleared before the reload, so the one event comes from the lamp that was loaded.
  EXPECT_EQ(listener.events, std::vector<std::string>{On(back)});
}

TEST_F(LampItemTest, ALampWithoutItsLightCyclesAndSavesButShowsAndTellsNothing) {
  auto* lamp = Lamp<LampItem>(Kind({}), {});
  EXPECT_TRUE(log.Contains("未配置Light"));
  EXPECT_EQ(TapSound(lamp), DEFAULT_SOUND);
  EXPECT_EQ(lamp->state, LampItem::State::Open);
  // Both calls must cope with the missing light node. No event is expected, since there is no
  // light to report on.
  lamp->HadEletric(false);
  lamp->HadEletric(true);
  EXPECT_TRUE(listener.events.empty());
  EXPECT_EQ(Packed(lamp).value("33", -1), 1);
}

TEST_F(LampItemTest, AStrengthThatIsNotANumberIsLoggedAndReadAsZero) {
  auto* lamp = Lamp<LampItem>(Kind({}, "bright"), {"Light"});
  listener.events.clear();
  Tap(lamp);
  // The event still carries its third value, so a bad strength changes the number and not the form
  // of the event.
  EXPECT_EQ(listener.events, std::vector<std::string>{"on " + std::to_string(lamp->archiveData->index) + " 0.000000"});
  EXPECT_TRUE(log.Contains("参数bright不是数"));
}

TEST_F(LampItemTest, SwitchingOffShowsThePuffAtTheLightForTwoSeconds) {
  RegisterEffect("efc_smoke");
  auto kind = Kind({});
  kind->effect = "efc_smoke";
  // Starts lit, so a single tap is the one that switches off.
  auto* lamp = Lamp<LampItem>(kind, {"Light"}, 1);
  // Moves the light away from the lamp's origin, so a puff shown at the lamp itself would fail the
  // position checks.
  lamp->lightTrans->SetLocalPosition({0.2f, 0.7f, 0.0f});
  Tap(lamp);
  EXPECT_EQ(lamp->state, LampItem::State::Close);
  const std::vector<engine::Vector3> shown = itemtest::EffectsShown("efc_smoke");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NEAR(shown[0].x, lamp->lightTrans->GetPosition().x, 1e-4f);
  EXPECT_NEAR(shown[0].y, lamp->lightTrans->GetPosition().y, 1e-4f);
  // The small step in z keeps the puff from lying at exactly the same depth as the light.
  EXPECT_NEAR(shown[0].z, lamp->lightTrans->GetPosition().z - 0.00001f, 1e-6f);
  Seconds(2.1f);
  EXPECT_TRUE(itemtest::EffectsShown("efc_smoke").empty());
  // Switching on shows none.
  Tap(lamp);
  EXPECT_TRUE(itemtest::EffectsShown("efc_smoke").empty());
}

TEST_F(LampItemTest, TheBlinkingLampIsSteadyWhenOnAndAnimatedInItsThirdState) {
  auto* lamp = Lamp<LampBItem>(Kind({}), {"Light"}, 0, [](engine::Node* root) {
    playtest::AddFrameAnimation(root->Find("Model/Light"), playtest::MakeFrames(3), 0.1f);
  });
  Tap(lamp);
  EXPECT_FALSE(lamp->lightAnim->isPlaying);
  // Being lit steadily means resting on the first frame, not on whichever one came last.
  EXPECT_EQ(lamp->lightAnim->curFrame, 0);
  Frames(12);
  Tap(lamp);
  EXPECT_EQ(lamp->state, LampBItem::State::PlayAnim);
  // The wait must not end where the loop starts over, since curFrame would be 0 again and the
  // check below would fail.
  Seconds(0.25f);
  EXPECT_TRUE(lamp->lightAnim->isPlaying);
  EXPECT_NE(lamp->lightAnim->curFrame, 0);
}

TEST_F(LampItemTest, TheSwingingLampSwingsItsHeadOnlyInItsThirdStateAndKeepsThePhase) {
  auto* lamp = Lamp<LampDItem>(Kind({}), {"Lamp/Light"}, 2);
  // Turns the angle into a signed one: a reading of 320 degrees becomes -40, which the minimum and
  // maximum need.
  auto angle = [&] { return engine::Mathf::DeltaAngle(0.0f, lamp->lamp->GetLocalEulerAngles().z); };
  float lowest = 0.0f;
  // Starts below the whole range of the swing, so the first sample replaces it.
  float highest = -90.0f;
  const float start = lamp->animTimer;
  // 300 frames are 5 s, and at 1.5 radians a second the phase gains 7.5. That is more than a full
  // turn of about 6.28, so both ends are reached from any starting phase.
  for (int32_t i = 0; i < 300; ++i) {
    Frames(1);
    lowest = std::min(lowest, angle());
    highest = std::max(highest, angle());
  }
  EXPECT_NEAR(lowest, -40.0f, 0.1f);
  EXPECT_NEAR(highest, 0.0f, 0.1f);
  const float phase = lamp->animTimer;
  EXPECT_NEAR(phase - start, 300.0f / 60.0f * 1.5f, 0.01f);
  // The head hangs to one side: a cosine of 1 gives 0 degrees and a cosine of -1 gives -40.
  EXPECT_NEAR(angle(), std::cos(phase) * 20.0f - 20.0f, 0.01f);
  // Off: the head stays where it was, the phase waits; the swing runs without power too.
  Tap(lamp);
  const float held = angle();
  const float stopped = lamp->animTimer;
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(angle(), held);
  // The timer is kept and not reset, so a later swing goes on from the angle at which the head
  // stopped.
  EXPECT_FLOAT_EQ(lamp->animTimer, stopped);
  lamp->HadEletric(false);
  // Sets the third state directly instead of tapping through the cycle; one frame is then enough
  // to see the phase move without power.
  lamp->SetState(LampDItem::State::PlayAnim);
  Frames(1);
  EXPECT_GT(lamp->animTimer, stopped);
}

}  // namespace
