// Eating, illness and cure, the bandage places, and changing pants and shoes, on the test
// clock: the face sprites, the head tint, the sounds, the pooled effects and the garments
// that come back into the scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterItem.h"
#include "core/GamePoolManager.h"
#include "core/consts/PathConst.h"
#include "engine/Audio.h"
#include "engine/Node.h"
#include "engine/Pool.h"
#include "items/framework/ItemComponentTrigger.h"
#include "scene/Scene.h"
#include "scene/SceneModel.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/items/framework/ItemClassTest.h"

namespace {

using characters::CharacterItem;
using characters::Face;
using items::BaseItem;
using AttachType = BaseItem::AttachType;
using TriggerType = items::ItemComponentTrigger::Type;

constexpr float EPS = 1e-3f;
// Differs from PILL_TYPE, so when poison is eaten the illness can only come from the isPoison flag
// and no pill effect gets mixed in.
constexpr int32_t POISON_TYPE = 0;
constexpr int32_t PILL_TYPE = 110;
constexpr int32_t BANDAGE_SCRIPT = 122;
constexpr int32_t CLOTHING_SCRIPT = 14;
constexpr int32_t SHOES_SCRIPT = 15;
// A blue tint with some green, as a face spray leaves it.
constexpr engine::Color32 TINT{0, 120, 220, 255};

// A carrier that notes what its children tell it.
class Carrier : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(Carrier, BaseItem)

 public:
  // Stores the event and does not call the BaseItem version, so whatever the base class does with
  // it does not happen on a Carrier. The event value must hold a BaseItem reference; here that is
  // the thing the child acted on.
  void OnChildDoThing(BaseItem* item, ChildDoThingType type, const core::EventValue& parms) override {
    calls.push_back({item, type, parms.AsRef<BaseItem>().Get()});
  }

  // Holds plain pointers without ownership. They serve to compare identity while the items are
  // still in the scene and should not be followed later.
  struct Call {
    BaseItem* child;
    ChildDoThingType type;
    BaseItem* thing;
  };
  std::vector<Call> calls;
};

class CareTest : public chartest::CharacterTest {
 protected:
  // The base set-up has to come first, then the effects are pooled, since the tests below look up
  // efc_blink_1 and efc_explode_1 by the positions at which they are shown.
  void SetUp() override {
    chartest::CharacterTest::SetUp();
    PoolChangeEffects();
  }

  // Compares each axis by itself and goes on after a mismatch, so one run reports every axis that
  // is off, labelled with the given name.
  static void ExpectNear(const engine::Vector3& got, const engine::Vector3& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, EPS) << what;
    EXPECT_NEAR(got.y, want.y, EPS) << what;
    EXPECT_NEAR(got.z, want.z, EPS) << what;
  }

  // Something to eat: poison or a pill or plain food.
  BaseItem* Food(const std::string& id, bool poison, int32_t type) {
    // This kind leaves canEat unset because the tests hand the item straight to EatThings. A test
    // that drops food on the mouth has to build its own kind with canEat, as the pill drop test
    // does.
    return Place(itemtest::MakeKind(id, [&](scene::ItemData& k) {
                   k.isPoison = poison;
                   k.type = type;
                   k.canDrag = true;
                 }),
                 6.0f, 1.0f);
  }

  // Reads the colour on the renderer, not the headColor field, so a tint that was stored but not
  // applied is noticed. Without a renderer it gives 0,0,0,0, which cannot match the rgb of TINT.
  engine::Color32 HeadShown(const CharacterItem* ch) {
    engine::SpriteRenderer* head = chartest::RendererAt(ch, "Body/Head/Sprite");
    return head ? engine::Color32(head->GetColor()) : engine::Color32(0, 0, 0, 0);
  }

  void ExpectIllFace(const CharacterItem* ch, bool ill) {
    EXPECT_EQ(ch->isIll, ill);
    EXPECT_EQ(chartest::ShownAt(ch, "Body/Head/Face/Brow/Sprite"), ill ? "browIll" : "brow1");
    EXPECT_EQ(chartest::ShownAt(ch, "Body/Head/Face/Mouth/Sprite"), ill ? "mouthIll" : "mouth1");
    // The eye is fixed only for an ill face. On a well one it follows the expression: a healthy
    // eater and a freshly cured character both show eyeHappy, while an ill one keeps eyeIll even
    // in the Eat state.
    if (ill) {
      EXPECT_EQ(chartest::ShownAt(ch, "Body/Head/Face/Eye/Sprite"), "eyeIll");
    }
  }
};

