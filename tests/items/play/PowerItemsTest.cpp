// The power switch and the dynamo: lamps cut and restored in the scene's order, the saved
// position applied after loading, the wheel that follows the finger the short way, the
// needle's bursts and rest, and the liquid's colour blends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/BaseEvent.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/Trackable.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "items/play/DynamoItem.h"
#include "items/play/EletricBrakeItem.h"
#include "items/play/LampItem.h"
#include "tests/items/play/PlayItemTest.h"

namespace {

using play::DynamoItem;
using play::EletricBrakeItem;
using play::LampItem;
using playtest::MakeKind;
using playtest::ModelSpec;

// The lamp events as "on <index>" or "off <index>".
struct LampEvents : core::Trackable {
  // Parameter 0 is the lamp's index and 1 its new state. Entries are added as they arrive, so
  // comparing the whole list checks the order as well as the lamps.
  void On(const core::BaseEvent& evt) {
    const core::EventValue& p = evt.Parameters();
    list.push_back((p.At(1).AsBool() ? "on " : "off ") + std::to_string(p.At(0).AsUInt()));
  }
  std::vector<std::string> list;
};

// Listens for lamp events during a case, so what the switch did can be read from `events`. Lamps
// and switches get records made by hand, because their saved state has to be there before Init.
class EletricBrakeItemTest : public playtest::PlayItemTest {
 protected:
  void SetUp() override {
    PlayItemTest::SetUp();
    core::GlobalEventSystem::Bind(core::GameEvent::OPEN_CLOSE_LAMP, core::MakeHandler(&events, &LampEvents::On));
  }
  void TearDown() override {
    // An equal handler, built from the same object and method, takes the binding off while
    // `events` is still alive.
    core::GlobalEventSystem::UnBind(core::GameEvent::OPEN_CLOSE_LAMP, core::MakeHandler(&events, &LampEvents::On));
    PlayItemTest::TearDown();
  }
  LampItem* Lamp(float x, int32_t state) {
    auto kind = MakeKind("lamp", [](scene::ItemData& k) {
      k.scriptType = core::ItemScriptTypeConst::LAMP;
      k.scriptParams = "0.5";
    });
    auto record = items::BaseItem::CreateBasicData(kind, 0, x, 0.0f, false);
    // Make numbers and maps the records it creates itself, not one handed to it, so both are
    // filled in here. The index also has to differ from lamp to lamp, as the events are told apart
    // by it.
    record->index = nextIndex++;
    record->mapId = MAP_ID;
    record->state = state;
    ModelSpec spec;
    spec.children = {"Light"};
    return Make<LampItem>(kind, x, 0.0f, spec, {}, record);
  }
  EletricBrakeItem* Switch(int32_t state) {
    auto kind = MakeKind("switch", [](scene::ItemData& k) {
      k.scriptType = core::ItemScriptTypeConst::ELETRIC_BRAKE;
      k.canTouch = true;
    });
    auto record = items::BaseItem::CreateBasicData(kind, 0, 5.0f, 0.0f, false);
    record->index = nextIndex++;
    record->mapId = MAP_ID;
    // 0 is powered and 1 is cut, the same values the packed record shows under "33".
    record->state = state;
    ModelSpec spec;
    spec.children = {"Open", "Close"};
    // The authored look is the powered one.
    auto authored = [](engine::Node* root) { root->Find("Model/Close")->SetActive(false); };
    // The decorator runs before Init, so a switch that applies nothing keeps showing "Open".
    return Make<EletricBrakeItem>(kind, 5.0f, 0.0f, spec, authored, record);
  }
  static bool Shown(EletricBrakeItem* s, const char* look) { return s->model->FindChild(look)->IsActiveSelf(); }
  static std::string On(items::BaseItem* lamp) { return "on " + std::to_string(lamp->archiveData->index); }
  static std::string Off(items::BaseItem* lamp) { return "off " + std::to_string(lamp->archiveData->index); }

