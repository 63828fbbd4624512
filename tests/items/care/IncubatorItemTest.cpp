// Pet eggs and incubators on the item fixture: the warming time an egg's kind gives, the open
// incubator counting while an egg sits on it, the cabinet counting while its door is shut,
// the minutes-and-seconds display, and the hatched pet taking the egg's place.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/GamePoolManager.h"
#include "core/consts/PathConst.h"
#include "engine/Pool.h"
#include "items/care/IncubatorBItem.h"
#include "items/care/IncubatorItem.h"
#include "items/care/PetEggItem.h"
#include "items/catalogue/ItemScriptTypeTable.h"
#include "scene/SceneModel.h"
#include "tests/characters/CharacterTablesSupport.h"
#include "tests/items/framework/ItemBaseTestSupport.h"

namespace {

using items::BaseItem;
using items::care::IncubatorBItem;
using items::care::IncubatorItem;
using items::care::PetEggItem;
using AttachType = BaseItem::AttachType;

constexpr float EPS = 1e-3f;
// These numbers are set as script types on the kinds made below, while the item classes are chosen
// directly by the template arguments.
constexpr int32_t PET_EGG_SCRIPT = 235;
constexpr int32_t INCUBATOR_SCRIPT = 233;
constexpr int32_t INCUBATOR_B_SCRIPT = 246;
constexpr float INCUBATOR_X = 3.0f;

// Egg, Open and Cabinet build items whose models carry just the parts the incubators use. Time
// passes through Seconds, and the tests read the result from the digit pictures, the light and the
// item that stands under the egg's record index.
class IncubatorItemTest : public itemtest::ItemBaseTest {
 protected:
  void SetUp() override {
    ItemBaseTest::SetUp();
    catalogue::ItemScriptTypeTable::Install();
    // Hatching shows these two effects from their pools, so the pools must exist beforehand.
    // EffectAt looks in the same pools under the same names.
    for (const char* name : {"efc_blink_1", "efc_explode_1"}) {
      engine::Node* effect = engine::Node::Create(name);
      effect->SetActive(false);
      core::GamePoolManager::Instance().InitPrefabPool(core::PathConst::EFFECT + name, effect, 1, 50, 1, 10);
    }
    // An egg names its pet by id, so the chick must be in the scene's list of kinds and its model
    // must be loaded before any egg hatches. The other kinds are handed over directly and need no
    // entry.
    ASSERT_TRUE(itemtest::AddLoadedModel("small", itemtest::ModelSpec{}));
    scene::SceneModel::Instance().itemConfig.push_back(itemtest::MakeKind("chick", [](scene::ItemData& k) {
      k.model = "small";
      k.canDrag = true;
    }));
  }

  // An egg of a kind warmed for `params` seconds that hatches into a chick (or nothing).
  PetEggItem* Egg(const std::string& params, bool hatches = true, float x = 8.0f) {
    // The id contains the parameter text, so eggs with different times are of different kinds;
    // Egg("") has the id "egg_".
    auto kind = itemtest::MakeKind("egg_" + params, [&](scene::ItemData& k) {
      k.scriptType = PET_EGG_SCRIPT;
      k.canDrag = true;
      k.scriptParams = params;
      // Left out, the egg has no kind to change into and its count ends without a pet.
      if (hatches) k.changeIds = {"chick"};
    });
    itemtest::ModelSpec spec;
    spec.colliderSize = {0.3f, 0.4f};
    spec.modelPosition = {0.0f, 0.2f, 0.0f};
    return Add<PetEggItem>(kind, x, FLOOR_Y, spec);
  }

