#pragma once
// The game's single data model: the read-only configuration tables (item kinds, clothing
// pieces, body parts, compositions and the six maps) with their lookups.
//
// The configuration manager hands it each table (core::ConfigTableParser); a parse replaces
// its whole table, and a damaged table is logged, naming it, and leaves the table as it was.
// Tables stay empty until parsed. Lookups scan in table order and the first match wins; they
// give null (an empty list for GetComposeData) when nothing matches. Rows are shared: a
// record that keeps its kind's ItemData keeps it alive.
//
// It also holds the save archive of every map in memory (SceneModelArchive.cpp): the records
// of each map, the storage box, the three carriers' cargo, each map's camera x and the item
// index counter, written to and read from the archive file as one JSON document.
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "core/ConfigManager.h"
#include "core/Singleton.h"
#include "engine/Object.h"
#include "scene/BodyData.h"
#include "scene/ComposeData.h"
#include "scene/ItemArchiveData.h"
#include "scene/ItemData.h"
#include "scene/MapData.h"
#include "scene/PantsData.h"
#include "scene/ShoesData.h"
#include "scene/TopsData.h"

namespace items {
class BaseItem;
}

namespace scene {

class SceneModel : public core::Singleton<SceneModel>, public core::ConfigTableParser {
 public:
  SceneModel();

  // Makes the configuration manager hand its tables to this model (the current instance,
  // created on first use).
  static void InstallConfigParser();

  bool ParseItemConfig(core::MemoryStream& stream) override;
  bool ParseComposeConfig(core::MemoryStream& stream) override;
  bool ParseTopsConfig(core::MemoryStream& stream) override;
  bool ParsePantsConfig(core::MemoryStream& stream) override;
  bool ParseShoesConfig(core::MemoryStream& stream) override;
  bool ParseBodyConfig(core::MemoryStream& stream) override;

  // Builds the six map rows into a new mapConfig.
  void InitMapConfig();
  // Row id - 1 of mapConfig; null for an id outside 1..6.
  std::shared_ptr<MapData> GetMapData(int32_t id) const;

  std::shared_ptr<ItemData> GetItemData(const std::string& id) const;
  // The TYRE (25) kind with this tyre number.
  std::shared_ptr<ItemData> GetItemDataByTyreId(int32_t id) const;
  // The CLOTHING (14) kind with this topsId; null at once for 0.
  std::shared_ptr<ItemData> GetClothingDataByTopsId(int32_t id) const;
  // The baby-clothing (163) kind with this topsId; null at once for 0.
  std::shared_ptr<ItemData> GetBabyClothingDataByTopsId(int32_t id) const;
  // The CLOTHING (14) kind with this pantsId; null at once for 0.
  std::shared_ptr<ItemData> GetItemDataByPantsId(int32_t id) const;
  // The SHOES (15) kind with this shoesId; 0 is searched like any other id.
  std::shared_ptr<ItemData> GetItemDataByShoesId(int32_t id) const;
  std::shared_ptr<TopsData> GetTopsData(int32_t id) const;
  std::shared_ptr<PantsData> GetPantsData(int32_t id) const;
  std::shared_ptr<ShoesData> GetShoesData(int32_t id) const;
  std::shared_ptr<BodyData> GetBodyData(const std::string& id) const;
  // Every composition with id as id1 or id2, in table order; empty when none.
  std::vector<std::shared_ptr<ComposeData>> GetComposeData(const std::string& id) const;

  std::vector<std::shared_ptr<MapData>> mapConfig;
  std::vector<std::shared_ptr<ComposeData>> composeConfig;
  std::vector<std::shared_ptr<ItemData>> itemConfig;
  std::vector<std::shared_ptr<TopsData>> topsConfig;
  std::vector<std::shared_ptr<PantsData>> pantsConfig;
  std::vector<std::shared_ptr<ShoesData>> shoesConfig;
  std::vector<std::shared_ptr<BodyData>> bodyConfig;

  // The downloaded cross-promotion list text.
  std::string promoTxt;

  // ---- Save archive ----

  static inline const std::string MAP_ID = "mapId";
  static inline const std::string MAP_BASIC_DATA = "mapBasicData";
  static inline const std::string CAMERA_X = "cameraX";
  static inline const std::string MAX_ITEM_INDEX = "maxItemIndex";
  static constexpr uint32_t MIN_INDEX = 1000;

