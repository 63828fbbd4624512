#include "scene/Scene.h"

#include <algorithm>
#include <string>

#include "core/CameraManager.h"
#include "core/LightManager.h"
#include "core/Trace.h"
#include "items/framework/BaseItem.h"
#include "items/framework/DepthSystem.h"
#include "scene/ItemArchiveData.h"
#include "scene/Map.h"
#include "scene/SceneController.h"
#include "scene/SceneModel.h"
#include "scene/StorageBox.h"

namespace scene {

Scene::Scene() = default;
Scene::~Scene() = default;

// InitMap, InitData and ClearScene: SceneLoading.cpp.

void Scene::StopGame() { isGameStart = false; }

void Scene::SaveMapArchive() {
  if (!isGameStart || items.empty()) return;
  SceneModel& model = SceneModel::Instance();
  const float cameraX = core::CameraManager::Instance().GetPosition().x;
  model.SaveArchiveData(GetMapId(), items, cameraX, model.maxItemIndex, unbuiltRecords);
}

int32_t Scene::GetMapId() const { return mapData ? mapData->id : 0; }

// ReleaseAllTouch: SceneTouch.cpp.

// RemoveItemByIndex: SceneItems.cpp.

void Scene::OpenLamp(uint32_t index, float val) {
  openLamps[index] = val;
  UpdateLight();
}

void Scene::CloseLamp(uint32_t index) {
  if (openLamps.erase(index) == 0) return;
  UpdateLight();
}

void Scene::UpdateLight() {
  lampLight = 0.0f;
  for (const auto& [index, amount] : openLamps) lampLight += amount;
  ResetLight();
}

void Scene::ResetLight() {
  const float basic = mapData ? mapData->basicLight : 0.0f;
  const float sun = mapData ? mapData->sunLight : 0.0f;
  core::LightManager::Instance().SetSceneLight(lampLight + basic + sunPercent * sun);
}

void Scene::ChangeSunLight(float percent) {
  sunPercent = percent;
  ResetLight();
}

// The sun's state changes nothing in the scene itself.
void Scene::ChangeSunState(bool isSun) {}

// The storage box follows the camera once it exists.
void Scene::OnCameraChange(float percent) {}

// Update, LateUpdate: SceneTouch.cpp.

}  // namespace scene
