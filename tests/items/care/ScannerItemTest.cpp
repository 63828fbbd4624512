// The probe scanners through the real engine: the scanner's head inside its limits with its
// rail kept in place and its screen panning, both records; the vibration platform lighting the
// screen and trembling under a resting child, and refusing cleanly; the ultrasound probe's
// pictures by the child's top.
#include <gtest/gtest.h>

#include <set>

#include "characters/Body.h"
#include "characters/CharacterItem.h"
#include "core/consts/AttributeName.h"
#include "core/consts/LayerConst.h"
#include "items/care/BMachineDisplayerItem.h"
#include "items/care/BMachineItem.h"
#include "items/care/ScannerDisplayerItem.h"
#include "items/care/ScannerItem.h"
#include "items/care/VibratorItem.h"
#include "tests/items/care/StationTestSupport.h"

namespace {

using items::BaseItem;
using items::ColliderData;
using items::ItemComponentTrigger;
using items::care::BMachineDisplayerItem;
using items::care::BMachineItem;
using items::care::ScannerDisplayerItem;
using items::care::ScannerItem;
using items::care::VibratorItem;
using stationtest::EPS;
using stationtest::FLOOR_Y;

// These values go into the scriptType of the kinds the fixtures build, each beside the item class
// its fixture places.
constexpr int32_t VIBRATOR_SCRIPT = 70;
constexpr int32_t SCANNER_SCRIPT = 71;
constexpr int32_t SCANNER_SCREEN_SCRIPT = 72;
constexpr int32_t PROBE_SCRIPT = 140;
constexpr int32_t PROBE_SCREEN_SCRIPT = 143;
// The scanner's model stands at local (0, 0.5) of its root; the rail at local x 0.4.
constexpr float MODEL_Y = 0.5f;
constexpr float POLE_X = 0.4f;

class ScannerItemTest : public stationtest::StationTest {
 protected:
  // Builds a new kind and node tree on each call, so a restored scanner stands beside the one it
  // was packed from instead of replacing it. The rail gets its offset before PlaceRoot, while the
  // tree is still plain nodes, so set-up sees the rail where the tests expect it.
  ScannerItem* Scanner(std::shared_ptr<scene::ItemArchiveData> data = nullptr) {
    auto kind = itemtest::MakeKind("scanner", [](scene::ItemData& k) { k.scriptType = SCANNER_SCRIPT; });
    // A record from Reloaded points at a copy of the old item's kind. It is turned to the new kind
    // here so that the record and the placed root agree.
    if (data) data->itemData = kind;
    itemtest::ModelSpec spec;
    spec.children = {"Pole"};
    engine::Node* root = BuildModel(kind->id, spec);
    root->Find("Model/Pole")->SetLocalPosition({POLE_X, 0.0f, 0.0f});
    return PlaceRoot<ScannerItem>(root, kind, 0.0f, FLOOR_Y, data);
  }
  // Works like Scanner for the other half of the pair. The picture stands off centre at (0.2,
  // 0.1), so a pan saved as an offset can be told from one saved as a position.
  ScannerDisplayerItem* Screen(std::shared_ptr<scene::ItemArchiveData> data = nullptr) {
    auto kind =
        itemtest::MakeKind("scanner_screen", [](scene::ItemData& k) { k.scriptType = SCANNER_SCREEN_SCRIPT; });
    if (data) data->itemData = kind;
    itemtest::ModelSpec spec;
    spec.children = {"Displayer"};
    engine::Node* root = BuildModel(kind->id, spec);
    engine::Node* picture = root->Find("Model/Displayer");
    picture->SetLocalPosition({0.2f, 0.1f, 0.0f});
    // Mid grey differs from both the lit value 1 and the dark value 0, so a test can see that
    // nobody has touched the picture yet.
    picture->AddComponent<engine::SpriteRenderer>()->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
    return PlaceRoot<ScannerDisplayerItem>(root, kind, 6.0f, FLOOR_Y, data);
  }
  // The platform rests at y 0.2 instead of zero. A tremble that returned it to the origin, and not
  // to its own resting place, would therefore show up in the tests.
  VibratorItem* Vibrator() {
    itemtest::ModelSpec spec;
    spec.children = {"Platform"};
    return Machine<VibratorItem>("vibrator", VIBRATOR_SCRIPT, spec, [](engine::Node* model) {
      engine::Node* platform = model->FindChild("Platform");
      platform->SetLayer(core::LayerConst::PLATFORM);
      platform->SetLocalPosition({0.0f, 0.2f, 0.0f});
      platform->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 0.1f});
    });
  }
  // Drags the head by (dx, dy) from the model's centre.
  void DragHead(ScannerItem* scanner, float dx, float dy) {
    // The start is read once, before the press, because the head moves under the finger and later
    // reads would shift the path. Offsets count from where the head stands now, so one drag after
    // another adds up.
    const engine::Vector3 p = scanner->model->GetPosition();
    Down(scanner, p.x, p.y);
    Move(p.x + dx * 0.5f, p.y + dy * 0.5f);
    Move(p.x + dx, p.y + dy);
    Up();
  }
  // Packs the item and reads it back against a copy of its kind, so the record shares no kind
  // object with the live item. Scanner and Screen then replace that copy with their own kind.
  static std::shared_ptr<scene::ItemArchiveData> Reloaded(BaseItem* item) {
    return BaseItem::UnpackData(Packed(item), std::make_shared<scene::ItemData>(*item->itemData()));
  }
  static engine::Color PictureColor(ScannerDisplayerItem* screen) {
    return screen->displayer->GetComponent<engine::SpriteRenderer>()->GetColor();
  }
};

