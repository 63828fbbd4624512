// Fair-ground snacks: the popcorn machine's new piece, the popcorn cup swallowing a touched
// piece only when empty and bare, the cone filling at the ice-cream machine, and the cotton
// candy growing against its machine (picture, size, collision box, saving, growing on), the
// machine spinning only while touched.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/consts/AttributeName.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "core/consts/ItemTypeConst.h"
#include "items/home/CottonCandyItem.h"
#include "items/home/CottonCandyMakerItem.h"
#include "items/home/IceCreamItem.h"
#include "items/home/PopcornCupItem.h"
#include "items/home/PopperItem.h"
#include "scene/SceneModel.h"
#include "tests/items/home/HomeItemTest.h"
#include "tests/items/home/WithBody.h"

namespace {

using hometest::HomeItemTest;
using items::BaseItem;
using items::CottonCandyItem;
using items::CottonCandyMakerItem;
using items::IceCreamItem;
using items::PopcornCupItem;
using items::PopperItem;
using itemtest::MakeKind;
using itemtest::ModelSpec;
using itemtest::RemoveListener;

// Fixture for the popper, cup and cone tests. Its listener records the items named in REMOVE_ITEM
// events, which is how a test sees that a piece was swallowed.
class SnackTest : public HomeItemTest {
 protected:
  void SetUp() override {
    HomeItemTest::SetUp();
    core::GlobalEventSystem::Bind(core::GameEvent::REMOVE_ITEM, core::MakeHandler(&listener, &RemoveListener::OnRemove));
  }
  // Makes an empty cup: its Popcorn node starts inactive and has to be switched on when the cup
  // fills.
  PopcornCupItem* MakePopcornCup(float x) {
    auto kind = MakeKind("popcorn_cup", [](scene::ItemData& k) {
      k.scriptType = core::ItemScriptTypeConst::POPCORN_CUP;
      k.canDrag = true;
      k.placeType = 1;
      k.canPlaceTypes = {6666};
    });
    ModelSpec spec;
    spec.colliderSize = {0.4f, 0.5f};
    spec.children = {"Popcorn"};
    return hometest::WithBody(Make<PopcornCupItem>(
        kind, x, 0.0f, spec, [](engine::Node* root) { root->Find("Model/Popcorn")->SetActive(false); }));
  }
  // Makes an empty cone with a hidden scoop. The scoop sits at (0.05, 0.4) and its box is shifted
  // by (0, 0.1), so a full cone's collider should be centred on (0.05, 0.5) and measure 0.5 by
  // 0.6.
  IceCreamItem* MakeCone(float x) {
    auto kind = MakeKind("cone", [](scene::ItemData& k) {
      k.scriptType = core::ItemScriptTypeConst::ICE_CREAM;
      k.canDrag = true;
      k.placeType = 1;
      k.canPlaceTypes = {6666};
    });
    ModelSpec spec;
    spec.colliderSize = {0.3f, 0.5f};
    spec.children = {"IceCream"};
    return hometest::WithBody(Make<IceCreamItem>(kind, x, 0.0f, spec, [](engine::Node* root) {
      engine::Node* scoop = root->Find("Model/IceCream");
      scoop->SetLocalPosition({0.05f, 0.4f, 0.0f});
      hometest::AddSizedBox(scoop, {0.5f, 0.6f}, {0.0f, 0.1f});
      scoop->SetActive(false);
    }));
  }
  // Something to drag the snacks against, of item category `type`.
  BaseItem* MakeSource(const std::string& id, int32_t type, float x) {
    // The category is the only thing that sets one source apart from another here, so a snack that
    // reacts does so because of the type and not the id.
    return MakeDraggable(id, x, 0.0f, [type](scene::ItemData& k) { k.type = type; });
  }
  RemoveListener listener;
};

TEST_F(SnackTest, ThePopperPutsANewPieceJustAboveItself) {
  ASSERT_TRUE(itemtest::AddLoadedModel("piece", ModelSpec{}));
  // The popper's kind names its product only by id, so the popcorn kind must be in the scene's
  // item config, and its model loaded, before CreatePopcorn runs.
  scene::SceneModel::Instance().itemConfig.push_back(MakeKind("popcorn", [](scene::ItemData& k) {
    k.model = "piece";
    k.type = core::ItemTypeConst::POPCORN;
  }));
  auto kind = MakeKind("popper", [](scene::ItemData& k) {
    k.scriptType = core::ItemScriptTypeConst::POPPER;
    k.createIds = {"popcorn"};
  });
  PopperItem* popper = Make<PopperItem>(kind, 2.0f, 1.0f);
  // Several pieces are made because the place is checked as a range, not as one point.
  for (int32_t i = 0; i < 5; ++i) popper->CreatePopcorn();
  ASSERT_EQ(popper->childItems.size(), 5u);
  for (const engine::Ref<BaseItem>& piece : popper->childItems) {
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->itemData()->id, "popcorn");
    EXPECT_EQ(piece->attachType, BaseItem::AttachType::Place);
    const engine::Vector3 at = piece->GetPosition();
    // With the popper at (2, 1) a piece may lie between x 1.61 and 2.36 and between y 1.0 and
    // 1.18. The extra 1e-4 absorbs float rounding.
    EXPECT_GE(at.x, 2.0f - 0.39f - 1e-4f);
    EXPECT_LE(at.x, 2.0f + 0.36f + 1e-4f);
    EXPECT_GE(at.y, 1.0f - 1e-4f);
    EXPECT_LE(at.y, 1.0f + 0.18f + 1e-4f);
  }
}

