// The infusion set and the syringe: a bag dropped on a stand's hook hangs there out of reach,
// dropping the bag before; the line end on a character cures it and drains the hanging bag
// in 20 s; the level is saved less one; a stand in the storage box sends its line end home.
// The syringe cures a hand or a pet it touches and empties in 4 s of treatment.
#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

#include "core/consts/AttributeName.h"
#include "core/consts/AudioConst.h"
#include "core/consts/GameConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Material.h"
#include "items/care/AnimalBItem.h"
#include "items/care/InfusionBagItem.h"
#include "items/care/InfusionBraceletItem.h"
#include "items/care/InfusionSupportItem.h"
#include "items/care/NeedleTubingItem.h"
#include "tests/items/care/HospitalToolsTestSupport.h"

namespace {

using characters::CharacterItem;
using hospitaltest::PartType;
using items::BaseItem;
using items::care::AnimalBItem;
using items::care::InfusionBagItem;
using items::care::InfusionBraceletItem;
using items::care::InfusionSupportItem;
using items::care::NeedleTubingItem;
using ST = core::ItemScriptTypeConst;

// Drives the drip and the syringe with drags, drops and directly raised triggers, then steps time
// and checks parents, colliders, cure timers, sounds and fill levels. The drip tests share a chain
// tied together by ids: the stand's kind names the line end, and the line end's kind names the bag
// it goes home to. A cure needs the whole chain, with the bag hung on a stand and the line end
// dropped on a character. The syringe tests have their own fixture and pass contacts in by hand,
// so no drag has to reach a body part.
constexpr float EPS = 1e-3f;
// Item roots here touch the left lower arm of a character at the origin and nothing else.
constexpr float LEFT_ARM_X = -1.3f;
constexpr float ARM_Y = 0.6f;
constexpr float STAND_X = 8.0f;
// The stand's hook, in the world.
constexpr float PIPE_Y = 2.0f;

// Answers -1 for a missing sprite, material or "_Fill" value. A real level lies in 0 to 1, so a
// broken sprite cannot be mistaken for an empty bag.
float FillOf(engine::SpriteRenderer* sprite) {
  return sprite && sprite->GetMaterial() ? sprite->GetMaterial()->GetFloat("_Fill", -1.0f) : -1.0f;
}

class InfusionItemTest : public hospitaltest::HospitalToolsTest {
 protected:
  void SetUp() override {
    HospitalToolsTest::SetUp();
    // The floor lies at -1, below the items placed at height 0, so a bag that drops off the stand
    // can end under 0, as the first test expects.
    itemtest::AddGround(layer, "Floor", 0.0f, -1.0f, 40.0f);
  }

