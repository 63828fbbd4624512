// The elevator on a test map: a floor chosen with the doors open (shut in 1 s, the ride at
// 1.6 s) or shut (the next frame), its own floor, taps while the doors move, floor numbers
// that are not places, arrival in a cabin saved shut, riders on the elevator map, the alarm
// light and the call button with 1 to 5 colliders.
#include "items/play/ElevatorItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BaseEvent.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/Trackable.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "items/play/AlarmBellItem.h"
#include "tests/items/play/PlayItemTest.h"

namespace {

using play::AlertorItem;
using play::ElevatorButtonItem;
using play::ElevatorItem;
using playtest::MakeKind;
using playtest::ModelSpec;

// The carrier events as text with the frame they came in.
struct CarrierListener : core::Trackable {
  // Only two payload types are told apart: a bool becomes "true" or "false", anything else is read
  // as an int. Floor 5 therefore arrives as "game.change_scene_by_elevator 5", the form the tests
  // compare with.
  void On(const core::BaseEvent& evt) {
    const core::EventValue& p = evt.Parameters();
    std::string value = p.IsBool() ? (p.AsBool() ? "true" : "false") : std::to_string(p.AsInt());
    events.push_back(evt.EventName() + " " + value);
  }
  std::vector<std::string> events;
};

// Holds addresses of the names, not copies, so building this list does not depend on the strings
// in GameEvent having been constructed first. SetUp and TearDown both walk it, which keeps binding
// and unbinding in step.
const std::vector<const std::string*> CARRIER_EVENTS = {&core::GameEvent::CAN_TOUCH_UI, &core::GameEvent::CAN_TOUCH_SCENE,
                                                        &core::GameEvent::CHANGE_SCENE_BY_ELEVATOR};

// Each test gets its own listener, bound to the three carrier events between the base SetUp and
// the base TearDown. An empty `listener.events` thus proves that neither a touch switch nor a
// scene change was sent.
class ElevatorItemTest : public playtest::PlayItemTest {
 protected:
  void SetUp() override {
    PlayItemTest::SetUp();
    for (const std::string* name : CARRIER_EVENTS) {
      core::GlobalEventSystem::Bind(*name, core::MakeHandler(&listener, &CarrierListener::On));
    }
  }
  // UnBind is given a newly made handler for the same listener and method, not one kept from
  // SetUp. It runs before the base class takes its own setup down.
  void TearDown() override {
    for (const std::string* name : CARRIER_EVENTS) {
      core::GlobalEventSystem::UnBind(*name, core::MakeHandler(&listener, &CarrierListener::On));
    }
    PlayItemTest::TearDown();
  }
  // An elevator in place `params` with floor buttons `floors` 1.5 apart above it.
  ElevatorItem* Elevator(const std::string& params, std::vector<std::string> floors = {"4", "5", "6"},
                         int32_t state = 0, std::vector<std::string> keys = {}, std::vector<std::string> vals = {}) {
    ModelSpec spec;
    spec.colliderSize = {3.0f, 3.0f};
    spec.children = {"Mask", "LeftDoor", "RightDoor", "Btns", "Platform"};
    for (const std::string& f : floors) {
      // Gives paths such as "Btns/4/Normal" and "Btns/4/Selected". The button node is named by its
      // floor, and that name is what Press looks up and what becomes the scene number.
      for (const char* look : {"/Normal", "/Selected"}) spec.children.push_back("Btns/" + f + look);
    }
    auto kind = MakeKind("elevator", [&](scene::ItemData& k) {
      k.canTouch = true;
      k.scriptType = core::ItemScriptTypeConst::ELEVATOR;
      k.scriptParams = params;
      k.canPlaceTypes = {6666};
      k.parmsKey = keys;
      k.parmsVal = vals;
    });
    // The record is made by hand so that `state` is in it before the item exists: 0 is a cabin
    // with open doors, 1 a cabin saved shut.
    auto record = items::BaseItem::CreateBasicData(kind, 0, 0.0f, 0.0f, false);
    record->index = nextIndex++;
    record->mapId = MAP_ID;
    record->state = state;
    auto* elevator = Make<ElevatorItem>(kind, 0.0f, 0.0f, spec, [&](engine::Node* root) {
      engine::Node* btns = root->Find("Model/Btns");
      // With the default floors the buttons stand at x -1.5, 0 and 1.5. Their colliders are 0.4
      // wide, so a finger on the middle of one cannot touch its neighbour.
      float x = -1.5f;
      for (engine::Node* btn : btns->GetChildren()) {
        btn->SetLocalPosition({x, 2.5f, 0.0f});
        btn->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 0.4f});
        x += 1.5f;
      }
      root->Find("Model/Platform")->AddComponent<engine::BoxCollider2D>()->SetSize({2.0f, 0.2f});
      for (const char* door : {"Model/LeftDoor", "Model/RightDoor"}) {
        // Index 6 is the first letter after "Model/", so 'L' puts the left door at -3.3 and the
        // right one goes to 3.3, the open position.
        root->Find(door)->SetLocalPosition({door[6] == 'L' ? -3.3f : 3.3f, 0.0f, 0.0f});
      }
    }, record);
    Frames(1);
    return elevator;
  }
  // A finger let go on the floor button `name`.
  void Press(ElevatorItem* elevator, const std::string& name) {
    engine::Node* btn = elevator->btnsTrans->FindChild(name);
    // An ASSERT in a helper leaves only the helper. With a wrong name the test is marked failed
    // but goes on without the press.
    ASSERT_NE(btn, nullptr);
    // The world position is used because the touch is matched by place. The release is sent
    // straight to the elevator, with no touch down before it.
    const engine::Vector3 at = btn->GetPosition();
    finger.curPos = {at.x, at.y};
    elevator->TouchUpOnSameItem(finger);
  }
  // The doors mirror each other about x 0, so the right one alone tells how far they are: 3.3 is
  // open and 1.303 is shut, unless the kind sets other values.
  static float RightDoor(const ElevatorItem* e) { return e->rightDoor->GetLocalPosition().x; }
  static float LeftDoor(const ElevatorItem* e) { return e->leftDoor->GetLocalPosition().x; }
  AlertorItem* Alertor() {
    ModelSpec spec;
    spec.children = {"Red", "Green"};
    return Make<AlertorItem>(MakeKind("alertor2"), 5.0f, 0.0f, spec);
  }
  ElevatorButtonItem* CallButton(int32_t colliders) {
    auto kind = MakeKind("call_button", [](scene::ItemData& k) {
      k.canTouch = true;
      k.scriptType = core::ItemScriptTypeConst::ELEVATOR_BUTTON;
    });
    ModelSpec spec;
    // The default collider is left out so that the model carries exactly `colliders` boxes. The
    // button picks its open and shut shapes by that count, and one extra box would shift every
    // case.
    spec.collider = false;
    spec.children = {"Down"};
    return Make<ElevatorButtonItem>(kind, 3.0f, 0.0f, spec, [colliders](engine::Node* root) {
      for (int32_t i = 0; i < colliders; ++i) root->FindChild("Model")->AddComponent<engine::BoxCollider2D>();
      // The pressed look starts hidden, so a later active "Down" can only come from a touch.
      root->Find("Model/Down")->SetActive(false);
    });
  }

  CarrierListener listener;
};