TEST_F(SnackTest, OnlyAnEmptyBareCupSwallowsATouchedPieceOfPopcorn) {
  enum Cup { Bare, Carrying, AlreadyFull, NotPopcorn };
  struct Case {
    const char* name;
    Cup cup;
    bool swallows;
  };
  for (const Case& c : {Case{"bare", Bare, true}, Case{"carrying", Carrying, false},
                        Case{"full", AlreadyFull, false}, Case{"not popcorn", NotPopcorn, false}}) {
    SCOPED_TRACE(c.name);
    // The listener lives through the whole loop, so a removal from the case before would spoil the
    // comparison below.
    listener.removed.clear();
    PopcornCupItem* cup = MakePopcornCup(6.0f);
    if (c.cup == Carrying) {
      ASSERT_TRUE(cup->AttachItem(MakeThing("straw", 6.0f, 0.0f), items::DepthType::Front,
                                  BaseItem::AttachType::Place, false));
    }
    if (c.cup == AlreadyFull) cup->SetState(PopcornCupItem::State::Full);
    // The last case uses category 0 for the piece, with the same id and place, so only the type
    // can make the cup refuse it.
    BaseItem* piece = MakeSource("piece", c.cup == NotPopcorn ? 0 : core::ItemTypeConst::POPCORN, 0.0f);
    CarryTo(cup, 0.0f, 0.0f);
    // Comparing the whole list demands exactly one removal, and of this very piece. The next line
    // demands an entirely empty list in the refusing cases.
    EXPECT_EQ(listener.removed == std::vector<uint32_t>{piece->archiveData->index}, c.swallows);
    EXPECT_EQ(listener.removed.empty(), !c.swallows);
    if (c.swallows) {
      EXPECT_EQ(cup->state, PopcornCupItem::State::Full);
      EXPECT_TRUE(cup->model->FindChild("Popcorn")->IsActiveSelf());
      EXPECT_TRUE(cup->CanEat());
      // The fallback of -1 is no valid state, so a missing key fails here instead of passing as
      // some state.
      EXPECT_EQ(Packed(cup).value(core::AttributeName::STATE, -1), 1);
    } else if (c.cup != AlreadyFull) {
      EXPECT_EQ(cup->state, PopcornCupItem::State::Empty);
      EXPECT_FALSE(cup->CanEat());
      // An empty cup writes no state key at all, so a reader of the save has to take absence as
      // empty.
      EXPECT_FALSE(Packed(cup).contains(core::AttributeName::STATE));
    }
    // The touch is released and two frames run before the items go, so the next case does not
    // start in the middle of a drag.
    Up();
    Frames(2);
    Forget(cup);
    Forget(piece);
  }
}

