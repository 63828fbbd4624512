// The aimed grooming tools beside real characters, a baby and a pet: what the box in front
// of the nozzle finds while the tool is dragged, the spray's one change, the dye's fade, the
// dryers' wobble, and the drag effect's colours.
#include <gtest/gtest.h>

#include <string>

#include "characters/BabyItem.h"
#include "core/GamePoolManager.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/PathConst.h"
#include "engine/ParticleSystem.h"
#include "items/care/AnimalBItem.h"
#include "items/care/Face1aSprayItem.h"
#include "items/care/HairDryerItem.h"
#include "items/care/HairDyeItem.h"
#include "items/care/RopeHairDryerItem.h"
#include "tests/characters/BabyTestSupport.h"
#include "tests/items/framework/ItemBaseTestSupport.h"

namespace items::care {
namespace {

using ST = core::ItemScriptTypeConst;
using characters::CharacterItem;

// Each channel differs from the hair a character starts with, (40, 30, 20), so a partial fade
// shows in all of them: red climbs by 160, green climbs by 70 and blue falls by 20.
constexpr engine::Color32 TOOL_COLOR{200, 100, 0, 255};
// Where a character standing at (x, 0) has its head and face.
constexpr float HEAD_AT_Y = chartest::HEAD_Y;

class AimedToolsTest : public babytest::BabyTest {
 protected:
  // A draggable tool of class T at (x, y) whose kind has TOOL_COLOR.
  template <class T>
  T* MakeTool(int32_t scriptType, float x, float y, const std::string& dragEfc = "") {
    // The kind's id is built from the script type, so tools of different types in one test get
    // different kinds.
    auto kind = itemtest::MakeKind("tool" + std::to_string(scriptType), [&](scene::ItemData& k) {
      k.scriptType = scriptType;
      k.canDrag = true;
      k.color = TOOL_COLOR;
      k.dragEfc = dragEfc;
    });
    engine::Node* root = engine::Node::Create(kind->id, layer);
    engine::Node* model = engine::Node::Create("Model", root);
    model->AddComponent<engine::BoxCollider2D>()->SetSize({0.3f, 0.3f});
    engine::Node::Create("DragEfc", model);
    return PlaceRoot<T>(root, kind, x, y);
  }

  // Picks the tool up where it is: its aim stays put until the finger moves.
  void Hold(BaseItem* tool) {
    // The finger goes down exactly on the tool's own position, so there is no gap between the two,
    // and AimAt can later work from the tool's position alone.
    const engine::Vector3 p = tool->GetPosition();
    Down(tool, p.x, p.y);
  }
  // Moves the held tool so that its box centre (`offset` from it) is at (x, y), and lets it get there.
  void AimAt(engine::Vector2 offset, float x, float y) {
    // The finger leads the tool's position, not its box, so the offset is taken off. With an
    // offset of (-1.6, 0.96), aiming at x = 2.6 sends the finger to 4.2, and 0.96 below the wanted
    // height. The tool is in use during the 40 frames that follow, so timers on a target it
    // reaches early are already running when this returns.
    Move(x - offset.x, y - offset.y);
    Frames(40);
  }

  // This pet has just a body with a collider and a sprite, with no mouth, eye or head nodes; the
  // tests here look only at whether it is found and blown.
  AnimalBItem* MakePet(float x, float y) {
    auto kind = itemtest::MakeKind("pet", [](scene::ItemData& k) { k.scriptType = ST::ANIMAL_B; });
    engine::Node* root = engine::Node::Create("pet", layer);
    engine::Node* model = engine::Node::Create("Model", root);
    model->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 1.0f});
    model->AddComponent<engine::SpriteRenderer>();
    return PlaceRoot<AnimalBItem>(root, kind, x, y);
  }

  // The renderer's colour is converted back to whole channels so that it can be compared exactly
  // with TOOL_COLOR.
  static engine::Color32 HeadColor(CharacterItem* character) {
    return engine::Color32(chartest::RendererAt(character, "Body/Head/Sprite")->GetColor());
  }
};

// ---- the spray ----

