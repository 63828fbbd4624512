// The contact grooming tools and the simple beauty items beside a character built through the
// real engine: the head wait of the hair tools and razors, the styles drawn, the scissor blades
// and the razor buzz, the lipstick on a mouth, the comb over pets, the face mask's looks and
// the waxing machine's buzz.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/GamePoolManager.h"
#include "core/consts/PathConst.h"
#include "engine/Random.h"
#include "items/care/AnimalBItem.h"
#include "items/care/CombItem.h"
#include "items/care/FaceMaskItem.h"
#include "items/care/GroomingSteps.h"
#include "items/care/HairToolItem.h"
#include "items/care/LipstickItem.h"
#include "items/care/RazorItem.h"
#include "items/care/RopeRazorItem.h"
#include "items/care/ScissorItem.h"
#include "items/care/WaxingMachineItem.h"
#include "tests/characters/CharacterTestSupport.h"

namespace {

using characters::CharacterItem;
using items::BaseItem;
using namespace items::care;

constexpr float EPS = 1e-3f;
// The character stands here, while the tools start five units to the right. They are out of its
// reach until a test moves them, so no contact time runs up beforehand.
constexpr float X = 0.0f;
constexpr float Y = 0.0f;
constexpr float TOOL_X = 5.0f;
// The script type goes into the kind that is built, and CutTest also chooses the tool class by it.
// A number and its class therefore have to be kept in step in that switch.
constexpr int32_t HAIR_TOOL = 271;
constexpr int32_t SCISSOR = 46;
constexpr int32_t RAZOR = 11;
constexpr int32_t ROPE_RAZOR = 273;
constexpr int32_t LIPSTICK = 261;
constexpr int32_t COMB = 221;
constexpr int32_t ANIMAL_B = 220;

// An angle about z in (-180, 180].
float Signed(float degrees) {
  // Brings engine angles such as 340 back to -20, so that the two blades can be compared as mirror
  // images around zero. The remainder lies within one turn, so a single correction is enough.
  float a = std::fmod(degrees, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a <= -180.0f) a += 360.0f;
  return a;
}

class GroomingToolsTest : public chartest::CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    PoolChangeEffects();
    // A fixed seed makes the styles drawn and the shaking the same in each run.
    engine::Random::InitState(45);
  }

  // A small draggable tool of `scriptType` at TOOL_X, its model children given.
  template <class T>
  T* Tool(const std::string& id, int32_t scriptType, const std::string& params,
          std::vector<std::string> children = {}) {
    auto kind = itemtest::MakeKind(id, [&](scene::ItemData& k) {
      k.scriptType = scriptType;
      k.scriptParams = params;
      k.canDrag = true;
    });
    itemtest::ModelSpec spec;
    // The collider is small so that a contact depends on where the tool is held and not on its
    // size.
    spec.colliderSize = {0.3f, 0.3f};
    spec.modelPosition = {0.0f, 0.0f, 0.0f};
    spec.children = std::move(children);
    return Place<T>(kind, TOOL_X, Y, spec);
  }

  static engine::Vector3 HeadOf(CharacterItem* ch) { return ch->GetNode()->Find("Model/Body/Head")->GetPosition(); }
  static engine::Vector3 MouthOf(CharacterItem* ch) {
    return ch->GetNode()->Find("Model/Body/Head/Face/Mouth")->GetPosition();
  }

  // Picks the tool up and holds it at `at`, where it is from the next frame on (the finger
  // is followed smoothly; the cases time contacts, not the way there).
  void HoldAt(BaseItem* tool, engine::Vector3 at) {
    // The touch has to begin on the tool itself, or it would not be picked up; after that it is
    // moved to the goal.
    const engine::Vector3 p = tool->GetPosition();
    Down(tool, p.x, p.y);
    MoveTo(at);
  }
  void MoveTo(engine::Vector3 at) {
    // The finger goes first, so that the tool is already where it would be drawn to and doesn't
    // drift off again. The tool is then set there directly with its z kept. With nothing held,
    // this moves the finger alone.
    Move(at.x, at.y);
    if (BaseItem* tool = finger.selectItem.Get()) tool->SetPosition(at.x, at.y, tool->GetPosition().z);
  }
  // Carries the held tool far from every character.
  void Away() { MoveTo({TOOL_X + 10.0f, Y + 5.0f, 0.0f}); }
};

