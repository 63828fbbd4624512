// The wearables beside a character through the real engine: the suitcase opens and closes
// with its sounds, platforms and touch area; shoes dropped on a foot are put on and leave
// the scene; the armour hides its wearer's body and hair once seated.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/CharacterItem.h"
#include "characters/Hair.h"
#include "characters/Leg.h"
#include "core/EventObjectHandler.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "items/play/ArmourItem.h"
#include "items/play/ShoesItem.h"
#include "items/play/SuitcaseItem.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/items/framework/ItemClassTest.h"

namespace {

using characters::CharacterItem;
using items::BaseItem;
using itemtest::MakeKind;
using itemtest::ModelSpec;
using play::ArmourItem;
using play::ShoesItem;
using play::SuitcaseItem;

constexpr float FLOOR_Y = -2.0f;
constexpr float X = 3.0f;
// The shoes' test puts its character here, three units above the floor, so shoes that are refused
// have a real drop before they come to rest.
constexpr float Y = 1.0f;
// The suitcase's closed and open touch areas.
const engine::Vector2 CLOSED_SIZE{1.0f, 0.6f};
// Differs from the closed area in size and in offset, so a swap that forgot one of them would
// show.
const engine::Vector2 OPEN_SIZE{1.4f, 1.2f};
const engine::Vector2 OPEN_OFFSET{0.0f, 0.3f};

class WearableItemsTest : public chartest::CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    itemtest::AddGround(layer, "Floor", 0.0f, FLOOR_Y, 40.0f);
    PoolChangeEffects();
    core::GlobalEventSystem::Bind(core::GameEvent::REMOVE_ITEM,
                                  core::MakeHandler(&listener, &itemtest::RemoveListener::OnRemove));
  }
  void TearDown() override {
    // The handler is made from the same object and method as in SetUp, so that it matches the
    // bound one. It goes before the fixture does, since `listener` is a member and must not be
    // called after its end.
    core::GlobalEventSystem::UnBind(core::GameEvent::REMOVE_ITEM,
                                    core::MakeHandler(&listener, &itemtest::RemoveListener::OnRemove));
    CharacterTest::TearDown();
  }

  // The finger lands on the item's own position, so the touch area has to cover that point.
  void Tap(BaseItem* item) {
    const engine::Vector3 p = item->GetPosition();
    Down(item, p.x, p.y);
    Frames(1);
    Up();
  }

  // A closed suitcase: "Open", "Close", a platform and the open touch area on "Coll".
  SuitcaseItem* Suitcase(const std::vector<std::string>& sounds, int32_t savedState = 0) {
    // The first sound is for opening and the second for closing; a shorter list leaves the later
    // ones silent.
    auto kind = MakeKind("suitcase", [&](scene::ItemData& k) {
      k.scriptType = 62;
      k.clickSound = sounds;
      k.canPlaceTypes = {6666};
    });
    ModelSpec spec;
    spec.colliderSize = CLOSED_SIZE;
    spec.children = {"Open", "Close", "Coll", "Front", "Platform"};
    engine::Node* root = BuildModel("suitcase", spec);
    engine::Node* model = root->FindChild("Model");
    // The closed look is set by hand before the item's class is put on the root, as a model would
    // be authored.
    model->FindChild("Open")->SetActive(false);
    model->FindChild("Front")->SetActive(false);
    model->FindChild("Platform")->SetActive(false);
    auto* other = model->FindChild("Coll")->AddComponent<engine::BoxCollider2D>();
    // Switched off, this collider only stores the open area; the suitcase exchanges its values
    // with those of its own touch area.
    other->SetEnabled(false);
    other->SetOffset(OPEN_OFFSET);
    other->SetSize(OPEN_SIZE);
    auto record = BaseItem::CreateBasicData(kind, 0, X, FLOOR_Y, false);
    // Set before the item is placed, so it starts from this state: 0 is closed, 1 is open.
    record->state = savedState;
    return PlaceRoot<SuitcaseItem>(root, kind, X, FLOOR_Y, record);
  }

  // Shoes of row 2 with their two shoe nodes and a small touch area at the root's height.
  ShoesItem* Shoes(float x, float y) {
    auto kind = MakeKind("sneakers_2", [](scene::ItemData& k) {
      k.scriptType = 15;
      // Picks the row of pictures: 2 gives "shoesLeft2" and "shoesRight2". A fresh character in
      // these tests wears 1, so a change of shoes can be seen.
      k.shoesId = 2;
      k.canDrag = true;
    });
    ModelSpec spec;
    spec.colliderSize = {0.4f, 0.3f};
    spec.modelPosition = {0.0f, 0.15f, 0.0f};
    spec.children = {"Body/Left/Sprite", "Body/Right/Sprite"};
    engine::Node* root = BuildModel("sneakers_2", spec);
    for (const char* path : {"Body/Left/Sprite", "Body/Right/Sprite"}) {
      root->FindChild("Model")->Find(path)->AddComponent<engine::SpriteRenderer>();
    }
    return PlaceRoot<ShoesItem>(root, kind, x, y);
  }

  ArmourItem* Armour(float x) {
    auto kind = MakeKind("armour", [](scene::ItemData& k) {
      k.scriptType = 312;
      k.canSit = true;
      k.sitType = 1;
    });
    ModelSpec spec;
    spec.colliderSize = {1.2f, 2.4f};
    // Half the area's height of 2.4, which lifts the model so that the armour stands on the floor
    // instead of being sunk into it.
    spec.modelPosition = {0.0f, 1.2f, 0.0f};
    spec.children = {"SitPoint"};
    return Place<ArmourItem>(kind, x, FLOOR_Y, spec);
  }

  static int32_t PackedState(BaseItem* item) {
    nlohmann::ordered_json obj;
    item->PackData(obj);
    // A save without this key gives -1, which cannot be mistaken for the closed state's 0.
    return obj.value("33", -1);
  }

  // The left leg stands for the whole body here, and the front hair for all the hair.
  static bool BodyShown(const CharacterItem* ch) { return ch->leftLeg->transform->IsActiveSelf(); }
  static bool HairShown(const CharacterItem* ch) { return ch->frontHair->IsVisibled(); }

  itemtest::RemoveListener listener;
};