TEST_F(ElevatorItemTest, AFloorChosenWithTheDoorsOpenShutsThemInASecondAndRidesAtOnePointSix) {
  ElevatorItem* elevator = Elevator("4");
  // The elevator is in place 4, so that floor's button is lit from the start. The choice of floor
  // 5 below moves the light over.
  EXPECT_TRUE(elevator->btnsTrans->FindChild("4")->FindChild("Selected")->IsActiveSelf());
  EXPECT_FALSE(elevator->btnsTrans->FindChild("5")->FindChild("Selected")->IsActiveSelf());
  engine::Audio::ClearPlayedSounds();
  Press(elevator, "5");
  EXPECT_TRUE(Played("sound_btn_1"));
  EXPECT_TRUE(Played("sound_elevator_door"));
  EXPECT_EQ(listener.events, (std::vector<std::string>{"game.can_touch_ui false", "game.can_touch_scene false"}));
  EXPECT_EQ(elevator->changeSceneId, 5);
  EXPECT_TRUE(elevator->btnsTrans->FindChild("5")->FindChild("Selected")->IsActiveSelf());
  EXPECT_TRUE(elevator->btnsTrans->FindChild("4")->FindChild("Normal")->IsActiveSelf());
  Seconds(0.5f);
  // Halfway through the one second of shutting the door is midway between 3.3 and 1.303, about
  // 2.30. The tolerance of 0.03 covers the travel of a frame.
  EXPECT_NEAR(RightDoor(elevator), (3.3f + 1.303f) / 2.0f, 0.03f);
  EXPECT_NEAR(LeftDoor(elevator), -RightDoor(elevator), 1e-5f);
  Seconds(0.5f);
  EXPECT_NEAR(RightDoor(elevator), 1.303f, 1e-4f);
  // This brings the time to 1.55 s, just before the ride. The next 0.1 s passes 1.6 s, so the two
  // checks pin the moment from both sides.
  Seconds(0.55f);
  EXPECT_EQ(listener.events.size(), 2u);
  Seconds(0.1f);
  ASSERT_EQ(listener.events.size(), 3u);
  EXPECT_EQ(listener.events[2], "game.change_scene_by_elevator 5");
  EXPECT_EQ(elevator->anim, ElevatorItem::Anim::Static);
  // The record keeps the state before the ride.
  EXPECT_EQ(Packed(elevator).value("33", -1), 0);
}

