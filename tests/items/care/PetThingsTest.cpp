// The pet things on the item fixture: the blinking animal, the pet dryer and its mode button,
// the cat machine with the box behind its door, and the cat teaser's swinging ball.
#include <gtest/gtest.h>

#include <cmath>

#include "items/care/AnimalAItem.h"
#include "items/care/CatMachineBoxItem.h"
#include "items/care/CatMachineItem.h"
#include "items/care/CatTeaserItem.h"
#include "items/care/PetDryerBtnItem.h"
#include "items/care/PetDryerItem.h"
#include "tests/items/framework/ItemBaseTestSupport.h"

namespace {

using items::BaseItem;
using items::care::AnimalAItem;
using items::care::CatMachineBoxItem;
using items::care::CatMachineItem;
using items::care::CatTeaserItem;
using items::care::PetDryerBtnItem;
using items::care::PetDryerItem;

constexpr float EPS = 1e-3f;
// The button looks for its dryer, and the cat machine for its box, by script type, so these values
// have to match the ones the item classes use.
constexpr int32_t ANIMAL_A_SCRIPT = 188;
constexpr int32_t PET_DRYER_SCRIPT = 243;
constexpr int32_t PET_DRYER_BTN_SCRIPT = 244;
constexpr int32_t CAT_MACHINE_SCRIPT = 60;
constexpr int32_t CAT_MACHINE_BOX_SCRIPT = 81;
constexpr int32_t CAT_TEASER_SCRIPT = 227;

class PetThingsTest : public itemtest::ItemBaseTest {
 protected:
  // An item of class T with the script type, its model finished by `decorate`, set up from
  // `record` (a new one when null).
  template <class T>
  T* Make(int32_t scriptType, const std::string& id, float x, const itemtest::ModelSpec& spec,
          const std::function<void(engine::Node*)>& decorate = {}, int32_t savedState = 0,
          const std::function<void(scene::ItemData&)>& edit = {}) {
    auto kind = itemtest::MakeKind(id, [&](scene::ItemData& k) {
      k.scriptType = scriptType;
      if (edit) edit(k);
    });
    engine::Node* root = BuildModel(id, spec);
    // decorate runs before the item is placed, so the item finds the finished nodes during set-up.
    // It receives the root, which is why the paths in the callers start with "Model/".
    if (decorate) decorate(root);
    auto record = BaseItem::CreateBasicData(kind, 0, x, FLOOR_Y, false);
    // The state must be in the record before PlaceRoot, and ResetState comes last, once the item
    // hangs in the map's item layer. The tests for saved states depend on this order.
    record->state = savedState;
    T* item = PlaceRoot<T>(root, kind, x, FLOOR_Y, record);
    item->GetNode()->SetParent(scene::Scene::Instance().map->sceneLayerItem.Get(), true);
    item->ResetState();
    return item;
  }

