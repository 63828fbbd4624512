// The face-lift machines, their bed and the salon lamp beside real characters: panel presses,
// the preview head, the serving sequences on the test clock, and what is saved.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/consts/ItemScriptTypeConst.h"
#include "items/care/FaceLiftLightItem.h"
#include "items/care/FaceLiftMachineBedItem.h"
#include "items/care/FaceLiftMachineItem.h"
#include "tests/items/care/BeautyTestSupport.h"

namespace items::care {
namespace {

using ST = core::ItemScriptTypeConst;
using characters::CharacterItem;

// BuildMachine uses the position in this list to place a button, and PressButton looks it up by
// name below "Btns". Btn1 to Btn5 step the face parts in the order of PARTS, Btn6 steps the skin
// and BtnConfirm starts the serving sequence.
constexpr const char* BUTTONS[] = {"Btn1", "Btn2", "Btn3", "Btn4", "Btn5", "Btn6", "BtnConfirm"};
// One list names three things: the template folders built in SetUp, the preview nodes below
// "Head/Face", and the sprite prefix, so that part "Nose" with id 3 gives "tNose3". A renamed
// entry changes them together, but the paths and sprite names written out in the tests have to
// follow by hand.
constexpr const char* PARTS[] = {"Eye", "Nose", "Brow", "Mouth", "Feature"};

// The cases fill this by position, so the order of the fields matters: {1, 6, 1, 1, 1} is nose 6.
// The skin index is not part of it and is passed to MakeMachine on its own.
struct Face {
  int32_t eye, nose, brow, mouth, feature;
};

// Builds both machine classes from hand-made nodes and puts beds and customers beside them. The
// tests read the machines' fields, their preview sprites and the played sounds directly, so node
// names and positions set here are part of what they check.
class FaceLiftMachineTest : public beautytest::BeautyTest {
 protected:
  // The templates have to be in the asset manager before a machine is made, since a preview can
  // draw from them as soon as its face is loaded.
  void SetUp() override {
    BeautyTest::SetUp();
    // The character templates of the first machine: sprites "tEye<id>", "tNose<id>", ...
    engine::Node* res = engine::Node::Create("CharacterResModel");
    // The ids stop at 11, so 12 is an id without a template; the preview test relies on this to
    // see a part cleared. Raising the limit would break that check.
    for (int32_t id = 1; id <= 11; ++id) {
      const std::string n = std::to_string(id);
      for (const char* part : PARTS) {
        // Eye and Mouth templates have one more level, "Normal", between the id and the sprite;
        // the other three parts carry the sprite directly below the id.
        const bool states = std::string(part) == "Eye" || std::string(part) == "Mouth";
        engine::Node* node =
            AddPath(res, std::string("Model/Body/Head/Face/") + part + "/" + n + (states ? "/Normal" : ""), true);
        // An offset away from zero lets the preview test tell a copied template position from a
        // node left at its default.
        node->FindChild("Sprite")->SetLocalPosition({0.1f, 0.2f, 0.0f});
        node->FindChild("Sprite")->GetComponent<engine::SpriteRenderer>()->SetSprite(
            chartables::MakeSprite(std::string("t") + part + n));
      }
    }
    core::AssetBundleManager::Instance().characterResModel = res;
  }

  // The machine's model: Btns (Btn1 to Btn6, BtnConfirm in a row above it), Head (Sprite,
  // Face with its five parts), Mask or FaceMask (Light1 to Light5), EfcPoint.
  static void BuildMachine(engine::Node* model, bool isB) {
    // The buttons stand half a unit apart at height 3, from x = 0 for Btn1 to x = 3 for
    // BtnConfirm. The spacing keeps a touch at the centre of one from landing on the centre of its
    // neighbour.
    engine::Node* row = engine::Node::Create("Btns", model);
    for (size_t i = 0; i < std::size(BUTTONS); ++i) AddButton(row, BUTTONS[i], 0.5f * static_cast<float>(i), 3.0f);
    engine::Node* head = AddPath(model, "Head", true);
    for (const char* part : PARTS) AddPath(head, std::string("Face/") + part, true);
    AddPath(model, "Body");
    AddPath(model, "Hair");
    AddPath(model, "Displayer");
    // The B machine's effects are expected at offsets from this point, so it sits away from the
    // model's origin, where a mix-up of the two would show.
    engine::Node::Create("EfcPoint", model)->SetLocalPosition({1.0f, 1.0f, 0.0f});
    if (!isB) {
      // The slide test expects the mask to go from this x of 0.6 to 3.0 and to be back at 0.6 at
      // the end; changing it also moves the expected midpoint of 1.8.
      engine::Node::Create("Mask", model)->SetLocalPosition({0.6f, 0.0f, 0.0f});
      return;
    }
    engine::Node* mask = engine::Node::Create("FaceMask", model);
    // This is the resting height of the B mask. It is lowered to -1.65 during the sequence and
    // must come back to 0.15.
    mask->SetLocalPosition({0.0f, 0.15f, 0.0f});
    for (int32_t i = 1; i <= 5; ++i) {
      engine::Node* light = engine::Node::Create("Light" + std::to_string(i), mask);
      light->AddComponent<engine::SpriteRenderer>();
      // The lights start hidden, so a light found active later was switched on by the machine
      // itself.
      light->SetActive(false);
    }
  }

