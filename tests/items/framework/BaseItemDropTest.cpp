// The drop decision over real contacts gathered during a drag: its priorities, the hands,
// the swallow, the contact order, a container-like class hook, and items or contacts that
// are destroyed while the drag or the drop runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/BaseEvent.h"
#include "core/EventObjectHandler.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/Trackable.h"
#include "engine/Node.h"
#include "scene/ComposeData.h"
#include "tests/items/framework/TouchTestSupport.h"

namespace {

using items::BaseItem;
using items::ColliderData;
using items::ItemComponentTrigger;
using itemtest::MakeKind;
using itemtest::ModelSpec;
using Part = ItemComponentTrigger::Type;

constexpr float EPS = 1e-3f;

// An item whose answers a case sets: it eats, accepts clothes, swallows.
class Partner : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(Partner, BaseItem)

 public:
  bool CanEatThings() override { return eats; }
  // With destroyWhatItEats set, the item is destroyed inside its own drop, while the code that
  // called this is still running.
  void EatThings(BaseItem* item) override {
    if (actions) actions->push_back("eat");
    if (destroyWhatItEats) item->DestroySelf();
  }
  // One flag answers all four wearing questions, so a case chooses the place through the part it
  // adds and the item's own flags.
  bool CanPutFace() override { return wears; }
  bool CanPutHead(BaseItem*) override { return wears; }
  bool CanPutBody() override { return wears; }
  bool CanPutHand() override { return wears; }
  bool CanDestroyItem(BaseItem*) override { return destroys; }
  // Counts the calls instead of playing the shake, so a test can require exactly one.
  void PlayDestroyShakeAnim() override { ++shakes; }

  // Points at the fixture's list and is not owned. It stays null for a Partner placed without
  // Owner, so EatThings tests it first.
  std::vector<std::string>* actions = nullptr;
  bool eats = false;
  bool wears = false;
  bool destroys = false;
  bool destroyWhatItEats = false;
  int shakes = 0;
};

// Hooks in before the drop: packs itself into the first toy box it touches that has room.
class PackingItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(PackingItem, BaseItem)

 public:
  // Returning true ends the drop decision here; false lets the usual tries follow.
  bool ScriptCheckCollsStart() override {
    for (const ColliderData& contact : itemColls) {
      BaseItem* box = contact.item.Get();
      // The contact's item can be gone, so it is tested before its kind is read. The first toy box
      // with room settles the matter: the result of AttachItem is returned even if it refuses, and
      // later boxes are not tried.
      if (box && box->itemData()->id == "toybox" && CanPlaceOnItem(box)) return box->AttachItem(this, items::DepthType::Behind, AttachType::Pack, false);
    }
    return false;
  }
};

using itemtest::RemoveListener;

class BaseItemDropTest : public itemtest::TouchTest {
 protected:
  void SetUp() override {
    TouchTest::SetUp();
    // Removal is asked for through an event, so the tests learn from listener.removed which items
    // were eaten or swallowed, by record index.
    core::GlobalEventSystem::Bind(core::GameEvent::REMOVE_ITEM,
                                  core::MakeHandler(&listener, &RemoveListener::OnRemove));
  }

  // An owner at (x, 0) whose part of `type` records `name` when offered an item.
  Partner* Owner(const std::string& name, Part type, float x = 0.0f, bool takes = true) {
    auto* owner = Place<Partner>(MakeKind(name), x, 0.0f);
    owner->actions = &actions;
    // The handler answers with the node the item should go to, or null to refuse. It records the
    // name before answering, so a refused offer also shows up in the list, while an empty list
    // means that nothing was asked.
    AddPart(owner, type, name, [this, owner, name, takes](BaseItem*, ItemComponentTrigger*) -> engine::Node* {
      actions.push_back(name);
      return takes ? owner->model.Get() : nullptr;
    });
    return owner;
  }

  // Shared by the part handlers and EatThings, so the list keeps offers and meals in the order
  // they happened.
  std::vector<std::string> actions;
  RemoveListener listener;
};

