// Cups through real drags: filling under a dispenser's outlet at 0.5 per second with the
// outlet's colour mixed in, drinking at a character's mouth (tipped or upright), moving from
// one mouth to another, the mix weights, the liquid material, and the saved level and colour.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "characters/CharacterItem.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Material.h"
#include "items/framework/CupItem.h"
#include "items/framework/WaterDispenserItem.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/items/framework/ItemBaseTestSupport.h"

namespace {

using characters::CharacterItem;
using characters::Face;
using items::BaseItem;
using items::CupItem;
using items::WaterDispenserItem;
using itemtest::MakeKind;
using itemtest::ModelSpec;

// Drags cups to outlets and mouths and follows the level, the colour and the other side's
// reaction. MakeCup and MakeDispenser build the nodes and pass them to Adopt, which initialises
// the item and enters it in the scene, while characters come from the base fixture. HoldAt carries
// a cup to a point and runs single frames until the wanted state appears, so a level is read after
// it and not before. Amounts follow from 0.5 per second at 60 frames a second, that is 1/120 a
// frame.
const engine::Color32 RED{255, 0, 0, 255};
const engine::Color32 WHITE{255, 255, 255, 255};

// Alpha is left out, so two colours that differ only in opacity count as the same.
bool Same(engine::Color32 a, engine::Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

class CupItemTest : public chartest::CharacterTest {
 protected:
  // A cup whose liquid sprite lies at rows 64 to 164 of a 256-row texture.
  CupItem* MakeCup(float x, float fill, engine::Color32 color, const std::string& scriptParams = "",
                   bool withLiquid = true) {
    auto kind = MakeKind("cup", [&](scene::ItemData& k) {
      k.scriptType = core::ItemScriptTypeConst::CUP;
      k.canDrag = true;
      k.bodyColor = color;
      // An empty string lets the cup tip by 30 degrees while drinking; "1" keeps it upright.
      k.scriptParams = scriptParams;
      // The starting level travels as text: 0.75 becomes "0.750000" and is read back by the cup.
      k.parmsVal = {std::to_string(fill)};
    });
    ModelSpec spec;
    spec.colliderSize = {0.4f, 0.5f};
    if (withLiquid) spec.children = {"WaterFill"};
    engine::Node* root = BuildModel("cup", spec);
    if (withLiquid) {
      auto* sprite = root->FindChild("Model")->FindChild("WaterFill")->AddComponent<engine::SpriteRenderer>();
      sprite->SetSprite(engine::Sprite::Create(liquidTexture, engine::Rect(0, 64, 20, 100)));
    }
    return Adopt<CupItem>(root, BaseItem::CreateBasicData(kind, 0, x, 0.0f, false), x);
  }
  // A dispenser at (x, 0) whose outlet hangs at local (0, 1.5); its stream is hidden as
  // delivered.
  WaterDispenserItem* MakeDispenser(float x, engine::Color32 color) {
    auto kind = MakeKind("dispenser", [&](scene::ItemData& k) {
      k.canTouch = true;
      k.bodyColor = color;
    });
    ModelSpec spec;
    spec.colliderSize = {1.0f, 2.0f};
    spec.modelPosition = {0.0f, 1.0f, 0.0f};
    spec.children = {"WaterOutlet", "Water"};
    engine::Node* root = BuildModel("dispenser", spec);
    engine::Node* model = root->FindChild("Model");
    engine::Node* outlet = model->FindChild("WaterOutlet");
    // Measured from the model, which is itself raised by 1.0; together they give the height of
    // 1.5.
    outlet->SetLocalPosition({0.0f, 0.5f, 0.0f});
    outlet->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 0.4f});
    engine::Node* stream = model->FindChild("Water");
    stream->AddComponent<engine::SpriteRenderer>();
    // Starting hidden means that a visible stream can only have been switched on by the dispenser.
    stream->SetActive(false);
    return Adopt<WaterDispenserItem>(root, BaseItem::CreateBasicData(kind, 0, x, 0.0f, false), x);
  }
  // Expects data with its kind filled in. Index and map are set before Init, and the item joins
  // the scene list last, when it is complete and in place. The index is overwritten even for a
  // restored record, so a copy does not share the number of the cup it was saved from.
  template <class T>
  T* Adopt(engine::Node* root, std::shared_ptr<scene::ItemArchiveData> data, float x) {
    data->index = nextIndex++;
    data->mapId = 1;
    T* item = root->AddComponent<T>();
    item->Init(data);
    if (data->itemData->canDrag) {
      // Kinematic bodies are not pulled by gravity, so a cup moves only where the drag puts it.
      root->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
    }
    item->SetPosition(x, 0.0f, 0.0f);
    core::DepthManager::Instance().AddToSceneLayer(item->depthSystem.get(), core::DepthType::Behind);
    scene::Scene::Instance().items.emplace_back(item);
    return item;
  }