TEST_F(ElevatorItemTest, AFloorChosenWithTheDoorsShutRidesOnTheNextFrameWithoutTheDoorSound) {
  ElevatorItem* elevator = Elevator("4");
  // OCDoor switches to the opposite state: with false it shuts open doors here, and in the door
  // travel test the same call opens them again. Waiting 1.1 s goes past the one second of
  // movement.
  elevator->OCDoor(false);
  Seconds(1.1f);
  ASSERT_EQ(elevator->state, ElevatorItem::State::Close);
  engine::Audio::ClearPlayedSounds();
  Press(elevator, "6");
  EXPECT_FALSE(Played("sound_elevator_door"));
  // Touch is switched off at the press itself, and only the scene change waits for the next frame.
  EXPECT_EQ(listener.events.size(), 2u);
  Frames(1);
  ASSERT_EQ(listener.events.size(), 3u);
  EXPECT_EQ(listener.events[2], "game.change_scene_by_elevator 6");
  // Here the doors were shut before the press, so 1 is saved: the record follows the state before
  // the ride, not a fixed value.
  EXPECT_EQ(Packed(elevator).value("33", -1), 1);
}

TEST_F(ElevatorItemTest, ItsOwnFloorAndTapsWhileTheDoorsMoveDoNothing) {
  ElevatorItem* elevator = Elevator("4");
  ElevatorButtonItem* button = CallButton(2);
  engine::Audio::ClearPlayedSounds();
  Press(elevator, "4");
  EXPECT_TRUE(engine::Audio::GetPlayedSounds().empty());
  EXPECT_TRUE(listener.events.empty());

  // The call button shuts the doors; while they move nothing else is taken.
  finger.curPos = {3.0f, 0.5f};
  // The button is given no reference to the elevator by the test. It works on the one present in
  // the scene.
  button->TouchUpOnSameItem(finger);
  EXPECT_EQ(elevator->anim, ElevatorItem::Anim::Close);
  Seconds(0.3f);
  button->TouchUpOnSameItem(finger);
  // Three ways in are tried during the movement: the call button, a direct OCDoor and a floor
  // button. Each must leave the running animation as it is, or the doors would jump or a ride
  // would start from half shut doors.
  elevator->OCDoor(true);
  Press(elevator, "5");
  EXPECT_TRUE(listener.events.empty());
  EXPECT_EQ(elevator->anim, ElevatorItem::Anim::Close);
  // Pressed while the doors move, the button does not show its pressed look.
  button->TouchDown(finger);
  EXPECT_FALSE(button->down->IsActiveSelf());
  button->TouchUp(finger);
  // Together with the 0.3 s above this makes 1.1 s, so the shutting ends on its first timing and
  // was not restarted by the taps.
  Seconds(0.8f);
  EXPECT_EQ(elevator->state, ElevatorItem::State::Close);
  EXPECT_EQ(elevator->anim, ElevatorItem::Anim::Static);
  EXPECT_EQ(button->state, ElevatorButtonItem::State::Close);
  // Opening takes 1.6 s, the doors moving in the first.
  button->TouchUpOnSameItem(finger);
  EXPECT_EQ(elevator->anim, ElevatorItem::Anim::Open);
  Seconds(1.05f);
  EXPECT_NEAR(RightDoor(elevator), 3.3f, 1e-4f);
  // At 1.05 s the doors already stand at 3.3 but the animation still counts as running. Taps stay
  // blocked until 1.6 s, which the next 0.6 s passes.
  EXPECT_EQ(elevator->anim, ElevatorItem::Anim::Open);
  Seconds(0.6f);
  EXPECT_EQ(elevator->anim, ElevatorItem::Anim::Static);
  EXPECT_EQ(button->state, ElevatorButtonItem::State::Open);
}