TEST_F(AimedToolsTest, OfTwoFacesInTheSpraysBoxTheNearerIsTaken) {
  // The faces stand at x = 0 and 0.4, and the spray at 1.7 is 0.2 further right than the 1.5 used
  // for a single face at 0. The aim therefore falls midway between them and sideways distance
  // cannot decide. Swapping the depth of the second face must swap the choice.
  for (bool secondNearer : {true, false}) {
    SCOPED_TRACE(secondNearer);
    CharacterItem* a = MakeCharacter(1, {}, 0.0f, 0.0f);
    CharacterItem* b = MakeCharacter(2, {}, 0.4f, 0.0f);
    const engine::Vector3 bp = b->GetNode()->GetPosition();
    // A smaller z is nearer, so -0.5 brings the second character in front of the first and 0.5
    // puts it behind.
    b->GetNode()->SetPosition({bp.x, bp.y, secondNearer ? -0.5f : 0.5f});
    auto* spray = MakeTool<Face1aSprayItem>(ST::FACE_SPRAY, 1.7f, HEAD_AT_Y - Face1aSprayItem::AIM_OFFSET.y);
    Hold(spray);
    Frames(2);
    EXPECT_EQ(spray->targetItem.Get(), secondNearer ? static_cast<BaseItem*>(b) : a);
    // Letting go clears the target at once; no frame passes before the check.
    Up();
    EXPECT_EQ(spray->targetItem.Get(), nullptr);
    // Everything is removed before the next pass, or the faces of the first pass would still be
    // standing in the spray's box in the second.
    for (BaseItem* item : {static_cast<BaseItem*>(a), static_cast<BaseItem*>(b), static_cast<BaseItem*>(spray)}) {
      engine::Object::Destroy(item->GetNode());
    }
    Frames(2);
  }
}

TEST_F(AimedToolsTest, TheSprayHeldFiveSecondsOnAFaceChangesItOnce) {
  CharacterItem* character = MakeCharacter(1, {}, 0.0f, 0.0f);
  auto* spray = MakeTool<Face1aSprayItem>(ST::FACE_SPRAY, 1.5f, HEAD_AT_Y - Face1aSprayItem::AIM_OFFSET.y);
  Hold(spray);
  // Cleared after the tool is picked up, so the counts below hold only what the spraying plays.
  engine::Audio::ClearPlayedSounds();
  // The two steps stand on either side of the one second the spray needs: nothing at 0.9, changed
  // by 1.05.
  StepSeconds(0.9f);
  EXPECT_FALSE(character->isIll);
  StepSeconds(0.15f);
  EXPECT_TRUE(character->isIll);
  EXPECT_EQ(HeadColor(character), TOOL_COLOR);
  EXPECT_EQ(PlayedCount("sound_explode"), 1);
  const engine::Vector3 c = character->GetPosition();
  // The count is asserted before the first element is read, since indexing an empty list would be
  // undefined.
  ASSERT_EQ(EffectsShown("efc_explode_1").size(), 1u);
  EXPECT_NEAR(EffectsShown("efc_explode_1")[0].y, c.y + 2.6f, 1e-4f);
  ASSERT_EQ(EffectsShown("efc_blink_1").size(), 1u);
  EXPECT_NEAR(EffectsShown("efc_blink_1")[0].y, c.y + 2.4f, 1e-4f);
  // This brings the hold to about five seconds. The sound count staying at 1 shows that the change
  // does not repeat each second, while stayTime is still past the mark.
  StepSeconds(4.0f);
  EXPECT_EQ(PlayedCount("sound_explode"), 1);
  EXPECT_GE(spray->stayTime, 1.0f);
}

TEST_F(AimedToolsTest, TheSprayActsOnABabysFaceAndStartsAgainOnAnotherTarget) {
  characters::BabyItem* baby = MakeBaby(2, 0.0f, babytest::FLOOR_Y);
  // The baby's face is looked up in its node tree, because the height used for characters does not
  // apply to it.
  engine::Node* face = baby->GetNode()->Find("Model/Body/Head/Face");
  const engine::Vector3 f = face->GetPosition();
  auto* spray = MakeTool<Face1aSprayItem>(ST::FACE_SPRAY, f.x + 1.5f, f.y - Face1aSprayItem::AIM_OFFSET.y);
  Hold(spray);
  StepSeconds(1.1f);
  EXPECT_TRUE(baby->isIll);
  EXPECT_EQ(HeadColor(baby), TOOL_COLOR);

  CharacterItem* character = MakeCharacter(1, {}, 8.0f, 0.0f);
  // The timer stood past one second on the baby, so a value below 1 here can only mean that it
  // started again for the new target. The second that follows completes the count together with
  // the frames already spent on arrival.
  AimAt(Face1aSprayItem::AIM_OFFSET, 8.0f, HEAD_AT_Y);
  EXPECT_EQ(spray->targetItem.Get(), character);
  EXPECT_LT(spray->stayTime, 1.0f);
  StepSeconds(1.0f);
  EXPECT_TRUE(character->isIll);
}

