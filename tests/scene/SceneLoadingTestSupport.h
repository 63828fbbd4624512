#pragma once
// The fixture of the scene loading and item creation tests: a content folder with small map
// layouts, a storage box, the character resources, a few models (one carrying a physics
// body) and the four pooled effects; item kinds put straight into the scene model; an entry
// object for the loaders and a main camera.
//
// Map 1 (its scene layer off the origin in the layout, border at x 30): scene layer "desk01"
// at (2, 1) holding "cup01" ahead on its platform at (2, 2.2), "lamp01" at (6, 1); distant
// layer "sun01" at (10, 8); storage box "character1" of home map 2 at (3.5, 1.2).
// Map 2: "desk01", a kind whose model is missing ("ghost01") and "lamp01". Map 4: "desk01"
// and a kind whose effect is missing ("fx01"). Map 5: no items at all. Maps 3 and 6 have no
// layout. The estate car's cargo layout holds "mug01" at (1, 0.5) on the car.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ClientConfig.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "items/catalogue/ItemScriptTypeTable.h"
#include "items/framework/BaseItem.h"
#include "scene/ItemData.h"
#include "scene/Scene.h"
#include "scene/SceneModel.h"
#include "tests/core/LoaderTestSupport.h"

namespace loadingtest {

inline std::string ModelPrefab(const std::string& name, const std::string& sprite, const std::string& extraRoot,
                               const std::string& extraModel) {
  return R"({"name": ")" + name + R"(", )" + extraRoot + R"("children": [
    {"name": "Model", "position": [0, 0.5, 0], "components": [
      {"type": "SpriteRenderer", "fields": {"sprite": "StreamingAssets/assets/model/shapes/shapes/)" +
         sprite + R"("}},
      {"type": "BoxCollider2D", "fields": {"size": [1, 1]}}], "children": [)" +
         extraModel + R"(]}]})";
}

inline std::string EffectPrefab(const std::string& name) { return R"({"name": ")" + name + R"("})"; }

class LoadingFixture : public loadertest::TempContentFixture {
 protected:
  void SetUp() override {
    loadertest::TempContentFixture::SetUp();
    core::ClientConfig::SetShowLog(true);
    // The item classes, as the game gives them to the scene at start.
    catalogue::ItemScriptTypeTable::Install();
    engine::Node::Create("Main Camera")->AddComponent<engine::Camera>()->SetMain(true);
    scene::SceneModel& model = scene::SceneModel::Instance();
    model.itemConfig = {
        Kind("desk01", "desk_a", 0, [](scene::ItemData& k) { k.canPlaceTypes = {1}; }),
        Kind("cup01", "cup_a", 0, [](scene::ItemData& k) {
          k.canDrag = true;
          k.placeType = 1;
          k.scale = 0.5f;
        }),
        Kind("mug01", "cup_a", 0, [](scene::ItemData& k) { k.canDrag = true; }),
        Kind("lamp01", "lamp_a", 76, nullptr),
        Kind("sun01", "lamp_a", 5, nullptr),
        Kind("ghost01", "ghost_a", 0, nullptr),
        Kind("fx01", "cup_a", 0, [](scene::ItemData& k) { k.effect = "efc_missing"; }),
        Kind("bench01", "bench_a", 0, nullptr),
        Kind("elevator01", "lamp_a", 73, nullptr),
        Kind("estatecar01", "desk_a", 153, nullptr),
        Kind("character1", "kid_a", 1, [](scene::ItemData& k) { k.canDrag = true; }),
    };
  }

  static std::shared_ptr<scene::ItemData> Kind(const std::string& id, const std::string& modelName, int32_t scriptType,
                                               const std::function<void(scene::ItemData&)>& more) {
    auto kind = std::make_shared<scene::ItemData>();
    kind->id = id;
    kind->model = modelName;
    kind->scriptType = scriptType;
    kind->scale = 1.0f;
    kind->dirX = 1;
    if (more) more(*kind);
    return kind;
  }

  void BuildContent(loadertest::ContentFolder& folder) override {
    std::string index;
    auto add = [&](const std::string& dir, const std::string& file, const std::string& text) {
      index += dir + ">" + file + "\n";
      folder.File(dir + "/" + file, text);
    };
    const std::string scene1 = R"({"name": "Map1Root", "children": [
      {"name": "SceneLayer", "position": [0.5, 0, 0], "children": [
        {"name": "Item", "children": [
          {"name": "desk01", "position": [2, 1, 0], "children": [
            {"name": "cup01,ahead,1", "position": [0, 1.2, 0]}]},
          {"name": "lamp01", "position": [6, 1, 0]}]},
        {"name": "Border", "position": [30, 0, 0]},
        {"name": "Audio"},
        {"name": "Texture", "children": [{"name": "Front"}]}]},
      {"name": "DistLayer", "children": [{"name": "Item", "children": [
        {"name": "sun01", "position": [10, 8, 0]}]}]},
      {"name": "Ground"}]})";
    add("prefabs/map/map1", "map1.prefab", scene1);
    add("prefabs/map/map2", "map2.prefab", MapWith({"desk01", "ghost01", "lamp01"}));
    add("prefabs/map/map4", "map4.prefab", MapWith({"desk01", "fx01"}));
    add("prefabs/map/map5", "map5.prefab", MapWith({}));
    if (withStorageBox) add("prefabs/map/storagebox", "storagebox.prefab", R"({"name": "BoxRoot", "children": [
      {"name": "Floor", "children": [{"name": "Anchor", "children": [{"name": "Box", "children": [
        {"name": "Item", "children": [{"name": "character1,2,3.5,1.2", "position": [0, 2, 0]}]}]}]}]},
      {"name": "Btn", "children": [{"name": "Open"}]}]})");
    add("prefabs/map/estatecar", "estatecar.prefab", R"({"name": "Cargo", "children": [
      {"name": "mug01", "position": [1, 0.5, 0]}]})");
    if (withCharacterResources) {
      add("prefabs/model/characterresmodel", "characterresmodel.prefab", R"({"name": "CharacterResModel"})");
    }
    const std::string platform = R"({"name": "Platform", "position": [0, 0.5, 0], "components": [
      {"type": "BoxCollider2D", "fields": {"size": [1, 0.2]}}], "children": [{"name": "Point"}]})";
    add("prefabs/model/desk_a", "desk_a.prefab", ModelPrefab("desk_a", "desk", "", platform));
    add("prefabs/model/cup_a", "cup_a.prefab", ModelPrefab("cup_a", "cup", "", ""));
    add("prefabs/model/lamp_a", "lamp_a.prefab",
        ModelPrefab("lamp_a", "lamp", R"("components": [{"type": "Rigidbody2D"}], )", ""));
    add("prefabs/model/bench_a", "bench_a.prefab", ModelPrefab("bench_a", "desk", "", ""));
    add("prefabs/model/kid_a", "kid_a.prefab", ModelPrefab("kid_a", "cup", "", ""));
    for (const char* name : {"efc_water_wave", "efc_water_fall", "efc_explode_1", "efc_blink_1"}) {
      add(std::string("assets/effect/") + name, std::string(name) + ".prefab", EffectPrefab(name));
    }
    index += "assets/model/shapes>shapes.png\n";
    folder.Sheet("assets/model/shapes/shapes", {"desk", "cup", "lamp"});
    folder.Index(index);
  }

  // A layout whose scene layer holds these kinds, one unit apart.
  static std::string MapWith(const std::vector<std::string>& kinds) {
    std::string children;
    float x = 1.0f;
    for (const std::string& kind : kinds) {
      if (!children.empty()) children += ", ";
      children += R"({"name": ")" + kind + R"(", "position": [)" + std::to_string(x) + ", 1, 0]}";
      x += 1.0f;
    }
    return R"({"name": "Root", "children": [
      {"name": "SceneLayer", "children": [{"name": "Item", "children": [)" + children + R"(]},
        {"name": "Border", "position": [20, 0, 0]}]},
      {"name": "DistLayer", "children": [{"name": "Item"}]}]})";
  }

  scene::Scene& TheScene() { return scene::Scene::Instance(); }

  // Set in a case's constructor to leave that layout out of the content.
  bool withStorageBox = true;
  bool withCharacterResources = true;
  scene::SceneModel& Model() { return scene::SceneModel::Instance(); }

  // Starts loading map `id` and runs frames until the scene is running; false past the limit.
  bool LoadMap(int32_t id) {
    TheScene().InitMap(Model().GetMapData(id));
    return TheScene().IsGameStart() || FramesUntil([&] { return TheScene().IsGameStart(); }, 300) > 0;
  }

  // The live item of that kind, or null.
  items::BaseItem* ItemOfKind(const std::string& id) {
    for (const engine::Ref<items::BaseItem>& ref : TheScene().items) {
      items::BaseItem* item = ref.Get();
      if (item && item->itemData() && item->itemData()->id == id) return item;
    }
    return nullptr;
  }

  // Kind ids of the live items, in the scene's order.
  std::vector<std::string> LiveKinds() {
    std::vector<std::string> kinds;
    for (const engine::Ref<items::BaseItem>& ref : TheScene().items) {
      if (items::BaseItem* item = ref.Get()) kinds.push_back(item->itemData()->id);
    }
    return kinds;
  }
};

}  // namespace loadingtest
