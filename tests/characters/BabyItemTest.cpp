// The baby through the real engine: its assembly and record, the smile on a touch, the
// blink, seats of each sit type, the baby bed against an ordinary bed, and changing its
// clothes, on the test clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/BabyItem.h"
#include "characters/ClothingPiece.h"
#include "core/AssetBundleManager.h"
#include "core/consts/LayerConst.h"
#include "engine/Audio.h"
#include "engine/Collider2D.h"
#include "engine/Rigidbody2D.h"
#include "items/framework/ItemComponentTrigger.h"
#include "scene/Scene.h"
#include "scene/SceneModel.h"
#include "tests/characters/BabyTestSupport.h"
#include "tests/items/framework/ItemClassTest.h"

namespace {

using characters::BabyItem;
using characters::Face;
using items::BaseItem;
using AttachType = BaseItem::AttachType;

constexpr float EPS = 1e-3f;
constexpr int32_t BABY_BED_SCRIPT = 149;
using babytest::BABY_CLOTHING_SCRIPT;
using babytest::FLOOR_Y;
constexpr float X = 3.0f;

// A baby garment as the baby sees it.
class BabyGarment : public BaseItem, public characters::BabyClothingPiece {
  ENGINE_COMPONENT_NO_FIELDS(BabyGarment, BaseItem)

 public:
  BaseItem* GetItem() override { return this; }
};

class BabyItemTest : public babytest::BabyTest {
 protected:
  BabyItem* MakeBaby(int32_t topsId = 2, float x = X, float y = FLOOR_Y) { return BabyTest::MakeBaby(topsId, x, y); }

  // A 2 x 1 piece of furniture at (x, floor) that takes anything on its "Platform" check area
  // (a trigger) with a surface (layer PLATFORM) 0.6 above the floor, and a sit point.
  BaseItem* Furniture(const std::string& id, const std::function<void(scene::ItemData&)>& edit) {
    itemtest::ModelSpec spec;
    spec.colliderSize = {2.0f, 1.0f};
    spec.children = {"Platform/Surface", "SitPoint"};
    BaseItem* item = Place(itemtest::MakeKind(id, [&](scene::ItemData& k) {
                             k.canPlaceTypes = {6666};
                             edit(k);
                           }),
                           X, FLOOR_Y, spec);
    engine::Node* area = item->model->FindChild("Platform");
    area->SetLayer(core::LayerConst::PLATFORM_CHECK_AREA);
    area->SetLocalPosition({0.0f, 0.5f, 0.0f});
    auto* box = area->AddComponent<engine::BoxCollider2D>();
    box->SetSize({2.0f, 0.6f});
    box->SetIsTrigger(true);
    engine::Node* surface = area->FindChild("Surface");
    surface->SetLocalPosition({0.0f, -0.45f, 0.0f});
    surface->SetLayer(core::LayerConst::PLATFORM);
    surface->AddComponent<engine::BoxCollider2D>()->SetSize({2.0f, 0.1f});
    item->model->FindChild("SitPoint")->SetLocalPosition({0.0f, 0.3f, 0.0f});
    return item;
  }

  // Carries the baby over (x, y) and lets go.
  void DropBabyAt(BabyItem* baby, float x, float y) {
    DragTo(baby, x, y);
    Up();
    StepSeconds(2.0f);
  }

