// The baby garment through the real engine: it dresses a baby and is used up, an ordinary
// character does not wear it, it folds and unfolds by where it lies, its figure comes from
// the character resource model, and its record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/BabyItem.h"
#include "core/EventObjectHandler.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "engine/Rigidbody2D.h"
#include "items/care/BabyClothingItem.h"
#include "tests/characters/BabyTestSupport.h"

namespace {

using characters::BabyItem;
using items::BaseItem;
using items::care::BabyClothingItem;
using AttachType = BaseItem::AttachType;
using State = BabyClothingItem::State;

constexpr float EPS = 1e-3f;
constexpr float X = 3.0f;
using babytest::FLOOR_Y;

class BabyClothingItemTest : public babytest::BabyTest {
 protected:
  void SetUp() override {
    BabyTest::SetUp();
    core::GlobalEventSystem::Bind(core::GameEvent::REMOVE_ITEM,
                                  core::MakeHandler(&listener, &itemtest::RemoveListener::OnRemove));
  }
  void TearDown() override {
    core::GlobalEventSystem::UnBind(core::GameEvent::REMOVE_ITEM,
                                    core::MakeHandler(&listener, &itemtest::RemoveListener::OnRemove));
    BabyTest::TearDown();
  }

  // A baby garment of tops 3 at (x, y): Model (a 0.5 x 0.5 collider) / Icon and the inactive
  // Body with its "Sprite".
  BabyClothingItem* Romper(float x, float y) {
    auto kind = itemtest::MakeKind("romper_3", [](scene::ItemData& k) {
      k.scriptType = babytest::BABY_CLOTHING_SCRIPT;
      k.topsId = 3;
      k.canDrag = true;
    });
    engine::Node* root = engine::Node::Create("romper_3", layer);
    engine::Node* model = engine::Node::Create("Model", root);
    model->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    engine::Node::Create("Icon", model)->AddComponent<engine::SpriteRenderer>();
    engine::Node* body = engine::Node::Create("Body", model);
    chartables::AddSpriteNode(body)->SetLocalPosition({0.0f, 0.0f, -0.001f});
    body->SetActive(false);
    auto* garment = PlaceRoot<BabyClothingItem>(root, kind, x, y);
    return garment;
  }

  itemtest::RemoveListener listener;
};

TEST_F(BabyClothingItemTest, DroppedOnABabysBodyItDressesTheBabyAndIsUsedUp) {
  BabyItem* baby = MakeBaby(2, X, FLOOR_Y);
  BabyClothingItem* romper = Romper(X + 4.0f, FLOOR_Y);
  const uint32_t index = romper->archiveData->index;

  DragTo(romper, X, FLOOR_Y + 0.5f);
  EXPECT_EQ(romper->state, State::Unfold);
  Up();
  StepFrames(2);

  EXPECT_EQ(baby->body->topsId, 3);
  EXPECT_EQ(chartest::ShownAt(baby, "Body/Tops/Sprite"), "babyTops3");
  EXPECT_EQ(listener.removed, std::vector<uint32_t>{index});
  // The romper the baby wore comes back below it.
  ASSERT_FALSE(scene::Scene::Instance().items.empty());
  EXPECT_EQ(scene::Scene::Instance().items.back()->itemData()->id, "romper_2");
}

TEST_F(BabyClothingItemTest, AnOrdinaryCharacterDoesNotWearIt) {
  characters::CharacterItem* ch = MakeCharacter(1, {}, X, FLOOR_Y);
  BabyClothingItem* romper = Romper(X + 4.0f, FLOOR_Y);

  DragTo(romper, X, FLOOR_Y + 0.5f);
  Up();
  StepSeconds(2.0f);

  EXPECT_EQ(ch->body->topsId, 1);
  EXPECT_TRUE(listener.removed.empty());
  EXPECT_EQ(romper->parentItem.Get(), nullptr);
  EXPECT_EQ(romper->state, State::Fold);
  EXPECT_TRUE(romper->icon->IsActiveSelf());
}

TEST_F(BabyClothingItemTest, OnAHangerItUnfoldsIntoTheTemplateFigureElseItFolds) {
  BabyClothingItem* romper = Romper(0.0f, FLOOR_Y);
  itemtest::ModelSpec spec;
  spec.children = {"Platform/Point"};
  BaseItem* hanger = Place(itemtest::MakeKind("coat_rack", [](scene::ItemData& k) { k.type = 3; }), 6.0f, FLOOR_Y, spec);
  // Even while worn-like or packed it stays on show: only a hanger decides.
  ASSERT_TRUE(hanger->AttachItem(romper, items::DepthType::Front, AttachType::PlacePoint, true));
  romper->GetNode()->SetActive(false);
  romper->ResetState();

  EXPECT_TRUE(romper->GetNode()->IsActiveSelf());
  EXPECT_EQ(romper->state, State::Unfold);
  EXPECT_FALSE(romper->icon->IsActiveSelf());
  EXPECT_TRUE(romper->body->IsActiveSelf());
  engine::Node* figure = romper->body->FindChild("Sprite");
  EXPECT_EQ(chartables::SpriteName(figure->GetComponent<engine::SpriteRenderer>()), "babyTops3");
  // The whole local position of the template, z included.
  EXPECT_NEAR(figure->GetLocalPosition().x, 0.03f, EPS);
  EXPECT_NEAR(figure->GetLocalPosition().y, 0.2f, EPS);
  EXPECT_NEAR(figure->GetLocalPosition().z, 0.0f, EPS);
  // The collider stays as the model gives it.
  EXPECT_NEAR(romper->coll->GetSize().x, 0.5f, EPS);

  hanger->ReleaseAttachItem(romper);
  romper->ResetState();
  EXPECT_EQ(romper->state, State::Fold);
  EXPECT_TRUE(romper->icon->IsActiveSelf());
}

TEST_F(BabyClothingItemTest, ItsRecordSavesIconZero) {
  BabyClothingItem* romper = Romper(0.0f, FLOOR_Y);
  nlohmann::ordered_json obj;
  romper->PackData(obj);
  ASSERT_TRUE(obj.contains("17"));
  EXPECT_EQ(obj["17"], 0);
}

}  // namespace
