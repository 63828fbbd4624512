// Holding, wearing, seating and lying down through the real part contacts: items dragged
// over the character's hands and head, the character dragged over seats, beds and the
// storage box, and what taking things off leaves hidden or mirrored.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "characters/CharacterItem.h"
#include "core/consts/LayerConst.h"
#include "engine/Collider2D.h"
#include "engine/Node.h"
#include "items/framework/ItemComponentTrigger.h"
#include "tests/characters/CharacterTestSupport.h"

namespace {

using characters::CharacterItem;
using characters::Face;
using characters::Hand;
using characters::Leg;
using items::BaseItem;
using items::ItemComponentTrigger;
using itemtest::MakeKind;
using itemtest::ModelSpec;
using AT = BaseItem::AttachType;
using KindEdit = std::function<void(scene::ItemData&)>;

// Tolerance for positions and sizes. Angles in degrees are compared with a looser 0.01 where they
// are checked.
constexpr float EPS = 1e-3f;
// Item roots at these x touch one lower arm and nothing else of a character at the origin.
constexpr float LEFT_ARM_X = -1.3f;
constexpr float RIGHT_ARM_X = 1.3f;
constexpr float ARM_Y = 0.6f;
// An item root here touches the head (and the face on it), not the hands' take side.
constexpr float HEAD_ITEM_Y = 1.4f;

// Gives each test a fresh character and helpers that act through the finger: press, drag, release,
// then frames. A drop attaches an item at once or within a couple of frames, but the item may
// still be gliding to its place, so tests that check a resting position run the clock for longer.
class CharacterItemAttachTest : public chartest::CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    character = MakeCharacter();
  }

  // A draggable item of its own kind at (x, y), away from the character until dragged.
  BaseItem* Thing(const std::string& id, const KindEdit& edit, float x = 6.0f, float y = 0.0f) {
    // Dragging is switched on before the caller's edit runs, so an edit can still turn it off. An
    // empty edit is allowed.
    return Place(MakeKind(id, [&](scene::ItemData& k) {
                   k.canDrag = true;
                   if (edit) edit(k);
                 }),
                 x, y);
  }

  // Carries the item to (x, y) and lets go.
  void DropAt(BaseItem* item, float x, float y) {
    // DragTo leaves the finger down, so the hover state can be read between it and Up. This helper
    // skips that stage and goes straight to the release.
    DragTo(item, x, y);
    Up();
    StepFrames(2);
  }

  // Takes the item up where it is, without moving it.
  void PickUp(BaseItem* item) {
    // Pressing at the item's own position keeps it in place. The press by itself detaches a worn
    // or held item, and the finger stays down afterwards, so a PutAway has to follow before
    // anything else is picked up.
    const engine::Vector3 p = item->GetPosition();
    Down(item, p.x, p.y);
  }
  // Carries what the finger holds to (x, y), clear of everything, and lets go.
  void PutAway(float x, float y = 0.0f) {
    Move(x, y);
    // The held item gets time to follow the finger before the release, because letting go while it
    // still touches the character could attach it again.
    StepFrames(30);
    Up();
    StepFrames(2);
  }

  ItemComponentTrigger* TriggerOn(engine::Node* node) {
    // A missing node gives a null trigger, which the callers turn into a test failure before using
    // it.
    return node ? node->GetComponent<ItemComponentTrigger>() : nullptr;
  }

  // A seat or bed that does not move: a 2 × 1 model at (x, y) with the given points.
  BaseItem* Furniture(const std::string& id, const KindEdit& edit, float x, float y,
                      std::vector<std::string> children) {
    ModelSpec spec;
    spec.colliderSize = {2.0f, 1.0f};
    spec.children = std::move(children);
    // The kind gets no drag flag here, unlike in Thing, and the child names decide which points
    // the seat or bed offers.
    return Place(MakeKind(id, edit), x, y, spec);
  }

  // Makes the model child "Platform" a check area the dragged character reports.
  void MakeCheckArea(BaseItem* item, float localZ) {
    engine::Node* area = item->model->FindChild("Platform");
    // The item must have been made with a "Platform" child. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    ASSERT_NE(area, nullptr);
    area->SetLayer(core::LayerConst::PLATFORM_CHECK_AREA);
    // The local z matters when two areas overlap, as it decides which one is tried first.
    area->SetLocalPosition({0.0f, 0.0f, localZ});
    auto* box = area->AddComponent<engine::BoxCollider2D>();
    box->SetSize({2.0f, 1.0f});
    box->SetIsTrigger(true);
  }

  // Reads the mirror from the saved data, where a negative dirX means mirrored, and not from the
  // node's scale.
  static bool Mirrored(const BaseItem* item) { return item->archiveData->dirX < 0; }

  CharacterItem* character = nullptr;
};

// ---- holding ----

