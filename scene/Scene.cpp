#include "scene/Scene.h"

#include <algorithm>
#include <string>

#include "core/CameraManager.h"
#include "core/LightManager.h"
#include "core/Trace.h"
#include "items/framework/BaseItem.h"
#include "scene/ItemArchiveData.h"
#include "scene/SceneController.h"
#include "scene/SceneModel.h"

namespace scene {

Scene::Scene() = default;
Scene::~Scene() = default;

void Scene::InitMap(std::shared_ptr<MapData> data) {
  InitData();
  mapData = std::move(data);
  if (!mapData) {
    core::Trace::LogError("场景数据为空");
  } else {
    core::Trace::Log("场景加载尚未实现：地图 " + std::to_string(mapData->id));
  }
  // Nothing to load yet: the scene is ready at once, so the curtain in front of it goes.
  if (SceneController* controller = clr.Get()) controller->OnSceneInitComplete();
  isGameStart = true;
}

void Scene::InitData() {
  canTouch = false;
  isGameStart = false;
  sunPercent = 0.0f;
  lampLight = 0.0f;
  items.clear();
  openLamps.clear();
  SceneModel::Instance().InitData();
}

void Scene::ClearScene() {
  for (const engine::Ref<items::BaseItem>& item : items) {
    if (items::BaseItem* live = item.Get()) engine::Object::Destroy(live->GetNode());
  }
  mapData = nullptr;
  InitData();
}

void Scene::StopGame() { isGameStart = false; }

void Scene::SaveMapArchive() {
  if (!isGameStart || items.empty()) return;
  SceneModel& model = SceneModel::Instance();
  const float cameraX = core::CameraManager::Instance().GetPosition().x;
  model.SaveArchiveData(GetMapId(), items, cameraX, model.maxItemIndex);
}

int32_t Scene::GetMapId() const { return mapData ? mapData->id : 0; }

// Touches are not taken yet, so none is held.
void Scene::ReleaseAllTouch() {}

void Scene::RemoveItemByIndex(uint32_t index, bool removeRelationship) {
  // Items carry no relations to other items here yet; the item itself goes.
  auto found = std::find_if(items.begin(), items.end(), [index](const engine::Ref<items::BaseItem>& item) {
    const items::BaseItem* live = item.Get();
    return live && live->archiveData && live->archiveData->index == index;
  });
  if (found == items.end()) return;
  if (items::BaseItem* live = found->Get()) engine::Object::Destroy(live->GetNode());
  items.erase(found);
}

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

// Touch handling comes with the scene's touch routing.
void Scene::Update() {}

void Scene::LateUpdate() {}

}  // namespace scene