TEST_F(AimedToolsTest, TheSprayAndTheDyeStartTheirDragEffectBetweenTheirColourAndWhite) {
  engine::Node* efc = engine::Node::Create("efc_spray");
  efc->AddComponent<engine::ParticleSystem>();
  efc->SetActive(false);
  // The pool is filled under the effect path plus the name before either tool is picked up, since
  // the drag effect is expected as soon as the tool is held.
  core::GamePoolManager::Instance().InitPrefabPool(core::PathConst::EFFECT + "efc_spray", efc, 1, 10, 1, 10);
  auto* spray = MakeTool<Face1aSprayItem>(ST::FACE_SPRAY, 0.0f, 0.0f, "efc_spray");
  auto* dye = MakeTool<HairDyeItem>(ST::HAIR_DYE, 5.0f, 0.0f, "efc_spray");
  for (BaseItem* tool : {static_cast<BaseItem*>(spray), static_cast<BaseItem*>(dye)}) {
    Hold(tool);
    ASSERT_NE(tool->dragEfc.Get(), nullptr);
    const auto* fx = tool->dragEfc->GetComponentInChildren<engine::ParticleSystem>(true);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->GetStartColor().mode, engine::ParticleColorMode::RandomBetweenTwoColors);
    EXPECT_EQ(fx->GetStartColor().colorMin, engine::Color(TOOL_COLOR));
    EXPECT_EQ(fx->GetStartColor().colorMax, engine::Color::White());
    // The first tool is let go before the second is pressed, so one finger serves both and the
    // pooled effect can be used again.
    Up();
    Frames(2);
  }
}

// ---- the dye ----

TEST_F(AimedToolsTest, TheDyeFadesTheHairAndDraggedOffHalfWayLeavesItThere) {
  CharacterItem* character = MakeCharacter(1, {}, 0.0f, 0.0f);
  auto* dye = MakeTool<HairDyeItem>(ST::HAIR_DYE, 1.5f, HEAD_AT_Y - HairDyeItem::AIM_OFFSET.y);
  Hold(dye);
  // Half of the three seconds a full fade takes.
  StepSeconds(1.5f);
  AimAt(HairDyeItem::AIM_OFFSET, 10.0f, 10.0f);
  EXPECT_EQ(dye->targetItem.Get(), nullptr);
  // From (40, 30, 20) half-way to (200, 100, 0), give or take the frames of the move.
  const engine::Color32 hair = character->GetHairColor();
  // The tolerances follow the speed of each channel: red moves about 53 a second, green 23 and
  // blue 7. A few hundredths of a second on the way out are therefore worth up to 4 in red but
  // less than 1 in blue.
  EXPECT_NEAR(hair.r, 120, 4);
  EXPECT_NEAR(hair.g, 65, 2);
  EXPECT_NEAR(hair.b, 10, 1);
  // With no target, two more seconds must neither finish the fade nor undo it.
  StepSeconds(2.0f);
  EXPECT_EQ(character->GetHairColor(), hair);
}

TEST_F(AimedToolsTest, HeldThreeSecondsTheDyeEndsExactlyAtItsColour) {
  CharacterItem* character = MakeCharacter(1, {}, 0.0f, 0.0f);
  auto* dye = MakeTool<HairDyeItem>(ST::HAIR_DYE, 1.5f, HEAD_AT_Y - HairDyeItem::AIM_OFFSET.y);
  Hold(dye);
  StepSeconds(1.0f);
  // A third of the way, red is 40 + 53.3, green 30 + 23.3 and blue 20 - 6.7, which gives 93, 53
  // and 13 once the fractions are dropped.
  const engine::Color32 third = character->GetHairColor();
  EXPECT_EQ(third, (engine::Color32{93, 53, 13, 255})) << "channels truncated";
  StepSeconds(2.1f);
  EXPECT_EQ(character->GetHairColor(), TOOL_COLOR);
  // The hair is recoloured while the dye is still held on it, so any further write by the finished
  // fade would show.
  character->SetHairColor({1, 1, 1, 255});
  StepSeconds(0.5f);
  EXPECT_EQ(character->GetHairColor(), (engine::Color32{1, 1, 1, 255})) << "done with this target";
}

