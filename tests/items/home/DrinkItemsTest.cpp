// Drinks and cups through real drags: a drink held to a character's or a pet's mouth (0.5 a
// second, tilted, its sound looping, the pet growing by what it drinks, the last sip too), the
// cover tapped off first, the saved level; a colourless cup keeping its own colour; a food
// cup eaten after a second at a mouth and a plain cup afterwards.
#include "items/home/BeverageItem.h"
#include "items/home/ColourlessCupItem.h"
#include "items/home/FoodCupItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/CharacterItem.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Material.h"
#include "items/framework/PetAnimal.h"
#include "items/framework/WaterDispenserItem.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/items/framework/ItemClassTest.h"

namespace {

using characters::CharacterItem;
using characters::Face;
using items::BaseItem;
using items::BeverageBItem;
using items::BeverageItem;
using items::ColourlessCupItem;
using items::CupItem;
using items::FoodCupItem;
using itemtest::MakeKind;
using itemtest::ModelSpec;

// Builds drinks and cups on bare model nodes, carries them with a simulated finger to a mouth or
// an outlet, and steps frames of a sixtieth of a second to watch levels, faces, sounds and records
// change. The item builders end in WithLiquid, which paints the liquid before the item's component
// joins the node. HoldAt does the carrying and leaves the finger down, so letting go is up to the
// test. Packed and SavedAs pass an item through its record to make another in a chosen state.
// Tests that loop over whole set-ups clear the scene themselves between rounds.
constexpr float FLOOR_Y = -2.0f;

// A pet as the drinks see it: its mouth, its growth and what it ate.
class TestPet : public BaseItem, public items::PetAnimal {
  ENGINE_COMPONENT_NO_FIELDS(TestPet, BaseItem)

 public:
  void SetMouthState(items::PetMouthState val) override { mouth = val; }
  // Adds up every call, so the pet's test can compare the whole growth with the number of sips.
  void AddGrowUpTime(float val) override { grown += val; }
  void TurnToThin() override {}
  void EatThings(BaseItem* /*eatItem*/) override { ++meals; }