  // A plain pointer that does not keep the material alive; use it only while the cup's sprite
  // still holds the material.
  static engine::Material* Liquid(CupItem* cup) { return cup->waterSprite->GetMaterial().get(); }
  static engine::Vector3 Outlet(WaterDispenserItem* d) { return d->waterOutlet->GetPosition(); }
  // Picks the cup up and carries it so that its model sits on `target`, frame by frame until
  // the cup reacts (at most 30 frames); the frames it took.
  int32_t HoldAt(CupItem* cup, engine::Vector3 target, CupItem::State until) {
    const engine::Vector3 p = cup->GetPosition();
    // A cup already in hand is not pressed again, so a test can call this several times within one
    // drag.
    if (!cup->isDrag) Down(cup, p.x, p.y);
    const float modelY = cup->model->GetLocalPosition().y;
    // The finger went down on the cup's origin, so moving it moves the origin. Taking off the
    // model's height puts the model on the target: with a model 0.25 up, a target at 1.5 needs the
    // origin at 1.25.
    Move(target.x, target.y - modelY);
    for (int32_t n = 1; n <= 30; ++n) {
      Frames(1);
      // Tested after a frame has run, so success returns at least 1 and -1 means the state did not
      // come. A cup already in that state would match on the first frame, so it must have left it
      // before the call.
      if (cup->state == until) return n;
    }
    return -1;
  }
  bool Looping(const std::string& clip) const {
    for (const engine::ActiveSound& s : engine::Audio::GetActiveSounds()) {
      // Both are needed: a single, unlooped play of the same clip does not count.
      if (s.clip == clip && s.loop) return true;
    }
    return false;
  }

  // Its 256 rows are the divisor for the start and height of the liquid that the material test
  // checks.
  std::shared_ptr<engine::Texture> liquidTexture = engine::Texture::Create(64, 256);
};

TEST_F(CupItemTest, ACupThreeQuartersFullFillsInHalfASecondUnderTheOutletAndStopsByItself) {
  WaterDispenserItem* dispenser = MakeDispenser(0.0f, WHITE);
  CupItem* cup = MakeCup(3.0f, 0.75f, WHITE);
  EXPECT_FLOAT_EQ(Liquid(cup)->GetFloat("_Fill"), 0.75f);
  ASSERT_GT(HoldAt(cup, Outlet(dispenser), CupItem::State::AddFill), 0);
  EXPECT_TRUE(dispenser->water->IsActiveSelf());
  EXPECT_TRUE(Looping("sound_fruit_machine"));
  // Read after HoldAt, as the frame in which the cup reacted may already have added some.
  const float startFill = cup->fillAmount;
  // The missing 0.25 takes 30 frames at 1/120 each. After 27 more the cup has gained 0.225 and is
  // still short of full; the next 4 carry it past the end, where the level stops at exactly 1.
  Frames(27);
  EXPECT_EQ(cup->state, CupItem::State::AddFill);
  EXPECT_NEAR(cup->fillAmount, startFill + 27.0f / 60.0f * 0.5f, 1e-4f);
  Frames(4);
  EXPECT_EQ(cup->state, CupItem::State::Static);
  EXPECT_FLOAT_EQ(cup->fillAmount, 1.0f);
  EXPECT_FLOAT_EQ(Liquid(cup)->GetFloat("_Fill"), 1.0f);
  EXPECT_FALSE(dispenser->water->IsActiveSelf());
  EXPECT_TRUE(dispenser->targetItems.empty());
  EXPECT_FALSE(Looping("sound_fruit_machine"));
  // A full cup held on at the outlet does not start again.
  Move(10.0f, 0.0f);
  Frames(10);
  // The result is ignored because no reaction is expected: all 30 frames pass and the state is
  // checked afterwards.
  HoldAt(cup, Outlet(dispenser), CupItem::State::AddFill);
  EXPECT_EQ(cup->state, CupItem::State::Static);
  Up();
}

