// The estate car and its container: leaving a scene by a destination button, the drive in
// on arrival, the locked container, the record kept at the resting place, and the buttons.
#include "items/play/EstateCarItem.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Collider2D.h"
#include "items/play/EstateCarContainerItem.h"
#include "tests/items/play/VehicleItemTest.h"

namespace {

using playtest::MakeKind;
using playtest::ModelSpec;

// The container's buttons, by scene number, and where they sit on "Btns".
const std::vector<std::pair<std::string, float>> kButtons = {{"1", -1.0f}, {"2", 0.0f}, {"3", 1.0f}, {"4", 2.0f}};
constexpr float BTN_Y = 1.0f;

class EstateCarItemTest : public vehicletest::VehicleItemTest {
 protected:
  // The car at (x, 0) in scene `sceneId`, its container on it with one rider, reset as after
  // loading the place.
  void Build(int32_t sceneId, float x) {
    InScene(sceneId);
    car = Make<play::EstateCarItem>(MakeKind("estatecar", [](scene::ItemData& k) {
                                      k.scriptType = 153;
                                      k.dragSound = {"sound_car_lift"};
                                    }),
                                    x, 0.0f);
    ModelSpec spec;
    spec.children = {"LeftTyre", "RightTyre", "Platform"};
    for (const auto& [name, bx] : kButtons) spec.children.push_back("Btns/" + name + "/Selected");
    box = Make<play::EstateCarContainerItem>(
        MakeKind("estatebox", [](scene::ItemData& k) {
          k.scriptType = 154;
          k.canPlaceTypes = {6666};
        }),
        x, 0.0f, spec, [](engine::Node* root) {
          root->Find("Model/Platform")->AddComponent<engine::BoxCollider2D>();
          for (const auto& [name, bx] : kButtons) {
            engine::Node* button = root->Find("Model/Btns/" + name);
            button->SetLocalPosition({bx, BTN_Y, 0.0f});
            button->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
            button->FindChild("Selected")->SetActive(false);
          }
        });
    rider = Make<items::BaseItem>(MakeKind("mug", [](scene::ItemData& k) { k.canDrag = true; }), x, 0.5f);
    ASSERT_TRUE(car->AttachItem(box, items::DepthType::Behind, items::BaseItem::AttachType::Place, false));
    ASSERT_TRUE(box->AttachItem(rider, items::DepthType::Behind, items::BaseItem::AttachType::Place, false));
    for (items::BaseItem* item : {static_cast<items::BaseItem*>(car), static_cast<items::BaseItem*>(box), rider}) {
      item->ResetState();
    }
  }

  engine::Node* Button(const std::string& name) const { return box->btns->FindChild(name); }
  // A tap on the button of scene `name` where it shows now.
  void TapButton(const std::string& name) {
    const engine::Vector3 p = Button(name)->GetPosition();
    TapAt(box, p.x, p.y);
  }
  bool Locked() const {
    return box->state == play::CarrierCabinItem::State::Close &&
           !box->model->FindChild("Platform")->GetComponent<engine::BoxCollider2D>()->IsEnabled() &&
           !rider->coll->IsEnabled();
  }
  bool Unlocked() const {
    return box->state == play::CarrierCabinItem::State::Open &&
           box->model->FindChild("Platform")->GetComponent<engine::BoxCollider2D>()->IsEnabled() &&
           rider->coll->IsEnabled();
  }

  play::EstateCarItem* car = nullptr;
  play::EstateCarContainerItem* box = nullptr;
  items::BaseItem* rider = nullptr;
};

struct LeaveCase {
  int32_t sceneId;
  const char* button;
  // Seconds from the tap to the scene change, and whether the car drives off meanwhile.
  float wait;
  bool drives;
};

TEST_F(EstateCarItemTest, AButtonSwitchesTouchOffAndChangesTheSceneAfterTheWaitOfItsScene) {
  for (const LeaveCase& c : {LeaveCase{1, "3", 2.0f, true}, LeaveCase{3, "4", 0.4f, false}}) {
    SCOPED_TRACE(c.sceneId);
    Build(c.sceneId, 10.0f);
    noted.events.clear();
    engine::Audio::ClearPlayedSounds();
    TapButton(c.button);
    const float tapped = engine::Time::GetTime();
    EXPECT_TRUE(Played("sound_btn_1"));
    ASSERT_GE(noted.events.size(), 2u);
    EXPECT_EQ(noted.events[0].name, "game.can_touch_ui");
    EXPECT_EQ(noted.events[0].value, "false");
    EXPECT_EQ(noted.events[1].name, "game.can_touch_scene");
    EXPECT_EQ(noted.events[1].value, "false");
    EXPECT_EQ(car->isPlayAnim, c.drives);
    EXPECT_EQ(Locked(), c.drives);

    Seconds(1.0f);
    // Toward x 62 at 2 units a second, or standing.
    EXPECT_NEAR(car->GetPosition().x, c.drives ? 12.0f : 10.0f, 0.05f);
    Seconds(c.wait + 0.5f - 1.0f > 0.0f ? c.wait + 0.5f - 1.0f : 0.0f);
    const auto changes = noted.Of("game.change_scene_by_estate_car");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].value, c.button);
    EXPECT_NEAR(changes[0].time - tapped, c.wait, 0.04f);
    Forget(rider);
    Forget(box);
    Forget(car);
  }
}

