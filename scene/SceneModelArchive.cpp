// The save archive members of SceneModel: the document written to and read from the archive
// file, the selection of one map's records, index generation and the link clean-up.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "core/BaseEvent.h"
#include "core/GameEvent.h"
#include "core/GlobalEventSystem.h"
#include "core/SaveManager.h"
#include "core/Trace.h"
#include "core/consts/AttributeName.h"
#include "core/consts/GameConst.h"
#include "core/consts/ItemScriptTypeConst.h"
#include "engine/JsonParse.h"
#include "engine/Log.h"
#include "items/framework/BaseItem.h"
#include "scene/Scene.h"
#include "scene/SceneModel.h"
#include "scene/SceneType.h"

namespace scene {

namespace {

using core::Trace;
using Json = nlohmann::ordered_json;

const std::string MAPS_DATA = "mapsData";
const std::string SB_DATA = "sbData";
const std::string ELEVATOR_DATA = "elevatorData";
const std::string ESTATE_CAR_DATA = "estateCarData";
const std::string CABLE_CAR_DATA = "cableCarData";
const std::string MAP_BASIC_DATA_JSON = "mapBasicDataJson";
const std::string KEY = "key";
const std::string DATA = "data";

// The deepest parent chain followed; a longer one can only be a loop.
constexpr int32_t MAX_PARENT_DEPTH = 64;

// Damage to saved data goes to the engine log, which is always on; the text is cut short.
void LogRecordFault(const std::string& message, const Json& record) {
  constexpr size_t kMaxShown = 200;
  std::string text = record.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > kMaxShown) {
    size_t cut = kMaxShown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text = text.substr(0, cut) + "...";
  }
  engine::Log::Warning("存档数据异常：%s  ->  %s", message.c_str(), text.c_str());
}

bool IsPlayableMap(int32_t id) {
  return id >= static_cast<int32_t>(SceneType::SCENE_1) && id <= static_cast<int32_t>(SceneType::SCENE_6);
}

bool ParseInt32(const std::string& text, int32_t& value) {
  const char* end = text.data() + text.size();
  std::from_chars_result read = std::from_chars(text.data(), end, value);
  return read.ec == std::errc() && read.ptr == end && !text.empty();
}

bool ParseUInt32(const std::string& text, uint32_t& value) {
  const char* end = text.data() + text.size();
  std::from_chars_result read = std::from_chars(text.data(), end, value);
  return read.ec == std::errc() && read.ptr == end && !text.empty();
}

// An integer held as a JSON integer, or as its decimal text.
bool ReadInt32(const Json& value, int32_t& out) {
  if (value.is_number_integer()) {
    const int64_t n = value.get<int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) return false;
    out = static_cast<int32_t>(n);
    return true;
  }
  if (value.is_string()) return ParseInt32(value.get_ref<const std::string&>(), out);
  return false;
}

// A float held as a JSON number, or as its decimal text.
bool ReadFloat(const Json& value, float& out) {
  if (value.is_number()) {
    out = value.get<float>();
    return true;
  }
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    const char* end = text.data() + text.size();
    std::from_chars_result read = std::from_chars(text.data(), end, out);
    return read.ec == std::errc() && read.ptr == end && !text.empty();
  }
  return false;
}

// An unsigned value held as a JSON integer, or as its decimal text.
bool ReadUInt32(const Json& value, uint32_t& out) {
  if (value.is_number_unsigned()) {
    const uint64_t n = value.get<uint64_t>();
    if (n > UINT32_MAX) return false;
    out = static_cast<uint32_t>(n);
    return true;
  }
  if (value.is_string()) return ParseUInt32(value.get_ref<const std::string&>(), out);
  return false;
}

bool IsCharacter(const items::BaseItem& item) {
  return item.archiveData && item.archiveData->itemData &&
         item.archiveData->itemData->scriptType == core::ItemScriptTypeConst::CHARACTER;
}

bool HasCharacterAncestor(const items::BaseItem& item) {
  items::BaseItem* parent = item.parentItem.Get();
  for (int32_t depth = 0; parent && depth < MAX_PARENT_DEPTH; ++depth) {
    if (IsCharacter(*parent)) return true;
    parent = parent->parentItem.Get();
  }
  return false;
}

