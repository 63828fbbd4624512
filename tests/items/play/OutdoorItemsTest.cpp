// The wall thermometer, the umbrella and the bonfire: the column wobbles ±0.5 a second in
// short runs for 2 s and keeps its level (saved about the half-full mark); the umbrella is
// open exactly in a hand; the bonfire lights and goes out at a tap, like a lamp to the scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/BaseEvent.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/Trackable.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"
#include "items/play/BonfireItem.h"
#include "items/play/ThermometerBItem.h"
#include "items/play/UmberllaItem.h"
#include "tests/items/play/PlayItemTest.h"

namespace {

using items::BaseItem;
using play::BonfireItem;
using play::ThermometerBItem;
using play::UmberllaItem;
using playtest::MakeKind;
using AT = BaseItem::AttachType;

// ---- the thermometer ----

class ThermometerTest : public playtest::PlayItemTest {
 protected:
  // The column's sprite lies at rows 32 to 160 of a 256-row texture.
  ThermometerBItem* Thermometer(std::shared_ptr<scene::ItemArchiveData> record = nullptr) {
    // Without a record the thermometer starts fresh at half full; a record supplies the saved
    // level through floatParam1.
    return Make<ThermometerBItem>(Kind(), 1.0f, 1.0f, Spec(), Finish(), std::move(record));
  }
  static std::shared_ptr<scene::ItemData> Kind() {
    return MakeKind("thermometer", [](scene::ItemData& k) { k.scriptType = 167; });
  }
  static playtest::ModelSpec Spec() {
    playtest::ModelSpec spec;
    // Finish looks this child up without a null check, so the two must be passed together.
    spec.children = {"WaterFill"};
    return spec;
  }
  playtest::Decorate Finish() {
    return [this](engine::Node* root) {
      auto* sprite = root->FindChild("Model")->FindChild("WaterFill")->AddComponent<engine::SpriteRenderer>();
      // The rectangle starts at row 32 and is 128 rows high, which gives the material a start of
      // 0.125 and a height of 0.5 in texture units.
      sprite->SetSprite(engine::Sprite::Create(texture, engine::Rect(0, 32, 16, 128)));
    };
  }
  // Reads the level from the material, so a test can tell a changed fillAmount from one that
  // really reached the picture.
  static float ShownLevel(ThermometerBItem* t) { return t->waterSprite->GetMaterial()->GetFloat("_Fill"); }
  std::shared_ptr<engine::Texture> texture = engine::Texture::Create(16, 256);
};

TEST_F(ThermometerTest, TheColumnTakesTheFillLookAndItsSavedLevelAboutTheHalfMark) {
  ThermometerBItem* fresh = Thermometer();
  EXPECT_FLOAT_EQ(fresh->fillAmount, 0.5f);
  engine::Material* m = fresh->waterSprite->GetMaterial().get();
  EXPECT_TRUE(m->GetShader()->IsFill());
  EXPECT_FLOAT_EQ(m->GetFloat("_StartY"), 32.0f / 256.0f);
  EXPECT_FLOAT_EQ(m->GetFloat("_TotalY"), 128.0f / 256.0f);
  EXPECT_FLOAT_EQ(ShownLevel(fresh), 0.5f);
  // The record stores the level minus 0.5, so a fresh column saves 0. The fallback of -1 makes a
  // missing key fail.
  EXPECT_FLOAT_EQ(Packed(fresh).value("62", -1.0f), 0.0f);

  struct Case {
    float saved;
    float level;
  };
  // The level is the saved value plus 0.5, held within 0 and 1: 0.2 gives 0.7, -0.5 gives 0, 0.9
  // would give 1.4 and stops at 1, and -3 stops at 0.
  for (const Case& c : {Case{0.2f, 0.7f}, Case{-0.5f, 0.0f}, Case{0.9f, 1.0f}, Case{-3.0f, 0.0f}}) {
    auto record = BaseItem::CreateBasicData(Kind(), 0, 1.0f, 1.0f, false);
    record->floatParam1 = c.saved;
    ThermometerBItem* t = Thermometer(record);
    EXPECT_FLOAT_EQ(t->fillAmount, c.level) << c.saved;
    EXPECT_FLOAT_EQ(ShownLevel(t), c.level) << c.saved;
    // The clamped level is what gets saved: 0.9 becomes level 1, is packed as 0.5 and loads as 1
    // again. The tolerance covers the subtraction and addition.
    EXPECT_NEAR(Reload(t, Spec(), Finish())->fillAmount, c.level, 1e-5f) << c.saved;
  }
}

TEST_F(ThermometerTest, ATapWobblesTheColumnInShortRunsForTwoSecondsAndItKeepsTheLevel) {
  ThermometerBItem* t = Thermometer();
  Tap(t);
  EXPECT_EQ(PlayedCount("sound_btn_1"), 1);
  ASSERT_EQ(t->anim, ThermometerBItem::Anim::Change);
  // The tap has already drawn the length of the first run, between 0.3 and 0.6 s.
  EXPECT_GE(t->changeTimer, 0.3f);
  EXPECT_LE(t->changeTimer, 0.6f);
  float last = t->fillAmount;
  bool lastUp = t->isAdd;
  int32_t sinceTurn = 0;
  int32_t turns = 0;
  int32_t frames = 0;
  // Two seconds are about 120 frames; the limit of 200 ends the loop if the wobble never does.
  while (t->anim == ThermometerBItem::Anim::Change && frames < 200) {
    if (frames == 30) {
      // A tap meanwhile (a frame long) neither restarts nor stops the wobble.
      Tap(t);
      // The tap used up a frame of its own, so it is counted by hand, and level and direction are
      // read again to measure the next step from here.
      ++frames;
      ++sinceTurn;
      last = t->fillAmount;
      lastUp = t->isAdd;
      continue;
    }
    Frames(1);
    ++frames;
    ++sinceTurn;
    // At 60 frames a second each step is 0.5 / 60, about 0.0083. No step is cut short at an end:
    // even runs of 0.6 s up, 0.3 s down and 0.6 s up take the column from 0.5 only to 0.95.
    EXPECT_NEAR(std::fabs(t->fillAmount - last), 0.5f / 60.0f, 1e-5f);
    // The column moves before the direction may flip, so a step follows the direction seen after
    // the previous frame, and a turn shows one frame later.
    EXPECT_EQ(t->fillAmount > last, lastUp);
    if (t->isAdd != lastUp) {
      // A run lasts 0.3 to 0.6 s.
      if (turns > 0) {
        // In frames 0.3 to 0.6 s is 18 to 36, with one frame of slack on either side. The first
        // run is left out because it began inside Tap, before the counting.
        EXPECT_GE(sinceTurn, 17);
        EXPECT_LE(sinceTurn, 37);
      }
      ++turns;
      sinceTurn = 0;
    }
    last = t->fillAmount;
    lastUp = t->isAdd;
  }
  EXPECT_NEAR(static_cast<float>(frames) / 60.0f, 2.0f, 0.05f);
  // Even runs of the longest length, 0.6 s, turn at 0.6, 1.2 and 1.8 s, hence at least three turns
  // in two seconds.
  EXPECT_GE(turns, 3);
  const float kept = t->fillAmount;
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(t->fillAmount, kept);
  EXPECT_NEAR(Packed(t).value("62", -1.0f), kept - 0.5f, 1e-5f);
}

TEST_F(ThermometerTest, AFullColumnPushedUpTurnsAtOnce) {
  auto record = BaseItem::CreateBasicData(Kind(), 0, 1.0f, 1.0f, false);
  // A saved 0.5 loads as level 1, the top of the column.
  record->floatParam1 = 0.5f;
  ThermometerBItem* t = Thermometer(record);
  Tap(t);
  // The tap chooses direction and run length itself, so both are overwritten. With 0.5 s left on
  // the timer, only reaching the top can cause the turn after one frame.
  t->isAdd = true;
  t->changeTimer = 0.5f;
  Frames(1);
  EXPECT_FLOAT_EQ(t->fillAmount, 1.0f);
  EXPECT_FALSE(t->isAdd);
  EXPECT_GE(t->changeTimer, 0.3f);
  // The first frame stayed at 1 and only flipped the direction; the fall begins with this one.
  Frames(1);
  EXPECT_LT(t->fillAmount, 1.0f);
}

// ---- the umbrella ----

class UmbrellaTest : public playtest::PlayItemTest {
 protected:
  UmberllaItem* Umbrella() {
    playtest::ModelSpec spec;
    // The item switches between these two nodes; both are active in the built model, which is why
    // the first look is "open/close".
    spec.children = {"Open", "Close"};
    return Make<UmberllaItem>(MakeKind("umbrella", [](scene::ItemData& k) {
      k.scriptType = 57;
      k.canDrag = true;
    }), 2.0f, FLOOR_Y, spec);
  }
  BaseItem* Child(float x) { return Add(MakeKind("child", [](scene::ItemData& k) { k.scriptType = 1; }), x, FLOOR_Y); }
  BaseItem* Table() {
    playtest::ModelSpec spec;
    spec.children = {"Platform"};
    return Add(MakeKind("table", [](scene::ItemData& k) { k.canPlaceTypes = {6666}; }), 6.0f, FLOOR_Y, spec);
  }
  // Shows both nodes separately, so both on or both off cannot pass for a proper open or closed
  // look.
  static std::string Look(UmberllaItem* u) {
    return std::string(u->openTrans->IsActiveSelf() ? "open" : "-") + "/" + (u->closeTrans->IsActiveSelf() ? "close" : "-");
  }
};

TEST_F(UmbrellaTest, OpenExactlyWhileInAHandSoundingWhenTakenWithoutAMove) {
  UmberllaItem* umbrella = Umbrella();
  // The model's own look until the first attach or release.
  EXPECT_EQ(Look(umbrella), "open/close");
  struct Step {
    const char* what;
    AT attach;  // None: released
    // Taking it in a hand with true is silent, with false it sounds; on the table it is silent
    // even with false.
    bool updatePosition;
    const char* look;
    bool sound;
  };
  BaseItem* child = Child(2.0f);
  BaseItem* other = Child(4.0f);
  BaseItem* table = Table();
  // The steps build on each other: each release undoes the attach just before it, so they cannot
  // be reordered freely and must start with an attach.
  const Step steps[] = {{"left hand, moved", AT::LeftHandTake, true, "open/-", false},
                        {"released", AT::None, false, "-/close", false},
                        {"right hand", AT::RightHandTake, false, "open/-", true},
                        {"released", AT::None, false, "-/close", false},
                        {"on the table", AT::Place, false, "-/close", false},
                        {"off the table", AT::None, false, "-/close", false},
                        {"another hand", AT::LeftHandTake, false, "open/-", true}};
  BaseItem* holder = nullptr;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // Past the repeat guard of sounds.
    Seconds(0.2f);
    // Forgets the sounds of earlier steps, so Played below answers for this step alone.
    engine::Audio::ClearPlayedSounds();
    if (s.attach == AT::None) {
      holder->ReleaseAttachItem(umbrella);
    } else {
      // The label itself selects the second child, so rewording "another hand" would silently
      // change who takes the umbrella.
      holder = s.attach == AT::Place ? table : (std::string(s.what) == "another hand" ? other : child);
      ASSERT_TRUE(holder->AttachItem(umbrella, items::DepthType::Front, s.attach, s.updatePosition));
    }
    EXPECT_EQ(Look(umbrella), s.look);
    EXPECT_EQ(umbrella->state == UmberllaItem::State::Open, std::string(s.look) == "open/-");
    EXPECT_EQ(Played("sound_umberlla"), s.sound);
  }
  // Taken out of the hand and put on the table: closed.
  holder->ReleaseAttachItem(umbrella);
  ASSERT_TRUE(table->AttachItem(umbrella, items::DepthType::Front, AT::Place, true));
  EXPECT_EQ(Look(umbrella), "-/close");
}

