// The scene's small services: item queries, the map's id and border, the light from the sun
// and the lamps, and following the camera.
#include <string>
#include <vector>

#include "core/CameraManager.h"
#include "core/LightManager.h"
#include "items/framework/BaseItem.h"
#include "scene/ItemData.h"
#include "scene/Map.h"
#include "scene/Scene.h"
#include "scene/StorageBox.h"

namespace scene {

// ---- queries: linear scans of the live items in creation order ----

items::BaseItem* Scene::GetItemByScriptType(int32_t scriptType) const {
  for (const engine::Ref<items::BaseItem>& ref : items) {
    items::BaseItem* item = ref.Get();
    if (item && item->itemData() && item->itemData()->scriptType == scriptType) return item;
  }
  return nullptr;
}

std::vector<engine::Ref<items::BaseItem>> Scene::GetItemsByScriptType(int32_t scriptType) const {
  std::vector<engine::Ref<items::BaseItem>> found;
  for (const engine::Ref<items::BaseItem>& ref : items) {
    items::BaseItem* item = ref.Get();
    if (item && item->itemData() && item->itemData()->scriptType == scriptType) found.emplace_back(item);
  }
  return found;
}

items::BaseItem* Scene::GetItemById(const std::string& id) const {
  // An empty id names no kind, even when some kind's id is empty.
  if (id.empty()) return nullptr;
  for (const engine::Ref<items::BaseItem>& ref : items) {
    items::BaseItem* item = ref.Get();
    if (item && item->itemData() && item->itemData()->id == id) return item;
  }
  return nullptr;
}

int32_t Scene::GetMapId() const { return mapData ? mapData->id : 0; }

float Scene::GetMapBorder() const { return map && mapData ? map->sceneLayerBorder : 0.0f; }

// ---- light: lamps + the map's own light + the sun's share, from scratch on every change ----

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
void Scene::ChangeSunState(bool /*isSun*/) {}

// ---- camera ----

void Scene::OnCameraChange(float percent) {
  if (storageBox) storageBox->SetPositionX(core::CameraManager::Instance().GetPosition().x);
  if (map) map->UpdateLayerPosition(percent);
}

}  // namespace scene