  static constexpr float SURFACE_TOP = FLOOR_Y + 0.6f;
  // The bed's check area stands 1.0 above the floor: a baby lies down from there or above.
  static constexpr float BED_AREA_Y = FLOOR_Y + 1.0f;
  static constexpr float SIT_Y = FLOOR_Y + 0.8f;
};

// ---- assembly and record ----

TEST_F(BabyItemTest, ABabyHasABodyAHeadAndAFaceOnlyAndWearsItsTemplateTop) {
  BabyItem* baby = MakeBaby();
  ASSERT_TRUE(baby->body && baby->head && baby->face);
  EXPECT_FALSE(baby->leftHand || baby->rightHand || baby->leftLeg || baby->rightLeg);
  EXPECT_FALSE(baby->frontHair || baby->backHair || baby->animator);
  EXPECT_EQ(baby->headStartY, 0.0f);
  EXPECT_EQ(baby->characterHeight, 2.9f);
  // The body keeps the model's own sprite and takes the colour.
  EXPECT_EQ(chartest::ShownAt(baby, "Body/Sprite"), "babyBody");
  EXPECT_TRUE(chartest::SameRgb(engine::Color32(chartest::RendererAt(baby, "Body/Sprite")->GetColor()), BODY_COLOR_1));
  EXPECT_EQ(chartest::ShownAt(baby, "Body/Head/Sprite"), "head1");
  EXPECT_EQ(chartest::ShownAt(baby, "Body/Head/Face/Eye/Sprite"), "eye1");
  // The top is copied from the template, with its offset; there is no back.
  EXPECT_EQ(chartest::ShownAt(baby, "Body/Tops/Sprite"), "babyTops2");
  EXPECT_NEAR(baby->model->Find("Body/Tops/Sprite")->GetLocalPosition().x, 0.02f, EPS);
  EXPECT_NEAR(baby->model->Find("Body/Tops/Sprite")->GetLocalPosition().y, 0.2f, EPS);
  EXPECT_EQ(chartest::ShownAt(baby, "Body/Tops/Back/Sprite"), "");
  EXPECT_GE(baby->blinkTime, 3.0f);
  EXPECT_LE(baby->blinkTime, 6.0f);
  // Body, head, face and mouth are parts; there are no hands or legs to be parts.
  for (const char* part : {"Body", "Body/Head", "Body/Head/Face", "Body/Head/Face/Mouth"}) {
    EXPECT_NE(baby->model->Find(part)->GetComponent<items::ItemComponentTrigger>(), nullptr) << part;
  }
}

TEST_F(BabyItemTest, ABabyRecordHoldsNoHairPantsShoesIconOrMapKeys) {
  BabyItem* baby = MakeBaby();
  nlohmann::ordered_json obj;
  baby->PackData(obj);
  for (const char* key : {"13", "16", "15", "20", "21", "22", "23", "55", "27", "28", "29", "59", "30", "31", "32"}) {
    EXPECT_TRUE(obj.contains(key)) << key;
  }
  for (const char* key : {"14", "17", "18", "19", "24", "25", "26", "64", "65"}) EXPECT_FALSE(obj.contains(key)) << key;
  EXPECT_EQ(obj["16"], 2);
}

// ---- face ----

TEST_F(BabyItemTest, ATouchMakesTheBabySmileAndItBlinksWithinSixSeconds) {
  BabyItem* baby = MakeBaby();
  const engine::Vector3 p = baby->GetPosition();
  Down(baby, p.x, p.y + 0.5f);
  EXPECT_EQ(baby->face->state, Face::State::Happy);
  EXPECT_EQ(chartest::ShownAt(baby, "Body/Head/Face/Eye/Sprite"), "eyeHappy");
  Up();
  StepSeconds(2.1f);
  EXPECT_EQ(baby->face->state, Face::State::Default);

  bool blinked = false;
  for (int32_t i = 0; i < 6 * 60 + 10 && !blinked; ++i) {
    StepFrames(1);
    blinked = baby->face->state == Face::State::Blink;
  }
  EXPECT_TRUE(blinked);
  EXPECT_GE(baby->blinkTime, 2.9f);
  EXPECT_LE(baby->blinkTime, 6.0f);
}

// ---- seats and beds ----

struct SeatCase {
  int32_t sitType;
  // Where the baby ends up: the sit point, or the seat's surface.
  float endY;
  BaseItem::MoveAnimType firstMove;
};

class BabySeatTest : public BabyItemTest, public ::testing::WithParamInterface<SeatCase> {};

TEST_P(BabySeatTest, ABabySitsOnASeatByItsSitType) {
  const SeatCase& c = GetParam();
  BaseItem* seat = Furniture("seat", [&](scene::ItemData& k) {
    k.canSit = true;
    k.sitType = c.sitType;
  });
  BabyItem* baby = MakeBaby(2, X + 4.0f, FLOOR_Y);
  DragTo(baby, X, SIT_Y);
  Up();
  EXPECT_EQ(baby->parentItem.Get(), seat);
  EXPECT_EQ(baby->attachType, AttachType::Sit);
  EXPECT_EQ(baby->CurMoveAnimType(), c.firstMove);
  if (c.sitType == 3) {
    // The record stands at the sit point at once.
    EXPECT_NEAR(baby->archiveData->x, X, EPS);
    EXPECT_NEAR(baby->archiveData->y, SIT_Y, EPS);
  }
  StepSeconds(2.0f);
  EXPECT_NEAR(baby->GetPosition().x, X, 0.05f);
  EXPECT_NEAR(baby->GetPosition().y, c.endY, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(SitTypes, BabySeatTest,
                         ::testing::Values(SeatCase{3, FLOOR_Y + 0.8f, BaseItem::MoveAnimType::MoveToLocalPoint},
                                           SeatCase{1, FLOOR_Y + 0.8f, BaseItem::MoveAnimType::FreeFall},
                                           SeatCase{2, FLOOR_Y + 0.6f, BaseItem::MoveAnimType::FreeFall}));

struct BedCase {
  int32_t scriptType;
  bool lies;
};

class BabyBedTest : public BabyItemTest, public ::testing::WithParamInterface<BedCase> {};

TEST_P(BabyBedTest, ABabyLiesDownOnlyInABabyBedBelowIt) {
  const BedCase& c = GetParam();
  BaseItem* bed = Furniture("bed", [&](scene::ItemData& k) {
    k.scriptType = c.scriptType;
    k.lieType = 1;
  });
  BabyItem* baby = MakeBaby(2, X + 4.0f, FLOOR_Y);
  DropBabyAt(baby, X, BED_AREA_Y + 0.1f);
  if (c.lies) {
    EXPECT_EQ(baby->parentItem.Get(), bed);
    EXPECT_EQ(baby->attachType, AttachType::LieLeftPlace);
    EXPECT_EQ(baby->face->state, Face::State::Sleep);
    EXPECT_EQ(baby->CalculateAngle(), 90);
    EXPECT_NEAR(baby->GetPosition().y, SURFACE_TOP, 0.05f);
    // A touch takes it out of the bed: it wakes, then smiles.
    const engine::Vector3 p = baby->GetPosition();
    Down(baby, p.x, p.y);
    EXPECT_EQ(baby->parentItem.Get(), nullptr);
    EXPECT_EQ(baby->face->state, Face::State::Happy);
    Up();
  } else {
    // An ordinary bed only carries the baby, awake, like any item on it.
    EXPECT_EQ(baby->attachType, AttachType::Place);
    EXPECT_NE(baby->face->state, Face::State::Sleep);
    EXPECT_EQ(baby->CalculateAngle(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Beds, BabyBedTest,
                         ::testing::Values(BedCase{BABY_BED_SCRIPT, true}, BedCase{0, false}));

// ---- clothes ----

struct BabyChangeCase {
  int32_t worn;
  bool spawns;
};

class BabyChangeTest : public BabyItemTest, public ::testing::WithParamInterface<BabyChangeCase> {};

TEST_P(BabyChangeTest, TheNewGarmentIsWornAndTheOldOneFallsBelow) {
  const BabyChangeCase& c = GetParam();
  BabyItem* baby = MakeBaby(c.worn, X, FLOOR_Y + 1.0f);
  auto* garment = Place<BabyGarment>(itemtest::MakeKind("romper_3", [](scene::ItemData& k) {
                                       k.scriptType = BABY_CLOTHING_SCRIPT;
                                       k.topsId = 3;
                                     }),
                                     X + 5.0f, FLOOR_Y);
  engine::Audio::ClearPlayedSounds();
  const size_t before = scene::Scene::Instance().items.size();
  const engine::Vector3 p = baby->GetPosition();

  EXPECT_TRUE(baby->ChangeTops(garment));

  EXPECT_EQ(baby->body->topsId, 3);
  EXPECT_EQ(chartest::ShownAt(baby, "Body/Tops/Sprite"), "babyTops3");
  EXPECT_EQ(PlayedCount("sound_explode"), 1);
  for (const char* effect : {"efc_explode_1", "efc_blink_1"}) {
    const std::vector<engine::Vector3> shown = EffectsShown(effect);
    ASSERT_EQ(shown.size(), 1u) << effect;
    EXPECT_NEAR(shown[0].y, p.y + 0.4f, EPS) << effect;
    EXPECT_NEAR(shown[0].z, p.z - 0.003f, EPS) << effect;
  }
  ASSERT_EQ(scene::Scene::Instance().items.size(), before + (c.spawns ? 1u : 0u));
  if (c.spawns) {
    BaseItem* old = scene::Scene::Instance().items.back().Get();
    EXPECT_EQ(old->itemData()->id, "romper_2");
    StepSeconds(2.0f);
    EXPECT_NEAR(old->GetPosition().x, X, EPS);
    EXPECT_NEAR(old->GetPosition().y, FLOOR_Y, 0.02f);
  }
}

INSTANTIATE_TEST_SUITE_P(Worn, BabyChangeTest, ::testing::Values(BabyChangeCase{2, true}, BabyChangeCase{0, false}));

}  // namespace