TEST_F(SnackTest, AConeTouchingTheIceCreamMachineTakesTheScoopAndItsBox) {
  IceCreamItem* cone = MakeCone(6.0f);
  BaseItem* machine = MakeSource("ice_cream_machine", core::ItemTypeConst::ICE_CREAM_MAKER, 0.0f);
  (void)machine;
  // The bare cone is drawn by the model's own renderer. Once full, the IceCream node takes over
  // and this renderer is switched off, or both pictures would show.
  EXPECT_TRUE(cone->model->GetComponent<engine::SpriteRenderer>()->IsEnabled());
  CarryTo(cone, 0.0f, 0.0f);
  EXPECT_EQ(cone->state, IceCreamItem::State::Full);
  EXPECT_TRUE(cone->iceCream->IsActiveSelf());
  EXPECT_FALSE(cone->model->GetComponent<engine::SpriteRenderer>()->IsEnabled());
  // Node position plus box offset: x is 0.05 + 0, y is 0.4 + 0.1. The size is the scoop's, no
  // longer the cone's 0.3 by 0.5.
  EXPECT_NEAR(cone->coll->GetOffset().x, 0.05f, 1e-5f);
  EXPECT_NEAR(cone->coll->GetOffset().y, 0.5f, 1e-5f);
  EXPECT_NEAR(cone->coll->GetSize().x, 0.5f, 1e-5f);
  EXPECT_NEAR(cone->coll->GetSize().y, 0.6f, 1e-5f);
  EXPECT_EQ(Packed(cone).value(core::AttributeName::STATE, -1), 1);
}

TEST_F(SnackTest, AConeCarryingSomethingOrTouchingAnythingElseStaysEmpty) {
  IceCreamItem* carrying = MakeCone(6.0f);
  // The flag makes the cone occupied, so touching the right machine must not fill it.
  ASSERT_TRUE(carrying->AttachItem(MakeThing("flag", 6.0f, 0.0f), items::DepthType::Front, BaseItem::AttachType::Place,
                                   false));
  MakeSource("ice_cream_machine", core::ItemTypeConst::ICE_CREAM_MAKER, 0.0f);
  CarryTo(carrying, 0.0f, 0.0f);
  EXPECT_EQ(carrying->state, IceCreamItem::State::Empty);
  Up();
  Frames(2);
  IceCreamItem* other = MakeCone(6.0f);
  // The plain box stands at x -4, away from the machine still standing at 0, so the second cone
  // ends its drag against the box.
  MakeSource("box", 0, -4.0f);
  CarryTo(other, -4.0f, 0.0f);
  EXPECT_EQ(other->state, IceCreamItem::State::Empty);
  EXPECT_FALSE(Packed(other).contains(core::AttributeName::STATE));
}

TEST_F(SnackTest, AFullConeOrCupRefusesItemsAnEmptyOneTakesThem) {
  BaseItem* thing = MakeThing("cherry", 3.0f, 0.0f);
  IceCreamItem* cone = MakeCone(-3.0f);
  PopcornCupItem* cup = MakePopcornCup(-5.0f);
  // CanPlaceItem only asks and attaches nothing, so the same cherry can serve both snacks before
  // and after they are filled.
  EXPECT_TRUE(cone->CanPlaceItem(thing));
  EXPECT_TRUE(cup->CanPlaceItem(thing));
  cone->SetState(IceCreamItem::State::Full);
  cup->SetState(PopcornCupItem::State::Full);
  EXPECT_FALSE(cone->CanPlaceItem(thing));
  EXPECT_FALSE(cup->CanPlaceItem(thing));
}

// Fixture for the stick and its machine. It registers both the machine's spin effect and the blink
// effect that is shown when a candy becomes full.
class CottonCandyTest : public HomeItemTest {
 protected:
  static constexpr const char* SPIN = "efc_spin";
  static constexpr const char* SPIN_SOUND = "sound_bubble_machine";