// ---- the bonfire ----

// The lamp events as text: "on <index> <light>" or "off <index>".
struct LampListener : core::Trackable {
  void On(const core::BaseEvent& evt) {
    const core::EventValue& p = evt.Parameters();
    // The event carries the item's index first and the on flag second.
    std::string text = (p.At(1).AsBool() ? "on " : "off ") + std::to_string(p.At(0).AsUInt());
    // Only a lit lamp sends the third value, so the size is checked before reading it. The text
    // has six decimals: 0.3 becomes "0.300000".
    if (p.Size() == 3) text += " " + std::to_string(p.At(2).AsFloat());
    events.push_back(text);
  }
  std::vector<std::string> events;
};

class BonfireTest : public playtest::PlayItemTest {
 protected:
  void SetUp() override {
    PlayItemTest::SetUp();
    // Bound before any bonfire is made, so an event sent while an item loads is recorded too.
    core::GlobalEventSystem::Bind(core::GameEvent::OPEN_CLOSE_LAMP, core::MakeHandler(&listener, &LampListener::On));
    RegisterEffect("efc_fire");
    RegisterEffect("efc_smoke");
  }
  void TearDown() override {
    // Uses the same object and method as the binding, so the global event system keeps no handler
    // for this fixture's listener.
    core::GlobalEventSystem::UnBind(core::GameEvent::OPEN_CLOSE_LAMP, core::MakeHandler(&listener, &LampListener::On));
    PlayItemTest::TearDown();
  }
  // The light is passed as text because the item parses it, which lets a test supply something
  // that is no number.
  static std::shared_ptr<scene::ItemData> Kind(const std::string& light = "0.3", const std::string& effect = "efc_fire") {
    return MakeKind("bonfire", [&](scene::ItemData& k) {
      k.scriptType = 192;
      k.scriptParams = light;
      k.effect = effect;
      // The effect named here is the puff shown when the fire goes out, and the sound below loops
      // while it burns; neither needs a drag.
      k.dragEfc = "efc_smoke";
      k.dragSound = {"sound_fruit_machine"};
      k.clickSound = {"sound_btn_1"};
    });
  }
  static playtest::ModelSpec Spec(bool withEfc = true) {
    playtest::ModelSpec spec;
    if (withEfc) spec.children = {"Efc"};
    return spec;
  }
  static void Finish(engine::Node* root) {
    // The offset makes the position checks meaningful, and its z of 0 shows that the item sets the
    // depth itself. The node is absent when the spec leaves it out.
    if (engine::Node* efc = root->FindChild("Model")->FindChild("Efc")) efc->SetLocalPosition({0.1f, 0.6f, 0.0f});
  }
  BonfireItem* Bonfire(std::shared_ptr<scene::ItemData> kind = Kind(), bool withEfc = true,
                       std::shared_ptr<scene::ItemArchiveData> record = nullptr) {
    return Make<BonfireItem>(std::move(kind), 3.0f, 0.0f, Spec(withEfc), Finish, std::move(record));
  }
  // The record's index is how the lamp events name the bonfire.
  std::string Index(BonfireItem* b) const { return std::to_string(b->archiveData->index); }
  LampListener listener;
};

