#pragma once
// The playing field: one map at a time with its items. What exists so far is what the scene
// controller and the items' packing need; loading a map, creating items and touch handling
// come later and are marked where they will go.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "core/Trackable.h"
#include "engine/Object.h"
#include "scene/MapData.h"

namespace items {
class BaseItem;
}

namespace scene {

class SceneController;
class SceneModel;

class Scene : public core::Singleton<Scene> {
 public:
  ~Scene() override;

  // Starts loading map `data`. Loading is not built yet: it logs so, remembers the map and
  // reports the scene ready, so the curtain in front of it fades out.
  void InitMap(std::shared_ptr<MapData> data);
  // Resets the per-map state (touch, light, items list).
  void InitData();
  // Destroys every item and forgets the map.
  void ClearScene();
  // The scene stops taking frames and touches.
  void StopGame();
  bool IsGameStart() const { return isGameStart; }

  // Packs every item into the model's archive when a map is running and has items.
  void SaveMapArchive();
  // The current map's id, or 0 when no map is loaded.
  int32_t GetMapId() const;

  // Every finger's drag or press ends as a release.
  void ReleaseAllTouch();
  // Destroys the live item with this archive index and drops it from `items`.
  void RemoveItemByIndex(uint32_t index, bool removeRelationship);

  // ---- light and camera ----
  void OpenLamp(uint32_t index, float val);
  void CloseLamp(uint32_t index);
  void UpdateLight();
  void ResetLight();
  void ChangeSunLight(float percent);
  void ChangeSunState(bool isSun);
  void OnCameraChange(float percent);

  // Per-frame steps forwarded by the controller.
  void Update();
  void LateUpdate();

  // ---- state ----
  core::WeakRef<SceneController> clr;
  std::shared_ptr<MapData> mapData;
  // Every live item of the scene, in creation order.
  std::vector<engine::Ref<items::BaseItem>> items;
  // Touches are processed.
  bool canTouch = false;
  // The scene is loaded and running.
  bool isGameStart = false;
  float sunPercent = 0.0f;
  float lampLight = 0.0f;
  // Open lamps by item index, with their light amount.
  std::unordered_map<uint32_t, float> openLamps;

 private:
  friend class core::Singleton<Scene>;
  Scene();
};

}  // namespace scene