  void SetUp() override {
    HomeItemTest::SetUp();
    RegisterEffect(SPIN);
    RegisterEffect("efc_blink_1");
  }
  // Made on first use and then shared, so a record built by a test and the stick made from it
  // refer to the same kind object.
  std::shared_ptr<scene::ItemData> StickKind() {
    if (!stickKind) {
      stickKind = MakeKind("cotton_candy", [](scene::ItemData& k) {
        k.scriptType = core::ItemScriptTypeConst::COTTON_CANDY;
        k.canDrag = true;
        k.canEat = true;
        k.placeType = 1;
      });
    }
    return stickKind;
  }
  CottonCandyItem* MakeStick(float x, std::shared_ptr<scene::ItemArchiveData> record = nullptr) {
    ModelSpec spec;
    spec.colliderSize = {0.25f, 1.07f};
    spec.children = {"CottonCandy/Sprite"};
    return hometest::WithBody(Make<CottonCandyItem>(StickKind(), x, 0.0f, spec, Dress(), std::move(record)));
  }
  // Supplies the three pictures a candy can show, named 0 to 2, and the renderer that shows them.
  // A reloaded stick needs the same dressing, or its saved picture could not be found.
  static playtest::Decorate Dress() {
    return [](engine::Node* root) {
      itemtest::AddPictures(root->Find("Model"), {"0", "1", "2"});
      root->Find("Model/CottonCandy/Sprite")->AddComponent<engine::SpriteRenderer>();
    };
  }
  CottonCandyMakerItem* MakeMachine(float x) {
    auto kind = MakeKind("candy_machine", [](scene::ItemData& k) {
      k.scriptType = core::ItemScriptTypeConst::COTTON_CANDY_MAKER;
      k.canDrag = true;
      k.placeType = 1;
      k.dragEfc = SPIN;
      k.dragSound = {SPIN_SOUND};
    });
    ModelSpec spec;
    spec.colliderSize = {1.0f, 1.0f};
    spec.children = {"DragEfc"};
    return hometest::WithBody(Make<CottonCandyMakerItem>(kind, x, 0.0f, spec));
  }
  // True only when the effect node is active, its first particle system loops and the spin sound
  // loops too. A machine that has not spun has no effect node and gives false.
  static bool Spinning(const CottonCandyMakerItem* machine) {
    engine::Node* fx = machine->dragEfc.Get();
    if (!fx || !fx->IsActiveInHierarchy()) return false;
    const auto systems = fx->GetComponentsInChildren<engine::ParticleSystem>(true);
    // The empty check must come first, since front on an empty list is undefined.
    return !systems.empty() && systems.front()->GetLooping() && Looping(SPIN_SOUND);
  }
  static std::string Picture(const CottonCandyItem* stick) {
    return itemtest::Shown(stick->cottonCandy->FindChild("Sprite"));
  }

  std::shared_ptr<scene::ItemData> stickKind;
};

TEST_F(CottonCandyTest, AStickAgainstTheMachineGrowsAFullCandyInTwoSeconds) {
  CottonCandyMakerItem* machine = MakeMachine(0.0f);
  CottonCandyItem* stick = MakeStick(6.0f);
  EXPECT_FALSE(stick->CanEat());
  EXPECT_FALSE(stick->cottonCandy->IsActiveSelf());
  CarryTo(stick, 0.0f, 0.0f);
  EXPECT_TRUE(stick->isMaking);
  EXPECT_TRUE(Spinning(machine));
  // Which of the three pictures appears is not fixed, so the test remembers the one drawn and
  // compares with it later.
  const std::string picture = Picture(stick);
  EXPECT_TRUE(picture == "0" || picture == "1" || picture == "2") << picture;
  EXPECT_TRUE(stick->cottonCandy->IsActiveSelf());
  EXPECT_TRUE(stick->CanEat());
  // The candy shows and can be eaten as soon as it starts to grow, but the blink has to wait until
  // it is full.
  EXPECT_FALSE(Played("sound_blink"));

  Seconds(1.2f);
  EXPECT_EQ(stick->progress, 1.0f);
  EXPECT_FALSE(stick->isMaking);
  EXPECT_TRUE(Played("sound_blink"));
  EXPECT_EQ(EffectsShown("efc_blink_1"), 1);
  EXPECT_EQ(Picture(stick), picture);
  EXPECT_NEAR(stick->cottonCandy->GetLocalScale().x, 1.0f, 1e-5f);
  const nlohmann::ordered_json saved = Packed(stick);
  // The saved state is the picture's number, so a candy showing picture 2 saves 2. How far it has
  // grown is saved separately in the float parameter.
  EXPECT_EQ(saved.value(core::AttributeName::STATE, -1), std::stoi(picture));
  EXPECT_NEAR(saved.value(core::AttributeName::FLOAT_PARAM_1, 0.0f), 1.0f, 1e-5f);

  // Letting go of the stick has to stop the machine's effect and its looping sound together.
  Up();
  EXPECT_FALSE(Spinning(machine));
  EXPECT_FALSE(Looping(SPIN_SOUND));
}