TEST_F(BonfireTest, ATapLightsItAndTheNextPutsItOutLikeALamp) {
  BonfireItem* fire = Bonfire();
  EXPECT_TRUE(listener.events.empty());
  EXPECT_EQ(Packed(fire).value("33", -1), 0);
  Tap(fire);
  // The kind has a click sound, yet lighting the fire must not play it.
  EXPECT_FALSE(Played("sound_btn_1"));
  EXPECT_EQ(fire->state, BonfireItem::State::Show);
  ASSERT_EQ(listener.events, std::vector<std::string>{"on " + Index(fire) + " 0.300000"});
  engine::Node* efc = fire->model->FindChild("Efc");
  ASSERT_NE(fire->effect.Get(), nullptr);
  EXPECT_EQ(fire->effect->GetParent(), efc);
  EXPECT_FLOAT_EQ(efc->GetLocalPosition().z, BonfireItem::EFC_Z);
  EXPECT_TRUE(fire->effect->GetComponent<engine::ParticleSystem>()->GetLooping());
  ASSERT_TRUE(fire->audioPlayer.IsPlaying());
  EXPECT_EQ(fire->audioPlayer.GetSource()->GetClip()->GetName(), "sound_fruit_machine");
  EXPECT_TRUE(fire->audioPlayer.GetSource()->GetLoop());
  EXPECT_EQ(Packed(fire).value("33", -1), 1);

  Seconds(0.5f);
  Tap(fire);
  EXPECT_EQ(fire->state, BonfireItem::State::Hide);
  EXPECT_EQ(listener.events.back(), "off " + Index(fire));
  EXPECT_TRUE(Played("sound_fire_out"));
  // Putting the fire out ends the looping but keeps the effect object, which the next lighting
  // uses again.
  EXPECT_FALSE(fire->effect->GetComponent<engine::ParticleSystem>()->GetLooping());
  EXPECT_TRUE(fire->audioPlayer.IsNull());
  const std::vector<engine::Vector3> puffs = itemtest::EffectsShown("efc_smoke");
  ASSERT_EQ(puffs.size(), 1u);
  EXPECT_FLOAT_EQ(puffs[0].x, efc->GetPosition().x);
  EXPECT_FLOAT_EQ(puffs[0].y, efc->GetPosition().y);
  // The puff appears at the fire's point, shifted only in depth by PUFF_Z.
  EXPECT_NEAR(puffs[0].z, efc->GetPosition().z + BonfireItem::PUFF_Z, 1e-6f);
  Seconds(3.1f);
  EXPECT_TRUE(itemtest::EffectsShown("efc_smoke").empty());

  // Lit again: the same fire effect loops once more.
  engine::Node* first = fire->effect.Get();
  Tap(fire);
  EXPECT_EQ(fire->effect.Get(), first);
  EXPECT_TRUE(first->GetComponent<engine::ParticleSystem>()->GetLooping());
  // On, off and on again: one event for each tap.
  EXPECT_EQ(listener.events.size(), 3u);
}