TEST_F(CharacterItemAttachTest, AnItemDroppedOnAHandIsHeldAtTheTakePointWithItsAngleAndMirror) {
  struct Case {
    bool left;
    int32_t holdFlip;
    bool mirrored;
  };
  // holdFlip 1 mirrors an item only in the left hand, 2 only in the right, and 0 in neither, so
  // each value is tried on both sides.
  const std::vector<Case> cases = {
      {true, 0, false}, {true, 1, true}, {true, 2, false}, {false, 0, false}, {false, 1, false}, {false, 2, true},
  };
  int32_t n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.left ? "left" : "right") + " holdFlip " + std::to_string(c.holdFlip));
    // The id is numbered so that each round has a kind of its own with its own holdFlip.
    BaseItem* cup = Thing("cup" + std::to_string(n++), [&](scene::ItemData& k) {
      k.canHold = true;
      k.holdX = 0.1f;
      k.holdY = -0.2f;
      k.holdAngle = 30;
      k.holdFlip = c.holdFlip;
    });
    Hand* hand = c.left ? character->leftHand.get() : character->rightHand.get();
    DragTo(cup, c.left ? LEFT_ARM_X : RIGHT_ARM_X, ARM_Y);
    // Hovering raises the arm toward the item.
    EXPECT_EQ(hand->targetItem.Get(), cup);
    Up();
    // Long enough for the cup to finish gliding, after which its local position equals the hold
    // offset from the take point.
    StepSeconds(1.2f);

    EXPECT_EQ(cup->parentItem.Get(), character);
    EXPECT_EQ(cup->attachType, c.left ? AT::LeftHandTake : AT::RightHandTake);
    EXPECT_EQ(cup->GetNode()->GetParent(), hand->takePoint.Get());
    EXPECT_EQ(hand->takeItem.Get(), cup);
    EXPECT_EQ(hand->state, Hand::State::Take);
    // Once the cup is taken it is no longer a target; the arm has moved from reaching to holding.
    EXPECT_EQ(hand->targetItem.Get(), nullptr);
    EXPECT_NEAR(cup->GetLocalPosition().x, 0.1f, EPS);
    EXPECT_NEAR(cup->GetLocalPosition().y, -0.2f, EPS);
    EXPECT_NEAR(cup->GetLocalRotation().z, 30.0f, 0.01f);
    EXPECT_EQ(Mirrored(cup), c.mirrored);

    // Taken out of the hand again: the arm is free and the cup faces front.
    PickUp(cup);
    EXPECT_EQ(cup->parentItem.Get(), nullptr);
    EXPECT_EQ(hand->takeItem.Get(), nullptr);
    EXPECT_EQ(hand->state, Hand::State::Default);
    EXPECT_FALSE(Mirrored(cup));
    // Since n has already been raised, the cups are parked at 23, 26 and so on up to 38, clear of
    // the character and of one another.
    PutAway(20.0f + 3.0f * static_cast<float>(n));
  }
}

TEST_F(CharacterItemAttachTest, AHoldingHandRefusesASecondHoldableButTakesAGloveOnItsLowerArm) {
  // Hold type 1 keeps the arm straight: the hand stays in Default while it holds.
  for (int32_t holdType : {0, 1}) {
    SCOPED_TRACE("holdType " + std::to_string(holdType));
    const std::string n = std::to_string(holdType);
    BaseItem* first = Thing("cup" + n, [&](scene::ItemData& k) {
      k.canHold = true;
      k.holdType = holdType;
    });
    // The three items start at x 6, 8 and 10, so a drag picks up just the one that is meant.
    BaseItem* second = Thing("spoon" + n, [](scene::ItemData& k) { k.canHold = true; }, 8.0f);
    BaseItem* glove = Thing("glove" + n, [](scene::ItemData& k) {
      k.canPutHand = true;
      k.putHandX = 0.05f;
      k.putHandY = 0.1f;
    }, 10.0f);

    DropAt(first, LEFT_ARM_X, ARM_Y);
    ASSERT_EQ(character->leftHand->takeItem.Get(), first);

    DragTo(second, LEFT_ARM_X, ARM_Y);
    // A full hand does not reach for another item.
    EXPECT_EQ(character->leftHand->targetItem.Get(), nullptr);
    Up();
    StepFrames(2);
    // The refused item is left without a parent, and the one already held is not pushed out.
    EXPECT_EQ(second->parentItem.Get(), nullptr);
    EXPECT_EQ(character->leftHand->takeItem.Get(), first);

    DropAt(glove, LEFT_ARM_X, ARM_Y);
    StepSeconds(1.2f);
    EXPECT_EQ(glove->parentItem.Get(), character);
    // Wearing and holding use separate places on the same arm: the glove goes under the lower arm
    // while the first item stays at the take point.
    EXPECT_EQ(glove->attachType, AT::PutLeftHand);
    EXPECT_EQ(glove->GetNode()->GetParent(), character->leftHand->lowerArm.Get());
    EXPECT_NEAR(glove->GetLocalPosition().x, 0.05f, EPS);
    EXPECT_NEAR(glove->GetLocalPosition().y, 0.1f, EPS);
    EXPECT_EQ(character->leftHand->takeItem.Get(), first);

    character->ReleaseAllAttachItems();
    // Released items would still lie about for the second round to touch, so they are switched
    // off.
    for (BaseItem* item : {first, second, glove}) item->GetNode()->SetActive(false);
    StepFrames(2);
  }
}

