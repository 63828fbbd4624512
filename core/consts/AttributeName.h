/*
 * Gives the fields of an item record named keys, so that the code that writes a record and the
 * code that reads it can share one spelling. The strings are what a saved archive contains:
 * changing or reusing one alters how existing records are read, while renaming a constant does
 * not. The members are inline, so the header can be included in many source files and the program
 * still has one object for each key.
 */
#pragma once
// Keys of an item record in the save archive: decimal strings with gaps (35 to 38, 40 to 47
// and 56 are not keys).
#include <string>

namespace core {

// As text the keys do not sort by number: "10" comes before "2". Code that walks a sorted
// container of them must not expect the order of this list.
struct AttributeName {
  static inline const std::string INDEX = "0";
  static inline const std::string ID = "1";
  static inline const std::string X = "2";
  static inline const std::string Y = "3";
  static inline const std::string LAYER = "4";
  static inline const std::string DIR_X = "5";
  static inline const std::string CREATE_PARENT_INDEX = "6";
  static inline const std::string CREATE_INDEXS = "7";
  static inline const std::string FORCE_STAND = "8";
  static inline const std::string FRONT_NODES = "9";
  static inline const std::string AHEAD_NODES = "10";
  static inline const std::string BEHIND_NODES = "11";
  static inline const std::string BACK_NODES = "12";
  static inline const std::string HEAD_ID = "13";
  static inline const std::string HAIR_ID = "14";
  static inline const std::string BODY_ID = "15";
  static inline const std::string TOPS_ID = "16";
  static inline const std::string TOPS_ICON_ID = "17";
  static inline const std::string PANTS_ID = "18";
  static inline const std::string SHOES_ID = "19";
  static inline const std::string BROW_ID = "20";
  static inline const std::string EYE_ID = "21";
  static inline const std::string NOSE_ID = "22";
  static inline const std::string MOUTH_ID = "23";
  // The three colours each take three consecutive keys in red, green, blue order: 24 to 26, 27 to
  // 29 and 30 to 32.
  static inline const std::string HAIR_COLOR_R = "24";
  static inline const std::string HAIR_COLOR_G = "25";
  static inline const std::string HAIR_COLOR_B = "26";
  static inline const std::string BODY_COLOR_R = "27";
  static inline const std::string BODY_COLOR_G = "28";
  static inline const std::string BODY_COLOR_B = "29";
  static inline const std::string COLOR_R = "30";
  static inline const std::string COLOR_G = "31";
  static inline const std::string COLOR_B = "32";
  static inline const std::string STATE = "33";
  static inline const std::string MODEL_X = "34";
  // Not the successor of MODEL_X, which is "34", so the y key of a pair cannot be computed by
  // adding one to the x key.
  static inline const std::string MODEL_Y = "39";
  static inline const std::string INT_LIST = "48";
  static inline const std::string FLOAT_VALUE = "49";
  static inline const std::string FLOAT_Y = "50";
  static inline const std::string FLOAT_RANGE = "51";
  static inline const std::string WATER_HEIGHT = "52";
  static inline const std::string IN_WATER = "53";
  static inline const std::string MAP_ID = "54";
  static inline const std::string FEATURE_ID = "55";
  // A pair apart from X and Y, MAP_X and MAP_Y, and PLACE_X and PLACE_Y, so one record can hold
  // all of them without a clash.
  static inline const std::string LOCAL_X = "57";
  static inline const std::string LOCAL_Y = "58";
  static inline const std::string INT_PARAM_1 = "59";
  static inline const std::string INT_PARAM_2 = "60";
  static inline const std::string PIXELS = "61";
  static inline const std::string FLOAT_PARAM_1 = "62";
  static inline const std::string FLOAT_PARAM_2 = "63";
  static inline const std::string MAP_X = "64";
  static inline const std::string MAP_Y = "65";
  static inline const std::string RESET_PLACE = "66";
  static inline const std::string PLACE_X = "67";
  static inline const std::string PLACE_Y = "68";
  static inline const std::string PUT_PARENT_ITEM_INDEX = "69";
  static inline const std::string PUT_PARENT_ITEM_ATTACH_TYPE = "70";
  static inline const std::string PUT_PARENT_ITEM_DEPTH_TYPE = "71";
  static inline const std::string STRING_LIST = "72";
  // The highest key in the list; a new field can take "74" without colliding with another.
  static inline const std::string STRING_PARAM = "73";
};

}  // namespace core
