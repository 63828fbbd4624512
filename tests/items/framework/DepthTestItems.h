#pragma once
// Real items for the depth and trigger tests: an item root with a "Model" child (and, when
// asked, the "Front" and "Back" masks), a BaseItem initialised with a record at a height,
// and a headless 16 x 16 target whose main camera sees two by two world units.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/Graphics.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"
#include "items/framework/BaseItem.h"
#include "items/framework/DepthSystem.h"
#include "scene/ItemArchiveData.h"
#include "tests/core/CoreTest.h"

namespace itemtest {

struct Masks {
  bool front = false;
  bool back = false;
};

inline items::BaseItem* MakeItem(const std::string& name, float y, Masks masks = {}, engine::Node* parent = nullptr) {
  engine::Node* root = engine::Node::Create(name, parent);
  engine::Node* model = engine::Node::Create("Model", root);
  if (masks.front) engine::Node::Create("Front", model);
  if (masks.back) engine::Node::Create("Back", model);
  auto* item = root->AddComponent<items::BaseItem>();
  auto data = std::make_shared<scene::ItemArchiveData>();
  data->y = y;
  item->Init(data);
  return item;
}

// Hangs `child` under `parent`'s model and attaches it on that side; the attach types used
// here leave the node where the caller put it.
inline void Attach(items::BaseItem* parent, items::BaseItem* child, core::DepthType side,
                   items::BaseItem::AttachType type = items::BaseItem::AttachType::Wear) {
  child->GetNode()->SetParent(parent->model.Get(), false);
  ASSERT_TRUE(parent->AttachItem(child, side, type, false));
}

inline float WorldZ(const engine::Node* node) { return node->GetPosition().z; }

class ItemEngineTest : public coretest::CoreEngineTest {
 protected:
  void SetUp() override {
    coretest::CoreEngineTest::SetUp();
    graphics = &eng->GetSystem<engine::GraphicsSystem>();
    ASSERT_TRUE(graphics->InitHeadless(16, 16));
    engine::Node* cameraNode = engine::Node::Create("Main Camera");
    cameraNode->SetPosition({0.0f, 0.0f, -10.0f});
    camera = cameraNode->AddComponent<engine::Camera>();
    camera->SetMain(true);
    camera->SetOrthographicSize(1.0f);
    camera->SetBackgroundColor(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
  }

  // A solid sprite that covers the whole view.
  static engine::SpriteRenderer* Paint(engine::Node* node, engine::Color32 color) {
    auto texture = engine::Texture::Create(4, 4);
    texture->Fill(color);
    texture->Apply();
    auto* renderer = node->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(engine::Sprite::Create(texture, engine::Rect(0, 0, 4, 4), {0.5f, 0.5f}, 2.0f));
    return renderer;
  }

  // Draws a frame and reads the centre pixel.
  engine::Color32 CentrePixel() {
    Frames(1);
    return graphics->ReadPixels().GetPixel(8, 8);
  }

  engine::GraphicsSystem* graphics = nullptr;
  engine::Camera* camera = nullptr;
};

}  // namespace itemtest