// ---- suitcase ----

TEST_F(WearableItemsTest, ATapOpensAndClosesTheSuitcaseWithItsSoundsPlatformsAndTouchArea) {
  struct Case {
    std::vector<std::string> sounds;
    bool openSound;
    bool closeSound;
  };
  const std::string open = "sound_cabinet_open";
  const std::string close = "sound_cabinet_close";
  for (const Case& c : {Case{{}, false, false}, Case{{open}, true, false}, Case{{open, close}, true, true}}) {
    SCOPED_TRACE(c.sounds.size());
    SuitcaseItem* suitcase = Suitcase(c.sounds);
    engine::Audio::ClearPlayedSounds();
    Tap(suitcase);
    EXPECT_EQ(suitcase->state, SuitcaseItem::State::Open);
    EXPECT_TRUE(suitcase->open->IsActiveSelf());
    EXPECT_FALSE(suitcase->close->IsActiveSelf());
    EXPECT_TRUE(suitcase->frontMask->IsActiveSelf());
    EXPECT_TRUE(suitcase->platforms.at(0)->IsActiveSelf());
    EXPECT_EQ(suitcase->coll->GetSize(), OPEN_SIZE);
    EXPECT_EQ(suitcase->coll->GetOffset(), OPEN_OFFSET);
    // The two areas have changed places, so closing can bring the first one back by the same
    // exchange.
    EXPECT_EQ(suitcase->otherColl->GetSize(), CLOSED_SIZE);
    EXPECT_EQ(Played(open), c.openSound);
    EXPECT_EQ(PackedState(suitcase), 1);

    // Forgets the opening sound, so the check below can tell that closing does not play it again.
    engine::Audio::ClearPlayedSounds();
    Frames(30);
    Tap(suitcase);
    EXPECT_EQ(suitcase->state, SuitcaseItem::State::Close);
    EXPECT_FALSE(suitcase->open->IsActiveSelf());
    EXPECT_TRUE(suitcase->close->IsActiveSelf());
    EXPECT_FALSE(suitcase->platforms.at(0)->IsActiveSelf());
    EXPECT_EQ(suitcase->coll->GetSize(), CLOSED_SIZE);
    EXPECT_EQ(suitcase->otherColl->GetSize(), OPEN_SIZE);
    EXPECT_EQ(Played(close), c.closeSound);
    EXPECT_FALSE(Played(open));
    EXPECT_EQ(PackedState(suitcase), 0);
    // The next case puts its suitcase on the same spot; this one must be gone by then, or the tap
    // could meet it.
    suitcase->DestroySelf();
    Frames(1);
  }
}

TEST_F(WearableItemsTest, ASuitcaseSavedOpenOpensWithTheOpenTouchArea) {
  // The saved state alone must open it, with no tap.
  SuitcaseItem* suitcase = Suitcase({}, 1);
  EXPECT_EQ(suitcase->state, SuitcaseItem::State::Open);
  EXPECT_TRUE(suitcase->open->IsActiveSelf());
  EXPECT_TRUE(suitcase->platforms.at(0)->IsActiveSelf());
  EXPECT_EQ(suitcase->coll->GetSize(), OPEN_SIZE);
}

// ---- shoes ----

TEST_F(WearableItemsTest, ShoesShowTheirRowOnBothShoeNodes) {
  ShoesItem* shoes = Shoes(X + 4.0f, FLOOR_Y);
  EXPECT_EQ(chartables::SpriteName(chartables::Renderer(shoes->body.Get(), "Left/Sprite")), "shoesLeft2");
  EXPECT_EQ(chartables::SpriteName(chartables::Renderer(shoes->body.Get(), "Right/Sprite")), "shoesRight2");
}