  // Makes a machine of either class from an archive record, the way a saved one is loaded. The
  // face and skin index are taken as given, without a range check here, which lets the tests load
  // values above the maximum or outside the palette.
  template <class T>
  T* MakeMachine(float x, const Face& face = {1, 1, 1, 1, 1}, int32_t colorIndex = 0) {
    // Being a compile-time constant, isB can be used in the lambdas below that capture nothing.
    constexpr bool isB = std::is_same_v<T, FaceLiftMachineBItem>;
    auto kind = itemtest::MakeKind(isB ? "face_lift_b" : "face_lift", [](scene::ItemData& k) {
      k.scriptType = isB ? ST::FACE_LIFT_MACHINE_B : ST::FACE_LIFT_MACHINE;
    });
    return Machine<T>(
        kind, x, 0.0f, [](engine::Node* model) { BuildMachine(model, isB); },
        [&](scene::ItemArchiveData& r) {
          r.eyeId = face.eye;
          r.noseId = face.nose;
          r.browId = face.brow;
          r.mouthId = face.mouth;
          r.featureId = face.feature;
          // The record has no field of its own for the skin: the index travels in the general
          // state value, and PackData writes it back under "33".
          r.state = colorIndex;
        });
  }

  // Puts a bed with a "LiePoint" at the machine's own position and attaches it as a placed,
  // restored item. The machine finds its customer through this bed, so it has to be attached
  // before a confirm can work.
  FaceLiftMachineBedItem* AddBed(BaseItem* machine) {
    auto kind =
        itemtest::MakeKind("face_lift_bed", [](scene::ItemData& k) { k.scriptType = ST::FACE_LIFT_MACHINE_BED; });
    const engine::Vector3 p = machine->GetPosition();
    auto* bed =
        Machine<FaceLiftMachineBedItem>(kind, p.x, p.y, [](engine::Node* model) { AddPath(model, "LiePoint"); });
    machine->AttachItem(bed, DepthType::Front, BaseItem::AttachType::Place, true);
    return bed;
  }

  // Makes a customer at the bed and lays it down, failing the test if the bed refuses it. With
  // `restored` false the machine takes over the customer's face and skin; with true it keeps its
  // own values. `edit` changes the customer's record before it is built.
  CharacterItem* LayOn(FaceLiftMachineBedItem* bed, bool restored,
                       const std::function<void(scene::ItemArchiveData&)>& edit = {}) {
    CharacterItem* character = Customer(bed->GetPosition().x, 0.0f, edit);
    EXPECT_TRUE(bed->AttachItem(character, DepthType::Front, BaseItem::AttachType::LieCenter, restored));
    return character;
  }

  // Touches the button at its place in the machine's model and lets go again. The press uses up
  // game time, which the timed tests below have to count.
  template <class T>
  void PressButton(T* machine, const std::string& name) {
    Press(machine, machine->FindModelChild("Btns/" + name));
  }