// ---- eating and illness ----

TEST_F(CareTest, PoisonMakesIllAndCancelsAPendingCure) {
  struct Case {
    bool illBefore;
    bool curePending;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(::testing::Message() << "ill " << c.illBefore << " pending " << c.curePending);
    CharacterItem* ch = MakeCharacter();
    if (c.illBefore) ch->IsIll(true);
    // Cure only starts a one second wait, so at this point the character is still ill with a cure
    // on its way. That is the wait the poison has to cancel.
    if (c.curePending) ch->Cure();
    engine::Audio::ClearPlayedSounds();

    ch->EatThings(Food("poison" + std::to_string(nextIndex), true, POISON_TYPE));
    // Poison sets the wait back to zero. If it left the wait running, the third case would be
    // cured a second after eating poison.
    EXPECT_FLOAT_EQ(ch->waitCure, 0.0f);
    ExpectIllFace(ch, true);
    EXPECT_EQ(ch->face->state, Face::State::Eat);
    EXPECT_EQ(PlayedCount("sound_eat"), 1);

    // Two seconds are twice the cure's wait, so a cure that was still pending would show up here
    // as a well face, a blink sound and a sparkle.
    StepSeconds(2.0f);
    ExpectIllFace(ch, true);
    EXPECT_EQ(PlayedCount("sound_blink"), 0);
    EXPECT_TRUE(EffectsShown("efc_blink_1").empty());
  }
}

TEST_F(CareTest, APillForAHealthyUntintedCharacterIsEatenButCuresNothing) {
  // The parent is there to receive the notice that its child has eaten, which reaches it through
  // OnChildDoThing.
  Carrier* carrier = Place<Carrier>(itemtest::MakeKind("bench"), 0.0f, 0.0f);
  CharacterItem* ch = MakeCharacter();
  ASSERT_TRUE(carrier->AttachItem(ch, core::DepthType::Front, AttachType::Place, false));
  ASSERT_EQ(ch->parentItem.Get(), carrier);
  BaseItem* pill = Food("pill", false, PILL_TYPE);
  engine::Audio::ClearPlayedSounds();

  ch->EatThings(pill);
  EXPECT_EQ(ch->face->state, Face::State::Eat);
  EXPECT_EQ(chartest::ShownAt(ch, "Body/Head/Face/Eye/Sprite"), "eyeHappy");
  EXPECT_EQ(PlayedCount("sound_eat"), 1);
  // The list was not cleared after the attach, so a size of one also shows that attaching reports
  // nothing this way. It is an ASSERT because the next lines index the first entry.
  ASSERT_EQ(carrier->calls.size(), 1u);
  EXPECT_EQ(carrier->calls[0].child, ch);
  EXPECT_EQ(carrier->calls[0].type, BaseItem::ChildDoThingType::Eat);
  EXPECT_EQ(carrier->calls[0].thing, pill);
  // With neither illness nor tint there is nothing to cure, so the pill does not start the wait.
  // The 1.5 seconds below outlast the wait in case it had started.
  EXPECT_FLOAT_EQ(ch->waitCure, 0.0f);

  StepSeconds(1.5f);
  EXPECT_EQ(PlayedCount("sound_blink"), 0);
  EXPECT_TRUE(EffectsShown("efc_blink_1").empty());
  ExpectIllFace(ch, false);
}

TEST_F(CareTest, NothingToEatDoesNothing) {
  CharacterItem* ch = MakeCharacter();
  engine::Audio::ClearPlayedSounds();
  // Null is an accepted argument: the call returns without the eating sound and without putting
  // the face into the Eat state.
  ch->EatThings(nullptr);
  EXPECT_EQ(PlayedCount("sound_eat"), 0);
  EXPECT_NE(ch->face->state, Face::State::Eat);
}

TEST_F(CareTest, ASleepingFaceEatsNothing) {
  CharacterItem* ch = MakeCharacter();
  // Shows that the default face may eat, so the refusal below is due to the Sleep state alone.
  EXPECT_TRUE(ch->CanEatThings());
  ch->ChangeFaceAnimation(Face::State::Sleep);
  EXPECT_FALSE(ch->CanEatThings());
}

