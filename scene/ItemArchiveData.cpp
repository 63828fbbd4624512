/*
 * Turns an item record into a JSON object for the archive. PackData writes the members in a fixed
 * order: positions become fixed-decimal text, lists become joined text, and most other fields go
 * through SetJsonObject, which leaves out zero and empty values to keep records small. The static
 * helpers hold the number and list formats, and LogRepair reports a repaired record by its index
 * and kind id.
 */
#include "scene/ItemArchiveData.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/consts/AttributeName.h"
#include "engine/Log.h"

namespace scene {

namespace {

using core::AttributeName;

// Puts a comma before every element but the first: {3, 7, 12} gives "3,7,12", and an empty list
// gives empty text.
template <class T>
std::string JoinList(const std::vector<T>& list) {
  std::string text;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) text += ',';
    // The choice is made at compile time because std::to_string has no overload for std::string,
    // so a plain if would not compile.
    if constexpr (std::is_same_v<T, std::string>) {
      text += list[i];
    } else {
      text += std::to_string(list[i]);
    }
  }
  return text;
}

// Each channel is stored under its own key, and a channel of 0 is left out: (255, 0, 10) writes
// only red and blue, and black writes nothing. Alpha is not stored.
void SetColor(nlohmann::ordered_json& obj, const std::string& keyR, const std::string& keyG, const std::string& keyB,
              const engine::Color32& color) {
  ItemArchiveData::SetJsonObject(obj, keyR, static_cast<int32_t>(color.r));
  ItemArchiveData::SetJsonObject(obj, keyG, static_cast<int32_t>(color.g));
  ItemArchiveData::SetJsonObject(obj, keyB, static_cast<int32_t>(color.b));
}

void SetNodes(nlohmann::ordered_json& obj, const std::string& key, const std::vector<ChildNodeData>& nodes) {
  if (!nodes.empty()) obj[key] = ItemArchiveData::PackNodeData(nodes);
}

}  // namespace

void ItemArchiveData::LogRepair(uint32_t index, const std::string& kindId, const std::string& what) {
  // The engine log is always on: damage to a child's world is never silent.
  engine::Log::Warning("存档记录修复：物件 %u（%s）：%s", index, kindId.c_str(), what.c_str());
}

// A record without itemData is still reported, with an empty kind id.
void ItemArchiveData::LogRepair(const std::string& what) const {
  LogRepair(index, itemData ? itemData->id : std::string(), what);
}

std::string ItemArchiveData::FormatFixed(float value, int32_t decimals) {
  // A position that is not a number would not read back; it is kept at the origin.
  if (!std::isfinite(value)) value = 0.0f;
  // Locale-free, unlike printf.
  char text[64];
  // The 64 characters suffice for the 2 and 5 decimals used here: the largest float has 39 integer
  // digits. 1.5 with 5 decimals gives "1.50000".
  std::to_chars_result written =
      std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed, static_cast<int>(decimals));
  // to_chars writes no terminating zero, so the end pointer sets the length.
  return std::string(text, written.ptr);
}

nlohmann::ordered_json ItemArchiveData::FloatNumber(float value) {
  // JSON has no notation for NaN or infinity, so these become 0.
  if (!std::isfinite(value)) return 0.0;
  // The float's shortest decimal form, held as the double of that decimal, so the archive
  // reads 0.1 rather than the float's exact binary value.
  char text[64];
  std::to_chars_result written = std::to_chars(text, text + sizeof(text), value);
  double number = 0.0;
  std::from_chars(text, written.ptr, number);
  return number;
}

std::string ItemArchiveData::PackUIntList(const std::vector<uint32_t>& list) { return JoinList(list); }
std::string ItemArchiveData::PackIntList(const std::vector<int32_t>& list) { return JoinList(list); }
std::string ItemArchiveData::PackStringList(const std::vector<std::string>& list) { return JoinList(list); }

// Joins index and attach type with a comma and nodes with a bar: (12, 1) and (15, 0) give
// "12,1|15,0".
std::string ItemArchiveData::PackNodeData(const std::vector<ChildNodeData>& nodes) {
  std::string text;
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (i > 0) text += '|';
    text += std::to_string(nodes[i].index);
    text += ',';
    text += std::to_string(nodes[i].attachType);
  }
  return text;
}

// Zero is not written, so an absent key stands for 0; the float and string overloads follow the
// same rule for 0 and empty text.
void ItemArchiveData::SetJsonObject(nlohmann::ordered_json& obj, const std::string& key, int32_t value) {
  if (value != 0) obj[key] = value;
}

void ItemArchiveData::SetJsonObject(nlohmann::ordered_json& obj, const std::string& key, float value) {
  // NaN compares unequal to zero, so it passes this test and FloatNumber stores it as 0.
  if (value != 0.0f) obj[key] = FloatNumber(value);
}

void ItemArchiveData::SetJsonObject(nlohmann::ordered_json& obj, const std::string& key, const std::string& value) {
  if (!value.empty()) obj[key] = value;
}