TEST_F(CupItemTest, TakingTheCupAwayOrLettingGoStopsTheFilling) {
  WaterDispenserItem* dispenser = MakeDispenser(0.0f, WHITE);
  CupItem* cup = MakeCup(3.0f, 0.0f, WHITE);
  ASSERT_GT(HoldAt(cup, Outlet(dispenser), CupItem::State::AddFill), 0);
  Move(3.0f, 0.0f);
  Frames(10);
  EXPECT_EQ(cup->state, CupItem::State::Static);
  EXPECT_FALSE(dispenser->water->IsActiveSelf());
  const float kept = cup->fillAmount;
  EXPECT_GT(kept, 0.0f);
  // The cup is still in hand, so this continues the same drag with the partly filled cup.
  ASSERT_GT(HoldAt(cup, Outlet(dispenser), CupItem::State::AddFill), 0);
  Up();
  EXPECT_EQ(cup->state, CupItem::State::Static);
  EXPECT_FALSE(dispenser->water->IsActiveSelf());
  EXPECT_FALSE(Looping("sound_fruit_machine"));
}

TEST_F(CupItemTest, TwoCupsHeldUnderTheOutletKeepTheStreamUntilBothHaveGone) {
  WaterDispenserItem* dispenser = MakeDispenser(0.0f, WHITE);
  CupItem* first = MakeCup(3.0f, 0.0f, WHITE);
  CupItem* second = MakeCup(5.0f, 0.0f, WHITE);
  ASSERT_GT(HoldAt(first, Outlet(dispenser), CupItem::State::AddFill), 0);
  // A second finger brings the other cup.
  scene::TouchEventData other{1};
  const engine::Vector3 p = second->GetPosition();
  // Done by hand because HoldAt moves only the default finger.
  Down(second, p.x, p.y, other);
  const engine::Vector3 outlet = Outlet(dispenser);
  Move(outlet.x + 0.1f, outlet.y - second->model->GetLocalPosition().y, other);
  Frames(10);
  ASSERT_EQ(second->state, CupItem::State::AddFill);
  EXPECT_EQ(dispenser->targetItems.size(), 2u);
  // Lifts the default finger, so the first cup leaves while the second goes on filling; the stream
  // depends on the list of cups being empty.
  Up();
  EXPECT_TRUE(dispenser->water->IsActiveSelf());
  EXPECT_EQ(dispenser->targetItems.size(), 1u);
  Up(other);
  EXPECT_FALSE(dispenser->water->IsActiveSelf());
  EXPECT_TRUE(dispenser->targetItems.empty());
}

TEST_F(CupItemTest, WhitePouredIntoRedJuiceTurnsItPaleFrameByFrame) {
  WaterDispenserItem* dispenser = MakeDispenser(0.0f, WHITE);
  CupItem* cup = MakeCup(3.0f, 0.5f, RED);
  EXPECT_TRUE(Same(cup->GetWaterColor(), RED));
  ASSERT_GT(HoldAt(cup, Outlet(dispenser), CupItem::State::AddFill), 0);
  int32_t last = cup->GetWaterColor().g;
  // Red has no green at all, so a value above 0 shows that the first frame of pouring has already
  // mixed in some white.
  EXPECT_GT(last, 0);
  for (int32_t n = 0; n < 20; ++n) {
    Frames(1);
    const engine::Color32 now = cup->GetWaterColor();
    EXPECT_EQ(now.r, 255);
    // Channels are whole numbers, so each frame has to add at least one full step; a share lost to
    // rounding would fail here.
    EXPECT_GT(now.g, last);
    EXPECT_EQ(now.b, now.g);
    last = now.g;
  }
  const engine::Color32 shown = engine::Color32(cup->waterSprite->GetColor());
  EXPECT_TRUE(Same(shown, cup->GetWaterColor()));
  Up();
}