TEST_F(WearableItemsTest, ShoesDroppedOnAFootNoLowerThanAFifthArePutOnAndLeaveTheScene) {
  struct Case {
    const char* where;
    float dx;
    // The shoes' height above the character's.
    float above;
    bool worn;
  };
  // The limit is a fifth of a unit: shoes let go 0.1 above the character's height are put on,
  // those at 0.3 are not. The labels speak of the character, which is lower than the shoes.
  for (const Case& c : {Case{"foot, level", 0.25f, 0.0f, true}, Case{"foot, 0.1 lower", 0.25f, 0.1f, true},
                        Case{"foot, 0.3 lower", 0.25f, 0.3f, false}, Case{"hand", 1.0f, 1.2f, false}}) {
    SCOPED_TRACE(c.where);
    listener.removed.clear();
    CharacterItem* ch = MakeCharacter(1, {}, X, Y);
    ShoesItem* shoes = Shoes(X + 4.0f, FLOOR_Y);
    // Read before the drop, because shoes that are put on leave the scene and should not be asked
    // afterwards.
    const uint32_t index = shoes->archiveData->index;
    DragTo(shoes, X + c.dx, Y + c.above);
    Up();
    Frames(2);
    EXPECT_EQ(ch->leftLeg->shoesId, c.worn ? 2 : 1);
    EXPECT_EQ(listener.removed, c.worn ? std::vector<uint32_t>{index} : std::vector<uint32_t>{});
    if (!c.worn) {
      // Two seconds for refused shoes to fall; they must end on the floor with no parent, not hang
      // on the character.
      Frames(120);
      EXPECT_EQ(shoes->parentItem.Get(), nullptr);
      EXPECT_NEAR(shoes->GetPosition().y, FLOOR_Y, 1e-3f);
      shoes->DestroySelf();
    }
    // Removed with the shoes, so that the next drop finds only its own character at this place.
    ch->DestroySelf();
    Frames(1);
  }
}

// ---- armour ----

TEST_F(WearableItemsTest, TheArmourSeatsOnlyCharacters) {
  ArmourItem* armour = Armour(X);
  CharacterItem* ch = MakeCharacter(1, {}, X + 4.0f, FLOOR_Y);
  BaseItem* ball = Place(MakeKind("ball"), X + 6.0f, FLOOR_Y);
  EXPECT_TRUE(armour->CanSit(ch));
  EXPECT_FALSE(armour->CanSit(ball));
}

TEST_F(WearableItemsTest, TheArmourHidesItsWearerOnceSeatedAndShowsItAtOnceWhenTakenOut) {
  ArmourItem* armour = Armour(X);
  CharacterItem* ch = MakeCharacter(1, {}, X + 4.0f, FLOOR_Y);
  ASSERT_TRUE(armour->AttachItem(ch, items::DepthType::Front, BaseItem::AttachType::Sit, false));
  // Starts the way to the seat. The character is attached but not yet at rest, which the next
  // check makes sure of; otherwise the state before hiding would go untested.
  ch->MoveToLocalPosition({0.0f, 0.0f});
  ASSERT_FALSE(ch->IsStatic());
  Frames(1);
  EXPECT_TRUE(BodyShown(ch));
  // While the wearer is on its way the armour remembers it here. Once it has settled, the armour
  // hides it and clears this, so a null later means that nothing is waiting.
  EXPECT_EQ(armour->characterItem.Get(), ch);
  Frames(120);
  ASSERT_TRUE(ch->IsStatic());
  EXPECT_FALSE(BodyShown(ch));
  EXPECT_FALSE(HairShown(ch));
  EXPECT_EQ(armour->characterItem.Get(), nullptr);

  armour->ReleaseAttachItem(ch);
  // No frame runs between the release and this check: the body must be back within the call.
  EXPECT_TRUE(BodyShown(ch));
  EXPECT_TRUE(HairShown(ch));
}

TEST_F(WearableItemsTest, AWearerTakenOutBeforeItSettledIsNotHiddenLater) {
  ArmourItem* armour = Armour(X);
  CharacterItem* ch = MakeCharacter(1, {}, X + 4.0f, FLOOR_Y);
  ASSERT_TRUE(armour->AttachItem(ch, items::DepthType::Front, BaseItem::AttachType::Sit, false));
  ch->MoveToLocalPosition({0.0f, 0.0f});
  Frames(1);
  armour->ReleaseAttachItem(ch);
  // The release has to drop the waiting wearer; if it stayed, the character would be hidden as
  // soon as it came to rest elsewhere.
  EXPECT_EQ(armour->characterItem.Get(), nullptr);
  Frames(120);
  // Shows that the character did come to rest, the moment at which a wearer still remembered would
  // have vanished.
  EXPECT_TRUE(ch->IsStatic());
  EXPECT_TRUE(BodyShown(ch));
  EXPECT_TRUE(HairShown(ch));
}

}  // namespace