TEST_F(CharacterItemAttachTest, ARestoredHoldIsAcceptedByAHandThatIsNotInDefault) {
  for (bool restored : {false, true}) {
    SCOPED_TRACE(restored ? "restored" : "offered");
    BaseItem* key = Thing(restored ? "key1" : "key2", [](scene::ItemData& k) {
      k.canHold = true;
      k.holdX = 0.3f;
      k.holdY = 0.4f;
    });
    // An arm in a lying state is not free to take things. This is what separates the two rounds,
    // as the last argument of AttachItem lets a restored hold past that check.
    character->rightHand->ChangeState(Hand::State::LieRight);
    const bool taken = character->AttachItem(key, items::DepthType::Front, AT::RightHandTake, restored);
    EXPECT_EQ(taken, restored);
    EXPECT_EQ(key->parentItem.Get(), restored ? character : nullptr);
    if (restored) {
      EXPECT_EQ(key->GetNode()->GetParent(), character->rightHand->takePoint.Get());
      // No time has been stepped since the attach, so a restored item is put straight at its hold
      // offset and does not glide there.
      EXPECT_NEAR(key->GetLocalPosition().x, 0.3f, EPS);
      EXPECT_NEAR(key->GetLocalPosition().y, 0.4f, EPS);
      character->ReleaseAttachItem(key);
    }
  }
}

TEST_F(CharacterItemAttachTest, ASleepingCharacterRefusesEveryOffer) {
  // The sleeping face is the only thing changed on the character, so the refusals below come from
  // it.
  character->ChangeFaceAnimation(Face::State::Sleep);
  ASSERT_EQ(character->face->state, Face::State::Sleep);
  EXPECT_FALSE(character->CanPutHead(nullptr));
  EXPECT_FALSE(character->CanPutFace());
  EXPECT_FALSE(character->CanPutBody());
  EXPECT_FALSE(character->CanAttachThings());

  BaseItem* thing = Thing("everything", [](scene::ItemData& k) {
    // The item may be held and may be worn on hand, head, face and body, so its own kind gives
    // those parts no reason to refuse it.
    k.canHold = k.canPutHand = k.canPutHead = k.canPutFace = k.canPutBody = true;
  });
  const std::vector<engine::Node*> parts = {
      character->leftHand->lowerArm.Get(), character->rightHand->lowerArm.Get(), character->leftLeg->transform.Get(),
      character->rightLeg->transform.Get(), character->head->transform.Get(),    character->face->transform.Get(),
      character->body->transform.Get()};
  for (engine::Node* part : parts) {
    SCOPED_TRACE(part->GetName());
    ItemComponentTrigger* trigger = TriggerOn(part);
    ASSERT_NE(trigger, nullptr);
    // The callback is called directly below, without a drag, so it has to be set first. A null
    // result means the part did not take the item.
    ASSERT_TRUE(trigger->OnAttachItem);
    EXPECT_EQ(trigger->OnAttachItem(thing, trigger), nullptr);
    EXPECT_EQ(thing->parentItem.Get(), nullptr);
  }

  // Dragged over a hand, a holdable item raises no arm and is not taken.
  BaseItem* cup = Thing("cup", [](scene::ItemData& k) { k.canHold = true; }, 8.0f);
  DragTo(cup, LEFT_ARM_X, ARM_Y);
  EXPECT_EQ(character->leftHand->targetItem.Get(), nullptr);
  Up();
  StepFrames(2);
  EXPECT_EQ(cup->parentItem.Get(), nullptr);
  // Covers both items: neither the direct offers nor the real drag left a child behind.
  EXPECT_TRUE(character->childItems.empty());
}

// ---- wearing ----