// Packs stored records into an array; a record that fails is logged and left out.
void PackStoredList(const ItemArchiveList& list, Json& array) {
  for (const ItemArchiveDataPtr& record : list) {
    if (!record) continue;
    Json obj = Json::object();
    try {
      record->PackData(obj);
    } catch (const std::exception& e) {
      LogRecordFault(e.what(), obj);
      continue;
    }
    array.push_back(std::move(obj));
  }
}

// A stored record of another map may still hold, as its child, an item that has left that map
// since: a character of that map taken out of this map's storage box, or put into the box here.
// The live item's record says where it is now; a link from a map it is no longer on is
// dropped (a line in the game's log: this is play, not damage), so that no archive names two
// parents for one child.
void DropLinksToItemsThatLeft(int32_t storedMapId, ItemArchiveList& list,
                              const std::unordered_map<uint32_t, int32_t>& liveMapOf) {
  for (const ItemArchiveDataPtr& record : list) {
    if (!record) continue;
    for (std::vector<ChildNodeData>* links :
         {&record->frontNodes, &record->aheadNodes, &record->behindNodes, &record->backNodes}) {
      std::erase_if(*links, [&](const ChildNodeData& link) {
        const auto live = liveMapOf.find(link.index);
        if (live == liveMapOf.end() || live->second == storedMapId) return false;
        Trace::Log("物件 " + std::to_string(record->index) + "（" + (record->itemData ? record->itemData->id : "") +
                   "）不再连接子物件 " + std::to_string(link.index) + "：它已离开地图 " + std::to_string(storedMapId) +
                   "，现在地图 " + std::to_string(live->second));
        return true;
      });
    }
  }
}

}  // namespace

// ---- saving ----

