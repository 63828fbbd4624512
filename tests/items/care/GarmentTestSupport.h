#pragma once
// Garments built through the real engine beside a character: the garment models as a map's
// loading leaves them (one for tops, one for trousers, with "Icon" and the "Body" figure),
// kinds of tops 1 and 2 and trousers 1 and 2, a floor, the change effects pooled, and the
// folded sprites "1" and "2".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AtlasData.h"
#include "core/ResourceLoader.h"
#include "core/SpriteAssets.h"
#include "core/consts/LayerConst.h"
#include "engine/Collider2D.h"
#include "engine/Prefab.h"
#include "items/care/ClothingItem.h"
#include "items/catalogue/ItemScriptTypeTable.h"
#include "scene/Scene.h"
#include "scene/SceneModel.h"
#include "tests/characters/CharacterTestSupport.h"
#include "tests/items/framework/ItemClassTest.h"

namespace garmenttest {

inline constexpr int32_t CLOTHING_SCRIPT = 14;
inline constexpr int32_t TOPS_TYPE = 4;
inline constexpr int32_t PANTS_TYPE = 5;

// A node description with a "Sprite" child.
inline nlohmann::json Renderer() {
  nlohmann::json renderer = nlohmann::json::object();
  renderer["type"] = "SpriteRenderer";
  return renderer;
}

inline nlohmann::json Piece(const std::string& name, nlohmann::json children = nlohmann::json::array()) {
  nlohmann::json sprite = nlohmann::json::object();
  sprite["name"] = "Sprite";
  sprite["components"] = nlohmann::json::array({Renderer()});
  children.push_back(sprite);
  nlohmann::json node = nlohmann::json::object();
  node["name"] = name;
  node["children"] = children;
  return node;
}

// The garment model: Model (folded collider) / Icon and the inactive Body figure.
inline nlohmann::json GarmentPrefab(const std::string& name, bool tops) {
  nlohmann::json figure = nlohmann::json::array();
  using Json = nlohmann::json;
  if (tops) {
    figure.push_back(Piece("Tops", Json::array({Piece("Back"), Piece("Icon")})));
    for (const char* side : {"LeftHand", "RightHand"}) {
      Json lower = Piece("LowerArm", Json::array({Piece("Clothing")}));
      Json upper = Piece("UpperArm", Json::array({Piece("Clothing"), lower}));
      figure.push_back({{"name", side}, {"children", Json::array({upper})}});
    }
  } else {
    figure.push_back(Piece("Pants", Json::array({Piece("Back")})));
    for (const char* side : {"LeftLeg", "RightLeg"}) {
      Json lower = Piece("LowerLeg", Json::array({Piece("Clothing")}));
      Json upper = Piece("UpperLeg", Json::array({Piece("Clothing"), lower}));
      figure.push_back({{"name", side}, {"children", Json::array({upper})}});
    }
  }
  const nlohmann::json collider = {
      {"type", "BoxCollider2D"},
      {"fields", {{"size", tops ? Json::array({0.57, 0.426}) : Json::array({0.58, 0.38})},
                  {"offset", Json::array({0, tops ? 0.21 : 0.19})}}}};
  nlohmann::json icon = nlohmann::json::object();
  icon["name"] = "Icon";
  icon["components"] = Json::array({Renderer()});
  nlohmann::json body = {{"name", "Body"}, {"active", false}, {"children", figure}};
  nlohmann::json model = {{"name", "Model"},
                          {"components", nlohmann::json::array({collider})},
                          {"children", nlohmann::json::array({icon, body})}};
  nlohmann::json root = {{"name", name}, {"children", nlohmann::json::array({model})}};
  return root;
}

// A garment kind: a top of tops id `id` (icon id `id`) or trousers of pants id `id`.
inline std::shared_ptr<scene::ItemData> GarmentKind(const std::string& kindId, bool tops, int32_t id,
                                                    const std::string& params = "") {
  return itemtest::MakeKind(kindId, [&](scene::ItemData& k) {
    k.type = tops ? TOPS_TYPE : PANTS_TYPE;
    k.scriptType = CLOTHING_SCRIPT;
    k.model = tops ? "garment_tops" : "garment_pants";
    k.canDrag = true;
    k.scriptParams = params;
    if (tops) {
      k.topsId = id;
      k.topsIconId = id;
    } else {
      k.pantsId = id;
    }
  });
}

class GarmentTest : public chartest::CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    // Garments the scene makes get their class from the catalogue, as in the game.
    catalogue::ItemScriptTypeTable::Install();
    PoolChangeEffects();
    scene::SceneModel& sceneModel = scene::SceneModel::Instance();
    for (int32_t id : {1, 2}) {
      const std::string n = std::to_string(id);
      sceneModel.itemConfig.push_back(Kind("tshirt_" + n, true, id));
      sceneModel.itemConfig.push_back(Kind("trousers_" + n, false, id));
      chartables::AddSprite(foldSprites, n, texture, 40.0f, 30.0f);
    }
    ASSERT_TRUE(itemtest::AddLoadedModel("garment_tops", GarmentPrefab("garment_tops", true)));
    ASSERT_TRUE(itemtest::AddLoadedModel("garment_pants", GarmentPrefab("garment_pants", false)));
    itemtest::AddGround(layer, "Floor", 0.0f, FLOOR_Y, 40.0f);
  }

  void TearDown() override {
    scene::Scene::Instance().modelLoaderDic.clear();
    CharacterTest::TearDown();
  }

  static std::shared_ptr<scene::ItemData> Kind(const std::string& kindId, bool tops, int32_t id,
                                               const std::string& params = "") {
    return GarmentKind(kindId, tops, id, params);
  }

  // A garment of `kind` at (x, y) on the scene layer, known to the scene, its folded
  // sprites on its own node.
  items::care::ClothingItem* Garment(std::shared_ptr<scene::ItemData> kind, float x, float y,
                                     std::shared_ptr<scene::ItemArchiveData> data = nullptr) {
    auto prefab = std::dynamic_pointer_cast<engine::Prefab>(
        scene::Scene::Instance().modelLoaderDic[kind->model]->resource);
    engine::Node* root = prefab->Instantiate(layer);
    root->AddComponent<core::SpriteAssets>()->data = foldSprites;
    auto* garment = PlaceRoot<items::care::ClothingItem>(root, kind, x, y, std::move(data));
    return garment;
  }

  items::care::ClothingItem* Garment(const std::string& kindId, float x, float y) {
    return Garment(scene::SceneModel::Instance().GetItemData(kindId), x, y);
  }

  // The live garments of a kind, in the scene's order.
  static std::vector<items::care::ClothingItem*> LiveOfKind(const std::string& id) {
    std::vector<items::care::ClothingItem*> out;
    for (const engine::Ref<items::BaseItem>& ref : scene::Scene::Instance().items) {
      items::BaseItem* item = ref.Get();
      if (!item || item->IsDestroyPending() || !item->itemData() || item->itemData()->id != id) continue;
      if (auto* garment = dynamic_cast<items::care::ClothingItem*>(item)) out.push_back(garment);
    }
    return out;
  }

  // The name of the sprite at a path below the garment's "Body".
  static std::string FigureShows(const items::care::ClothingItem* garment, const std::string& path) {
    return chartables::SpriteName(chartables::Renderer(garment->body.Get(), path));
  }

  static constexpr float FLOOR_Y = -2.0f;
  std::shared_ptr<core::AtlasData> foldSprites;
};

}  // namespace garmenttest