// ---- cure ----

TEST_F(CareTest, AnIllCharacterGivenAPillIsCuredOneSecondLater) {
  CharacterItem* ch = MakeCharacter(1, {}, 3.0f, 1.0f);
  ch->IsIll(true);
  // Ill and tinted at once, because one cure has to clear both. The ASSERT below makes sure the
  // tint really shows before its removal is tested.
  ch->ChangeHeadColor(TINT);
  ASSERT_TRUE(chartest::SameRgb(HeadShown(ch), TINT));
  engine::Audio::ClearPlayedSounds();

  ch->EatThings(Food("pill", false, PILL_TYPE));
  EXPECT_FLOAT_EQ(ch->waitCure, 1.0f);
  // A frame is about a sixtieth of a second, so 58 frames are roughly 0.97 s, just short of the
  // one second wait. The three further frames below make about 1.02 s, just past it.
  StepFrames(58);
  ExpectIllFace(ch, true);
  EXPECT_EQ(PlayedCount("sound_blink"), 0);

  StepFrames(3);
  ExpectIllFace(ch, false);
  EXPECT_FLOAT_EQ(ch->waitCure, 0.0f);
  EXPECT_EQ(ch->face->state, Face::State::Happy);
  EXPECT_EQ(chartest::ShownAt(ch, "Body/Head/Face/Eye/Sprite"), "eyeHappy");
  // A headColor of 0,0,0,0 stands for no tint. The field and the renderer are checked separately,
  // since the head must also get its body colour back on screen.
  EXPECT_TRUE(ch->headColor == engine::Color32(0, 0, 0, 0));
  EXPECT_TRUE(chartest::SameRgb(HeadShown(ch), BODY_COLOR_1));
  EXPECT_EQ(PlayedCount("sound_blink"), 1);
  const std::vector<engine::Vector3> shown = EffectsShown("efc_blink_1");
  ASSERT_EQ(shown.size(), 1u);
  const engine::Vector3 p = ch->GetPosition();
  ExpectNear(shown[0], {p.x, p.y + 2.0f, p.z - 0.001f}, "sparkle");

  // The sparkle lives three seconds; the cure does not come again.
  StepSeconds(2.9f);
  EXPECT_EQ(EffectsShown("efc_blink_1").size(), 1u);
  StepSeconds(0.2f);
  EXPECT_TRUE(EffectsShown("efc_blink_1").empty());
  EXPECT_EQ(PlayedCount("sound_blink"), 1);
}

TEST_F(CareTest, APillDroppedOnTheMouthOfAnIllCharacterIsEatenAndCures) {
  CharacterItem* ch = MakeCharacter(1, {}, 3.0f, 1.0f);
  ch->IsIll(true);
  // Unlike Food, this kind sets canEat, because here the pill is eaten through the drag and the
  // mouth and not by a direct call.
  BaseItem* pill = Place(itemtest::MakeKind("pill", [](scene::ItemData& k) {
                           k.type = PILL_TYPE;
                           k.canEat = true;
                           k.canDrag = true;
                         }),
                         8.0f, 1.0f);
  const engine::Vector3 mouth = ch->face->mouth->GetPosition();
  DragTo(pill, mouth.x, mouth.y);
  // The pill is still held at this point, so only what the release sets off is counted.
  engine::Audio::ClearPlayedSounds();
  // Put together before the release, because it reads the pill's index and eating removes the
  // pill. The capture below must also exist before Up, or the line would be missed.
  const std::string eaten = "物件pill " + std::to_string(pill->archiveData->index) + "被" + ch->itemData()->id + "吃掉";
  coretest::LogCapture log;
  Up();
  StepFrames(2);
  EXPECT_EQ(PlayedCount("sound_eat"), 1);
  // Two frames are enough to eat the pill but far too short for the wait, so eating and curing are
  // seen as separate steps.
  EXPECT_TRUE(ch->isIll);
  StepSeconds(1.0f);
  ExpectIllFace(ch, false);
  EXPECT_EQ(PlayedCount("sound_blink"), 1);
  // The mouth's removal is logged.
  EXPECT_TRUE(log.Contains(eaten));
}