  items::PetMouthState mouth = items::PetMouthState::Normal;
  float grown = 0.0f;
  int32_t meals = 0;
};

class DrinkItemsTest : public chartest::CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    // The floor lies 2 below the height at which items are made. A released item can fall to it,
    // so a test reads its position again before the next touch.
    itemtest::AddGround(layer, "Floor", 0.0f, FLOOR_Y, 40.0f);
  }
  // A drink of class T at (x, 0) whose liquid lies at rows 64 to 164 of a 256-row texture,
  // from `record` when given; a BeverageBItem's model has its "Cover".
  template <class T>
  T* Drink(float x, std::shared_ptr<scene::ItemArchiveData> record = nullptr) {
    // With a record the kind comes from that record, so the model's id and the kind passed on
    // match the saved item. The default kind is made only without one.
    auto kind = record ? record->itemData : MakeKind("milk_carton", [](scene::ItemData& k) {
      k.scriptType = std::is_same_v<T, BeverageBItem> ? core::ItemScriptTypeConst::BEVERAGE_B
                                                       : core::ItemScriptTypeConst::BEVERAGE;
      k.canDrag = true;
    });
    ModelSpec spec;
    spec.colliderSize = {0.3f, 0.5f};
    // Both classes get the same children. A plain BeverageItem has a Cover node too, and drinks
    // regardless of it.
    spec.children = {"WaterFill", "Cover"};
    return WithLiquid<T>(kind, x, spec, record);
  }
  template <class T>
  T* WithLiquid(std::shared_ptr<scene::ItemData> kind, float x, const ModelSpec& spec,
                std::shared_ptr<scene::ItemArchiveData> record = nullptr) {
    engine::Node* root = BuildModel(kind->id, spec);
    auto* sprite = root->Find("Model/WaterFill")->AddComponent<engine::SpriteRenderer>();
    // The strip starts at row 64 and is 100 rows high, so in 256 rows the fill shader should start
    // at 0.25 and span about 0.39.
    sprite->SetSprite(engine::Sprite::Create(liquidTexture, engine::Rect(0, 64, 20, 100)));
    // Unlike the red of the test's dispensers, so a cup that took over the outlet's colour would
    // be noticed.
    sprite->SetColor32({90, 60, 200, 255});
    root->SetParent(layer, false);
    return PlaceRoot<T>(root, kind, x, 0.0f, record);
  }
  ColourlessCupItem* ColourlessCup(float x) {
    auto kind = MakeKind("glass", [](scene::ItemData& k) {
      k.scriptType = core::ItemScriptTypeConst::COLOURLESS_CUP;
      k.canDrag = true;
      k.parmsVal = {"0"};
    });
    ModelSpec spec;
    spec.colliderSize = {0.4f, 0.5f};
    spec.children = {"WaterFill"};
    return WithLiquid<ColourlessCupItem>(kind, x, spec);
  }
  FoodCupItem* FoodCup(float x, std::shared_ptr<scene::ItemArchiveData> record = nullptr) {
    auto kind = record ? record->itemData : MakeKind("pudding_cup", [](scene::ItemData& k) {
      k.scriptType = core::ItemScriptTypeConst::FOOD_CUP;
      k.canDrag = true;
    });
    ModelSpec spec;
    spec.colliderSize = {0.4f, 0.5f};
    spec.children = {"WaterFill", "Food"};
    return WithLiquid<FoodCupItem>(kind, x, spec, record);
  }
  TestPet* Pet(float x) {
    ModelSpec spec;
    spec.colliderSize = {1.0f, 0.8f};
    auto* pet = Place<TestPet>(MakeKind("kitten", [](scene::ItemData& k) {
                                 k.scriptType = core::ItemScriptTypeConst::ANIMAL_B;
                               }),
                               x, 0.0f, spec);
    // The mouth is not among the spec's children; without this part MouthOf would find no node on
    // the pet.
    AddPart(pet, items::ItemComponentTrigger::Type::Mouth, "Mouth");
    return pet;
  }
  // A dispenser at (x, 0) of `color` whose outlet hangs at local (0, 1.5).
  items::WaterDispenserItem* Dispenser(float x, engine::Color32 color) {
    auto kind = MakeKind("juicer", [&](scene::ItemData& k) { k.bodyColor = color; });
    ModelSpec spec;
    spec.colliderSize = {1.0f, 2.0f};
    // The model's height of 1 and the outlet's 0.5 within it add up to the outlet's 1.5.
    spec.modelPosition = {0.0f, 1.0f, 0.0f};
    spec.children = {"WaterOutlet", "Water"};
    engine::Node* root = BuildModel("juicer", spec);
    engine::Node* outlet = root->Find("Model/WaterOutlet");
    outlet->SetLocalPosition({0.0f, 0.5f, 0.0f});
    outlet->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 0.4f});
    root->Find("Model/Water")->AddComponent<engine::SpriteRenderer>();
    root->SetParent(layer, false);
    return PlaceRoot<items::WaterDispenserItem>(root, kind, x, 0.0f);
  }
  // Picks the item up and carries it so that its model sits on `target`, frame by frame until
  // `reacted` (at most 30 frames, or `frames` without a test); whether it reacted.
  bool HoldAt(BaseItem* item, engine::Vector3 target, int32_t frames = 10, const std::function<bool()>& reacted = {}) {
    const engine::Vector3 p = item->GetPosition();
    // An item already in hand is not pressed again, so a second HoldAt without an Up between them
    // carries on the same drag.
    if (!item->isDrag) Down(item, p.x, p.y);
    // The finger moves the item's origin, so the model's own height is taken off to bring the
    // model to the target. With a model 0.25 up and a mouth at y 1, the finger goes to 0.75.
    Move(target.x, target.y - item->model->GetLocalPosition().y);
    // When a test is given, the frames argument is not used, which is why such callers pass 0. The
    // test runs after a frame has passed, so the item has had at least one update.
    for (int32_t n = 0; n < (reacted ? 30 : frames); ++n) {
      Frames(1);
      if (reacted && reacted()) return true;
    }
    // Also the result of every hold without a test, so the value means something only when reacted
    // was given.
    return false;
  }
  bool DrinkAt(BeverageItem* drink, engine::Vector3 mouth) {
    return HoldAt(drink, mouth, 0, [drink] { return drink->isDrinking; });
  }
  static engine::Vector3 MouthOf(CharacterItem* kid) { return kid->face->mouth->GetPosition(); }
  static engine::Vector3 MouthOf(TestPet* pet) { return pet->model->FindChild("Mouth")->GetPosition(); }
  static bool Looping(const std::string& clip) {
    for (const engine::ActiveSound& s : engine::Audio::GetActiveSounds()) {
      // Searches the sounds still active and wants the loop flag as well, so a single play of the
      // clip does not count.
      if (s.clip == clip && s.loop) return true;
    }
    return false;
  }
  static nlohmann::ordered_json Packed(BaseItem* item) {
    nlohmann::ordered_json obj = nlohmann::ordered_json::object();
    item->PackData(obj);
    return obj;
  }
  // Alpha is left out, so two colours that differ in transparency alone count as the same.
  static bool SameRgb(engine::Color32 a, engine::Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
  // The item's record read back as the archive loader does, with "62" as `saved`.
  static std::shared_ptr<scene::ItemArchiveData> SavedAs(BaseItem* item, const nlohmann::ordered_json& edit) {
    nlohmann::ordered_json obj = Packed(item);
    // The level is dropped before the edit is merged, so an empty edit gives a record without a
    // level and not one with the item's own. Other keys, such as the "33" of a cover, are kept.
    obj.erase("62");
    obj.update(edit);
    return BaseItem::UnpackData(obj, item->archiveData->itemData);
  }

  std::shared_ptr<engine::Texture> liquidTexture = engine::Texture::Create(64, 256);
};