// The cases run on one scanner with no reset, so each starts where the last one ended. Case two
// goes from -0.4 to 2.6 and is held at 0. The last goes from (-1, 2.2) to x -0.5, while y would
// reach -6.8 and is held at 0.
TEST_F(ScannerItemTest, TheHeadFollowsTheFingerInsideItsLimitsAndTheRailStaysPut) {
  ScannerItem* scanner = Scanner();
  EXPECT_FLOAT_EQ(scanner->pole->GetLocalPosition().z, ScannerItem::POLE_Z);
  // The rail hangs under the model, so it would travel with the head unless its local x were
  // corrected the other way. With the head at -0.4 the local x has to be 0.8 for the scene x to
  // stay the same, which is why the scene position is compared.
  const float railX = scanner->pole->GetPosition().x;
  const engine::Vector3 rootAt = scanner->GetPosition();
  struct Case {
    float dx, dy;
    float x, y;  // the model's local place afterwards
  };
  const Case cases[] = {
      {-0.4f, 0.3f, -0.4f, MODEL_Y + 0.3f},  // inside
      {3.0f, 0.0f, 0.0f, MODEL_Y + 0.3f},    // right: stops at its x at set-up
      {-5.0f, 0.0f, -1.0f, MODEL_Y + 0.3f},  // left: stops at -1
      {0.0f, 9.0f, -1.0f, MODEL_Y + 1.7f},   // up: +1.7
      {0.5f, -9.0f, -0.5f, MODEL_Y - 0.5f},  // down: -0.5
  };
  for (const Case& c : cases) {
    DragHead(scanner, c.dx, c.dy);
    EXPECT_NEAR(scanner->model->GetLocalPosition().x, c.x, EPS) << c.dx << "," << c.dy;
    EXPECT_NEAR(scanner->model->GetLocalPosition().y, c.y, EPS) << c.dx << "," << c.dy;
    EXPECT_NEAR(scanner->pole->GetPosition().x, railX, EPS) << "the rail stays in the scene";
  }
  // The finger moves only the model inside the root. Both the drag flag and the root's place are
  // checked, since a lifted scanner would also carry the head along and could pass the checks on
  // scene movement alone.
  EXPECT_FALSE(scanner->isDrag) << "the scanner itself is never lifted";
  EXPECT_NEAR(scanner->GetPosition().x, rootAt.x, EPS);
  EXPECT_NEAR(scanner->GetPosition().y, rootAt.y, EPS);
}

