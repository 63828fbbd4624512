// Platform search and placement through the real physics queries: the ground and shelves
// are box colliders on their layers, items are small models, falls run on the test clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/LayerConst.h"
#include "engine/Collider2D.h"
#include "engine/Node.h"
#include "items/framework/BaseItem.h"
#include "tests/items/framework/ItemClassTest.h"

namespace {

using items::BaseItem;
using itemtest::MakeKind;
using itemtest::ModelSpec;

// Drives landing and carrying through actual collider queries. A test lays down ground and
// carriers, places an item, then asks the search for a landing point or lets the item go by code
// or by finger. DropDown chooses the carrier at once, so the parent can be checked right after the
// call, while the position settles over later frames and needs Frames to run first. The helpers
// put surfaces at known heights above a root, and the expected numbers follow from those offsets.
// EPS is the slack allowed on positions.
constexpr float EPS = 1e-3f;

class BaseItemPlatformTest : public itemtest::TouchTest {
 protected:
  // A ground surface: a box whose top edge is at `top`.
  engine::BoxCollider2D* Ground(const std::string& name, float x, float top, float width) {
    // The name is more than a label: an ending of _L, _R or _LR tells the search which edges an
    // item may not stick out of.
    return itemtest::AddGround(layer, name, x, top, width);
  }

  // A carrier at (x, y) whose surface is `width` wide with its top 1 above the root, under
  // a check area reaching 3 above the surface.
  BaseItem* Shelf(float x, float y, float width, const std::function<void(scene::ItemData&)>& edit = {}) {
    // The edit runs last, so a caller can replace canPlaceTypes or another field. The default 6666
    // lets in the placeType 1 that Thing uses.
    auto kind = MakeKind("shelf" + std::to_string(nextIndex), [&](scene::ItemData& k) {
      k.canPlaceTypes = {6666};
      if (edit) edit(k);
    });
    ModelSpec spec;
    spec.colliderSize = {width, 1.0f};
    spec.children = {"Platform/Surface", "Platform/Point"};
    BaseItem* shelf = Place(kind, x, y, spec);
    engine::Node* area = shelf->model->Find("Platform");
    area->SetLocalPosition({0.0f, 2.0f, 0.0f});
    auto* areaBox = area->AddComponent<engine::BoxCollider2D>();
    areaBox->SetIsTrigger(true);
    areaBox->SetSize({width, 3.0f});
    // Surface top at root + 1: model 0.5, area +2, surface -1.6 with half height 0.1.
    engine::Node* surface = area->FindChild("Surface");
    surface->SetLocalPosition({0.0f, -1.6f, 0.0f});
    surface->AddComponent<engine::BoxCollider2D>()->SetSize({width, 0.2f});
    // The point ends up 0.5 + 2 - 1 = 1.5 above the root, half a unit over the surface top, so the
    // landing height tells which of the two took an item.
    area->FindChild("Point")->SetLocalPosition({0.0f, -1.0f, 0.0f});
    return shelf;
  }

  // A free item `width` x `height` at (x, y).
  BaseItem* Thing(float x, float y, float width = 1.0f, float height = 1.0f,
                  const std::function<void(scene::ItemData&)>& edit = {}) {
    auto kind = MakeKind("thing" + std::to_string(nextIndex), [&](scene::ItemData& k) {
      k.placeType = 1;
      if (edit) edit(k);
    });
    ModelSpec spec;
    spec.colliderSize = {width, height};
    return Place(kind, x, y, spec);
  }