TEST_F(BonfireTest, ASavedBurningFireLightsItselfAndTheSceneWhenReopened) {
  BonfireItem* fire = Bonfire();
  Tap(fire);
  // Drops the event of the tap, so whatever is recorded next comes from the reload.
  listener.events.clear();
  // The model is built anew, so the spec and the finishing step have to be given again for the
  // fire to have its point.
  fire = Reload(fire, Spec(), Finish);
  EXPECT_EQ(fire->state, BonfireItem::State::Show);
  EXPECT_EQ(listener.events, std::vector<std::string>{"on " + Index(fire) + " 0.300000"});
  EXPECT_NE(fire->effect.Get(), nullptr);
  EXPECT_TRUE(fire->audioPlayer.IsPlaying());
  Tap(fire);
  EXPECT_EQ(listener.events.back(), "off " + Index(fire));
  listener.events.clear();
  // Saved out: reopens dark, without an event.
  fire = Reload(fire, Spec(), Finish);
  EXPECT_EQ(fire->state, BonfireItem::State::Hide);
  EXPECT_TRUE(listener.events.empty());
}

TEST_F(BonfireTest, ALightThatIsNoNumberLogsAndCountsNothingAndAFireWithoutItsEffectStillBurns) {
  BonfireItem* fire = Bonfire(Kind("bright"));
  Tap(fire);
  // The unreadable text is logged, and the lamp event is still sent, with a light of 0.
  EXPECT_TRUE(log.Contains("bright"));
  EXPECT_EQ(listener.events.back(), "on " + Index(fire) + " 0.000000");

  struct Case {
    const char* what;
    const char* effect;
    bool withEfc;
  };
  // The first kind names no effect, the second has no node to hang it on. Either way the effect
  // stays null while the state and the lamp events work as usual.
  for (const Case& c : {Case{"no effect configured", "", true}, Case{"no Efc point", "efc_fire", false}}) {
    SCOPED_TRACE(c.what);
    BonfireItem* plain = Bonfire(Kind("0.3", c.effect), c.withEfc);
    Tap(plain);
    EXPECT_EQ(plain->state, BonfireItem::State::Show);
    EXPECT_EQ(plain->effect.Get(), nullptr);
    // The listener still holds events from earlier fires, so only the last one is compared, and
    // the index ties it to this bonfire.
    EXPECT_EQ(listener.events.back(), "on " + Index(plain) + " 0.300000");
    Tap(plain);
    EXPECT_EQ(plain->state, BonfireItem::State::Hide);
    EXPECT_EQ(listener.events.back(), "off " + Index(plain));
  }
}

}  // namespace
