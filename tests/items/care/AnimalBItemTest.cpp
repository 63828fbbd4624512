// The pet on the item fixture: its bodies and eyes, food, poison and pills dropped on its
// mouth, growing by meals and by a cup (fat, or into its grown-up kind with its hat and its
// parent), blowing, combing and slimming, its hat, droppings and record.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/GamePoolManager.h"
#include "core/consts/PathConst.h"
#include "engine/Pool.h"
#include "items/care/AnimalBItem.h"
#include "items/catalogue/ItemScriptTypeTable.h"
#include "items/framework/CupItem.h"
#include "scene/SceneModel.h"
#include "tests/items/framework/ItemBaseTestSupport.h"

namespace {

using items::BaseItem;
using items::care::AnimalBItem;
using AttachType = BaseItem::AttachType;
using BodyState = AnimalBItem::BodyState;
using EyeState = AnimalBItem::EyeState;
using MouthState = AnimalBItem::MouthState;

constexpr float EPS = 1e-3f;
// The scene makes an AnimalBItem for a kind with this script type, through the table installed in
// SetUp.
constexpr int32_t ANIMAL_B_SCRIPT = 220;
constexpr int32_t CUP_SCRIPT = 36;
// An edible thing of this type cures an ill pet and does not count as a meal towards growing.
constexpr int32_t PILL_TYPE = 110;
// Only a hat of this type is accepted on a pet's head; canPutHead alone is not enough.
constexpr int32_t PET_HEAD_TYPE = 7;
// The mouth's place on the pet's model and the pet's place on the floor.
const engine::Vector2 MOUTH_AT{0.4f, 0.2f};
constexpr float PET_X = 2.0f;

// Which optional bodies a pet model has.
struct Bodies {
  // The flags choose which child nodes the prefab gets. A pet without a given body must never
  // enter that state, and one with no fat body and no grown-up kind cannot grow.
  bool fat = true;
  bool mess = true;
};

// The pet prefab: a 1 x 1 body on "Model" (sprite and collider), "Eye" with its three looks,
// "Mouth" (a trigger box with "Open"), "Head" (a trigger box), "Fat" and "Mess" (bigger
// boxes, hidden) and "Drag" (hidden).
nlohmann::json PetPrefab(const std::string& name, Bodies bodies) {
  // The offset is relative to the node that carries the box. The pet's collider lives on the
  // model, so a body's node position has to be added to it when its box is taken over.
  auto box = [](float w, float h, float ox = 0.0f, float oy = 0.0f) {
    return nlohmann::json{{"type", "BoxCollider2D"}, {"fields", {{"size", {w, h}}, {"offset", {ox, oy}}}}};
  };
  const nlohmann::json sprite = {{"type", "SpriteRenderer"}};
  // Lists are built from vectors: a braced single element would be taken for the element.
  auto node = [](const std::string& n, std::vector<float> at, std::vector<nlohmann::json> components,
                 std::vector<nlohmann::json> children = {}, bool active = true) {
    nlohmann::json out = nlohmann::json::object();
    out["name"] = n;
    out["position"] = at;
    out["active"] = active;
    out["components"] = nlohmann::json(components);
    out["children"] = children.empty() ? nlohmann::json::array() : nlohmann::json(children);
    return out;
  };
  // The open eye is the sprite on this node itself, and the three looks are children that start
  // hidden, so a fresh pet shows its normal eye.
  nlohmann::json eye = node("Eye", {0.3f, 0.3f, -0.001f}, {sprite},
                            {node("Ill", {0, 0, 0}, {sprite}, {}, false), node("Happy", {0, 0, 0}, {sprite}, {}, false),
                             node("Close", {0, 0, 0}, {sprite}, {}, false)});
  nlohmann::json mouth = node("Mouth", {MOUTH_AT.x, MOUTH_AT.y, -0.001f}, {sprite, box(0.3f, 0.3f)},
                              {node("Open", {0, 0, 0}, {sprite}, {}, false)});
  // The head has a box but no sprite: it is a place for a hat to hang. The carried pose starts
  // hidden.
  std::vector<nlohmann::json> children = {eye, mouth, node("Head", {0.0f, 0.5f, 0.0f}, {box(0.5f, 0.3f)}),
                                          node("Drag", {0, 0, 0}, {sprite}, {}, false)};
  // The depths 0.3 here and 0.2 for the messy body are set off the model's plane so that a test
  // can see the pet bring them to 0. The sideways 0.05 adds to the box's own offset of (0, 0.1),
  // giving the pet a collider offset of (0.05, 0.1) when fat.
  if (bodies.fat) children.push_back(node("Fat", {0.05f, 0.0f, 0.3f}, {sprite, box(1.4f, 1.2f, 0.0f, 0.1f)}, {}, false));
  if (bodies.mess) children.push_back(node("Mess", {0.0f, 0.0f, 0.2f}, {sprite, box(1.2f, 1.1f)}, {}, false));
  // The model sits 0.5 up and its box is 1 high, so the box's lower edge is level with the pet's
  // own position and the pet stands on the floor at that point.
  nlohmann::json model = node("Model", {0.0f, 0.5f, 0.0f}, {sprite, box(1.0f, 1.0f)}, children);
  nlohmann::json root = nlohmann::json::object();
  root["name"] = name;
  root["children"] = nlohmann::json::array();
  root["children"].push_back(model);
  return root;
}

class AnimalBItemTest : public itemtest::ItemBaseTest {
 protected:
  // The base fixture comes first because the pools and models below are added to what it sets up.
  // The script table, effects and models must all be in place before a test asks the scene for a
  // pet.
  void SetUp() override {
    ItemBaseTest::SetUp();
    catalogue::ItemScriptTypeTable::Install();
    for (const char* name : {"efc_blink_1", "efc_explode_1", "efc_bubble"}) {
      engine::Node* effect = engine::Node::Create(name);
      effect->SetActive(false);
      // Each effect is pooled under the effect path plus its name, the same key that EffectAt uses
      // to find it again.
      core::GamePoolManager::Instance().InitPrefabPool(core::PathConst::EFFECT + name, effect, 1, 50, 1, 10);
    }
    ASSERT_TRUE(itemtest::AddLoadedModel("pet_a", PetPrefab("pet_a", {})));
    ASSERT_TRUE(itemtest::AddLoadedModel("pet_plain", PetPrefab("pet_plain", {false, false})));
    ASSERT_TRUE(itemtest::AddLoadedModel("pet_fat", PetPrefab("pet_fat", {true, false})));
    // The model of the dropping that a pet leaves when it is tapped twice.
    ASSERT_TRUE(itemtest::AddLoadedModel("small", itemtest::ModelSpec{}));
  }