void SceneModel::SaveArchiveData(int32_t mapId, const std::vector<engine::Ref<items::BaseItem>>& items,
                                 float cameraX, uint32_t maxItemIndex, const ItemArchiveList& unbuiltRecords) {
  bool isElevatorExist = false;
  bool isEstateCarExist = false;
  bool isCableCarExist = false;
  int32_t lastGood = -1;
  for (size_t i = 0; i < items.size(); ++i) {
    items::BaseItem* item = items[i].Get();
    if (!item) {
      Trace::LogError("地图" + std::to_string(mapId) + "对象丢失，前一个物件序号为：" + std::to_string(lastGood));
      LoadArchiveData();
      return;
    }
    if (!item->GetNode() || !item->archiveData || !item->archiveData->itemData) {
      const std::string id = item->archiveData && item->archiveData->itemData ? item->archiveData->itemData->id : "";
      Trace::LogError(id + " 对象丢失");
      LoadArchiveData();
      return;
    }
    const int32_t scriptType = item->archiveData->itemData->scriptType;
    if (scriptType == core::ItemScriptTypeConst::ELEVATOR) isElevatorExist = true;
    if (scriptType == core::ItemScriptTypeConst::ESTATE_CAR) isEstateCarExist = true;
    if (scriptType == core::ItemScriptTypeConst::CABLE_CAR) isCableCarExist = true;
    try {
      item->CheckCanPutOtherScene();
    } catch (const std::exception& e) {
      Trace::LogError("存档数据异常：" + std::string(e.what()) + "  ->  " + item->archiveData->itemData->id);
    }
    lastGood = static_cast<int32_t>(i);
  }

  // One record that fails to pack costs only itself.
  auto packInto = [](Json& target, const auto& pack) {
    Json obj = Json::object();
    try {
      pack(obj);
    } catch (const std::exception& e) {
      LogRecordFault(e.what(), obj);
      return;
    }
    target.push_back(std::move(obj));
  };
  Json mapArray = Json::array();
  Json sbArray = Json::array();
  Json elevatorArray = Json::array();
  Json estateCarArray = Json::array();
  Json cableCarArray = Json::array();
  for (const engine::Ref<items::BaseItem>& ref : items) {
    items::BaseItem* item = ref.Get();
    if (!item) continue;
    const ItemArchiveData& record = *item->archiveData;
    Json* target = &mapArray;
    if (record.layer == core::GameConst::LAYER_STORAGE_BOX || IsCharacter(*item) || HasCharacterAncestor(*item)) {
      target = &sbArray;
    } else if (isElevatorExist && record.mapId == core::GameConst::MAP_ELEVATOR) {
      target = &elevatorArray;
    } else if (isEstateCarExist && record.mapId == core::GameConst::MAP_ESTATE_CAR) {
      target = &estateCarArray;
    } else if (isCableCarExist && record.mapId == core::GameConst::MAP_CABLE_CAR) {
      target = &cableCarArray;
    }
    packInto(*target, [&](Json& obj) { item->PackData(obj); });
  }
  // Records loading could not build go back as stored. A carrier's rider whose carrier is
  // not here stays in that carrier's stored list, which is written back below; a rider that
  // list does not hold stays on the map, as a live one would.
  auto heldBy = [](const ItemArchiveList& list, const ItemArchiveData& record) {
    return std::any_of(list.begin(), list.end(),
                       [&](const ItemArchiveDataPtr& held) { return held && held->index == record.index; });
  };
  for (const ItemArchiveDataPtr& record : unbuiltRecords) {
    if (!record || !record->itemData) continue;
    const bool toBox = record->layer == core::GameConst::LAYER_STORAGE_BOX ||
                       record->itemData->scriptType == core::ItemScriptTypeConst::CHARACTER;
    Json* target = &mapArray;
    if (toBox) {
      target = &sbArray;
    } else if (record->mapId == core::GameConst::MAP_ELEVATOR) {
      if (isElevatorExist) {
        target = &elevatorArray;
      } else if (heldBy(elevatorData, *record)) {
        continue;
      }
    } else if (record->mapId == core::GameConst::MAP_ESTATE_CAR) {
      if (isEstateCarExist) {
        target = &estateCarArray;
      } else if (heldBy(estateCarData, *record)) {
        continue;
      }
    } else if (record->mapId == core::GameConst::MAP_CABLE_CAR) {
      if (isCableCarExist) {
        target = &cableCarArray;
      } else if (heldBy(cableCarData, *record)) {
        continue;
      }
    }
    packInto(*target, [&](Json& obj) { record->PackData(obj); });
  }
  // A map whose items all went to the storage box or to characters is saved with an empty
  // list: the map keeps no items instead of getting its default items back.

  mapBasicData[mapId] = cameraX;
  Json basicList = Json::array();
  for (const auto& [id, x] : mapBasicData) {
    Json entry = Json::object();
    entry[MAP_ID] = id;
    entry[CAMERA_X] = ItemArchiveData::FloatNumber(x);
    basicList.push_back(std::move(entry));
  }
  Json basic = Json::object();
  basic[MAX_ITEM_INDEX] = maxItemIndex;
  basic[MAP_BASIC_DATA] = std::move(basicList);

  std::unordered_map<uint32_t, int32_t> liveMapOf;
  for (const engine::Ref<items::BaseItem>& ref : items) {
    if (const items::BaseItem* item = ref.Get()) liveMapOf[item->archiveData->index] = item->archiveData->mapId;
  }
  Json maps = Json::array();
  maps.push_back(GenerateMapJson(std::to_string(mapId), mapArray));
  for (const auto& [id, list] : mapsData) {
    if (id == mapId || !list) continue;
    DropLinksToItemsThatLeft(id, *list, liveMapOf);
    Json data = Json::array();
    PackStoredList(*list, data);
    maps.push_back(GenerateMapJson(std::to_string(id), data));
  }
  if (!isElevatorExist) PackStoredList(elevatorData, elevatorArray);
  if (!isEstateCarExist) PackStoredList(estateCarData, estateCarArray);
  if (!isCableCarExist) PackStoredList(cableCarData, cableCarArray);

  Json root = Json::object();
  root[MAPS_DATA] = std::move(maps);
  root[SB_DATA] = sbArray;
  root[ELEVATOR_DATA] = elevatorArray;
  root[ESTATE_CAR_DATA] = estateCarArray;
  root[CABLE_CAR_DATA] = cableCarArray;
  root[MAP_BASIC_DATA_JSON] = std::move(basic);

  if (!core::SaveManager::Instance().SaveArchive(root.dump(-1, ' ', false, Json::error_handler_t::replace))) {
    LoadArchiveData();
    core::BaseEvent evt(core::GameEvent::SAVE_DATA_FAILED);
    core::GlobalEventSystem::Fire(evt);
    return;
  }
  // Fresh lists from what was written. The map's previous list is replaced, not emptied: it
  // may still be the scene's working list.
  mapsData[mapId] = std::make_shared<ItemArchiveList>(ParseItemArchiveData(mapArray));
  storageboxData = ParseItemArchiveData(sbArray);
  elevatorData = ParseItemArchiveData(elevatorArray);
  estateCarData = ParseItemArchiveData(estateCarArray);
  cableCarData = ParseItemArchiveData(cableCarArray);
}

