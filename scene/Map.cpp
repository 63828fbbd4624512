/*
 * Loads a map's layout through a resource loader and keeps references to the nodes the scene
 * needs. Init drops the previous layout, then one of the two handlers ends the load: success
 * instantiates the prefab and resolves its nodes, failure logs. Both release the loader and fire
 * an event. Set mapId before Init, because the prefab path and the error texts are built from it.
 */
#include "scene/Map.h"

#include <string>

#include "core/GameEvent.h"
#include "core/ResourceLoader.h"
#include "core/Trace.h"
#include "engine/Prefab.h"

namespace scene {

namespace {

// The named child, or an empty stand-in with an error: items still find their parent in a
// layout that lacks the node.
engine::Node* RequireChild(engine::Node* parent, const std::string& name, int32_t mapId) {
  if (engine::Node* found = parent->FindChild(name)) return found;
  core::Trace::LogError("地图" + std::to_string(mapId) + "缺少节点：" + parent->GetName() + "/" + name);
  return engine::Node::Create(name, parent);
}

}  // namespace

Map::Map() = default;

Map::~Map() {
  if (loader) loader->Destroy();
}

void Map::Init() {
  ClearMap();
  const std::string id = std::to_string(mapId);
  loader = core::ResourceLoader::Create("prefabs/map/map" + id, "Map" + id + ".prefab");
  loader->Bind(core::LoadEvent::LOAD_COMPLETE, core::MakeHandler(this, &Map::OnResourceLoadComplete));
  loader->Bind(core::LoadEvent::LOAD_ERROR, core::MakeHandler(this, &Map::OnResourceLoadError));
  // The loader may report at once, and the handlers drop it.
  std::shared_ptr<core::ResourceLoader> held = loader;
  held->Load();
}

void Map::OnResourceLoadComplete(const core::BaseEvent& evt) {
  auto* done = evt.SenderAs<core::ResourceLoader>();
  std::shared_ptr<engine::Prefab> prefab = done ? done->GetResource<engine::Prefab>() : nullptr;
  engine::Node* root = prefab ? prefab->Instantiate() : nullptr;
  if (!root) {
    // A load that yields no usable prefab ends as an error too, with map still null.
    OnResourceLoadError(evt);
    return;
  }
  root->SetName("Map");
  root->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
  map = root;

  engine::Node* scene = RequireChild(root, "SceneLayer", mapId);
  sceneLayer = scene;
  scene->SetPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
  sceneLayerItem = RequireChild(scene, "Item", mapId);
  engine::Node* border = RequireChild(scene, "Border", mapId);
  // World x, so it is read after the layer moves to the origin: with an unscaled layer, a Border
  // at local x 12 gives 12, without the layer's old offset.
  sceneLayerBorder = border->GetPosition().x;
  // Audio, Texture, Front and Ground are optional: a missing one leaves its field null without a
  // log.
  sceneLayerAudio = scene->FindChild("Audio");
  if (engine::Node* texture = scene->FindChild("Texture")) {
    texture->SetPosition(engine::Vector3(0.0f, 0.0f, 5.0f));
    if (engine::Node* front = texture->FindChild("Front")) {
      // Set after the parent: moving Texture to z 5 later would carry Front along with it.
      front->SetPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
      sceneLyaerFront = front;
    }
  }
  engine::Node* dist = RequireChild(root, "DistLayer", mapId);
  distLayer = dist;
  distLayerItem = RequireChild(dist, "Item", mapId);
  groundTrans = root->FindChild("Ground");

  // The loader goes before the event fires, so a listener that calls Init again does not lose its
  // new loader here.
  if (loader) loader->Destroy();
  loader.reset();
  Fire(core::BaseEvent(core::LoadEvent::LOAD_COMPLETE));
}

void Map::OnResourceLoadError(const core::BaseEvent& /*evt*/) {
  core::Trace::LogError("地图布局加载失败：prefabs/map/map" + std::to_string(mapId));
  if (loader) loader->Destroy();
  loader.reset();
  Fire(core::BaseEvent(core::LoadEvent::LOAD_ERROR));
}

void Map::UpdateLayerPosition(float /*percent*/) {}

void Map::ClearMap() {
  if (loader) loader->Destroy();
  loader.reset();
  // The child nodes go with the root, so their references are just cleared.
  if (engine::Node* root = map.Get()) engine::Object::Destroy(root);
  map = nullptr;
  sceneLayer = nullptr;
  sceneLayerItem = nullptr;
  sceneLayerAudio = nullptr;
  sceneLyaerFront = nullptr;
  distLayer = nullptr;
  distLayerItem = nullptr;
  groundTrans = nullptr;
  sceneLayerBorder = 0.0f;
}

}  // namespace scene