  // A pet kind of `model`, registered with the scene's tables.
  std::shared_ptr<scene::ItemData> PetKind(const std::string& id, const std::string& model,
                                           const std::function<void(scene::ItemData&)>& edit = {}) {
    // The caller's edit runs last, so it can override the settings made here.
    auto kind = itemtest::MakeKind(id, [&](scene::ItemData& k) {
      k.scriptType = ANIMAL_B_SCRIPT;
      k.model = model;
      k.canDrag = true;
      if (edit) edit(k);
    });
    // Registration lets the scene find the kind by its id, which growing into another kind depends
    // on: changeIds holds only ids.
    scene::SceneModel::Instance().itemConfig.push_back(kind);
    return kind;
  }

  // A pet of `kind` on the floor at PET_X, made by the scene from `record` (a new one when null).
  AnimalBItem* Pet(std::shared_ptr<scene::ItemData> kind, std::shared_ptr<scene::ItemArchiveData> record = nullptr) {
    // The record is created with the position and saved state the pet starts from. A test that
    // needs a saved body or illness fills in the record and passes it, because those are read
    // while the pet is being made.
    if (!record) record = BaseItem::CreateBasicData(kind, 0, PET_X, FLOOR_Y, false);
    // Each pet gets an index of its own, by which the scene can return it even after it has grown
    // into another item.
    record->index = nextIndex++;
    record->mapId = MAP_ID;
    BaseItem* item = scene::Scene::Instance().InitItem(record, false, false);
    // The result is null if the scene made nothing or an item of another class.
    return dynamic_cast<AnimalBItem*>(item);
  }
  AnimalBItem* Pet(Bodies bodies = {}) {
    // The flags select a loaded model: a messy body means pet_a, which has both bodies, a fat body
    // alone means pet_fat, and neither means pet_plain.
    return Pet(PetKind("pet", bodies.mess ? "pet_a" : bodies.fat ? "pet_fat" : "pet_plain"));
  }

  // A small draggable kind lying on the floor away from the pet.
  BaseItem* Thing(const std::string& id, const std::function<void(scene::ItemData&)>& edit, float x = 6.0f) {
    // The box is 0.2 high and its centre lies 0.1 above the item's position, so the item rests on
    // the floor. Drags that should bring the middle of the box to a point therefore aim 0.1 below
    // it.
    itemtest::ModelSpec spec;
    spec.colliderSize = {0.2f, 0.2f};
    spec.modelPosition = {0.0f, 0.1f, 0.0f};
    return Place(itemtest::MakeKind(id,
                                    [&](scene::ItemData& k) {
                                      k.canDrag = true;
                                      if (edit) edit(k);
                                    }),
                 x, FLOOR_Y, spec);
  }
  BaseItem* Food(const std::string& id, const std::function<void(scene::ItemData&)>& edit = {}) {
    return Thing(id, [&](scene::ItemData& k) {
      // Set before the caller's edit, so a test can still change it while adding poison or the
      // pill type.
      k.canEat = true;
      if (edit) edit(k);
    });
  }

  static engine::Vector3 MouthOf(AnimalBItem* pet) { return pet->mouth->GetPosition(); }

  // Carries the food to the pet's mouth (the mouth opens) and lets it go there.
  void Feed(AnimalBItem* pet, BaseItem* food) {
    // The mouth is read just before the drag, in world coordinates. For a pet at height 0 it is at
    // 0.5 + 0.2 = 0.7, so the food is carried to 0.6 and its box is centred on the mouth.
    const engine::Vector3 mouth = MouthOf(pet);
    DragTo(food, mouth.x, mouth.y - 0.1f);
    EXPECT_EQ(pet->mouthState, MouthState::Open);
    // The mouth opens while the food is near, but the meal happens when the food is let go; the
    // extra frame gives it time to take effect.
    Up();
    Frames(1);
  }

