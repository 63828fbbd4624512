// Garments and changing tops through the real engine: a character takes a top off for a new
// one, garments fold and unfold by where they lie, a top dropped on a body is worn, trousers
// dropped on a leg are consumed, the limb flags, and the garment's record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/CharacterItem.h"
#include "core/BaseEvent.h"
#include "core/EventObjectHandler.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/Trackable.h"
#include "core/consts/GameConst.h"
#include "engine/Audio.h"
#include "items/care/ClothingItem.h"
#include "tests/items/care/GarmentTestSupport.h"

namespace {

using characters::CharacterItem;
using items::BaseItem;
using items::care::ClothingItem;
using AttachType = BaseItem::AttachType;
using State = ClothingItem::State;

constexpr float EPS = 1e-3f;
constexpr float X = 3.0f;
constexpr float Y = 1.0f;

class ClothingItemTest : public garmenttest::GarmentTest {
 protected:
  void SetUp() override {
    GarmentTest::SetUp();
    core::GlobalEventSystem::Bind(core::GameEvent::REMOVE_ITEM,
                                  core::MakeHandler(&listener, &itemtest::RemoveListener::OnRemove));
    scene::SceneModel::Instance().itemConfig.push_back(itemtest::MakeKind("sneakers_1", [](scene::ItemData& k) {
      k.scriptType = 15;
      k.model = "garment_pants";
      k.shoesId = 1;
      k.canDrag = true;
    }));
  }
  void TearDown() override {
    core::GameConst::NULL_PANTS_SHOES_TOPS.clear();
    core::GameConst::NULL_PANTS_TOPS.clear();
    core::GlobalEventSystem::UnBind(core::GameEvent::REMOVE_ITEM,
                                    core::MakeHandler(&listener, &itemtest::RemoveListener::OnRemove));
    GarmentTest::TearDown();
  }

  static bool Shown(const std::vector<engine::Vector3>& list, const engine::Vector3& want) {
    for (const engine::Vector3& v : list) {
      if (std::abs(v.x - want.x) < EPS && std::abs(v.y - want.y) < EPS && std::abs(v.z - want.z) < EPS) return true;
    }
    return false;
  }

  // Worn: a child of the character as Wear, hidden.
  static void ExpectWorn(const ClothingItem* garment, const CharacterItem* ch) {
    EXPECT_EQ(garment->parentItem.Get(), ch);
    EXPECT_EQ(garment->attachType, AttachType::Wear);
    EXPECT_FALSE(garment->GetNode()->IsActiveSelf());
  }

  // Lying on the floor below the character, folded and on show.
  static void ExpectFoldedBelow(const ClothingItem* garment) {
    EXPECT_EQ(garment->parentItem.Get(), nullptr);
    EXPECT_TRUE(garment->GetNode()->IsActiveSelf());
    EXPECT_EQ(garment->state, State::Fold);
    EXPECT_NEAR(garment->GetPosition().x, X, EPS);
    EXPECT_NEAR(garment->GetPosition().y, FLOOR_Y, EPS);
  }

