#pragma once
// A baby built through the real engine: the character resource model's baby clothing
// templates for tops 2 and 3 (a node whose "Sprite" child shows "babyTops<id>" at
// (0.01 id, 0.2)), a floor, the change effects pooled, the baby kind "baby1" (script type 123,
// look 1) and its model: a 1 x 1 collider above its origin with the character's torso, head
// and face.
#include <gtest/gtest.h>

#include <string>

#include "characters/BabyItem.h"
#include "core/AssetBundleManager.h"
#include "engine/Collider2D.h"
#include "engine/Rigidbody2D.h"
#include "scene/Scene.h"
#include "scene/SceneModel.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/items/framework/ItemClassTest.h"

namespace babytest {

inline constexpr int32_t BABY_SCRIPT = 123;
inline constexpr int32_t BABY_CLOTHING_SCRIPT = 163;
inline constexpr float FLOOR_Y = -2.0f;

class BabyTest : public chartest::CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    PoolChangeEffects();
    itemtest::AddGround(layer, "Floor", 0.0f, FLOOR_Y, 40.0f);
    // The character resource model's baby clothing templates for tops 2 and 3, each a node
    // whose "Sprite" child shows the top at its offset.
    engine::Node* res = engine::Node::Create("CharacterResModel");
    engine::Node* clothing = engine::Node::Create("BabyClothing", engine::Node::Create("Body", engine::Node::Create("Model", res)));
    for (int32_t id : {2, 3}) {
      engine::Node* piece = chartables::AddSpriteNode(engine::Node::Create(std::to_string(id), clothing));
      piece->SetLocalPosition({0.01f * static_cast<float>(id), 0.2f, 0.0f});
      piece->GetComponent<engine::SpriteRenderer>()->SetSprite(chartables::MakeSprite("babyTops" + std::to_string(id)));
    }
    core::AssetBundleManager::Instance().characterResModel = res;
    scene::SceneModel::Instance().itemConfig.push_back(itemtest::MakeKind("romper_2", [](scene::ItemData& k) {
      k.scriptType = BABY_CLOTHING_SCRIPT;
      k.model = "romper";
      k.topsId = 2;
      k.canDrag = true;
    }));
    itemtest::ModelSpec romper;
    romper.sprite = false;
    ASSERT_TRUE(itemtest::AddLoadedModel("romper", romper));
  }
  void TearDown() override {
    core::AssetBundleManager::Instance().characterResModel = nullptr;
    scene::Scene::Instance().modelLoaderDic.clear();
    CharacterTest::TearDown();
  }

  // A baby wearing tops `topsId` standing at (x, y): a 1 x 1 model collider above its origin,
  // the torso, head and face of the character tree.
  characters::BabyItem* MakeBaby(int32_t topsId, float x, float y) {
    auto kind = itemtest::MakeKind("baby1", [&](scene::ItemData& k) {
      k.scriptType = BABY_SCRIPT;
      k.canDrag = true;
      k.topsId = topsId;
      k.headId = 1;
      k.bodyId = 1;
      k.browId = k.eyeId = k.noseId = k.mouthId = 1;
      k.bodyColor = BODY_COLOR_1;
    });
    engine::Node* root = engine::Node::Create("baby1", layer);
    engine::Node* model = engine::Node::Create("Model", root);
    model->SetLocalPosition({0.0f, 0.5f, 0.0f});
    model->AddComponent<engine::BoxCollider2D>();
    engine::Node* body = chartables::AddTorso(model, 0.8f, 0.0f);
    body->FindChild("Sprite")->GetComponent<engine::SpriteRenderer>()->SetSprite(chartables::MakeSprite("babyBody"));
    auto* baby = PlaceRoot<characters::BabyItem>(root, kind, x, y);
    return baby;
  }

};

}  // namespace babytest