  // A dryer with a front mask and a back mask, each with "Light" (the back one with two lamps).
  PetDryerItem* Dryer() {
    itemtest::ModelSpec spec;
    spec.children = {"Front/Light", "Back/Light/Lamp1", "Back/Light/Lamp2"};
    return Make<PetDryerItem>(PET_DRYER_SCRIPT, "dryer", 3.0f, spec, [](engine::Node* root) {
      for (const char* path : {"Model/Front/Light", "Model/Back/Light/Lamp1", "Model/Back/Light/Lamp2"}) {
        root->Find(path)->AddComponent<engine::SpriteRenderer>();
      }
      // Both lights start inactive, so a light found active later was switched on by the dryer. At
      // the back it is the "Light" parent that is switched, while the sprites sit on the two lamps
      // below it.
      root->Find("Model/Front/Light")->SetActive(false);
      root->Find("Model/Back/Light")->SetActive(false);
    });
  }
  PetDryerBtnItem* Button(int32_t savedState = 0) {
    itemtest::ModelSpec spec;
    spec.children = {"BtnLight1", "BtnLight2", "BtnLight3"};
    // The lamps are off in the model.
    return Make<PetDryerBtnItem>(
        PET_DRYER_BTN_SCRIPT, "dryer_button", 6.0f, spec,
        [](engine::Node* root) {
          for (const char* lamp : {"BtnLight1", "BtnLight2", "BtnLight3"}) root->Find("Model")->FindChild(lamp)->SetActive(false);
        },
        savedState);
  }
  static bool Lit(const engine::Ref<engine::Node>& node) { return node && node->IsActiveSelf(); }
  // Writes one character per lamp, for example "-2-" when the second alone is lit, so a single
  // comparison also proves the other lamps dark. The first part is wrapped in std::string because
  // two plain character pointers cannot be added.
  static std::string Lights(PetDryerBtnItem* button) {
    return std::string(Lit(button->btnLight1) ? "1" : "-") + (Lit(button->btnLight2) ? "2" : "-") +
           (Lit(button->btnLight3) ? "3" : "-");
  }
};

// ---- the blinking animal ----

TEST_F(PetThingsTest, TheAnimalClosesItsEyeToATenthForAFifthOfASecondEveryFiveToTenSeconds) {
  itemtest::ModelSpec spec;
  spec.children = {"Eye"};
  auto* animal = Make<AnimalAItem>(ANIMAL_A_SCRIPT, "owl", 3.0f, spec);
  EXPECT_GE(animal->blinkTimer, 5.0f);
  EXPECT_LE(animal->blinkTimer, 10.0f);
  // 0.01 s is less than one frame of about 0.017 s, so the next frame starts the blink without a
  // wait of 5 to 10 seconds.
  animal->blinkTimer = 0.01f;
  Frames(1);
  ASSERT_TRUE(animal->isBlink);
  float smallest = 1.0f;
  int32_t frames = 0;
  // The limit of 20 frames ends the loop if the blink does not finish; the frame count below then
  // fails. The smallest height is collected over the whole blink, since a frame need not fall
  // exactly on the lowest point, hence the wide tolerance.
  for (; animal->isBlink && frames < 20; ++frames) {
    Frames(1);
    smallest = std::min(smallest, animal->eye->GetLocalScale().y);
    EXPECT_NEAR(animal->eye->GetLocalScale().x, 1.0f, EPS);
  }
  EXPECT_NEAR(smallest, 0.1f, 0.1f);
  // A fifth of a second at 60 frames a second.
  EXPECT_NEAR(frames, 13, 1);
  EXPECT_FALSE(animal->isBlink);
  EXPECT_NEAR(animal->eye->GetLocalScale().y, 1.0f, EPS);
  // The timer has been drawn again from 5 to 10 s. The bound of 4.9 leaves room for time already
  // counted down.
  EXPECT_GE(animal->blinkTimer, 4.9f);
}

// ---- the pet dryer ----

TEST_F(PetThingsTest, FourButtonTapsStepThroughTheModesAndTheDryerStaysDimmedAfter) {
  PetDryerItem* dryer = Dryer();
  PetDryerBtnItem* button = Button();
  EXPECT_EQ(Lights(button), "---");
  const std::vector<std::pair<PetDryerBtnItem::State, std::string>> steps = {
      {PetDryerBtnItem::State::ModelA, "1--"},
      {PetDryerBtnItem::State::ModelB, "-2-"},
      {PetDryerBtnItem::State::ModelC, "--3"},
      {PetDryerBtnItem::State::None, "---"},
  };
  const engine::Color32 colours[] = {{255, 255, 51, 255}, {255, 51, 153, 255}, {255, 102, 255, 255}};
  for (size_t i = 0; i < steps.size(); ++i) {
    // Cleared before each tap, so a count of exactly 1 belongs to this tap.
    engine::Audio::ClearPlayedSounds();
    Tap(button);
    Frames(20);
    EXPECT_EQ(button->state, steps[i].first) << i;
    EXPECT_EQ(Lights(button), steps[i].second) << i;
    EXPECT_EQ(PlayCount("sound_btn_1"), 1) << i;
    // The fourth step is None, where the dryer is off. The flag also guards the colour table,
    // which has just three entries.
    const bool on = i < 3;
    EXPECT_EQ(dryer->isLightOn, on) << i;
    EXPECT_EQ(dryer->frontLight->IsActiveSelf(), on) << i;
    EXPECT_EQ(dryer->backLight->IsActiveSelf(), on) << i;
    if (on) {
      EXPECT_EQ(engine::Color32(dryer->frontLightSprite->GetColor()), colours[i]) << i;
    }
    // The mode is saved under key "33" as the number of the enum value.
    EXPECT_EQ(Packed(button)["33"], static_cast<int32_t>(steps[i].first)) << i;
  }
  // It stays at 0.8 once it has run.
  EXPECT_NEAR(dryer->model->GetComponent<engine::SpriteRenderer>()->GetColor().a, 0.8f, EPS);
}

TEST_F(PetThingsTest, WhileOnTheBackLightsPulseBetweenSixAndTenTenths) {
  PetDryerItem* dryer = Dryer();
  PetDryerBtnItem* button = Button();
  // Sets the mode directly, without a tap, as the pulse is what matters here.
  button->SetBtnState(PetDryerBtnItem::State::ModelB);
  float low = 1.0f;
  float high = 0.0f;
  for (int32_t i = 0; i < 200; ++i) {
    Frames(1);
    const float a = dryer->backLightSprites[0]->GetColor().a;
    // The expected alpha is worked out from the dryer's own timer. With a sine between -1 and 1 it
    // runs from 0.8 - 0.2 = 0.6 to 0.8 + 0.2 = 1.0. Both lamps must show the same value, so they
    // share one timer.
    EXPECT_NEAR(a, 0.8f + 0.2f * std::sin(dryer->lightAphaAnimTimer), EPS);
    EXPECT_NEAR(dryer->backLightSprites[1]->GetColor().a, a, EPS);
    low = std::min(low, a);
    high = std::max(high, a);
  }
  // The 200 frames must be long enough to come within 0.01 of both ends; a slower pulse would need
  // more frames here.
  EXPECT_NEAR(low, 0.6f, 0.01f);
  EXPECT_NEAR(high, 1.0f, 0.01f);
}

// One saved number, the mode it should load as, and the lamps in the notation of Lights.
struct SavedModeCase {
  int32_t saved;
  PetDryerBtnItem::State state;
  const char* lights;
};

class SavedModeTest : public PetThingsTest, public ::testing::WithParamInterface<SavedModeCase> {};

// A mode the button has not (an edited record) reads as None.
TEST_P(SavedModeTest, TheSavedModeComesBack) {
  const SavedModeCase& c = GetParam();
  // The dryer must be in the scene before the button, whose set-up passes the restored mode on to
  // it. No tap or frame follows before the check.
  PetDryerItem* dryer = Dryer();
  PetDryerBtnItem* button = Button(c.saved);
  EXPECT_EQ(button->state, c.state);
  EXPECT_EQ(Lights(button), c.lights);
  EXPECT_EQ(dryer->isLightOn, c.state != PetDryerBtnItem::State::None);
}

// 0, 2 and 3 are modes. 4 lies just past the last one and -3 below the first, and both must leave
// the dryer off.
INSTANTIATE_TEST_SUITE_P(Modes, SavedModeTest,
                         ::testing::Values(SavedModeCase{0, PetDryerBtnItem::State::None, "---"},
                                           SavedModeCase{2, PetDryerBtnItem::State::ModelB, "-2-"},
                                           SavedModeCase{3, PetDryerBtnItem::State::ModelC, "--3"},
                                           SavedModeCase{4, PetDryerBtnItem::State::None, "---"},
                                           SavedModeCase{-3, PetDryerBtnItem::State::None, "---"}));

TEST_F(PetThingsTest, AButtonWithoutADryerOfTheDryersClassOnlyLightsItself) {
  // An item of the dryer's script type that is not a dryer.
  Make<BaseItem>(PET_DRYER_SCRIPT, "not_a_dryer", 3.0f, itemtest::ModelSpec{});
  PetDryerBtnItem* button = Button();
  Tap(button);
  EXPECT_EQ(Lights(button), "1--");
  // The button compares the class as well as the script type, so it keeps no reference to the
  // other item and its own lamps still work.
  EXPECT_EQ(button->petDryer.Get(), nullptr);
  // A dryer arriving later is found.
  scene::Scene::Instance().items.clear();
  // With the list emptied, the new dryer is the one item there to find. The button is no longer in
  // the list either, so its mode is set by a direct call. That call has to search again, since the
  // earlier search left nothing.
  PetDryerItem* dryer = Dryer();
  button->SetBtnState(PetDryerBtnItem::State::ModelC);
  EXPECT_EQ(button->petDryer.Get(), dryer);
  EXPECT_TRUE(dryer->isLightOn);
}

// ---- the cat machine ----

TEST_F(PetThingsTest, TheDoorSlidesOpenInOneSecondAndTheBoxBehindItOpensWithIt) {
  itemtest::ModelSpec boxSpec;
  boxSpec.children = {"Platform/Surface"};
  // The box gets a platform with a collider and a cat before the machine exists, so that the door
  // has both kinds of collider to switch.
  auto* box = Make<CatMachineBoxItem>(
      CAT_MACHINE_BOX_SCRIPT, "cat_box", 8.0f, boxSpec,
      [](engine::Node* root) { root->Find("Model/Platform")->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 0.4f}); },
      0, [](scene::ItemData& k) { k.canPlaceTypes = {6666}; });
  auto* cat = Place(itemtest::MakeKind("cat", [](scene::ItemData& k) { k.canDrag = true; }), 8.0f, FLOOR_Y);
  ASSERT_TRUE(box->AttachItem(cat, items::DepthType::Front, BaseItem::AttachType::Place, true));
  // Closed: the cat inside has no colliders.
  EXPECT_FALSE(cat->coll->IsEnabled());
  // Asserted first, because the next line takes element 0 and an empty list would be read out of
  // bounds.
  ASSERT_FALSE(box->platforms.empty());
  engine::BoxCollider2D* surface = box->platforms[0]->GetComponent<engine::BoxCollider2D>();
  EXPECT_FALSE(surface->IsEnabled());

  auto* machine = Make<CatMachineItem>(CAT_MACHINE_SCRIPT, "cat_machine", 3.0f, itemtest::ModelSpec{});
  // Remembered to show that the door slides sideways only and its height stays as it was.
  const float modelY = machine->model->GetLocalPosition().y;
  Tap(machine);
  EXPECT_EQ(machine->state, CatMachineItem::State::Open);
  EXPECT_TRUE(Played("sound_cat_door_move_open"));
  // Box, cat and platform change with the tap itself, before the door has moved. The animation
  // does not delay them.
  EXPECT_EQ(box->state, CatMachineBoxItem::State::Open);
  EXPECT_TRUE(cat->coll->IsEnabled());
  EXPECT_TRUE(surface->IsEnabled());
  // Half of the 1.42 slide is 0.71 after half a second; the tolerance of 0.05 covers a frame or
  // two.
  Seconds(0.5f);
  EXPECT_NEAR(machine->model->GetLocalPosition().x, 0.71f, 0.05f);
  // A tap while it slides does nothing.
  Tap(machine);
  EXPECT_EQ(machine->state, CatMachineItem::State::Open);
  // 0.5 + 0.6 = 1.1 s, past the end of the slide, so the machine is static again and takes the
  // next tap. Machine and box each save their own open state.
  Seconds(0.6f);
  EXPECT_EQ(machine->anim, CatMachineItem::Anim::Static);
  EXPECT_NEAR(machine->model->GetLocalPosition().x, 1.42f, EPS);
  EXPECT_NEAR(machine->model->GetLocalPosition().y, modelY, EPS);
  EXPECT_EQ(Packed(machine)["33"], 1);
  EXPECT_EQ(Packed(box)["33"], 1);

  Tap(machine);
  EXPECT_TRUE(Played("sound_cat_door_move_close"));
  EXPECT_EQ(box->state, CatMachineBoxItem::State::Close);
  EXPECT_FALSE(cat->coll->IsEnabled());
  Seconds(1.1f);
  EXPECT_NEAR(machine->model->GetLocalPosition().x, 0.0f, EPS);

  // A cat put into the closed box loses every collider.
  auto* kitten = Place(itemtest::MakeKind("kitten", [](scene::ItemData& k) { k.canDrag = true; }), 9.0f, FLOOR_Y);
  ASSERT_TRUE(box->AttachItem(kitten, items::DepthType::Front, BaseItem::AttachType::Place, true));
  // The closed state also applies to newcomers: the box has to switch off colliders on attaching,
  // not just when the door shuts.
  EXPECT_FALSE(kitten->coll->IsEnabled());
}