TEST_F(BaseItemDropTest, TheDropTriesMouthFaceHeadBodyHandsSwallowThenGroundInThatOrder) {
  // PutHand and Hold are both hands. The first accepts an item with canPutHand to wear, the second
  // an item with canHold to hold.
  enum Role { Mouth, Face, Head, Body, PutHand, Hold, HoldRefuses, Destroyer };
  struct Case {
    const char* what;
    // Roles are created in this order on one spot. Several rows name the losing role first, such
    // as {Hold, Face} for the mask, so the order of creation cannot be what decides.
    std::vector<Role> present;
    std::function<void(scene::ItemData&)> kind;
    std::string first;  // the first offer or action; "ground" when nothing took it
    std::string outcome;
  };
  const std::vector<Case> cases = {
      {"food over a mouth and a hand is eaten", {Mouth, Hold},
       [](scene::ItemData& k) { k.canEat = k.canHold = true; }, "eat", "eaten"},
      {"a mask over a face and a hand goes to the face", {Hold, Face},
       [](scene::ItemData& k) { k.canPutFace = k.canHold = true; }, "face", "moves"},
      {"a hat over a head and a body goes to the head", {Body, Head},
       [](scene::ItemData& k) { k.canPutHead = k.canPutBody = true; }, "head", "moves"},
      {"a coat over a body and a hand goes to the body", {PutHand, Body},
       [](scene::ItemData& k) { k.canPutBody = k.canPutHand = true; }, "body", "moves"},
      {"a glove over a hand that takes it", {PutHand},
       [](scene::ItemData& k) { k.canPutHand = true; }, "puthand", "moves"},
      {"a cup over a destroyer and a hand is held", {Destroyer, Hold},
       [](scene::ItemData& k) { k.canHold = k.canDestroy = true; }, "hold", "moves"},
      {"food with no mouth near is held", {Hold},
       [](scene::ItemData& k) { k.canEat = k.canHold = true; }, "hold", "moves"},
      {"a refused hold falls through to the ground", {HoldRefuses},
       [](scene::ItemData& k) { k.canHold = true; }, "refuser", "ground"},
      {"rubbish over a destroyer is swallowed", {Destroyer},
       [](scene::ItemData& k) { k.canDestroy = true; }, "swallow", "swallowed"},
      {"an item that fits nothing falls to the ground", {Face, Mouth, Destroyer},
       [](scene::ItemData&) {}, "ground", "ground"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    actions.clear();
    listener.removed.clear();
    log.lines.clear();
    std::vector<BaseItem*> made;
    for (Role role : c.present) {
      Partner* p = nullptr;
      switch (role) {
        case Mouth:
          p = Owner("mouth", Part::Mouth);
          p->eats = true;
          break;
        case Face:
          p = Owner("face", Part::Face);
          p->wears = true;
          break;
        case Head:
          p = Owner("head", Part::Head);
          p->wears = true;
          break;
        case Body:
          p = Owner("body", Part::Body);
          p->wears = true;
          break;
        case PutHand:
          p = Owner("puthand", Part::LeftHand);
          p->wears = true;
          break;
        case Hold:
          p = Owner("hold", Part::RightHand);
          break;
        case HoldRefuses:
          // Records "refuser" but returns null, so the first action is the offer and the outcome
          // is still the ground.
          p = Owner("refuser", Part::RightHand, 0.0f, false);
          break;
        case Destroyer:
          // The bin has no part and no action list: it is met as an item, so swallowing leaves the
          // actions empty.
          p = Place<Partner>(MakeKind("bin"), 0.0f, 0.0f);
          p->destroys = true;
          break;
      }
      made.push_back(p);
    }
    auto kind = MakeKind("thing", [&](scene::ItemData& k) {
      k.canDrag = true;
      // A different x for each place shows which offset the drop used: a move ending at 0.2 can
      // only be the head's.
      k.putFaceX = 0.1f;
      k.putHeadX = 0.2f;
      k.putBodyX = 0.3f;
      k.putHandX = 0.4f;
      k.holdX = 0.5f;
      // Applied last, so the case's own flags decide where the item fits.
      c.kind(k);
    });
    BaseItem* thing = Place(kind, 5.0f, 0.0f);
    // The thing may be destroyed while the frames below run, so the clean-up tests this reference
    // instead of trusting the raw pointer.
    engine::Ref<BaseItem> thingRef(thing);
    DragTo(thing, 0.0f, 0.0f);
    Up();
    if (c.first == "swallow" || c.first == "ground") {
      EXPECT_TRUE(actions.empty());
    } else {
      ASSERT_FALSE(actions.empty());
      EXPECT_EQ(actions[0], c.first);
    }
    if (c.outcome == "eaten") {
      // The removal is asked for as soon as the finger lifts, before any further frame; a
      // swallowed item has its animation first.
      EXPECT_EQ(listener.removed, std::vector<uint32_t>{thing->archiveData->index});
    } else if (c.outcome == "moves") {
      // The place has accepted the item, which now moves to an end point local to its new parent
      // and carrying that place's offset.
      EXPECT_EQ(thing->moveAnimType, BaseItem::MoveAnimType::MoveToLocalPoint);
      const float x = c.first == "face" ? 0.1f : c.first == "head" ? 0.2f : c.first == "body" ? 0.3f
                    : c.first == "puthand" ? 0.4f : 0.5f;
      EXPECT_NEAR(thing->moveEndPoint.x, x, 1e-6f);
      EXPECT_TRUE(thing->moveToTrans);
    } else if (c.outcome == "swallowed") {
      EXPECT_TRUE(thing->isDestroy);
    } else {
      // No ground is laid in this test, so this line shows that the decision got as far as the
      // ground search.
      EXPECT_TRUE(log.Contains("物品未找到可以放置的地表thing"));
      EXPECT_FALSE(thing->isDestroy);
      EXPECT_TRUE(listener.removed.empty());
    }
    // Gives moves and swallows time to finish before the items are cleared for the next case.
    Frames(30);
    for (BaseItem* p : made) p->DestroySelf();
    if (thingRef) thingRef->DestroySelf();
    Frames(1);
  }
}

TEST_F(BaseItemDropTest, AHandPartTakesTheItemInFrontOfEverythingAndHearsItLeaveOnce) {
  auto* doll = Place<Partner>(MakeKind("doll", [](scene::ItemData& k) { k.scriptType = 1; }), 0.0f, 0.0f);
  doll->archiveData->mapId = 3;
  // Declared before the handler is made, because the handler captures it by reference and needs
  // the finished part when the drop calls it.
  ItemComponentTrigger* hand = nullptr;
  hand = AddPart(doll, Part::RightHand, "hand", [&](BaseItem* item, ItemComponentTrigger*) -> engine::Node* {
    // Attaching to a hand does not move the node, so the handler hangs the item on the hand itself
    // and then makes the item link. It returns null if the link is refused.
    item->SetParent(hand->GetNode());
    return doll->AttachItem(item, items::DepthType::Front, BaseItem::AttachType::RightHandTake, false)
               ? hand->GetNode()
               : nullptr;
  });
  BaseItem* cup = Place(MakeKind("cup", [](scene::ItemData& k) {
                          k.canDrag = k.canHold = true;
                          k.holdX = 0.2f;
                          k.holdY = -0.1f;
                        }),
                        4.0f, 0.0f);
  DragTo(cup, 0.0f, 0.0f);
  EXPECT_EQ(partCalls, std::vector<std::string>{"enter hand"});
  Up();
  EXPECT_EQ(cup->parentItem.Get(), doll);
  EXPECT_EQ(cup->attachType, BaseItem::AttachType::RightHandTake);
  EXPECT_EQ(cup->GetNode()->GetParent(), hand->GetNode());
  // The node hangs on the hand, but depth is linked to the whole doll.
  EXPECT_EQ(cup->depthSystem->parentNode.Get(), doll->depthSystem.get());
  EXPECT_TRUE(cup->depthSystem->isForceFront);
  EXPECT_EQ(cup->archiveData->mapId, 3);
  EXPECT_EQ(cup->moveAnimType, BaseItem::MoveAnimType::MoveToLocalPoint);
  EXPECT_NEAR(cup->moveEndPoint.x, 0.2f, 1e-6f);
  EXPECT_NEAR(cup->moveEndPoint.y, -0.1f, 1e-6f);
  // Told once, at touch up, after the decision.
  EXPECT_EQ(partCalls, (std::vector<std::string>{"enter hand", "exit hand"}));
  // The child follows its holder.
  const engine::Vector3 before = cup->GetPosition();
  doll->SetPosition(1.0f, 0.0f, 0.0f);
  EXPECT_NEAR(cup->GetPosition().x, before.x + 1.0f, EPS);
}

TEST_F(BaseItemDropTest, AHandNeverTakesTheChairItsOwnerSitsOn) {
  auto* chair = Place(MakeKind("chair", [](scene::ItemData& k) {
                        k.canDrag = k.canHold = true;
                        k.canSit = true;
                      }),
                      4.0f, 0.0f);
  Partner* sitter = Owner("hold", Part::RightHand, 4.0f);
  // Makes the owner of the hand a child of the chair, so holding the chair would hang it below its
  // own child.
  chair->AttachItem(sitter, items::DepthType::Front, BaseItem::AttachType::Wear, false);
  DragTo(chair, 0.0f, 0.0f);
  Up();
  // The hand records any offer, even one it refuses, so an empty list proves that it was not asked
  // at all.
  EXPECT_TRUE(actions.empty());
  EXPECT_TRUE(log.Contains("物品未找到可以放置的地表chair"));
}

TEST_F(BaseItemDropTest, ADestroyerSwallowsWithAJumpAndShrinkThenAsksForTheItemsRemoval) {
  ModelSpec binModel;
  binModel.children = {"DestroyPoint"};
  auto* bin = Place<Partner>(MakeKind("bin"), 0.0f, 0.0f, binModel);
  bin->destroys = true;
  engine::Node* mouth = bin->model->FindChild("DestroyPoint");
  mouth->SetLocalPosition({0.25f, 0.5f, 0.0f});
  BaseItem* peel = Place(MakeKind("peel", [](scene::ItemData& k) { k.canDrag = k.canDestroy = true; }), 3.0f, 0.0f);
  DragTo(peel, 0.2f, 0.1f);
  // Where the jump aims when the finger lifts.
  const engine::Vector3 end = mouth->GetPosition() + engine::Vector3(0.0f, 0.0f, -0.001f);
  Up();
  // Marked and attached at the moment of the drop, while the request for removal waits for the
  // animation: none after 15 frames, exactly one after 25.
  EXPECT_TRUE(peel->isDestroy);
  EXPECT_EQ(peel->parentItem.Get(), bin);
  EXPECT_EQ(peel->attachType, BaseItem::AttachType::Place);
  EXPECT_EQ(peel->depthSystem->depthType, items::DepthType::Front);
  Frames(15);
  EXPECT_TRUE(listener.removed.empty());
  Frames(10);
  EXPECT_NEAR(peel->GetPosition().x, end.x, 1e-4f);
  EXPECT_NEAR(peel->GetPosition().y, end.y, 1e-4f);
  EXPECT_NEAR(peel->GetPosition().z, end.z, 1e-4f);
  // Shrunk to a fifth of its size at the end of the jump, not to zero.
  EXPECT_NEAR(peel->GetLocalScale().x, 0.2f, 1e-5f);
  EXPECT_NEAR(peel->GetLocalScale().y, 0.2f, 1e-5f);
  EXPECT_EQ(listener.removed, std::vector<uint32_t>{peel->archiveData->index});
  EXPECT_EQ(bin->shakes, 1);
  EXPECT_TRUE(Played("sound_destroy_1"));
}

TEST_F(BaseItemDropTest, AnItemCarryingSomethingThatMustNotBeDestroyedIsNeverSwallowed) {
  auto* bin = Place<Partner>(MakeKind("bin"), 0.0f, 0.0f);
  bin->destroys = true;
  BaseItem* bag = Place(MakeKind("bag", [](scene::ItemData& k) { k.canDrag = k.canDestroy = true; }), 3.0f, 0.0f);
  ModelSpec noCollider;
  // Without a collider the key makes no contacts of its own, so the drop is decided by what the
  // bag touches.
  noCollider.collider = false;
  BaseItem* key = Place(MakeKind("key", [](scene::ItemData& k) { k.canDestroy = false; }), 3.0f, 0.0f, noCollider);
  key->SetParent(bag->model.Get());
  // The bag itself may be destroyed; the key it carries is what forbids it, so the check has to
  // look at attached children too.
  ASSERT_TRUE(bag->AttachItem(key, items::DepthType::Front, BaseItem::AttachType::Wear, false));
  DragTo(bag, 0.0f, 0.0f);
  Up();
  EXPECT_FALSE(bag->isDestroy);
  EXPECT_EQ(bag->parentItem.Get(), nullptr);
  Frames(30);
  EXPECT_TRUE(listener.removed.empty());
  // Full scale after 30 frames shows that the shrink never started.
  EXPECT_NEAR(bag->GetLocalScale().x, 1.0f, 1e-5f);
}

TEST_F(BaseItemDropTest, ContactsAreTriedForcedFrontFirstThenNearestFirst) {
  struct Entry {
    // The smaller z is nearer the viewer and is tried earlier, unless a forced-front flag decides
    // first.
    float z;
    bool forceFront;
    bool viaParent;  // the flag is on the item's parent
    bool gone;
  };
  struct Case {
    const char* what;
    std::vector<Entry> entries;
    std::vector<int> expected;  // indexes of `entries` in the sorted order
  };
  // In the first row the depths 0.5, 0.1 and 0.3 sort to indexes 1, 2, 0. In the last, 0.1 stays
  // behind 0.5 although it is nearer, because the gone entry stands between them.
  const std::vector<Case> cases = {
      {"nearest first", {{0.5f, false, false, false}, {0.1f, false, false, false}, {0.3f, false, false, false}},
       {1, 2, 0}},
      {"a forced-front item wins though farther", {{0.1f, false, false, false}, {0.5f, true, false, false}}, {1, 0}},
      {"the flag of an ancestor counts", {{0.1f, false, false, false}, {0.9f, false, true, false}}, {1, 0}},
      {"two forced-front items: nearest first", {{0.6f, true, false, false}, {0.2f, true, false, false}}, {1, 0}},
      {"nothing moves across a gone entry",
       {{0.5f, false, false, false}, {0.0f, false, false, true}, {0.1f, false, false, false}},
       {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<ColliderData> list;
    std::vector<engine::Ref<BaseItem>> made;
    for (const Entry& e : c.entries) {
      BaseItem* item = Place(MakeKind("box", [&](scene::ItemData& k) { k.collForceFront = e.forceFront; }), 0.0f, 0.0f);
      if (e.viaParent) {
        BaseItem* shelf = Place(MakeKind("shelf", [](scene::ItemData& k) { k.collForceFront = true; }), 0.0f, 0.0f);
        item->SetParent(shelf->model.Get());
        // The flag is looked up along the item links, so the item has to be attached to the shelf;
        // the shelf itself is not put in the list.
        shelf->AttachItem(item, items::DepthType::Front, BaseItem::AttachType::Wear, false);
        made.push_back(shelf);
      }
      // Sets the world z after any attaching, so the entry's depth holds whatever the item hangs
      // on.
      item->GetNode()->SetPosition({0.0f, 0.0f, e.z});
      list.emplace_back(item->coll.Get(), item);
      made.push_back(item);
    }
    for (size_t i = 0; i < c.entries.size(); ++i) {
      // Destroys at once, with no frame in between, so the sort meets an entry whose item is
      // already gone. The entry itself stays in the list.
      if (c.entries[i].gone) engine::Object::DestroyImmediate(list[i].item->GetNode());
    }
    // The expected indexes refer to this copy, since the sort reorders the list in place.
    std::vector<ColliderData> before = list;
    BaseItem* sorter = Place(MakeKind("sorter"), 0.0f, 0.0f);
    sorter->SortCollList(list);
    ASSERT_EQ(list.size(), c.expected.size());
    for (size_t i = 0; i < list.size(); ++i) {
      EXPECT_EQ(list[i].coll.Get(), before[static_cast<size_t>(c.expected[i])].coll.Get()) << i;
    }
    for (const engine::Ref<BaseItem>& m : made) {
      if (m) m->DestroySelf();
    }
    sorter->DestroySelf();
    Frames(1);
  }
}

TEST_F(BaseItemDropTest, AClassHookPacksTheItemIntoAContainerThatHasRoom) {
  // Room for one item, so the same box accepts the first block and turns the second away.
  auto box = MakeKind("toybox", [](scene::ItemData& k) { k.placeAmount = 1; });
  BaseItem* chest = Place(box, 0.0f, 0.0f);
  chest->archiveData->layer = 0;
  chest->archiveData->mapId = 2;
  auto toyKind = MakeKind("block", [](scene::ItemData& k) { k.canDrag = true; });
  auto* first = Place<PackingItem>(toyKind, 3.0f, 0.0f);
  DragTo(first, 0.1f, 0.0f);
  Up();
  EXPECT_EQ(first->parentItem.Get(), chest);
  EXPECT_EQ(first->attachType, BaseItem::AttachType::Pack);
  EXPECT_EQ(first->GetNode()->GetParent(), chest->model.Get());
  EXPECT_EQ(first->depthSystem->depthType, items::DepthType::Behind);
  EXPECT_EQ(first->archiveData->mapId, 2);
  // Packing keeps the block where it was dropped, at x 0.1. That offset is why moving the box to x
  // 2 later takes the block to 2.1.
  EXPECT_NEAR(first->GetPosition().x, 0.1f, EPS);
  // Full now: the second block is left on the ground search.
  auto* second = Place<PackingItem>(toyKind, 3.0f, 0.0f);
  log.lines.clear();
  DragTo(second, 0.0f, 0.0f);
  Up();
  EXPECT_EQ(second->parentItem.Get(), nullptr);
  EXPECT_TRUE(log.Contains("物品未找到可以放置的地表block"));
  // The packed block rides with the box.
  chest->SetPosition(2.0f, 1.0f, 0.0f);
  EXPECT_NEAR(first->GetPosition().x, 2.1f, EPS);
  EXPECT_NEAR(first->GetPosition().y, 1.0f, EPS);
  // Picking it up again takes it out.
  DragTo(first, 5.0f, 0.0f);
  // The block leaves the box when the drag begins, before the finger lifts.
  EXPECT_EQ(first->parentItem.Get(), nullptr);
  EXPECT_TRUE(chest->childItems.empty());
  EXPECT_EQ(first->attachType, BaseItem::AttachType::None);
  Up();
}

TEST_F(BaseItemDropTest, AMatchingComposeRowEndsTheDecisionEvenWhenTheSceneCannotMakeTheNewKind) {
  struct Case {
    const char* what;
    std::string id1, id2;
    bool otherHeld;  // the other item hangs on a parent
    bool ends;
  };
  const Case cases[] = {
      {"this kind first", "flour", "water", false, true},
      {"this kind second", "water", "flour", false, true},
      {"a row for other kinds", "flour", "milk", false, false},
      {"the other item is not free", "flour", "water", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    listener.removed.clear();
    log.lines.clear();
    // The item lying there is "water" and the dragged one "flour" in all cases; the row's two ids
    // change places to show that their order does not matter.
    BaseItem* bowl = Place(MakeKind("water"), 0.0f, 0.0f);
    engine::Ref<BaseItem> bowlRef(bowl);
    BaseItem* shelf = nullptr;
    if (c.otherHeld) {
      shelf = Place(MakeKind("shelf"), 0.0f, 0.0f);
      // Hanging on the shelf means the bowl is not free, so a row that names both kinds still does
      // not apply.
      shelf->AttachItem(bowl, items::DepthType::Front, BaseItem::AttachType::Wear, false);
    }
    auto row = std::make_shared<scene::ComposeData>();
    row->id1 = c.id1;
    row->id2 = c.id2;
    // No configuration row: the scene makes nothing.
    row->id3 = "no_such_dough";
    BaseItem* flour = Place(MakeKind("flour", [&](scene::ItemData& k) {
                              k.canDrag = true;
                              // The row is given to the dragged kind alone; the water's kind has
                              // none.
                              k.composeData = {row};
                            }),
                            4.0f, 0.0f);
    DragTo(flour, 0.0f, 0.0f);
    Up();
    // A matching row ends the decision before the ground search, so its log line must not appear;
    // otherwise the flour goes on to that search.
    EXPECT_EQ(log.Contains("物品未找到可以放置的地表flour"), !c.ends);
    // Nothing new was made, so neither ingredient may be used up: no removal is asked for and the
    // bowl is still there.
    EXPECT_TRUE(listener.removed.empty());
    EXPECT_NEAR(flour->GetPosition().x, 0.0f, EPS);
    ASSERT_TRUE(bowlRef);
    flour->DestroySelf();
    bowl->DestroySelf();
    if (shelf) shelf->DestroySelf();
    Frames(1);
  }
}

TEST_F(BaseItemDropTest, AnItemDestroyedDuringItsOwnDragEndsTheDragCleanly) {
  Partner* doll = Owner("hand", Part::RightHand);
  BaseItem* cup = Place(MakeKind("cup", [](scene::ItemData& k) {
                          k.canDrag = k.canHold = true;
                          k.dragSound = {"sound_water"};
                        }),
                        4.0f, 0.0f);
  DragTo(cup, 0.0f, 0.0f);
  ASSERT_EQ(partCalls, std::vector<std::string>{"enter hand"});
  // The drag sound must be running first, or the later check that its player is gone would prove
  // nothing.
  ASSERT_TRUE(cup->audioPlayer);
  engine::Ref<BaseItem> held(cup);
  // The scene removes it while the finger is still down.
  cup->DestroySelf();
  // Destroying ends the drag at once: the flag is cleared, the sound let go and the hand told that
  // the item left, all before a frame passes. The raw pointer can still be read until then.
  EXPECT_FALSE(cup->isDrag);
  EXPECT_FALSE(cup->audioPlayer);
  EXPECT_EQ(partCalls, (std::vector<std::string>{"enter hand", "exit hand"}));
  // The finger goes on moving and later lifts after the cup is gone; neither may reach the old
  // item or start a drop.
  Move(1.0f, 1.0f);
  Frames(2);
  EXPECT_FALSE(held);
  Up();
  EXPECT_TRUE(actions.empty());
  // Still two calls: lifting the finger must not tell the hand a second time that the item left.
  EXPECT_EQ(partCalls.size(), 2u);
  EXPECT_TRUE(doll->childItems.empty());
}

TEST_F(BaseItemDropTest, AnItemDestroyedByItsOwnDropEndsTheDropCleanly) {
  Partner* kid = Owner("mouth", Part::Mouth);
  kid->eats = true;
  // The cake is destroyed inside EatThings, so the rest of the touch-up works on an item already
  // marked for destruction.
  kid->destroyWhatItEats = true;
  BaseItem* cake = Place(MakeKind("cake", [](scene::ItemData& k) {
                           k.canDrag = k.canEat = true;
                           k.dragSound = {"sound_water"};
                         }),
                         4.0f, 0.0f);
  engine::Ref<BaseItem> held(cake);
  DragTo(cake, 0.0f, 0.0f);
  Up();
  EXPECT_EQ(actions, std::vector<std::string>{"eat"});
  // The mouth still hears that the item left, once, although the item was destroyed during the
  // drop.
  EXPECT_EQ(partCalls, (std::vector<std::string>{"enter mouth", "exit mouth"}));
  // Read before the next frame, while the destroyed cake's memory still exists; after that frame
  // the reference is empty.
  EXPECT_FALSE(cake->isDrag);
  EXPECT_FALSE(cake->audioPlayer);
  Frames(1);
  EXPECT_FALSE(held);
}

TEST_F(BaseItemDropTest, AContactDestroyedDuringTheDragIsSkipped) {
  Partner* doll = Owner("hold", Part::RightHand);
  BaseItem* cup = Place(MakeKind("cup", [](scene::ItemData& k) { k.canDrag = k.canHold = true; }), 4.0f, 0.0f);
  DragTo(cup, 0.0f, 0.0f);
  ASSERT_EQ(cup->itemCompColls.size(), 1u);
  doll->DestroySelf();
  // Completes the destruction, so the contact gathered during the drag now refers to a hand that
  // no longer exists.
  Frames(1);
  log.lines.clear();
  Up();
  EXPECT_TRUE(actions.empty());
  EXPECT_EQ(cup->parentItem.Get(), nullptr);
  // The dead contact is passed over and the decision goes on to the ground search; the log was
  // cleared just before the lift, so this line belongs to this drop.
  EXPECT_TRUE(log.Contains("物品未找到可以放置的地表cup"));
  // Lifting the finger empties the contact list, so nothing stale is carried into the next drag.
  EXPECT_TRUE(cup->itemCompColls.empty());
}

}  // namespace