TEST_F(CottonCandyTest, APartGrownCandyIsSavedAndGrowsOnWithItsPicture) {
  MakeMachine(0.0f);
  CottonCandyItem* stick = MakeStick(6.0f);
  const engine::Vector3 start = stick->GetPosition();
  // The drag is done step by step instead of with CarryTo, because the stick must leave the
  // machine again while the candy is still growing.
  Down(stick, start.x, start.y);
  Move(0.0f, 0.0f);
  Frames(30);
  Move(6.0f, 0.0f);
  Frames(30);
  Up();
  Frames(60);
  // Asserted, not just expected: the rest of the test means nothing unless the candy is partly
  // grown. The bounds are wide because only being between empty and full matters.
  ASSERT_GT(stick->progress, 0.1f);
  ASSERT_LT(stick->progress, 0.9f);
  const float grown = stick->progress;
  const std::string picture = Picture(stick);

  CottonCandyItem* loaded = hometest::WithBody(Reload(stick, [] {
    ModelSpec spec;
    spec.colliderSize = {0.25f, 1.07f};
    spec.children = {"CottonCandy/Sprite"};
    return spec;
  }(), Dress()));
  EXPECT_NEAR(loaded->progress, grown, 1e-4f);
  EXPECT_EQ(Picture(loaded), picture);
  EXPECT_TRUE(loaded->cottonCandy->IsActiveSelf());
  // The candy's scale equals its progress, so one saved at 0.4 comes back at scale 0.4.
  EXPECT_NEAR(loaded->cottonCandy->GetLocalScale().x, grown, 1e-4f);

  CarryTo(loaded, 0.0f, 0.0f);
  Seconds(1.5f);
  EXPECT_EQ(loaded->progress, 1.0f);
  // Growing on does not draw a new picture.
  EXPECT_EQ(Picture(loaded), picture);
}

TEST_F(CottonCandyTest, AFullCandyStartsNoSpinAndTheMachineAloneMakesNone) {
  CottonCandyMakerItem* machine = MakeMachine(0.0f);
  // A record of a finished candy: state 2 selects picture 2 and progress 1.0 leaves nothing to
  // grow.
  auto record = Record(StickKind(), [](scene::ItemArchiveData& r) {
    r.state = 2;
    r.floatParam1 = 1.0f;
  });
  CottonCandyItem* full = MakeStick(6.0f, record);
  EXPECT_EQ(Picture(full), "2");
  CarryTo(full, 0.0f, 0.0f);
  EXPECT_FALSE(full->isMaking);
  // The effect node is still null, which shows that the spin was not started at all rather than
  // started and stopped.
  EXPECT_FALSE(machine->dragEfc);
  EXPECT_FALSE(Looping(SPIN_SOUND));
  Up();
  Frames(30);

  // Now the machine itself is dragged. Its kind has a drag effect and a drag sound, yet neither
  // may start without a stick that is growing.
  CarryTo(machine, -5.0f, 0.0f);
  EXPECT_FALSE(machine->dragEfc);
  EXPECT_FALSE(Looping(SPIN_SOUND));
}

TEST_F(CottonCandyTest, TheCollisionBoxGrowsWithTheCandy) {
  CottonCandyItem* stick = MakeStick(6.0f);
  struct Case {
    float progress;
    engine::Vector2 size;
    float offsetY;
  };
  // The width equals the progress but never drops below the stick's 0.25: 0.2 keeps 0.25, while
  // 0.5 gives 0.5. The height gains about twice what the offset does, so the lower edge stays put:
  // 0.4 - 1.87 / 2 is -0.535, the same as -1.07 / 2 for the bare stick.
  for (const Case& c : {Case{0.0f, {0.25f, 1.07f}, 0.0f}, Case{0.2f, {0.25f, 1.159f}, 0.045f},
                        Case{0.5f, {0.5f, 1.426f}, 0.18f}, Case{1.0f, {1.0f, 1.87f}, 0.4f}}) {
    SCOPED_TRACE(c.progress);
    // Progress is set directly on one stick, so each step also has to replace the box left by the
    // step before.
    stick->SetProgress(c.progress);
    EXPECT_NEAR(stick->coll->GetSize().x, c.size.x, 1e-4f);
    EXPECT_NEAR(stick->coll->GetSize().y, c.size.y, 1e-4f);
    EXPECT_NEAR(stick->coll->GetOffset().x, 0.0f, 1e-6f);
    EXPECT_NEAR(stick->coll->GetOffset().y, c.offsetY, 1e-4f);
    EXPECT_EQ(stick->cottonCandy->IsActiveSelf(), c.progress > 0.0f);
  }
}

}  // namespace