TEST_F(CupItemTest, TheMixWeightsKeepAtLeastThreePercentOfTheInflowAndNeedSomeAmount) {
  struct Case {
    float fill1;
    float fill2;
    engine::Color32 mixed;
  };
  // Results are cut, not rounded: half of 255 is 127.5 and gives 127, and 0.03 of it is 7.65 and
  // gives 7. With an empty cup the inflow has the whole weight, so the result is plain white.
  const std::vector<Case> cases = {
      {0.5f, 0.5f, {255, 127, 127, 255}},
      // Nearly full: the inflow's weight is raised to 0.03, the old colour's cut to 0.97.
      {0.99f, 0.01f, {255, 7, 7, 255}},
      {0.0f, 1.0f / 60.0f, WHITE},
      // No amount on either side: no weights, the colour stays.
      {0.0f, 0.0f, RED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fill1) + " " + std::to_string(c.fill2));
    const engine::Color32 got = CupItem::MixColor(RED, WHITE, c.fill1, c.fill2);
    EXPECT_EQ(got.g, c.mixed.g);
    EXPECT_EQ(got.b, c.mixed.b);
    // Both colours have full red, but the two weighted parts may add up to slightly less than 255
    // and be cut to 254.
    EXPECT_GE(got.r, 254);
    EXPECT_EQ(got.a, 255);
  }
}

TEST_F(CupItemTest, ACupAtAMouthOpensItTipsUnlessUprightAndEmptiesAtHalfAUnitPerSecond) {
  struct Case {
    const char* scriptParams;
    float angle;
  };
  for (const Case& c : std::vector<Case>{{"", 30.0f}, {"1", 0.0f}}) {
    SCOPED_TRACE(c.scriptParams);
    CharacterItem* kid = MakeCharacter(1, {}, 0.0f, 0.0f);
    CupItem* cup = MakeCup(4.0f, 0.5f, RED, c.scriptParams);
    ASSERT_GT(HoldAt(cup, kid->face->mouth->GetPosition(), CupItem::State::MinusFill), 0);
    EXPECT_EQ(kid->face->mouthState, Face::MouthState::Open);
    EXPECT_FLOAT_EQ(cup->targetAngle, c.angle);
    EXPECT_TRUE(Looping("sound_drinking"));
    const float start = cup->fillAmount;
    Frames(30);
    // 30 frames at 1/120 each take away 0.25, counted from the level read after the first
    // reaction.
    EXPECT_NEAR(cup->fillAmount, start - 0.25f, 1e-4f);
    // At most 0.25 is left, while 40 frames could take a third of a unit, so the cup runs dry on
    // the way and the level stops at 0.
    Frames(40);
    EXPECT_FLOAT_EQ(cup->fillAmount, 0.0f);
    EXPECT_EQ(cup->state, CupItem::State::Static);
    EXPECT_EQ(kid->face->mouthState, Face::MouthState::Normal);
    EXPECT_FLOAT_EQ(cup->targetAngle, 0.0f);
    EXPECT_FALSE(Looping("sound_drinking"));
    // An empty cup does not start drinking again.
    Move(8.0f, 0.0f);
    Frames(10);
    HoldAt(cup, kid->face->mouth->GetPosition(), CupItem::State::MinusFill);
    EXPECT_EQ(cup->state, CupItem::State::Static);
    EXPECT_EQ(kid->face->mouthState, Face::MouthState::Normal);
    Up();
    // The list refers to the items, so it is emptied before they are destroyed; the next case uses
    // the same character number and place.
    scene::Scene::Instance().items.clear();
    cup->DestroySelf();
    kid->DestroySelf();
    Frames(2);
  }
}