TEST_F(PetThingsTest, ASavedOpenMachineStandsOpenAndAMachineWithoutABoxOnlySlides) {
  auto* machine = Make<CatMachineItem>(CAT_MACHINE_SCRIPT, "cat_machine", 3.0f, itemtest::ModelSpec{}, {}, 1);
  EXPECT_EQ(machine->state, CatMachineItem::State::Open);
  // A saved open door stands at its end position at once, without sliding there.
  EXPECT_NEAR(machine->model->GetLocalPosition().x, 1.42f, EPS);
  // Something of the box's script type that is not a box is left alone.
  BaseItem* other = Make<BaseItem>(CAT_MACHINE_BOX_SCRIPT, "not_a_box", 8.0f, itemtest::ModelSpec{});
  Tap(machine);
  Seconds(1.1f);
  EXPECT_EQ(machine->state, CatMachineItem::State::Close);
  EXPECT_NEAR(machine->model->GetLocalPosition().x, 0.0f, EPS);
  // The item shares the box's script type but not its class. Closing the door must not switch off
  // its collider as it would for things in a real box.
  EXPECT_TRUE(other->coll->IsEnabled());
}

// ---- the cat teaser ----

TEST_F(PetThingsTest, TheTeasersBallSwingsWithinThirtyDegreesWhileCarriedAndRestsAtMinusThirty) {
  itemtest::ModelSpec spec;
  spec.children = {"Ball"};
  auto kind = itemtest::MakeKind("teaser", [](scene::ItemData& k) {
    k.scriptType = CAT_TEASER_SCRIPT;
    k.canDrag = true;
  });
  engine::Node* root = BuildModel("teaser", spec);
  auto* teaser = PlaceRoot<CatTeaserItem>(root, kind, 3.0f, FLOOR_Y);
  // Folds the engine's 0 to 360 into -180 to 180, so 330 reads as -30 and can be compared with
  // ballAngle.
  auto angle = [teaser] {
    float a = teaser->ball->GetLocalEulerAngles().z;
    return a > 180.0f ? a - 360.0f : a;
  };
  // The press followed by a move is what picks the teaser up; the ball swings while it is carried.
  Down(teaser, 3.0f, FLOOR_Y + 0.5f);
  Move(4.0f, FLOOR_Y + 1.0f);
  float low = 0.0f;
  float high = 0.0f;
  // Two and a half swings.
  for (int32_t i = 0; i < 60; ++i) {
    Frames(1);
    low = std::min(low, angle());
    high = std::max(high, angle());
    EXPECT_NEAR(angle(), teaser->ballAngle, EPS);
  }
  // The extremes have to be reached as well as kept: 30 and -30 must both occur within the 60
  // frames, and no frame may go beyond them.
  EXPECT_NEAR(high, 30.0f, EPS);
  EXPECT_NEAR(low, -30.0f, EPS);
  EXPECT_GE(low, -30.0f - EPS);
  EXPECT_LE(high, 30.0f + EPS);
  Up();
  // Wherever the ball was at release, it is at -30 within 0.4 s. The second look half a second
  // later shows that it rests there and does not swing on.
  Seconds(0.4f);
  EXPECT_NEAR(angle(), -30.0f, EPS);
  Seconds(0.5f);
  EXPECT_NEAR(angle(), -30.0f, EPS);
}

}  // namespace