  // Gives the name of the sprite a preview part shows, or an empty string when the part is
  // cleared.
  static std::string Preview(BaseItem* machine, const char* part) {
    return itemtest::ShownFrame(machine->FindModelChild(std::string("Head/Face/") + part + "/Sprite"));
  }
  static engine::Color HeadTint(BaseItem* machine) {
    return machine->FindModelChild("Head/Sprite")->GetComponent<engine::SpriteRenderer>()->GetColor();
  }
  // Compares with a small tolerance because the palette holds byte colours while the renderer
  // holds floats. Alpha is left out of the comparison.
  static bool SameTint(const engine::Color& c, engine::Color32 want) {
    const engine::Color w(want);
    return std::fabs(c.r - w.r) < 1e-3f && std::fabs(c.g - w.g) < 1e-3f && std::fabs(c.b - w.b) < 1e-3f;
  }
};

// One press changes one part by one step, and the four other values must stay as they were. On the
// first machine nose 6, brow 16, mouth 13 and feature 11 wrap to 1. On the B machine nose 9 and
// mouth 26 wrap to 1, but feature 28 wraps to 0, so a B face can go without a feature.
TEST_F(FaceLiftMachineTest, PanelButtonsStepEachPartAndWrapPastItsMaximum) {
  struct Case {
    bool isB;
    const char* button;
    Face start;
    Face want;
  };
  const Case cases[] = {
      {false, "Btn1", {3, 1, 1, 1, 1}, {4, 1, 1, 1, 1}},
      {false, "Btn2", {1, 6, 1, 1, 1}, {1, 1, 1, 1, 1}},
      {false, "Btn3", {1, 1, 16, 1, 1}, {1, 1, 1, 1, 1}},
      {false, "Btn4", {1, 1, 1, 13, 1}, {1, 1, 1, 1, 1}},
      {false, "Btn5", {1, 1, 1, 1, 11}, {1, 1, 1, 1, 1}},
      {false, "Btn1", {15, 1, 1, 1, 1}, {1, 1, 1, 1, 1}},  // loaded above its maximum
      {true, "Btn1", {15, 1, 1, 1, 1}, {1, 1, 1, 1, 1}},
      {true, "Btn2", {1, 9, 1, 1, 1}, {1, 1, 1, 1, 1}},
      {true, "Btn3", {1, 1, 45, 1, 1}, {1, 1, 46, 1, 1}},
      {true, "Btn4", {1, 1, 1, 26, 1}, {1, 1, 1, 1, 1}},
      {true, "Btn5", {1, 1, 1, 1, 28}, {1, 1, 1, 1, 0}},
      {true, "Btn5", {1, 1, 1, 1, 40}, {1, 1, 1, 1, 0}},  // loaded above its maximum
  };
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.isB ? "B " : "first ") + c.button);
    BaseItem* machine = nullptr;
    // The fields are copied out through the concrete machine type, so the checks after the
    // branches can be shared by both classes.
    Face got{};
    if (c.isB) {
      auto* m = MakeMachine<FaceLiftMachineBItem>(x, c.start);
      PressButton(m, c.button);
      got = {m->eyeId, m->noseId, m->browId, m->mouthId, m->featureId};
      machine = m;
    } else {
      auto* m = MakeMachine<FaceLiftMachineItem>(x, c.start);
      PressButton(m, c.button);
      got = {m->eyeId, m->noseId, m->browId, m->mouthId, m->featureId};
      machine = m;
    }
    EXPECT_EQ(got.eye, c.want.eye);
    EXPECT_EQ(got.nose, c.want.nose);
    EXPECT_EQ(got.brow, c.want.brow);
    EXPECT_EQ(got.mouth, c.want.mouth);
    EXPECT_EQ(got.feature, c.want.feature);
    EXPECT_EQ(PlayedCount("sound_btn_1"), 1);
    // Without this the count of the next case would include this press and no longer be 1.
    engine::Audio::ClearPlayedSounds();
    engine::Object::Destroy(machine->GetNode());
    Frames(10);  // past the sound manager's repeat guard
    // The next machine stands ten units on, clear of the place of the one just destroyed.
    x += 10.0f;
  }
}

TEST_F(FaceLiftMachineTest, TheButtonLooksPressedUntilTheTouchEnds) {
  auto* machine = MakeMachine<FaceLiftMachineItem>(0.0f);
  engine::Node* button = machine->FindModelChild("Btns/Btn3");
  // The touch is held here instead of using PressButton, because that also lifts the finger and
  // the pressed look would be gone before it could be checked.
  Down(machine, button->GetPosition().x, button->GetPosition().y);
  EXPECT_TRUE(button->FindChild("Down")->IsActiveSelf());
  EXPECT_FALSE(button->FindChild("Up")->IsActiveSelf());
  Frames(1);
  Up();
  EXPECT_FALSE(button->FindChild("Down")->IsActiveSelf());
  EXPECT_TRUE(button->FindChild("Up")->IsActiveSelf());
}