// ---- the head wait ----

TEST_F(GroomingToolsTest, AHeadTouchedForMoreThanSixTenthsOfASecondIsCutOncePerContact) {
  // The wait must be one unbroken contact of more than 0.6 s. The first touch of 0.5 s followed by
  // 0.7 s would make 1.2 s if time were carried over, so the stay away in between has to clear it.
  CharacterItem* ch = MakeCharacter(1, {}, X, Y);
  auto* tool = Tool<HairToolItem>("hair_tool", HAIR_TOOL, "2");

  HoldAt(tool, HeadOf(ch));
  StepSeconds(0.5f);
  Away();
  // The contact is seen to end only when frames run, so going straight back to the head would look
  // like one long stay.
  StepFrames(2);
  EXPECT_EQ(ch->GetHairId(), 1);

  MoveTo(HeadOf(ch));
  StepSeconds(0.7f);
  EXPECT_EQ(ch->GetHairId(), 2);
  EXPECT_EQ(PlayedCount("sound_explode"), 1);
  const engine::Vector3 p = ch->GetPosition();
  const engine::Vector3 at{p.x, p.y + 2.8f, p.z - 0.0004f};
  for (const char* efc : {"efc_explode_1", "efc_blink_1"}) {
    const auto shown = EffectsShown(efc);
    ASSERT_EQ(shown.size(), 1u) << efc;
    EXPECT_NEAR(shown[0].x, at.x, EPS);
    EXPECT_NEAR(shown[0].y, at.y, EPS);
  }
  // One contact, one cut: staying on gives nothing more.
  ch->SetHair(1);
  // The hair was put back to 1 by hand, so a second cut in the same contact would show as 2 here,
  // although the time is well over the wait.
  StepSeconds(1.0f);
  EXPECT_EQ(ch->GetHairId(), 1);

  // Leaving and coming back cuts again after another wait.
  Away();
  StepFrames(2);
  MoveTo(HeadOf(ch));
  StepSeconds(0.5f);
  EXPECT_EQ(ch->GetHairId(), 1);
  StepSeconds(0.2f);
  EXPECT_EQ(ch->GetHairId(), 2);
}

// Two halves of 0.5 s would pass the 0.6 s wait if releasing the tool didn't reset it. Both the
// target and the time are cleared at once on release.
TEST_F(GroomingToolsTest, LettingGoOnTheHeadStartsTheWaitAfresh) {
  CharacterItem* ch = MakeCharacter(1, {}, X, Y);
  auto* tool = Tool<ScissorItem>("scissor", SCISSOR, "2", {"Left", "Right"});
  HoldAt(tool, HeadOf(ch));
  StepSeconds(0.5f);
  Up();
  EXPECT_FALSE(tool->head.targetItem);
  EXPECT_EQ(tool->head.stayTime, 0.0f);
  StepSeconds(0.5f);
  EXPECT_EQ(ch->GetHairId(), 1);
}

// ---- the styles drawn ----

TEST_F(GroomingToolsTest, AStyleIsDrawnFromTheListButNeverTheCurrentOneOfTwo) {
  // One draw could give the right style by luck. Over forty seeds, a draw that allowed the current
  // style would almost surely show itself.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    engine::Random::InitState(seed);
    ASSERT_EQ(RandomHairId({1, 2}, 1, "k"), 2);
    ASSERT_EQ(RandomHairId({1, 2}, 2, "k"), 1);
    // A single style is given even to a character wearing it.
    ASSERT_EQ(RandomHairId({4}, 4, "k"), 4);
  }
  // An empty list gives 0, the shaved head, and logs a message that names the kind, so a wrong
  // configuration can be found.
  EXPECT_EQ(RandomHairId({}, 3, "scissor_9"), 0);
  EXPECT_TRUE(log.Contains("剪刀未配置可剪发型：scissor_9"));
}