TEST_F(CareTest, CureCalledAgainRestartsTheWait) {
  CharacterItem* ch = MakeCharacter();
  ch->IsIll(true);
  ch->Cure();
  StepSeconds(0.5f);
  ch->Cure();
  // This is 1.4 s after the first call but only 0.9 s after the second. Were the first wait still
  // counting, the character would be well by now. Another 0.2 s makes 1.1 s after the second call,
  // and the cure comes.
  StepSeconds(0.9f);
  EXPECT_TRUE(ch->isIll);
  StepSeconds(0.2f);
  EXPECT_FALSE(ch->isIll);
}

TEST_F(CareTest, CureTakesTheTintOnlyFromATintedHead) {
  struct Case {
    // In these cases a head counts as tinted when two of its rgb channels are above zero:
    // 0,120,220 and 200,0,90 are cured, while 220,0,0 and 0,0,220 keep their colour.
    engine::Color32 head;
    bool cured;
  };
  const Case cases[] = {
      {TINT, true},
      {engine::Color32(200, 0, 90, 255), true},
      // Only red, or only blue: a colour, not a tint.
      {engine::Color32(220, 0, 0, 255), false},
      {engine::Color32(0, 0, 220, 255), false},
      {engine::Color32(0, 0, 0, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.head.r) << "," << int(c.head.g) << "," << int(c.head.b));
    // Each case gets a new character that was never ill, so a cure that takes effect can only be
    // due to the head colour.
    CharacterItem* ch = MakeCharacter();
    ch->ChangeHeadColor(c.head);
    engine::Audio::ClearPlayedSounds();
    ch->Cure();
    StepSeconds(1.1f);
    EXPECT_EQ(PlayedCount("sound_blink"), c.cured ? 1 : 0);
    EXPECT_FALSE(ch->isIll);
    if (c.cured) {
      EXPECT_EQ(ch->face->state, Face::State::Happy);
      EXPECT_TRUE(ch->headColor == engine::Color32(0, 0, 0, 0));
      EXPECT_TRUE(chartest::SameRgb(HeadShown(ch), BODY_COLOR_1));
    } else {
      EXPECT_TRUE(ch->headColor == c.head);
    }
  }
}

// ---- bandages ----

TEST_F(CareTest, ABandagePlaceIsFreeUnlessABandageCoversIt) {
  struct Case {
    std::vector<AttachType> worn;
    // Left and right are separate places, but Head and Face share one: a bandage on either takes
    // both. Body and Mouth are never free, even with nothing worn.
    TriggerType part;
    bool free;
  };
  const std::vector<Case> cases = {
      {{}, TriggerType::LeftHand, true},
      {{AttachType::PutLeftHand}, TriggerType::LeftHand, false},
      {{AttachType::PutLeftHand}, TriggerType::RightHand, true},
      {{AttachType::PutRightHand}, TriggerType::RightHand, false},
      {{AttachType::PutLeftLeg}, TriggerType::LeftLeg, false},
      {{AttachType::PutLeftLeg}, TriggerType::RightLeg, true},
      {{AttachType::PutRightLeg}, TriggerType::RightLeg, false},
      {{}, TriggerType::Head, true},
      {{AttachType::PutHead}, TriggerType::Head, false},
      {{AttachType::PutHead}, TriggerType::Face, false},
      {{AttachType::PutFace}, TriggerType::Head, false},
      {{AttachType::PutFace}, TriggerType::Face, false},
      {{AttachType::PutHead}, TriggerType::LeftHand, true},
      {{}, TriggerType::Body, false},
      {{}, TriggerType::Mouth, false},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "case " << i);
    const Case& c = cases[i];
    CharacterItem* ch = MakeCharacter();
    for (AttachType at : c.worn) {
      BaseItem* bandage = Place(itemtest::MakeKind("bandage", [](scene::ItemData& k) { k.scriptType = BANDAGE_SCRIPT; }),
                                0.0f, 0.0f);
      // The child link as an attach leaves it.
      bandage->parentItem = ch;
      bandage->attachType = at;
      ch->childItems.emplace_back(bandage);
    }
    engine::Node* partNode = engine::Node::Create("Part", layer);
    auto* trigger = partNode->AddComponent<items::ItemComponentTrigger>();
    // The trigger only tells CanUseBandage which part is meant; the three lists play no role in
    // this test and stay empty.
    trigger->Init(ch, c.part, {}, {}, {});
    EXPECT_EQ(ch->CanUseBandage(trigger), c.free);
  }
}

