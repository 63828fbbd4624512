#pragma once
// Small items for the item base's tests: a root with a "Model" child (sprite and box
// collider) and whichever named children a case asks for, built through the real engine.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ClientConfig.h"
#include "core/consts/PathConst.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Node.h"
#include "engine/Pool.h"
#include "engine/SpriteRenderer.h"
#include "items/framework/BaseItem.h"
#include "scene/ItemArchiveData.h"
#include "scene/ItemData.h"
#include "tests/core/CoreTest.h"

namespace itemtest {

inline std::shared_ptr<scene::ItemData> MakeKind(const std::string& id,
                                                 const std::function<void(scene::ItemData&)>& edit = {}) {
  auto kind = std::make_shared<scene::ItemData>();
  kind->id = id;
  kind->scale = 1.0f;
  kind->dirX = 1;
  if (edit) edit(*kind);
  return kind;
}

struct ModelSpec {
  bool model = true;
  bool collider = true;
  engine::Vector2 colliderSize{1.0f, 1.0f};
  engine::Vector3 modelPosition{0.0f, 0.5f, 0.0f};
  // Further children of "Model", by name ("Front", "SitPoint", "Platform", ...).
  std::vector<std::string> children;
  // A sprite renderer on "Model".
  bool sprite = true;
};

class ItemTest : public coretest::CoreEngineTest {
 protected:
  void SetUp() override {
    coretest::CoreEngineTest::SetUp();
    core::ClientConfig::SetShowLog(true);
    layer = engine::Node::Create("SceneLayer");
  }
  void TearDown() override {
    core::ClientConfig::ResetDefaults();
    coretest::CoreEngineTest::TearDown();
  }

  // The item's root and model, not yet set up.
  engine::Node* BuildModel(const std::string& name, const ModelSpec& spec) {
    engine::Node* root = engine::Node::Create(name, layer);
    if (!spec.model) return root;
    engine::Node* model = engine::Node::Create("Model", root);
    model->SetLocalPosition(spec.modelPosition);
    if (spec.sprite) model->AddComponent<engine::SpriteRenderer>();
    if (spec.collider) model->AddComponent<engine::BoxCollider2D>()->SetSize(spec.colliderSize);
    for (const std::string& child : spec.children) {
      engine::Node* parent = model;
      std::string rest = child;
      // "Platform/Point" makes the path.
      for (size_t slash; (slash = rest.find('/')) != std::string::npos; rest = rest.substr(slash + 1)) {
        std::string step = rest.substr(0, slash);
        engine::Node* existing = parent->FindChild(step);
        parent = existing ? existing : engine::Node::Create(step, parent);
      }
      if (!parent->FindChild(rest)) engine::Node::Create(rest, parent);
    }
    return root;
  }

  template <class T = items::BaseItem>
  T* MakeItem(std::shared_ptr<scene::ItemData> kind, const ModelSpec& spec = {}, uint32_t index = 1001,
              int32_t mapId = 1) {
    engine::Node* root = BuildModel(kind->id, spec);
    T* item = root->AddComponent<T>();
    auto data = items::BaseItem::CreateBasicData(kind, 0, 0.0f, 0.0f, false);
    data->index = index;
    data->mapId = mapId;
    item->Init(data);
    return item;
  }

  engine::Node* MakeMainCamera() {
    engine::Node* cam = engine::Node::Create("Main Camera");
    cam->AddComponent<engine::Camera>()->SetMain(true);
    return cam;
  }

  engine::Node* layer = nullptr;
  coretest::LogCapture log;
};

// World positions of the pooled effect's instances now on show.
inline std::vector<engine::Vector3> EffectsShown(const std::string& name) {
  std::vector<engine::Vector3> out;
  engine::Node* pool = engine::Pool::GetPoolNode(core::PathConst::EFFECT + name);
  if (!pool) return out;
  for (engine::Node* child : pool->GetChildren()) {
    if (child->IsActiveInHierarchy()) out.push_back(child->GetPosition());
  }
  return out;
}

}  // namespace itemtest
