/*
 * Fills the configuration tables from streams and answers lookups over them. Each Parse method
 * hands its own vector to ParseTable, while the map rows are built in the constructor and need no
 * stream. Id lookups go through FindById, and the searches by a clothing or tyre number go through
 * FindKind. Both walk the table from the front, so a lookup costs time in proportion to the rows;
 * GetMapData goes straight to a position instead.
 */
#include "scene/SceneModel.h"

#include "core/consts/ItemScriptTypeConst.h"
#include "engine/Log.h"

namespace scene {

namespace {

template <class R>
bool ParseTable(core::MemoryStream& stream, std::vector<std::shared_ptr<R>>& table) {
  // ReadTable puts its reason here, and it is used only for the log line when the read fails.
  std::string error;
  if (ReadTable(stream, R::Layout(), table, error)) return true;
  engine::Log::Error("config table %s is damaged, its rows are not loaded: %s", R::Layout().file, error.c_str());
  return false;
}

// Key is deduced from both the member pointer and id, so the two must have exactly the same type.
template <class R, class Key>
std::shared_ptr<R> FindById(const std::vector<std::shared_ptr<R>>& table, Key R::*field, const Key& id) {
  for (const std::shared_ptr<R>& row : table) {
    if (row && (*row).*field == id) return row;
  }
  return nullptr;
}

// Passed on as a function, so Instance() runs when the source is called, not when it is installed.
core::ConfigTableParser* CurrentSceneModel() { return &SceneModel::Instance(); }

}  // namespace

SceneModel::SceneModel() { InitMapConfig(); }

void SceneModel::InstallConfigParser() { core::ConfigManager::SetParserSource(&CurrentSceneModel); }

bool SceneModel::ParseItemConfig(core::MemoryStream& stream) { return ParseTable(stream, itemConfig); }
bool SceneModel::ParseComposeConfig(core::MemoryStream& stream) { return ParseTable(stream, composeConfig); }
bool SceneModel::ParseTopsConfig(core::MemoryStream& stream) { return ParseTable(stream, topsConfig); }
bool SceneModel::ParsePantsConfig(core::MemoryStream& stream) { return ParseTable(stream, pantsConfig); }
bool SceneModel::ParseShoesConfig(core::MemoryStream& stream) { return ParseTable(stream, shoesConfig); }
bool SceneModel::ParseBodyConfig(core::MemoryStream& stream) { return ParseTable(stream, bodyConfig); }

void SceneModel::InitMapConfig() {
  // Order matters: GetMapData finds id n at position n - 1. Assignment replaces the rows, so a
  // second call adds no duplicates.
  mapConfig = {
      std::make_shared<MapData>(1, 0.0f, 0.0f, 63.2192f), std::make_shared<MapData>(2, 0.0f, 0.0f, 29.7043f),
      std::make_shared<MapData>(3, 0.0f, 0.0f, 32.66f),   std::make_shared<MapData>(4, 0.0f, 0.0f, 61.4855f),
      std::make_shared<MapData>(5, 0.0f, 0.0f, 18.7189f), std::make_shared<MapData>(6, 1.0f, 0.0f, 60.54f),
  };
}

std::shared_ptr<MapData> SceneModel::GetMapData(int32_t id) const {
  // Testing id < 1 first keeps negatives out of the unsigned cast. With six rows, id 6 reads
  // element 5 and id 7 gives null.
  if (id < 1 || static_cast<size_t>(id) > mapConfig.size()) return nullptr;
  return mapConfig[static_cast<size_t>(id - 1)];
}

std::shared_ptr<ItemData> SceneModel::GetItemData(const std::string& id) const {
  return FindById(itemConfig, &ItemData::id, id);
}

// The number alone is not enough: topsId is searched among both CLOTHING and BABY_CLOTHING rows,
// so scriptType must match too.
std::shared_ptr<ItemData> SceneModel::FindKind(int32_t scriptType, int32_t ItemData::*field, int32_t value) const {
  for (const std::shared_ptr<ItemData>& row : itemConfig) {
    if (row && row->scriptType == scriptType && (*row).*field == value) return row;
  }
  return nullptr;
}

std::shared_ptr<ItemData> SceneModel::GetItemDataByTyreId(int32_t id) const {
  return FindKind(core::ItemScriptTypeConst::TYRE, &ItemData::tyreId, id);
}

std::shared_ptr<ItemData> SceneModel::GetClothingDataByTopsId(int32_t id) const {
  // Without this test, 0 would match the first CLOTHING row whose topsId is 0.
  if (id == 0) return nullptr;
  return FindKind(core::ItemScriptTypeConst::CLOTHING, &ItemData::topsId, id);
}

std::shared_ptr<ItemData> SceneModel::GetBabyClothingDataByTopsId(int32_t id) const {
  if (id == 0) return nullptr;
  return FindKind(core::ItemScriptTypeConst::BABY_CLOTHING, &ItemData::topsId, id);
}

std::shared_ptr<ItemData> SceneModel::GetItemDataByPantsId(int32_t id) const {
  if (id == 0) return nullptr;
  return FindKind(core::ItemScriptTypeConst::CLOTHING, &ItemData::pantsId, id);
}

std::shared_ptr<ItemData> SceneModel::GetItemDataByShoesId(int32_t id) const {
  return FindKind(core::ItemScriptTypeConst::SHOES, &ItemData::shoesId, id);
}

std::shared_ptr<TopsData> SceneModel::GetTopsData(int32_t id) const { return FindById(topsConfig, &TopsData::id, id); }
std::shared_ptr<PantsData> SceneModel::GetPantsData(int32_t id) const {
  return FindById(pantsConfig, &PantsData::id, id);
}
std::shared_ptr<ShoesData> SceneModel::GetShoesData(int32_t id) const {
  return FindById(shoesConfig, &ShoesData::id, id);
}
std::shared_ptr<BodyData> SceneModel::GetBodyData(const std::string& id) const {
  return FindById(bodyConfig, &BodyData::id, id);
}

std::vector<std::shared_ptr<ComposeData>> SceneModel::GetComposeData(const std::string& id) const {
  std::vector<std::shared_ptr<ComposeData>> rows;
  for (const std::shared_ptr<ComposeData>& row : composeConfig) {
    // One test covers both sides, so a row with id as both id1 and id2 is listed once.
    if (row && (row->id1 == id || row->id2 == id)) rows.push_back(row);
  }
  return rows;
}

}  // namespace scene
