#pragma once
// The torso, head, face and hair nodes as the character's model holds them, built through
// the real engine, with the character sprite lists and the body and clothing tables filled
// in by each case.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"
#include "scene/BodyData.h"
#include "scene/PantsData.h"
#include "scene/SceneModel.h"
#include "scene/TopsData.h"
#include "tests/characters/CharacterTablesSupport.h"
#include "tests/items/framework/ItemTestSupport.h"

namespace partstest {

using Atlas = chartables::Atlas;
using chartables::AddPart;
using chartables::AddSpriteNode;
using chartables::Renderer;

// The name of the sprite a renderer shows; "" for none.
inline std::string Shown(const engine::SpriteRenderer* renderer) { return chartables::SpriteName(renderer); }

inline void ExpectLocal(const engine::Node* node, float x, float y, float z, const std::string& what = "") {
  ASSERT_NE(node, nullptr) << what;
  engine::Vector3 p = node->GetLocalPosition();
  EXPECT_FLOAT_EQ(p.x, x) << what;
  EXPECT_FLOAT_EQ(p.y, y) << what;
  EXPECT_FLOAT_EQ(p.z, z) << what;
}

class PartsTest : public itemtest::ItemTest {
 protected:
  void SetUp() override {
    itemtest::ItemTest::SetUp();
    texture = engine::Texture::Create(100, 100);
    model = BuildModel();
    body = model->FindChild("Body");
    head = body->FindChild("Head");
    face = head->FindChild("Face");
  }

  // Character / Model / the torso as chartables::AddTorso builds it (head at y 1.9).
  engine::Node* BuildModel() {
    engine::Node* root = engine::Node::Create("Character", layer);
    engine::Node* modelNode = engine::Node::Create("Model", root);
    chartables::AddTorso(modelNode, 1.9f, 0.0f);
    return modelNode;
  }

  // A sprite of the given size in texture pixels (100 pixels per unit) in one of the
  // character sprite lists.
  std::shared_ptr<engine::Sprite> AddSpriteTo(Atlas atlas, const std::string& name, float width = 20.0f,
                                              float height = 20.0f) {
    return chartables::AddSprite(chartables::AtlasList(atlas), name, texture, width, height);
  }

  // A body-table row whose sprite ("spr_" and the row's id) is in the given list.
  const scene::BodyData* AddBodyRow(Atlas atlas, const std::string& id, int32_t typeId, float x = 0.0f,
                                    float y = 0.0f, float spriteHeight = 20.0f) {
    return chartables::AddBodyRow(chartables::AtlasList(atlas), id, typeId, "spr_" + id, x, y, texture,
                                  spriteHeight);
  }

  std::shared_ptr<engine::Texture> texture;
  engine::Node* model = nullptr;
  engine::Node* body = nullptr;
  engine::Node* head = nullptr;
  engine::Node* face = nullptr;
};

}  // namespace partstest