TEST_F(CharacterItemAttachTest, HairStaysHiddenWhileAnyHeadItemHidesIt) {
  const KindEdit helmet = [](scene::ItemData& k) {
    k.canPutHead = true;
    k.hideHair = true;
  };
  BaseItem* first = Thing("helmet1", helmet);
  BaseItem* second = Thing("helmet2", helmet, 8.0f);
  DropAt(first, 0.0f, HEAD_ITEM_Y);
  ASSERT_EQ(first->attachType, AT::PutHead);
  EXPECT_EQ(first->GetNode()->GetParent(), character->head->transform.Get());
  EXPECT_FALSE(character->frontHair->IsVisibled());
  EXPECT_FALSE(character->backHair->IsVisibled());
  DropAt(second, 0.0f, HEAD_ITEM_Y);
  // The head has no single slot: the second helmet is accepted while the first is still worn.
  ASSERT_EQ(second->attachType, AT::PutHead);
  // Lets the second helmet settle, so that it is at rest when it is picked up later.
  StepSeconds(1.2f);

  // Taking one off keeps the hair under the other; taking the other off shows it.
  PickUp(first);
  EXPECT_EQ(first->parentItem.Get(), nullptr);
  EXPECT_FALSE(character->frontHair->IsVisibled());
  EXPECT_FALSE(character->backHair->IsVisibled());
  // There is one finger, so the first helmet has to be let go before the second can be pressed.
  PutAway(20.0f);
  PickUp(second);
  EXPECT_EQ(second->parentItem.Get(), nullptr);
  EXPECT_TRUE(character->frontHair->IsVisibled());
  EXPECT_TRUE(character->backHair->IsVisibled());
  PutAway(24.0f);
}

TEST_F(CharacterItemAttachTest, TakingOneGloveOffSettlesTheSleeveAndTheMirrorEachOnItsOwn) {
  struct Glove {
    bool hideTops;
    bool flip;
  };
  struct Case {
    const char* what;
    std::vector<Glove> gloves;  // put on the left hand in this order
    // Index into the gloves in the order they were put on, so 0 is the one underneath.
    size_t takeOff;
    bool sleeveShown;
  };
  // The sleeve shows again only when no remaining glove hides it, while the mirror belongs to each
  // glove alone. In the second row, glove 0 comes off and loses its mirror, but glove 1 still
  // hides the sleeve, so sleeveShown is false.
  const std::vector<Case> cases = {
      {"a lone sleeve-hiding glove shows the sleeve", {{true, false}}, 0, true},
      {"a mirrored glove under another sleeve-hider faces front again", {{true, true}, {true, false}}, 0, false},
      {"the other glove keeps its mirror", {{true, true}, {true, false}}, 1, false},
      {"a glove that hides nothing leaves the sleeve hidden by the other", {{false, true}, {true, false}}, 0, false},
      {"the last sleeve-hider shows it", {{false, false}, {true, true}}, 1, true},
  };
  int32_t n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<BaseItem*> gloves;
    for (const Glove& g : c.gloves) {
      gloves.push_back(Thing("glove" + std::to_string(n++), [&](scene::ItemData& k) {
        k.canPutHand = true;
        k.hideTops = g.hideTops;
        k.putHandFlip = g.flip;
      }, 8.0f));
      DropAt(gloves.back(), LEFT_ARM_X, ARM_Y);
      ASSERT_EQ(gloves.back()->attachType, AT::PutLeftHand);
      EXPECT_EQ(Mirrored(gloves.back()), g.flip);
    }
    // Each row has at least one sleeve-hiding glove, so the sleeve must be hidden before anything
    // is taken off.
    EXPECT_EQ(character->leftHand->lowerArmClothing->IsActiveSelf(), false);
    StepSeconds(1.2f);

    BaseItem* off = gloves[c.takeOff];
    PickUp(off);
    EXPECT_EQ(off->parentItem.Get(), nullptr);
    // A glove that is taken off faces front whether or not it was mirrored on the hand.
    EXPECT_FALSE(Mirrored(off));
    for (size_t i = 0; i < gloves.size(); ++i) {
      if (i == c.takeOff) continue;
      // The gloves still worn must keep the mirror they were put on with; undoing it on the wrong
      // glove would show here.
      EXPECT_EQ(Mirrored(gloves[i]), c.gloves[i].flip) << "glove " << i;
    }
    EXPECT_EQ(character->leftHand->lowerArmClothing->IsActiveSelf(), c.sleeveShown);
    PutAway(20.0f);

    // Clean slate for the next case.
    for (BaseItem* g : gloves) {
      // The glove that was picked up has no parent by now, so only those still worn need
      // releasing.
      if (g->parentItem) character->ReleaseAttachItem(g);
      g->GetNode()->SetActive(false);
    }
    // Set directly so that the next row starts with a visible sleeve, whatever this one left.
    character->leftHand->SetLowerArmClothingVisible(true);
  }
}

