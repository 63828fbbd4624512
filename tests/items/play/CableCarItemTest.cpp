// The cable car and its cabin: leaving scenes 2 and 6, gliding in on arrival, the pole's
// sway while it moves, the record kept at the resting place without child lists, a second
// touch, and the start button's hint.
#include "items/play/CableCarItem.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Collider2D.h"
#include "items/play/CableCarContainerItem.h"
#include "tests/items/play/VehicleItemTest.h"

namespace {

using playtest::MakeKind;
using playtest::ModelSpec;

// The items form a chain: the car carries the cabin and the cabin carries the rider. Touches go to
// the cabin, the car moves in answer, and the cases check that the lock reaches down to the rider.
class CableCarItemTest : public vehicletest::VehicleItemTest {
 protected:
  // The car at (x, 0) in scene `sceneId` with its cabin and one rider, reset as after loading.
  void Build(int32_t sceneId, float x) {
    // The scene is set before the items are made, since the direction of travel depends on it.
    InScene(sceneId);
    ModelSpec carSpec;
    carSpec.children = {"Back/Pole1/Pole2/Point", "Body", "Platform"};
    car = Make<play::CableCarItem>(MakeKind("cablecar", [](scene::ItemData& k) {
                                     k.scriptType = 185;
                                     k.dragSound = {"sound_car_lift"};
                                   }),
                                   x, 0.0f, carSpec, [](engine::Node* root) {
                                     // The point hangs 3 below its parent, so turning the pole
                                     // moves it: at 8 degrees by about 0.42 sideways. Left at the
                                     // pivot it would stay put and the hanging checks would prove
                                     // little.
                                     root->Find("Model/Back/Pole1/Pole2/Point")->SetLocalPosition({0.0f, -3.0f, 0.0f});
                                   });
    ModelSpec cabinSpec;
    cabinSpec.children = {"Btn", "Platform"};
    cabin = Make<play::CableCarContainerItem>(MakeKind("cablecabin", [](scene::ItemData& k) {
                                                k.scriptType = 202;
                                                k.canPlaceTypes = {6666};
                                              }),
                                              x, -1.0f, cabinSpec, [](engine::Node* root) {
                                                // Locked reads this box to tell whether the cabin's
                                                // floor is closed to items.
                                                root->Find("Model/Platform")->AddComponent<engine::BoxCollider2D>();
                                                root->Find("Model/Btn")->SetLocalEulerAngles({0.0f, 0.0f, -45.0f});
                                              });
    rider = Make<items::BaseItem>(MakeKind("mug", [](scene::ItemData& k) { k.canDrag = true; }), x, -0.5f);
    // ASSERT_TRUE returns from the function it stands in, which is why Build has to return void.
    ASSERT_TRUE(car->AttachItem(cabin, items::DepthType::Behind, items::BaseItem::AttachType::Place, false));
    ASSERT_TRUE(cabin->AttachItem(rider, items::DepthType::Behind, items::BaseItem::AttachType::Place, false));
    // The casts give the braced list a single element type, without which the loop would not
    // compile. The reset runs from the car down to the rider.
    for (items::BaseItem* item : {static_cast<items::BaseItem*>(car), static_cast<items::BaseItem*>(cabin), rider}) {
      item->ResetState();
    }
  }
  // Forgets from the innermost item outwards, so no item is dropped while it still carries another
  // of the three.
  void Clear() {
    Forget(rider);
    Forget(cabin);
    Forget(car);
  }
  // Locked needs all of it at once: the cabin moving and closed, its platform box off and the
  // rider's own collider off. Leaving and arriving are held to this same test.
  bool Locked() const {
    return cabin->isMoving && cabin->state == play::CarrierCabinItem::State::Close &&
           !cabin->model->FindChild("Platform")->GetComponent<engine::BoxCollider2D>()->IsEnabled() &&
           !rider->coll->IsEnabled();
  }
  float PoleAngle() const { return car->pole->GetLocalEulerAngles().z; }