// The picture moves against the head with a different ratio on each axis: -0.5 across gives +0.15,
// and 1.0 up gives -0.91. The expected values add these to the picture's own place at (0.2, 0.1).
TEST_F(ScannerItemTest, TheScreenPansAgainstTheHeadAndBothSaveThreeDecimalText) {
  ScannerDisplayerItem* screen = Screen();
  ScannerItem* scanner = Scanner();
  DragHead(scanner, -0.5f, 1.0f);
  EXPECT_NEAR(screen->displayer->GetLocalPosition().x, 0.2f + 0.15f, EPS);
  EXPECT_NEAR(screen->displayer->GetLocalPosition().y, 0.1f - 0.91f, EPS);
  const nlohmann::ordered_json head = Packed(scanner);
  // The two records differ in meaning. The head saves its local position, so y is 0.5 + 1.0 = 1.5,
  // while the screen saves only the pan, 0.150, although its picture stands at x 0.35. Both are
  // text with three decimals, so the comparison is with strings.
  EXPECT_EQ(head[core::AttributeName::MODEL_X], "-0.500");
  EXPECT_EQ(head[core::AttributeName::MODEL_Y], "1.500");
  const nlohmann::ordered_json pan = Packed(screen);
  EXPECT_EQ(pan[core::AttributeName::MODEL_X], "0.150");
  EXPECT_EQ(pan[core::AttributeName::MODEL_Y], "-0.910");

  // Loading has to correct the rail as a drag does: with the head at -0.5 the local rail x is 0.4
  // + 0.5 = 0.9. The screen adds its saved pan to the model's place again, giving 0.2 + 0.15 and
  // 0.1 - 0.91.
  ScannerItem* restored = Scanner(Reloaded(scanner));
  EXPECT_NEAR(restored->model->GetLocalPosition().x, -0.5f, EPS);
  EXPECT_NEAR(restored->model->GetLocalPosition().y, 1.5f, EPS);
  EXPECT_NEAR(restored->pole->GetLocalPosition().x, POLE_X + 0.5f, EPS);
  ScannerDisplayerItem* restoredScreen = Screen(Reloaded(screen));
  EXPECT_NEAR(restoredScreen->displayer->GetLocalPosition().x, 0.35f, EPS);
  EXPECT_NEAR(restoredScreen->displayer->GetLocalPosition().y, -0.81f, EPS);
}

// Guards the meaning of a zero record. A zero pan must leave the picture at (0.2, 0.1), and the
// head must come back at height 0.5; code that took a saved zero for a position would pull the
// picture to the origin.
TEST_F(ScannerItemTest, ARecordOfZerosLoadsAsAFreshScannerDoes) {
  ScannerItem* fresh = Scanner();
  ScannerDisplayerItem* freshScreen = Screen();
  EXPECT_EQ(Packed(fresh)[core::AttributeName::MODEL_X], "0.000");
  EXPECT_EQ(Packed(freshScreen)[core::AttributeName::MODEL_Y], "0.000");
  ScannerItem* loaded = Scanner(Reloaded(fresh));
  EXPECT_NEAR(loaded->model->GetLocalPosition().x, 0.0f, EPS);
  EXPECT_NEAR(loaded->model->GetLocalPosition().y, MODEL_Y, EPS);
  EXPECT_NEAR(loaded->pole->GetLocalPosition().x, POLE_X, EPS);
  ScannerDisplayerItem* loadedScreen = Screen(Reloaded(freshScreen));
  EXPECT_NEAR(loadedScreen->displayer->GetLocalPosition().x, 0.2f, EPS);
  EXPECT_NEAR(loadedScreen->displayer->GetLocalPosition().y, 0.1f, EPS);
}

// Follows one child through arriving, resting, moving and leaving. The resting place is read
// before the child comes, because later reads could catch the platform in the middle of a tremble.
TEST_F(ScannerItemTest, AChildOnTheVibratorLightsTheScreenHumsAndTremblesOnlyAtRest) {
  ScannerDisplayerItem* screen = Screen();
  VibratorItem* vibrator = Vibrator();
  engine::Node* platform = vibrator->targetPlatform.Get();
  ASSERT_NE(platform, nullptr);
  const engine::Vector3 rest = platform->GetLocalPosition();
  EXPECT_FLOAT_EQ(PictureColor(screen).r, 0.5f) << "at set-up the screen keeps its model's colour";
  characters::CharacterItem* kid = MakeCharacter(1, {}, 0.0f, FLOOR_Y);
  ASSERT_TRUE(vibrator->AttachItem(kid, items::DepthType::Front, BaseItem::AttachType::Place, true));
  EXPECT_FLOAT_EQ(PictureColor(screen).r, 1.0f);
  ASSERT_TRUE(vibrator->audioPlayer.IsPlaying());
  EXPECT_EQ(vibrator->audioPlayer.GetSource()->GetClip()->name, "sound_vibrator");
  EXPECT_TRUE(vibrator->audioPlayer.GetSource()->GetLoop());
  // Collects the different x values over twenty frames. The limits are measured from the resting
  // place and not from the previous frame, so a platform that wandered off in small steps would
  // fail. The extra 1e-5 allows for float rounding.
  std::set<float> seen;
  for (int32_t i = 0; i < 20; ++i) {
    Frames(1);
    const engine::Vector3 now = platform->GetLocalPosition();
    EXPECT_LE(std::fabs(now.x - rest.x), 0.05f + 1e-5f);
    EXPECT_LE(std::fabs(now.y - rest.y), 0.02f + 1e-5f);
    EXPECT_FLOAT_EQ(now.z, rest.z);
    seen.insert(now.x);
  }
  EXPECT_GT(seen.size(), 10u) << "drawn anew each frame";
  // Setting the movement type by hand stands in for a real fall. The platform must return to
  // exactly its resting place, not merely stop where the last tremble left it.
  kid->moveAnimType = BaseItem::MoveAnimType::FreeFall;
  Frames(1);
  EXPECT_EQ(platform->GetLocalPosition(), rest) << "a moving child leaves the platform still";
  // The child is put back at rest before it is released, so the stillness checked next comes from
  // the release and not from the movement type.
  kid->moveAnimType = BaseItem::MoveAnimType::Static;
  vibrator->ReleaseAttachItem(kid);
  Frames(1);
  EXPECT_EQ(platform->GetLocalPosition(), rest);
  // Release turns the picture dark at 0; it does not bring back the 0.5 it had at set-up.
  EXPECT_FLOAT_EQ(PictureColor(screen).r, 0.0f);
  EXPECT_FALSE(vibrator->audioPlayer.IsPlaying());
}