TEST_F(GroomingToolsTest, PiecesThatAreNoWholeNumberAreSkipped) {
  scene::ItemData kind;
  kind.id = "hair_tool";
  kind.scriptParams = "3, x,5,,1.5";
  // From "3, x,5,,1.5" the numbers 3 and 5 remain; the word, the empty piece and the fraction are
  // dropped, and the log names the kind. One bad piece doesn't cost the rest of the list.
  EXPECT_EQ(HairIdList(&kind), (std::vector<int32_t>{3, 5}));
  EXPECT_TRUE(log.Contains("hair_tool"));
  kind.scriptParams = "";
  EXPECT_TRUE(HairIdList(&kind).empty());
}

// A row gives the tool class by its script type, the style list it is configured with, and the
// hair and sound expected after one contact. Razors take no list and leave hair 0.
struct CutCase {
  const char* what;
  int32_t scriptType;
  const char* params;
  int32_t hairAfter;
  const char* sound;
};

class CutTest : public GroomingToolsTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(CutTest, TheToolActsOnAnyCharactersHead) {
  const CutCase& c = GetParam();
  CharacterItem* ch = MakeCharacter(2, {}, X, Y);
  BaseItem* tool = nullptr;
  // Each branch builds a different class, which is why the type can't simply be passed on. The
  // scissors alone need the "Left" and "Right" blade nodes.
  switch (c.scriptType) {
    case HAIR_TOOL: tool = Tool<HairToolItem>("tool", c.scriptType, c.params); break;
    case SCISSOR: tool = Tool<ScissorItem>("tool", c.scriptType, c.params, {"Left", "Right"}); break;
    case RAZOR: tool = Tool<RazorItem>("tool", c.scriptType, c.params); break;
    default: tool = Tool<RopeRazorItem>("tool", c.scriptType, c.params); break;
  }
  HoldAt(tool, HeadOf(ch));
  StepSeconds(0.7f);
  EXPECT_EQ(ch->GetHairId(), c.hairAfter);
  EXPECT_EQ(PlayedCount(c.sound), 1);
  EXPECT_EQ(EffectsShown("efc_blink_1").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, CutTest,
    ::testing::Values(CutCase{"HairToolOneStyle", HAIR_TOOL, "2", 2, "sound_explode"},
                      CutCase{"ScissorOtherOfTwo", SCISSOR, "1,2", 1, "sound_explode"},
                      CutCase{"ScissorEmptyListShaves", SCISSOR, "", 0, "sound_explode"},
                      CutCase{"Razor", RAZOR, "", 0, "sound_blink"},
                      CutCase{"CordedRazor", ROPE_RAZOR, "", 0, "sound_blink"}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.what); });

// ---- blades and buzz ----

TEST_F(GroomingToolsTest, TheBladesSnipOpenAndShutWhileCarriedAndCloseOnRelease) {
  // A snip opens the blades to 20 degrees in 0.2 s and shuts them in another 0.2 s, the right
  // blade mirroring the left.
  auto* scissor = Tool<ScissorItem>("scissor", SCISSOR, "2", {"Left", "Right"});
  EXPECT_NEAR(scissor->rightScissor->GetLocalPosition().z, 0.00001f, 1e-7f);
  HoldAt(scissor, {TOOL_X, Y + 3.0f, 0.0f});
  ASSERT_TRUE(scissor->playAnim);
  auto left = [&] { return Signed(scissor->leftScissor->GetLocalEulerAngles().z); };
  auto right = [&] { return Signed(scissor->rightScissor->GetLocalEulerAngles().z); };
  // (frames since the touch, the left blade's angle)
  // Past 0.4 s the snip starts again, the angle left as the last frame set it.
  const float frame = 1.0f / 60.0f / 0.2f * 20.0f;
  // Frame 6 is 0.1 s, so 10 degrees; frame 12 is the full 20; frame 23 is one frame short of shut,
  // 1.67. Frame 24 reaches 0.4 s and restarts the snip without setting the angle, so 1.67 stays;
  // twelve frames later, at 36, the blades are fully open again.
  const std::vector<std::pair<int32_t, float>> steps = {{6, 10.0f}, {12, 20.0f}, {18, 10.0f}, {23, frame},
                                                        {24, frame}, {36, 20.0f}, {42, 10.0f}};
  int32_t done = 0;
  for (const auto& [frame, angle] : steps) {
    // The table counts frames from the touch, so only the difference to the last row is run.
    StepFrames(frame - done);
    done = frame;
    EXPECT_NEAR(left(), angle, 0.5f) << frame;
    EXPECT_NEAR(right(), -angle, 0.5f) << frame;
  }
  Up();
  EXPECT_FALSE(scissor->playAnim);
  EXPECT_NEAR(left(), 0.0f, EPS);
  EXPECT_NEAR(right(), 0.0f, EPS);
  StepFrames(10);
  EXPECT_NEAR(left(), 0.0f, EPS);
}