  play::CableCarItem* car = nullptr;
  play::CableCarContainerItem* cabin = nullptr;
  items::BaseItem* rider = nullptr;
};

struct LeaveCase {
  int32_t sceneId;
  // Where it heads and the scene it opens.
  float target;
  const char* destination;
};

TEST_F(CableCarItemTest, ATouchOnTheCabinSendsTheCarOffAndOpensTheOtherSceneTwoSecondsLater) {
  for (const LeaveCase& c : {LeaveCase{2, 0.0f, "6"}, LeaveCase{6, 18.0f, "2"}}) {
    SCOPED_TRACE(c.sceneId);
    Build(c.sceneId, 10.0f);
    // Dropping the events of Build and the pass before makes entries 0 and 1 below the first two
    // raised by this tap.
    noted.events.clear();
    Tap(cabin);
    // The touch is dated one frame back, as Tap has already let a frame go by when it returns.
    const float touched = engine::Time::GetTime() - 1.0f / 60.0f;
    ASSERT_GE(noted.events.size(), 2u);
    EXPECT_EQ(noted.events[0].name, "game.can_touch_ui");
    EXPECT_EQ(noted.events[1].name, "game.can_touch_scene");
    EXPECT_EQ(noted.events[1].value, "false");
    EXPECT_TRUE(Locked());
    EXPECT_TRUE(car->audioPlayer.IsPlaying());
    Seconds(1.0f);
    // The car covers 2 units a second, so from 10 it stands near 12 on the way to 18 or near 8 on
    // the way to 0.
    EXPECT_NEAR(car->GetPosition().x, c.target > 10.0f ? 12.0f : 8.0f, 0.05f);
    Seconds(1.5f);
    const auto changes = noted.Of("game.change_scene_by_cable_car");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].value, c.destination);
    // The scene change goes by time and not by arrival: after 2 s the car has covered about 4
    // units of the 8 or 10 before it. The tolerance is a little over two frames.
    EXPECT_NEAR(changes[0].time - touched, 2.0f, 0.04f);
    Clear();
  }
}

TEST_F(CableCarItemTest, ArrivingItGlidesInLockedUntilItStands) {
  struct ArriveCase {
    int32_t sceneId;
    float start;
  };
  for (const ArriveCase& c : {ArriveCase{2, 0.0f}, ArriveCase{6, 18.0f}}) {
    SCOPED_TRACE(c.sceneId);
    Build(c.sceneId, 10.0f);
    car->PlayMoveAnim(true);
    // The call itself puts the car at the far end, the same end it heads for when leaving that
    // scene, before a frame has run.
    EXPECT_FLOAT_EQ(car->GetPosition().x, c.start);
    EXPECT_TRUE(Locked());
    // A touch while it arrives does nothing.
    Tap(cabin);
    // Nothing clears the list after Build, so this also shows that neither building nor the start
    // of the arrival raises an event.
    EXPECT_TRUE(noted.events.empty());
    // The ignored touch leaves the button's hint running; a touch that counts would have ended it.
    EXPECT_EQ(cabin->anim, play::CableCarContainerItem::Anim::Tips);
    // Enough for the longer way in: 10 units at 2 a second take 5 s, the 8 units from 18 only 4 s.
    // The place is checked to within one frame's travel, 2/60.
    Seconds(5.1f);
    EXPECT_NEAR(car->GetPosition().x, 10.0f, 2.0f / 60.0f + 1e-3f);
    EXPECT_EQ(car->anim, play::CableCarItem::Anim::None);
    EXPECT_FALSE(cabin->isMoving);
    EXPECT_EQ(cabin->state, play::CarrierCabinItem::State::Open);
    EXPECT_TRUE(rider->coll->IsEnabled());
    EXPECT_FALSE(car->audioPlayer);
    // Then the first touch starts the way back.
    Tap(cabin);
    EXPECT_EQ(noted.Of("game.can_touch_scene").size(), 1u);
    Clear();
    noted.events.clear();
  }
  // In scene 1 there is no arrival.
  Build(1, 10.0f);
  car->PlayMoveAnim(true);
  EXPECT_EQ(car->anim, play::CableCarItem::Anim::None);
  EXPECT_FLOAT_EQ(car->GetPosition().x, 10.0f);
}

TEST_F(CableCarItemTest, ThePoleSwaysOnlyWhileTheCarMovesWithTheBodyAndPlatformHangingFromItsEnd) {
  // From x 4 the way to 0 takes 2 s. The 100 frames sampled below, about 1.67 s, all fall within
  // the move, and the further second ends it.
  Build(2, 4.0f);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(PoleAngle(), 0.0f);
  Tap(cabin);
  float highest = 0.0f;
  for (int32_t i = 0; i < 100; ++i) {
    Frames(1);
    highest = std::max(highest, PoleAngle());
    // The sway stays on one side of 0, so the raw Euler angle can be compared without folding
    // values near 360.
    EXPECT_GE(PoleAngle(), -1e-4f);
    EXPECT_LE(PoleAngle(), 8.0f + 1e-4f);
    const engine::Vector3 end = car->polePoint->GetPosition();
    // The offsets are fixed in world axes: the body and platform follow the point as it moves but
    // are not swung around it by the pole's angle.
    EXPECT_NEAR(car->body->GetPosition().x, end.x + 0.179f, 1e-4f);
    EXPECT_NEAR(car->body->GetPosition().y, end.y - 3.772f, 1e-4f);
    EXPECT_NEAR(car->platform->GetPosition().x, end.x + 0.227f, 1e-4f);
    EXPECT_NEAR(car->platform->GetPosition().y, end.y + 1.66f, 1e-4f);
  }
  // Up to 8 degrees at 10 degrees a second.
  EXPECT_NEAR(highest, 8.0f, 1e-4f);
  Seconds(1.0f);
  ASSERT_EQ(car->anim, play::CableCarItem::Anim::None);
  // It stops wherever it was.
  const float stopped = PoleAngle();
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(PoleAngle(), stopped);
}

