// Cars, loose tyres and the wheeled toy: paint and tyres through the record, a car with one
// paint layer, fitting a tyre on either wheel (a bare wheel, a missing picture), and wheels
// that turn only while the finger moves the car.
#include "items/play/CarItem.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Collider2D.h"
#include "items/play/HadWheelItem.h"
#include "items/play/TyreItem.h"
#include "scene/SceneModel.h"
#include "tests/items/play/VehicleItemTest.h"

namespace {

using playtest::MakeKind;
using playtest::ModelSpec;
using TriggerType = items::ItemComponentTrigger::Type;

using vehicletest::BLUE;
using vehicletest::RED;

// The angle in -180..180.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

// Builds cars, loose tyres and a wheeled toy, works them through direct calls or a simulated
// finger, and checks what shows on the model against what the record stores. Paint and tyre
// changes go to the car, are read back from its sprites and packed record, and in one test are
// carried through a reload. The tyre kinds registered in the setup let a car turn a replaced tyre
// id back into a loose item. Tests that loop over several cars drop each one before the next,
// since they are built in the same place.
class CarItemTest : public vehicletest::VehicleItemTest {
 protected:
  void SetUp() override {
    VehicleItemTest::SetUp();
    RegisterEffect("efc_explode_1");
    RegisterEffect("efc_blink_1");
    // The tyre kinds added below name this model, so it has to be loaded before a knocked-off tyre
    // is created from one of them.
    ASSERT_TRUE(itemtest::AddLoadedModel("tyre_m", itemtest::ModelSpec{}));
    for (auto [id, tyre] : {std::pair<const char*, int32_t>{"tyre_a", 1}, {"tyre_b", 2}}) {
      scene::SceneModel::Instance().itemConfig.push_back(TyreKind(id, tyre));
    }
  }
  static std::shared_ptr<scene::ItemData> TyreKind(const std::string& id, int32_t tyre) {
    return MakeKind(id, [tyre](scene::ItemData& k) {
      k.model = "tyre_m";
      k.scriptType = 25;
      k.tyreId = tyre;
      k.canDrag = true;
    });
  }
  static engine::Color32 SpriteColor(const engine::Node* node) {
    return engine::Color32(node->GetComponent<engine::SpriteRenderer>()->GetColor());
  }
  static std::string SpriteName(const engine::Node* wheel) {
    const auto& sprite = wheel->GetComponent<engine::SpriteRenderer>()->GetSprite();
    // A renderer without a picture gives "none", which lets the tests tell a blank wheel from a
    // wrong one.
    return sprite ? sprite->name : std::string("none");
  }
  static items::ItemComponentTrigger* Part(const engine::Node* node) {
    // A missing node and a node without a trigger both give null, so tests that need the part to
    // exist check for that themselves.
    return node ? node->GetComponent<items::ItemComponentTrigger>() : nullptr;
  }
  // The items of a kind in the scene.
  static std::vector<items::BaseItem*> OfKind(const std::string& id) {
    std::vector<items::BaseItem*> out;
    for (const auto& ref : scene::Scene::Instance().items) {
      // An entry of the scene's list may be empty or its item may lack data, so both are checked
      // before the id is read.
      if (ref && ref->itemData() && ref->itemData()->id == id) out.push_back(ref.Get());
    }
    return out;
  }
};

TEST_F(CarItemTest, PaintAndTyresComeBackFromTheRecord) {
  play::CarItem* car = MakeCar();
  engine::Node* front = car->frontMask.Get();
  EXPECT_EQ(SpriteColor(front->Find("Color1/Door")), RED);
  EXPECT_EQ(SpriteColor(front->Find("Color1/Roof")), RED);
  EXPECT_EQ(SpriteColor(front->Find("Color2/Stripe")), BLUE);
  EXPECT_EQ(SpriteName(car->leftTyre.Get()), "tyre_1");
  // The parts and wheels are part triggers on the part layer.
  for (auto [path, type] : {std::pair<const char*, TriggerType>{"Color1", TriggerType::CarColor},
                            {"Color2", TriggerType::CarColor}, {"Color3", TriggerType::CarColor},
                            {"Body/LeftTyre", TriggerType::LeftTyre}, {"Body/RightTyre", TriggerType::RightTyre}}) {
    items::ItemComponentTrigger* part = Part(front->Find(path));
    ASSERT_NE(part, nullptr) << path;
    EXPECT_EQ(part->type, type) << path;
    EXPECT_EQ(part->owner.Get(), car) << path;
    EXPECT_EQ(front->Find(path)->GetLayer(), 12) << path;
  }
  // Paint parts keep a sliver of their depth inside the car.
  EXPECT_NEAR(front->Find("Color1/Door")->GetLocalPosition().z, 2.0f * 0.00001f, 1e-9f);
  EXPECT_FLOAT_EQ(front->FindChild("Color2")->GetLocalPosition().z, -0.00001f);

  car->ChangeColor(front->FindChild("Color1"), engine::Color32(1, 2, 3, 255));
  // "Color3" has no colour of its own in the record. Spraying it repaints the layer of "Color2",
  // so this green is expected under keys 30 to 32 and on "Color2/Stripe" after the reload.
  car->ChangeColor(front->FindChild("Color3"), engine::Color32(0, 250, 0, 255));
  car->SetRightTyre(2);
  const nlohmann::ordered_json obj = Packed(car);
  // Keys 59 and 60 hold the left and right tyre ids. Keys 27 to 29 hold the red, green and blue of
  // the first paint layer, and 30 to 32 those of the second.
  EXPECT_EQ(obj["59"], 1);
  EXPECT_EQ(obj["60"], 2);
  EXPECT_EQ(obj["27"], 1);
  EXPECT_EQ(obj["28"], 2);
  EXPECT_EQ(obj["29"], 3);
  EXPECT_EQ(obj["30"], 0);
  EXPECT_EQ(obj["31"], 250);
  EXPECT_EQ(obj["32"], 0);

  // The reload gives another car with its own nodes, so the front is looked up again instead of
  // using the earlier pointer.
  play::CarItem* again = Reload(car, CarSpec(true), DecorateCar);
  engine::Node* front2 = again->frontMask.Get();
  EXPECT_EQ(SpriteColor(front2->Find("Color1/Roof")), engine::Color32(1, 2, 3, 255));
  EXPECT_EQ(SpriteColor(front2->Find("Color2/Stripe")), engine::Color32(0, 250, 0, 255));
  EXPECT_EQ(again->leftTyreId, 1);
  EXPECT_EQ(again->rightTyreId, 2);
  EXPECT_EQ(SpriteName(again->rightTyre.Get()), "tyre_2");
}

TEST_F(CarItemTest, ACarWithoutColor2HasOnePaintAreaAndStoresOnlyItsColour) {
  play::CarItem* car = MakeCar(false);
  engine::Node* front = car->frontMask.Get();
  EXPECT_NE(Part(front->FindChild("Color1")), nullptr);
  // "Color3" is ignored without "Color2", and so is a spray on it.
  EXPECT_EQ(Part(front->FindChild("Color3")), nullptr);
  car->ChangeColor(front->FindChild("Color3"), engine::Color32(0, 250, 0, 255));
  EXPECT_EQ(SpriteColor(front->Find("Color1/Door")), RED);
  const nlohmann::ordered_json obj = Packed(car);
  EXPECT_EQ(obj["27"], 200);
  // The second layer's keys must be absent altogether; a stored 0, 0, 0 would be a black layer the
  // car doesn't have.
  for (const char* key : {"30", "31", "32"}) EXPECT_FALSE(obj.contains(key)) << key;
}

TEST_F(CarItemTest, APaintLayerWithoutSpritesReadsAsWhite) {
  // The last argument leaves the paint layer without sprites, so there is no colour to read and
  // the white fallback also ends up in the record as three times 255.
  play::CarItem* car = MakeCar(false, "car_1", 1, false);
  EXPECT_EQ(car->GetColor(car->color1.Get()), engine::Color32(255, 255, 255, 255));
  const nlohmann::ordered_json obj = Packed(car);
  EXPECT_EQ(obj["27"], 255);
  EXPECT_EQ(obj["28"], 255);
  EXPECT_EQ(obj["29"], 255);
  // Any other part reads as white too.
  EXPECT_EQ(car->GetColor(car->leftTyre.Get()), engine::Color32(255, 255, 255, 255));
}

TEST_F(CarItemTest, ATyreDroppedOnAWheelIsFittedThereAndKnocksTheOldOneOff) {
  // The passes mirror each other: the wheel under the tyre goes from id 1 to 2, while the other
  // must keep its 1.
  for (bool left : {true, false}) {
    SCOPED_TRACE(left ? "left" : "right");
    play::CarItem* car = MakeCar();
    auto* tyre = WithBody(Make<play::TyreItem>(TyreKind("tyre_b", 2), 6.0f, 0.0f));
    const uint32_t tyreIndex = tyre->archiveData->index;
    engine::Audio::ClearPlayedSounds();
    // The wheel's place is noted before the drop, as it is both where the finger goes and where
    // the old tyre should appear.
    const engine::Vector3 wheel = (left ? car->leftTyre : car->rightTyre)->GetPosition();
    DragTo(tyre, wheel.x, wheel.y);
    Up();
    EXPECT_EQ(left ? car->leftTyreId : car->rightTyreId, 2);
    EXPECT_EQ(left ? car->rightTyreId : car->leftTyreId, 1);
    EXPECT_EQ(SpriteName((left ? car->leftTyre : car->rightTyre).Get()), "tyre_2");
    const auto removed = noted.Of("game.remove_item");
    ASSERT_EQ(removed.size(), 1u);
    // The fitted tyre's removal shows up as a noted event with the item's index as text. Exactly
    // one is expected, so the tyre is used up once and the old one isn't removed with it.
    EXPECT_EQ(removed[0].value, std::to_string(tyreIndex));
    // The old tyre (tyre id 1) falls off at that wheel as a loose tyre of its kind.
    const std::vector<items::BaseItem*> old = OfKind("tyre_a");
    ASSERT_EQ(old.size(), 1u);
    EXPECT_NEAR(old[0]->GetPosition().x, wheel.x, 1e-3f);
    EXPECT_TRUE(Played("sound_explode"));
    EXPECT_TRUE(Played("sound_embed"));
    EXPECT_EQ(EffectsShown("efc_explode_1"), 1);
    EXPECT_EQ(EffectsShown("efc_blink_1"), 1);
    Seconds(3.5f);
    EXPECT_NEAR(old[0]->GetPosition().y, FLOOR_Y, 1e-3f);
    Forget(old[0]);
    Forget(tyre);
    Forget(car);
    // The notes outlive the items. Without this the second pass would find two removals and stop
    // at the size check.
    noted.events.clear();
  }
}

TEST_F(CarItemTest, ABareWheelTakesTheTyreWithOnlyTheFittingSound) {
  // Tyre id 7 has no kind of loose tyre, and no picture either.
  play::CarItem* car = MakeCar(true, "car_1", 7);
  EXPECT_EQ(SpriteName(car->leftTyre.Get()), "none");
  // True means the left wheel. No kind carries tyre id 7, so nothing can be knocked off, and the
  // explosion's sound and effect stay away with it.
  car->ChangeTyre(true, 2);
  EXPECT_EQ(car->leftTyreId, 2);
  EXPECT_EQ(SpriteName(car->leftTyre.Get()), "tyre_2");
  EXPECT_TRUE(Played("sound_embed"));
  EXPECT_FALSE(Played("sound_explode"));
  EXPECT_EQ(EffectsShown("efc_explode_1"), 0);
  EXPECT_TRUE(OfKind("tyre_a").empty());
  // A tyre whose picture the car lacks leaves that wheel blank.
  car->ChangeTyre(false, 9);
  // The id is kept even though there is no picture for it; only the sprite goes blank.
  EXPECT_EQ(car->rightTyreId, 9);
  EXPECT_EQ(SpriteName(car->rightTyre.Get()), "none");
}

TEST_F(CarItemTest, ATyreDroppedAwayFromAnyWheelLandsLikeAnyItem) {
  MakeCar();
  auto* tyre = WithBody(Make<play::TyreItem>(TyreKind("tyre_b", 2), 6.0f, 0.0f));
  // The car stands around x 0, so a drop at x 8 touches neither wheel and the tyre should simply
  // fall.
  DragTo(tyre, 8.0f, 1.0f);
  Up();
  Seconds(2.0f);
  EXPECT_TRUE(noted.Of("game.remove_item").empty());
  EXPECT_NEAR(tyre->GetPosition().y, FLOOR_Y, 1e-3f);
}

TEST_F(CarItemTest, TheWheelsTurnOnlyWhileTheFingerMovesTheCar) {
  struct WheelCase {
    const char* model;
    int32_t dirX;
    const char* sound;
  };
  for (const WheelCase& c : {WheelCase{"car_1", 1, "sound_car_1"}, WheelCase{"car_2", -1, "sound_car_2"}}) {
    SCOPED_TRACE(c.model);
    play::CarItem* car = MakeCar(true, c.model);
    car->archiveData->dirX = c.dirX;
    Down(car, 0.0f, 0.5f);
    EXPECT_TRUE(car->audioPlayer.IsPlaying());
    EXPECT_TRUE(PlayedLooping(c.sound));
    for (int32_t i = 0; i < 6; ++i) {
      Frames(1);
      // Only the height changes, from 1.0 to 1.5 in steps of 0.1, so the turning can't come from
      // sideways travel. Each step goes to a new point and so counts as a move, and the frame
      // before it supplies the time: 6 degrees each, 36 in all.
      Move(0.0f, 1.0f + 0.1f * static_cast<float>(i));
    }
    // Six moves of a frame each: 36 degrees, backwards for a car facing right.
    EXPECT_NEAR(Signed(car->leftTyre->GetEulerAngles().z), -36.0f * static_cast<float>(c.dirX), 0.01f);
    EXPECT_NEAR(Signed(car->rightTyre->GetEulerAngles().z), -36.0f * static_cast<float>(c.dirX), 0.01f);
    Up();
    // Letting go empties the handle of the looping engine sound, rather than leaving a stopped
    // player behind.
    EXPECT_FALSE(car->audioPlayer);
    // Not while it falls.
    const float resting = car->leftTyre->GetEulerAngles().z;
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(car->leftTyre->GetEulerAngles().z, resting);
    Forget(car);
  }
}

TEST_F(CarItemTest, TheWheeledToyTurnsItsWheelsWhileDraggedWhicheverWayItFaces) {
  ModelSpec spec;
  spec.children = {"LeftTyre", "RightTyre"};
  auto* toy = Make<play::HadWheelItem>(MakeKind("toy", [](scene::ItemData& k) { k.canDrag = true; }), 0.0f, 0.0f, spec);
  toy->archiveData->dirX = -1;
  Down(toy, 0.0f, 0.5f);
  Frames(30);
  // Half a second at 60 frames a second gives 90 degrees, or 3 a frame, with the finger held
  // still. The sign is negative although the toy faces left, where a car's wheels would turn the
  // positive way.
  EXPECT_NEAR(Signed(toy->leftTyre->GetLocalEulerAngles().z), -90.0f, 0.01f);
  EXPECT_NEAR(Signed(toy->rightTyre->GetLocalEulerAngles().z), -90.0f, 0.01f);
  Up();
  const float resting = toy->leftTyre->GetLocalEulerAngles().z;
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(toy->leftTyre->GetLocalEulerAngles().z, resting);
}

}  // namespace