  // Looks at the child's own flag, not at whether its parents are shown. A missing node or child
  // counts as not active.
  static bool Active(engine::Node* node, const std::string& child) {
    engine::Node* c = node ? node->FindChild(child) : nullptr;
    return c && c->IsActiveSelf();
  }
  // The pet's own look is hidden by disabling its renderer and not the node, because the eyes,
  // mouth and other bodies are children of that node.
  static bool OwnSpriteShown(BaseItem* pet) { return pet->model->GetComponent<engine::SpriteRenderer>()->IsEnabled(); }
  // The eye look the pet shows: the open eye or the one active child.
  static std::string EyeShown(AnimalBItem* pet) {
    // The open eye is a renderer while the others are child nodes, so the two are asked in
    // different ways. If none of them is shown the answer is "none", which makes a failed
    // comparison easy to read.
    if (pet->eyeSprite->IsEnabled()) return "Normal";
    for (const char* look : {"Ill", "Happy", "Close"}) {
      if (Active(pet->eye.Get(), look)) return look;
    }
    return "none";
  }
  // Where an instance of the effect is out of its pool, or none.
  static std::optional<engine::Vector3> EffectAt(const std::string& name) {
    // The pool's node holds its instances, waiting or in use, so only a spawned one counts as
    // shown. The first one found is returned; an effect that has already gone back gives no
    // position.
    engine::Node* pool = engine::Pool::GetPoolNode(core::PathConst::EFFECT + name);
    if (!pool) return std::nullopt;
    for (engine::Node* fx : pool->GetChildren()) {
      if (engine::Pool::IsSpawned(fx)) return fx->GetPosition();
    }
    return std::nullopt;
  }
};

// ---- bodies, eyes and the record ----

struct BodyCase {
  // The raw number in the record, which need not be a valid body state.
  int32_t saved;
  bool own;
  bool fat;
  bool mess;
  // Expected on the collider of the model, so it includes the position of the body's node as well
  // as the offset of its box.
  engine::Vector2 offset;
  engine::Vector2 size;
};

// The pet fixture run once for each saved state in the list below.
class AnimalBodyTest : public AnimalBItemTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(AnimalBodyTest, TheSavedBodyShowsItsSpriteAndTakesItsCollider) {
  const BodyCase& c = GetParam();
  auto kind = PetKind("pet", "pet_a");
  auto record = BaseItem::CreateBasicData(kind, 0, PET_X, FLOOR_Y, false);
  // The state goes into the record before the pet is made, since it is at creation that the body
  // is chosen and its collider taken.
  record->state = c.saved;
  AnimalBItem* pet = Pet(kind, record);
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(OwnSpriteShown(pet), c.own);
  EXPECT_EQ(pet->fatTrans->IsActiveSelf(), c.fat);
  EXPECT_EQ(pet->messTrans->IsActiveSelf(), c.mess);
  // For the fat body the node's (0.05, 0) and the box's (0, 0.1) add up to (0.05, 0.1); the messy
  // body has neither, so its offset stays at zero and only the size changes.
  EXPECT_NEAR(pet->coll->GetOffset().x, c.offset.x, EPS);
  EXPECT_NEAR(pet->coll->GetOffset().y, c.offset.y, EPS);
  EXPECT_NEAR(pet->coll->GetSize().x, c.size.x, EPS);
  EXPECT_NEAR(pet->coll->GetSize().y, c.size.y, EPS);
  // The bodies lie in the model's plane.
  EXPECT_NEAR(pet->fatTrans->GetLocalPosition().z, 0.0f, EPS);
  EXPECT_NEAR(pet->messTrans->GetLocalPosition().z, 0.0f, EPS);
  // What is saved is the state the pet really took: a record that came in with 7 or -1 is written
  // back with the value of Normal.
  EXPECT_EQ(Packed(pet)["33"], static_cast<int32_t>(pet->bodyState));
}

// A state the pet has not (an edited record) reads as Normal.
INSTANTIATE_TEST_SUITE_P(Bodies, AnimalBodyTest,
                         ::testing::Values(BodyCase{0, true, false, false, {0, 0}, {1, 1}},
                                           BodyCase{1, false, false, true, {0, 0}, {1.2f, 1.1f}},
                                           BodyCase{2, false, true, false, {0.05f, 0.1f}, {1.4f, 1.2f}},
                                           BodyCase{3, false, false, true, {0, 0}, {1.2f, 1.1f}},
                                           BodyCase{7, true, false, false, {0, 0}, {1, 1}},
                                           BodyCase{-1, true, false, false, {0, 0}, {1, 1}}));

TEST_F(AnimalBItemTest, ASavedIllnessShowsIllEyesWhateverTheExpressionAndIsSavedBack) {
  auto kind = PetKind("pet", "pet_a");
  auto record = BaseItem::CreateBasicData(kind, 0, PET_X, FLOOR_Y, false);
  // This field of the record carries the illness, which is packed under the key "59".
  record->intParam1 = 1;
  AnimalBItem* pet = Pet(kind, record);
  EXPECT_TRUE(pet->isIll);
  EXPECT_EQ(EyeShown(pet), "Ill");
  // The happy expression is asked for, but illness decides which eye is shown.
  pet->ChangeState(AnimalBItem::State::Happy);
  EXPECT_EQ(EyeShown(pet), "Ill");
  EXPECT_EQ(Packed(pet)["59"], 1);

  // Only exactly 1 makes it ill.
  auto other = BaseItem::CreateBasicData(kind, 0, PET_X + 3.0f, FLOOR_Y, false);
  // A value other than 0 and 1 tells an exact comparison with 1 apart from a test for anything but
  // zero.
  other->intParam1 = 2;
  AnimalBItem* healthy = Pet(kind, other);
  EXPECT_FALSE(healthy->isIll);
  EXPECT_EQ(EyeShown(healthy), "Normal");
  EXPECT_EQ(Packed(healthy)["59"], 0);
}

TEST_F(AnimalBItemTest, ItBlinksEveryTwoToFiveSecondsForAQuarterSecond) {
  AnimalBItem* pet = Pet();
  EXPECT_GE(pet->blinkTime, 2.0f);
  EXPECT_LE(pet->blinkTime, 5.0f);
  // The countdown is shortened so the test need not wait for a random time; four frames are enough
  // for it to run out.
  pet->blinkTime = 0.05f;
  Frames(4);
  EXPECT_EQ(pet->state, AnimalBItem::State::Blink);
  EXPECT_EQ(EyeShown(pet), "Close");
  // The steps of 0.2 and 0.1 lie on either side of the quarter second that the eyes stay closed.
  Seconds(0.2f);
  EXPECT_EQ(EyeShown(pet), "Close");
  Seconds(0.1f);
  EXPECT_EQ(pet->state, AnimalBItem::State::Default);
  EXPECT_EQ(EyeShown(pet), "Normal");
  // The next wait is drawn anew from 2 to 5 seconds but has been running for a moment already, so
  // the lower bound is eased to 1.5.
  EXPECT_GE(pet->blinkTime, 1.5f);
}

// ---- eating ----

TEST_F(AnimalBItemTest, FoodNearOpensTheMouthAndEatenItPlaysTheMealForOneAndAHalfSeconds) {
  // With neither a fat body nor a grown-up kind this pet has nothing to grow into, which the last
  // check of this test relies on.
  AnimalBItem* pet = Pet(Bodies{false, false});
  BaseItem* carrot = Food("carrot");
  Feed(pet, carrot);
  EXPECT_EQ(pet->mouthState, MouthState::Normal);
  EXPECT_FALSE(Active(pet->mouth.Get(), "Open"));
  EXPECT_EQ(pet->state, AnimalBItem::State::Eat);
  EXPECT_EQ(EyeShown(pet), "Happy");
  EXPECT_EQ(PlayCount("sound_eat"), 1);
  // The next blink is put far off, so it cannot replace the eating state or close the eyes while
  // the meal is timed.
  pet->blinkTime = 100.0f;
  Seconds(1.4f);
  EXPECT_EQ(pet->state, AnimalBItem::State::Eat);
  Seconds(0.2f);
  EXPECT_EQ(pet->state, AnimalBItem::State::Default);
  EXPECT_EQ(EyeShown(pet), "Normal");
  // A pet without a fat body or a grown-up kind counts nothing towards growing.
  EXPECT_EQ(pet->eatGrowUpTimer, 0.0f);
}

TEST_F(AnimalBItemTest, ThingsThatAreNotFoodLeaveTheMouthShut) {
  AnimalBItem* pet = Pet();
  BaseItem* ball = Thing("ball", {});
  const engine::Vector3 mouth = MouthOf(pet);
  // The ball is carried to the same spot as food would be, so only its missing canEat can keep the
  // mouth shut.
  DragTo(ball, mouth.x, mouth.y - 0.1f);
  EXPECT_EQ(pet->mouthState, MouthState::Normal);
  Up();
  Frames(2);
  EXPECT_FALSE(Played("sound_eat"));
}

TEST_F(AnimalBItemTest, PoisonMakesItIllAtOnceAndAPillCuresItOneSecondLater) {
  AnimalBItem* pet = Pet();
  // Blinking is put off for the whole test, because a blink would change the state that the checks
  // on the cure look at.
  pet->blinkTime = 100.0f;
  Feed(pet, Food("toadstool", [](scene::ItemData& k) { k.isPoison = true; }));
  EXPECT_TRUE(pet->isIll);
  EXPECT_EQ(EyeShown(pet), "Ill");
  EXPECT_EQ(Packed(pet)["59"], 1);
  // Poison feeds nothing.
  EXPECT_EQ(pet->eatGrowUpTimer, 0.0f);

  // The poisoned meal lasts one and a half seconds, so after two it is over. The sounds are then
  // cleared, and the next eating sound must come from the pill.
  Seconds(2.0f);
  engine::Audio::ClearPlayedSounds();
  Feed(pet, Food("pill", [](scene::ItemData& k) { k.type = PILL_TYPE; }));
  EXPECT_TRUE(Played("sound_eat"));
  // Swallowing the pill only starts the wait for the cure, so the pet is still ill here.
  EXPECT_TRUE(pet->isIll);
  EXPECT_EQ(pet->eatGrowUpTimer, 0.0f);
  // With 0.15 more below, the steps straddle the one second between the pill and the cure.
  Seconds(0.9f);
  EXPECT_TRUE(pet->isIll);
  EXPECT_FALSE(Played("sound_blink"));
  Seconds(0.15f);
  EXPECT_FALSE(pet->isIll);
  EXPECT_EQ(pet->state, AnimalBItem::State::Happy);
  EXPECT_EQ(EyeShown(pet), "Happy");
  EXPECT_TRUE(Played("sound_blink"));
  // The sparkle is looked up while it is still out of its pool; it stands 0.5 above the pet's
  // position, which is the middle of its body.
  const std::optional<engine::Vector3> sparkle = EffectAt("efc_blink_1");
  ASSERT_TRUE(sparkle.has_value());
  EXPECT_NEAR(sparkle->x, pet->GetPosition().x, EPS);
  EXPECT_NEAR(sparkle->y, pet->GetPosition().y + 0.5f, EPS);
  // The happy look after a cure has worn off by now, and the record no longer holds the illness.
  Seconds(2.1f);
  EXPECT_EQ(pet->state, AnimalBItem::State::Default);
  EXPECT_EQ(Packed(pet)["59"], 0);
}

TEST_F(AnimalBItemTest, APillCuresNothingInAHealthyPet) {
  AnimalBItem* pet = Pet();
  // The pill is given straight to EatThings, without a drag, and waitCure staying at 0 means that
  // no cure was scheduled.
  pet->EatThings(Food("pill", [](scene::ItemData& k) { k.type = PILL_TYPE; }));
  EXPECT_EQ(pet->waitCure, 0.0f);
  // A direct call is refused as well, so the guard does not depend on the pill coming through the
  // mouth.
  pet->Cure();
  EXPECT_EQ(pet->waitCure, 0.0f);
}

// ---- growing ----

TEST_F(AnimalBItemTest, ThreeMealsWithinFiveSecondsMakeItFatOneSecondLater) {
  AnimalBItem* pet = Pet();
  BaseItem* meal = Food("carrot");
  pet->EatThings(meal);
  Seconds(2.0f);
  pet->EatThings(meal);
  // Each meal adds 5 and the total runs down by 1 a second: 5 - 2 + 5 = 8.
  EXPECT_NEAR(pet->eatGrowUpTimer, 8.0f, 0.05f);
  Seconds(2.0f);
  EXPECT_NEAR(pet->eatGrowUpTimer, 6.0f, 0.05f);
  // Now 6 + 5 = 11 passes the threshold of 10. The total goes back to 0 and a wait of one second
  // starts, at the end of which the body changes.
  pet->EatThings(meal);
  EXPECT_EQ(pet->eatGrowUpTimer, 0.0f);
  EXPECT_EQ(pet->waitGrowUpTimer, 1.0f);
  // No food counts while the growth is pending.
  pet->EatThings(meal);
  // Growing time added directly is ignored during the wait, just as a meal is, so the wait cannot
  // be restarted or a second growth stored up.
  pet->AddGrowUpTime(5.0f);
  EXPECT_EQ(pet->eatGrowUpTimer, 0.0f);
  engine::Audio::ClearPlayedSounds();
  // The sounds were cleared just before, and 0.9 and then 0.15 seconds bracket the one-second
  // wait.
  Seconds(0.9f);
  EXPECT_EQ(pet->bodyState, BodyState::Normal);
  Seconds(0.15f);
  EXPECT_EQ(pet->bodyState, BodyState::Fat);
  EXPECT_TRUE(pet->fatTrans->IsActiveSelf());
  EXPECT_TRUE(Played("sound_explode"));
  // The change effect at the middle of the fat body, a little in front.
  const std::optional<engine::Vector3> at = EffectAt("efc_explode_1");
  ASSERT_TRUE(at.has_value());
  // The model stands 0.5 up and the fat body's box is a further 0.1 higher, hence 0.6.
  EXPECT_NEAR(at->y, pet->GetPosition().y + 0.6f, EPS);
  EXPECT_NEAR(at->z, pet->GetPosition().z - 0.0014f, 1e-5f);

  // Fat, it eats on and grows no more.
  pet->EatThings(meal);
  pet->EatThings(meal);
  // Twice the threshold still leaves the total at 0, because a fat pet no longer collects growing
  // time. The meals themselves go on as usual.
  pet->AddGrowUpTime(20.0f);
  EXPECT_EQ(pet->eatGrowUpTimer, 0.0f);
  EXPECT_EQ(pet->state, AnimalBItem::State::Eat);
}

TEST_F(AnimalBItemTest, AMessyPetGrowsFatNotFatAndMessy) {
  auto kind = PetKind("pet", "pet_a");
  auto record = BaseItem::CreateBasicData(kind, 0, PET_X, FLOOR_Y, false);
  record->state = static_cast<int32_t>(BodyState::Mess);
  AnimalBItem* pet = Pet(kind, record);
  // GrowUp is called directly, which skips the meals and the wait and tests the change of body
  // alone.
  pet->GrowUp();
  EXPECT_EQ(pet->bodyState, BodyState::Fat);
  EXPECT_FALSE(pet->messTrans->IsActiveSelf());
  // GrowUp of a fat pet changes nothing.
  engine::Audio::ClearPlayedSounds();
  pet->GrowUp();
  EXPECT_EQ(pet->bodyState, BodyState::Fat);
  EXPECT_FALSE(Played("sound_explode"));
}

// A cup at the mouth opens it, feeds the pet five times what it pours each frame and closes
// it when empty.
TEST_F(AnimalBItemTest, ACupAtTheMouthFeedsItsGrowthAndClosesTheMouthWhenEmpty) {
  AnimalBItem* pet = Pet();
  pet->blinkTime = 100.0f;
  itemtest::ModelSpec spec;
  spec.colliderSize = {0.2f, 0.3f};
  spec.modelPosition = {0.0f, 0.15f, 0.0f};
  // The child node for the liquid in the cup, which the cup's model needs for its fill.
  spec.children = {"WaterFill"};
  auto cupKind = itemtest::MakeKind("cup", [](scene::ItemData& k) {
    k.scriptType = CUP_SCRIPT;
    k.canDrag = true;
  });
  auto* cup = Place<items::CupItem>(cupKind, 6.0f, FLOOR_Y, spec);
  cup->SetFillAmount(1.0f);
  // Starting at 6 leaves room below the threshold of 10, so the rate can be measured before growth
  // sets in and stops the count.
  pet->eatGrowUpTimer = 6.0f;
  const engine::Vector3 mouth = MouthOf(pet);
  Down(cup, cup->GetPosition().x, cup->GetPosition().y);
  // The cup's box is centred 0.15 above its position, so this brings the middle of the cup to the
  // mouth.
  Move(mouth.x, mouth.y - 0.15f);
  Frames(10);
  // Asserted, because the rates and the closing of the mouth below mean nothing unless the cup is
  // really pouring.
  ASSERT_EQ(cup->state, items::CupItem::State::MinusFill);
  EXPECT_EQ(pet->mouthState, MouthState::Open);
  EXPECT_TRUE(Active(pet->mouth.Get(), "Open"));
  // 2.5 a second in, 1 a second decaying.
  const float before = pet->eatGrowUpTimer;
  Seconds(0.5f);
  // The gain is 2.5 - 1 = 1.5 a second, which makes 0.75 in half a second.
  EXPECT_NEAR(pet->eatGrowUpTimer - before, 0.75f, 0.05f);
  // Placed just below the threshold: 0.4 seconds at 1.5 a second bring 9.5 to about 10.1, and the
  // wait for the growth begins.
  pet->eatGrowUpTimer = 9.5f;
  Seconds(0.4f);
  EXPECT_GT(pet->waitGrowUpTimer, 0.0f);
  // Feeding 2.5 a second at five times the pour means the cup loses 0.5 a second, so a full one
  // lasts two seconds. About 0.9 had gone by already, so this empties it and also outlasts the
  // one-second wait for the growth.
  Seconds(1.5f);
  EXPECT_EQ(cup->fillAmount, 0.0f);
  EXPECT_EQ(cup->state, items::CupItem::State::Static);
  EXPECT_EQ(pet->mouthState, MouthState::Normal);
  EXPECT_EQ(pet->bodyState, BodyState::Fat);
  Up();
}

// A pet that cannot grow (no fat body, no grown-up kind) stays as it is however it drinks.
TEST_F(AnimalBItemTest, APetThatCannotGrowIsNotFedByCups) {
  AnimalBItem* pet = Pet(Bodies{false, false});
  // 12 is over the threshold of 10, so a pet able to grow would start its wait at once, as the
  // second pet below does with the same amount.
  pet->AddGrowUpTime(12.0f);
  EXPECT_EQ(pet->eatGrowUpTimer, 0.0f);
  EXPECT_EQ(pet->waitGrowUpTimer, 0.0f);
  // Longer than the one-second wait, so a growth that had been scheduled by mistake would have
  // shown by now.
  Seconds(1.5f);
  EXPECT_EQ(pet->bodyState, BodyState::Normal);
  EXPECT_TRUE(OwnSpriteShown(pet));
  // A pet that has a fat body is fed.
  AnimalBItem* growing = Pet();
  growing->AddGrowUpTime(12.0f);
  EXPECT_EQ(growing->waitGrowUpTimer, 1.0f);
}

TEST_F(AnimalBItemTest, GrownIntoItsGrownUpKindItKeepsItsHatAndItsParent) {
  // The grown-up kind has to be registered before the pet grows, because the pet knows it only by
  // the id in changeIds.
  PetKind("big_pet", "pet_a");
  // This model has no fat body, so growing means changing kind. Of the two ids the first is the
  // one taken; the second is not registered here.
  auto kind = PetKind("pet", "pet_plain", [](scene::ItemData& k) { k.changeIds = {"big_pet", "other"}; });
  AnimalBItem* pet = Pet(kind);
  // It sits in a basket and wears a hat.
  BaseItem* basket = Thing("basket", {}, 8.0f);
  ASSERT_TRUE(basket->AttachItem(pet, items::DepthType::Ahead, AttachType::Pack, false));
  BaseItem* hat = Thing("hat", [](scene::ItemData& k) {
    k.type = PET_HEAD_TYPE;
    k.putHeadX = 0.1f;
    k.putHeadY = 0.3f;
  });
  ASSERT_TRUE(pet->AttachItem(hat, items::DepthType::Front, AttachType::PutHead, true));
  // The grown pet takes over the index of the old one, so the number is kept to find it, while the
  // old item itself goes away.
  const uint32_t index = pet->archiveData->index;
  const engine::Vector3 at = pet->GetPosition();
  // The reference turns empty when the old pet is destroyed. The plain pointer must not be used
  // once the growth has happened.
  engine::Ref<AnimalBItem> old(pet);

  // Exactly the threshold is enough to start the one-second wait.
  pet->AddGrowUpTime(10.0f);
  Seconds(1.1f);
  auto* grown = dynamic_cast<AnimalBItem*>(scene::Scene::Instance().GetItem(index));
  ASSERT_NE(grown, nullptr);
  EXPECT_FALSE(old);
  EXPECT_EQ(grown->itemData()->id, "big_pet");
  EXPECT_NEAR(grown->GetPosition().x, at.x, EPS);
  // The new pet takes the old one's place in the basket with the same kind of attachment and the
  // same depth order.
  EXPECT_EQ(grown->parentItem.Get(), basket);
  EXPECT_EQ(grown->attachType, AttachType::Pack);
  EXPECT_EQ(grown->depthSystem->depthType, items::DepthType::Ahead);
  EXPECT_EQ(hat->parentItem.Get(), grown);
  EXPECT_EQ(hat->attachType, AttachType::PutHead);
  // The hat has to hang from the new pet's head node; left on the old one it would have been
  // destroyed with it.
  EXPECT_EQ(hat->GetNode()->GetParent(), grown->head.Get());
  EXPECT_NEAR(hat->GetLocalPosition().x, 0.1f, EPS);
  EXPECT_NEAR(hat->GetLocalPosition().y, 0.0f, EPS);
  EXPECT_TRUE(Played("sound_explode"));
  EXPECT_TRUE(EffectAt("efc_explode_1").has_value());
}

TEST_F(AnimalBItemTest, AGrowthTheSceneRefusesLeavesThePetAndItsHatAsTheyWere) {
  // The id is not registered, so the scene cannot make the grown-up pet, and the old one must not
  // be given up before that is known.
  auto kind = PetKind("pet", "pet_plain", [](scene::ItemData& k) { k.changeIds = {"no_such_kind"}; });
  AnimalBItem* pet = Pet(kind);
  BaseItem* hat = Thing("hat", [](scene::ItemData& k) { k.type = PET_HEAD_TYPE; });
  ASSERT_TRUE(pet->AttachItem(hat, items::DepthType::Front, AttachType::PutHead, true));
  engine::Ref<AnimalBItem> ref(pet);
  pet->GrowUp();
  // A frame passes so that a removal put off to the end of the frame would show in the reference.
  Frames(1);
  ASSERT_TRUE(ref);
  EXPECT_EQ(pet->bodyState, BodyState::Normal);
  EXPECT_EQ(hat->parentItem.Get(), nullptr);
  EXPECT_FALSE(Played("sound_explode"));
}

// ---- fur, comb and slimming ----

TEST_F(AnimalBItemTest, BlowingWobblesTheModelAndMakesItMessyAfterOneSecond) {
  AnimalBItem* pet = Pet();
  pet->PlayBlowHairAnim();
  // These 50 frames end before one second of blowing is reached, so the body must still be normal
  // after the loop; the 0.2 seconds that follow go past it.
  for (int32_t i = 0; i < 50; ++i) {
    Frames(1);
    const float scale = pet->model->GetLocalScale().x;
    EXPECT_GE(scale, 0.98f - 1e-4f);
    EXPECT_LE(scale, 1.02f + 1e-4f);
    float angle = pet->model->GetLocalEulerAngles().z;
    // Angles are read from 0 to 360, so a tilt of -2 comes back as 358; taking off 360 makes it -2
    // again, and the limit of 2 holds for both directions.
    if (angle > 180.0f) angle -= 360.0f;
    EXPECT_LE(std::fabs(angle), 2.0f + 1e-3f);
  }
  EXPECT_EQ(pet->bodyState, BodyState::Normal);
  Seconds(0.2f);
  EXPECT_EQ(pet->bodyState, BodyState::Mess);
  EXPECT_TRUE(pet->messTrans->IsActiveSelf());
  pet->StopBlowHairAnim();
  // Stopping puts the model back to full size and upright instead of leaving it where the wobble
  // happened to be.
  EXPECT_NEAR(pet->model->GetLocalScale().x, 1.0f, 1e-5f);
  EXPECT_NEAR(pet->model->GetLocalEulerAngles().z, 0.0f, 1e-5f);

  // Combed it is clean; fat and messy it is only fat again; slimmed it is normal.
  pet->TurnToClean();
  EXPECT_EQ(pet->bodyState, BodyState::Normal);
  // The state is set directly to reach the fat and messy case without blowing again. Combing takes
  // away only the mess, and making it messy again returns to both.
  pet->SetBodyState(BodyState::FatMess);
  pet->TurnToClean();
  EXPECT_EQ(pet->bodyState, BodyState::Fat);
  pet->TurnToMess();
  EXPECT_EQ(pet->bodyState, BodyState::FatMess);
  // Past the sound's repeat guard.
  Seconds(1.0f);
  engine::Audio::ClearPlayedSounds();
  // Slimming a pet that is both fat and messy removes both at once.
  pet->TurnToThin();
  EXPECT_EQ(pet->bodyState, BodyState::Normal);
  EXPECT_TRUE(OwnSpriteShown(pet));
  EXPECT_FALSE(pet->messTrans->IsActiveSelf());
  EXPECT_TRUE(Played("sound_explode"));
  // A normal pet is not slimmed.
  engine::Audio::ClearPlayedSounds();
  pet->TurnToThin();
  EXPECT_FALSE(Played("sound_explode"));
}

TEST_F(AnimalBItemTest, WithoutAMessyBodyBlowingNeverMakesItMessy) {
  AnimalBItem* pet = Pet(Bodies{true, false});
  pet->PlayBlowHairAnim();
  // Half a second longer than a pet with a messy body needs to change.
  Seconds(1.5f);
  EXPECT_EQ(pet->bodyState, BodyState::Normal);
}

// ---- head, touch and droppings ----

TEST_F(AnimalBItemTest, OnlyAPetHatDroppedOnTheHeadHangsThereOnTheHeadsLine) {
  AnimalBItem* pet = Pet();
  BaseItem* hat = Thing("hat", [](scene::ItemData& k) {
    k.type = PET_HEAD_TYPE;
    k.canPutHead = true;
    k.putHeadX = 0.1f;
    k.putHeadY = 0.3f;
  });
  // The cap may be worn on heads in general but has another type than a pet's hat, so the refusal
  // comes from the type. It lies at 9, clear of the hat at 6.
  BaseItem* cap = Thing("cap",
                        [](scene::ItemData& k) {
                          k.type = 3;
                          k.canPutHead = true;
                        },
                        9.0f);
  EXPECT_FALSE(pet->CanPutHead(cap));
  const engine::Vector3 head = pet->head->GetPosition();
  DragTo(cap, head.x, head.y - 0.1f);
  Up();
  // The dropped cap gets time to attach or fall before its parent is checked.
  Frames(30);
  EXPECT_NE(cap->parentItem.Get(), pet);

  DragTo(hat, head.x, head.y - 0.1f);
  Up();
  Frames(30);
  EXPECT_EQ(hat->parentItem.Get(), pet);
  EXPECT_EQ(hat->attachType, AttachType::PutHead);
  EXPECT_EQ(hat->GetNode()->GetParent(), pet->head.Get());
  EXPECT_NEAR(hat->GetLocalPosition().x, 0.1f, EPS);
  // The hat takes its sideways place from putHeadX, 0.1, while its height is the head's own, 0,
  // although putHeadY is 0.3.
  EXPECT_NEAR(hat->GetLocalPosition().y, 0.0f, EPS);

  // Switching the pet's colliders switches its mouth and head with them.
  pet->SetColliderEnabled(false);
  EXPECT_FALSE(pet->mouthColl->IsEnabled());
  EXPECT_FALSE(pet->headColl->IsEnabled());
  pet->SetColliderEnabled(true);
  EXPECT_TRUE(pet->headColl->IsEnabled());
}

TEST_F(AnimalBItemTest, AKindWithTheCarriedPoseShowsDragWhileCarried) {
  for (const bool pose : {true, false}) {
    auto kind = PetKind(pose ? "posing" : "still", "pet_a", [pose](scene::ItemData& k) {
      // Keys and values are matched by position, and the values are text, so "1" turns the carried
      // pose on and "0" leaves it off.
      k.parmsKey = {"i1"};
      k.parmsVal = {pose ? "1" : "0"};
    });
    AnimalBItem* pet = Pet(kind);
    // The press lands 0.5 up, in the middle of the body, since the pet's position is at its feet.
    Down(pet, pet->GetPosition().x, pet->GetPosition().y + 0.5f);
    EXPECT_EQ(Active(pet->model.Get(), "Drag"), pose);
    // The pose replaces the pet's own sprite; without it that sprite stays visible while the pet
    // is carried.
    EXPECT_EQ(OwnSpriteShown(pet), !pose);
    Up();
    EXPECT_FALSE(Active(pet->model.Get(), "Drag"));
    EXPECT_TRUE(OwnSpriteShown(pet));
    // The pet let go here gets time to settle before the next one is made in the same place.
    Frames(60);
  }
}

TEST_F(AnimalBItemTest, ADoubleTapLeavesADroppingBelowItUpToTheLimit) {
  auto dropping = itemtest::MakeKind("dropping", [](scene::ItemData& k) {
    k.model = "small";
    k.canDrag = true;
    k.canDestroy = true;
  });
  scene::SceneModel::Instance().itemConfig.push_back(dropping);
  AnimalBItem* pet = Pet(PetKind("pet", "pet_a", [](scene::ItemData& k) {
    // createIds names what the pet leaves behind and createAmount, here 2, limits how many.
    k.createIds = {"dropping"};
    k.createAmount = 2;
  }));
  auto doubleTap = [&] {
    // The position is read again for each double tap, as the pet may have moved since the last
    // one.
    const engine::Vector3 p = pet->GetPosition();
    for (int32_t i = 0; i < 2; ++i) {
      Down(pet, p.x, p.y + 0.5f);
      // One frame down and three between keep the two taps close enough to count as a pair. The 60
      // frames after them keep the next pair from being joined to this one.
      Frames(1);
      Up();
      Frames(3);
    }
    Frames(60);
  };
  auto shitSounds = [&] {
    // Any one of the three sounds may be played, so only their sum tells how many droppings were
    // made.
    return PlayCount("sound_shit_1") + PlayCount("sound_shit_2") + PlayCount("sound_shit_3");
  };
  doubleTap();
  ASSERT_EQ(pet->archiveData->createIndexs.size(), 1u);
  // The pet's record lists its droppings by scene index, so the item is fetched from the scene.
  BaseItem* first = scene::Scene::Instance().GetItem(pet->archiveData->createIndexs[0]);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->itemData()->id, "dropping");
  // The dropping starts below the pet and needs time to fall; it must come down on the floor
  // straight beneath.
  Seconds(2.0f);
  EXPECT_NEAR(first->GetPosition().x, pet->GetPosition().x, EPS);
  EXPECT_NEAR(first->GetPosition().y, FLOOR_Y, 0.1f);
  EXPECT_EQ(shitSounds(), 1);
  // With the first one, these make three double taps. The limit of 2 stops the third, which adds
  // neither a dropping nor a sound.
  doubleTap();
  doubleTap();
  EXPECT_EQ(pet->archiveData->createIndexs.size(), 2u);
  EXPECT_EQ(shitSounds(), 2);
}

TEST_F(AnimalBItemTest, TheDivingBubbleHangsAtTheMouthAndGoesBackToItsPoolWithThePet) {
  AnimalBItem* pet = Pet();
  pet->AddBubbleEfc("efc_bubble");
  ASSERT_NE(pet->bubbleEfc.Get(), nullptr);
  engine::Node* bubble = pet->bubbleEfc.Get();
  EXPECT_EQ(bubble->GetParent(), pet->mouth.Get());
  // Slightly in front of the mouth, so the bubble is not hidden by it.
  EXPECT_NEAR(bubble->GetLocalPosition().z, -0.0004f, 1e-6f);
  // One bubble at a time.
  pet->AddBubbleEfc("efc_bubble");
  EXPECT_EQ(pet->bubbleEfc.Get(), bubble);
  // The bubble is a child of the mouth and would be destroyed along with the pet if it were not
  // given back to its pool first. The reference tells whether it survived, and has to be asserted
  // before the plain pointer is used again.
  engine::Ref<engine::Node> ref(bubble);
  scene::Scene::Instance().RemoveItem(pet, true);
  Frames(2);
  ASSERT_TRUE(ref);
  EXPECT_FALSE(engine::Pool::IsSpawned(bubble));
}

}  // namespace