TEST_F(CableCarItemTest, ASaveDuringTheMoveStoresTheRestingPlaceWithoutChildLists) {
  Build(6, 3.5f);
  Tap(cabin);
  Seconds(1.0f);
  // Makes sure the car has really left: 3.5 plus 1 s at 2 a second is about 5.5. Only then does a
  // stored 3.5 show that the resting place was saved and not the current one.
  ASSERT_GT(car->GetPosition().x, 5.0f);
  const nlohmann::ordered_json obj = Packed(car);
  EXPECT_EQ(obj["2"], scene::ItemArchiveData::FormatFixed(3.5f, 5));
  EXPECT_EQ(obj["3"], scene::ItemArchiveData::FormatFixed(0.0f, 5));
  for (const char* key : {"9", "10", "11", "12"}) {
    // The keys have to be there and hold null. The presence check comes first because reading a
    // missing key from a const json object is undefined.
    ASSERT_TRUE(obj.contains(key)) << key;
    EXPECT_TRUE(obj[key].is_null()) << key;
  }
  EXPECT_EQ(cabin->archiveData->mapId, 103);
  EXPECT_EQ(rider->archiveData->mapId, 103);
}

TEST_F(CableCarItemTest, ASecondTouchAfterTheStartDoesNothing) {
  Build(2, 10.0f);
  Tap(cabin);
  Seconds(0.5f);
  noted.events.clear();
  Tap(cabin);
  EXPECT_TRUE(noted.events.empty());
  // Together with the first half second this passes the 2 s mark, so a single change shows that
  // the second touch neither started another countdown nor cancelled the first.
  Seconds(2.0f);
  EXPECT_EQ(noted.Of("game.change_scene_by_cable_car").size(), 1u);
}

TEST_F(CableCarItemTest, TheStartButtonRocksAfterThreeSecondsOfCalmForOnePointSixInEveryFourPointEight) {
  Build(2, 10.0f);
  auto angle = [&] {
    const float z = cabin->btnTrans->GetLocalEulerAngles().z;
    // Brings the angle into -180..180, so that a button at 315 reads as -45.
    return z > 180.0f ? z - 360.0f : z;
  };
  // Steps frame by frame and returns the lowest and highest angle seen. The bounds start crossed,
  // so the first frame sets both; equal bounds mean the button did not move.
  auto range = [&](int32_t frames) {
    std::pair<float, float> r{1000.0f, -1000.0f};
    for (int32_t i = 0; i < frames; ++i) {
      Frames(1);
      r.first = std::min(r.first, angle());
      r.second = std::max(r.second, angle());
    }
    return r;
  };
  // 3 s of calm after the cabin is made, then 3.2 s of rest.
  auto calm = range(372);
  // The 372 frames are 6.2 s, the 3 s of calm and the 3.2 s of rest together.
  EXPECT_NEAR(calm.first, -45.0f, 1e-3f);
  EXPECT_NEAR(calm.second, -45.0f, 1e-3f);
  // Then ±10 degrees about -45 for 1.6 s.
  auto rocking = range(98);
  // The 98 frames run two past the 1.6 s of rocking, so the whole swing is seen and the button is
  // at rest again when the range ends.
  EXPECT_NEAR(rocking.first, -55.0f, 0.5f);
  EXPECT_NEAR(rocking.second, -35.0f, 0.5f);
  // And rests again, for 3.2 s.
  const float rest = angle();
  // The button may come to rest up to a degree away from -45, so the next range is compared with
  // this reading and not with -45. Its 180 frames are 3 s, inside the 3.2 s of rest.
  EXPECT_NEAR(rest, -45.0f, 1.0f);
  auto resting = range(180);
  EXPECT_FLOAT_EQ(resting.first, rest);
  EXPECT_FLOAT_EQ(resting.second, rest);
  // A touch stops the hint at -45 for good.
  Tap(cabin);
  // The 300 frames are 5 s, longer than a full round of 4.8 s, so a hint that was still running
  // would show itself.
  auto after = range(300);
  EXPECT_NEAR(after.first, -45.0f, 1e-3f);
  EXPECT_NEAR(after.second, -45.0f, 1e-3f);
}

TEST_F(CableCarItemTest, ACabinWithoutACarStopsItsHintAndDoesNothingElse) {
  Build(2, 10.0f);
  // The cabin is let go before the car is forgotten, so it lives on without a parent.
  car->ReleaseAttachItem(cabin);
  Forget(car);
  Tap(cabin);
  EXPECT_EQ(cabin->anim, play::CableCarContainerItem::Anim::None);
  EXPECT_TRUE(noted.events.empty());
}

}  // namespace