TEST_F(GroomingToolsTest, TheRazorAndTheWaxingMachineBuzzWithinTheirRangesAndRestWhenLetGo) {
  auto* razor = Tool<RazorItem>("razor", RAZOR, "");
  auto* waxer = Tool<WaxingMachineItem>("waxer", 50, "");
  // Moved aside so that the touch that picks up one tool doesn't also lie on the other.
  waxer->SetPosition(TOOL_X + 3.0f, Y, 0.0f);
  struct Buzz {
    BaseItem* item;
    engine::Vector3 origin;
    float range;
  };
  // The resting positions are read before either tool is held, while the models are still
  // unshaken.
  for (const Buzz& b : {Buzz{razor, razor->originalPos, RAZOR_SHAKE}, Buzz{waxer, waxer->originalPos, 0.04f}}) {
    HoldAt(b.item, {TOOL_X, Y + 3.0f, 0.0f});
    // A model that stood still would pass the range checks too, so at least one frame has to show
    // a real shift in x.
    bool moved = false;
    for (int32_t i = 0; i < 20; ++i) {
      StepFrames(1);
      const engine::Vector3 p = b.item->model->GetLocalPosition();
      EXPECT_LE(std::fabs(p.x - b.origin.x), b.range + 1e-6f);
      EXPECT_LE(std::fabs(p.y - b.origin.y), b.range + 1e-6f);
      moved = moved || std::fabs(p.x - b.origin.x) > 1e-5f;
    }
    EXPECT_TRUE(moved);
    Up();
    const engine::Vector3 p = b.item->model->GetLocalPosition();
    // Compared exactly: the rest position has to be set back, since stopping wherever the last
    // shake ended would let the model creep over many uses.
    EXPECT_EQ(p.x, b.origin.x);
    EXPECT_EQ(p.y, b.origin.y);
    StepFrames(2);
  }
  EXPECT_EQ(waxer->anim, WaxingMachineItem::Anim::Static);
}

// ---- lipstick ----

struct LipstickCase {
  // A row gives the lipstick's configured mouth id, the mouth expected on a character that starts
  // with 1, and how often the blink sound plays. The same mouth and an id that is no number both
  // leave the mouth and stay silent.
  const char* what;
  const char* params;
  int32_t mouthAfter;
  int32_t blinks;
};

class LipstickTest : public GroomingToolsTest, public ::testing::WithParamInterface<LipstickCase> {};

TEST_P(LipstickTest, HalfASecondOnTheMouthChangesItWhenItDiffers) {
  const LipstickCase& c = GetParam();
  CharacterItem* ch = MakeCharacter(1, {}, X, Y);
  auto* lipstick = Tool<LipstickItem>("lipstick", LIPSTICK, c.params);
  HoldAt(lipstick, MouthOf(ch));
  // 0.4 s is short of the half second and the following 0.2 s passes it. The target is already
  // known during the wait, before anything has changed.
  StepSeconds(0.4f);
  EXPECT_EQ(ch->GetMouthId(), 1);
  ASSERT_EQ(lipstick->targetItem.Get(), ch);
  StepSeconds(0.2f);
  EXPECT_EQ(ch->GetMouthId(), c.mouthAfter);
  // Another second on the mouth must not add a blink: after the change the mouth equals the
  // lipstick's own, so there is nothing left to do.
  StepSeconds(1.0f);
  EXPECT_EQ(PlayedCount("sound_blink"), c.blinks);
  Away();
  StepFrames(2);
  EXPECT_FALSE(lipstick->targetItem);
  EXPECT_FALSE(lipstick->dragEfc);
}

