// The test tubes and the alcohol burner: pouring after half a second into the nearest tube at
// or left of the pourer, colour and smoke, and the burner smoking only tubes in a holder.
#include "items/play/TestTubeItem.h"

#include <gtest/gtest.h>

#include "core/consts/ItemTypeConst.h"
#include "engine/ParticleSystem.h"
#include "items/play/AlcoholBurnerItem.h"
#include "tests/items/play/PlayItemTest.h"

namespace {

using playtest::MakeKind;
using play::TestTubeItem;

const engine::Color32 RED(255, 0, 0, 255);
const engine::Color32 WHITE(255, 255, 255, 255);

// Shared set-up for the tube tests, also inherited by the burner tests further down. A tube is
// described by its starting fill, passed as text, and its colour; Hold then starts a pour that
// runs on the test clock until the test calls Up.
class TestTubeItemTest : public playtest::PlayItemTest {
 protected:
  // The base set-up runs first, then the effect named in Tube's kinds is registered under the same
  // string that EffectsShown counts later.
  void SetUp() override {
    PlayItemTest::SetUp();
    RegisterEffect("efc_smoke");
  }
  // The fill text does two jobs: it is the one entry of parmsVal, from which the tube takes its
  // starting fillAmount ("0.6" starts at 0.6), and it ends the kind's name, so tubes of equal fill
  // share a name whatever their colour.
  static std::shared_ptr<scene::ItemData> Tube(const std::string& fill, engine::Color32 color) {
    return MakeKind("tube_" + fill, [&](scene::ItemData& k) {
      k.scriptType = 135;
      k.canDrag = true;
      k.effect = "efc_smoke";
      k.parmsVal = {fill};
      k.bodyColor = color;
    });
  }
  static playtest::ModelSpec TubeSpec() {
    playtest::ModelSpec spec;
    spec.colliderSize = {0.3f, 1.0f};
    spec.children = {"WaterFill", "Efc"};
    return spec;
  }
  TestTubeItem* AddTube(const std::string& fill, engine::Color32 color, float x, float y = 0.0f) {
    return Add<TestTubeItem>(Tube(fill, color), x, y, TubeSpec());
  }
  // Picks the pourer up where it stands and holds it still for `seconds`.
  void Hold(TestTubeItem* pourer, float seconds) {
    // The position is read before the press, and the Move goes to that same point, so the drag
    // begins without shifting the tube. The finger is still down on return; the caller ends the
    // hold with Up.
    const engine::Vector3 p = pourer->GetPosition();
    Down(pourer, p.x, p.y);
    Move(p.x, p.y);
    Seconds(seconds);
  }
};

TEST_F(TestTubeItemTest, ATubePoursOnlyAfterHalfASecondOfContact) {
  TestTubeItem* target = AddTube("0", WHITE, 0.0f);
  TestTubeItem* pourer = AddTube("1", RED, 0.2f);
  Hold(pourer, 0.4f);
  EXPECT_EQ(target->fillAmount, 0.0f);
  EXPECT_EQ(pourer->fillAmount, 1.0f);
  // Brings the hold to 0.6 s, past the half second by about 0.1 s, so a little has been poured by
  // now.
  Seconds(0.2f);
  EXPECT_GT(target->fillAmount, 0.0f);
  // What leaves one tube arrives in the other: the two fills still add up to the 1.0 the pourer
  // began with, within float rounding.
  EXPECT_NEAR(pourer->fillAmount + target->fillAmount, 1.0f, 1e-4f);
  EXPECT_EQ(pourer->targetAngle, TestTubeItem::POUR_ANGLE);
  Seconds(0.5f);
  // Tilted towards 45 degrees, the receiving tube reddening and smoking.
  EXPECT_GT(pourer->GetLocalRotation().z, 30.0f);
  // White and red both have a red channel of 255, so red must stay high while the fall in green is
  // what shows the colour mixing in.
  EXPECT_GT(target->GetWaterColor().r, 250);
  EXPECT_LT(target->GetWaterColor().g, 255);
  EXPECT_EQ(EffectsShown("efc_smoke"), 1);
  ASSERT_TRUE(target->smokeEfc);
  // The pointer is used again after the release, so the smoke must be ended by switching off its
  // looping while its node still exists.
  auto* smoke = target->smokeEfc->GetComponent<engine::ParticleSystem>();
  EXPECT_EQ(smoke->GetStartColor().mode, engine::ParticleColorMode::RandomBetweenTwoColors);
  EXPECT_TRUE(smoke->GetLooping());
  // Released: targets forgotten, upright again, the smoke runs out two seconds later.
  Up();
  EXPECT_TRUE(pourer->targetItems.empty());
  const float kept = target->fillAmount;
  Seconds(2.1f);
  // Exact equality, because not even one more frame of pouring may happen once the finger is up.
  EXPECT_EQ(target->fillAmount, kept);
  EXPECT_NEAR(pourer->GetLocalRotation().z, 0.0f, 0.5f);
  EXPECT_FALSE(smoke->GetLooping());
}

// Each row places empty tubes around a full pourer at offset 0 and names the one that must fill.
// The last row matters most: the tube at 0.1 is closer than the one at -0.25, yet being on the
// right rules it out.
TEST_F(TestTubeItemTest, OnlyTheNearestTubeAtOrLeftOfThePourerIsPouredInto) {
  struct Case {
    const char* what;
    std::vector<float> targets;
    int32_t filled;  // index into targets, -1 for none
  };
  const std::vector<Case> cases = {
      {"a tube to the right", {0.4f}, -1},
      {"a tube level with it", {0.0f}, 0},
      {"the nearer of two on the left", {-0.5f, -0.2f}, 1},
      {"left wins over a nearer one on the right", {0.1f, -0.25f}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Tubes of earlier rows stay in the scene, so each row is set 10 units further along. The row
    // index comes from the address difference: the third row has base 20 and its tubes stand at
    // 19.5 and 19.8, out of reach of the others.
    const float base = 10.0f * static_cast<float>(&c - cases.data());
    std::vector<TestTubeItem*> targets;
    for (float x : c.targets) targets.push_back(AddTube("0", WHITE, base + x));
    TestTubeItem* pourer = AddTube("1", RED, base);
    // Half of this second is the wait and half is pouring, which moves about 0.25, well over the
    // 0.1 asked for below.
    Hold(pourer, 1.0f);
    for (size_t i = 0; i < targets.size(); ++i) {
      if (static_cast<int32_t>(i) == c.filled) {
        EXPECT_GT(targets[i]->fillAmount, 0.1f) << i;
      } else {
        EXPECT_EQ(targets[i]->fillAmount, 0.0f) << i;
      }
    }
    // With no target the pourer must keep its full 1.0, so its loss has to agree with whether the
    // row expects a tube to fill.
    EXPECT_EQ(pourer->fillAmount < 1.0f, c.filled >= 0);
    Up();
  }
}

TEST_F(TestTubeItemTest, AFullTubeTakesNoMoreWhileThePourerKeepsEmptying) {
  TestTubeItem* target = AddTube("1", WHITE, 0.0f);
  TestTubeItem* pourer = AddTube("0.6", RED, 0.2f);
  Hold(pourer, 1.0f);
  EXPECT_EQ(target->fillAmount, 1.0f);
  // One second held less the half-second wait leaves half a second of pouring. That drains 0.25, a
  // rate of 0.5 a second, and the tolerance covers a few frames either way.
  EXPECT_NEAR(pourer->fillAmount, 0.6f - 0.25f, 0.03f);
  // About 0.35 is left, which lasts 0.7 s at that rate, so one more second is enough to run dry.
  Seconds(1.0f);
  // Empty: it stops and stands up again while still held.
  EXPECT_EQ(pourer->fillAmount, 0.0f);
  EXPECT_EQ(pourer->targetAngle, 0.0f);
  Up();
}

TEST_F(TestTubeItemTest, AGoneTargetIsSkipped) {
  TestTubeItem* target = AddTube("0", WHITE, 0.0f);
  TestTubeItem* pourer = AddTube("1", RED, 0.2f);
  Hold(pourer, 0.6f);
  ASSERT_FALSE(pourer->targetItems.empty());
  // The target goes while the pourer still has it in targetItems. The pourer must cope with the
  // stale entry: GetTargetItem gives null and the pour stops.
  Forget(target);
  Seconds(0.2f);
  EXPECT_EQ(pourer->GetTargetItem(), nullptr);
  // Only about 0.1 s of pouring took place before the target went, roughly 0.05 of liquid, which
  // the tolerance allows.
  EXPECT_NEAR(pourer->fillAmount, 1.0f, 0.1f);
  const float left = pourer->fillAmount;
  Seconds(0.2f);
  EXPECT_EQ(pourer->fillAmount, left);
  Up();
}

// Adds nothing to the tube set-up; the separate name groups the burner's tests under their own
// suite.
class AlcoholBurnerItemTest : public TestTubeItemTest {};

TEST_F(AlcoholBurnerItemTest, ALitBurnerSmokesTheTubesInAHolderAboveItOnly) {
  playtest::ModelSpec spec;
  spec.children = {"Fire", "CheckColl"};
  auto* burner = Make<play::AlcoholBurnerItem>(MakeKind("burner", [](scene::ItemData& k) { k.scriptType = 307; }), 0.0f,
                                               0.0f, spec, [](engine::Node* root) {
                                                 engine::Node* area = root->Find("Model/CheckColl");
                                                 area->SetLocalPosition({0.0f, 1.5f, 0.0f});
                                                 // The area is 2 wide and centred over the burner,
                                                 // reaching from x -1 to 1. The tubes at -0.4, 0.1
                                                 // and 0.6 are all inside it, so position cannot
                                                 // explain why just one of them smokes.
                                                 area->AddComponent<engine::BoxCollider2D>()->SetSize({2.0f, 1.0f});
                                               });
  engine::Node* fire = burner->fire.Get();
  ASSERT_NE(fire, nullptr);
  EXPECT_FALSE(fire->IsActiveSelf());
  // The item type is what makes this a holder; the shelf below is attached to in the same way but
  // lacks that type.
  auto* holder = Add(MakeKind("holder", [](scene::ItemData& k) { k.type = core::ItemTypeConst::TEST_TUBE_PLATFORM; }),
                     -0.4f, 1.5f);
  auto* shelf = Add(MakeKind("shelf"), 0.6f, 1.5f);
  TestTubeItem* held = AddTube("0.5", RED, 0.0f, 2.0f);
  TestTubeItem* onShelf = AddTube("0.5", RED, 0.0f, 2.0f);
  TestTubeItem* loose = AddTube("0.5", RED, 0.5f, 2.0f);
  ASSERT_TRUE(holder->AttachItem(held, items::DepthType::Ahead, items::BaseItem::AttachType::Place, false));
  ASSERT_TRUE(shelf->AttachItem(onShelf, items::DepthType::Ahead, items::BaseItem::AttachType::Place, false));
  held->SetPosition(-0.4f, 1.7f);
  onShelf->SetPosition(0.6f, 1.7f);
  loose->SetPosition(0.1f, 1.7f);

  Tap(burner);
  EXPECT_EQ(burner->state, play::AlcoholBurnerItem::State::Open);
  EXPECT_TRUE(fire->IsActiveSelf());
  EXPECT_TRUE(Played("sound_btn_1"));
  // The packed record keeps the burner's state under "33": 1 while lit, 0 once out.
  EXPECT_EQ(Packed(burner).value("33", -1), 1);
  Seconds(1.1f);
  EXPECT_GT(held->smokeEfcTimer, 0.0f);
  EXPECT_EQ(onShelf->smokeEfcTimer, 0.0f);
  EXPECT_EQ(loose->smokeEfcTimer, 0.0f);
  // Over a burning flame the smoke never stops.
  Seconds(3.0f);
  // Three seconds is longer than the two the smoke lasts by itself, so a timer still above zero
  // means the flame keeps renewing it.
  EXPECT_GT(held->smokeEfcTimer, 0.0f);
  Tap(burner);
  EXPECT_FALSE(fire->IsActiveSelf());
  EXPECT_EQ(Packed(burner).value("33", -1), 0);
  Seconds(2.1f);
  EXPECT_EQ(held->smokeEfcTimer, 0.0f);
  // Saved lit, it comes back lit.
  Tap(burner);
  // The tap before this is the third, so the record is packed with the flame lit.
  auto* again = Reload(burner, spec);
  ASSERT_NE(again->fire.Get(), nullptr);
  EXPECT_TRUE(again->fire->IsActiveSelf());
}

}  // namespace
