// The click effect and sound items: a one-shot animation with a cool-down, a sound played to
// its end, an effect at a point, and the two looping switches.
#include <gtest/gtest.h>

#include "engine/ParticleSystem.h"
#include "items/play/ClickAnimEfcItem.h"
#include "items/play/ClickAudioItem.h"
#include "items/play/ClickCreateEfcItem.h"
#include "items/play/ClickPlayEfcItem.h"
#include "items/play/EffectItem.h"
#include "tests/items/play/PlayItemTest.h"

namespace {

using playtest::MakeKind;

class ClickEffectItemsTest : public playtest::PlayItemTest {
 protected:
  // False may mean a null node, a node without a particle system or an effect that has stopped, so
  // tests that need the effect to exist check that separately.
  static bool Looping(engine::Node* fx) {
    auto* ps = fx ? fx->GetComponent<engine::ParticleSystem>() : nullptr;
    return ps && ps->GetLooping();
  }
};

TEST_F(ClickEffectItemsTest, TheAnimatedButtonWaitsOutItsCoolDown) {
  RegisterEffect("efc_pop");
  playtest::ModelSpec spec;
  spec.children = {"Efc"};
  auto* item = Make<play::ClickAnimEfcItem>(
      MakeKind("button", [](scene::ItemData& k) {
        // The cool-down in seconds, given as text. It is longer than the animation, whose four
        // frames take 0.4 s.
        k.scriptParams = "1.5";
        k.effect = "efc_pop";
      }),
      0.0f, 0.0f, spec, [](engine::Node* root) { playtest::AddFrameAnimation(root->FindChild("Model"), playtest::MakeFrames(4), 0.1f); });
  Tap(item);
  EXPECT_TRUE(item->anim->isPlaying);
  EXPECT_EQ(EffectsShown("efc_pop"), 1);
  // At 1 s the animation has ended but the cool-down has not.
  Seconds(1.0f - 1.0f / 60.0f);
  // The animation must be over here, or the refused tap could be put down to it instead of the
  // cool-down.
  ASSERT_FALSE(item->anim->isPlaying);
  Tap(item);
  EXPECT_FALSE(item->anim->isPlaying);
  EXPECT_EQ(EffectsShown("efc_pop"), 1);
  // The two waits add up to about 1.55 s, just past the cool-down of 1.5 s.
  Seconds(0.6f - 2.0f / 60.0f);
  Tap(item);
  EXPECT_TRUE(item->anim->isPlaying);
  EXPECT_EQ(EffectsShown("efc_pop"), 2);
  // The first effect lives for the cool-down and two seconds more.
  Seconds(2.0f);
  // The first effect lives 1.5 + 2 = 3.5 s and about 3.55 s have passed, so the one left is from
  // the later tap.
  EXPECT_EQ(EffectsShown("efc_pop"), 1);
}

TEST_F(ClickEffectItemsTest, TheMusicBoxPlaysItsTuneOnceAndStopsItsEffectAtTheEnd) {
  RegisterEffect("efc_note");
  playtest::ModelSpec spec;
  spec.children = {"DragEfc"};
  auto* box = Make<play::ClickAudioItem>(MakeKind("musicbox", [](scene::ItemData& k) {
                                           k.dragSound = {"sound_di"};
                                           k.dragEfc = "efc_note";
                                         }),
                                         0.0f, 0.0f, spec);
  Tap(box);
  ASSERT_TRUE(box->isPlaying);
  Tap(box);
  int32_t tunes = 0;
  // Counts this clip alone, since other sounds may be in the list too. The second tap must neither
  // restart the tune nor add another.
  for (const engine::PlayedSound& s : engine::Audio::GetPlayedSounds()) {
    if (s.clip == "sound_di") {
      ++tunes;
      EXPECT_FALSE(s.loop);
    }
  }
  EXPECT_EQ(tunes, 1);
  EXPECT_TRUE(Looping(box->dragEfc.Get()));
  // The tune is a tenth of a second long.
  Seconds(0.5f);
  EXPECT_FALSE(box->isPlaying);
  // The player is given up when the tune ends by itself, without a further tap.
  EXPECT_TRUE(box->audioPlayer.IsNull());
  EXPECT_FALSE(Looping(box->dragEfc.Get()));
}

TEST_F(ClickEffectItemsTest, TheMusicBoxWithoutASoundPlaysNothingOfItsOwn) {
  auto* box = Make<play::ClickAudioItem>(MakeKind("mute"), 0.0f, 0.0f);
  Tap(box);
  EXPECT_FALSE(box->isPlaying);
  EXPECT_TRUE(box->audioPlayer.IsNull());
}

TEST_F(ClickEffectItemsTest, TheConfettiButtonShowsItsEffectAtItsPointForThreeSeconds) {
  RegisterEffect("efc_blink_1");
  playtest::ModelSpec spec;
  spec.children = {"CreatePoint"};
  auto* button = Make<play::ClickCreateEfcItem>(MakeKind("confetti", [](scene::ItemData& k) { k.effect = "efc_blink_1"; }),
                                                2.0f, 0.0f, spec);
  Tap(button);
  EXPECT_TRUE(Played("sound_btn_1"));
  EXPECT_EQ(EffectsShown("efc_blink_1"), 1);
  // Just past the three seconds the effect is meant to live.
  Seconds(3.1f);
  EXPECT_EQ(EffectsShown("efc_blink_1"), 0);
}

TEST_F(ClickEffectItemsTest, TheBubbleMachineLoadedOpenLoopsAndDraggingLeavesItRunning) {
  RegisterEffect("efc_bubble");
  playtest::ModelSpec spec;
  spec.children = {"DragEfc"};
  auto kind = MakeKind("bubbles", [](scene::ItemData& k) {
    k.canDrag = true;
    k.dragEfc = "efc_bubble";
    k.dragSound = {"sound_btn_1"};
  });
  auto record = items::BaseItem::CreateBasicData(kind, 0, 0.0f, 0.0f, false);
  record->index = nextIndex++;
  // Saved as open, so the effect and the sound must start on loading, before any tap.
  record->state = 1;
  auto* machine = Make<play::ClickPlayEfcItem>(kind, 0.0f, 0.0f, spec, {}, record);
  ASSERT_TRUE(machine->dragEfc);
  EXPECT_TRUE(Looping(machine->dragEfc.Get()));
  EXPECT_FALSE(machine->audioPlayer.IsNull());
  // The looping effect and sound are also the kind's drag effect and drag sound, so ending a drag
  // could easily switch them off.
  DragTo(machine, 2.0f, 0.0f);
  Up();
  EXPECT_TRUE(Looping(machine->dragEfc.Get()));
  EXPECT_FALSE(machine->audioPlayer.IsNull());
  Seconds(2.0f);
  Tap(machine);
  EXPECT_EQ(machine->state, play::ClickPlayEfcItem::State::Close);
  EXPECT_FALSE(Looping(machine->dragEfc.Get()));
  EXPECT_TRUE(machine->audioPlayer.IsNull());
  // Closed is the resting state and is left out of the record; open is stored as 1.
  EXPECT_FALSE(Packed(machine).contains("33"));
  Tap(machine);
  EXPECT_EQ(Packed(machine).value("33", -1), 1);
}

TEST_F(ClickEffectItemsTest, TheEffectSwitchKeepsTheOneEffectItSpawnedFirst) {
  RegisterEffect("efc_glow");
  playtest::ModelSpec spec;
  spec.children = {"Efc"};
  auto* item = Make<play::EffectItem>(MakeKind("glow", [](scene::ItemData& k) { k.effect = "efc_glow"; }), 0.0f, 0.0f, spec);
  // The effect is made at the first tap, not on loading.
  EXPECT_FALSE(item->effect);
  Tap(item);
  ASSERT_TRUE(item->effect);
  // Kept to compare by address: switching off stops the loop but leaves the node, and switching on
  // again must reuse it.
  engine::Node* first = item->effect.Get();
  EXPECT_EQ(first->GetParent(), item->model->FindChild("Efc"));
  EXPECT_NEAR(item->model->FindChild("Efc")->GetLocalPosition().z, -0.0004f, 1e-7f);
  Seconds(0.2f);
  Tap(item);
  EXPECT_FALSE(Looping(first));
  Seconds(0.2f);
  Tap(item);
  EXPECT_EQ(item->effect.Get(), first);
  EXPECT_TRUE(Looping(first));
  EXPECT_EQ(EffectsShown("efc_glow"), 1);
  // Three taps leave the switch on, and that is the state the reload must bring back.
  EXPECT_EQ(Reload(item, spec)->state, play::EffectItem::State::Show);
}

}  // namespace