TEST_F(DrinkItemsTest, AChildDrinksAtHalfAUnitASecondTiltedWithItsMouthOpenUntilTheDrinkIsGone) {
  CharacterItem* kid = MakeCharacter(1, {}, 0.0f, 0.0f);
  auto* milk = Drink<BeverageItem>(4.0f);
  EXPECT_FLOAT_EQ(milk->fillAmount, 1.0f);
  ASSERT_TRUE(DrinkAt(milk, MouthOf(kid)));
  EXPECT_EQ(milk->targetItem.Get(), kid);
  EXPECT_EQ(kid->face->mouthState, Face::MouthState::Open);
  EXPECT_FLOAT_EQ(milk->targetAngle, 30.0f);
  EXPECT_TRUE(Looping("sound_drinking"));
  // A sip may already be gone when DrinkAt returns, so the fall is measured from here: 30 frames
  // at 0.5 / 60 each take 0.25.
  const float start = milk->fillAmount;
  Frames(30);
  EXPECT_NEAR(milk->fillAmount, start - 0.25f, 1e-4f);
  EXPECT_FLOAT_EQ(milk->waterSprite->GetMaterial()->GetFloat("_Fill"), milk->fillAmount);
  // At most 0.75 is left, which lasts 90 frames, so 100 are enough to empty the drink.
  Frames(100);
  EXPECT_FLOAT_EQ(milk->fillAmount, 0.0f);
  EXPECT_FALSE(milk->isDrinking);
  EXPECT_EQ(kid->face->mouthState, Face::MouthState::Normal);
  EXPECT_FLOAT_EQ(milk->targetAngle, 0.0f);
  EXPECT_FALSE(Looping("sound_drinking"));
  // Empty is 0 less 1. The default of 5.0 lies outside the range of saved levels, so a missing key
  // fails the check.
  EXPECT_DOUBLE_EQ(Packed(milk).value("62", 5.0), -1.0);
  // An empty drink opens no mouth.
  Move(8.0f, 0.0f);
  Frames(10);
  engine::Audio::ClearPlayedSounds();
  HoldAt(milk, MouthOf(kid));
  EXPECT_FALSE(milk->isDrinking);
  EXPECT_EQ(kid->face->mouthState, Face::MouthState::Normal);
  EXPECT_FALSE(Looping("sound_drinking"));
  Up();
}