// ---- the dryers ----

TEST_F(AimedToolsTest, TheDryerBlowsAtTheHeadBeforeThePetThenSwitchesAndStopsWhenLetGo) {
  CharacterItem* character = MakeCharacter(1, {}, 0.0f, 0.0f);
  AnimalBItem* pet = MakePet(1.2f, HEAD_AT_Y);
  constexpr engine::Vector2 offset{-1.6f, 0.96f};
  // The aim falls at x = 0.6, midway between the head at 0 and the pet at 1.2, so distance does
  // not favour either and the head's priority has to decide.
  auto* dryer = MakeTool<HairDryerItem>(ST::HAIR_DRYER, 0.6f - offset.x, HEAD_AT_Y - offset.y);
  Hold(dryer);
  Frames(2);
  EXPECT_TRUE(character->isPlayBlowHairAnim);
  EXPECT_FALSE(pet->isPlayBlowHairAnim);
  // The aim is now 2.6 from the head but 1.4 from the pet, whose body reaches out 0.5 of that, so
  // only the pet is still found. The character must be stopped in the same move that starts the
  // pet.
  AimAt(offset, 2.6f, HEAD_AT_Y);
  EXPECT_FALSE(character->isPlayBlowHairAnim);
  EXPECT_TRUE(pet->isPlayBlowHairAnim);
  EXPECT_EQ(dryer->targetItem.Get(), pet);
  AimAt(offset, 10.0f, 10.0f);
  EXPECT_FALSE(pet->isPlayBlowHairAnim);
  EXPECT_EQ(dryer->targetItem.Get(), nullptr);
  AimAt(offset, 2.6f, HEAD_AT_Y);
  EXPECT_TRUE(pet->isPlayBlowHairAnim);
  Up();
  EXPECT_FALSE(pet->isPlayBlowHairAnim) << "at once";
  EXPECT_EQ(dryer->targetItem.Get(), nullptr);
}

TEST_F(AimedToolsTest, TheCordedDryerBlowsAndStopsWhenLetGo) {
  CharacterItem* character = MakeCharacter(1, {}, 0.0f, 0.0f);
  // The same aim as the other dryer, 1.6 to the left and 0.96 up, which lands on the head at x =
  // 0.
  auto* dryer = MakeTool<RopeHairDryerItem>(ST::ROPE_HAIR_DRYER, 1.6f, HEAD_AT_Y - 0.96f);
  dryer->ResetState();
  Hold(dryer);
  Frames(2);
  EXPECT_TRUE(character->isPlayBlowHairAnim);
  Up();
  EXPECT_FALSE(character->isPlayBlowHairAnim);
}

TEST_F(AimedToolsTest, TheDyeAndTheDryersLeaveABabyAlone) {
  characters::BabyItem* baby = MakeBaby(2, 0.0f, babytest::FLOOR_Y);
  // The tools are aimed squarely at the baby's head, so an empty target means that they pass over
  // babies and not that they missed.
  const engine::Vector3 h = baby->GetNode()->Find("Model/Body/Head")->GetPosition();
  const engine::Color32 hair = baby->GetHairColor();
  auto* dye = MakeTool<HairDyeItem>(ST::HAIR_DYE, h.x + 1.5f, h.y - HairDyeItem::AIM_OFFSET.y);
  Hold(dye);
  StepSeconds(1.0f);
  EXPECT_EQ(dye->targetItem.Get(), nullptr);
  EXPECT_EQ(baby->GetHairColor(), hair);
  // The dye is put down first, so that the dryer is the only tool in hand when it is tried.
  Up();
  auto* dryer = MakeTool<HairDryerItem>(ST::HAIR_DRYER, h.x + 1.6f, h.y - 0.96f);
  Hold(dryer);
  Frames(2);
  EXPECT_EQ(dryer->targetItem.Get(), nullptr);
  EXPECT_FALSE(baby->isPlayBlowHairAnim);
  Up();
}

}  // namespace
}  // namespace items::care