TEST_F(CharacterItemAttachTest, TakingOneLegItemOffSettlesTheTrouserAndTheShoeEachOnItsOwn) {
  struct Piece {
    bool hidePants;
    bool hideShoes;
  };
  struct Case {
    const char* what;
    std::vector<Piece> pieces;  // put on the left leg in this order
    size_t takeOff;
    bool trouserShown;
    bool shoeShown;
  };
  // Trouser and shoe are settled separately, each by the pieces that remain. In the second row the
  // boot comes off and the leggings {true, false} stay, so the trouser remains hidden and the shoe
  // returns. In the last row the remaining {true, true} keeps both hidden.
  const std::vector<Case> cases = {
      {"a lone boot shows trouser and shoe", {{true, true}}, 0, true, true},
      {"a boot under leggings shows the shoe, not the trouser", {{true, true}, {true, false}}, 0, false, true},
      {"leggings off a boot keep both hidden", {{true, true}, {true, false}}, 1, false, false},
      {"a shoe cover under another keeps the shoe hidden", {{false, true}, {true, true}}, 0, false, false},
  };
  int32_t n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Leg* leg = character->leftLeg.get();
    ItemComponentTrigger* trigger = TriggerOn(leg->transform.Get());
    ASSERT_NE(trigger, nullptr);
    std::vector<BaseItem*> pieces;
    for (const Piece& p : c.pieces) {
      pieces.push_back(Thing("legwear" + std::to_string(n++), [&](scene::ItemData& k) {
        k.hidePants = p.hidePants;
        k.hideShoes = p.hideShoes;
        k.putLegAngle = 15;
      }));
      BaseItem* piece = pieces.back();
      // The leg's callback is called directly instead of dragging the piece over it. It answers
      // with the lower leg, although the piece itself is parented to the attach point, as the
      // check further down shows.
      EXPECT_EQ(trigger->OnAttachItem(piece, trigger), leg->lowerLeg.Get());
      ASSERT_EQ(piece->attachType, AT::PutLeftLeg);
      EXPECT_EQ(piece->GetNode()->GetParent(), leg->attachPoint.Get());
      EXPECT_NEAR(piece->GetLocalRotation().z, 15.0f, 0.01f);
    }
    EXPECT_FALSE(leg->lowerLegClothing->IsActiveSelf() && leg->shoes->IsActiveSelf());

    BaseItem* off = pieces[c.takeOff];
    // Unlike putting on, taking off goes through a real press, which is what triggers settling the
    // trouser and the shoe.
    PickUp(off);
    EXPECT_EQ(off->parentItem.Get(), nullptr);
    EXPECT_EQ(leg->lowerLegClothing->IsActiveSelf(), c.trouserShown);
    EXPECT_EQ(leg->shoes->IsActiveSelf(), c.shoeShown);
    PutAway(20.0f);

    for (BaseItem* p : pieces) {
      if (p->parentItem) character->ReleaseAttachItem(p);
      p->GetNode()->SetActive(false);
    }
    // Both are shown again by hand, so that a row does not inherit hidden clothing from the one
    // before.
    leg->SetLowerLegClothingVisible(true);
    leg->SetShoesVisible(true);
  }
}

// ---- seating and lying down ----

TEST_F(CharacterItemAttachTest, ACharacterDroppedOnAChairOfSitTypeOneFallsToTheSitPoint) {
  BaseItem* chair = Furniture("chair", [](scene::ItemData& k) {
    k.canSit = true;
    k.sitType = 1;
  }, 3.0f, 0.0f, {"SitPoint"});
  // Moved off the model's origin, so that a character landing at the chair's own position instead
  // of the sit point would fail.
  chair->model->FindChild("SitPoint")->SetLocalPosition({0.2f, 0.1f, 0.0f});

  DragTo(character, 3.0f, 0.6f);
  // The legs prepare while the finger is still down; they become seated only after the release.
  EXPECT_EQ(character->leftLeg->state, Leg::State::ReadyToSit);
  EXPECT_EQ(character->rightLeg->state, Leg::State::ReadyToSit);
  Up();
  EXPECT_EQ(character->parentItem.Get(), chair);
  EXPECT_EQ(character->attachType, AT::Sit);
  // The character belongs to the chair from the moment of release, but with this sit type it still
  // has to fall to the seat.
  EXPECT_EQ(character->CurMoveAnimType(), BaseItem::MoveAnimType::FreeFall);
  StepSeconds(3.0f);

  const engine::Vector3 sit = chair->GetSitPoint()->GetPosition();
  EXPECT_NEAR(character->GetPosition().x, sit.x, EPS);
  // The character's origin comes to rest SIT_Y_GAP below the sit point, so the gap is subtracted
  // wherever a seated height is checked.
  EXPECT_NEAR(character->GetPosition().y, sit.y - CharacterItem::SIT_Y_GAP, EPS);
  // The saved height has to match the place where the fall ended, not the one where the finger let
  // go.
  EXPECT_NEAR(character->archiveData->y, sit.y - CharacterItem::SIT_Y_GAP, EPS);
  EXPECT_EQ(character->leftLeg->state, Leg::State::Sit);
  EXPECT_EQ(character->rightLeg->state, Leg::State::Sit);

  // Taken off the chair, the legs stand again.
  PickUp(character);
  EXPECT_EQ(character->parentItem.Get(), nullptr);
  EXPECT_EQ(character->leftLeg->state, Leg::State::Default);
  EXPECT_EQ(character->rightLeg->state, Leg::State::Default);
  PutAway(-6.0f);
}

