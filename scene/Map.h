#pragma once
// The layout of one map: loaded from "prefabs/map/map<id>", instantiated as the root "Map",
// with its scene layer (default items, right border, audio, background and its front part),
// its distant layer (default items) and its ground. Fires "load.load_complete" on itself when
// the layout is in, or "load.load_error" when it cannot be loaded.
#include <cstdint>
#include <memory>

#include "core/BaseEvent.h"
#include "core/EventObject.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace core {
class ResourceLoader;
}

namespace scene {

class Map : public core::EventObject {
 public:
  Map();
  ~Map() override;

  // Starts loading the layout of map `mapId`.
  void Init() override;
  void OnResourceLoadComplete(const core::BaseEvent& evt);
  void OnResourceLoadError(const core::BaseEvent& evt);
  // The layers do not move with the camera.
  void UpdateLayerPosition(float percent);
  // Destroys the layout and stops a load in progress.
  void ClearMap();

  int32_t mapId = 0;
  engine::Ref<engine::Node> map;
  engine::Ref<engine::Node> sceneLayer;
  // "SceneLayer/Item": the default items of the scene layer, and the parent of its items.
  engine::Ref<engine::Node> sceneLayerItem;
  engine::Ref<engine::Node> sceneLayerAudio;
  engine::Ref<engine::Node> sceneLyaerFront;
  // World x of the right edge of the playing area.
  float sceneLayerBorder = 0.0f;
  engine::Ref<engine::Node> distLayer;
  engine::Ref<engine::Node> distLayerItem;
  engine::Ref<engine::Node> groundTrans;

 private:
  std::shared_ptr<core::ResourceLoader> loader;
};

}  // namespace scene