TEST_F(CareTest, OnlyABandageTakesABandagePlace) {
  CharacterItem* ch = MakeCharacter();
  // Linked in the same way as the bandages above but without BANDAGE_SCRIPT, so being attached to
  // the left hand is not enough to take the place.
  BaseItem* watch = Place(itemtest::MakeKind("watch"), 0.0f, 0.0f);
  watch->parentItem = ch;
  watch->attachType = AttachType::PutLeftHand;
  ch->childItems.emplace_back(watch);
  EXPECT_FALSE(ch->ChildContainsBandage(AttachType::PutLeftHand));
  // No trigger means no place, so the answer is false and not a crash.
  EXPECT_FALSE(ch->CanUseBandage(nullptr));
}

// ---- changing pants and shoes ----

class ChangeClothesTest : public CareTest {
 protected:
  void SetUp() override {
    CareTest::SetUp();
    scene::SceneModel& sceneModel = scene::SceneModel::Instance();
    // A garment that comes off is matched to a kind by its id, so taking off pants 1 brings back
    // trousers_1. No kind is set up for id 2, which gives the cases where something was worn but
    // nothing returns.
    sceneModel.itemConfig.push_back(itemtest::MakeKind("trousers_1", [](scene::ItemData& k) {
      k.scriptType = CLOTHING_SCRIPT;
      k.model = "garment";
      k.pantsId = 1;
      k.canDrag = true;
    }));
    sceneModel.itemConfig.push_back(itemtest::MakeKind("sneakers_1", [](scene::ItemData& k) {
      k.scriptType = SHOES_SCRIPT;
      k.model = "garment";
      k.shoesId = 1;
      k.canDrag = true;
    }));
    // A shoes kind without a shoes id: wearing no shoes (id 0) must not bring it back.
    sceneModel.itemConfig.push_back(itemtest::MakeKind("shoebox", [](scene::ItemData& k) {
      k.scriptType = SHOES_SCRIPT;
      k.model = "garment";
    }));
    // The garments' model, as a map's loading leaves it: a 1 x 1 collider, no sprite.
    itemtest::ModelSpec garment;
    garment.sprite = false;
    // Registered before any change of clothes, since the test looks for the garment right after
    // the change, with no time for a load.
    ASSERT_TRUE(itemtest::AddLoadedModel("garment", garment));
    // The floor, its top at y -2.
    itemtest::AddGround(layer, "Floor", 0.0f, FLOOR_Y, 40.0f);
  }
  void TearDown() override {
    // The Scene instance is shared between tests, so the model added in SetUp would otherwise stay
    // for the next one.
    scene::Scene::Instance().modelLoaderDic.clear();
    CareTest::TearDown();
  }

  std::vector<BaseItem*> LiveOfKind(const std::string& id) {
    std::vector<BaseItem*> out;
    for (const engine::Ref<BaseItem>& ref : scene::Scene::Instance().items) {
      BaseItem* item = ref.Get();
      // Entries can be empty references or items without data, so both are checked before the id
      // is read. The pointers returned are good only while the items live.
      if (item && item->itemData() && item->itemData()->id == id) out.push_back(item);
    }
    return out;
  }

  static constexpr float FLOOR_Y = -2.0f;
  static constexpr float X = 3.0f;
  static constexpr float Y = 1.0f;
};

// One shape for pants and shoes: the flag decides which archive field, which change method and
// which expected heights the test uses.
struct ChangeCase {
  bool shoes;
  int32_t worn;
  int32_t newId;
  // The kind that comes back, "" for none.
  const char* spawned;
};

class ChangeCaseTest : public ChangeClothesTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeCaseTest, TheOldGarmentFallsBelowAndTheNewOneIsWorn) {
  const ChangeCase& c = GetParam();
  CharacterItem* ch = MakeCharacter(
      1,
      [&](scene::ItemArchiveData& d) {
        // The old garment goes into the archive data, so the character is already dressed when
        // made and no change effects come before the one under test.
        if (c.shoes) {
          d.shoesId = c.worn;
        } else {
          d.pantsId = c.worn;
        }
      },
      X, Y);
  ASSERT_EQ(c.shoes ? ch->leftLeg->shoesId : ch->body->pantsId, c.worn);
  engine::Audio::ClearPlayedSounds();
  const size_t before = scene::Scene::Instance().items.size();
  const engine::Vector3 p = ch->GetPosition();

