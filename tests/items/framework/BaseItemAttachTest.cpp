// Attachment: where each attach type puts the child, the depth sides, refused parents,
// release, the rest angle, the remembered character link and the kept-child records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Node.h"
#include "tests/items/framework/TouchTestSupport.h"

namespace {

using items::BaseItem;
using items::DepthType;
using itemtest::MakeKind;
using itemtest::ModelSpec;
using AT = BaseItem::AttachType;

constexpr float EPS = 1e-4f;
constexpr int32_t CHARACTER = core::ItemScriptTypeConst::CHARACTER;

class BaseItemAttachTest : public itemtest::TouchTest {
 protected:
  // A parent with every named point, its points away from its model's origin.
  BaseItem* Furniture(const std::string& id, const std::function<void(scene::ItemData&)>& edit = {}) {
    ModelSpec spec;
    spec.children = {"SitPoint", "LiePoint", "Platform/Point"};
    BaseItem* item = Place(MakeKind(id, [&](scene::ItemData& k) {
                             k.canPlaceTypes = {6666};
                             // Runs after the default place types are set, so a case can replace
                             // them as well as change other fields.
                             if (edit) edit(k);
                           }),
                           0.0f, 0.0f, spec);
    // The three offsets all differ, so hanging a child on the wrong point also puts it at a
    // different world position. "Point" itself stays at the origin of "Platform".
    item->model->FindChild("SitPoint")->SetLocalPosition({0.1f, 0.2f, 0.0f});
    item->model->FindChild("LiePoint")->SetLocalPosition({0.3f, 0.4f, 0.0f});
    item->model->FindChild("Platform")->SetLocalPosition({0.5f, 0.6f, 0.0f});
    return item;
  }
  // Starts at (2, 3) by default while the furniture stands at the origin, so a child pulled onto
  // its parent by mistake is noticed.
  BaseItem* Child(bool character, float x = 2.0f, float y = 3.0f) {
    BaseItem* item = Place(MakeKind(character ? "kid" : "toy", [&](scene::ItemData& k) {
                             // The script type is what makes the item a character; the id "kid" is
                             // just a label.
                             if (character) k.scriptType = CHARACTER;
                           }),
                           x, y);
    return item;
  }
};

TEST_F(BaseItemAttachTest, EachAttachTypePlacesTheChildWhereItsParentSays) {
  struct Case {
    AT type;
    bool character;
    int32_t parentType;  // the parent kind's type
    int32_t sitType;
    // False for the lying types with a child that is not a character; AttachItem must then return
    // false and change nothing.
    bool ok;
    const char* under;  // name of the node the child hangs under; "" = not moved
    // True when attaching also sets the child's local position to (localX, localY). When false,
    // the child must keep its world position.
    bool movesLocal;
    float localX, localY;
  };
  // The same attach type can give different results. PlacePoint puts the child at (0, 0) of
  // "Point", but at y -0.68 when the parent's type is 3. A character sitting with sitType 1 goes
  // to y -0.852 of "SitPoint", while with sitType 2 it hangs under "Model" and keeps its place.
  const std::vector<Case> cases = {
      {AT::None, false, 0, 0, true, "", false, 0, 0},
      {AT::Place, false, 0, 0, true, "Platform", false, 0, 0},
      {AT::PlacePoint, false, 0, 0, true, "Point", true, 0.0f, 0.0f},
      {AT::PlacePoint, false, 3, 0, true, "Point", true, 0.0f, -0.68f},
      {AT::LeftHandTake, false, 0, 0, true, "", false, 0, 0},
      {AT::RightHandTake, false, 0, 0, true, "", false, 0, 0},
      {AT::Sit, true, 0, 1, true, "SitPoint", true, 0.0f, -0.852f},
      {AT::Sit, false, 0, 3, true, "SitPoint", true, 0.0f, 0.0f},
      {AT::Sit, true, 0, 2, true, "Model", false, 0, 0},
      {AT::LieLeft, true, 0, 0, true, "LiePoint", true, 0.0f, 0.0f},
      {AT::LieRight, true, 0, 0, true, "LiePoint", true, 0.0f, 0.0f},
      {AT::LieCenter, true, 0, 0, true, "LiePoint", true, 0.0f, 0.0f},
      {AT::LieLeft, false, 0, 0, false, "", false, 0, 0},
      {AT::LieCenter, false, 0, 0, false, "", false, 0, 0},
      {AT::PutHead, false, 0, 0, true, "", false, 0, 0},
      {AT::PutFace, false, 0, 0, true, "", false, 0, 0},
      {AT::PutBody, false, 0, 0, true, "", false, 0, 0},
      {AT::Wear, false, 0, 0, true, "", false, 0, 0},
      {AT::StackUp, false, 0, 0, true, "", false, 0, 0},
      {AT::Pack, false, 0, 0, true, "Model", false, 0, 0},
      {AT::PutLeftHand, false, 0, 0, true, "", false, 0, 0},
      {AT::PutRightHand, false, 0, 0, true, "", false, 0, 0},
      {AT::PutLeftLeg, false, 0, 0, true, "", false, 0, 0},
      {AT::PutRightLeg, false, 0, 0, true, "", false, 0, 0},
      {AT::LieLeftPlace, false, 0, 0, true, "Platform", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "attach type " << static_cast<int32_t>(c.type) << " character "
                                    << c.character << " sitType " << c.sitType);
    BaseItem* parent = Furniture("bed", [&](scene::ItemData& k) {
      k.type = c.parentType;
      k.sitType = c.sitType;
    });
    // A mark that the child has to take over on joining; the check of its record's map id below
    // looks for it.
    parent->archiveData->mapId = 4;
    BaseItem* child = Child(c.character);
    // The old parent node and the world position are read before attaching, since a successful
    // attach may change both.
    engine::Node* before = child->GetNode()->GetParent();
    const engine::Vector3 world = child->GetPosition();
    EXPECT_EQ(parent->AttachItem(child, DepthType::Ahead, c.type, true), c.ok);
    // A refusal may leave nothing half done: the item link, the node's parent, the child list and
    // the attach type all stay as they were.
    if (!c.ok) {
      EXPECT_EQ(child->parentItem.Get(), nullptr);
      EXPECT_EQ(child->GetNode()->GetParent(), before);
      EXPECT_TRUE(parent->childItems.empty());
      EXPECT_EQ(child->attachType, AT::None);
    } else {
      EXPECT_EQ(child->parentItem.Get(), parent);
      EXPECT_EQ(child->attachType, c.type);
      EXPECT_EQ(child->archiveData->mapId, 4);
      ASSERT_EQ(parent->childItems.size(), 1u);
      // The item link and the node tree are separate. For a hand or worn type the child gets
      // parentItem set, yet its node stays under the node it had before.
      if (std::string(c.under).empty()) {
        EXPECT_EQ(child->GetNode()->GetParent(), before);
      } else {
        EXPECT_EQ(child->GetNode()->GetParent()->GetName(), c.under);
      }
      if (c.movesLocal) {
        EXPECT_NEAR(child->GetLocalPosition().x, c.localX, EPS);
        EXPECT_NEAR(child->GetLocalPosition().y, c.localY, EPS);
      } else {
        // Re-parenting keeps the world position.
        EXPECT_NEAR(child->GetPosition().x, world.x, EPS);
        EXPECT_NEAR(child->GetPosition().y, world.y, EPS);
      }
    }
    // Clears both items before the next case. Destruction is completed by running a frame, hence
    // the step after it.
    child->DestroySelf();
    parent->DestroySelf();
    Frames(1);
  }
}

TEST_F(BaseItemAttachTest, TheDepthSideIsTheOneAskedAndHeldItemsAreForcedFront) {
  struct Case {
    DepthType side;
    AT type;
    // Expected for the two hand types; worn, placed, packed and body items keep their plain side.
    bool forceFront;
  };
  const Case cases[] = {
      {DepthType::Front, AT::Wear, false},         {DepthType::Ahead, AT::Place, false},
      {DepthType::Behind, AT::Pack, false},        {DepthType::Back, AT::PutBody, false},
      {DepthType::Front, AT::LeftHandTake, true},  {DepthType::Front, AT::RightHandTake, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int32_t>(c.side));
    BaseItem* parent = Furniture("shelf");
    BaseItem* child = Child(false);
    ASSERT_TRUE(parent->AttachItem(child, c.side, c.type, false));
    // Attaching also links the depth systems, which form a tree of their own next to the item
    // links and the nodes.
    EXPECT_EQ(child->depthSystem->parentNode.Get(), parent->depthSystem.get());
    EXPECT_EQ(child->depthSystem->depthType, c.side);
    EXPECT_EQ(child->depthSystem->isForceFront, c.forceFront);
    // Sorting puts a front or ahead child nearer the viewer than its parent, a behind or
    // back child farther.
    sceneRoot->SortSelf(true);
    const bool nearer = c.side == DepthType::Front || c.side == DepthType::Ahead;
    // Smaller z is nearer. Front and Ahead need a strictly smaller z than the parent's; for Behind
    // and Back an equal z would also pass.
    EXPECT_EQ(child->GetPosition().z < parent->GetPosition().z, nearer);
    child->DestroySelf();
    parent->DestroySelf();
    Frames(1);
  }
}

TEST_F(BaseItemAttachTest, AnItemIsNeverAttachedToItselfOrBelowItsOwnChildren) {
  BaseItem* a = Child(false);
  BaseItem* b = Child(false);
  BaseItem* c = Child(false);
  // Builds the chain a, then b, then c, so that c is a grandchild of a and the loop check has to
  // look further than one level.
  ASSERT_TRUE(a->AttachItem(b, DepthType::Front, AT::Wear, false));
  ASSERT_TRUE(b->AttachItem(c, DepthType::Front, AT::Wear, false));
  EXPECT_FALSE(a->AttachItem(a, DepthType::Front, AT::Wear, false));
  // a has no parent, so only the loop check refuses this.
  EXPECT_FALSE(c->AttachItem(a, DepthType::Front, AT::Pack, false));
  EXPECT_FALSE(b->AttachItem(a, DepthType::Front, AT::Pack, false));
  EXPECT_EQ(a->parentItem.Get(), nullptr);
  // Counts descendants and not just direct children: b and c make 2.
  EXPECT_EQ(a->GetAllChilds().size(), 2u);
  EXPECT_TRUE(c->childItems.empty());
  EXPECT_TRUE(log.Contains("物件无法挂在自身或其子物件上"));
  // A damaged record that names the item's own child as the character carrying it.
  a->archiveData->putParentItemIndex = c->archiveData->index;
  a->archiveData->putParentItemAttachType = static_cast<int32_t>(AT::RightHandTake);
  // ResetState acts on the remembered link in the record, so it must refuse a loop just as a
  // direct attach does.
  a->ResetState();
  EXPECT_EQ(a->parentItem.Get(), nullptr);
  // The remembered index goes back to 0 although the attach was refused, so the bad link is not
  // tried again at the next reset.
  EXPECT_EQ(a->archiveData->putParentItemIndex, 0u);
  // Already attached: refused, unchanged; released first, it can go elsewhere.
  BaseItem* d = Child(false);
  EXPECT_FALSE(d->AttachItem(c, DepthType::Front, AT::Wear, false));
  EXPECT_EQ(c->parentItem.Get(), b);
  b->ReleaseAttachItem(c);
  EXPECT_TRUE(d->AttachItem(c, DepthType::Front, AT::Wear, false));
}

TEST_F(BaseItemAttachTest, ReleasingPutsTheChildOnTheMapLayerWhereItIs) {
  BaseItem* table = Furniture("table");
  table->archiveData->mapId = 5;
  BaseItem* cup = Child(false, 0.7f, 0.9f);
  ASSERT_TRUE(table->AttachItem(cup, DepthType::Ahead, AT::Place, false));
  table->SetPosition(1.0f, 0.0f, 0.0f);
  // Read after the table has moved, so the release has to keep the cup's present place and not the
  // one it had when it was attached.
  const engine::Vector3 world = cup->GetPosition();
  table->ReleaseAttachItem(cup);
  EXPECT_EQ(cup->parentItem.Get(), nullptr);
  EXPECT_EQ(cup->attachType, AT::None);
  EXPECT_TRUE(table->childItems.empty());
  EXPECT_EQ(cup->archiveData->layer, 0);
  // The cup's map id changes from the table's 5 to the map the scene now shows.
  EXPECT_EQ(cup->archiveData->mapId, scene::Scene::Instance().GetMapId());
  EXPECT_NEAR(cup->GetPosition().x, world.x, EPS);
  EXPECT_NEAR(cup->GetPosition().y, world.y, EPS);
  // The depth link must go with the item link, or the cup would still be sorted as part of the
  // table.
  EXPECT_NE(cup->depthSystem->parentNode.Get(), table->depthSystem.get());
  // Moving the table no longer moves the cup.
  table->SetPosition(3.0f, 0.0f, 0.0f);
  EXPECT_NEAR(cup->GetPosition().x, world.x, EPS);
  // ReleaseAllAttachItems lets go of every child, last first.
  BaseItem* a = Child(false);
  BaseItem* b = Child(false);
  table->AttachItem(a, DepthType::Front, AT::Wear, false);
  table->AttachItem(b, DepthType::Front, AT::Wear, false);
  table->ReleaseAllAttachItems();
  EXPECT_TRUE(table->childItems.empty());
  EXPECT_EQ(a->parentItem.Get(), nullptr);
  EXPECT_EQ(b->parentItem.Get(), nullptr);
}

TEST_F(BaseItemAttachTest, AChildJoiningAParentInWaterFloatsAtItsHeight) {
  BaseItem* boat = Furniture("boat");
  // The boat enters the water before the duck joins, so the duck's state and its height of 1.5
  // come from joining.
  boat->InWater(true, 1.5f, true);
  BaseItem* duck = Child(false);
  ASSERT_TRUE(boat->AttachItem(duck, DepthType::Front, AT::Place, false));
  EXPECT_TRUE(duck->inWater);
  EXPECT_EQ(duck->waterHeight, 1.5f);
}

TEST_F(BaseItemAttachTest, TheRestAngleFollowsStandingParentHandHeadFaceAndPlaceTypes) {
  struct Case {
    const char* what;
    bool forceStand;
    bool attached;
    AT type;
    bool clrChildAngle;
    std::vector<int32_t> parentPlaceTypes;
    int32_t expected;
  };
  // The rows also show what outranks what. The first has a parent that would force 90 and is held
  // in a hand, yet standing gives 0. In the third the parent's 90 beats the hold angle of 11.
  const std::vector<Case> cases = {
      {"standing whatever its parent", true, true, AT::RightHandTake, true, {}, 0},
      {"free: the normal angle", false, false, AT::None, false, {}, 5},
      {"the parent sets every child's angle", false, true, AT::RightHandTake, true, {}, 90},
      {"held in the left hand", false, true, AT::LeftHandTake, false, {}, 11},
      {"held in the right hand", false, true, AT::RightHandTake, false, {}, 11},
      {"on a head", false, true, AT::PutHead, false, {}, 22},
      {"on a face", false, true, AT::PutFace, false, {}, 33},
      {"in a hand slot", false, true, AT::PutRightHand, false, {}, 44},
      {"on a parent of a listed place type", false, true, AT::Place, false, {1, 7}, 70},
      {"the first listed type wins", false, true, AT::Place, false, {7, 4}, 40},
      {"on a parent of another place type", false, true, AT::Place, false, {9}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BaseItem* parent = Place(MakeKind("holder", [&](scene::ItemData& k) {
                               k.clrChildAngle = c.clrChildAngle;
                               // Set in all the cases, so the rows with clrChildAngle false also
                               // prove that the parent's angle is then ignored.
                               k.childAngle = 90;
                               k.canPlaceTypes = c.parentPlaceTypes;
                             }),
                             0.0f, 0.0f);
    BaseItem* item = Place(MakeKind("spoon", [](scene::ItemData& k) {
                             k.normalAngle = 5;
                             k.holdAngle = 11;
                             k.putHeadAngle = 22;
                             k.putFaceAngle = 33;
                             k.putHandAngle = 44;
                             // Paired by index with the angles below: place type 4 gives 40 and 7
                             // gives 70. The item's own order decides, so a parent listing {7, 4}
                             // gives 40, while {1, 7} skips 1 and gives 70. A parent with just 9
                             // matches nothing, which leaves the normal angle 5.
                             k.parentAngleTyes = {4, 7};
                             k.parentAngles = {40, 70};
                           }),
                           0.0f, 0.0f);
    item->forceStand = c.forceStand;
    if (c.attached) {
      ASSERT_TRUE(parent->AttachItem(item, DepthType::Front, c.type, false));
    }
    EXPECT_EQ(item->CalculateAngle(), c.expected);
    // CalculateAngle returns the value; ResetAngle writes it to the node as the local z rotation,
    // which is what the next check reads.
    item->ResetAngle();
    EXPECT_NEAR(item->GetLocalRotation().z, static_cast<float>(c.expected), 1e-3f);
    item->DestroySelf();
    parent->DestroySelf();
    Frames(1);
  }
}

TEST_F(BaseItemAttachTest, AKeyACharacterMayNotCarryAwayIsTakenBackIntoTheSameHandNextVisit) {
  BaseItem* kid = Place(MakeKind("kid", [](scene::ItemData& k) { k.scriptType = CHARACTER; }), 0.0f, 0.0f);
  BaseItem* key = Place(MakeKind("key", [](scene::ItemData& k) { k.dontPutOtherScene = true; }), 0.0f, 0.0f);
  // A hand attach leaves the node where it is, so the key is hung under the character's model
  // separately.
  key->SetParent(kid->model.Get());
  ASSERT_TRUE(kid->AttachItem(key, DepthType::Ahead, AT::RightHandTake, false));
  // Lets go of the key and writes the holder's index, the attach type and the depth side into the
  // record, so that a later reset can rebuild the same link.
  key->CheckCanPutOtherScene();
  EXPECT_EQ(key->parentItem.Get(), nullptr);
  EXPECT_EQ(key->archiveData->putParentItemIndex, kid->archiveData->index);
  EXPECT_EQ(key->archiveData->putParentItemAttachType, static_cast<int32_t>(AT::RightHandTake));
  EXPECT_EQ(key->archiveData->putParentItemDepthType, static_cast<int32_t>(DepthType::Ahead));
  nlohmann::ordered_json saved;
  key->PackData(saved);
  // The link is saved under "69", "70" and "71". The defaults 0 and -1 differ from the expected
  // values, so an unwritten entry fails.
  EXPECT_EQ(saved.value("69", 0u), kid->archiveData->index);
  EXPECT_EQ(saved.value("70", -1), static_cast<int32_t>(AT::RightHandTake));
  EXPECT_EQ(saved.value("71", -1), static_cast<int32_t>(DepthType::Ahead));

  // Uses the remembered link up: the key is attached again with the same type and side, and the
  // index and type in the record return to 0.
  key->ResetState();
  EXPECT_EQ(key->parentItem.Get(), kid);
  EXPECT_EQ(key->attachType, AT::RightHandTake);
  EXPECT_EQ(key->depthSystem->depthType, DepthType::Ahead);
  EXPECT_EQ(key->archiveData->putParentItemIndex, 0u);
  EXPECT_EQ(key->archiveData->putParentItemAttachType, 0);
  nlohmann::ordered_json again;
  key->PackData(again);
  // An index of 0 is left out of the saved record instead of being written as 0.
  EXPECT_FALSE(again.contains("69"));

  // A character in the storage box does not take it back; the link is forgotten.
  key->CheckCanPutOtherScene();
  // Set after the key has been released and has remembered its holder, so the refusal comes from
  // the layer found at reset time.
  kid->archiveData->layer = 9;
  key->ResetState();
  EXPECT_EQ(key->parentItem.Get(), nullptr);
  EXPECT_EQ(key->archiveData->putParentItemIndex, 0u);

  // An item on something that is not a character stays put.
  BaseItem* hook = Place(MakeKind("hook"), 0.0f, 0.0f);
  hook->AttachItem(key, DepthType::Front, AT::PlacePoint, false);
  key->CheckCanPutOtherScene();
  EXPECT_EQ(key->parentItem.Get(), hook);
  EXPECT_EQ(key->archiveData->putParentItemIndex, 0u);
}

TEST_F(BaseItemAttachTest, ACharacterPutIntoTheStorageBoxLeavesWhatMayNotTravel) {
  BaseItem* box = Place(MakeKind("storage"), 0.0f, 0.0f);
  box->archiveData->layer = 9;
  BaseItem* kid = Place(MakeKind("kid", [](scene::ItemData& k) { k.scriptType = CHARACTER; }), 0.0f, 0.0f);
  BaseItem* key = Place(MakeKind("key", [](scene::ItemData& k) { k.dontPutOtherScene = true; }), 0.0f, 0.0f);
  BaseItem* hat = Place(MakeKind("hat"), 0.0f, 0.0f);
  kid->AttachItem(key, DepthType::Front, AT::LeftHandTake, false);
  kid->AttachItem(hat, DepthType::Front, AT::PutHead, false);
  // Packing the character drops the key by itself; the test makes no call to
  // CheckCanPutOtherScene.
  ASSERT_TRUE(box->AttachItem(kid, DepthType::Front, AT::Pack, false));
  EXPECT_EQ(key->parentItem.Get(), nullptr);
  // Unlike a change of scene, this release remembers no holder, so a later reset does not bring
  // the key back to the character.
  EXPECT_EQ(key->archiveData->putParentItemIndex, 0u);
  EXPECT_EQ(hat->parentItem.Get(), kid);
  // The hat stays on, so the storage layer has to be passed down from the box through the
  // character to what it wears.
  EXPECT_EQ(hat->archiveData->layer, 9);
}

TEST_F(BaseItemAttachTest, ResetStatePutsTheItemAtItsRememberedPlace) {
  BaseItem* shelf = Furniture("shelf");
  BaseItem* vase = Child(false);
  shelf->AttachItem(vase, DepthType::Front, AT::Place, false);
  // Moves the shelf off the origin so local and world coordinates differ. placeX and placeY are
  // applied as local ones, while the record's x and y must afterwards hold the world position.
  shelf->SetPosition(1.0f, 2.0f, 0.0f);
  vase->archiveData->resetPlace = true;
  vase->archiveData->placeX = 0.25f;
  vase->archiveData->placeY = -0.5f;
  vase->ResetState();
  EXPECT_NEAR(vase->GetLocalPosition().x, 0.25f, EPS);
  EXPECT_NEAR(vase->GetLocalPosition().y, -0.5f, EPS);
  EXPECT_NEAR(vase->archiveData->x, vase->GetPosition().x, EPS);
  EXPECT_NEAR(vase->archiveData->y, vase->GetPosition().y, EPS);
}

TEST_F(BaseItemAttachTest, ChildListsCreatedLinksAndKeptRecordsFollowTheItemsLives) {
  BaseItem* parent = Child(false);
  BaseItem* a = Child(false);
  BaseItem* a1 = Child(false);
  BaseItem* b = Child(false);
  parent->AttachItem(a, DepthType::Front, AT::Wear, false);
  a->AttachItem(a1, DepthType::Front, AT::Wear, false);
  parent->AttachItem(b, DepthType::Front, AT::Wear, false);
  std::vector<engine::Ref<BaseItem>> all = parent->GetAllChilds();
  ASSERT_EQ(all.size(), 3u);
  // The order is depth first: a1 comes before b because the children of a are listed before its
  // next sibling.
  EXPECT_EQ(all[0].Get(), a);
  EXPECT_EQ(all[1].Get(), a1);
  EXPECT_EQ(all[2].Get(), b);
  EXPECT_TRUE(parent->ContainsChild(a1));
  EXPECT_FALSE(a->ContainsChild(b));

  BaseItem* maker = Child(false);
  maker->AddCreateItem(b);
  // Adding the same item twice must keep one entry. The link is held as record indexes in both
  // directions, and 0 in createParentIndex means no maker.
  maker->AddCreateItem(b);
  EXPECT_EQ(maker->archiveData->createIndexs, std::vector<uint32_t>{b->archiveData->index});
  EXPECT_EQ(b->archiveData->createParentIndex, maker->archiveData->index);
  maker->RemoveCreateItem(b);
  EXPECT_TRUE(maker->archiveData->createIndexs.empty());
  EXPECT_EQ(b->archiveData->createParentIndex, 0u);

  // Both records hold references that turn empty when their item is destroyed, so code that keeps
  // them for later has to test them before use.
  items::OldChildData kept(a, DepthType::Back, AT::Pack);
  items::WaitPackItem waiting(b, 0.5f);
  EXPECT_EQ(kept.child.Get(), a);
  EXPECT_EQ(kept.depthType, DepthType::Back);
  EXPECT_EQ(kept.attachType, AT::Pack);
  EXPECT_EQ(waiting.time, 0.5f);
  a->DestroySelf();
  b->DestroySelf();
  Frames(1);
  EXPECT_FALSE(kept.child);
  EXPECT_FALSE(waiting.item);
  // Destroyed children leave their parent's list, and a1 drops out along with a.
  EXPECT_EQ(parent->GetAllChilds().size(), 0u);
}

}  // namespace