  itemtest::RemoveListener listener;
};

// ---- changing tops ----

struct TopsCase {
  const char* what;
  // The tops id the character wears, and whether a piece of it hangs on the character.
  int32_t worn;
  bool wornPiece;
  // The new top's id is in the list that also takes pants and shoes off.
  bool listed;
  // Kinds that come back from the configuration.
  std::vector<std::string> spawned;
};

class ChangeTopsTest : public ClothingItemTest, public ::testing::WithParamInterface<TopsCase> {};

TEST_P(ChangeTopsTest, TheOldTopFallsBelowAndTheNewOneIsWornHidden) {
  const TopsCase& c = GetParam();
  if (c.listed) core::GameConst::NULL_PANTS_SHOES_TOPS.push_back(2);
  CharacterItem* ch = MakeCharacter(
      1,
      [&](scene::ItemArchiveData& d) {
        d.topsId = c.worn;
        d.topsIconId = 7;
      },
      X, Y);
  ClothingItem* oldPiece = nullptr;
  if (c.wornPiece) {
    oldPiece = Garment("tshirt_1", X + 4.0f, 0.0f);
    ASSERT_TRUE(ch->AttachItem(oldPiece, items::DepthType::Front, AttachType::Wear, false));
    oldPiece->CheckState();
    ExpectWorn(oldPiece, ch);
  }
  ClothingItem* top = Garment("tshirt_2", X + 6.0f, 0.0f);
  engine::Audio::ClearPlayedSounds();
  const size_t before = scene::Scene::Instance().items.size();
  // Where the character stands as it changes (the depth order moves its z afterwards).
  const engine::Vector3 p = ch->GetPosition();

  EXPECT_TRUE(ch->ChangeTops(top));
  // The top hides itself as worn once the character has it.
  top->CheckState();

  EXPECT_EQ(ch->body->topsId, 2);
  EXPECT_EQ(chartest::ShownAt(ch, "Body/Tops/Sprite"), "tops2");
  EXPECT_EQ(chartest::ShownAt(ch, "Body/RightHand/UpperArm/LowerArm/Clothing/Sprite"), "topsRightLower2");
  EXPECT_EQ(ch->body->topsIconId, 2);
  ExpectWorn(top, ch);
  EXPECT_TRUE(Shown(EffectsShown("efc_explode_1"), {p.x, p.y + 1.2f, p.z - 0.003f}));
  EXPECT_TRUE(Shown(EffectsShown("efc_blink_1"), {p.x, p.y + 1.0f, p.z - 0.003f}));
  // One puff for the top, one each for the pants and shoes it takes off (the sound plays once
  // for requests in the same moment).
  EXPECT_EQ(PlayedCount("sound_explode"), 1);
  EXPECT_EQ(EffectsShown("efc_explode_1").size(), c.listed ? 3u : 1u);
  if (c.listed) {
    EXPECT_EQ(ch->body->pantsId, 0);
    EXPECT_EQ(ch->leftLeg->shoesId, 0);
  }
  EXPECT_EQ(scene::Scene::Instance().items.size(), before + c.spawned.size());
  std::vector<ClothingItem*> made;
  for (const std::string& kind : c.spawned) {
    if (kind != "tshirt_1") continue;
    made = LiveOfKind(kind);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NEAR(made[0]->GetPosition().y, Y + 0.852f, EPS);
    // The dropped top keeps the character's old icon.
    EXPECT_EQ(made[0]->topsIconId, 7);
  }

  StepSeconds(2.0f);
  if (oldPiece) ExpectFoldedBelow(oldPiece);
  for (ClothingItem* garment : made) ExpectFoldedBelow(garment);
  EXPECT_EQ(LiveOfKind("tshirt_1").size(), c.worn == 1 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Tops, ChangeTopsTest,
    ::testing::Values(TopsCase{"the worn piece comes off", 1, true, false, {}},
                      TopsCase{"the worn tops are made again", 1, false, false, {"tshirt_1"}},
                      TopsCase{"no tops worn", 0, false, false, {}},
                      TopsCase{"a listed top takes pants and shoes off", 1, false, true,
                               {"tshirt_1", "trousers_1", "sneakers_1"}}));

// ---- dressing by dropping ----

TEST_F(ClothingItemTest, ATopDroppedOnTheBodyIsWornAndASecondBringsTheFirstBack) {
  CharacterItem* ch = MakeCharacter(1, {}, X, Y);
  ClothingItem* second = Garment("tshirt_2", X + 4.0f, FLOOR_Y);
  StepFrames(10);
  ASSERT_EQ(second->state, State::Fold);

  DragTo(second, X, Y);
  EXPECT_EQ(second->state, State::Unfold);
  Up();
  StepFrames(2);
  ExpectWorn(second, ch);
  EXPECT_EQ(ch->body->topsId, 2);
  // The tops worn before come back from the configuration.
  std::vector<ClothingItem*> first = LiveOfKind("tshirt_1");
  ASSERT_EQ(first.size(), 1u);
  StepSeconds(2.0f);
  ExpectFoldedBelow(first[0]);

  DragTo(first[0], X, Y);
  Up();
  StepFrames(2);
  ExpectWorn(first[0], ch);
  EXPECT_EQ(ch->body->topsId, 1);
  StepSeconds(2.0f);
  // The worn piece itself comes off: nothing new is made.
  ExpectFoldedBelow(second);
  EXPECT_EQ(LiveOfKind("tshirt_2").size(), 1u);
  EXPECT_TRUE(listener.removed.empty());
}

TEST_F(ClothingItemTest, TrousersDroppedOnALegAreConsumedAndTheOldOnesFallBelow) {
  CharacterItem* ch = MakeCharacter(1, {}, X, Y);
  ClothingItem* trousers = Garment("trousers_2", X + 4.0f, FLOOR_Y);
  const uint32_t index = trousers->archiveData->index;

  DragTo(trousers, X + 0.25f, Y + 0.4f);
  Up();
  StepFrames(2);

  EXPECT_EQ(ch->body->pantsId, 2);
  EXPECT_EQ(chartest::ShownAt(ch, "Body/Pants/Sprite"), "pants2");
  EXPECT_EQ(listener.removed, std::vector<uint32_t>{index});
  EXPECT_EQ(trousers->parentItem.Get(), nullptr);
  std::vector<ClothingItem*> old = LiveOfKind("trousers_1");
  ASSERT_EQ(old.size(), 1u);
  StepSeconds(2.0f);
  ExpectFoldedBelow(old[0]);
}

TEST_F(ClothingItemTest, ATopDroppedOnTheLegsOrTrousersOnTheHeadOnlyFall) {
  CharacterItem* ch = MakeCharacter(1, {}, X, Y);
  // Over the head only: no body and no leg contact.
  ClothingItem* trousers = Garment("trousers_2", X + 4.0f, FLOOR_Y);
  DragTo(trousers, X, Y + 1.8f);
  Up();
  StepSeconds(2.0f);
  EXPECT_EQ(ch->body->pantsId, 1);
  EXPECT_TRUE(listener.removed.empty());
  EXPECT_EQ(trousers->parentItem.Get(), nullptr);
  EXPECT_EQ(trousers->state, State::Fold);
}

TEST_F(ClothingItemTest, ACarriedUnfoldedGarmentIsNotTakenIntoAHand) {
  CharacterItem* ch = MakeCharacter(1, {}, X, Y);
  scene::SceneModel::Instance().GetItemData("tshirt_2")->canHold = true;
  ClothingItem* top = Garment("tshirt_2", X + 4.0f, FLOOR_Y);
  const engine::Vector3 arm = ch->leftHand->lowerArm->GetPosition();

  DragTo(top, arm.x, arm.y - ClothingItem::TOPS_UNFOLD_Y);
  ASSERT_EQ(top->state, State::Unfold);
  EXPECT_EQ(ch->leftHand->targetItem.Get(), nullptr);
  for (const items::ColliderData& contact : top->itemCompColls) {
    ASSERT_NE(contact.trigger.Get(), nullptr);
    EXPECT_NE(contact.trigger->type, items::ItemComponentTrigger::Type::LeftHand);
  }
  Up();
  StepFrames(2);
  EXPECT_EQ(ch->leftHand->takeItem.Get(), nullptr);
}

// ---- folding ----

struct FoldCase {
  const char* where;
  State state;
};

class FoldTest : public ClothingItemTest, public ::testing::WithParamInterface<FoldCase> {};

TEST_P(FoldTest, AGarmentIsUnfoldedOnlyOnAHanger) {
  const FoldCase& c = GetParam();
  const std::string where = c.where;
  ClothingItem* top = Garment("tshirt_1", 0.0f, FLOOR_Y);
  if (where == "floor") {
    // Picked up it unfolds under the finger; let go it folds again.
    const engine::Vector3 p = top->GetPosition();
    Down(top, p.x, p.y);
    EXPECT_EQ(top->state, State::Unfold);
    Move(p.x + 1.0f, p.y + 2.0f);
    StepFrames(10);
    Up();
    StepSeconds(2.0f);
  } else if (where == "hanger") {
    itemtest::ModelSpec spec;
    spec.children = {"Platform/Point"};
    BaseItem* hanger = Place(itemtest::MakeKind("coat_rack", [](scene::ItemData& k) { k.type = 3; }), 6.0f, 0.0f, spec);
    ASSERT_TRUE(hanger->AttachItem(top, items::DepthType::Front, AttachType::PlacePoint, true));
    top->ResetState();
  } else {
    CharacterItem* ch = MakeCharacter(1, {}, X, Y);
    ASSERT_TRUE(ch->AttachItem(top, items::DepthType::Front, AttachType::LeftHandTake, true));
    top->ResetState();
  }
  const bool unfolded = c.state == State::Unfold;
  EXPECT_EQ(top->state, c.state);
  EXPECT_TRUE(top->GetNode()->IsActiveSelf());
  EXPECT_EQ(top->icon->IsActiveSelf(), !unfolded);
  EXPECT_EQ(top->body->IsActiveSelf(), unfolded);
  EXPECT_NEAR(top->coll->GetOffset().y, unfolded ? 0.38f : 0.21f, EPS);
  EXPECT_NEAR(top->coll->GetSize().x, unfolded ? 0.5f : 0.57f, EPS);
  EXPECT_NEAR(top->coll->GetSize().y, unfolded ? 0.6f : 0.426f, EPS);
  // The figure is drawn from the tops row once it was unfolded.
  if (unfolded) {
    EXPECT_EQ(FigureShows(top, "Tops/Sprite"), "tops1");
  }
}

INSTANTIATE_TEST_SUITE_P(Places, FoldTest,
                         ::testing::Values(FoldCase{"floor", State::Fold}, FoldCase{"hanger", State::Unfold},
                                           FoldCase{"hand", State::Fold}));

TEST_F(ClothingItemTest, TheFoldedGarmentShowsTheSpriteNamedByItsIdStandingOnItsEdge) {
  ClothingItem* top = Garment("tshirt_2", 0.0f, 0.0f);
  ClothingItem* trousers = Garment("trousers_1", 2.0f, 0.0f);
  EXPECT_EQ(chartables::SpriteName(top->icon->GetComponent<engine::SpriteRenderer>()), "2");
  EXPECT_EQ(chartables::SpriteName(trousers->icon->GetComponent<engine::SpriteRenderer>()), "1");
  // 30 pixels high at 100 pixels a unit.
  EXPECT_NEAR(top->icon->GetLocalPosition().y, 0.15f, EPS);
  EXPECT_TRUE(top->icon->IsActiveSelf());
  EXPECT_FALSE(top->body->IsActiveSelf());
}

// ---- the limb flags ----

struct FlagCase {
  bool tops;
  const char* params;
  // Drawn: left lower, right upper, right lower.
  bool leftLower, rightUpper, rightLower;
  bool logged;
};

class FlagTest : public ClothingItemTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(FlagTest, TheFlagsGateTheLimbPieces) {
  const FlagCase& c = GetParam();
  ClothingItem* garment = Garment(Kind("flagged", c.tops, 1, c.params), 0.0f, 0.0f);
  garment->SetState(State::Unfold);

  const std::string word = c.tops ? "tops" : "pants";
  const std::string limb = c.tops ? "Hand/UpperArm" : "Leg/UpperLeg";
  const std::string lower = c.tops ? "/LowerArm" : "/LowerLeg";
  auto want = [&](bool drawn, const std::string& name) { return drawn ? word + name + "1" : std::string(); };
  EXPECT_EQ(FigureShows(garment, c.tops ? "Tops/Sprite" : "Pants/Sprite"), word + "1");
  EXPECT_EQ(FigureShows(garment, c.tops ? "Tops/Back/Sprite" : "Pants/Back/Sprite"), word + "Back1");
  EXPECT_EQ(FigureShows(garment, "Left" + limb + "/Clothing/Sprite"), word + "LeftUpper1");
  EXPECT_EQ(FigureShows(garment, "Left" + limb + lower + "/Clothing/Sprite"), want(c.leftLower, "LeftLower"));
  EXPECT_EQ(FigureShows(garment, "Right" + limb + "/Clothing/Sprite"), want(c.rightUpper, "RightUpper"));
  EXPECT_EQ(FigureShows(garment, "Right" + limb + lower + "/Clothing/Sprite"), want(c.rightLower, "RightLower"));
  EXPECT_EQ(log.Contains("flagged 衣服配置错误！"), c.logged);
  // Built once: a second unfold keeps the pieces.
  garment->SetState(State::Fold);
  garment->SetState(State::Unfold);
  EXPECT_EQ(FigureShows(garment, "Left" + limb + "/Clothing/Sprite"), word + "LeftUpper1");
}

INSTANTIATE_TEST_SUITE_P(Flags, FlagTest,
                         ::testing::Values(FlagCase{true, "", true, true, true, false},
                                           FlagCase{true, "a,b,1,0,1", true, false, true, false},
                                           FlagCase{true, "0,0,0,1,0", false, true, false, false},
                                           FlagCase{true, "1,1", true, true, true, true},
                                           // Trousers never read index 3: the right upper leg is drawn.
                                           FlagCase{false, "a,b,1,0,1", true, true, true, false},
                                           FlagCase{false, "1,1,0,0,0", false, true, false, false}));

// ---- the record ----

TEST_F(ClothingItemTest, TheIconIdIsSavedUnderSeventeenAndReadBack) {
  ClothingItem* top = Garment("tshirt_1", 0.0f, 0.0f);
  EXPECT_EQ(top->topsIconId, 1);
  top->SetIcon(5);
  nlohmann::ordered_json obj;
  top->PackData(obj);
  ASSERT_TRUE(obj.contains("17"));
  EXPECT_EQ(obj["17"], 5);

  auto record = BaseItem::UnpackData(obj, top->archiveData->itemData);
  EXPECT_EQ(record->topsIconId, 5);
  ClothingItem* again = Garment(record->itemData, 2.0f, 0.0f, record);
  EXPECT_EQ(again->topsIconId, 5);
}

}  // namespace
