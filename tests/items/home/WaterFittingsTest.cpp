// The tap, the drinks dispenser, the shower and the water bottle: what a cup receives under
// them, the shared stream, the handle and switch turns, the saved states and the faulty
// parameters.
#include <gtest/gtest.h>

#include <string>

#include "engine/ParticleSystem.h"
#include "items/home/FaucetItem.h"
#include "items/home/ShowerNozzleItem.h"
#include "items/home/WaterBottleItem.h"
#include "items/home/WaterDispenserBItem.h"
#include "tests/items/home/HomeItemTest.h"

namespace {

using hometest::MakeKind;
using hometest::ModelSpec;
using hometest::SameRgb;
using items::CupItem;
using items::FaucetItem;
using items::ShowerNozzleItem;
using items::WaterBottleItem;
using items::WaterDispenserBItem;

const engine::Color32 BLUE{40, 120, 250, 255};
const engine::Color32 RED{255, 0, 0, 255};
const engine::Color32 GREEN{0, 200, 0, 255};
const engine::Color32 YELLOW{250, 220, 0, 255};
// Equal to none of the colours used in the parameters, so a sprite that still has it was not
// recoloured by the item.
const engine::Color32 AUTHORED{10, 20, 30, 255};

// Puts the tap, dispenser, shower and bottle through touches and saved records. Tap and dispenser
// share an outlet that fills a cup held under it and a stream that is shown or hidden; the other
// two are judged by their particle effects.
class WaterFittingsTest : public hometest::HomeItemTest {
 protected:
  // A model at local (0, 1) with its outlet half a unit above that and a hidden stream.
  static ModelSpec OutletSpec(std::vector<std::string> more = {}) {
    ModelSpec spec;
    spec.colliderSize = {1.0f, 2.0f};
    spec.modelPosition = {0.0f, 1.0f, 0.0f};
    spec.children = {"WaterOutlet", "Water"};
    spec.children.insert(spec.children.end(), more.begin(), more.end());
    return spec;
  }
  static void DressOutlet(engine::Node* root) {
    engine::Node* outlet = root->Find("Model/WaterOutlet");
    outlet->SetLocalPosition({0.0f, 0.5f, 0.0f});
    // The area a cup has to reach in order to be filled. HoldAt brings the cup to the middle of
    // it.
    outlet->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 0.4f});
    engine::Node* stream = root->Find("Model/Water");
    stream->AddComponent<engine::SpriteRenderer>();
    // Starts hidden, so a stream that is visible later was switched on by the item.
    stream->SetActive(false);
  }
  FaucetItem* MakeTap(const std::string& params = "", int32_t saved = 0) {
    RegisterEffect("efc_water_fall");
    auto kind = MakeKind("tap", [&](scene::ItemData& k) {
      k.bodyColor = BLUE;
      k.dragEfc = "efc_water_fall";
      k.scriptParams = params;
    });
    // The record is made by hand so that it can carry a saved state: 0 is a closed tap, 1 an open
    // one. Each takes a fresh index from the fixture's counter, so no two items share one.
    auto record = items::BaseItem::CreateBasicData(kind, 0, 0.0f, 0.0f, false);
    record->index = nextIndex++;
    record->mapId = MAP_ID;
    record->state = saved;
    return Make<FaucetItem>(kind, 0.0f, 0.0f, OutletSpec({"Faucet", "DragEfc"}), DressOutlet, record);
  }
  // Here the saved number is a position in the list of colours and not an open or closed state.
  WaterDispenserBItem* MakeDispenser(const std::string& params, int32_t saved = 0) {
    auto kind = MakeKind("drinks", [&](scene::ItemData& k) { k.scriptParams = params; });
    auto record = items::BaseItem::CreateBasicData(kind, 0, 0.0f, 0.0f, false);
    record->index = nextIndex++;
    record->mapId = MAP_ID;
    record->state = saved;
    return Make<WaterDispenserBItem>(kind, 0.0f, 0.0f, OutletSpec({"WaterFill/Left", "WaterFill/Right"}),
                                     [](engine::Node* root) {
                                       DressOutlet(root);
                                       // Both halves of the tank and the stream get the same
                                       // starting colour, to show later whether the item has
                                       // touched them.
                                       for (const char* side : {"Model/WaterFill/Left", "Model/WaterFill/Right"}) {
                                         root->Find(side)->AddComponent<engine::SpriteRenderer>()->SetColor32(AUTHORED);
                                       }
                                       root->Find("Model/Water")->GetComponent<engine::SpriteRenderer>()->SetColor32(
                                           AUTHORED);
                                     },
                                     record);
  }
  static engine::Color32 Tank(WaterDispenserBItem* d) {
    return engine::Color32(d->model->Find("WaterFill/Right")->GetComponent<engine::SpriteRenderer>()->GetColor());
  }
  // Takes the common base type, so it serves the tap as well as the dispenser.
  static engine::Vector3 Outlet(items::WaterDispenserItem* d) { return d->waterOutlet->GetPosition(); }
};

