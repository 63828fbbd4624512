#include "scene/Scene.h"

#include <algorithm>
#include <string>

#include "core/CameraManager.h"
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

// GetMapId: SceneServices.cpp.

// ReleaseAllTouch: SceneTouch.cpp.

// RemoveItemByIndex: SceneItems.cpp.

// The queries, the light and the camera: SceneServices.cpp.

// Update, LateUpdate: SceneTouch.cpp.

}  // namespace scene