TEST_F(ElevatorItemTest, AFloorNumberOrAPlaceThatIsNotAPlaceIsLoggedAndTouchStaysOn) {
  struct Case {
    std::string params;
    std::string floor;
  };
  // The first three cases have a bad floor (no number, zero, negative) in a good place, the last
  // two a good floor in a bad place. Either one alone must stop the ride.
  for (const Case& c : {Case{"4", "x"}, Case{"4", "0"}, Case{"4", "-2"}, Case{"abc", "5"}, Case{"", "5"}}) {
    SCOPED_TRACE(c.params + " -> " + c.floor);
    // The pressed floor has to exist as a button. When it is "5", already the second one, the
    // third becomes "6" so that no name appears twice.
    ElevatorItem* elevator = Elevator(c.params, {"4", "5", c.floor == "5" ? "6" : c.floor});
    // Cleared after the elevator is built, so the message found below must come from the press.
    log.lines.clear();
    engine::Audio::ClearPlayedSounds();
    Press(elevator, c.floor);
    EXPECT_TRUE(log.Contains("电梯楼层按钮配置错误"));
    // The check has to come before touch is switched off. Otherwise a bad number would leave the
    // player with no touch and no scene change to bring it back.
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(elevator->anim, ElevatorItem::Anim::Static);
    EXPECT_TRUE(engine::Audio::GetPlayedSounds().empty());
    Forget(elevator);
  }
}

TEST_F(ElevatorItemTest, RidersArrivingInACabinSavedShutAreTouchableOnceTheSceneOpensIt) {
  AlertorItem* alertor = Alertor();
  ElevatorItem* elevator = Elevator("5", {"4", "5", "6"}, 1);
  items::BaseItem* rider = Make<items::BaseItem>(MakeKind("ball", [](scene::ItemData& k) { k.canDrag = true; }), 0.0f, 0.0f);
  ASSERT_TRUE(elevator->AttachItem(rider, items::DepthType::Behind, items::BaseItem::AttachType::Place, false));
  EXPECT_EQ(rider->archiveData->mapId, 101);
  // A rider taken into a shut cabin loses its collider at once, so it cannot be grabbed through
  // the doors.
  EXPECT_FALSE(rider->coll->IsEnabled());
  elevator->ResetState();
  // ResetState places the doors from the saved state without an animation: no frame has run since
  // the call.
  EXPECT_NEAR(RightDoor(elevator), 1.303f, 1e-4f);
  EXPECT_FALSE(alertor->model->IsActiveSelf());
  EXPECT_FALSE(elevator->platforms.front()->GetComponent<engine::BoxCollider2D>()->IsEnabled());

  // Called through the ElevatorCabin base, with no need to know the concrete elevator. The doors,
  // riders, alarm light and platform all change within the call.
  static_cast<items::ElevatorCabin*>(elevator)->SetState(items::ElevatorCabin::OPEN);
  EXPECT_NEAR(RightDoor(elevator), 3.3f, 1e-4f);
  EXPECT_NEAR(LeftDoor(elevator), -3.3f, 1e-4f);
  EXPECT_TRUE(rider->coll->IsEnabled());
  EXPECT_TRUE(alertor->model->IsActiveSelf());
  EXPECT_TRUE(elevator->platforms.front()->GetComponent<engine::BoxCollider2D>()->IsEnabled());
  // Its own state again changes nothing.
  alertor->SetModelEnabled(false);
  elevator->SetState(items::ElevatorCabin::OPEN);
  // The light was put out by hand just before, so it would be on again if the repeated state were
  // applied a second time.
  EXPECT_FALSE(alertor->model->IsActiveSelf());
  // The riders are not written into the elevator's own record.
  const nlohmann::ordered_json record = Packed(elevator);
  for (const char* key : {"9", "10", "11", "12"}) EXPECT_FALSE(record.contains(key)) << key;
}