TEST_F(WaterFittingsTest, AClosedTapFillsNothingAndAnOpenOneFillsWithItsColourWhileItsHandleTurns) {
  FaucetItem* tap = MakeTap();
  CupItem* cup = MakeCup(3.0f);
  // The cup is held right at the outlet, so only the closed state can keep it empty.
  HoldAt(cup, Outlet(tap));
  EXPECT_EQ(cup->fillAmount, 0.0f);
  EXPECT_FALSE(tap->water->IsActiveSelf());
  Up();
  Frames(30);

  Tap(tap);
  // Water, sound and splash switch at the tap; the handle turns for half a second.
  EXPECT_EQ(tap->state, FaucetItem::State::Open);
  EXPECT_TRUE(tap->waterOutlet->IsActiveSelf());
  EXPECT_TRUE(tap->water->IsActiveSelf());
  EXPECT_TRUE(Looping("sound_water_2"));
  ASSERT_TRUE(tap->dragEfc);
  EXPECT_TRUE(tap->dragEfc->GetComponent<engine::ParticleSystem>()->GetLooping());
  EXPECT_EQ(Packed(tap)["33"], 1);
  // Close to the middle of the half-second turn. The angle goes from 0 towards -90 and is read
  // between 0 and 360, so halfway is 315 and the end is 270. The tolerance of 4 degrees allows for
  // about a frame more or less.
  Frames(14);
  EXPECT_NEAR(WorldZ(tap->faucet.Get()), 360.0f - 45.0f, 4.0f);
  Frames(20);
  EXPECT_NEAR(WorldZ(tap->faucet.Get()), 270.0f, 0.01f);

  HoldAt(cup, Outlet(tap), 30);
  EXPECT_GT(cup->fillAmount, 0.1f);
  EXPECT_TRUE(SameRgb(cup->mixColor, BLUE));
  Up();
  Frames(30);

  Tap(tap);
  EXPECT_FALSE(tap->waterOutlet->IsActiveSelf());
  EXPECT_FALSE(tap->water->IsActiveSelf());
  EXPECT_FALSE(Looping("sound_water_2"));
  // The splash effect stays attached after closing and only stops looping, which is why it can
  // still be read here.
  EXPECT_FALSE(tap->dragEfc->GetComponent<engine::ParticleSystem>()->GetLooping());
  Frames(40);
  EXPECT_NEAR(WorldZ(tap->faucet.Get()), 0.0f, 0.01f);
  EXPECT_EQ(Packed(tap)["33"], 0);
}

TEST_F(WaterFittingsTest, TheOpenTapsStreamIsTheOneACupLeavingHides) {
  FaucetItem* tap = MakeTap("", 1);
  EXPECT_TRUE(tap->water->IsActiveSelf());
  CupItem* cup = MakeCup(3.0f);
  HoldAt(cup, Outlet(tap));
  EXPECT_TRUE(tap->water->IsActiveSelf());
  // Carries the cup away from the outlet while it is still held, so it leaves without being let
  // go.
  Move(3.0f, 0.0f);
  Frames(5);
  // The base hides the stream once no cup is left; the tap shows it again when reopened.
  EXPECT_FALSE(tap->water->IsActiveSelf());
  Up();
  Frames(30);
  // The tap is still open although its stream is hidden, so this first tap closes it and the
  // second opens it again. The 40 frames between them outlast the half-second turn of the handle.
  Tap(tap);
  Frames(40);
  Tap(tap);
  EXPECT_TRUE(tap->water->IsActiveSelf());
}

TEST_F(WaterFittingsTest, ATapsOpenAngleIsAWholeNumberOrStaysAtMinusNinety) {
  struct Case {
    std::string params;
    float open;
    bool logs;
  };
  // No parameter is a normal case and is not logged. A fraction or a word is logged and leaves the
  // angle at -90, so "4.5" is not cut down to 4.
  for (const Case& c : {Case{"", -90.0f, false}, Case{"45", 45.0f, false}, Case{"-120", -120.0f, false},
                        Case{"4.5", -90.0f, true}, Case{"left", -90.0f, true}}) {
    // Emptied for each case, so that a message from an earlier one is not taken for this one's.
    log.lines.clear();
    FaucetItem* tap = MakeTap(c.params);
    EXPECT_EQ(tap->OPEN_ANGLE, c.open) << c.params;
    EXPECT_EQ(log.Contains("物件tap 开关角度参数" + c.params + "不是整数"), c.logs) << c.params;
    Forget(tap);
  }
}