TEST_F(CharacterItemAttachTest, TheSeatOfASeatedCharacterCannotBeTakenIntoItsHand) {
  BaseItem* chair = Furniture("stool", [](scene::ItemData& k) {
    k.canSit = true;
    k.canHold = true;
    k.sitType = 1;
    k.holdAngle = 40;
  }, 3.0f, 0.0f, {"SitPoint"});
  // Attaching with the restored flag seats the character directly, without a drag or a fall.
  ASSERT_TRUE(chair->AttachItem(character, items::DepthType::Front, AT::Sit, true));
  for (AT type : {AT::LeftHandTake, AT::PutHead, AT::PutLeftLeg}) {
    // The character is already a child of the chair, so taking the chair would make each the
    // parent of the other. The restored flag, which lets a hold past a busy arm, does not get past
    // this.
    EXPECT_FALSE(character->AttachItem(chair, items::DepthType::Front, type, true));
    EXPECT_EQ(character->leftHand->takeItem.Get(), nullptr);
    EXPECT_EQ(chair->GetNode()->GetParent(), layer);
    // A refusal must leave nothing half done. The kind has a holdAngle of 40, so a chair that was
    // turned before being refused would not read 0 here.
    EXPECT_NEAR(chair->GetRotation().z, 0.0f, 0.01f);
  }
}

TEST_F(CharacterItemAttachTest, ACharacterDroppedOnAChairOfSitTypeThreeGlidesToItsSeatWithoutFalling) {
  BaseItem* chair = Furniture("bench", [](scene::ItemData& k) {
    k.canSit = true;
    k.sitType = 3;
  }, 3.0f, 0.0f, {"SitPoint"});

  DragTo(character, 3.0f, 0.6f);
  Up();
  ASSERT_EQ(character->parentItem.Get(), chair);
  // With this sit type the character is parented to the sit point itself, so the glide is measured
  // in local coordinates and ends at (0, -SIT_Y_GAP).
  EXPECT_EQ(character->GetNode()->GetParent(), chair->GetSitPoint());
  EXPECT_EQ(character->CurMoveAnimType(), BaseItem::MoveAnimType::MoveToLocalPoint);
  const engine::Vector3 sit = chair->GetSitPoint()->GetPosition();
  // The saved position is already the final seat at the moment of release, while the node is still
  // on its way there.
  EXPECT_NEAR(character->archiveData->x, sit.x, EPS);
  EXPECT_NEAR(character->archiveData->y, sit.y - CharacterItem::SIT_Y_GAP, EPS);
  StepSeconds(1.2f);
  EXPECT_NEAR(character->GetLocalPosition().x, 0.0f, EPS);
  EXPECT_NEAR(character->GetLocalPosition().y, -CharacterItem::SIT_Y_GAP, EPS);
  EXPECT_EQ(character->CurMoveAnimType(), BaseItem::MoveAnimType::Static);
}

TEST_F(CharacterItemAttachTest, ASeatWithoutASitPointLetsTheCharacterFallOntoItsModel) {
  // No surface under the seat's check area: the fall ends at the seat's model.
  BaseItem* sofa = Furniture("sofa", [](scene::ItemData& k) {
    k.canSit = true;
    k.sitType = 2;
  }, 3.0f, 0.0f, {});
  DragTo(character, 3.0f, 0.6f);
  Up();
  ASSERT_EQ(character->parentItem.Get(), sofa);
  // Without a sit point the model node stands in for it, both as the parent and as the place where
  // the fall ends.
  EXPECT_EQ(character->GetNode()->GetParent(), sofa->model.Get());
  StepSeconds(3.0f);
  const engine::Vector3 seat = sofa->model->GetPosition();
  EXPECT_NEAR(character->GetPosition().x, seat.x, EPS);
  EXPECT_NEAR(character->GetPosition().y, seat.y - CharacterItem::SIT_Y_GAP, EPS);
}

