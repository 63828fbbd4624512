// The push-pull cabinet and the lidded box: the four door arrangements with their shapes,
// shelves and contents, a tapped door's slide, taps beside the doors, a loaded crossed pair,
// and a lidded box hiding what stands in it.
#include <gtest/gtest.h>

#include "items/home/ContainerBItem.h"
#include "items/home/PushPullCabinetItem.h"
#include "tests/items/home/HomeItemTest.h"

namespace {

using hometest::MakeKind;
using hometest::ModelSpec;
using items::BaseItem;
using items::ContainerBItem;
using items::PushPullCabinetItem;
using State = items::PushPullCabinetItem::State;

// The two ends a door can stand at. A full slide covers 1.0 unit, from 0.5 to -0.5 or back.
constexpr float LEFT_X = -0.5f;
constexpr float RIGHT_X = 0.5f;
const engine::Vector2 CLOSED_SIZE{2.0f, 2.0f};
// Applies when both doors stand at the left end: the item's box then covers the free right half, x
// from 0 to 1, which is why the left offset is positive. RIGHT_COLL_OFFSET mirrors it.
const engine::Vector2 LEFT_COLL_OFFSET{0.5f, 0.0f};
const engine::Vector2 RIGHT_COLL_OFFSET{-0.5f, 0.0f};

class PushPullCabinetItemTest : public hometest::HomeItemTest {
 protected:
  // Builds a cabinet at the origin with the left door node at LEFT_X and the right one at RIGHT_X,
  // whatever the arguments say. The arguments only go into the saved record, 0 for the left end
  // and 1 for the right, so loading has to move a door whose record differs. An empty sound leaves
  // the kind without click sounds.
  PushPullCabinetItem* MakeCabinet(int32_t leftDoor, int32_t rightDoor, const std::string& sound = "sound_push_pull_door_1") {
    auto kind = MakeKind("bookcase", [&](scene::ItemData& k) {
      k.scriptType = 20;
      k.canPlaceTypes = {6666};
      if (!sound.empty()) k.clickSound = {sound, "sound_other"};
    });
    ModelSpec spec;
    spec.colliderSize = CLOSED_SIZE;
    spec.children = {"Front/LeftDoor", "Front/RightDoor", "Front/Handle", "LeftColl", "RightColl", "Platform"};
    return Make<PushPullCabinetItem>(
        kind, 0.0f, 0.0f, spec,
        [](engine::Node* root) {
          engine::Node* model = root->FindChild("Model");
          // The door boxes are 0.9 wide around -0.5 and 0.5, so they span -0.95 to -0.05 and 0.05
          // to 0.95. The strip of 0.1 around x 0 belongs to neither door, and the tests aim their
          // taps by these ranges.
          for (auto [path, x] : {std::pair{"Front/LeftDoor", LEFT_X}, std::pair{"Front/RightDoor", RIGHT_X}}) {
            engine::Node* door = model->Find(path);
            door->SetLocalPosition({x, 0.0f, 0.0f});
            itemtest::AddSizedBox(door, {0.9f, 1.8f});
          }
          engine::Node* handle = model->Find("Front/Handle");
          // The handle covers that strip, but only above the doors: its box runs from y 0.9 to
          // 1.0, while theirs end at 0.9. A tap there can reach the item without reaching a door.
          handle->SetLayer(core::LayerConst::ITEM_CHECK_AREA);
          handle->SetLocalPosition({0.0f, 0.95f, 0.0f});
          itemtest::AddSizedBox(handle, {0.2f, 0.1f});
          itemtest::AddSizedBox(model->FindChild("LeftColl"), {1.0f, 2.0f}, LEFT_COLL_OFFSET);
          itemtest::AddSizedBox(model->FindChild("RightColl"), {1.0f, 2.0f}, RIGHT_COLL_OFFSET);
          itemtest::AddSizedBox(model->FindChild("Platform"), {1.8f, 0.1f}, {0.0f, -0.5f});
        },
        Record(kind, [&](scene::ItemArchiveData& r) {
          r.intParam1 = leftDoor;
          r.intParam2 = rightDoor;
        }));
  }
  // A book on the cabinet's shelf.
  BaseItem* Shelve(PushPullCabinetItem* cabinet) {
    BaseItem* book = MakeThing("book", 0.0f, 0.5f);
    // EXPECT rather than ASSERT, because a fatal assertion returns void and cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(cabinet->AttachItem(book, items::DepthType::Ahead, BaseItem::AttachType::Place, true));
    return book;
  }
  static float DoorX(const engine::Ref<engine::Node>& door) { return door->GetLocalPosition().x; }
  // Asks the platform's collider, not its node: disabling a collider leaves the node active, so
  // the node would not tell whether the shelf is open.
  static bool ShelfOn(PushPullCabinetItem* c) {
    return c->model->FindChild("Platform")->GetComponent<engine::BoxCollider2D>()->IsEnabled();
  }
};

TEST_F(PushPullCabinetItemTest, TheFourDoorArrangementsOpenOrCloseTheShelfAndItsBooks) {
  struct Case {
    int32_t left;
    int32_t right;
    bool open;
    engine::Vector2 offset;
    engine::Vector2 size;
  };
  // Doors at different ends cover the whole front, so the cabinet is closed. Doors at the same end
  // free the other half: with 0 and 0 both stand left and the box shrinks to the right half.
  const Case cases[] = {
      {0, 1, false, {0.0f, 0.0f}, CLOSED_SIZE},
      {1, 0, false, {0.0f, 0.0f}, CLOSED_SIZE},
      {0, 0, true, LEFT_COLL_OFFSET, {1.0f, 2.0f}},
      {1, 1, true, RIGHT_COLL_OFFSET, {1.0f, 2.0f}},
  };
  for (const Case& c : cases) {
    PushPullCabinetItem* cabinet = MakeCabinet(c.left, c.right);
    BaseItem* book = Shelve(cabinet);
    // The book is already attached here, so the reset has to reach the contents as well as the
    // cabinet's own box and shelf.
    cabinet->ResetState();
    EXPECT_EQ(cabinet->IsOpen(), c.open) << c.left << c.right;
    EXPECT_EQ(cabinet->coll->GetOffset(), c.offset) << c.left << c.right;
    EXPECT_EQ(cabinet->coll->GetSize(), c.size) << c.left << c.right;
    EXPECT_EQ(ShelfOn(cabinet), c.open);
    EXPECT_EQ(book->coll->IsEnabled(), c.open);
    EXPECT_EQ(Packed(cabinet)["59"], c.left);
    EXPECT_EQ(Packed(cabinet)["60"], c.right);
    // The next case builds its cabinet and book at the same place, so this pair has to go first.
    Forget(book);
    Forget(cabinet);
  }
}

TEST_F(PushPullCabinetItemTest, ATappedDoorSlidesToTheOtherEndAndTheCabinetOpensAtTheTap) {
  PushPullCabinetItem* cabinet = MakeCabinet(0, 1);
  BaseItem* book = Shelve(cabinet);
  cabinet->ResetState();
  EXPECT_FALSE(book->coll->IsEnabled());
  // A book put in a closed cabinet loses its colliders too.
  BaseItem* second = Shelve(cabinet);
  EXPECT_FALSE(second->coll->IsEnabled());

  TapAt(cabinet, RIGHT_X + 0.2f, 1.0f);
  // The state flips at the tap, while the door itself has barely moved. Box, shelf and books
  // follow the state, not the door's position.
  EXPECT_EQ(cabinet->rightDoorState, State::Left);
  EXPECT_TRUE(cabinet->IsOpen());
  EXPECT_EQ(cabinet->coll->GetOffset(), LEFT_COLL_OFFSET);
  EXPECT_TRUE(book->coll->IsEnabled());
  EXPECT_TRUE(ShelfOn(cabinet));
  EXPECT_EQ(PlayedCount("sound_push_pull_door_1"), 1);
  EXPECT_EQ(PlayedCount("sound_other"), 0);
  // One unit at 3 units a second: a third of a second.
  EXPECT_GT(DoorX(cabinet->rightDoor), 0.4f);
  Frames(10);
  // Ten frames of 1/60 second at 3 units a second make 0.5, so the door should be near x 0. The
  // tolerance of 0.06 leaves room for one frame's step of 0.05.
  EXPECT_NEAR(DoorX(cabinet->rightDoor), RIGHT_X - 10.0f / 60.0f * 3.0f, 0.06f);
  // Taps while a door moves are ignored.
  TapAt(cabinet, LEFT_X, 1.0f);
  EXPECT_EQ(cabinet->leftDoorState, State::Left);
  // At least 30 frames have now passed, enough for 1.5 units where the slide needs 1.0. The exact
  // end position below shows that the door stops there and does not overshoot.
  Frames(20);
  EXPECT_FLOAT_EQ(DoorX(cabinet->rightDoor), LEFT_X);
  EXPECT_EQ(cabinet->anim, PushPullCabinetItem::Anim::Static);

  // The left door now slides right: one door on each side again.
  TapAt(cabinet, -0.9f, 1.0f);
  // Both doors covered x -0.95 to -0.05 when the tap came at -0.9, and the left one is the one
  // that goes. Forty frames are twice what a full slide takes.
  Frames(40);
  EXPECT_EQ(cabinet->leftDoorState, State::Right);
  EXPECT_FLOAT_EQ(DoorX(cabinet->leftDoor), RIGHT_X);
  EXPECT_FALSE(cabinet->IsOpen());
  EXPECT_FALSE(book->coll->IsEnabled());
  EXPECT_EQ(Packed(cabinet)["59"], 1);
  EXPECT_EQ(Packed(cabinet)["60"], 0);
}

TEST_F(PushPullCabinetItemTest, ATapBesideTheDoorsOnlyPlaysTheClickSoundAndATapOnNothingPlaysNothing) {
  PushPullCabinetItem* cabinet = MakeCabinet(0, 1);
  cabinet->ResetState();
  // At x 0 the tap misses both door boxes but still counts as a tap on the item, so the sound
  // plays and no door state changes.
  TapAt(cabinet, 0.0f, 1.45f);
  EXPECT_EQ(PlayedCount("sound_push_pull_door_1"), 1);
  EXPECT_EQ(cabinet->anim, PushPullCabinetItem::Anim::Static);
  EXPECT_FALSE(cabinet->IsOpen());
  Frames(10);
  TapAt(cabinet, 0.0f, 0.5f);
  EXPECT_EQ(PlayedCount("sound_push_pull_door_1"), 1);
  EXPECT_EQ(cabinet->leftDoorState, State::Left);
  EXPECT_EQ(cabinet->rightDoorState, State::Right);
  // Nothing at touch down either.
  Down(cabinet, RIGHT_X, 1.0f);
  // Read before Up, because the release could turn this touch on the right door into a tap.
  EXPECT_EQ(PlayedCount("sound_push_pull_door_1"), 1);
  Up();
}

TEST_F(PushPullCabinetItemTest, ALoadedCrossedPairStandsAtTheOppositeEndsAndIsClosed) {
  PushPullCabinetItem* cabinet = MakeCabinet(1, 0);
  // There is no ResetState in this test: loading the record alone has to put the doors at their
  // crossed places.
  EXPECT_FLOAT_EQ(DoorX(cabinet->leftDoor), RIGHT_X);
  EXPECT_FLOAT_EQ(DoorX(cabinet->rightDoor), LEFT_X);
  // These two hold the ends of the track, not where the doors are now. Reading them from doors
  // already crossed would swap the ends.
  EXPECT_EQ(cabinet->leftX, LEFT_X);
  EXPECT_EQ(cabinet->rightX, RIGHT_X);
  EXPECT_FALSE(cabinet->IsOpen());
  // MakeCabinet names this layer only for the handle, yet the door has to be on it too.
  EXPECT_EQ(cabinet->leftDoor->GetLayer(), core::LayerConst::ITEM_CHECK_AREA);
  // A new record of the kind: left door left, right door right.
  auto fresh = BaseItem::CreateBasicData(cabinet->archiveData->itemData, 0, 0.0f, 0.0f, false);
  // The defaults differ on purpose of the closed arrangement: 0 and 0 would load as both doors
  // left, which is open.
  EXPECT_EQ(fresh->intParam1, 0);
  EXPECT_EQ(fresh->intParam2, 1);
}

TEST_F(PushPullCabinetItemTest, ALiddedBoxHidesWhatStandsInItAndTakesThePicturesShape) {
  auto kind = MakeKind("toy_chest", [](scene::ItemData& k) { k.canPlaceTypes = {6666}; });
  ModelSpec spec;
  spec.children = {"Front/Open", "Front/Close", "Platform"};
  const auto dress = [](engine::Node* root) {
    engine::Node* model = root->FindChild("Model");
    model->Find("Front/Open")->SetLocalPosition({0.0f, 0.3f, 0.0f});
    itemtest::AddSizedBox(model->Find("Front/Open"), {1.0f, 1.6f}, {0.1f, 0.0f});
    itemtest::AddSizedBox(model->Find("Front/Close"), {1.0f, 1.0f}, {0.0f, -0.2f});
    model->Find("Front/Close")->SetActive(false);
    itemtest::AddSizedBox(model->FindChild("Platform"), {0.8f, 0.1f});
  };
  auto* box = Make<ContainerBItem>(kind, 0.0f, 0.0f, spec, dress);
  // Saved open: the model as authored.
  EXPECT_EQ(box->state, ContainerBItem::State::Open);
  // This is the model's own collider. The open picture's box is 1.0 by 1.6, so a picture's shape
  // is taken over only when the state changes.
  EXPECT_EQ(box->coll->GetSize(), engine::Vector2(1.0f, 1.0f));
  BaseItem* toy = MakeThing("toy", 0.0f, 1.0f);
  ASSERT_TRUE(box->AttachItem(toy, items::DepthType::Ahead, BaseItem::AttachType::Place, true));

  Tap(box);
  EXPECT_EQ(box->state, ContainerBItem::State::Close);
  EXPECT_FALSE(toy->GetNode()->IsActiveInHierarchy());
  EXPECT_FALSE(box->model->Find("Front/Open")->IsActiveSelf());
  EXPECT_TRUE(box->model->Find("Front/Close")->IsActiveSelf());
  EXPECT_EQ(box->coll->GetSize(), engine::Vector2(1.0f, 1.0f));
  // The size is the same 1 by 1 as before the tap, so only the offset shows that the box now comes
  // from Front/Close.
  EXPECT_NEAR(box->coll->GetOffset().y, -0.2f, 1e-4f);
  EXPECT_EQ(Packed(box)["33"], 1);
  Frames(10);
  Tap(box);
  EXPECT_TRUE(toy->GetNode()->IsActiveInHierarchy());
  EXPECT_EQ(box->coll->GetSize(), engine::Vector2(1.0f, 1.6f));
  // The offset adds the picture node's position to its box offset: (0, 0.3) and (0.1, 0) give
  // (0.1, 0.3).
  EXPECT_NEAR(box->coll->GetOffset().x, 0.1f, 1e-4f);
  EXPECT_NEAR(box->coll->GetOffset().y, 0.3f, 1e-4f);
  EXPECT_EQ(Packed(box)["33"], 0);

  auto* closed = Make<ContainerBItem>(kind, 3.0f, 0.0f, spec, dress, Record(kind, [](scene::ItemArchiveData& r) {
                                        // Saved state 1 is closed, and the platform must be off
                                        // straight after loading, without a tap.
                                        r.state = 1;
                                      }));
  EXPECT_FALSE(closed->model->FindChild("Platform")->IsActiveSelf());
}

}  // namespace