  InfusionSupportItem* Stand() {
    auto kind = Kind("infusion_stand", ST::INFUSION_SUPPORT, [](scene::ItemData& k) {
      // This is the id of the kind made in Line(); rename one and the stand no longer knows its
      // line end.
      k.scriptParams = "infusion_line";
      k.canPlaceTypes = {6666};
    });
    itemtest::ModelSpec spec;
    spec.children = {"Pipe", "Platform/Point"};
    engine::Node* root = BuildModel(kind->id, spec);
    engine::Node* model = root->Find("Model");
    // PIPE_Y is a world height while this position is local to the model, so 0.5 comes off: 2.0
    // becomes 1.5. The hook and the hanging point get the same place.
    model->Find("Pipe")->SetLocalPosition({0.0f, PIPE_Y - 0.5f, 0.0f});
    itemtest::AddBox(model->Find("Pipe"), {0.0f, 0.0f}, {0.6f, 0.6f});
    model->Find("Platform/Point")->SetLocalPosition({0.0f, PIPE_Y - 0.5f, 0.0f});
    return PlaceRoot<InfusionSupportItem>(root, kind, STAND_X, 0.0f);
  }
  // savedParam is the level less one, so the default 0 gives a full bag and -0.3 gives one at 0.7.
  // The id matters too: only "bag_a" is the home of the line end.
  InfusionBagItem* Bag(const std::string& id, float x, float savedParam = 0.0f) {
    auto kind = Kind(id, ST::INFUSION_BAG, [](scene::ItemData& k) {
      k.canDrag = true;
      k.canPlaceTypes = {6666};
      k.bodyColor = engine::Color32(200, 40, 40, 255);
    });
    itemtest::ModelSpec spec;
    spec.colliderSize = {0.4f, 0.5f};
    spec.children = {"WaterFill", "Platform/Point"};
    engine::Node* root = BuildModel(kind->id, spec);
    root->Find("Model/WaterFill")->AddComponent<engine::SpriteRenderer>();
    auto data = BaseItem::CreateBasicData(kind, 0, x, 0.0f, false);
    // Set before the root is placed, because the bag takes its level from this data when it loads.
    data->floatParam1 = savedParam;
    return PlaceRoot<InfusionBagItem>(root, kind, x, 0.0f, data);
  }
  // The line end, whose home is the bag "bag_a".
  InfusionBraceletItem* Line() {
    auto kind = Kind("infusion_line", ST::INFUSION_BRACELET, [](scene::ItemData& k) {
      k.canDrag = true;
      k.canHold = true;
      k.scriptParams = "bag_a";
    });
    // The bag "bag_a" has to exist by now: MakeDrip expects the line end to hang on it as soon as
    // this method returns.
    auto* line = Place<InfusionBraceletItem>(kind, STAND_X, 0.0f);
    line->ResetState();
    return line;
  }
  // Only presses, moves and releases; a test that needs the item to settle steps the time itself.
  void DropAt(BaseItem* item, float x, float y) {
    DragTo(item, x, y);
    Up();
  }
  // A hung bag, its stand and line end, and an ill character at the origin.
  struct Drip {
    InfusionSupportItem* stand;
    InfusionBagItem* bag;
    InfusionBraceletItem* line;
    CharacterItem* kid;
  };
  Drip MakeDrip() {
    Drip d{};
    d.kid = MakeCharacter();
    d.kid->IsIll(true);
    d.stand = Stand();
    d.bag = Bag("bag_a", 4.0f);
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot be
    // used in a method that returns a Drip.
    EXPECT_TRUE(d.stand->ChangeInfusionBag(d.bag));
    d.line = Line();
    EXPECT_EQ(d.line->parentItem.Get(), d.bag);
    // Done last, once the line end exists, as the stand's layer decides whether its line end may
    // attach: layer 0 allows it, the storage box forbids it.
    d.stand->SetLayer(0, 1);
    return d;
  }
};

TEST_F(InfusionItemTest, ABagDroppedOnTheHookHangsUntouchableAndDropsTheBagBefore) {
  InfusionSupportItem* stand = Stand();
  InfusionBagItem* first = Bag("bag_a", 4.0f, -0.3f);
  InfusionBagItem* second = Bag("bag_b", 12.0f);
  // The saved -0.3 plus one gives 0.7, and both the field and the sprite's material must agree on
  // it.
  EXPECT_NEAR(first->fillAmount, 0.7f, EPS);
  EXPECT_NEAR(FillOf(first->waterSprite.Get()), 0.7f, EPS);
  EXPECT_NEAR(first->waterSprite->GetColor().r, 200.0f / 255.0f, EPS);

  DropAt(first, STAND_X, PIPE_Y);
  ASSERT_EQ(first->parentItem.Get(), stand);
  EXPECT_EQ(stand->bagItem.Get(), first);
  EXPECT_FALSE(first->coll->IsEnabled());
  // Switching on the colliders of everything on the stand must not wake the hung bag, or it could
  // be dragged off the hook.
  stand->SetChildsColliderEnabled(true);
  EXPECT_FALSE(first->coll->IsEnabled());
  PlayedNow();

  DropAt(second, STAND_X, PIPE_Y);
  EXPECT_EQ(second->parentItem.Get(), stand);
  EXPECT_EQ(stand->GetInfusionBag(), second);
  EXPECT_FALSE(second->coll->IsEnabled());
  EXPECT_TRUE(Played(core::AudioConst::EXPLODE));
  const std::vector<engine::Vector3> bursts = EffectsShown("efc_explode_1");
  // Calling back() on an empty vector is undefined, so the test stops here if no burst was shown.
  ASSERT_FALSE(bursts.empty());
  // The burst belongs to the newly hung bag, 0.4 above it, not to the one that fell.
  EXPECT_NEAR(bursts.back().y, second->GetPosition().y + 0.4f, EPS);
  // The first bag falls below the stand with its level kept and can be touched again.
  EXPECT_NE(first->parentItem.Get(), stand);
  EXPECT_TRUE(first->coll->IsEnabled());
  StepSeconds(2.0f);
  EXPECT_NEAR(first->GetPosition().x, STAND_X, 0.1f);
  EXPECT_LT(first->GetPosition().y, 0.0f);
  EXPECT_NEAR(first->fillAmount, 0.7f, EPS);
}

TEST_F(InfusionItemTest, TheLineEndOnACharacterCuresItAndDrainsAFullBagIn20Seconds) {
  Drip d = MakeDrip();
  PlayedNow();
  DropAt(d.line, LEFT_ARM_X, ARM_Y);
  ASSERT_EQ(d.line->parentItem.Get(), d.kid);
  EXPECT_FALSE(d.line->needBack);
  EXPECT_GT(d.kid->waitCure, 0.0f);
  EXPECT_EQ(PlayedCount(core::AudioConst::EMBED), 1);
  EXPECT_EQ(d.line->support.Get(), d.stand);
  // Read after the drop instead of taken as 1, because the drain may already have begun while the
  // line end settled.
  const float start = d.bag->fillAmount;
  StepSeconds(10.0f);
  // Half a second of the drop's settling counts too.
  EXPECT_NEAR(d.bag->fillAmount, start - 0.5f, 0.02f);
  // With the 10 s before, this makes 21 s, past the 20 s a full bag lasts. The level must stop at
  // exactly 0 and not run below it, and it is then saved as 0 - 1 = -1.
  StepSeconds(11.0f);
  EXPECT_FLOAT_EQ(d.bag->fillAmount, 0.0f);
  EXPECT_NEAR(FillOf(d.bag->waterSprite.Get()), 0.0f, EPS);
  EXPECT_FLOAT_EQ(Packed(d.bag)[core::AttributeName::FLOAT_PARAM_1].get<float>(), -1.0f);
}

TEST_F(InfusionItemTest, TakingTheLineEndOffStopsTheDrainAndTheLevelMakesARoundTrip) {
  Drip d = MakeDrip();
  DropAt(d.line, LEFT_ARM_X, ARM_Y);
  ASSERT_EQ(d.line->parentItem.Get(), d.kid);
  StepSeconds(4.0f);
  // Releasing sends the line end back to its bag rather than leaving it loose, and that also ends
  // the drain.
  d.kid->ReleaseAttachItem(d.line);
  EXPECT_EQ(d.line->parentItem.Get(), d.bag);
  EXPECT_FALSE(d.line->attachToCharacter);
  const float reached = d.bag->fillAmount;
  EXPECT_LT(reached, 1.0f);
  StepSeconds(2.0f);
  // About a fifth of the bag is gone after 4 s; from here even a tiny further loss would fail the
  // comparison.
  EXPECT_FLOAT_EQ(d.bag->fillAmount, reached);

  d.bag->SetFillAmount(0.6f);
  const float saved = Packed(d.bag)[core::AttributeName::FLOAT_PARAM_1].get<float>();
  EXPECT_NEAR(saved, -0.4f, 1e-6f);
  // Level 0.6 is saved as -0.4 and loads as 0.6 again. The new id keeps this bag apart from the
  // line end's home.
  InfusionBagItem* loaded = Bag("bag_c", 14.0f, saved);
  EXPECT_NEAR(loaded->fillAmount, 0.6f, 1e-6f);
}

TEST_F(InfusionItemTest, ADamagedSavedLevelLoadsAFullBag) {
  // Valid saved values run from -1 to 0. The first two lie just outside on either side, and NaN
  // has its own case because it compares false with every bound.
  for (float saved : {0.5f, -1.5f, std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_FLOAT_EQ(Bag("bag_d", 14.0f, saved)->fillAmount, 1.0f) << saved;
  }
  // The lower bound itself is valid and means empty, so it must not be taken for damage.
  EXPECT_FLOAT_EQ(Bag("bag_d", 14.0f, -1.0f)->fillAmount, 0.0f);
}

TEST_F(InfusionItemTest, AStandInTheStorageBoxSendsItsLineEndHomeAndRefusesIt) {
  Drip d = MakeDrip();
  DropAt(d.line, LEFT_ARM_X, ARM_Y);
  ASSERT_EQ(d.line->parentItem.Get(), d.kid);
  // Changing the layer alone pulls the line end off the character; nobody drags it.
  d.stand->SetLayer(core::GameConst::LAYER_STORAGE_BOX, 1);
  EXPECT_EQ(d.line->parentItem.Get(), d.bag);
  EXPECT_FALSE(d.line->canAttach);
  StepSeconds(1.5f);
  // The same drop that worked above is now refused, and the line end ends on its bag again.
  DropAt(d.line, LEFT_ARM_X, ARM_Y);
  EXPECT_EQ(d.line->parentItem.Get(), d.bag);
  d.stand->SetLayer(0, 1);
  EXPECT_TRUE(d.line->canAttach);
  StepSeconds(1.5f);
  DropAt(d.line, LEFT_ARM_X, ARM_Y);
  EXPECT_EQ(d.line->parentItem.Get(), d.kid);
}

// The character is ill and the line end does attach, so the missing stand is the one thing that
// keeps the cure, the sound and the drain from starting.
TEST_F(InfusionItemTest, ALineEndWhoseBagHangsOnNoStandAttachesWithoutCuring) {
  CharacterItem* kid = MakeCharacter();
  kid->IsIll(true);
  InfusionBagItem* bag = Bag("bag_a", 4.0f);
  InfusionBraceletItem* line = Line();
  PlayedNow();
  DropAt(line, LEFT_ARM_X, ARM_Y);
  EXPECT_EQ(line->parentItem.Get(), kid);
  EXPECT_EQ(kid->waitCure, 0.0f);
  EXPECT_FALSE(Played(core::AudioConst::EMBED));
  StepSeconds(2.0f);
  EXPECT_FLOAT_EQ(bag->fillAmount, 1.0f);
}

// The syringe stands at x = 6, well away from the character at the origin. Its "WaterFill" and
// "Pole" children are the parts that show the level.
class NeedleTubingItemTest : public hospitaltest::HospitalToolsTest {
 protected:
  NeedleTubingItem* Syringe() {
    auto kind = Kind("syringe", ST::NEEDLE_TUBING, [](scene::ItemData& k) { k.canDrag = true; });
    itemtest::ModelSpec spec;
    spec.children = {"WaterFill", "Pole"};
    engine::Node* root = BuildModel(kind->id, spec);
    root->Find("Model/WaterFill")->AddComponent<engine::SpriteRenderer>();
    return PlaceRoot<NeedleTubingItem>(root, kind, 6.0f, 0.0f);
  }
};

TEST_F(NeedleTubingItemTest, OnAHandItCuresAndEmptiesIn4SecondsOfTreatment) {
  CharacterItem* kid = MakeCharacter();
  kid->IsIll(true);
  NeedleTubingItem* syringe = Syringe();
  Down(syringe, 6.0f, 0.5f);
  syringe->OnItemCompTriggerEnter(PartContact(kid, PartType::LeftHand));
  EXPECT_GT(kid->waitCure, 0.0f);
  EXPECT_EQ(syringe->targetItem.Get(), kid);
  // A full syringe loses 0.25 a second, so 2 s leave 0.5.
  StepSeconds(2.0f);
  EXPECT_NEAR(syringe->fillAmount, 0.5f, 0.01f);
  // The pole follows the level in a straight line: 0.30 when full, 0.205 at half, 0.11 when empty.
  // The formula uses the actual level, so its tolerance can be far tighter than that of the drain.
  EXPECT_NEAR(syringe->pole->GetLocalPosition().y, 0.19f * syringe->fillAmount + 0.11f, 1e-5f);
  // Off the hand the drain stops; back on it goes on from there.
  syringe->OnItemCompTriggerExit(PartContact(kid, PartType::LeftHand));
  const float reached = syringe->fillAmount;
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(syringe->fillAmount, reached);
  syringe->OnItemCompTriggerEnter(PartContact(kid, PartType::RightHand));
  // About 2 s of treatment are left, so 2.5 s run past the end: the level stops at 0 and the
  // patient is dropped without any exit contact.
  StepSeconds(2.5f);
  EXPECT_FLOAT_EQ(syringe->fillAmount, 0.0f);
  EXPECT_EQ(syringe->targetItem.Get(), nullptr);
  // Empty, it treats no more.
  syringe->OnItemCompTriggerEnter(PartContact(kid, PartType::LeftHand));
  EXPECT_EQ(syringe->targetItem.Get(), nullptr);
  Up();
}

TEST_F(NeedleTubingItemTest, AHeadOrBodyDoesNothingAndAPetIsCured) {
  CharacterItem* kid = MakeCharacter();
  kid->IsIll(true);
  NeedleTubingItem* syringe = Syringe();
  syringe->OnItemCompTriggerEnter(PartContact(kid, PartType::Head));
  syringe->OnItemCompTriggerEnter(PartContact(kid, PartType::Body));
  EXPECT_EQ(syringe->targetItem.Get(), nullptr);
  EXPECT_EQ(kid->waitCure, 0.0f);

  auto petKind = Kind("pet", ST::ANIMAL_B, [](scene::ItemData& k) { k.canDrag = true; });
  auto* pet = Place<AnimalBItem>(petKind, 3.0f, 0.0f);
  pet->IsIll(true);
  // A pet has no part contacts here; it comes in through the item trigger, and the whole animal
  // counts.
  syringe->OnItemTriggerEnter(ItemContact(pet));
  EXPECT_EQ(syringe->targetItem.Get(), pet);
  EXPECT_GT(pet->waitCure, 0.0f);
  StepSeconds(1.0f);
  // One second costs a quarter. The result also shows that the head and body contacts used up
  // nothing.
  EXPECT_NEAR(syringe->fillAmount, 0.75f, 0.01f);
  // Let go, it forgets the patient.
  Down(syringe, 6.0f, 0.5f);
  Up();
  EXPECT_EQ(syringe->targetItem.Get(), nullptr);
}

}  // namespace