Json SceneModel::GenerateMapJson(const std::string& key, const Json& data) {
  Json entry = Json::object();
  entry[KEY] = key;
  entry[DATA] = data;
  return entry;
}

// ---- loading ----

void SceneModel::LoadArchiveData() {
  mapsData.clear();
  core::ArchiveText archive = core::SaveManager::Instance().LoadArchiveText();
  switch (archive.status) {
    case core::ArchiveLoadStatus::NoFile:
      return;
    case core::ArchiveLoadStatus::Lost:
      // The damaged files were moved aside by the save manager; the world starts empty and
      // the player is told.
      Trace::LogError("存档无法恢复：损坏的存档文件已移开保留，世界从空开始");
      storageboxData.clear();
      elevatorData.clear();
      estateCarData.clear();
      cableCarData.clear();
      mapBasicData.clear();
      archiveRestoreFailed = true;
      return;
    case core::ArchiveLoadStatus::RestoredFromBackup:
      Trace::LogWarning("存档已从备份恢复");
      break;
    case core::ArchiveLoadStatus::Ok:
      break;
  }

  std::string error;
  const Json root = engine::ParseJson<Json>(archive.text, &error,
                                            {core::SaveManager::kMaxArchiveTextBytes, core::SaveManager::kMaxArchiveDepth})
                        .value_or(Json());
  if (!root.is_object()) {
    engine::Log::Error("存档数据异常：存档不是 JSON 对象 %s", error.c_str());
    storageboxData.clear();
    elevatorData.clear();
    estateCarData.clear();
    cableCarData.clear();
    mapBasicData.clear();
    return;
  }
  auto maps = root.find(MAPS_DATA);
  if (maps != root.end() && maps->is_array()) {
    for (const Json& entry : *maps) {
      auto key = entry.is_object() ? entry.find(KEY) : entry.end();
      int32_t id = 0;
      // Only a playable map's entry is kept; any other costs only itself.
      if (!entry.is_object() || key == entry.end() || !ReadInt32(*key, id) || !IsPlayableMap(id)) {
        LogRecordFault("地图条目的键不是地图编号，已丢弃", key == entry.end() ? entry : *key);
        continue;
      }
      if (mapsData.count(id) != 0) {
        LogRecordFault("地图条目重复", *key);
        continue;
      }
      auto data = entry.find(DATA);
      auto list = std::make_shared<ItemArchiveList>();
      if (data != entry.end()) ParseItemArchiveData(*data, *list);
      mapsData[id] = std::move(list);
    }
  }
  LoadOtherArchiveData(root);
  RepairArchiveLinks();
}

void SceneModel::LoadOtherArchiveData(const Json& root) {
  const std::pair<const std::string*, ItemArchiveList*> lists[] = {
      {&SB_DATA, &storageboxData},
      {&ELEVATOR_DATA, &elevatorData},
      {&ESTATE_CAR_DATA, &estateCarData},
      {&CABLE_CAR_DATA, &cableCarData},
  };
  for (const auto& [key, list] : lists) {
    list->clear();
    auto found = root.is_object() ? root.find(*key) : root.end();
    if (found != root.end()) ParseItemArchiveData(*found, *list);
  }

  mapBasicData.clear();
  maxItemIndex = MIN_INDEX;
  auto basic = root.is_object() ? root.find(MAP_BASIC_DATA_JSON) : root.end();
  if (basic == root.end() || !basic->is_object()) return;
  auto counter = basic->find(MAX_ITEM_INDEX);
  if (counter != basic->end() && !ReadUInt32(*counter, maxItemIndex)) {
    LogRecordFault("物件序号无效", *counter);
    maxItemIndex = MIN_INDEX;
  }
  auto cameras = basic->find(MAP_BASIC_DATA);
  if (cameras == basic->end() || !cameras->is_array()) return;
  for (const Json& entry : *cameras) {
    int32_t id = 0;
    float x = 0.0f;
    auto idValue = entry.is_object() ? entry.find(MAP_ID) : entry.end();
    auto xValue = entry.is_object() ? entry.find(CAMERA_X) : entry.end();
    if (!entry.is_object() || idValue == entry.end() || xValue == entry.end() || !ReadInt32(*idValue, id) ||
        !ReadFloat(*xValue, x) || !std::isfinite(x) || std::fabs(x) > ItemArchiveData::MAX_POSITION) {
      LogRecordFault("地图镜头数据无效", entry);
      continue;
    }
    mapBasicData[id] = x;
  }
}