// The two classes draw the same preview nodes from different sources: the first copies sprite and
// offset from the character templates, the B machine takes both from table rows such as "eye2". An
// id without a source must leave the part empty instead of keeping the former sprite.
TEST_F(FaceLiftMachineTest, ThePreviewDrawsTheFirstMachinesTemplatesAndTheBMachinesRows) {
  auto* first = MakeMachine<FaceLiftMachineItem>(0.0f, {2, 3, 4, 5, 11});
  EXPECT_EQ(Preview(first, "Eye"), "tEye2");
  EXPECT_EQ(Preview(first, "Nose"), "tNose3");
  EXPECT_EQ(Preview(first, "Brow"), "tBrow4");
  EXPECT_EQ(Preview(first, "Mouth"), "tMouth5");
  EXPECT_EQ(Preview(first, "Feature"), "tFeature11");
  const engine::Vector3 at = first->FindModelChild("Head/Face/Eye/Sprite")->GetLocalPosition();
  EXPECT_FLOAT_EQ(at.x, 0.1f);
  EXPECT_FLOAT_EQ(at.y, 0.2f);
  first->InitFace(12, 3, 4, 5, 11);  // no template: the part is cleared
  EXPECT_EQ(Preview(first, "Eye"), "");

  auto* second = MakeMachine<FaceLiftMachineBItem>(10.0f, {2, 3, 4, 5, 1});
  EXPECT_EQ(Preview(second, "Eye"), "eye2");
  EXPECT_EQ(Preview(second, "Nose"), "nose3");
  EXPECT_EQ(Preview(second, "Brow"), "brow4");
  EXPECT_EQ(Preview(second, "Mouth"), "mouth5");
  const engine::Vector3 rowAt = second->FindModelChild("Head/Face/Mouth/Sprite")->GetLocalPosition();
  EXPECT_FLOAT_EQ(rowAt.x, 0.05f);
  EXPECT_FLOAT_EQ(rowAt.y, 0.02f);
  // Mouth 5 steps to 6, which is a valid id for the button but has no row in the test tables. Both
  // the sprite and the offset are expected to be reset, so the old 0.05 and 0.02 must not remain.
  PressButton(second, "Btn4");  // mouth 6: no row
  EXPECT_EQ(Preview(second, "Mouth"), "");
  const engine::Vector3 cleared = second->FindModelChild("Head/Face/Mouth/Sprite")->GetLocalPosition();
  EXPECT_FLOAT_EQ(cleared.x, 0.0f);
  EXPECT_FLOAT_EQ(cleared.y, 0.0f);
}

// The index wraps after the last colour: 4 goes to 0 on the first machine and 12 goes to 0 on the
// B machine. The tint of the preview head has to follow the index.
TEST_F(FaceLiftMachineTest, TheSkinButtonStepsThePaletteAndAnIndexOutsideLeavesTheTint) {
  auto* first = MakeMachine<FaceLiftMachineItem>(0.0f, {1, 1, 1, 1, 1}, 4);
  EXPECT_TRUE(SameTint(HeadTint(first), first->colors[4]));
  PressButton(first, "Btn6");
  EXPECT_EQ(first->colorIndex, 0);
  EXPECT_TRUE(SameTint(HeadTint(first), first->colors[0]));

  auto* second = MakeMachine<FaceLiftMachineBItem>(10.0f, {1, 1, 1, 1, 1}, 12);
  PressButton(second, "Btn6");
  EXPECT_EQ(second->colorIndex, 0);
  PressButton(second, "Btn6");
  EXPECT_EQ(second->colorIndex, 1);
  EXPECT_TRUE(SameTint(HeadTint(second), second->colors[1]));

  // Index 9 lies outside the first machine's palette. Loading it must not read a colour, so the
  // head keeps the renderer's white.
  auto* outside = MakeMachine<FaceLiftMachineItem>(20.0f, {1, 1, 1, 1, 1}, 9);
  EXPECT_TRUE(SameTint(HeadTint(outside), {255, 255, 255, 255})) << "left as the model has it";
  // InitColor searches the palette for a matching skin. A colour that is not in it gives index 0,
  // while the second one is found at index 3.
  outside->InitColor({1, 2, 3, 255});
  EXPECT_EQ(outside->colorIndex, 0);
  outside->InitColor({161, 114, 84, 255});
  EXPECT_EQ(outside->colorIndex, 3);
}

// The touch is handed to `mine` but lies over a button of `other`. A machine has to match the
// touched place against its own buttons, so neither eye id moves from 3 and no button sound plays.
TEST_F(FaceLiftMachineTest, ATouchOnAnotherMachinesButtonIsIgnored) {
  auto* mine = MakeMachine<FaceLiftMachineItem>(0.0f, {3, 1, 1, 1, 1});
  auto* other = MakeMachine<FaceLiftMachineItem>(10.0f, {3, 1, 1, 1, 1});
  const engine::Vector3 p = other->FindModelChild("Btns/Btn1")->GetPosition();
  Down(mine, p.x, p.y);
  Frames(1);
  Up();
  EXPECT_EQ(mine->eyeId, 3);
  EXPECT_EQ(other->eyeId, 3);
  EXPECT_FALSE(Played("sound_btn_1"));
}