  // The displays "Hour" and "Minute" (each with digit renderers "0" and "1") under
  // `displays`, "Light" under the back mask, the digit pictures on the model.
  static void Furnish(engine::Node* root, engine::Node* displays) {
    // One set of digit pictures on the model serves both displays; the pictures are named "0" to
    // "9" after the digit they show.
    std::shared_ptr<core::AtlasData> digits;
    for (int32_t d = 0; d < 10; ++d) chartables::AddSprite(digits, std::to_string(d));
    root->Find("Model")->AddComponent<core::SpriteAssets>()->data = digits;
    for (const char* name : {"Hour", "Minute"}) {
      engine::Node* display = engine::Node::Create(name, displays);
      for (const char* digit : {"0", "1"}) engine::Node::Create(digit, display)->AddComponent<engine::SpriteRenderer>();
    }
    // The light sits under Back in both incubators and starts switched off, so a light that is on
    // was switched on by a count.
    engine::Node* light = engine::Node::Create("Light", root->Find("Model/Back"));
    light->AddComponent<engine::SpriteRenderer>();
    light->SetActive(false);
    // "Platform/Point" comes with the model, so raising the platform also raises the point an egg
    // has to come down on.
    engine::Node* platform = root->Find("Model/Platform");
    platform->SetLayer(core::LayerConst::PLATFORM);
    platform->SetLocalPosition({0.0f, 0.2f, 0.0f});
    platform->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 0.1f});
  }

  template <class T>
  T* Incubator(int32_t scriptType, bool cabinet) {
    auto kind = itemtest::MakeKind(cabinet ? "cabinet" : "incubator", [scriptType](scene::ItemData& k) {
      k.scriptType = scriptType;
    });
    itemtest::ModelSpec spec;
    spec.children = {"Platform/Point", "Back"};
    if (cabinet) {
      spec.children.push_back("Open");
      spec.children.push_back("Close");
    }
    // The displays, the light and the door boxes are put on the model before PlaceRoot makes the
    // item and ResetState runs, so the parts are there when the item starts.
    engine::Node* root = BuildModel(kind->id, spec);
    engine::Node* back = root->Find("Model/Back");
    // The cabinet carries its displays on the back, the open incubator directly on the model.
    Furnish(root, cabinet ? back : root->Find("Model"));
    if (cabinet) {
      itemtest::AddBox(root->Find("Model/Open"), {0.0f, 0.0f}, {1.0f, 1.0f});
      itemtest::AddBox(root->Find("Model/Close"), {0.0f, 0.1f}, {1.0f, 1.2f});
    }
    T* item = PlaceRoot<T>(root, kind, INCUBATOR_X, FLOOR_Y);
    item->GetNode()->SetParent(scene::Scene::Instance().map->sceneLayerItem.Get(), true);
    item->ResetState();
    return item;
  }
  IncubatorItem* Open() { return Incubator<IncubatorItem>(INCUBATOR_SCRIPT, false); }
  IncubatorBItem* Cabinet() { return Incubator<IncubatorBItem>(INCUBATOR_B_SCRIPT, true); }

  // The display as "mm:ss" from the digit pictures shown.
  template <class T>
  static std::string Shown(T* incubator) {
    // A renderer without a picture adds nothing to the text, so displays nobody has set yet read
    // ":" and not "00:00".
    auto digit = [](engine::Node* display, const char* name) {
      return itemtest::ShownFrame(display->FindChild(name));
    };
    engine::Node* hour = incubator->hour.Get();
    engine::Node* minute = incubator->minute.Get();
    // The node "Hour" holds the minutes and the node "Minute" the seconds: an egg of 90 s reads
    // "01:30".
    return digit(hour, "0") + digit(hour, "1") + ":" + digit(minute, "0") + digit(minute, "1");
  }
  template <class T>
  static bool LightOn(T* incubator) {
    return incubator->incubatorLight && incubator->incubatorLight->GetNode()->IsActiveSelf();
  }
  static std::optional<engine::Vector3> EffectAt(const std::string& name) {
    engine::Node* pool = engine::Pool::GetPoolNode(core::PathConst::EFFECT + name);
    if (!pool) return std::nullopt;
    // Pooled instances that are not in use stay in the pool as well, so the first spawned one is
    // taken. The result is empty when there is no pool or the effect is not on show.
    for (engine::Node* fx : pool->GetChildren()) {
      if (engine::Pool::IsSpawned(fx)) return fx->GetPosition();
    }
    return std::nullopt;
  }
};

// ---- the warming time ----

struct TimeCase {
  const char* params;
  float seconds;
};

class IncubationTimeTest : public IncubatorItemTest, public ::testing::WithParamInterface<TimeCase> {};