// The chair takes the child first, and that is why the vibrator refuses it. The refusal must come
// before any side effect: no character kept, no sound, and the picture still at 0.5 instead of lit
// at 1 or darkened to 0.
TEST_F(ScannerItemTest, ARefusedChildLeavesTheVibratorStillSilentAndTheScreenAsItWas) {
  ScannerDisplayerItem* screen = Screen();
  VibratorItem* vibrator = Vibrator();
  characters::CharacterItem* kid = MakeCharacter(1, {}, 0.0f, FLOOR_Y);
  BaseItem* chair = Thing("chair", 4.0f);
  ASSERT_TRUE(chair->AttachItem(kid, items::DepthType::Front, BaseItem::AttachType::Place, true));
  const engine::Vector3 rest = vibrator->targetPlatform->GetLocalPosition();
  EXPECT_FALSE(vibrator->AttachItem(kid, items::DepthType::Front, BaseItem::AttachType::Place, true));
  EXPECT_EQ(vibrator->character.Get(), nullptr);
  // The player is tested before it is asked, because a vibrator that has not played anything may
  // have none.
  EXPECT_FALSE(vibrator->audioPlayer && vibrator->audioPlayer.IsPlaying());
  EXPECT_FLOAT_EQ(PictureColor(screen).r, 0.5f);
  // A few frames pass so that a tremble started in spite of the refusal would have time to show.
  Frames(5);
  EXPECT_EQ(vibrator->targetPlatform->GetLocalPosition(), rest);
}

// With no screen placed, both machines must cope with finding none. The head still follows the
// finger, and the vibrator still accepts the child but starts no sound.
TEST_F(ScannerItemTest, WithoutAScreenTheHeadStillMovesAndTheVibratorIsSilent) {
  ScannerItem* scanner = Scanner();
  DragHead(scanner, -0.3f, 0.0f);
  EXPECT_NEAR(scanner->model->GetLocalPosition().x, -0.3f, EPS);
  VibratorItem* vibrator = Vibrator();
  characters::CharacterItem* kid = MakeCharacter(1, {}, 0.0f, FLOOR_Y);
  ASSERT_TRUE(vibrator->AttachItem(kid, items::DepthType::Front, BaseItem::AttachType::Place, true));
  EXPECT_FALSE(vibrator->audioPlayer && vibrator->audioPlayer.IsPlaying());
}

class ProbeTest : public stationtest::StationTest {
 protected:
  // Picture reads these three nodes by child index, so their order under Displayer matters.
  BMachineDisplayerItem* ProbeScreen() {
    itemtest::ModelSpec spec;
    spec.children = {"Displayer/0", "Displayer/1", "Displayer/2"};
    return Machine<BMachineDisplayerItem>("probe_screen", PROBE_SCREEN_SCRIPT, spec, {}, 6.0f);
  }
  // The kind must allow dragging, since the probe is picked up with Down and let go with Up.
  BMachineItem* Probe() {
    return Machine<BMachineItem>("probe", PROBE_SCRIPT, itemtest::ModelSpec{}, {}, 3.0f, {},
                                 [](scene::ItemData& k) { k.canDrag = true; });
  }
  // The top is set straight on the body, because the number alone decides which pictures the
  // screen may show.
  characters::CharacterItem* Kid(int32_t tops, float x) {
    characters::CharacterItem* kid = MakeCharacter(1, {}, x, FLOOR_Y);
    kid->body->topsId = tops;
    return kid;
  }
  // Finds the child's body trigger and wraps it as the engine would hand it over, so tests can
  // call the probe's handlers without moving anything. ADD_FAILURE does not stop the test, hence
  // the empty value returned after it.
  static ColliderData BodyOf(characters::CharacterItem* kid) {
    for (ItemComponentTrigger* t : kid->model->GetComponentsInChildren<ItemComponentTrigger>(true)) {
      if (t->type == ItemComponentTrigger::Type::Body) return ColliderData(t->GetNode()->GetComponent<engine::Collider2D>(), t);
    }
    ADD_FAILURE() << "no body trigger";
    return {};
  }
  // The picture shown: its index, -1 with the screen dark, -2 when not exactly one is shown.
  static int32_t Picture(BMachineDisplayerItem* screen) {
    engine::Node* pictures = screen->model->FindChild("Displayer");
    if (!pictures->IsActiveSelf()) return -1;
    int32_t shown = -2;
    for (int32_t i = 0; i < 3; ++i) {
      // A second active picture turns the result to -3 instead of back to -2. Otherwise a third
      // active one would look like the first found, and three shown pictures would be reported as
      // picture 2.
      if (pictures->GetChild(i)->IsActiveSelf()) shown = shown == -2 ? i : -3;
    }
    return shown < -2 ? -2 : shown;
  }
};