TEST_F(DrinkItemsTest, TakingTheDrinkAwayOrLettingGoClosesTheMouthAndKeepsWhatIsLeft) {
  for (bool letGo : {false, true}) {
    SCOPED_TRACE(letGo);
    CharacterItem* kid = MakeCharacter(1, {}, 0.0f, 0.0f);
    auto* milk = Drink<BeverageItem>(4.0f);
    // No test is passed, so this holds for 20 frames whatever happens. They can take at most 20 /
    // 120, about 0.17, which leaves the level well inside the bounds checked below.
    HoldAt(milk, MouthOf(kid), 20);
    ASSERT_EQ(kid->face->mouthState, Face::MouthState::Open);
    if (letGo) {
      Up();
    } else {
      Move(5.0f, 0.0f);
      Frames(5);
    }
    EXPECT_FALSE(milk->isDrinking);
    EXPECT_EQ(milk->targetItem.Get(), nullptr);
    EXPECT_EQ(kid->face->mouthState, Face::MouthState::Normal);
    EXPECT_FALSE(Looping("sound_drinking"));
    const float left = milk->fillAmount;
    EXPECT_GT(left, 0.5f);
    EXPECT_LT(left, 1.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(milk->fillAmount, left);
    // When the drink was carried away the finger is still down, and it has to be lifted before the
    // drink is destroyed.
    if (!letGo) Up();
    // The scene's list is emptied first so that it keeps no entries for destroyed items; the
    // frames then let the removal finish before the next round builds in the same places.
    scene::Scene::Instance().items.clear();
    milk->DestroySelf();
    kid->DestroySelf();
    Frames(2);
  }
}

TEST_F(DrinkItemsTest, APetGrowsByFiveTimesEverySipTheLastOneToo) {
  TestPet* pet = Pet(0.0f);
  // Made only for its record, which is edited to give the drink under test a level of -0.9 + 1.
  auto* seed = Drink<BeverageItem>(4.0f);
  // A tenth of a drink: twelve sips of 0.5/60.
  auto* milk = Drink<BeverageItem>(6.0f, SavedAs(seed, {{"62", -0.9}}));
  EXPECT_NEAR(milk->fillAmount, 0.1f, 1e-6f);
  ASSERT_TRUE(DrinkAt(milk, MouthOf(pet)));
  EXPECT_EQ(pet->mouth, items::PetMouthState::Open);
  // Growth and sips are both counted from this point, because a sip may have been taken before
  // DrinkAt returned. That is also why 11 sips are enough below, and not 12.
  const float before = pet->grown;
  int32_t sips = 0;
  // The limit of 60 ends the loop if the drinking does not stop by itself.
  while (milk->isDrinking && sips < 60) {
    Frames(1);
    ++sips;
  }
  EXPECT_GE(sips, 11);
  EXPECT_FLOAT_EQ(milk->fillAmount, 0.0f);
  EXPECT_EQ(pet->mouth, items::PetMouthState::Normal);
  // Growth goes by the number of sips, the one that empties the drink counting in full: 11 sips
  // give 11 * 5 * 0.5 / 60, about 0.458.
  EXPECT_NEAR(pet->grown - before, static_cast<float>(sips) * 5.0f * 0.5f / 60.0f, 1e-4f);
  EXPECT_EQ(milk->targetItem.Get(), nullptr);
  Up();
}

TEST_F(DrinkItemsTest, ACoveredDrinkDoesNothingAtAMouthUntilItsCoverIsTappedOffOnce) {
  CharacterItem* kid = MakeCharacter(1, {}, 0.0f, 0.0f);
  auto* juice = Drink<BeverageBItem>(4.0f);
  EXPECT_TRUE(juice->cover->IsActiveSelf());
  HoldAt(juice, MouthOf(kid), 20);
  EXPECT_FALSE(juice->isDrinking);
  EXPECT_EQ(kid->face->mouthState, Face::MouthState::Normal);
  EXPECT_FLOAT_EQ(juice->fillAmount, 1.0f);
  Up();
  // A second for the released drink to come to rest, since the press below goes to the position
  // read after it.
  Frames(60);
  engine::Audio::ClearPlayedSounds();
  const engine::Vector3 p = juice->GetPosition();
  // A press of one frame without a move is a tap, unlike the hold above, which left the cover on.
  Down(juice, p.x, p.y);
  Frames(1);
  Up();
  EXPECT_EQ(juice->state, BeverageBItem::State::Nncover);
  EXPECT_FALSE(juice->cover->IsActiveSelf());
  EXPECT_EQ(PlayedCount("sound_explode"), 1);
  EXPECT_EQ(Packed(juice).value("33", -1), 1);
  Frames(30);
  const engine::Vector3 q = juice->GetPosition();
  Down(juice, q.x, q.y);
  Frames(1);
  Up();
  // The second tap finds no cover to take off, so the count since the log was cleared stays at
  // one.
  EXPECT_EQ(PlayedCount("sound_explode"), 1);
  Frames(30);
  HoldAt(juice, MouthOf(kid), 20);
  EXPECT_TRUE(juice->isDrinking);
  EXPECT_EQ(kid->face->mouthState, Face::MouthState::Open);
  Up();
  // The cover stays off after a reload.
  auto* again = Drink<BeverageBItem>(8.0f, SavedAs(juice, nlohmann::ordered_json::object()));
  EXPECT_EQ(again->state, BeverageBItem::State::Nncover);
  EXPECT_FALSE(again->cover->IsActiveSelf());
  EXPECT_TRUE(again->CanDrink());
}

TEST_F(DrinkItemsTest, ADrinkIsSavedAsItsLevelLessOneAndLoadsWithinTheBottle) {
  auto* seed = Drink<BeverageItem>(4.0f);
  engine::Node* liquid = seed->model->FindChild("WaterFill");
  EXPECT_FLOAT_EQ(liquid->GetLocalPosition().z, 0.00001f);
  engine::Material* m = seed->waterSprite->GetMaterial().get();
  EXPECT_TRUE(m->GetShader()->IsFill());
  EXPECT_FLOAT_EQ(m->GetFloat("_StartY"), 64.0f / 256.0f);
  EXPECT_FLOAT_EQ(m->GetFloat("_TotalY"), 100.0f / 256.0f);
  EXPECT_FLOAT_EQ(m->GetFloat("_Fill"), 1.0f);
  EXPECT_DOUBLE_EQ(Packed(seed).value("62", 5.0), 0.0);
  struct Case {
    nlohmann::ordered_json saved;
    float loaded;
  };
  // One is added to the saved number and the sum is held between 0 and 1: -0.5 gives 0.5, 2.0
  // would give 3 and stops at 1, -4.0 would give -3 and stops at 0. A record without the key loads
  // full.
  const std::vector<Case> cases = {
      {{{"62", -0.5}}, 0.5f}, {nlohmann::ordered_json::object(), 1.0f}, {{{"62", 2.0}}, 1.0f}, {{{"62", -4.0}}, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved.dump());
    auto* drink = Drink<BeverageItem>(6.0f, SavedAs(seed, c.saved));
    EXPECT_FLOAT_EQ(drink->fillAmount, c.loaded);
    EXPECT_FLOAT_EQ(drink->waterSprite->GetMaterial()->GetFloat("_Fill"), c.loaded);
    // Packing writes the level after it was held in range, so a saved 2.0 comes back as 0.0.
    EXPECT_NEAR(Packed(drink).value("62", 5.0), c.loaded - 1.0f, 1e-6);
  }
}

TEST_F(DrinkItemsTest, AColourlessCupFilledAtAColouredOutletKeepsItsOwnColourAndSavesNone) {
  items::WaterDispenserItem* juicer = Dispenser(0.0f, {255, 0, 0, 255});
  ColourlessCupItem* glass = ColourlessCup(3.0f);
  // Read through the same conversion as the later colour, so rounding to bytes cannot make the two
  // differ.
  const engine::Color32 own = engine::Color32(glass->waterSprite->GetColor());
  HoldAt(glass, juicer->waterOutlet->GetPosition(), 40);
  EXPECT_EQ(glass->state, CupItem::State::AddFill);
  EXPECT_GT(glass->fillAmount, 0.2f);
  EXPECT_TRUE(SameRgb(engine::Color32(glass->waterSprite->GetColor()), own));
  Up();
  const nlohmann::ordered_json saved = Packed(glass);
  // A cup saves its level as it is, unlike a drink, which saves it less one.
  EXPECT_NEAR(saved.value("62", 5.0), glass->fillAmount, 1e-6);
  // These are the keys that hold a colour's red, green and blue when an item saves one.
  for (const char* key : {"27", "28", "29"}) EXPECT_FALSE(saved.contains(key)) << key;
}

TEST_F(DrinkItemsTest, AFoodCupIsEatenAfterASecondAtAMouthAndIsAPlainCupAfterwards) {
  struct Eater {
    const char* name;
    bool pet;
  };
  for (const Eater& e : {Eater{"child", false}, Eater{"pet", true}}) {
    SCOPED_TRACE(e.name);
    CharacterItem* kid = e.pet ? nullptr : MakeCharacter(1, {}, 0.0f, 0.0f);
    TestPet* pet = e.pet ? Pet(0.0f) : nullptr;
    FoodCupItem* pudding = FoodCup(4.0f);
    // Food and liquid are shown in turn: a full cup hides its liquid, and eating swaps the two.
    EXPECT_TRUE(pudding->model->FindChild("Food")->IsActiveSelf());
    EXPECT_FALSE(pudding->model->FindChild("WaterFill")->IsActiveSelf());
    engine::Audio::ClearPlayedSounds();
    // The hold ends in the frame in which the cup first has an eater, so the second of eating is
    // timed from here.
    ASSERT_TRUE(HoldAt(pudding, kid ? MouthOf(kid) : MouthOf(pet), 0, [pudding] { return pudding->eatFoodItem.Get() != nullptr; }));
    if (kid) {
      EXPECT_EQ(kid->face->mouthState, Face::MouthState::Open);
    } else {
      EXPECT_EQ(pet->mouth, items::PetMouthState::Open);
    }
    // No drinking from a cup full of food.
    EXPECT_EQ(pudding->state, CupItem::State::Static);
    // 55 frames stop just short of the second and the 10 after them pass it, so the change has to
    // fall between the two checks.
    Frames(55);
    EXPECT_EQ(pudding->foodState, FoodCupItem::FoodState::Full);
    Frames(10);
    EXPECT_EQ(pudding->foodState, FoodCupItem::FoodState::Empty);
    EXPECT_FALSE(pudding->model->FindChild("Food")->IsActiveSelf());
    EXPECT_TRUE(pudding->model->FindChild("WaterFill")->IsActiveSelf());
    EXPECT_EQ(pudding->eatFoodItem.Get(), nullptr);
    if (kid) {
      EXPECT_TRUE(Played("sound_eat"));
      EXPECT_EQ(kid->face->mouthState, Face::MouthState::Normal);
    }
    if (pet) {
      EXPECT_EQ(pet->meals, 1);
      EXPECT_EQ(pet->mouth, items::PetMouthState::Normal);
    }
    EXPECT_EQ(Packed(pudding).value("33", -1), 1);
    Up();
    scene::Scene::Instance().items.clear();
    pudding->DestroySelf();
    if (kid) kid->DestroySelf();
    if (pet) pet->DestroySelf();
    Frames(2);
  }
}

TEST_F(DrinkItemsTest, AFoodCupTakenAwayBeforeASecondKeepsItsFoodAndTakesNoLiquid) {
  CharacterItem* kid = MakeCharacter(1, {}, 0.0f, 0.0f);
  items::WaterDispenserItem* juicer = Dispenser(-6.0f, {255, 0, 0, 255});
  FoodCupItem* pudding = FoodCup(4.0f);
  // Even if all 40 frames were spent at the mouth, they would fall short of the 60 that eating
  // takes.
  HoldAt(pudding, MouthOf(kid), 40);
  ASSERT_EQ(kid->face->mouthState, Face::MouthState::Open);
  Move(5.0f, 0.0f);
  // A full second away from the mouth shows that the eating does not run on once the cup has left.
  Frames(60);
  EXPECT_EQ(kid->face->mouthState, Face::MouthState::Normal);
  EXPECT_EQ(pudding->foodState, FoodCupItem::FoodState::Full);
  EXPECT_FALSE(Played("sound_eat"));
  // The same drag goes on to the outlet. With food in it the cup stays Static there and its level
  // stays at 0.
  HoldAt(pudding, juicer->waterOutlet->GetPosition(), 20);
  EXPECT_EQ(pudding->state, CupItem::State::Static);
  EXPECT_FLOAT_EQ(pudding->fillAmount, 0.0f);
  Up();
  // Saved empty, it comes back an ordinary cup that fills at the outlet.
  nlohmann::ordered_json obj = Packed(pudding);
  // Marks the food as eaten without a meal; the rest of the record stays that of the full cup.
  obj["33"] = 1;
  auto* emptied = FoodCup(8.0f, BaseItem::UnpackData(obj, pudding->archiveData->itemData));
  EXPECT_EQ(emptied->foodState, FoodCupItem::FoodState::Empty);
  EXPECT_FALSE(emptied->model->FindChild("Food")->IsActiveSelf());
  HoldAt(emptied, juicer->waterOutlet->GetPosition(), 20);
  EXPECT_EQ(emptied->state, CupItem::State::AddFill);
  EXPECT_GT(emptied->fillAmount, 0.0f);
  Up();
}

}  // namespace