// Text that gives no time that can run down gives a minute.
TEST_P(IncubationTimeTest, TheKindsScriptParametersGiveTheWarmingTime) {
  const TimeCase& c = GetParam();
  EXPECT_FLOAT_EQ(PetEggItem::IncubationTime(*Egg(c.params)), c.seconds) << c.params;
}

// The whole text has to be a finite number above zero. "90s" gives 60 and not 90, because a number
// with something after it is refused; 1e40 is beyond the largest float, about 3.4e38. Zero and
// less would end the count at once, and infinity or nan would never run down.
INSTANTIATE_TEST_SUITE_P(Times, IncubationTimeTest,
                         ::testing::Values(TimeCase{"90", 90.0f}, TimeCase{"2.5", 2.5f}, TimeCase{"", 60.0f},
                                           TimeCase{"ninety", 60.0f}, TimeCase{"90s", 60.0f}, TimeCase{"0", 60.0f},
                                           TimeCase{"-30", 60.0f}, TimeCase{"inf", 60.0f}, TimeCase{"nan", 60.0f},
                                           TimeCase{"1e40", 60.0f}));

// ---- the open incubator ----

TEST_F(IncubatorItemTest, AnEggOnTheOpenIncubatorCountsDownAndHatchesWhereItLay) {
  IncubatorItem* incubator = Open();
  PetEggItem* egg = Egg("90");
  EXPECT_TRUE(incubator->CanPlaceItem(egg));
  ASSERT_TRUE(incubator->AttachItem(egg, items::DepthType::Front, AttachType::Place, true));
  EXPECT_EQ(Shown(incubator), "01:30");
  EXPECT_TRUE(LightOn(incubator));
  // Index and position are noted now because the egg is replaced when it hatches. The pet takes
  // over the egg's record index, so it is found by that and not through the egg pointer.
  const uint32_t index = egg->archiveData->index;
  const engine::Vector3 at = egg->GetPosition();

  Seconds(0.5f);
  // Seconds are rounded up: 89.5 s left still reads 01:30, and after 1.05 s in all the 88.95 s
  // left read 01:29.
  EXPECT_EQ(Shown(incubator), "01:30");
  Seconds(0.55f);
  EXPECT_EQ(Shown(incubator), "01:29");
  // The light pulses around an alpha of 0.8, between 0.6 and 1.0.
  EXPECT_NEAR(incubator->incubatorLight->GetColor().a, 0.8f + 0.2f * std::sin(incubator->lightAphaAnimTimer), EPS);
  Seconds(88.0f);
  // 89.05 s have passed and 0.95 s are left, which reads as one second; 00:00 appears when the
  // count is over. The egg is still an egg here.
  EXPECT_EQ(Shown(incubator), "00:01");
  EXPECT_NE(scene::Scene::Instance().GetItem(index)->itemData()->id, "chick");
  Seconds(1.0f);
  BaseItem* chick = scene::Scene::Instance().GetItem(index);
  ASSERT_NE(chick, nullptr);
  EXPECT_EQ(chick->itemData()->id, "chick");
  EXPECT_EQ(Shown(incubator), "00:00");
  EXPECT_FALSE(LightOn(incubator));
  EXPECT_EQ(incubator->incubateTimer, 0.0f);
  // The chick sits where the egg sat, as the egg sat.
  EXPECT_EQ(chick->parentItem.Get(), incubator);
  EXPECT_EQ(chick->attachType, AttachType::Place);
  EXPECT_NEAR(chick->GetPosition().x, at.x, EPS);
  EXPECT_TRUE(Played("sound_explode"));
  const std::optional<engine::Vector3> explode = EffectAt("efc_explode_1");
  const std::optional<engine::Vector3> blink = EffectAt("efc_blink_1");
  ASSERT_TRUE(explode && blink);
  EXPECT_NEAR(explode->y, at.y + 0.6f, EPS);
  EXPECT_NEAR(explode->z, at.z - 1.0f, EPS);
  EXPECT_NEAR(blink->y, at.y + 0.4f, EPS);
  // The chick itself starts no count.
  Seconds(1.0f);
  // The pet is now the item on the platform. Since it is no egg, its arrival must not start a new
  // count.
  EXPECT_EQ(incubator->incubateTimer, 0.0f);
}