// ---- repairs across records ----

void SceneModel::RepairArchiveLinks() {
  auto isCharacter = [](const ItemArchiveData& record) {
    return record.itemData && record.itemData->scriptType == core::ItemScriptTypeConst::CHARACTER;
  };
  // Characters live in the box list, so theirs is taken first: a copy elsewhere is the one
  // that goes.
  std::vector<ItemArchiveList*> lists = {&storageboxData};
  for (auto& [id, list] : mapsData) {
    if (list) lists.push_back(list.get());
  }
  for (ItemArchiveList* list : {&elevatorData, &estateCarData, &cableCarData}) lists.push_back(list);

  // One index, one record. A second character record is a copy and goes; any other record
  // gets an index of its own.
  std::unordered_set<uint32_t> seen;
  std::vector<ItemArchiveData*> renumber;
  for (ItemArchiveList* list : lists) {
    std::erase_if(*list, [&](const ItemArchiveDataPtr& record) {
      if (!record) return true;
      if (record->index != 0 && seen.insert(record->index).second) return false;
      if (isCharacter(*record)) {
        record->LogRepair(record->index == 0 ? "没有序号，人物记录已丢弃" : "序号已被另一记录使用，重复的人物记录已丢弃");
        return true;
      }
      renumber.push_back(record.get());
      return false;
    });
  }
  for (ItemArchiveData* record : renumber) {
    const uint32_t fresh = GenerateItemIndex();
    seen.insert(fresh);
    record->LogRepair((record->index == 0 ? std::string("没有序号") : "序号已被另一记录使用") + "，改为 " +
                      std::to_string(fresh));
    record->index = fresh;
  }

  // In list order, so that the same archive is always mended the same way.
  std::vector<ItemArchiveData*> all;
  std::unordered_map<uint32_t, ItemArchiveData*> byIndex;
  for (ItemArchiveList* list : lists) {
    for (const ItemArchiveDataPtr& record : *list) {
      all.push_back(record.get());
      byIndex[record->index] = record.get();
    }
  }
  auto exists = [&](uint32_t index) { return byIndex.count(index) != 0; };

  // A child hangs on one parent; a link to itself, to no record or to a child another
  // record already holds is dropped.
  std::unordered_map<uint32_t, uint32_t> parentOf;
  auto childLists = [](ItemArchiveData& record) {
    return std::array<std::vector<ChildNodeData>*, 4>{&record.frontNodes, &record.aheadNodes, &record.behindNodes,
                                                      &record.backNodes};
  };
  for (ItemArchiveList* list : lists) {
    for (const ItemArchiveDataPtr& record : *list) {
      for (std::vector<ChildNodeData>* links : childLists(*record)) {
        std::erase_if(*links, [&](const ChildNodeData& link) {
          std::string why;
          if (link.index == record->index) {
            why = "连接到自己";
          } else if (!exists(link.index)) {
            why = "没有这个物件";
          } else if (auto held = parentOf.find(link.index); held != parentOf.end()) {
            why = "已连接在物件 " + std::to_string(held->second) + " 上";
          } else {
            parentOf[link.index] = record->index;
            return false;
          }
          record->LogRepair("子物件 " + std::to_string(link.index) + " " + why + "，连接已丢弃");
          return true;
        });
      }
    }
  }
  // A chain of parents that comes back to where it started: the link into the record where
  // the loop is found is dropped.
  for (ItemArchiveData* record : all) {
    const uint32_t index = record->index;
    std::unordered_set<uint32_t> chain = {index};
    for (auto up = parentOf.find(index); up != parentOf.end(); up = parentOf.find(up->second)) {
      if (!chain.insert(up->second).second) {
        if (up->second != index) break;  // a loop above this record, broken from inside it
        ItemArchiveData& parent = *byIndex.at(parentOf.at(index));
        for (std::vector<ChildNodeData>* links : childLists(parent)) {
          std::erase_if(*links, [index](const ChildNodeData& link) { return link.index == index; });
        }
        parentOf.erase(index);
        parent.LogRepair("子物件 " + std::to_string(index) + " 连接成环，连接已丢弃");
        break;
      }
    }
  }

  for (ItemArchiveData* record : all) {
    const uint32_t index = record->index;
    if (record->createParentIndex != 0 && (record->createParentIndex == index || !exists(record->createParentIndex))) {
      record->LogRepair("创建它的物件 " + std::to_string(record->createParentIndex) + " 不存在，连接已丢弃");
      record->createParentIndex = 0;
    }
    std::erase_if(record->createIndexs, [&](uint32_t created) {
      if (created != index && exists(created)) return false;
      record->LogRepair("创建的物件 " + std::to_string(created) + " 不存在，已从列表丢弃");
      return true;
    });
    if (record->putParentItemIndex != 0 && !exists(record->putParentItemIndex)) {
      record->LogRepair("放回的人物 " + std::to_string(record->putParentItemIndex) + " 不存在，连接已丢弃");
      record->putParentItemIndex = 0;
      record->putParentItemAttachType = 0;
      record->putParentItemDepthType = 0;
    }
  }
}