TEST_F(CharacterItemAttachTest, OverTheStorageBoxTheCharacterNeverSits) {
  Furniture("chair", [](scene::ItemData& k) {
    k.canSit = true;
    k.sitType = 1;
  }, 3.0f, 0.0f, {"SitPoint"});
  engine::Node* box = engine::Node::Create("StorageBox", layer);
  box->SetLayer(core::LayerConst::STORAGE_BOX);
  box->SetPosition({3.0f, 1.0f, 0.0f});
  // The box covers x from 1 to 5 and y from -1 to 3, so a drop at (3, 0.6) is over the box and the
  // chair together and the box has to win.
  box->AddComponent<engine::BoxCollider2D>()->SetSize({4.0f, 4.0f});
  // A key that may not travel, in the hand.
  BaseItem* key = Thing("key", [](scene::ItemData& k) {
    k.canHold = true;
    // This flag is what makes the key leave the hand when its holder goes into the box.
    k.dontPutOtherScene = true;
  });
  // Restored into the hand, so the key is surely held before the drag starts.
  ASSERT_TRUE(character->AttachItem(key, items::DepthType::Front, AT::LeftHandTake, true));

  DragTo(character, 3.0f, 0.6f);
  Up();
  StepFrames(2);
  EXPECT_EQ(character->parentItem.Get(), nullptr);
  EXPECT_EQ(character->archiveData->layer, 9);
  EXPECT_NE(character->leftLeg->state, Leg::State::Sit);
  EXPECT_NE(character->attachType, AT::Sit);
  // The key has lost its parent and the hand is empty, so both ends of the hold were cleared.
  EXPECT_EQ(key->parentItem.Get(), nullptr);
  EXPECT_EQ(character->leftHand->takeItem.Get(), nullptr);
}

TEST_F(CharacterItemAttachTest, ACharacterDroppedOnABedLiesDownByItsLieType) {
  struct Case {
    int32_t lieType;
    AT attach;
    int32_t angle;
    Leg::State legs;
  };
  // Lie types 1 and 2 turn the character by 90 and -90 degrees and put the legs in the matching
  // state. Type 3 keeps it upright with its legs in Default.
  const std::vector<Case> cases = {
      {1, AT::LieLeft, 90, Leg::State::LieLeft},
      {2, AT::LieRight, -90, Leg::State::LieRight},
      {3, AT::LieCenter, 0, Leg::State::Default},
  };
  int32_t n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("lieType " + std::to_string(c.lieType));
    // Earlier beds stay in the scene, so each new one stands 5 further on, at x 4, 9 and 14. The
    // beds are 2 wide and do not overlap.
    const float x = 4.0f + 5.0f * static_cast<float>(n);
    BaseItem* bed = Furniture("bed" + std::to_string(n++), [&](scene::ItemData& k) { k.lieType = c.lieType; }, x,
                              0.0f, {"LiePoint", "Platform"});
    MakeCheckArea(bed, 0.0f);
    bed->model->FindChild("LiePoint")->SetLocalPosition({0.3f, 0.2f, 0.0f});

    DragTo(character, x, 0.8f);
    // One contact means that the character is over this bed only, so the drop cannot pick another.
    ASSERT_EQ(character->platformColls.size(), 1u);
    Up();
    EXPECT_EQ(character->parentItem.Get(), bed);
    EXPECT_EQ(character->attachType, c.attach);
    EXPECT_EQ(character->CalculateAngle(), c.angle);
    // Sleep comes with each of the three lie types, including the centre one, where the legs do
    // not change.
    EXPECT_EQ(character->face->state, Face::State::Sleep);
    EXPECT_EQ(character->leftLeg->state, c.legs);
    StepSeconds(3.0f);
    const engine::Vector3 lie = bed->GetLiePoint()->GetPosition();
    EXPECT_NEAR(character->GetPosition().x, lie.x, EPS);
    // Lying uses the lie point as it is; the gap that is subtracted for seats does not apply.
    EXPECT_NEAR(character->GetPosition().y, lie.y, EPS);

    // Taken off the bed, the character wakes and stands.
    PickUp(character);
    EXPECT_EQ(character->parentItem.Get(), nullptr);
    EXPECT_EQ(character->face->state, Face::State::Default);
    EXPECT_EQ(character->leftLeg->state, Leg::State::Default);
    // The character is put down to the left of the beds, away from their check areas, so that it
    // does not lie down again.
    PutAway(-6.0f);
  }
}

// Takes anyone lying down, whatever its kind says.
class AnyBed : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(AnyBed, BaseItem)

 public:
  // Saying yes even with lieType 0 gets this bed past the question of whether it can be lain on,
  // which leaves the lie type as the reason to pass it over.
  bool CanLie() override { return true; }
};