TEST_F(IncubatorItemTest, AnEggTakenOffStopsTheCountAndPutBackStartsTheFullTime) {
  IncubatorItem* incubator = Open();
  // The model's digits stand until the first count.
  EXPECT_EQ(Shown(incubator), ":");
  PetEggItem* egg = Egg("");
  ASSERT_TRUE(incubator->AttachItem(egg, items::DepthType::Front, AttachType::Place, true));
  EXPECT_EQ(Shown(incubator), "01:00");
  Seconds(50.1f);
  // 60 - 50.1 leaves 9.9 s, rounded up to 10.
  EXPECT_EQ(Shown(incubator), "00:10");
  incubator->ReleaseAttachItem(egg);
  // Taking the egg off clears everything about the count: display, light and target.
  EXPECT_EQ(Shown(incubator), "00:00");
  EXPECT_FALSE(LightOn(incubator));
  EXPECT_EQ(incubator->targetItem.Get(), nullptr);
  // Twice as long as the 9.9 s that were left, so a count still running in the background would
  // have hatched the egg by now.
  Seconds(20.0f);
  EXPECT_EQ(egg->itemData()->id, "egg_");
  ASSERT_TRUE(incubator->AttachItem(egg, items::DepthType::Front, AttachType::Place, true));
  // The time left is not kept with the egg; putting it back starts at 60 s again.
  EXPECT_EQ(Shown(incubator), "01:00");
  EXPECT_TRUE(LightOn(incubator));
}

TEST_F(IncubatorItemTest, OnlyEggsComingDownFromAbovePlatformPointAreTaken) {
  IncubatorItem* incubator = Open();
  PetEggItem* egg = Egg("90");
  BaseItem* ball = Place(itemtest::MakeKind("ball", [](scene::ItemData& k) { k.canDrag = true; }), 9.0f, FLOOR_Y);
  EXPECT_FALSE(incubator->CanPlaceItem(ball));
  EXPECT_FALSE(incubator->CanPlaceItem(nullptr));
  const float pointY = incubator->placePoint->GetPosition().y;
  // A little below the point is refused outright, even with the right kind of item straight under
  // it.
  egg->SetPosition(INCUBATOR_X, pointY - 0.05f);
  EXPECT_FALSE(incubator->CanPlaceOnPoint(egg));
  egg->SetPosition(INCUBATOR_X, pointY + 0.5f);
  // From above, the incubator adds no rule of its own and gives whatever the base class answers,
  // so the two are compared with each other and not with a fixed result.
  EXPECT_EQ(incubator->CanPlaceOnPoint(egg), incubator->BaseItem::CanPlaceOnPoint(egg));
  // Anything attached that is not an egg starts no count.
  ASSERT_TRUE(incubator->AttachItem(ball, items::DepthType::Front, AttachType::Place, true));
  EXPECT_EQ(incubator->incubateTimer, 0.0f);
  EXPECT_FALSE(LightOn(incubator));
}

TEST_F(IncubatorItemTest, AnEggWithoutPetKindsStopsTheCountAndStaysAnEgg) {
  IncubatorItem* incubator = Open();
  PetEggItem* egg = Egg("2", false);
  ASSERT_TRUE(incubator->AttachItem(egg, items::DepthType::Front, AttachType::Place, true));
  // The count runs out at 2 s with nothing to hatch. It must end there, with timer and light off
  // and the egg still in place, and not start over.
  Seconds(2.5f);
  EXPECT_EQ(incubator->incubateTimer, 0.0f);
  EXPECT_FALSE(LightOn(incubator));
  EXPECT_EQ(egg->parentItem.Get(), incubator);
  EXPECT_FALSE(Played("sound_explode"));
}

TEST_F(IncubatorItemTest, SixThousandSecondsShowTheFirstTwoDigitsOfTheMinutes) {
  IncubatorItem* incubator = Open();
  ASSERT_TRUE(incubator->AttachItem(Egg("6000"), items::DepthType::Front, AttachType::Place, true));
  // 6000 / 60 = 100 minutes, three digits for two renderers, so the display reads "10". The stored
  // value stays right, and as soon as 5999 s are left, 99 * 60 + 59, the display fits again.
  EXPECT_EQ(incubator->hourVal, 100);
  EXPECT_EQ(Shown(incubator), "10:00");
  Seconds(1.1f);
  EXPECT_EQ(Shown(incubator), "99:59");
}