  // Packs the scene's items with the stored records of every other map and carrier and writes
  // the archive; on success the model's lists are rebuilt from the written text. A missing
  // item stops the save and reloads the archive; a failed write reloads it and fires
  // "game.save_data_failed". unbuiltRecords are the map's records that loading could not
  // build: they are written back as stored, routed like live items.
  void SaveArchiveData(int32_t mapId, const std::vector<engine::Ref<items::BaseItem>>& items, float cameraX,
                       uint32_t maxItemIndex, const ItemArchiveList& unbuiltRecords = {});
  // Reads the archive file and rebuilds every list. When neither the archive nor its backup
  // can be read the lists are left empty and archiveRestoreFailed is set.
  void LoadArchiveData();
  // Selects the records of one map for loading: itemArchiveData, isEmptyScene,
  // isSBArchiveExist and cameraX.
  void LoadArchiveData(int32_t mapId);
  // Reads "sbData", the carriers' arrays and "mapBasicDataJson" of the document root.
  void LoadOtherArchiveData(const nlohmann::ordered_json& root);
  // Mends what only the records together can show, each mend one engine log line: an index
  // used twice (a character's copy is dropped, another record renumbered), child links to
  // no record, to the record itself, to a child already held or closing a loop, and
  // creator, creation and put-back links to no record.
  void RepairArchiveLinks();
  // Records of a JSON array; a record of an unknown kind, or one that fails to read, is
  // skipped with a log line and the others are kept.
  ItemArchiveList ParseItemArchiveData(const nlohmann::ordered_json& data) const;
  void ParseItemArchiveData(const nlohmann::ordered_json& data, ItemArchiveList& list) const;
  void ParseItemArchiveData(const std::string& text, ItemArchiveList& list) const;
  // Text given as a literal is text, not a JSON value.
  void ParseItemArchiveData(const char* text, ItemArchiveList& list) const {
    ParseItemArchiveData(std::string(text ? text : ""), list);
  }
  // The map entry {"key": key, "data": data}.
  static nlohmann::ordered_json GenerateMapJson(const std::string& key, const nlohmann::ordered_json& data);
  // Before a map is loaded: isEmptyScene true, isSBArchiveExist false, and itemArchiveData a
  // fresh empty list (the list it held may be a map's stored list, which stays as it is).
  void InitData();
  // Drops the whole archive, in memory and on disk; the index counter returns to MIN_INDEX.
  void ResetArchiveData();
  // The first record of itemArchiveData, then of storageboxData, of kind id; null if none.
  ItemArchiveDataPtr GetItemArchiveData(const std::string& id) const;
  // The counter's next index (MIN_INDEX again below it or after the top), passing over every
  // index that a record held by the model or a live item of the scene uses.
  uint32_t GenerateItemIndex();
  // Removes a link to a removed item from the stored record with this index: the stored lists
  // of every map but mapId, then each absent carrier's list; the first list holding it wins.
  void CheckRedundantData(int32_t mapId, uint32_t index, RedundantData::DataType type, uint32_t relateIndex,
                          bool isElevatorExist, bool isEstateCarExist, bool isCableCarExist);
  // The same for one list; true when it holds a record with this index.
  static bool CheckRedundantDataInList(uint32_t index, RedundantData::DataType type, uint32_t relateIndex,
                                       ItemArchiveList& list);

  // Both maps are kept, and written, in ascending map id order.
  // Last camera x of each map.
  std::map<int32_t, float> mapBasicData;
  // Stored records of every map held in memory. Lists are shared: itemArchiveData is the very
  // list of its map once the map is selected.
  std::map<int32_t, ItemArchiveListPtr> mapsData;
  // Records of the map being loaded or played; never null.
  ItemArchiveListPtr itemArchiveData = std::make_shared<ItemArchiveList>();
  // Every character, what characters carry and what the storage box holds, on any map.
  ItemArchiveList storageboxData;
  ItemArchiveList elevatorData;
  ItemArchiveList estateCarData;
  ItemArchiveList cableCarData;
  bool isEmptyScene = true;
  bool isSBArchiveExist = false;
  uint32_t maxItemIndex = MIN_INDEX;
  float cameraX = 0.0f;
  bool isElevatorTransfer = false;
  bool isEstateCarTransfer = false;
  bool isCableCarTransfer = false;
  // Set by LoadArchiveData() when the saved world could not be restored (the archive and its
  // backup were both unreadable and were moved aside). Whoever tells the player clears it.
  bool archiveRestoreFailed = false;

 private:
  std::shared_ptr<ItemData> FindKind(int32_t scriptType, int32_t ItemData::*field, int32_t value) const;
};

}  // namespace scene
