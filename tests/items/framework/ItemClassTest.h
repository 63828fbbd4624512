#pragma once
// The fixture of an item class's tests, for every family: a minimal scene through the real
// engine (map 1 with its scene and distant layers, their "Item" nodes and depth roots, and a
// floor), the class added to a kind's model with named children (ModelSpec) and placed in
// the scene as the scene places its items, and touches and frames on the test clock (the
// finger of TouchTest). The scene itself can create kinds whose model a case registers with
// AddLoadedModel (CreateItem, ChangeItem).
#include <algorithm>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/DepthManager.h"
#include "core/ResourceLoader.h"
#include "core/consts/LayerConst.h"
#include "engine/Collider2D.h"
#include "engine/Node.h"
#include "engine/Prefab.h"
#include "items/framework/BaseItem.h"
#include "items/framework/DepthSystem.h"
#include "scene/Map.h"
#include "scene/MapData.h"
#include "scene/Scene.h"
#include "tests/items/framework/TouchTestSupport.h"

namespace itemtest {

// A ground surface under `parent`: a box `width` wide whose top edge is at `top`.
inline engine::BoxCollider2D* AddGround(engine::Node* parent, const std::string& name, float x, float top, float width) {
  engine::Node* node = engine::Node::Create(name, parent);
  node->SetLayer(core::LayerConst::GROUND);
  node->SetPosition({x, top - 0.5f, 0.0f});
  auto* box = node->AddComponent<engine::BoxCollider2D>();
  box->SetSize({width, 1.0f});
  return box;
}

// The prefab text of the model BuildModel makes for `spec`.
inline nlohmann::json ModelPrefab(const std::string& name, const ModelSpec& spec) {
  nlohmann::json root = {{"name", name}, {"children", nlohmann::json::array()}};
  if (!spec.model) return root;
  nlohmann::json model = {{"name", "Model"},
                          {"position", {spec.modelPosition.x, spec.modelPosition.y, spec.modelPosition.z}},
                          {"components", nlohmann::json::array()},
                          {"children", nlohmann::json::array()}};
  if (spec.sprite) model["components"].push_back({{"type", "SpriteRenderer"}});
  if (spec.collider) {
    model["components"].push_back(
        {{"type", "BoxCollider2D"}, {"fields", {{"size", {spec.colliderSize.x, spec.colliderSize.y}}}}});
  }
  for (const std::string& child : spec.children) {
    nlohmann::json* parent = &model;
    std::string rest = child;
    // "Platform/Point" makes the path.
    for (size_t step = 0; !rest.empty(); rest = step == std::string::npos ? std::string() : rest.substr(step + 1)) {
      step = rest.find('/');
      const std::string part = rest.substr(0, step);
      nlohmann::json& children = (*parent)["children"];
      if (!children.is_array()) children = nlohmann::json::array();
      auto found = std::find_if(children.begin(), children.end(),
                                [&](const nlohmann::json& c) { return c.value("name", "") == part; });
      if (found == children.end()) {
        children.push_back({{"name", part}});
        found = children.end() - 1;
      }
      parent = &*found;
    }
  }
  root["children"].push_back(model);
  return root;
}

// Registers `spec` as the loaded model `model`, as a map's loading leaves it, so that the
// scene can create kinds that use it.
inline bool AddLoadedModel(const std::string& model, const nlohmann::json& prefab) {
  auto loader = core::ResourceLoader::Create("prefabs/model/" + model, model + ".prefab");
  loader->resource = engine::Prefab::Parse(model, prefab);
  if (!loader->resource) return false;
  scene::Scene::Instance().modelLoaderDic[model] = loader;
  return true;
}
inline bool AddLoadedModel(const std::string& model, const ModelSpec& spec) {
  return AddLoadedModel(model, ModelPrefab(model, spec));
}

class ItemClassTest : public TouchTest {
 protected:
  // The floor's top.
  static constexpr float FLOOR_Y = -2.0f;
  static constexpr float FLOOR_WIDTH = 40.0f;
  static constexpr int32_t MAP_ID = 1;

  void SetUp() override {
    TouchTest::SetUp();
    scene::Scene& s = scene::Scene::Instance();
    s.mapData = std::make_shared<scene::MapData>(MAP_ID, 1.0f, 0.0f, 0.0f);
    s.map = std::make_unique<scene::Map>();
    s.map->mapId = MAP_ID;
    s.map->sceneLayer = layer;
    s.map->sceneLayerItem = engine::Node::Create("Item", layer);
    engine::Node* dist = engine::Node::Create("DistLayer");
    s.map->distLayer = dist;
    s.map->distLayerItem = engine::Node::Create("Item", dist);
    distRoot = std::make_unique<items::DepthSystem>(dist);
    core::DepthManager::Instance().Init(sceneRoot.get(), distRoot.get(), nullptr);
    floor = AddGround(layer, "Floor", 0.0f, FLOOR_Y, FLOOR_WIDTH);
  }
  void TearDown() override {
    scene::Scene& s = scene::Scene::Instance();
    s.items.clear();
    s.modelLoaderDic.clear();
    s.map.reset();
    s.mapData = nullptr;
    distRoot.reset();
    TouchTest::TearDown();
  }

  // An item of class T and `kind` at (x, y) under the scene layer's item node, in the
  // scene's item list and depth root.
  template <class T = items::BaseItem>
  T* Add(std::shared_ptr<scene::ItemData> kind, float x, float y, const ModelSpec& spec = {}) {
    T* item = Place<T>(std::move(kind), x, y, spec);
    item->GetNode()->SetParent(scene::Scene::Instance().map->sceneLayerItem.Get(), true);
    return item;
  }

  // A quick touch at the item's centre: down, up a frame later.
  void Tap(items::BaseItem* item) {
    const engine::Vector3 p = item->GetPosition();
    Down(item, p.x, p.y);
    Frames(1);
    Up();
  }

  // Frames of the test clock (1/60 s each) for that many seconds.
  void Seconds(float seconds) { Frames(static_cast<int32_t>(seconds * 60.0f + 0.5f)); }

  std::unique_ptr<items::DepthSystem> distRoot;
  engine::BoxCollider2D* floor = nullptr;
};

}  // namespace itemtest