TEST_F(WaterFittingsTest, TheDispenserCyclesItsColoursAndACupKeepsTheColourShownWhenItEntered) {
  // The blanks around the numbers of the third colour are there on purpose: they must not make the
  // entry faulty.
  WaterDispenserBItem* d = MakeDispenser("255,0,0|0,200,0| 250 , 220 , 0");
  ASSERT_EQ(d->colors.size(), 3u);
  EXPECT_TRUE(SameRgb(Tank(d), RED));
  EXPECT_TRUE(SameRgb(d->GetBodyColor(), RED));
  // Starts at red, index 0, and goes through 1, 2, 0 and 1. The fourth tap thus ends on green
  // after one wrap, which is why 1 is packed below.
  for (engine::Color32 next : {GREEN, YELLOW, RED, GREEN}) {
    Frames(10);
    Tap(d);
    EXPECT_TRUE(SameRgb(Tank(d), next));
    EXPECT_TRUE(SameRgb(d->GetBodyColor(), next));
  }
  EXPECT_EQ(Packed(d)["33"], 1);
  EXPECT_EQ(PlayedCount("sound_btn_1"), 4);

  CupItem* cup = MakeCup(3.0f);
  HoldAt(cup, Outlet(d));
  // The cup must really be filling at this point, or the colour check after the second touch would
  // prove nothing.
  ASSERT_EQ(cup->state, CupItem::State::AddFill);
  // A tap (a second finger) while the cup fills changes the tank, not what flows into this cup.
  scene::TouchEventData other{1};
  // The first finger is still holding the cup, so this touch needs an id of its own, and only that
  // one is lifted again.
  Down(d, 0.0f, 1.0f, other);
  Frames(1);
  Up(other);
  EXPECT_TRUE(SameRgb(Tank(d), YELLOW));
  // The cup came in at green, index 1, and the tap moved the tank on to yellow, index 2. The cup
  // must not follow.
  EXPECT_TRUE(SameRgb(cup->mixColor, GREEN));
}

TEST_F(WaterFittingsTest, ASavedColourOutsideTheListAndFaultyColoursAreHandled) {
  struct Case {
    std::string params;
    int32_t saved;
    int32_t index;
    engine::Color32 tank;
    std::string logged;
  };
  // Saved positions 5 and -1 lie outside three colours and become 0, while 2 is the last valid
  // one. A single faulty entry discards the whole list: "255,0,0|0,200" leaves the tank as
  // authored and not red. A trailing bar counts as an empty entry and is faulty too, so nothing
  // stands between the two parts of its message.
  const std::vector<Case> cases = {
      {"255,0,0|0,200,0|250,220,0", 5, 0, RED, ""},
      {"255,0,0|0,200,0|250,220,0", -1, 0, RED, ""},
      {"255,0,0|0,200,0|250,220,0", 2, 2, YELLOW, ""},
      {"", 1, 0, AUTHORED, "物件drinks 未配置饮料颜色"},
      {"255,0,0|0,200", 0, 0, AUTHORED, "物件drinks 饮料颜色0,200不是三个0到255的整数"},
      {"255,0,0|0,300,0", 0, 0, AUTHORED, "物件drinks 饮料颜色0,300,0不是三个0到255的整数"},
      {"255,0,0|", 0, 0, AUTHORED, "物件drinks 饮料颜色不是三个0到255的整数"},
  };
  for (const Case& c : cases) {
    log.lines.clear();
    WaterDispenserBItem* d = MakeDispenser(c.params, c.saved);
    EXPECT_EQ(d->colorIndex, c.index) << c.params;
    EXPECT_TRUE(SameRgb(Tank(d), c.tank)) << c.params;
    if (!c.logged.empty()) {
      EXPECT_TRUE(log.Contains(c.logged)) << c.params;
    }
    // A dispenser without colours keeps its own on a tap.
    Tap(d);
    // Only the cases with a faulty or missing list get here. With no colours to step through, the
    // tap must leave the tank alone.
    if (d->colors.empty()) {
      EXPECT_TRUE(SameRgb(Tank(d), AUTHORED));
    }
    Forget(d);
  }
}