TEST_F(EstateCarItemTest, ADriveLocksTheContainerTurnsItsTyresAndPlaysTheDragSound) {
  Build(1, 10.0f);
  TapButton("2");
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(box->isMove);
  const float before = box->leftTyre->GetLocalEulerAngles().z;
  Frames(10);
  EXPECT_NE(box->leftTyre->GetLocalEulerAngles().z, before);
  EXPECT_TRUE(car->audioPlayer.IsPlaying());
  EXPECT_EQ(engine::Audio::GetPlayedSounds().back().clip, "sound_car_lift");
  // A rider put in during the drive has its colliders off too.
  auto* late = Make<items::BaseItem>(MakeKind("cup"), 10.0f, 0.5f);
  ASSERT_TRUE(box->AttachItem(late, items::DepthType::Behind, items::BaseItem::AttachType::Place, false));
  EXPECT_FALSE(late->coll->IsEnabled());
  // Its riders belong to the car's own map.
  EXPECT_EQ(box->archiveData->mapId, 102);
  EXPECT_EQ(rider->archiveData->mapId, 102);
  EXPECT_EQ(late->archiveData->mapId, 102);
}

TEST_F(EstateCarItemTest, ATapDuringTheDriveIsIgnored) {
  Build(1, 10.0f);
  TapButton("2");
  Seconds(0.5f);
  noted.events.clear();
  TapButton("3");
  EXPECT_TRUE(noted.events.empty());
  Seconds(2.0f);
  const auto changes = noted.Of("game.change_scene_by_estate_car");
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].value, "2");
}

TEST_F(EstateCarItemTest, ArrivingElsewhereItDrivesInFromZeroLockedUntilItStandsButNotInSceneOne) {
  Build(3, 10.0f);
  car->PlayMoveAnim(true);
  EXPECT_FLOAT_EQ(car->GetPosition().x, 0.0f);
  EXPECT_TRUE(Locked());
  Seconds(2.5f);
  EXPECT_NEAR(car->GetPosition().x, 5.0f, 0.05f);
  EXPECT_TRUE(Locked());
  Seconds(2.6f);
  // It stands where it was placed (the last step may pass it by a frame's travel).
  EXPECT_NEAR(car->GetPosition().x, 10.0f, 2.0f / 60.0f + 1e-3f);
  EXPECT_GE(car->GetPosition().x, 10.0f);
  EXPECT_FALSE(car->isPlayAnim);
  EXPECT_TRUE(Unlocked());
  EXPECT_FALSE(box->isMove);
  EXPECT_FALSE(car->audioPlayer);
  // No touch events on arrival.
  EXPECT_TRUE(noted.events.empty());

  Forget(rider);
  Forget(box);
  Forget(car);
  Build(1, 10.0f);
  car->PlayMoveAnim(true);
  EXPECT_FALSE(car->isPlayAnim);
  EXPECT_FLOAT_EQ(car->GetPosition().x, 10.0f);
  EXPECT_TRUE(Unlocked());
}

TEST_F(EstateCarItemTest, ASaveDuringTheDriveStoresTheRestingPlaceAndNoRiders) {
  Build(1, 10.25f);
  TapButton("2");
  Seconds(1.0f);
  ASSERT_GT(car->GetPosition().x, 11.0f);
  const nlohmann::ordered_json obj = Packed(car);
  EXPECT_EQ(obj["2"], scene::ItemArchiveData::FormatFixed(10.25f, 5));
  EXPECT_EQ(obj["3"], scene::ItemArchiveData::FormatFixed(0.0f, 5));
  for (const char* key : {"9", "10", "11", "12"}) EXPECT_FALSE(obj.contains(key)) << key;
}

TEST_F(EstateCarItemTest, TheOtherScenesButtonsCloseUpIntoTheFirstSlotsAndShowSelectedWhilePressed) {
  Build(2, 0.0f);
  EXPECT_FALSE(Button("2")->IsActiveSelf());
  EXPECT_FLOAT_EQ(Button("1")->GetLocalPosition().x, -1.0f);
  EXPECT_FLOAT_EQ(Button("3")->GetLocalPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(Button("4")->GetLocalPosition().x, 1.0f);
  for (const auto& [name, bx] : kButtons) EXPECT_EQ(Button(name)->GetLayer(), 15) << name;

  const engine::Vector3 p = Button("4")->GetPosition();
  Down(box, p.x, p.y);
  EXPECT_TRUE(Button("4")->FindChild("Selected")->IsActiveSelf());
  EXPECT_FALSE(Button("1")->FindChild("Selected")->IsActiveSelf());
  Frames(1);
  Up();
  EXPECT_FALSE(Button("4")->FindChild("Selected")->IsActiveSelf());
  const auto changes = [&] {
    Seconds(0.5f);
    return noted.Of("game.change_scene_by_estate_car");
  }();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].value, "4");
  // A slot is left free when buttons run out: in a scene with no button of its own, the
  // fourth stays where it was.
  Forget(rider);
  Forget(box);
  Forget(car);
  Build(5, 0.0f);
  for (const auto& [name, bx] : kButtons) EXPECT_TRUE(Button(name)->IsActiveSelf()) << name;
  EXPECT_FLOAT_EQ(Button("4")->GetLocalPosition().x, 2.0f);
}

TEST_F(EstateCarItemTest, WithoutACarTheButtonsOnlyClick) {
  Build(1, 0.0f);
  car->ReleaseAttachItem(box);
  Forget(car);
  TapButton("2");
  EXPECT_TRUE(Played("sound_btn_1"));
  EXPECT_TRUE(noted.events.empty());
}

}  // namespace
