#pragma once
// Beauty machines and tools beside real characters: the character tables (with face rows for
// ids 1 to 5), the change effects pooled, a floor, and helpers that build a machine's model
// with panel buttons (a box collider each, "Down" and "Up" children) and press them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "characters/CharacterItem.h"
#include "core/AssetBundleManager.h"
#include "engine/Collider2D.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "scene/BodyData.h"
#include "scene/ItemArchiveData.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/items/framework/ItemBaseTestSupport.h"

namespace beautytest {

inline constexpr float FLOOR_Y = -2.0f;

class BeautyTest : public chartest::CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    PoolChangeEffects();
    itemtest::AddGround(layer, "Floor", 0.0f, FLOOR_Y, 40.0f);
    using BD = scene::BodyData;
    core::AssetBundleManager& assets = core::AssetBundleManager::Instance();
    for (int32_t id = 3; id <= 5; ++id) {
      for (const std::string* word :
           {&BD::PARM_BROW, &BD::PARM_EYE, &BD::PARM_NOSE, &BD::PARM_MOUTH, &BD::PARM_FEATURE}) {
        AddBodyRow(assets.faceSprites, *word + std::to_string(id), id, 0.01f * static_cast<float>(id), 0.02f);
      }
    }
  }
  void TearDown() override {
    core::AssetBundleManager::Instance().characterResModel = nullptr;
    CharacterTest::TearDown();
  }

  // A panel button `name` at local (x, y) of `row`: a box collider, "Down" and "Up".
  static engine::Node* AddButton(engine::Node* row, const std::string& name, float x, float y) {
    engine::Node* button = engine::Node::Create(name, row);
    button->SetLocalPosition({x, y, 0.0f});
    button->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 0.4f});
    engine::Node::Create("Down", button)->SetActive(false);
    engine::Node::Create("Up", button);
    return button;
  }

  // A node at `path` below `parent` (made as needed), with a "Sprite" child when asked.
  static engine::Node* AddPath(engine::Node* parent, const std::string& path, bool sprite = false) {
    engine::Node* node = parent;
    std::string rest = path;
    while (!rest.empty()) {
      const size_t cut = rest.find('/');
      const std::string part = rest.substr(0, cut);
      engine::Node* next = node->FindChild(part);
      node = next ? next : engine::Node::Create(part, node);
      rest = cut == std::string::npos ? std::string() : rest.substr(cut + 1);
    }
    if (sprite && !node->FindChild("Sprite")) chartables::AddSpriteNode(node);
    return node;
  }

  // An item of class T and `kind` on a model that `build` fills, at (x, y); `edit` changes
  // its record before Init.
  template <class T>
  T* Machine(std::shared_ptr<scene::ItemData> kind, float x, float y, const std::function<void(engine::Node*)>& build,
             const std::function<void(scene::ItemArchiveData&)>& edit = {}) {
    engine::Node* root = engine::Node::Create(kind->id, layer);
    root->SetLocalPosition({x, y, 0.0f});
    engine::Node* model = engine::Node::Create("Model", root);
    model->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 1.0f});
    if (build) build(model);
    auto data = items::BaseItem::CreateBasicData(kind, 0, x, y, false);
    if (edit) edit(*data);
    return PlaceRoot<T>(root, kind, x, y, data);
  }

  // A touch that starts on `item` at the world place of `node` and ends a frame later.
  void Press(items::BaseItem* item, engine::Node* node) {
    const engine::Vector3 p = node->GetPosition();
    Down(item, p.x, p.y);
    Frames(1);
    Up();
  }

  // A character of look 1 (with `edit` on its record) at (x, y).
  characters::CharacterItem* Customer(float x, float y, const std::function<void(scene::ItemArchiveData&)>& edit = {}) {
    return MakeCharacter(1, edit, x, y);
  }

  static bool Touchable(const items::BaseItem* item) { return item->coll && item->coll->IsEnabled(); }
};

}  // namespace beautytest