INSTANTIATE_TEST_SUITE_P(Mouths, LipstickTest,
                         ::testing::Values(LipstickCase{"Other", "2", 2, 1}, LipstickCase{"Same", "1", 1, 0},
                                           LipstickCase{"BadId", "red", 1, 0}),
                         [](const ::testing::TestParamInfo<LipstickCase>& info) { return std::string(info.param.what); });

// ---- comb ----

TEST_F(GroomingToolsTest, TheCombCleansTheNearerOfTwoMessyPetsAfterASecond) {
  auto petKind = itemtest::MakeKind("pet", [](scene::ItemData& k) { k.scriptType = ANIMAL_B; });
  itemtest::ModelSpec petSpec;
  petSpec.children = {"Mouth", "Mess"};
  auto* far = Place<AnimalBItem>(petKind, X, Y, petSpec);
  auto* near = Place<AnimalBItem>(petKind, X + 0.2f, Y, petSpec);
  // The comb is held at x = 0.1, midway between the pets at 0 and 0.2, so sideways distance can't
  // decide. The z values do: the pet at 0.1 is taken before the one at 0.2.
  far->GetNode()->SetPosition({X, Y, 0.2f});
  near->GetNode()->SetPosition({X + 0.2f, Y, 0.1f});
  far->SetBodyState(AnimalBItem::BodyState::Mess);
  near->SetBodyState(AnimalBItem::BodyState::Mess);
  auto* comb = Tool<CombItem>("comb", COMB, "");

  HoldAt(comb, {X + 0.1f, Y + 0.5f, 0.0f});
  StepSeconds(0.9f);
  EXPECT_EQ(near->bodyState, AnimalBItem::BodyState::Mess);
  EXPECT_EQ(comb->targetColl.item.Get(), near);
  // 0.9 s and 0.2 s make 1.1 s, just past the second needed. The other pet stays messy although it
  // was under the comb for as long, because one target is worked on at a time.
  StepSeconds(0.2f);
  EXPECT_EQ(near->bodyState, AnimalBItem::BodyState::Normal);
  EXPECT_EQ(far->bodyState, AnimalBItem::BodyState::Mess);
  Up();
  EXPECT_FALSE(comb->targetColl.item);
  EXPECT_EQ(comb->collTimer, 0.0f);
}

// ---- face mask ----

TEST_F(GroomingToolsTest, TheMaskLooksWornWhileHeldOrOnACharacterAndFoldedElsewhere) {
  CharacterItem* ch = MakeCharacter(1, {}, X, Y);
  auto* mask = Tool<FaceMaskItem>("mask", 170, "", {"DragModel"});
  auto* renderer = mask->model->GetComponent<engine::SpriteRenderer>();
  engine::Node* worn = mask->model->FindChild("DragModel");
  // The two looks exclude each other: folded shows the model's own renderer, worn hides it and
  // shows "DragModel". Checking both sides catches a mask that shows both or neither.
  auto expectLook = [&](bool isWorn) {
    EXPECT_EQ(mask->state, isWorn ? FaceMaskItem::State::State2 : FaceMaskItem::State::State1);
    EXPECT_EQ(renderer->IsEnabled(), !isWorn);
    EXPECT_EQ(worn->IsActiveSelf(), isWorn);
  };
  HoldAt(mask, {TOOL_X + 2.0f, Y + 1.0f, 0.0f});
  expectLook(true);
  Up();
  StepFrames(30);
  expectLook(false);

  // Here the mask isn't held, so the worn look must come from being attached to the face.
  // ResetState has to work the look out from where the mask is, as the check after the release
  // shows by turning it back to folded.
  ASSERT_TRUE(ch->AttachItem(mask, items::DepthType::Front, BaseItem::AttachType::PutFace, false));
  // As the scene restores its items.
  mask->ResetState();
  expectLook(true);
  ch->ReleaseAttachItem(mask);
  mask->ResetState();
  expectLook(false);
}

}  // namespace
