#pragma once
// The game's single data model: the read-only configuration tables (item kinds, clothing
// pieces, body parts, compositions and the six maps) with their lookups.
//
// The configuration manager hands it each table (core::ConfigTableParser); a parse replaces
// its whole table, and a damaged table is logged, naming it, and leaves the table as it was.
// Tables stay empty until parsed. Lookups scan in table order and the first match wins; they
// give null (an empty list for GetComposeData) when nothing matches. Rows are shared: a
// record that keeps its kind's ItemData keeps it alive.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ConfigManager.h"
#include "core/Singleton.h"
#include "scene/BodyData.h"
#include "scene/ComposeData.h"
#include "scene/ItemData.h"
#include "scene/MapData.h"
#include "scene/PantsData.h"
#include "scene/ShoesData.h"
#include "scene/TopsData.h"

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

 private:
  std::shared_ptr<ItemData> FindKind(int32_t scriptType, int32_t ItemData::*field, int32_t value) const;
};

}  // namespace scene