  static void ExpectAt(BaseItem* item, float x, float y) {
    engine::Vector3 p = item->GetPosition();
    EXPECT_NEAR(p.x, x, EPS);
    EXPECT_NEAR(p.y, y, EPS);
  }
};

// ---- the landing-point search ----

TEST_F(BaseItemPlatformTest, OverEmptyFloorTheSearchFindsTheGroundBelow) {
  Ground("Floor", 0.0f, 0.5f, 20.0f);
  BaseItem* item = Thing(1.0f, 3.0f);
  // The trailing arguments shape the search: downward casts alone, edge rules, the item's angle,
  // and the extra square search. Here the casts are not limited to downward ones, the edge rules
  // are on and the square is off.
  items::PlacePointData p =
      item->CheckPlatform(item->GetPosition(), core::LayerConst::GROUND, nullptr, false, true, 0.0f, false);
  ASSERT_TRUE(p.result);
  EXPECT_NEAR(p.position.x, 1.0f, EPS);
  EXPECT_NEAR(p.position.y, 0.5f, EPS);
}

// An unguarded side lets the item overhang. At 1.8 the item reaches 2.3, so Floor_R moves it back
// to 1.5 while Floor_L leaves it where it is.
TEST_F(BaseItemPlatformTest, GroundEdgeRulesKeepTheItemInsideTheNamedEdges) {
  struct Case {
    std::string name;
    float x;
    float expectX;
  };
  // The surface spans -2..2; an item 1 wide at -1.8 sticks out 0.3 on the left.
  const std::vector<Case> cases = {
      {"Floor_L", -1.8f, -1.5f}, {"Floor_R", -1.8f, -1.8f}, {"Floor_LR", -1.8f, -1.5f}, {"Floor", -1.8f, -1.8f},
      {"Floor_L", 1.8f, 1.8f},   {"Floor_R", 1.8f, 1.5f},   {"Floor_LR", 1.8f, 1.5f},   {"Floor", 1.8f, 1.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " at " + std::to_string(c.x));
    engine::BoxCollider2D* ground = Ground(c.name, 0.0f, 0.0f, 4.0f);
    BaseItem* item = Thing(c.x, 2.0f);
    items::PlacePointData p =
        item->CheckPlatform(item->GetPosition(), core::LayerConst::GROUND, nullptr, false, true, 0.0f, false);
    ASSERT_TRUE(p.result);
    EXPECT_NEAR(p.position.x, c.expectX, EPS);
    EXPECT_NEAR(p.position.y, 0.0f, EPS);
    // The rows share one spot, so a surface left over from one row could answer the next row's
    // search.
    engine::Object::DestroyImmediate(ground->GetNode());
    engine::Object::DestroyImmediate(item->GetNode());
  }
}

// An item 3 wide cannot stay inside both edges of a surface 2 wide, so the hit at height 1 is
// passed over and the one at -1 is taken.
TEST_F(BaseItemPlatformTest, ASurfaceNarrowerThanTheItemIsRefusedAndTheSearchGoesOn) {
  Ground("Narrow_LR", 0.0f, 1.0f, 2.0f);
  Ground("Wide", 0.0f, -1.0f, 10.0f);
  BaseItem* item = Thing(0.0f, 3.0f, 3.0f, 1.0f);
  items::PlacePointData p =
      item->CheckPlatform(item->GetPosition(), core::LayerConst::GROUND, nullptr, false, true, 0.0f, false);
  ASSERT_TRUE(p.result);
  EXPECT_NEAR(p.position.y, -1.0f, EPS);
  // Without the edge rule the narrow surface is the first hit and takes the item.
  items::PlacePointData plain =
      item->CheckPlatform(item->GetPosition(), core::LayerConst::GROUND, nullptr, false, false, 0.0f, false);
  ASSERT_TRUE(plain.result);
  EXPECT_NEAR(plain.position.y, 1.0f, EPS);
}

// Lying at 90 degrees, an item needs its height as width: 1.5 fits into 2, but 3 does not. The
// tall one still gets a place, since upright it is 1 wide, and the search records the change on
// the item itself by setting forceStand.
TEST_F(BaseItemPlatformTest, ALyingItemThatFitsStaysLyingAndOneThatDoesNotStands) {
  engine::BoxCollider2D* shelfSurface = Ground("Shelf_LR", 0.0f, 0.0f, 2.0f);
  BaseItem* fits = Thing(0.0f, 2.0f, 1.0f, 1.5f);
  BaseItem* tall = Thing(0.0f, 2.0f, 1.0f, 3.0f);
  items::PlacePointData a = fits->CalculatePlacePoint({0.0f, 0.0f}, shelfSurface, true, true, 90.0f);
  items::PlacePointData b = tall->CalculatePlacePoint({0.0f, 0.0f}, shelfSurface, true, true, 90.0f);
  EXPECT_TRUE(a.result);
  EXPECT_TRUE(b.result);
  EXPECT_FALSE(fits->forceStand);
  EXPECT_TRUE(tall->forceStand);
}

// The second search, with the restriction off, finds the surface in each row. This proves the
// surface is within reach, so a miss in the first search comes from the direction alone.
TEST_F(BaseItemPlatformTest, OnlyCheckDownCastsOnlyTheDownwardDirections) {
  struct Case {
    std::string what;
    engine::Vector3 surfaceAt;
    bool foundDownOnly;
  };
  const std::vector<Case> cases = {
      {"below", {0.0f, -3.0f, 0.0f}, true},
      {"above", {0.0f, 3.0f, 0.0f}, false},
      {"level", {4.0f, 0.0f, 0.0f}, false},
      {"down-left", {-3.0f, -3.0f, 0.0f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Node* surface = engine::Node::Create("Surface", layer);
    surface->SetLayer(core::LayerConst::PLATFORM);
    surface->SetPosition(c.surfaceAt);
    surface->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    BaseItem* item = Thing(0.0f, 0.0f);
    EXPECT_EQ(item->CheckPlatform({0, 0, 0}, core::LayerConst::PLATFORM, nullptr, true, false, 0.0f, false).result,
              c.foundDownOnly);
    EXPECT_TRUE(item->CheckPlatform({0, 0, 0}, core::LayerConst::PLATFORM, nullptr, false, false, 0.0f, false).result);
    engine::Object::DestroyImmediate(surface);
    engine::Object::DestroyImmediate(item->GetNode());
  }
}

TEST_F(BaseItemPlatformTest, TheSquareSearchLandsOnTheSurfacePointNearestTheStart) {
  // Between the rays (2,0) and (2,-1): no ray reaches it, the 6 x 6 box does.
  engine::BoxCollider2D* pebble = Ground("Pebble", 3.0f, -0.5f, 0.2f);
  pebble->SetSize({0.2f, 0.2f});
  // A centre of -0.6 and half height 0.1 put the top edge at -0.5, and the left edge is at 2.9.
  // The square around the start reaches x 3 and so just catches the pebble; the point of its top
  // nearest the start is the left corner.
  pebble->GetNode()->SetPosition({3.0f, -0.6f, 0.0f});
  BaseItem* item = Thing(0.0f, 0.0f, 0.1f, 0.1f);
  EXPECT_FALSE(item->CheckPlatform({0, 0, 0}, core::LayerConst::GROUND, nullptr, false, true, 0.0f, false).result);
  items::PlacePointData p = item->CheckPlatform({0, 0, 0}, core::LayerConst::GROUND, nullptr, false, true, 0.0f, true);
  ASSERT_TRUE(p.result);
  EXPECT_NEAR(p.position.x, 2.9f, EPS);
  EXPECT_NEAR(p.position.y, -0.5f, EPS);
}

// A failed search reports 0, 0, which could also be a real landing point, so result is what a
// caller has to test.
TEST_F(BaseItemPlatformTest, NothingAnywhereGivesNoPoint) {
  BaseItem* item = Thing(0.0f, 0.0f);
  items::PlacePointData p = item->CheckPlatform({0, 0, 0}, core::LayerConst::GROUND, nullptr, false, true, 0.0f, true);
  EXPECT_FALSE(p.result);
  EXPECT_NEAR(p.position.x, 0.0f, EPS);
  EXPECT_NEAR(p.position.y, 0.0f, EPS);
}

// ---- acceptance rules ----

TEST_F(BaseItemPlatformTest, CarriersAcceptPlaceTypesByTheirList) {
  struct Case {
    std::vector<int32_t> canPlaceTypes;
    int32_t placeType;
    int32_t scriptType;
    bool accepted;
  };
  const int32_t character = core::ItemScriptTypeConst::CHARACTER;
  // Three list entries are special. 6666 accepts even placeType 0; 0 accepts type 3 but not type
  // 0; 1024 goes by the script type and takes a character whose placeType is 0. Other entries must
  // equal the item's type, and an empty list refuses the item.
  const std::vector<Case> cases = {
      {{6666}, 0, 0, true},        {{0}, 3, 0, true},          {{0}, 0, 0, false},
      {{1024}, 0, character, true}, {{1024}, 3, 0, false},      {{3, 5}, 5, 0, true},
      {{3, 5}, 4, 0, false},        {{}, 3, 0, false},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    const Case& c = cases[i];
    BaseItem* carrier = MakeItem(MakeKind("c", [&](scene::ItemData& k) { k.canPlaceTypes = c.canPlaceTypes; }));
    BaseItem* item = MakeItem(MakeKind("i", [&](scene::ItemData& k) {
      k.placeType = c.placeType;
      k.scriptType = c.scriptType;
    }));
    EXPECT_EQ(carrier->CanPlaceItem(item), c.accepted);
  }
}

// The carrier's own angle wins even where the item's table has a match. Otherwise a type in
// parentAngleTyes that the carrier accepts picks the angle at the same position: 7 is second in
// {9, 7}, so 45 is taken from {10, 45}.
TEST_F(BaseItemPlatformTest, ThePlaceAngleComesFromTheCarrierThenTheParentTableThenTheKind) {
  struct Case {
    bool clrChildAngle;
    std::vector<int32_t> parentAngleTyes;
    std::vector<int32_t> parentAngles;
    float expected;
  };
  const std::vector<Case> cases = {
      {true, {7}, {45}, 30.0f},   // the carrier clears its children's angle
      {false, {9, 7}, {10, 45}, 45.0f},
      {false, {9}, {10}, 90.0f},  // no accepted type matches: the kind's rest angle
      {false, {7}, {}, 90.0f},    // a short angle list reads as no entry
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    const Case& c = cases[i];
    BaseItem* carrier = MakeItem(MakeKind("c", [&](scene::ItemData& k) {
      k.canPlaceTypes = {7};
      k.clrChildAngle = c.clrChildAngle;
      k.childAngle = 30;
    }));
    BaseItem* item = MakeItem(MakeKind("i", [&](scene::ItemData& k) {
      k.normalAngle = 90;
      k.parentAngleTyes = c.parentAngleTyes;
      k.parentAngles = c.parentAngles;
    }));
    EXPECT_FLOAT_EQ(item->CalculatePlaceAngle(carrier), c.expected);
  }
}

// ---- released by a finger ----

TEST_F(BaseItemPlatformTest, AnItemReleasedOverAShelfLandsOnItsSurfaceAndOneBesideItOnTheGround) {
  Ground("Floor", 0.0f, -2.0f, 40.0f);
  BaseItem* shelf = Shelf(0.0f, 0.0f, 4.0f);
  auto draggable = [](scene::ItemData& k) { k.canDrag = true; };
  BaseItem* onShelf = Thing(8.0f, -2.0f, 1.0f, 1.0f, draggable);
  // The shelf spans -2 to 2. This release at x 1 is over it and the later one at -6 is not, with
  // the finger at height 2 both times, so the shelf below is what makes the difference.
  DragTo(onShelf, 1.0f, 2.0f);
  Up();
  BaseItem* beside = Thing(-8.0f, -2.0f, 1.0f, 1.0f, draggable);
  DragTo(beside, -6.0f, 2.0f);
  Up();
  Frames(240);
  EXPECT_EQ(onShelf->parentItem.Get(), shelf);
  EXPECT_EQ(beside->parentItem.Get(), nullptr);
  EXPECT_NEAR(onShelf->GetPosition().y, 1.0f, EPS);
  EXPECT_NEAR(beside->GetPosition().y, -2.0f, EPS);
}

// ---- dropping by code ----

TEST_F(BaseItemPlatformTest, AnItemDroppedAboveAShelfLandsOnItsSurface) {
  Ground("Floor", 0.0f, 0.0f, 40.0f);
  BaseItem* shelf = Shelf(0.0f, 0.0f, 4.0f);
  BaseItem* item = Thing(0.5f, 2.5f);
  // Carrier and attach type are set before a frame has run; the resting height of 1 is reached in
  // the frames that follow.
  item->DropDown(item->GetPosition(), true);
  EXPECT_EQ(item->parentItem.Get(), shelf);
  EXPECT_EQ(item->attachType, BaseItem::AttachType::Place);
  Frames(240);
  ExpectAt(item, 0.5f, 1.0f);
}

TEST_F(BaseItemPlatformTest, AnItemDroppedOverEmptyFloorFallsToTheGround) {
  Ground("Floor", 0.0f, -2.0f, 40.0f);
  Shelf(6.0f, 0.0f, 2.0f);
  BaseItem* item = Thing(-3.0f, 1.0f);
  item->DropDown(item->GetPosition(), true);
  EXPECT_EQ(item->parentItem.Get(), nullptr);
  Frames(240);
  ExpectAt(item, -3.0f, -2.0f);
}

TEST_F(BaseItemPlatformTest, AFullCarrierRefusesTheNextItemWhichFallsToTheGround) {
  Ground("Floor", 0.0f, -2.0f, 40.0f);
  BaseItem* shelf = Shelf(0.0f, 0.0f, 4.0f, [](scene::ItemData& k) { k.placeAmount = 2; });
  std::vector<BaseItem*> things = {Thing(-1.0f, 2.5f), Thing(0.0f, 2.5f), Thing(1.0f, 2.5f)};
  // The drops run back to back with no frames between, so the limit of 2 has to count items that
  // are attached but have not landed yet. The third passes the shelf and goes to the floor.
  for (BaseItem* t : things) t->DropDown(t->GetPosition(), true);
  EXPECT_EQ(things[0]->parentItem.Get(), shelf);
  EXPECT_EQ(things[1]->parentItem.Get(), shelf);
  EXPECT_EQ(things[2]->parentItem.Get(), nullptr);
  Frames(240);
  ExpectAt(things[2], 1.0f, -2.0f);
}

// With placeAttachType 1 an item goes to the point instead of the surface, and the point holds
// one. The second item is over the same carrier, yet it does not settle for the surface below the
// point and falls to the floor.
TEST_F(BaseItemPlatformTest, APlacePointTakesOneItemAndRefusesTheNext) {
  Ground("Floor", 0.0f, -2.0f, 40.0f);
  BaseItem* hook = Shelf(0.0f, 0.0f, 4.0f, [](scene::ItemData& k) { k.placeAttachType = 1; });
  BaseItem* first = Thing(0.0f, 2.5f);
  BaseItem* second = Thing(0.5f, 2.5f);
  first->DropDown(first->GetPosition(), true);
  second->DropDown(second->GetPosition(), true);
  EXPECT_EQ(first->parentItem.Get(), hook);
  EXPECT_EQ(first->attachType, BaseItem::AttachType::PlacePoint);
  EXPECT_EQ(second->parentItem.Get(), nullptr);
  Frames(240);
  // The point sits 1.5 above the root.
  ExpectAt(first, 0.0f, 1.5f);
  ExpectAt(second, 0.5f, -2.0f);
}

TEST_F(BaseItemPlatformTest, ACoatHangerHangsItsItemBelowThePoint) {
  BaseItem* hanger = Shelf(0.0f, 0.0f, 4.0f, [](scene::ItemData& k) {
    k.placeAttachType = 1;
    k.type = 3;
  });
  BaseItem* coat = Thing(0.0f, 2.5f);
  coat->DropDown(coat->GetPosition(), true);
  EXPECT_EQ(coat->parentItem.Get(), hanger);
  Frames(240);
  // The constant is added to the point's height of 1.5, so the expectation follows when the offset
  // is changed.
  ExpectAt(coat, 0.0f, 1.5f + BaseItem::COAT_HANGER_Y);
}

TEST_F(BaseItemPlatformTest, APlacePointThatLooksAllWaysTakesNoItemFromBelowIt) {
  Ground("Floor", 0.0f, -2.0f, 40.0f);
  BaseItem* hook = Shelf(0.0f, 0.0f, 4.0f, [](scene::ItemData& k) {
    k.placeAttachType = 1;
    k.checkDirType = 1;
  });
  // Inside the check area (0.5 .. 3.5 above the root) but below the point at 1.5.
  BaseItem* below = Thing(0.0f, 1.0f);
  // The lower item goes first, while the point is free. After the upper one it would be refused
  // because the point is taken, and the height rule would go untested.
  below->DropDown(below->GetPosition(), true);
  EXPECT_EQ(below->parentItem.Get(), nullptr);
  BaseItem* above = Thing(0.0f, 3.0f);
  above->DropDown(above->GetPosition(), true);
  EXPECT_EQ(above->parentItem.Get(), hook);
}

TEST_F(BaseItemPlatformTest, DroppingWithNothingBelowLeavesTheItemWhereItIs) {
  BaseItem* item = Thing(2.0f, 3.0f);
  item->DropDown(item->GetPosition(), true);
  Frames(60);
  EXPECT_EQ(item->parentItem.Get(), nullptr);
  EXPECT_TRUE(item->IsStatic());
  ExpectAt(item, 2.0f, 3.0f);
}

// The shelf gets placeType 1, which its own list accepts, so the type rule does not keep it from
// becoming its own parent.
TEST_F(BaseItemPlatformTest, ACarrierDroppedByCodeIsNeverItsOwnCarrier) {
  Ground("Floor", 0.0f, -2.0f, 40.0f);
  BaseItem* shelf = Shelf(0.0f, 0.0f, 4.0f, [](scene::ItemData& k) { k.placeType = 1; });
  shelf->DropDown(engine::Vector3(0.0f, 2.0f, 0.0f), true);
  EXPECT_EQ(shelf->parentItem.Get(), nullptr);
}

// ---- putting back on the first visit ----

TEST_F(BaseItemPlatformTest, PutBackAttachesAnItemStandingOnASurfaceAndKeepsItsPlace) {
  BaseItem* shelf = Shelf(0.0f, 0.0f, 4.0f);
  // Inside the surface (0.9 .. 1.1 above the root).
  BaseItem* item = Thing(1.0f, 1.0f);
  // No frames run here: the item already stands where it belongs, so attaching must neither move
  // it nor start a fall.
  item->PutBackPlatform();
  EXPECT_EQ(item->parentItem.Get(), shelf);
  EXPECT_EQ(item->attachType, BaseItem::AttachType::Place);
  EXPECT_TRUE(item->IsStatic());
  ExpectAt(item, 1.0f, 1.0f);

  BaseItem* loose = Thing(8.0f, 1.0f);
  loose->PutBackPlatform();
  EXPECT_EQ(loose->parentItem.Get(), nullptr);
}

TEST_F(BaseItemPlatformTest, PutBackLeavesAnItemTheCarrierDoesNotAccept) {
  Shelf(0.0f, 0.0f, 4.0f, [](scene::ItemData& k) { k.canPlaceTypes = {5}; });
  BaseItem* item = Thing(0.0f, 1.0f);
  item->PutBackPlatform();
  EXPECT_EQ(item->parentItem.Get(), nullptr);
}

// ---- a second item onto a table that holds one ----

// A table shaped like the demo's: a 2 x 1.2 top on legs, a thin check area just over its top
// and a 1.9 wide surface whose top is at root + 1.21, over a floor.
class TableTest : public BaseItemPlatformTest {
 protected:
  static constexpr float TABLE_X = 14.0f;
  static constexpr float FLOOR_Y = 0.8f;
  // This is 2.01, the height at which an item's root rests on the table. The 1.21 has to match the
  // offsets set in Table.
  static constexpr float TOP_Y = FLOOR_Y + 1.21f;

  void SetUp() override {
    BaseItemPlatformTest::SetUp();
    Ground("Floor", 10.24f, FLOOR_Y, 20.48f);
  }

  BaseItem* Table(const std::function<void(scene::ItemData&)>& edit = {}) {
    auto kind = MakeKind("table", [&](scene::ItemData& k) {
      k.canPlaceTypes = {6666};
      if (edit) edit(k);
    });
    ModelSpec spec;
    spec.colliderSize = {2.0f, 1.2f};
    spec.modelPosition = {0.0f, 0.6f, 0.0f};
    spec.children = {"Platform/Surface", "Platform/Point"};
    BaseItem* table = Place(kind, TABLE_X, FLOOR_Y, spec);
    engine::Node* area = table->model->Find("Platform");
    // The model's 0.6 and this 0.55 put the area's middle 1.15 above the root. With a height of
    // 0.4 it covers 0.95 to 1.35, a narrow band around the top at 1.21.
    area->SetLocalPosition({0.0f, 0.55f, 0.0f});
    area->AddComponent<engine::BoxCollider2D>()->SetSize({1.9f, 0.4f});
    engine::Node* surface = area->FindChild("Surface");
    // 0.6 + 0.55 + 0.04 plus the half height of 0.02 gives the 1.21 that TOP_Y relies on.
    surface->SetLocalPosition({0.0f, 0.04f, 0.0f});
    surface->AddComponent<engine::BoxCollider2D>()->SetSize({1.9f, 0.04f});
    area->FindChild("Point")->SetLocalPosition({0.0f, 0.05f, 0.0f});
    return table;
  }

  // A draggable item with a model `width` square, its root at the bottom of the model.
  BaseItem* Loose(const std::string& id, float x, float y, float width) {
    auto kind = MakeKind(id, [](scene::ItemData& k) {
      k.canDrag = true;
      k.placeType = 11;
    });
    ModelSpec spec;
    spec.colliderSize = {width, width};
    // Half the width lifts the model until its lower edge is at the root, so a landed item's y
    // equals the height of the surface it rests on.
    spec.modelPosition = {0.0f, width / 2.0f, 0.0f};
    return Place(kind, x, y, spec);
  }

  // Picks the item up at its middle and lets go with its root at (x, y).
  void DropAt(BaseItem* item, float x, float y) {
    const engine::Vector3 p = item->GetPosition();
    // The finger holds the item 0.3 above its root, which is the middle of the 0.6 ball, and the
    // target is raised by the same amount so that the root ends at x, y. The grip needs an item at
    // least that high.
    const float grip = 0.3f;
    Down(item, p.x, p.y + grip);
    Move(x, y + grip);
    Frames(30);
    Up();
    Frames(240);
  }
};

// Offsets are measured from the table: sideways from its middle, upwards from TOP_Y. Carrier and
// resting height are stated separately, so an item with the right parent that hangs at the wrong
// height still fails.
struct SecondItemCase {
  const char* name;
  int32_t placeAmount;
  int32_t placeAttachType;
  float releaseDx;
  float releaseAboveTop;
  bool onTable;
  float endDx;
  bool endOnTop;
};

class SecondItemTest : public TableTest, public ::testing::WithParamInterface<SecondItemCase> {};

TEST_P(SecondItemTest, ItLandsBesideTheFirstOrOnTheFloorNeverInTheAir) {
  const SecondItemCase& c = GetParam();
  BaseItem* table = Table([&c](scene::ItemData& k) {
    k.placeAmount = c.placeAmount;
    k.placeAttachType = c.placeAttachType;
  });
  BaseItem* first = Loose("knife", TABLE_X, TOP_Y, 0.24f);
  first->DropDown(engine::Vector3(TABLE_X, TOP_Y + 0.1f, 0.0f), true);
  Frames(240);
  // Full and PointTaken mean something only if the table already holds the knife, so a failure
  // here ends the test.
  ASSERT_EQ(first->parentItem.Get(), table);

  BaseItem* second = Loose("ball", 9.0f, FLOOR_Y, 0.6f);
  DropAt(second, TABLE_X + c.releaseDx, TOP_Y + c.releaseAboveTop);
  const float endX = TABLE_X + c.endDx;
  const float endY = c.endOnTop ? TOP_Y : FLOOR_Y;
  EXPECT_EQ(second->parentItem.Get(), c.onTable ? table : nullptr);
  ExpectAt(second, endX, endY);
  // Not left at the drag depth.
  EXPECT_GT(second->GetPosition().z, -1.0f);
  EXPECT_TRUE(second->IsStatic());
  // The message reports that no surface was found. It must not appear even when the table refuses
  // the ball, since the floor lies below.
  EXPECT_FALSE(log.Contains("物品未找到可以放置的地表"));
  EXPECT_EQ(first->parentItem.Get(), table);
  // What is saved: the landing point.
  EXPECT_NEAR(second->archiveData->x, endX, EPS);
  EXPECT_NEAR(second->archiveData->y, endY, EPS);
}

// A placeAmount of 0 sets no limit, as the first rows show, while 1 makes the table full after the
// knife. AtTheEdge is moved inward although Surface has no _L or _R ending, so a carrier's edges
// hold without one. The first field becomes part of the test's name, so it must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, SecondItemTest,
    ::testing::Values(
        // Just over the top, beside the knife.
        SecondItemCase{"Beside", 0, 0, 0.6f, 0.05f, true, 0.6f, true},
        // Over the knife itself: the table does not look at what stands on it.
        SecondItemCase{"OverTheFirst", 0, 0, 0.0f, 0.05f, true, 0.0f, true},
        // Past the right end: kept inside the surface (0.95 - 0.3 from the middle).
        SecondItemCase{"AtTheEdge", 0, 0, 0.9f, 0.05f, true, 0.65f, true},
        // A table that takes one item refuses the second, which falls to the floor.
        SecondItemCase{"Full", 1, 0, 0.6f, 0.05f, false, 0.6f, false},
        // Its single place point is taken.
        SecondItemCase{"PointTaken", 0, 1, 0.6f, 0.05f, false, 0.6f, false},
        // Let go with its root below the top, in front of the table.
        SecondItemCase{"BelowTheTop", 0, 0, 0.6f, -0.3f, false, 0.6f, false}),
    [](const ::testing::TestParamInfo<SecondItemCase>& info) { return std::string(info.param.name); });

}  // namespace