  LampEvents events;
};

TEST_F(EletricBrakeItemTest, TapsCutAndRestoreEveryPlainLampInOrder) {
  LampItem* a = Lamp(0.0f, 1);
  LampItem* b = Lamp(2.0f, 1);
  EletricBrakeItem* s = Switch(0);
  s->ResetState();
  // Lamps raise an event while they are being built; dropping those leaves what the tap causes.
  events.list.clear();

  Tap(s);
  EXPECT_EQ(events.list, (std::vector<std::string>{Off(a), Off(b)}));
  EXPECT_TRUE(Shown(s, "Close"));
  EXPECT_FALSE(Shown(s, "Open"));
  EXPECT_FALSE(a->lightTrans->IsActiveSelf());
  EXPECT_TRUE(Played("sound_eletric_brake_1"));
  EXPECT_EQ(Packed(s)["33"], 1);

  // A lamp switched on while the power is cut stays dark until the power returns.
  Frames(12);
  events.list.clear();
  Tap(a);
  Frames(12);
  // Two taps switch the lamp off and on again, so it counts as lit when the power returns and
  // shows up in the list below.
  Tap(a);
  EXPECT_TRUE(events.list.empty());
  EXPECT_FALSE(a->lightTrans->IsActiveSelf());
  Frames(12);
  Tap(s);
  EXPECT_EQ(events.list, (std::vector<std::string>{On(a), On(b)}));
  EXPECT_TRUE(Shown(s, "Open"));
  EXPECT_FALSE(Shown(s, "Close"));
  EXPECT_TRUE(Played("sound_eletric_brake_2"));
  EXPECT_EQ(Packed(s)["33"], 0);
}

TEST_F(EletricBrakeItemTest, ASavedCutIsAppliedAfterTheLampsLitAtLoading) {
  LampItem* a = Lamp(0.0f, 1);
  LampItem* b = Lamp(2.0f, 0);
  LampItem* c = Lamp(4.0f, 1);
  // Every lamp reports its saved state at creation, the dark one too, in the order they were made.
  EXPECT_EQ(events.list, (std::vector<std::string>{On(a), Off(b), On(c)}));
  EletricBrakeItem* s = Switch(1);
  EXPECT_FALSE(Shown(s, "Close")) << "nothing applied before the reset pass";
  events.list.clear();
  s->ResetState();
  // The lamp that was already off raises no event, yet it loses its power like the others, as its
  // hadEletric shows.
  EXPECT_EQ(events.list, (std::vector<std::string>{Off(a), Off(c)}));
  EXPECT_TRUE(Shown(s, "Close"));
  EXPECT_FALSE(b->hadEletric);

  // Saved as powered, the reset pass leaves the lamps and the authored look alone.
  EletricBrakeItem* on = Switch(0);
  events.list.clear();
  // Hidden by hand as a probe: a reset that applied the powered look would show it again.
  on->model->FindChild("Open")->SetActive(false);
  on->ResetState();
  EXPECT_TRUE(events.list.empty());
  EXPECT_FALSE(Shown(on, "Open"));
}

class DynamoItemTest : public playtest::PlayItemTest {
 protected:
  DynamoItem* Dynamo() {
    auto kind = MakeKind("dynamo", [](scene::ItemData& k) {
      k.scriptType = core::ItemScriptTypeConst::DYNAMO;
      k.canTouch = true;
      // The kind's own colour, which GetBodyColor is expected to pass over in favour of the tank's
      // current one.
      k.bodyColor = engine::Color32(1, 2, 3, 255);
    });
    ModelSpec spec;
    spec.children = {"Wheel", "Pointer", "Liquid", "WaterOutlet", "Water"};
    return Make<DynamoItem>(kind, 0.0f, 0.0f, spec, [](engine::Node* root) {
      root->Find("Model/Liquid")->AddComponent<engine::SpriteRenderer>();
      root->Find("Model/Water")->AddComponent<engine::SpriteRenderer>();
    });
  }
  // The finger at `degrees` around the wheel.
  static engine::Vector2 Around(DynamoItem* d, float degrees) {
    const engine::Vector3 c = d->wheel->GetPosition();
    const float r = degrees * engine::Mathf::Deg2Rad;
    // A point one unit from the wheel's centre. The wheel goes by direction, so the cases just
    // change the angle.
    return {c.x + std::cos(r), c.y + std::sin(r)};
  }
  static engine::Color32 Tank(DynamoItem* d) { return engine::Color32(d->liquidSprite->GetColor()); }
  static engine::Color32 Poured(DynamoItem* d) { return engine::Color32(d->waterSprite->GetColor()); }
};

TEST_F(DynamoItemTest, CrossingTheZeroDirectionTurnsTheShortWayAtTheClampedMaxima) {
  DynamoItem* d = Dynamo();
  const engine::Vector2 from = Around(d, 359.0f);
  Down(d, from.x, from.y);
  const engine::Vector2 to = Around(d, 1.0f);
  Move(to.x, to.y);
  // Taken as plain numbers the finger went from 359 to 1, which is 1 - 359 = -358.
  EXPECT_NEAR(d->targetVal, -358.0f, 0.01f);
  Frames(1);
  // The wheel shows a turn of 2 degrees; the stored angles differ by 358.
  EXPECT_NEAR(d->wheel->GetLocalEulerAngles().z, 2.0f, 0.01f);
  // The raw difference is kept, and the needle and the liquid limit it for themselves, so a jump
  // across zero counts as a fast turn.
  EXPECT_NEAR(d->difVal, 358.0f, 0.01f);
  // The needle's top speed of 50 degrees a second, for one frame of 1/60 s.
  EXPECT_NEAR(d->curPointerAngle, 50.0f / 60.0f, 1e-4f);
  // The turn counts for at most 5 degrees, divided by 10: half a unit a second, so a blend that
  // ends at 1 takes two seconds.
  EXPECT_NEAR(d->liquidTimer, 5.0f / 10.0f / 60.0f, 1e-6f);

  // Still again: no turn, and the needle settles back.
  Frames(1);
  EXPECT_EQ(d->difVal, 0.0f);
  // The way back is 30 degrees a second, 0.5 in a frame: 0.833 - 0.5 leaves 0.333.
  EXPECT_NEAR(d->curPointerAngle, 50.0f / 60.0f - 0.5f, 1e-4f);
}

TEST_F(DynamoItemTest, TheNeedleRunsInBurstsWithinItsLimitsAndRestsAtZero) {
  DynamoItem* d = Dynamo();
  float finger = 0.0f;
  engine::Vector2 at = Around(d, finger);
  Down(d, at.x, at.y);
  std::vector<int32_t> flips;
  bool left = d->pointerMoveLeft;
  for (int32_t frame = 0; frame < 900; ++frame) {
    // 10 degrees a frame is above the 5 at which the turn is capped, so the speed stays at its
    // maximum; fmod keeps the finger within one circle.
    finger = std::fmod(finger + 10.0f, 360.0f);
    at = Around(d, finger);
    Move(at.x, at.y);
    Frames(1);
    ASSERT_GE(d->curPointerAngle, -60.0f);
    ASSERT_LE(d->curPointerAngle, 60.0f);
    // Records the frame in which the needle changed direction; the gap between two entries is the
    // length of one burst.
    if (d->pointerMoveLeft != left) flips.push_back(frame);
    left = d->pointerMoveLeft;
  }
  ASSERT_GE(flips.size(), 6u);
  // Begins with the second flip. The stretch before the first is left out, as its length is not
  // bounded by two flips.
  for (size_t i = 1; i < flips.size(); ++i) {
    const float seconds = static_cast<float>(flips[i] - flips[i - 1]) / 60.0f;
    EXPECT_GE(seconds, 0.8f);
    // Time is checked once a frame, so a burst may run up to one frame past its limit.
    EXPECT_LE(seconds, 1.5f + 1.0f / 60.0f);
  }
  Up();
  // The wheel catches up with the finger's last place.
  Frames(5);
  // The needle goes back to rest only while the wheel stands still, so a turn still left over
  // would spoil the times below.
  ASSERT_EQ(d->curVal, d->targetVal);

  // At rest: 30 degrees a second back to 0, and it stays there.
  d->SetPointerAngle(45.0f);
  Seconds(1.0f);
  EXPECT_NEAR(d->curPointerAngle, 15.0f, 0.01f);
  EXPECT_NEAR(d->pointer->GetLocalEulerAngles().z, 15.0f, 0.01f);
  Seconds(1.0f);
  // The remaining 15 degrees take half a second; the rest of the second shows that the needle
  // stops at 0 and does not swing past it.
  EXPECT_EQ(d->curPointerAngle, 0.0f);
  Seconds(0.5f);
  EXPECT_EQ(d->curPointerAngle, 0.0f);
}

TEST_F(DynamoItemTest, BlendsOfTwoSecondsEndOnEachColourInTurnAndWrapToTheFirst) {
  DynamoItem* d = Dynamo();
  EXPECT_EQ(d->GetBodyColor(), Tank(d)) << "cups take the tank's colour";
  float finger = 0.0f;
  engine::Vector2 at = Around(d, finger);
  Down(d, at.x, at.y);
  // The tank starts on colour 0, so the first blend ends on 1, and the sixth goes from the last
  // colour back to 0.
  const std::vector<size_t> ends = {1, 2, 3, 4, 5, 0};
  int32_t frames = 0;
  for (size_t end : ends) {
    const int32_t index = d->liquidColorIndex;
    int32_t blend = 0;
    // The index moves on when a blend is complete. The cap of 400 ends the loop if it never does,
    // and the length check below then fails.
    while (d->liquidColorIndex == index && blend < 400) {
      finger = std::fmod(finger + 10.0f, 360.0f);
      at = Around(d, finger);
      Move(at.x, at.y);
      Frames(1);
      ++blend;
    }
    frames += blend;
    // Read in the very frame the index changed, so the blend has to land on the colour itself and
    // not just near it.
    EXPECT_EQ(Tank(d), d->colors[end]) << "blend to " << end;
    EXPECT_EQ(Poured(d), d->colors[end]);
    EXPECT_EQ(d->GetBodyColor(), d->colors[end]);
    EXPECT_NEAR(blend, 120, 1) << "2 s a blend at 5 degrees a frame or more";
  }
  EXPECT_EQ(d->GetStartColor(), d->colors[0]);
  // Six blends of 120 frames, with one frame of slack for each.
  EXPECT_NEAR(frames, 720, 6);
}

}  // namespace