TEST_F(CupItemTest, MovingFromOneMouthToAnotherClosesTheFirstAndLettingGoClosesTheSecond) {
  CharacterItem* first = MakeCharacter(1, {}, 0.0f, 0.0f);
  CharacterItem* second = MakeCharacter(2, {}, 5.0f, 0.0f);
  CupItem* cup = MakeCup(9.0f, 1.0f, RED);
  ASSERT_GT(HoldAt(cup, first->face->mouth->GetPosition(), CupItem::State::MinusFill), 0);
  EXPECT_EQ(first->face->mouthState, Face::MouthState::Open);
  // A point between the two mouths. The pause there ends the drinking at the first one; otherwise
  // the wait below could be satisfied by the state left over from it.
  Move(2.5f, 3.0f);
  Frames(5);
  ASSERT_GT(HoldAt(cup, second->face->mouth->GetPosition(), CupItem::State::MinusFill), 0);
  EXPECT_EQ(first->face->mouthState, Face::MouthState::Normal);
  EXPECT_EQ(second->face->mouthState, Face::MouthState::Open);
  Up();
  EXPECT_EQ(cup->state, CupItem::State::Static);
  EXPECT_EQ(second->face->mouthState, Face::MouthState::Normal);
  EXPECT_FALSE(Looping("sound_drinking"));
}

TEST_F(CupItemTest, TheLiquidMaterialShowsTheSpritesRowsAndTheLevel) {
  CupItem* cup = MakeCup(0.0f, 0.5f, RED);
  engine::Material* m = Liquid(cup);
  EXPECT_TRUE(m->GetShader()->IsFill());
  // The sprite begins at row 64 and is 100 rows high, so of 256 rows the start is 0.25 and the
  // height 0.390625.
  EXPECT_FLOAT_EQ(m->GetFloat("_StartY"), 64.0f / 256.0f);
  EXPECT_FLOAT_EQ(m->GetFloat("_TotalY"), 100.0f / 256.0f);
  EXPECT_FLOAT_EQ(m->GetFloat("_Fill"), 0.5f);
  EXPECT_TRUE(Same(engine::Color32(cup->waterSprite->GetColor()), RED));
}

TEST_F(CupItemTest, ACupIsSavedWithItsLevelAndColourAndARestoredLevelStaysInTheCup) {
  CupItem* cup = MakeCup(0.0f, 0.5f, RED);
  // Differs from the kind's red, so the saved numbers must come from the cup's present colour.
  cup->SetWaterColor({200, 120, 40, 255});
  nlohmann::ordered_json obj = nlohmann::ordered_json::object();
  cup->PackData(obj);
  // The level is stored under 62, and red, green and blue under 27, 28 and 29.
  EXPECT_DOUBLE_EQ(obj.value("62", -1.0), 0.5);
  EXPECT_EQ(obj.value("27", -1), 200);
  EXPECT_EQ(obj.value("28", -1), 120);
  EXPECT_EQ(obj.value("29", -1), 40);
  struct Case {
    double saved;
    float restored;
  };
  // A saved level outside 0 to 1 is brought back to the nearer end: 1.7 becomes 1 and -0.3 becomes
  // 0.
  for (const Case& c : std::vector<Case>{{0.5, 0.5f}, {1.7, 1.0f}, {-0.3, 0.0f}}) {
    SCOPED_TRACE(c.saved);
    // Only the level is replaced; the colour keys stay as packed, so each case expects the same
    // colour.
    obj["62"] = c.saved;
    auto record = BaseItem::UnpackData(obj, cup->archiveData->itemData);
    // This model has no WaterFill, so level and colour must be restored without a sprite to show
    // them. It also causes the log entry checked at the end, which names the kind and not the
    // node.
    engine::Node* root = BuildModel("cup2", ModelSpec{});
    auto* again = Adopt<CupItem>(root, record, 2.0f);
    EXPECT_FLOAT_EQ(again->fillAmount, c.restored);
    EXPECT_TRUE(Same(again->GetWaterColor(), {200, 120, 40, 255}));
  }
  EXPECT_TRUE(log.Contains("物件cup 未配置WaterFill"));
}

}  // namespace