// Laying a customer down by hand loads its looks into the panel, so that editing starts from the
// present face. A customer put back by loading must not do so, or the choice saved with the
// machine (face 4 throughout, skin index 2) would be lost.
TEST_F(FaceLiftMachineTest, ACharacterLaidOnTheBedShowsItsFaceARestoredOneDoesNot) {
  struct Case {
    bool isB;
    bool restored;
    engine::Color32 skin;
    int32_t wantIndex;
  };
  // The same skin may sit at different places in the two palettes, so the expected index belongs
  // to the machine class: 3 on the first machine, 6 on the B machine. A restored customer leaves
  // the saved 2 in both.
  const Case cases[] = {
      {false, false, {161, 114, 84, 255}, 3}, {false, false, {1, 2, 3, 255}, 0},  // not in the palette
      {false, true, {161, 114, 84, 255}, 2},  {true, false, {138, 66, 40, 255}, 6}, {true, true, {138, 66, 40, 255}, 2},
  };
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.isB ? "B" : "first") + (c.restored ? " restored" : " laid"));
    const Face saved{4, 4, 4, 4, 4};
    BaseItem* machine = c.isB ? static_cast<BaseItem*>(MakeMachine<FaceLiftMachineBItem>(x, saved, 2))
                              : static_cast<BaseItem*>(MakeMachine<FaceLiftMachineItem>(x, saved, 2));
    FaceLiftMachineBedItem* bed = AddBed(machine);
    LayOn(bed, c.restored, [&](scene::ItemArchiveData& r) {
      r.eyeId = 2;
      r.noseId = 3;
      r.browId = 5;
      r.mouthId = 1;
      r.featureId = 2;
      r.bodyColor = c.skin;
    });
    const Face want = c.restored ? saved : Face{2, 3, 5, 1, 2};
    // The two classes name their fields alike, so one generic lambda serves both once the pointer
    // is cast back to its class.
    auto check = [&](auto* m) {
      EXPECT_EQ(m->eyeId, want.eye);
      EXPECT_EQ(m->noseId, want.nose);
      EXPECT_EQ(m->browId, want.brow);
      EXPECT_EQ(m->mouthId, want.mouth);
      EXPECT_EQ(m->featureId, want.feature);
      EXPECT_EQ(m->colorIndex, c.wantIndex);
    };
    if (c.isB) {
      check(static_cast<FaceLiftMachineBItem*>(machine));
    } else {
      check(static_cast<FaceLiftMachineItem*>(machine));
    }
    x += 10.0f;
  }
}