// ---- the cabinet ----

TEST_F(IncubatorItemTest, TheCabinetCountsOnlyWhileItsDoorIsShutAndOpeningStartsAgain) {
  IncubatorBItem* cabinet = Cabinet();
  cabinet->SetState(IncubatorBItem::State::Open);
  // The egg is put in with the door open, so attaching it starts nothing; shutting the door does.
  PetEggItem* egg = Egg("90");
  ASSERT_TRUE(cabinet->AttachItem(egg, items::DepthType::Front, AttachType::Place, true));
  EXPECT_EQ(cabinet->incubateTimer, 0.0f);
  EXPECT_FALSE(LightOn(cabinet));
  // The door is shut by a tap here and by SetState further down; both ways must start the count.
  Tap(cabinet);
  ASSERT_EQ(cabinet->state, IncubatorBItem::State::Close);
  EXPECT_EQ(Shown(cabinet), "01:30");
  EXPECT_TRUE(LightOn(cabinet));
  Seconds(30.0f);
  EXPECT_EQ(Shown(cabinet), "01:00");
  // Opening the door drops the count with 60 s left. Display and timer go to zero, and the egg
  // stays inside.
  cabinet->SetState(IncubatorBItem::State::Open);
  EXPECT_EQ(Shown(cabinet), "00:00");
  EXPECT_FALSE(LightOn(cabinet));
  Seconds(5.0f);
  EXPECT_EQ(cabinet->incubateTimer, 0.0f);
  cabinet->SetState(IncubatorBItem::State::Close);
  // Shut again, the egg needs its full 90 s and not the 60 that were left.
  EXPECT_EQ(Shown(cabinet), "01:30");

  // As on the open incubator, the index is read before the egg is replaced.
  const uint32_t index = egg->archiveData->index;
  Seconds(90.2f);
  BaseItem* chick = scene::Scene::Instance().GetItem(index);
  ASSERT_NE(chick, nullptr);
  EXPECT_EQ(chick->itemData()->id, "chick");
  EXPECT_EQ(chick->parentItem.Get(), cabinet);
  EXPECT_EQ(cabinet->incubateTimer, 0.0f);
  // The pet stays in the cabinet as its first item, but it is no egg, so there is no target
  // although the door is still shut.
  EXPECT_EQ(cabinet->targetItem.Get(), nullptr);
  EXPECT_FALSE(LightOn(cabinet));
  // Shut in, the chick has no colliders until the door opens.
  EXPECT_FALSE(chick->coll->IsEnabled());
}

TEST_F(IncubatorItemTest, TheCabinetWarmsOnlyAnEggThatIsItsFirstItem) {
  IncubatorBItem* cabinet = Cabinet();
  cabinet->SetState(IncubatorBItem::State::Open);
  BaseItem* ball = Place(itemtest::MakeKind("ball", [](scene::ItemData& k) { k.canDrag = true; }), 9.0f, FLOOR_Y);
  // The ball goes in first and takes the first place; the egg is the second item.
  ASSERT_TRUE(cabinet->AttachItem(ball, items::DepthType::Front, AttachType::Place, true));
  PetEggItem* egg = Egg("90");
  ASSERT_TRUE(cabinet->AttachItem(egg, items::DepthType::Front, AttachType::Place, true));
  cabinet->SetState(IncubatorBItem::State::Close);
  // An egg is inside and the door is shut, yet nothing counts, because just the first item is
  // looked at.
  EXPECT_EQ(cabinet->incubateTimer, 0.0f);
  cabinet->SetState(IncubatorBItem::State::Open);
  // With the ball gone the egg moves up to the first place, and the next shutting of the door
  // finds it and starts its full time.
  cabinet->ReleaseAttachItem(ball);
  cabinet->SetState(IncubatorBItem::State::Close);
  EXPECT_FLOAT_EQ(cabinet->incubateTimer, 90.0f);
  EXPECT_EQ(cabinet->targetItem.Get(), egg);
}

}  // namespace