ItemArchiveList SceneModel::ParseItemArchiveData(const Json& data) const {
  ItemArchiveList list;
  ParseItemArchiveData(data, list);
  return list;
}

void SceneModel::ParseItemArchiveData(const Json& data, ItemArchiveList& list) const {
  if (!data.is_array()) {
    LogRecordFault("物件列表不是数组", data);
    return;
  }
  for (const Json& record : data) {
    // One bad record costs only itself; the rest of the list is kept.
    try {
      auto id = record.is_object() ? record.find(core::AttributeName::ID) : record.end();
      if (!record.is_object() || id == record.end() || !id->is_string()) {
        LogRecordFault("物件数据无效", record);
        continue;
      }
      const std::string& kindId = id->get_ref<const std::string&>();
      std::shared_ptr<ItemData> kind = GetItemData(kindId);
      if (!kind) {
        Trace::LogError("ID：" + kindId + "的物件不存在！");
        uint32_t index = 0;
        if (auto at = record.find(core::AttributeName::INDEX); at != record.end()) ReadUInt32(*at, index);
        ItemArchiveData::LogRepair(index, kindId, "没有这种物件，记录已丢弃");
        continue;
      }
      ItemArchiveDataPtr parsed = items::BaseItem::UnpackData(record, kind);
      if (parsed) list.push_back(std::move(parsed));
    } catch (const std::exception& e) {
      LogRecordFault(e.what(), record);
    }
  }
}

void SceneModel::ParseItemArchiveData(const std::string& text, ItemArchiveList& list) const {
  std::string error;
  std::optional<Json> data = engine::ParseJson<Json>(
      text, &error, {core::SaveManager::kMaxArchiveTextBytes, core::SaveManager::kMaxArchiveDepth});
  if (!data) {
    engine::Log::Error("存档数据异常：物件列表不是 JSON：%s", error.c_str());
    return;
  }
  ParseItemArchiveData(*data, list);
}

void SceneModel::LoadArchiveData(int32_t mapId) {
  auto stored = mapsData.find(mapId);
  if (stored != mapsData.end() && stored->second) {
    itemArchiveData = stored->second;
    isEmptyScene = false;
  } else {
    isEmptyScene = true;
  }
  isSBArchiveExist = !storageboxData.empty();
  auto basic = mapBasicData.find(mapId);
  if (basic != mapBasicData.end()) {
    cameraX = basic->second;
  } else if (std::shared_ptr<MapData> map = GetMapData(mapId)) {
    cameraX = map->cameraX;
  } else {
    cameraX = 0.0f;
  }
}