// Counted from the press, the mask slides for one second, the effects come at its end, the new
// face and the release at 2.5 s, and the mask is back at rest by about 3.6 s. The steps below add
// up along this line, so changing one shifts the later checks.
TEST_F(FaceLiftMachineTest, TheFirstMachineSlidesItsMaskFacesTheCharacterAndLetsItGoAtTwoAndAHalfSeconds) {
  auto* machine = MakeMachine<FaceLiftMachineItem>(0.0f, {3, 4, 5, 2, 1}, 3);
  CharacterItem* character = LayOn(AddBed(machine), false);
  // Laying the customer down has just replaced the machine's face with the customer's own. The
  // chosen face and skin are set again, otherwise the change at 2.5 s could not be told from the
  // old looks.
  machine->InitFace(3, 4, 5, 2, 1);
  machine->colorIndex = 3;
  engine::Audio::ClearPlayedSounds();
  PressButton(machine, "BtnConfirm");
  EXPECT_EQ(machine->anim, FaceLiftMachineItem::Anim::MoveRight);
  EXPECT_TRUE(Played("sound_btn_1"));
  EXPECT_TRUE(Played("sound_face_lift_machine_1"));
  // The customer is locked for the whole treatment, so that the player can't carry it off while
  // the machine is still going to change it.
  EXPECT_FALSE(Touchable(character));
  engine::Node* mask = machine->FindModelChild("Mask");

  StepSeconds(0.5f - 1.0f / 60.0f);  // the press took a frame
  // Half a second into the slide the mask is halfway: (0.6 + 3.0) / 2 = 1.8. The tolerance leaves
  // room for one frame of movement.
  EXPECT_NEAR(mask->GetLocalPosition().x, 1.8f, 0.05f);
  StepSeconds(0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(mask->GetLocalPosition().x, 3.0f);
  EXPECT_TRUE(Played("sound_explode"));
  const engine::Vector3 c = character->GetPosition();
  ASSERT_EQ(EffectsShown("efc_explode_1").size(), 1u);
  // On this machine the effects are placed from the customer's position, two units to its left,
  // unlike the B machine, which uses "EfcPoint".
  EXPECT_NEAR(EffectsShown("efc_explode_1")[0].x, c.x - 2.0f, 1e-4f);
  EXPECT_NEAR(EffectsShown("efc_explode_1")[0].y, c.y, 1e-4f);
  EXPECT_EQ(EffectsShown("efc_blink_1").size(), 1u);

  StepSeconds(1.4f);
  // About 2.4 s have passed, just short of the release, so the old eye 1 and the lock must both
  // still be there. The next 0.15 s cross the 2.5 s mark.
  EXPECT_FALSE(Touchable(character));
  EXPECT_EQ(character->GetEyeId(), 1);
  StepSeconds(0.15f);
  EXPECT_TRUE(Touchable(character)) << "at 2.5 s";
  EXPECT_EQ(character->GetEyeId(), 3);
  EXPECT_EQ(character->GetNoseId(), 4);
  EXPECT_EQ(character->GetBrowId(), 5);
  EXPECT_EQ(character->GetMouthId(), 2);
  EXPECT_EQ(character->GetFeatureId(), 1);
  EXPECT_TRUE(chartest::SameRgb(character->GetBodyColor(), machine->colors[3]));
  EXPECT_TRUE(Played("sound_face_lift_machine_2"));

  StepSeconds(1.05f);
  EXPECT_EQ(machine->anim, FaceLiftMachineItem::Anim::Static);
  EXPECT_FLOAT_EQ(mask->GetLocalPosition().x, 0.6f);
}

// The customer is destroyed after the confirm but before the effects. The machine has to notice
// that at its later steps, skip effects, face and sound, and still run its mask back to rest so
// that it can be used again.
TEST_F(FaceLiftMachineTest, ACharacterGoneDuringTheSlideGetsNoEffectsAndNoFace) {
  auto* machine = MakeMachine<FaceLiftMachineItem>(0.0f, {3, 4, 5, 2, 1});
  CharacterItem* character = LayOn(AddBed(machine), true);
  PressButton(machine, "BtnConfirm");
  engine::Object::Destroy(character->GetNode());
  StepSeconds(1.0f);
  EXPECT_EQ(machine->anim, FaceLiftMachineItem::Anim::StayRight);
  EXPECT_TRUE(EffectsShown("efc_explode_1").empty());
  StepSeconds(3.0f);
  EXPECT_EQ(machine->anim, FaceLiftMachineItem::Anim::Static);
  EXPECT_FALSE(Played("sound_face_lift_machine_2"));
}

// Counted from the press: one second to lower the mask, five light pulses of 0.6 s up to 4 s, then
// the face change with a shared pulse of the lights, the release at 5 s and the mask back up by
// about 6 s. The face changes a second before the customer is let go.
TEST_F(FaceLiftMachineTest, TheBMachineLowersItsMaskRunsItsLightsInTurnAndLetsGoAtFiveSeconds) {
  auto* machine = MakeMachine<FaceLiftMachineBItem>(0.0f, {3, 4, 5, 2, 0}, 6);
  // A restored customer leaves the machine's face and skin as loaded, so they need not be set
  // again here.
  CharacterItem* character = LayOn(AddBed(machine), true);
  engine::Audio::ClearPlayedSounds();
  PressButton(machine, "BtnConfirm");
  EXPECT_EQ(machine->anim, FaceLiftMachineBItem::Anim::MoveDown);
  EXPECT_FALSE(Touchable(character));
  engine::Node* mask = machine->FindModelChild("FaceMask");
  auto lightOn = [&](int32_t i) { return mask->FindChild("Light" + std::to_string(i))->IsActiveSelf(); };
  auto lightAlpha = [&](int32_t i) {
    return mask->FindChild("Light" + std::to_string(i))->GetComponent<engine::SpriteRenderer>()->GetColor().a;
  };

  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(mask->GetLocalPosition().y, -1.65f);
  EXPECT_TRUE(Played("sound_face_lift_machine_b"));
  EXPECT_TRUE(lightOn(1));
  // The lights pulse one after another, 0.6 s each, full at the middle of the pulse.
  for (int32_t lit = 1; lit <= 4; ++lit) {
    SCOPED_TRACE(lit);
    // Each round samples the middle of one pulse and then moves to its end. Four rounds take 2.4 s
    // and end at about 3.4 s, leaving the fifth light's pulse for the wait up to 4 s.
    StepSeconds(0.3f);
    for (int32_t i = 1; i <= 5; ++i) EXPECT_EQ(lightOn(i), i == lit);
    EXPECT_NEAR(lightAlpha(lit), 1.0f, 0.12f);
    StepSeconds(0.3f);
  }
  EXPECT_EQ(character->GetEyeId(), 1);
  // At 4 s: face, skin and effects at "EfcPoint"; every light shown from nothing.
  while (machine->anim == FaceLiftMachineBItem::Anim::Stay1) Frames(1);
  // The frame-by-frame wait stops on the very frame that leaves Stay1. A fixed step could
  // overshoot it, and the check for lights at zero alpha further down holds on that frame alone.
  EXPECT_EQ(character->GetEyeId(), 3);
  EXPECT_EQ(character->GetNoseId(), 4);
  EXPECT_EQ(character->GetBrowId(), 5);
  EXPECT_EQ(character->GetMouthId(), 2);
  EXPECT_EQ(character->GetFeatureId(), 0);
  EXPECT_TRUE(chartest::SameRgb(character->GetBodyColor(), machine->colors[6]));
  const engine::Vector3 point = machine->FindModelChild("EfcPoint")->GetPosition();
  ASSERT_EQ(EffectsShown("efc_explode_1").size(), 1u);
  EXPECT_NEAR(EffectsShown("efc_explode_1")[0].y, point.y + 0.8f, 1e-4f);
  ASSERT_EQ(EffectsShown("efc_blink_1").size(), 1u);
  EXPECT_NEAR(EffectsShown("efc_blink_1")[0].y, point.y + 0.5f, 1e-4f);
  EXPECT_TRUE(Played("sound_face_lift_machine_2"));
  for (int32_t i = 1; i <= 5; ++i) EXPECT_TRUE(lightOn(i));
  EXPECT_FALSE(Touchable(character));

  // No time has passed since the state changed, so the shared pulse is at its very start: the
  // lights are active but still fully transparent.
  for (int32_t i = 1; i <= 5; ++i) EXPECT_NEAR(lightAlpha(i), 0.0f, 1e-4f);
  StepSeconds(0.3f);
  for (int32_t i = 1; i <= 5; ++i) EXPECT_NEAR(lightAlpha(i), 1.0f, 0.12f);
  // 0.3 s and 0.35 s make 0.65 s, just past the 0.6 s pulse, so the lights are off while the
  // customer stays locked until 5 s.
  StepSeconds(0.35f);
  for (int32_t i = 1; i <= 5; ++i) EXPECT_FALSE(lightOn(i));
  EXPECT_FALSE(Touchable(character));
  StepSeconds(0.4f);
  EXPECT_TRUE(Touchable(character)) << "at 5 s";
  StepSeconds(1.0f);
  EXPECT_EQ(machine->anim, FaceLiftMachineBItem::Anim::Static);
  EXPECT_FLOAT_EQ(mask->GetLocalPosition().y, 0.15f);
}

TEST_F(FaceLiftMachineTest, AConfirmWithoutACharacterOnTheBedPlaysTheError) {
  auto* noBed = MakeMachine<FaceLiftMachineItem>(0.0f);
  PressButton(noBed, "BtnConfirm");
  EXPECT_TRUE(Played("sound_error"));
  EXPECT_EQ(noBed->anim, FaceLiftMachineItem::Anim::Static);
  Frames(10);  // past the sound manager's repeat guard
  engine::Audio::ClearPlayedSounds();

  // A bed without a customer is a different path from no bed at all, and must end in the same way:
  // the error sound and no sequence.
  auto* emptyBed = MakeMachine<FaceLiftMachineBItem>(10.0f);
  AddBed(emptyBed);
  PressButton(emptyBed, "BtnConfirm");
  EXPECT_TRUE(Played("sound_error"));
  EXPECT_FALSE(Played("sound_face_lift_machine_1"));
  EXPECT_EQ(emptyBed->anim, FaceLiftMachineBItem::Anim::Static);
}

// The second press falls into the mask's slide. If it were taken, eye 3 would become 4 and the
// customer would get a face other than the one confirmed.
TEST_F(FaceLiftMachineTest, PressesDuringTheSequenceAreIgnored) {
  auto* machine = MakeMachine<FaceLiftMachineItem>(0.0f, {3, 1, 1, 1, 1});
  LayOn(AddBed(machine), true);
  PressButton(machine, "BtnConfirm");
  PressButton(machine, "Btn1");
  EXPECT_EQ(machine->eyeId, 3);
}

TEST_F(FaceLiftMachineTest, BothMachinesSaveTheFaceAndTheSkinIndex) {
  auto* first = MakeMachine<FaceLiftMachineItem>(0.0f, {2, 3, 4, 5, 6}, 4);
  auto* second = MakeMachine<FaceLiftMachineBItem>(10.0f, {7, 8, 9, 10, 0}, 11);
  nlohmann::ordered_json a = nlohmann::ordered_json::object();
  first->PackData(a);
  nlohmann::ordered_json b = nlohmann::ordered_json::object();
  second->PackData(b);
  // The face is saved under keys that don't follow the order of the panel: eye "21", nose "22",
  // brow "20", mouth "23" and feature "55". The skin index goes to "33". Saved games depend on
  // these keys.
  EXPECT_EQ(a["21"], 2);
  EXPECT_EQ(a["22"], 3);
  EXPECT_EQ(a["20"], 4);
  EXPECT_EQ(a["23"], 5);
  EXPECT_EQ(a["55"], 6);
  EXPECT_EQ(a["33"], 4);
  EXPECT_EQ(b["21"], 7);
  // Feature 0 is a real choice on the B machine, so it has to be written as 0 and not left out as
  // an empty value.
  EXPECT_EQ(b["55"], 0);
  EXPECT_EQ(b["33"], 11);
}

// ---- the lamp ----

class FaceLiftLightTest : public beautytest::BeautyTest {
 protected:
  // Makes a lamp from a saved state number, with the "Joint" node whose z angle is the arm's.
  FaceLiftLightItem* MakeLamp(int32_t state) {
    auto kind = itemtest::MakeKind("salon_lamp", [](scene::ItemData& k) { k.scriptType = ST::FACE_LIFT_LIGHT; });
    return Machine<FaceLiftLightItem>(
        kind, 0.0f, 0.0f, [](engine::Node* model) { engine::Node::Create("Joint", model); },
        [state](scene::ItemArchiveData& r) { r.state = state; });
  }
  void TapLamp(FaceLiftLightItem* lamp) { Press(lamp, lamp->GetNode()); }
  static float ArmAngle(FaceLiftLightItem* lamp) { return lamp->joint->GetLocalEulerAngles().z; }
};

// Four taps make a full round through 20, 40, 20 and back to 0 degrees, each swing being over
// within a second. A tap at 0.4 s must neither play the sound nor disturb the angle reached.
TEST_F(FaceLiftLightTest, TapsSwingTheArmOutAndBackAndATapMidSwingIsIgnored) {
  FaceLiftLightItem* lamp = MakeLamp(0);
  const float want[] = {20.0f, 40.0f, 20.0f, 0.0f};
  for (float angle : want) {
    SCOPED_TRACE(angle);
    TapLamp(lamp);
    EXPECT_TRUE(Played("sound_face_lift_light"));
    // Cleared so that the check after the second tap can't be met by the sound of the first.
    engine::Audio::ClearPlayedSounds();
    StepSeconds(0.4f);
    TapLamp(lamp);  // mid-swing
    EXPECT_FALSE(Played("sound_face_lift_light"));
    StepSeconds(0.6f);
    EXPECT_NEAR(ArmAngle(lamp), angle, 1e-3f);
    EXPECT_EQ(lamp->anim, FaceLiftLightItem::Anim::Static);
  }
  EXPECT_EQ(lamp->state, FaceLiftLightItem::State::Point1);
}

// State 2 is the peak at 40 degrees and state 3 the way back at 20. An angle of 20 also belongs to
// the way out, so the state number has to be saved, not the angle.
TEST_F(FaceLiftLightTest, TheStateIsSavedAndALampSavedAtThePeakStartsThere) {
  FaceLiftLightItem* lamp = MakeLamp(2);
  EXPECT_NEAR(ArmAngle(lamp), 40.0f, 1e-3f);
  nlohmann::ordered_json obj = nlohmann::ordered_json::object();
  lamp->PackData(obj);
  EXPECT_EQ(obj["33"], 2);
  TapLamp(lamp);
  StepSeconds(1.0f);
  EXPECT_NEAR(ArmAngle(lamp), 20.0f, 1e-3f);
  // Packing into the same object replaces the earlier value under "33".
  lamp->PackData(obj);
  EXPECT_EQ(obj["33"], 3);
}

}  // namespace
}  // namespace items::care