// Pass an object without earlier values: a skipped field does not remove a key already there. The
// ordered object keeps insertion order, so the order of these statements is the order of keys in
// the archive.
void ItemArchiveData::PackData(nlohmann::ordered_json& obj) const {
  obj[AttributeName::INDEX] = index;
  obj[AttributeName::MAP_ID] = mapId;
  // The id key is written even without itemData, as empty text.
  obj[AttributeName::ID] = itemData ? itemData->id : std::string();
  obj[AttributeName::X] = FormatFixed(x, 5);
  obj[AttributeName::Y] = FormatFixed(y, 5);
  obj[AttributeName::LAYER] = layer;
  // Any facing but -1 shows as 1; it is written as it shows.
  obj[AttributeName::DIR_X] = dirX < 0 ? -1 : 1;
  // The test is on the unrounded value, so 0.001 is still written, as "0.00". These fields keep
  // two decimals, while positions and the water height keep five.
  if (floatValue != 0.0f) obj[AttributeName::FLOAT_VALUE] = FormatFixed(floatValue, 2);
  if (floatY != 0.0f) obj[AttributeName::FLOAT_Y] = FormatFixed(floatY, 2);
  if (floatRange != 0.0f) obj[AttributeName::FLOAT_RANGE] = FormatFixed(floatRange, 2);
  if (waterHeight != 0.0f) obj[AttributeName::WATER_HEIGHT] = FormatFixed(waterHeight, 5);
  if (createParentIndex != 0) obj[AttributeName::CREATE_PARENT_INDEX] = createParentIndex;
  if (!createIndexs.empty()) obj[AttributeName::CREATE_INDEXS] = PackUIntList(createIndexs);
  if (forceStand) obj[AttributeName::FORCE_STAND] = true;
  SetNodes(obj, AttributeName::FRONT_NODES, frontNodes);
  SetNodes(obj, AttributeName::AHEAD_NODES, aheadNodes);
  SetNodes(obj, AttributeName::BEHIND_NODES, behindNodes);
  SetNodes(obj, AttributeName::BACK_NODES, backNodes);
  // The local position is written even at zero, unlike the optional coordinates further down.
  obj[AttributeName::LOCAL_X] = FormatFixed(localX, 5);
  obj[AttributeName::LOCAL_Y] = FormatFixed(localY, 5);
  // The member's type picks the SetJsonObject overload, so changing a member between int32_t and
  // float changes its form in the archive.
  SetJsonObject(obj, AttributeName::HEAD_ID, headId);
  SetJsonObject(obj, AttributeName::HAIR_ID, hairId);
  SetJsonObject(obj, AttributeName::BODY_ID, bodyId);
  SetJsonObject(obj, AttributeName::TOPS_ID, topsId);
  SetJsonObject(obj, AttributeName::TOPS_ICON_ID, topsIconId);
  SetJsonObject(obj, AttributeName::PANTS_ID, pantsId);
  SetJsonObject(obj, AttributeName::SHOES_ID, shoesId);
  SetJsonObject(obj, AttributeName::BROW_ID, browId);
  SetJsonObject(obj, AttributeName::EYE_ID, eyeId);
  SetJsonObject(obj, AttributeName::NOSE_ID, noseId);
  SetJsonObject(obj, AttributeName::MOUTH_ID, mouthId);
  SetJsonObject(obj, AttributeName::FEATURE_ID, featureId);
  SetColor(obj, AttributeName::HAIR_COLOR_R, AttributeName::HAIR_COLOR_G, AttributeName::HAIR_COLOR_B, hairColor);
  SetColor(obj, AttributeName::BODY_COLOR_R, AttributeName::BODY_COLOR_G, AttributeName::BODY_COLOR_B, bodyColor);
  SetJsonObject(obj, AttributeName::STATE, state);
  SetJsonObject(obj, AttributeName::INT_PARAM_1, intParam1);
  SetJsonObject(obj, AttributeName::INT_PARAM_2, intParam2);
  SetJsonObject(obj, AttributeName::FLOAT_PARAM_1, floatParam1);
  SetJsonObject(obj, AttributeName::FLOAT_PARAM_2, floatParam2);
  SetJsonObject(obj, AttributeName::STRING_PARAM, stringParam);
  SetJsonObject(obj, AttributeName::MODEL_X, modelX);
  SetJsonObject(obj, AttributeName::MODEL_Y, modelY);
  SetColor(obj, AttributeName::COLOR_R, AttributeName::COLOR_G, AttributeName::COLOR_B, color);
  SetJsonObject(obj, AttributeName::MAP_X, mapX);
  SetJsonObject(obj, AttributeName::MAP_Y, mapY);
  // Written as the number 1, whereas forceStand is written as the JSON value true; when false,
  // neither key appears.
  if (resetPlace) obj[AttributeName::RESET_PLACE] = 1;
  SetJsonObject(obj, AttributeName::PLACE_X, placeX);
  SetJsonObject(obj, AttributeName::PLACE_Y, placeY);
  if (putParentItemIndex != 0) obj[AttributeName::PUT_PARENT_ITEM_INDEX] = putParentItemIndex;
  SetJsonObject(obj, AttributeName::PUT_PARENT_ITEM_ATTACH_TYPE, putParentItemAttachType);
  SetJsonObject(obj, AttributeName::PUT_PARENT_ITEM_DEPTH_TYPE, putParentItemDepthType);
  if (!intList.empty()) obj[AttributeName::INT_LIST] = PackIntList(intList);
  if (!strList.empty()) obj[AttributeName::STRING_LIST] = PackStringList(strList);
  SetJsonObject(obj, AttributeName::PIXELS, pixels);
}

}  // namespace scene