  // True is expected in every case, also when the new id is 0 and when no garment comes back.
  EXPECT_TRUE(c.shoes ? ch->ChangeShoes(c.newId) : ch->ChangePants(c.newId));

  // Id 0 is none: the sprite is cleared.
  const std::string n = std::to_string(c.newId);
  auto shown = [&](const std::string& word) { return c.newId == 0 ? std::string() : word + n; };
  if (c.shoes) {
    EXPECT_EQ(ch->leftLeg->shoesId, c.newId);
    EXPECT_EQ(ch->rightLeg->shoesId, c.newId);
    EXPECT_EQ(chartest::ShownAt(ch, "Body/LeftLeg/UpperLeg/LowerLeg/Shoe/Sprite"), shown("shoesLeft"));
  } else {
    EXPECT_EQ(ch->body->pantsId, c.newId);
    EXPECT_EQ(chartest::ShownAt(ch, "Body/Pants/Sprite"), shown("pants"));
  }
  EXPECT_EQ(PlayedCount("sound_explode"), 1);
  const std::vector<engine::Vector3> explode = EffectsShown("efc_explode_1");
  const std::vector<engine::Vector3> blink = EffectsShown("efc_blink_1");
  ASSERT_EQ(explode.size(), 1u);
  ASSERT_EQ(blink.size(), 1u);
  // The height depends on the garment. For pants puff and sparkle are both 0.4 above the
  // character's position; for shoes the puff is at 0.6 and the sparkle at 0.2.
  ExpectNear(explode[0], {p.x, p.y + (c.shoes ? 0.6f : 0.4f), p.z - 0.003f}, "puff");
  ExpectNear(blink[0], {p.x, p.y + (c.shoes ? 0.2f : 0.4f), p.z - 0.003f}, "sparkle");

  std::vector<BaseItem*> made;
  // Reached when the old id was 0 or had no kind. The item count catches any stray garment, among
  // them the shoebox.
  if (c.spawned[0] == '\0') {
    EXPECT_EQ(scene::Scene::Instance().items.size(), before);
  } else {
    made = LiveOfKind(c.spawned);
    ASSERT_EQ(made.size(), 1u);
    // Read before a frame has run, because the garment then starts to fall. Shoes start at the
    // character's own height, 1; pants start at 1.852 and so have 3.852 to fall to the floor at
    // -2.
    const engine::Vector3 at = made[0]->GetPosition();
    EXPECT_NEAR(at.x, X, EPS);
    EXPECT_NEAR(at.y, c.shoes ? Y : Y + 0.852f, EPS);
  }

  // The puff lives one second, the sparkle three; the garment has fallen to the floor.
  StepSeconds(1.1f);
  EXPECT_TRUE(EffectsShown("efc_explode_1").empty());
  EXPECT_EQ(EffectsShown("efc_blink_1").size(), 1u);
  StepSeconds(2.0f);
  EXPECT_TRUE(EffectsShown("efc_blink_1").empty());
  if (!made.empty()) {
    // Checked before the old pointer is used again, since three seconds have passed and the
    // garment must still be in the scene.
    ASSERT_EQ(LiveOfKind(c.spawned).size(), 1u);
    EXPECT_NEAR(made[0]->GetPosition().x, X, EPS);
    EXPECT_NEAR(made[0]->GetPosition().y, FLOOR_Y, EPS);
  }
}

// Both garments go through the same four changes: from a known id to another, from none, from an
// id without a kind, and from a known id to none.
INSTANTIATE_TEST_SUITE_P(Garments, ChangeCaseTest,
                         ::testing::Values(ChangeCase{false, 1, 2, "trousers_1"}, ChangeCase{false, 0, 2, ""},
                                           ChangeCase{false, 2, 1, ""}, ChangeCase{false, 1, 0, "trousers_1"},
                                           ChangeCase{true, 1, 2, "sneakers_1"}, ChangeCase{true, 0, 2, ""},
                                           ChangeCase{true, 2, 1, ""}, ChangeCase{true, 1, 0, "sneakers_1"}));

}  // namespace