void SceneModel::InitData() {
  isEmptyScene = true;
  isSBArchiveExist = false;
  // A fresh list: the one held may be a map's stored list, which must keep its records.
  itemArchiveData = std::make_shared<ItemArchiveList>();
}

void SceneModel::ResetArchiveData() {
  itemArchiveData = std::make_shared<ItemArchiveList>();
  mapsData.clear();
  storageboxData.clear();
  estateCarData.clear();
  cableCarData.clear();
  elevatorData.clear();
  mapBasicData.clear();
  maxItemIndex = MIN_INDEX;
  core::SaveManager::Instance().ClearArchive();
}

ItemArchiveDataPtr SceneModel::GetItemArchiveData(const std::string& id) const {
  const ItemArchiveList* lists[] = {itemArchiveData.get(), &storageboxData};
  for (const ItemArchiveList* list : lists) {
    if (!list) continue;
    for (const ItemArchiveDataPtr& record : *list) {
      if (record && record->itemData && record->itemData->id == id) return record;
    }
  }
  return nullptr;
}

// ---- indexes and links ----

uint32_t SceneModel::GenerateItemIndex() {
  const Scene* scene = Scene::TryInstance();
  size_t held = scene ? scene->items.size() : 0;
  auto inList = [](const ItemArchiveList& list, uint32_t index) {
    return std::any_of(list.begin(), list.end(),
                       [index](const ItemArchiveDataPtr& record) { return record && record->index == index; });
  };
  auto inUse = [&](uint32_t index) {
    if (itemArchiveData && inList(*itemArchiveData, index)) return true;
    for (const auto& [id, list] : mapsData) {
      if (list && inList(*list, index)) return true;
    }
    for (const ItemArchiveList* list : {&storageboxData, &elevatorData, &estateCarData, &cableCarData}) {
      if (inList(*list, index)) return true;
    }
    if (scene) {
      for (const engine::Ref<items::BaseItem>& ref : scene->items) {
        const items::BaseItem* item = ref.Get();
        if (item && item->archiveData && item->archiveData->index == index) return true;
      }
    }
    return false;
  };
  if (itemArchiveData) held += itemArchiveData->size();
  for (const auto& [id, list] : mapsData) held += list ? list->size() : 0;
  held += storageboxData.size() + elevatorData.size() + estateCarData.size() + cableCarData.size();

  // Each step is the counter's own rule; an index in use is passed over. There are fewer
  // indexes in use than steps, so the walk always ends on a free one.
  for (size_t step = 0; step <= held; ++step) {
    if (maxItemIndex < MIN_INDEX || maxItemIndex == UINT32_MAX) {
      maxItemIndex = MIN_INDEX;
    } else {
      ++maxItemIndex;
    }
    if (!inUse(maxItemIndex)) break;
  }
  return maxItemIndex;
}

void SceneModel::CheckRedundantData(int32_t mapId, uint32_t index, RedundantData::DataType type, uint32_t relateIndex,
                                    bool isElevatorExist, bool isEstateCarExist, bool isCableCarExist) {
  for (auto& [id, list] : mapsData) {
    if (id == mapId || !list) continue;
    if (CheckRedundantDataInList(index, type, relateIndex, *list)) return;
  }
  if (!isElevatorExist && CheckRedundantDataInList(index, type, relateIndex, elevatorData)) return;
  if (!isEstateCarExist && CheckRedundantDataInList(index, type, relateIndex, estateCarData)) return;
  if (!isCableCarExist) CheckRedundantDataInList(index, type, relateIndex, cableCarData);
}

bool SceneModel::CheckRedundantDataInList(uint32_t index, RedundantData::DataType type, uint32_t relateIndex,
                                          ItemArchiveList& list) {
  for (const ItemArchiveDataPtr& record : list) {
    if (!record || record->index != index) continue;
    if (type == RedundantData::DataType::CreateParentIndex) {
      record->createParentIndex = 0;
    } else {
      auto link = std::find(record->createIndexs.begin(), record->createIndexs.end(), relateIndex);
      if (link != record->createIndexs.end()) record->createIndexs.erase(link);
    }
    return true;
  }
  return false;
}

}  // namespace scene
