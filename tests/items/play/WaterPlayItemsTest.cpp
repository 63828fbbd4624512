// The boat, the surfboards and the swim ring: the boat bobs, sails 19 units in 38 s at a tap
// and keeps its home and landing across reloads, on a place or not; the boards take riders
// only lying flat, and the second one takes its stand look in its own stand; the ring takes
// only babies.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Collider2D.h"
#include "items/play/SurfboardItem.h"
#include "items/play/SwimRingItem.h"
#include "items/play/TouristBoatItem.h"
#include "tests/items/play/PlayItemTest.h"

namespace {

using items::BaseItem;
using play::SurfboardBItem;
using play::SurfboardItem;
using play::SwimRingItem;
using play::TouristBoatItem;
using playtest::MakeKind;

// Where the boat is first placed. A trip goes 19 units to the left, so the far landing is at 8 -
// 19 = -11.
constexpr float HOME_X = 8.0f;
// The model's local height at rest; the bobbing is added to it.
constexpr float MODEL_Y = 0.5f;

class WaterPlayItemsTest : public playtest::PlayItemTest {
 protected:
  TouristBoatItem* Boat(std::shared_ptr<scene::ItemArchiveData> record = nullptr) {
    return Make<TouristBoatItem>(BoatKind(), HOME_X, FLOOR_Y, {}, {}, std::move(record));
  }
  // Made once and then shared, so that a reopened boat gets the very kind it was saved with.
  std::shared_ptr<scene::ItemData> BoatKind() {
    if (!boatKind) boatKind = MakeKind("tourist_boat", [](scene::ItemData& k) { k.scriptType = 203; });
    return boatKind;
  }
  // A dock the boat can stand on as on a place.
  BaseItem* Dock() {
    // Place type 6666 admits any item. The dock stands at x 5, three units left of the boat, so an
    // x measured from the dock would differ from the world x that the tests expect.
    return Add(MakeKind("dock", [](scene::ItemData& k) { k.canPlaceTypes = {6666}; }), HOME_X - 3.0f, FLOOR_Y);
  }
  // The boat saved and opened again as a place loads it: back on its dock when it stood on
  // one, then reset.
  TouristBoatItem* ReopenBoat(TouristBoatItem* boat, BaseItem* dock) {
    // The save is taken while the old boat still exists. Callers must go on with the returned
    // boat, as the old one is given up two lines below.
    const nlohmann::ordered_json obj = Packed(boat);
    auto record = BaseItem::UnpackData(obj, BoatKind());
    Forget(boat);
    TouristBoatItem* fresh = Make<TouristBoatItem>(BoatKind(), record->x, record->y, {}, {}, record);
    // The boat goes back on its dock before the reset, so the reset has to restore home and
    // landing for a boat that already has a parent.
    if (dock) dock->AttachItem(fresh, items::DepthType::Front, BaseItem::AttachType::Place, true);
    fresh->ResetState();
    return fresh;
  }
  std::shared_ptr<scene::ItemData> boatKind;
};

TEST_F(WaterPlayItemsTest, TheBoatBobsAndSailsNineteenUnitsInThirtyEightSecondsFacingItsWay) {
  TouristBoatItem* boat = Boat();
  boat->ResetState();
  for (int32_t i = 1; i <= 90; ++i) {
    Frames(1);
    // One frame is 1/60 s and the swing is 0.1 times the sine of the seconds: at frame 90 that is
    // sin(1.5), about 0.9975, so y is near 0.5998.
    ASSERT_NEAR(boat->model->GetLocalPosition().y, MODEL_Y + 0.1f * std::sin(static_cast<float>(i) / 60.0f), 1e-4f);
  }
  Tap(boat);
  ASSERT_TRUE(boat->isMoving);
  // `point` names the landing the boat is bound for, so it changes at the tap and not on arrival.
  EXPECT_EQ(boat->point, TouristBoatItem::Point::End);
  EXPECT_EQ(boat->archiveData->dirX, 1);
  // Halfway, a tap changes nothing.
  Seconds(19.0f);
  // 19 units in 38 s is half a unit a second, so 19 s bring the boat 9.5 units, to x -1.5.
  EXPECT_NEAR(boat->GetPosition().x, HOME_X - 9.5f, 0.05f);
  Tap(boat);
  EXPECT_EQ(boat->point, TouristBoatItem::Point::End);
  EXPECT_TRUE(boat->isMoving);
  // This makes 37.9 s, just short of the trip's 38; the 0.2 s that follow carry it past the end,
  // where x must be the landing itself.
  Seconds(18.9f);
  EXPECT_TRUE(boat->isMoving);
  Seconds(0.2f);
  EXPECT_FALSE(boat->isMoving);
  EXPECT_FLOAT_EQ(boat->GetPosition().x, HOME_X - 19.0f);

  Tap(boat);
  EXPECT_EQ(boat->point, TouristBoatItem::Point::Origin);
  EXPECT_EQ(boat->archiveData->dirX, -1);
  Seconds(38.2f);
  EXPECT_FALSE(boat->isMoving);
  EXPECT_FLOAT_EQ(boat->GetPosition().x, HOME_X);
}

TEST_F(WaterPlayItemsTest, TheBoatSavesHomeWithFiveDecimalsAndItsLanding) {
  TouristBoatItem* boat = Boat();
  boat->ResetState();
  Tap(boat);
  Seconds(2.0f);
  const nlohmann::ordered_json obj = Packed(boat);
  // After 2 s the boat is at x 7, but the save holds its home x of 8. These values are text with
  // five decimals, unlike the camera's rail place, which is saved as a number.
  EXPECT_EQ(obj.value("67", ""), "8.00000");
  EXPECT_EQ(obj.value("68", ""), "-2.00000");
  // The landing is already saved as 1, for the far end, though the boat is still under way.
  EXPECT_EQ(obj.value("33", -1), 1);
}

TEST_F(WaterPlayItemsTest, ReloadsAtEachLandingKeepHomeOnAPlaceOrNot) {
  struct Case {
    bool onPlace;
    float sailSeconds;  // 0: not sailing, 38.5: at the far landing, else mid-trip
    TouristBoatItem::Point landing;
  };
  // A boat saved in mid-trip counts as arrived: after 10 s it is at x 3, yet it must open at -11,
  // just as one that sailed the full 38.5 s.
  for (const Case& c : {Case{false, 38.5f, TouristBoatItem::Point::End}, Case{true, 38.5f, TouristBoatItem::Point::End},
                        Case{false, 10.0f, TouristBoatItem::Point::End}, Case{true, 10.0f, TouristBoatItem::Point::End},
                        Case{false, 0.0f, TouristBoatItem::Point::Origin}}) {
    SCOPED_TRACE(testing::Message() << c.onPlace << " " << c.sailSeconds);
    BaseItem* dock = c.onPlace ? Dock() : nullptr;
    TouristBoatItem* boat = Boat();
    if (dock) {
      ASSERT_TRUE(dock->AttachItem(boat, items::DepthType::Front, BaseItem::AttachType::Place, false));
    }
    boat->ResetState();
    // Checked before sailing, so that a wrong home on the dock is not mistaken for a fault of the
    // reload.
    ASSERT_FLOAT_EQ(boat->originalX, HOME_X);
    if (c.sailSeconds > 0.0f) {
      Tap(boat);
      Seconds(c.sailSeconds);
    }
    const float expected = c.landing == TouristBoatItem::Point::End ? HOME_X - 19.0f : HOME_X;
    // Each round saves what the last one opened. A home that shifted by a little, or by a whole
    // trip, at each load would show in the later rounds.
    for (int32_t reload = 0; reload < 3; ++reload) {
      SCOPED_TRACE(reload);
      boat = ReopenBoat(boat, dock);
      EXPECT_EQ(boat->point, c.landing);
      // A small tolerance, since home passes through text with five decimals.
      EXPECT_NEAR(boat->originalX, HOME_X, 1e-4f);
      EXPECT_NEAR(boat->GetPosition().x, expected, 1e-4f);
    }
    // Sailing home from there arrives at home.
    if (c.landing == TouristBoatItem::Point::End) {
      // The first tap after the reloads must send the boat back, which works only if both its
      // landing and its home came through.
      Tap(boat);
      Seconds(38.5f);
      EXPECT_NEAR(boat->GetPosition().x, HOME_X, 1e-4f);
    }
    // The boat goes first, then the dock that may carry it, so the next case starts with neither
    // in the scene.
    Forget(boat);
    if (dock) Forget(dock);
  }
}

// ---- surfboards and the swim ring ----

class BoardTest : public playtest::PlayItemTest {
 protected:
  // A place type that only the board's own stand lists; the shelf in the same test lists 1.
  static constexpr int32_t BOARD_PLACE_TYPE = 9;
  BaseItem* Rider(float x) { return Add(MakeKind("teddy", [](scene::ItemData& k) { k.canDrag = true; }), x, FLOOR_Y); }
  BaseItem* Holder(const std::string& id, std::vector<int32_t> types) {
    return Add(MakeKind(id, [&](scene::ItemData& k) { k.canPlaceTypes = types; }), 10.0f, FLOOR_Y);
  }
};

TEST_F(BoardTest, ABoardTakesRidersOnlyFlatAndGoesDownLadenOnlyWhereAnyItemMay) {
  auto* board = Make<SurfboardItem>(MakeKind("surfboard", [](scene::ItemData& k) { k.scriptType = 45; }), 3.0f, FLOOR_Y);
  EXPECT_TRUE(board->CanAttatchItem());
  // Even half a degree of tilt to the other side is enough to refuse riders.
  for (float angle : {10.0f, -0.5f, 90.0f}) {
    board->SetRotation({0.0f, 0.0f, angle});
    EXPECT_FALSE(board->CanAttatchItem()) << angle;
  }
  // Laid flat again, or the board would not take the rider below.
  board->SetRotation({0.0f, 0.0f, 0.0f});
  // The shelf lists 6666 beside another type, and the beach lists it alone. The empty board may go
  // on the shelf, but with a rider it may not: having 6666 among its types is not enough.
  BaseItem* ordinary = Holder("shelf", {1, 6666});
  BaseItem* any = Holder("beach", {6666});
  EXPECT_TRUE(board->CanPlaceOnItem(ordinary));
  ASSERT_TRUE(board->AttachItem(Rider(3.0f), items::DepthType::Front, BaseItem::AttachType::Place, true));
  EXPECT_FALSE(board->CanPlaceOnItem(ordinary));
  EXPECT_TRUE(board->CanPlaceOnItem(any));
}

TEST_F(BoardTest, TheSecondBoardTakesItsStandLookOnlyInItsOwnStand) {
  playtest::ModelSpec spec;
  spec.colliderSize = {0.5f, 2.0f};
  spec.children = {"NormalState", "PlaceState", "Platform"};
  auto kind = MakeKind("surfboard_b", [](scene::ItemData& k) {
    k.scriptType = 275;
    k.placeType = BOARD_PLACE_TYPE;
    k.canPlaceTypes = {6666};
  });
  auto* board = Make<SurfboardBItem>(kind, 3.0f, FLOOR_Y, spec, [](engine::Node* root) {
    engine::Node* model = root->FindChild("Model");
    model->FindChild("NormalState")->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 2.0f});
    engine::Node* place = model->FindChild("PlaceState");
    // The stand look's collider has no offset of its own; its node is moved instead. The board's
    // touch area must turn that local place into its offset of (0.2, 0.4).
    place->SetLocalPosition({0.2f, 0.4f, 0.0f});
    place->AddComponent<engine::BoxCollider2D>()->SetSize({0.3f, 1.2f});
    place->SetActive(false);
  });
  engine::Node* platform = board->model->FindChild("Platform");
  BaseItem* stand = Holder("board_stand", {BOARD_PLACE_TYPE});
  BaseItem* shelf = Holder("shelf", {1});

  // The shelf holds the board although type 1 is not the board's 9, so being attached somewhere
  // does not by itself change the look.
  ASSERT_TRUE(shelf->AttachItem(board, items::DepthType::Front, BaseItem::AttachType::Place, true));
  EXPECT_EQ(board->state, SurfboardBItem::State::Normal);
  shelf->ReleaseAttachItem(board);

  ASSERT_TRUE(stand->AttachItem(board, items::DepthType::Front, BaseItem::AttachType::Place, true));
  EXPECT_EQ(board->state, SurfboardBItem::State::Place);
  EXPECT_FALSE(board->normalState->IsActiveSelf());
  EXPECT_TRUE(board->placeState->IsActiveSelf());
  EXPECT_FLOAT_EQ(board->coll->GetSize().x, 0.3f);
  EXPECT_FLOAT_EQ(board->coll->GetSize().y, 1.2f);
  EXPECT_FLOAT_EQ(board->coll->GetOffset().x, 0.2f);
  EXPECT_FLOAT_EQ(board->coll->GetOffset().y, 0.4f);
  // In its stand the board offers no platform and takes no riders; both come back when it is taken
  // out.
  EXPECT_FALSE(platform->IsActiveSelf());
  EXPECT_FALSE(board->CanAttatchItem());

  stand->ReleaseAttachItem(board);
  EXPECT_EQ(board->state, SurfboardBItem::State::Normal);
  EXPECT_TRUE(board->normalState->IsActiveSelf());
  EXPECT_FALSE(board->placeState->IsActiveSelf());
  EXPECT_FLOAT_EQ(board->coll->GetSize().y, 2.0f);
  // Only the size changes back.
  EXPECT_FLOAT_EQ(board->coll->GetOffset().x, 0.2f);
  EXPECT_TRUE(platform->IsActiveSelf());
  EXPECT_TRUE(board->CanAttatchItem());
}

TEST_F(BoardTest, OnlyABabyGoesIntoTheSwimRing) {
  auto* ring = Make<SwimRingItem>(MakeKind("swim_ring", [](scene::ItemData& k) {
    k.scriptType = 150;
    k.canPlaceTypes = {6666};
  }), 3.0f, FLOOR_Y);
  struct Case {
    int32_t scriptType;
    bool accepted;
  };
  // Script type 123 is the one the ring accepts; 1 and 0 stand for everything else.
  for (const Case& c : {Case{123, true}, Case{1, false}, Case{0, false}}) {
    BaseItem* item = Add(MakeKind("thing" + std::to_string(c.scriptType),
                                  [&](scene::ItemData& k) { k.scriptType = c.scriptType; }), 3.0f, FLOOR_Y);
    EXPECT_EQ(ring->CanPlaceItem(item), c.accepted) << c.scriptType;
  }
}

}  // namespace