// Some tops allow two pictures, and the choice varies from call to call. Forty calls give both a
// chance to appear, and comparing whole sets demands that both did and that no other picture or
// dark screen came up.
TEST_F(ProbeTest, TheTopPicksThePicture) {
  BMachineDisplayerItem* screen = ProbeScreen();
  struct Case {
    int32_t tops;
    std::set<int32_t> pictures;
  };
  const Case cases[] = {{5, {0, 1}}, {7, {0, 1}}, {11, {0, 1}}, {4, {2}}, {12, {2}}, {0, {2}}};
  for (const Case& c : cases) {
    characters::CharacterItem* kid = Kid(c.tops, 0.0f);
    std::set<int32_t> seen;
    for (int32_t i = 0; i < 40; ++i) {
      screen->ShowDisplayer(kid);
      seen.insert(Picture(screen));
    }
    EXPECT_EQ(seen, c.pictures) << "tops " << c.tops;
  }
  screen->ShowDisplayer(nullptr);
  EXPECT_EQ(Picture(screen), -1);
}

// The two children are told apart by their pictures: top 7 gives 0 or 1, top 12 gives 2. The
// picture therefore shows which body the probe is using.
TEST_F(ProbeTest, TheLatestBodyUnderTheProbeIsShownLeavingItShowsTheOtherAndLettingGoDarkens) {
  BMachineDisplayerItem* screen = ProbeScreen();
  BMachineItem* probe = Probe();
  characters::CharacterItem* plain = Kid(12, 0.0f);
  characters::CharacterItem* dressed = Kid(7, 8.0f);
  const engine::Vector3 p = probe->GetPosition();
  Down(probe, p.x, p.y);
  // The handlers are called directly, so it does not matter that this child stands far from the
  // probe.
  probe->OnItemCompTriggerEnter(BodyOf(dressed));
  const int32_t first = Picture(screen);
  EXPECT_TRUE(first == 0 || first == 1);
  probe->OnItemCompTriggerEnter(BodyOf(plain));
  EXPECT_EQ(Picture(screen), 2);
  EXPECT_EQ(probe->triggers.size(), 2u);
  probe->OnItemCompTriggerEnter(BodyOf(plain));
  EXPECT_EQ(probe->triggers.size(), 2u) << "a body already under it is not added twice";
  // Taking away the newest body falls back to the one still underneath; the screen goes dark only
  // when the probe is let go, which also empties the list.
  probe->OnItemCompTriggerExit(BodyOf(plain));
  const int32_t back = Picture(screen);
  EXPECT_TRUE(back == 0 || back == 1);
  Up();
  EXPECT_EQ(Picture(screen), -1);
  EXPECT_TRUE(probe->triggers.empty());
}

// The screen is darkened first, so -1 at the end means that no trigger lit it. The child wears top
// 7, which would show picture 0 or 1 if one of its other triggers were taken for a body.
TEST_F(ProbeTest, OnlyACharactersBodyCounts) {
  BMachineDisplayerItem* screen = ProbeScreen();
  screen->ShowDisplayer(nullptr);
  BMachineItem* probe = Probe();
  characters::CharacterItem* kid = Kid(7, 0.0f);
  for (ItemComponentTrigger* t : kid->model->GetComponentsInChildren<ItemComponentTrigger>(true)) {
    if (t->type != ItemComponentTrigger::Type::Body) probe->OnItemCompTriggerEnter(ColliderData(nullptr, t));
  }
  EXPECT_EQ(Picture(screen), -1);
  EXPECT_TRUE(probe->triggers.empty());
}

}  // namespace