TEST_F(WaterFittingsTest, AShowerSavedOpenLoadsSprayingAndATapTurnsItOffWhileTheSwitchTurnsBack) {
  RegisterEffect("efc_shower");
  auto kind = MakeKind("shower", [](scene::ItemData& k) { k.dragEfc = "efc_shower"; });
  auto record = items::BaseItem::CreateBasicData(kind, 0, 0.0f, 0.0f, false);
  record->index = nextIndex++;
  record->state = 1;
  ModelSpec spec;
  spec.children = {"Switch", "Efc"};
  auto* shower = Make<ShowerNozzleItem>(kind, 0.0f, 0.0f, spec, {}, record);
  // Read straight after loading, so the switch has to stand at 90 degrees at once instead of
  // turning there.
  EXPECT_EQ(LocalZ(shower->switchTrans.Get()), 90.0f);
  ASSERT_TRUE(shower->bubbleEfc);
  EXPECT_EQ(shower->bubbleEfc->GetParent(), shower->model->FindChild("Efc"));
  // The test never places this child, so the depth must have been set by the shower.
  EXPECT_FLOAT_EQ(shower->model->FindChild("Efc")->GetLocalPosition().z, ShowerNozzleItem::EFC_Z);
  EXPECT_TRUE(shower->bubbleEfc->GetComponent<engine::ParticleSystem>()->GetLooping());
  EXPECT_TRUE(Looping("sound_water_2"));

  Tap(shower);
  EXPECT_EQ(shower->state, ShowerNozzleItem::State::Close);
  EXPECT_FALSE(Looping("sound_water_2"));
  EXPECT_FALSE(shower->bubbleEfc->GetComponent<engine::ParticleSystem>()->GetLooping());
  EXPECT_TRUE(Played("sound_btn_1"));
  // Thirty frames bring the switch from 90 to about 45 degrees, so the whole way back takes about
  // a second, twice as long as the handle of the tap.
  Frames(30);
  EXPECT_NEAR(LocalZ(shower->switchTrans.Get()), 45.0f, 2.0f);
  // Taps while the switch turns are ignored.
  Tap(shower);
  EXPECT_EQ(shower->state, ShowerNozzleItem::State::Close);
  Frames(40);
  EXPECT_NEAR(LocalZ(shower->switchTrans.Get()), 0.0f, 0.01f);
  EXPECT_EQ(Packed(shower)["33"], 0);
  // After 30 and 40 frames the turn is over and taps count again, so this one opens the shower.
  Tap(shower);
  EXPECT_EQ(Packed(shower)["33"], 1);
  EXPECT_TRUE(shower->bubbleEfc->GetComponent<engine::ParticleSystem>()->GetLooping());
}

TEST_F(WaterFittingsTest, TheBottleSpraysOnlyWhileHeldInItsOwnOrTheKindsColour) {
  RegisterEffect("efc_drops");
  struct Case {
    engine::Color32 color;
    bool tinted;
    engine::Color32 lower;
  };
  // White stands for no tint and leaves the spray its own colour. Any red, green or blue below
  // that would tint it: for red the particles range from 80 percent of the colour, 255 times 0.8
  // being 204, up to the full colour.
  for (const Case& c : {Case{{255, 255, 255, 255}, false, {}}, Case{RED, true, {204, 0, 0, 255}}}) {
    auto kind = MakeKind("bottle", [&](scene::ItemData& k) {
      k.canDrag = true;
      k.dragEfc = "efc_drops";
      k.color = c.color;
    });
    ModelSpec spec;
    spec.children = {"DragEfc"};
    auto* bottle = Make<WaterBottleItem>(kind, 0.0f, 0.0f, spec, [](engine::Node* root) {
      // Hidden at first, so the spray seen while the bottle is held comes from the touch.
      root->Find("Model/DragEfc")->SetActive(false);
    });
    // A kinematic body is not pulled down by gravity, so the bottle moves only as the touch leads
    // it.
    bottle->GetNode()->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
    engine::Node* spray = bottle->model->FindChild("DragEfc");
    Down(bottle, 0.0f, 0.5f);
    EXPECT_TRUE(spray->IsActiveSelf());
    ASSERT_TRUE(bottle->dragEfc);
    const engine::ParticleColor start = bottle->dragEfc->GetComponent<engine::ParticleSystem>()->GetStartColor();
    if (c.tinted) {
      EXPECT_EQ(start.mode, engine::ParticleColorMode::RandomBetweenTwoColors);
      EXPECT_EQ(engine::Color32(start.colorMin), c.lower);
      EXPECT_EQ(engine::Color32(start.colorMax), c.color);
    } else {
      EXPECT_EQ(start.mode, engine::ParticleColorMode::Color);
    }
    Move(1.0f, 0.5f);
    Frames(5);
    Up();
    // Checked directly after the release with no frame in between, so the spray has to end at
    // once.
    EXPECT_FALSE(spray->IsActiveSelf());
    Frames(60);
    Forget(bottle);
  }
}

}  // namespace
