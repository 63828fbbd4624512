#pragma once
// The saved state of one item: owned by the live item it describes, by the model's lists
// otherwise (records are shared, so a list and a live item may hold the same one).
//
// An absent child list, int list or string list is an empty vector. The stored-record packer
// writes the keys of the archive's item record table (PackData); a live item packs itself.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "scene/ItemData.h"

namespace scene {

// One saved child link: the child's item index and how it hangs (an AttachType value).
struct ChildNodeData {
  ChildNodeData() = default;
  ChildNodeData(uint32_t index, int32_t attachType) : index(index), attachType(attachType) {}

  uint32_t index = 0;
  int32_t attachType = 0;

  bool operator==(const ChildNodeData&) const = default;
};

// Which link a clean-up removes.
struct RedundantData {
  enum class DataType : int32_t { CreateParentIndex = 0, CreateIndex = 1 };
};

class ItemArchiveData {
 public:
  uint32_t index = 0;
  int32_t mapId = 0;
  float x = 0.f;
  float y = 0.f;
  int32_t layer = 0;
  int32_t dirX = 0;
  std::vector<ChildNodeData> frontNodes;
  std::vector<ChildNodeData> aheadNodes;
  std::vector<ChildNodeData> behindNodes;
  std::vector<ChildNodeData> backNodes;
  bool forceStand = false;
  uint32_t createParentIndex = 0;
  std::vector<uint32_t> createIndexs;
  std::shared_ptr<ItemData> itemData;
  float floatValue = 0.f;
  float floatY = 0.f;
  float floatRange = 0.f;
  // Not saved.
  float waterY = 0.f;
  float waterHeight = 0.f;
  // Not saved.
  uint8_t inElevator = 0;
  float localX = 0.f;
  float localY = 0.f;
  bool resetPlace = false;
  float placeX = 0.f;
  float placeY = 0.f;
  // Not saved: the record read back held a place position.
  bool hasPlacePosition = false;
  uint32_t putParentItemIndex = 0;
  int32_t putParentItemAttachType = 0;
  int32_t putParentItemDepthType = 0;
  int32_t headId = 0;
  int32_t hairId = 0;
  int32_t bodyId = 0;
  int32_t topsId = 0;
  int32_t topsIconId = 0;
  int32_t pantsId = 0;
  int32_t shoesId = 0;
  int32_t browId = 0;
  int32_t eyeId = 0;
  int32_t noseId = 0;
  int32_t mouthId = 0;
  int32_t featureId = 0;
  engine::Color32 hairColor{0, 0, 0, 0};
  engine::Color32 bodyColor{0, 0, 0, 0};
  float mapX = 0.f;
  float mapY = 0.f;
  int32_t state = 0;
  int32_t intParam1 = 0;
  int32_t intParam2 = 0;
  float floatParam1 = 0.f;
  float floatParam2 = 0.f;
  std::string stringParam;
  float modelX = 0.f;
  float modelY = 0.f;
  engine::Color32 color{0, 0, 0, 0};
  std::vector<int32_t> intList;
  std::vector<std::string> strList;
  std::string pixels;

  // The stored-record packer for a record with no live item: fills obj with this record's
  // keys in the record table's order.
  void PackData(nlohmann::ordered_json& obj) const;

  // "," lists; the empty text for an empty list.
  static std::string PackUIntList(const std::vector<uint32_t>& list);
  static std::string PackIntList(const std::vector<int32_t>& list);
  static std::string PackStringList(const std::vector<std::string>& list);
  // One "index,attachType" entry per link, joined by "|".
  static std::string PackNodeData(const std::vector<ChildNodeData>& nodes);

  // Write the key only when the value is not 0 (not empty for a string).
  static void SetJsonObject(nlohmann::ordered_json& obj, const std::string& key, int32_t value);
  static void SetJsonObject(nlohmann::ordered_json& obj, const std::string& key, float value);
  static void SetJsonObject(nlohmann::ordered_json& obj, const std::string& key, const std::string& value);

  // Record value forms. Fixed-decimals text of a float ("F5" is 5, "F2" is 2); a JSON
  // number holding the float's shortest decimal form. Indexes are written as exact integers
  // (a trip through a 32-bit float would merge indexes above 2^24).
  static std::string FormatFixed(float value, int32_t decimals);
  static nlohmann::ordered_json FloatNumber(float value);

  // Saved positions and camera values lie within this distance of the origin; maps are a
  // few dozen units wide, so anything past it is damage.
  static constexpr float MAX_POSITION = 10000.0f;
  // The one engine log line of a drop or repair of saved data, naming the record.
  static void LogRepair(uint32_t index, const std::string& kindId, const std::string& what);
  void LogRepair(const std::string& what) const;
};

using ItemArchiveDataPtr = std::shared_ptr<ItemArchiveData>;
using ItemArchiveList = std::vector<ItemArchiveDataPtr>;
using ItemArchiveListPtr = std::shared_ptr<ItemArchiveList>;

}  // namespace scene