TEST_F(CharacterItemAttachTest, ABedWithoutALieTypeIsPassedOverForTheNextContact) {
  ModelSpec spec;
  spec.colliderSize = {2.0f, 1.0f};
  spec.children = {"LiePoint", "Platform"};
  // Placed at the same spot as the real bed below, so that a single drop touches both.
  auto* plain = Place<AnyBed>(MakeKind("mattress", [](scene::ItemData& k) { k.lieType = 0; }), 3.0f, 0.0f, spec);
  // The nearer check area (smaller z) is tried first.
  MakeCheckArea(plain, -0.1f);
  BaseItem* bed = Furniture("bed", [](scene::ItemData& k) { k.lieType = 1; }, 3.0f, 0.0f, {"LiePoint", "Platform"});
  MakeCheckArea(bed, 0.0f);

  DragTo(character, 3.0f, 0.8f);
  ASSERT_EQ(character->platformColls.size(), 2u);
  // Sorted here so the test can confirm the order: the plain bed's area at z -0.1 comes before the
  // other at 0. Without that, the real bed might simply have been tried first.
  character->SortCollList(character->platformColls);
  ASSERT_EQ(character->platformColls[0].item.Get(), plain);
  Up();
  // Being turned down by the first contact must not end the search; the character goes on to the
  // next one in the list.
  EXPECT_EQ(character->parentItem.Get(), bed);
  EXPECT_EQ(character->attachType, AT::LieLeft);
  EXPECT_TRUE(plain->childItems.empty());
}

// ---- visibility ----

TEST_F(CharacterItemAttachTest, HidingTheBodyShrinksTheCollider) {
  struct Case {
    bool visible;
    engine::Vector2 offset;
    engine::Vector2 size;
  };
  // Shown, the box spans y from 0 to 2.82. Hidden, it spans 2.19 - 0.635 = 1.555 to 2.825, so the
  // top stays in place and the bottom moves up. Hiding comes first, so the second row also shows
  // that the full size returns.
  for (const Case& c : std::vector<Case>{{false, {0.01f, 2.19f}, {1.29f, 1.27f}}, {true, {0.01f, 1.41f}, {1.29f, 2.82f}}}) {
    SCOPED_TRACE(c.visible ? "shown" : "hidden");
    character->SetBodyVisible(c.visible);
    auto* box = character->model->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->GetOffset().x, c.offset.x, EPS);
    EXPECT_NEAR(box->GetOffset().y, c.offset.y, EPS);
    EXPECT_NEAR(box->GetSize().x, c.size.x, EPS);
    EXPECT_NEAR(box->GetSize().y, c.size.y, EPS);
    // The body is checked on its sprite node, whereas each limb is checked on its whole node.
    EXPECT_EQ(character->body->spriteTrans->IsActiveSelf(), c.visible);
    for (engine::Node* limb : {character->leftHand->transform.Get(), character->rightHand->transform.Get(),
                               character->leftLeg->transform.Get(), character->rightLeg->transform.Get()}) {
      EXPECT_EQ(limb->IsActiveSelf(), c.visible) << limb->GetName();
    }
  }
}

TEST_F(CharacterItemAttachTest, CollidersOfEveryPartFollowTheItemsColliderSwitch) {
  const std::vector<engine::Node*> parts = {
      character->model.Get(),           character->body->transform.Get(),      character->head->transform.Get(),
      character->face->transform.Get(), character->face->mouth.Get(),          character->leftHand->lowerArm.Get(),
      character->rightHand->lowerArm.Get(), character->leftLeg->transform.Get(), character->rightLeg->transform.Get()};
  // Switched off first, so that the second round has disabled colliders to turn back on.
  for (bool enabled : {false, true}) {
    character->SetColliderEnabled(enabled);
    for (engine::Node* part : parts) {
      EXPECT_EQ(part->GetComponent<engine::BoxCollider2D>()->IsEnabled(), enabled) << part->GetName();
    }
  }
}

TEST_F(CharacterItemAttachTest, OneSideGoesBehindForRiding) {
  struct Case {
    bool toBack;
    bool isLeft;
    float left;
    float right;
    float backHair;
  };
  // A larger z is further back. The chosen side goes from 0 to 0.0001, and the back hair moves by
  // the same amount, from 0.00014 to 0.00024, so it stays behind that side. The rows run on one
  // character: the second also brings the left side forward again, and the last returns the right
  // side although it names the left.
  const std::vector<Case> cases = {
      {true, true, 0.0001f, 0.0f, 0.00024f},
      {true, false, 0.0f, 0.0001f, 0.00024f},
      {false, true, 0.0f, 0.0f, 0.00014f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.toBack ? "back " : "front ") + (c.isLeft ? "left" : "right"));
    character->SetHalfSideToBack(c.toBack, c.isLeft);
    EXPECT_FLOAT_EQ(character->leftHand->transform->GetLocalPosition().z, c.left);
    EXPECT_FLOAT_EQ(character->leftLeg->transform->GetLocalPosition().z, c.left);
    EXPECT_FLOAT_EQ(character->rightHand->transform->GetLocalPosition().z, c.right);
    EXPECT_FLOAT_EQ(character->rightLeg->transform->GetLocalPosition().z, c.right);
    EXPECT_FLOAT_EQ(character->backHair->transform->GetLocalPosition().z, c.backHair);
    // x and y stay.
    EXPECT_FLOAT_EQ(character->leftHand->transform->GetLocalPosition().y, chartest::HAND_Y);
  }
}

}  // namespace