TEST_F(ElevatorItemTest, AKindMayGiveItsOwnDoorTravel) {
  // Keys and values are paired by position, and "height" comes first to show that the door keys
  // are found by name. "wide" is not a number, so closeX keeps 1.303 and the error is logged.
  ElevatorItem* small = Elevator("4", {"4", "5", "6"}, 0, {"height", "openX", "closeX"}, {"2", "0.7", "wide"});
  EXPECT_FLOAT_EQ(small->openX, 0.7f);
  EXPECT_FLOAT_EQ(small->closeX, 1.303f);
  EXPECT_TRUE(log.Contains("电梯门的位置配置错误"));
  small->OCDoor(false);
  Seconds(1.1f);
  EXPECT_NEAR(RightDoor(small), 1.303f, 1e-4f);
  small->OCDoor(false);
  Seconds(1.7f);
  // The travel ends at the kind's own openX of 0.7, although the fixture had put the doors at 3.3.
  // Opening needs 1.6 s, hence the wait of 1.7 s.
  EXPECT_NEAR(RightDoor(small), 0.7f, 1e-4f);
}

TEST_F(ElevatorItemTest, TheAlarmLightShowsOnlyWhileTheDoorsAreOpen) {
  AlertorItem* alertor = Alertor();
  ElevatorItem* elevator = Elevator("4");
  elevator->OCDoor(false);
  // No frame runs between the call and the check: the light goes out as the doors start to shut
  // and comes on as they start to open.
  EXPECT_FALSE(alertor->model->IsActiveSelf());
  Seconds(1.1f);
  elevator->OCDoor(false);
  EXPECT_TRUE(alertor->model->IsActiveSelf());
}

TEST_F(ElevatorItemTest, TheCallButtonSwitchesItsCollidersByTheirCount) {
  struct Case {
    int32_t colliders;
    // Enabled after the doors shut, by collider.
    std::vector<bool> shut;
  };
  // With 2 to 4 colliders the last one is the shape for shut doors. With 4 the first stays on as
  // well, and with 1 or 5 nothing is switched.
  for (const Case& c : {Case{1, {true}}, Case{2, {false, true}}, Case{3, {false, false, true}},
                        Case{4, {true, false, false, true}}, Case{5, {true, true, true, true, true}}}) {
    SCOPED_TRACE(std::to_string(c.colliders) + " colliders");
    ElevatorButtonItem* button = CallButton(c.colliders);
    button->SetState(static_cast<int32_t>(ElevatorButtonItem::State::Close));
    std::vector<engine::BoxCollider2D*> boxes = button->model->GetComponents<engine::BoxCollider2D>();
    std::vector<bool> shut;
    for (engine::BoxCollider2D* box : boxes) shut.push_back(box->IsEnabled());
    EXPECT_EQ(shut, c.shut);
    button->SetState(static_cast<int32_t>(ElevatorButtonItem::State::Open));
    for (size_t i = 0; i < boxes.size(); ++i) {
      // The open state turns off only that last shape. With 3 colliders this is index 2, while 1
      // and 5 colliders keep all of theirs enabled.
      const bool closeShape = c.colliders >= 2 && c.colliders <= 4 && i + 1 == boxes.size();
      EXPECT_EQ(boxes[i]->IsEnabled(), !closeShape) << i;
    }
    // Pressed with no elevator in the scene: only its pressed look.
    button->TouchDown(finger);
    EXPECT_TRUE(button->down->IsActiveSelf());
    button->TouchUpOnSameItem(finger);
    button->TouchUp(finger);
    EXPECT_FALSE(button->down->IsActiveSelf());
    // Removed before the next case, so that no button with another collider count is left in the
    // scene.
    Forget(button);
  }
}

}  // namespace
