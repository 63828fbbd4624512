/*
 * Holds event names as shared string constants, grouped by prefix, so that the code that binds a
 * handler and the code that fires the event agree on the text. GlobalEventSystem finds handlers by
 * the exact string, so changing a value here cuts off code that spells it out.
 */
#pragma once
// Event names used across the game: "game." events, the loaders' "load." events and the
// screens' "view." events.
#include <string>

namespace core {

struct GameEvent {
  static inline const std::string START_GAME = "game.start_game";
  static inline const std::string PARSE_CONFIG = "game.parse_config";
  static inline const std::string RESOURCE_LOADED = "game.resource_loaded";
  // The text ends in "change", without the constant's final D, so a literal copy must follow the
  // text and not the constant's name.
  static inline const std::string CAMERA_POS_CHANGED = "game.camera_pos_change";
  static inline const std::string LOADING_VIEW_APPEAR = "game.loading_view_appear";
  static inline const std::string REMOVE_ITEM = "game.remove_item";
  static inline const std::string CAN_TOUCH_SCENE = "game.can_touch_scene";
  static inline const std::string CAN_TOUCH_UI = "game.can_touch_ui";
  static inline const std::string CHANGE_SCENE_BY_ELEVATOR = "game.change_scene_by_elevator";
  static inline const std::string CHANGE_SCENE_BY_ESTATE_CAR = "game.change_scene_by_estate_car";
  static inline const std::string CHANGE_SCENE_BY_CABLE_CAR = "game.change_scene_by_cable_car";
  static inline const std::string CHANGE_SUN_LIGHT = "game.change_sun_light";
  static inline const std::string CHANGE_SUN_STATE = "game.change_sun_state";
  static inline const std::string OPEN_CLOSE_LAMP = "game.open_close_lamp";
  static inline const std::string SAVE_DATA_FAILED = "game.save_data_failed";
};

struct LoadEvent {
  static inline const std::string LOAD_COMPLETE = "load.load_complete";
  static inline const std::string LOAD_ERROR = "load.load_error";
};

struct ViewEvent {
  static inline const std::string VIEW_OPEN = "view.open";
  // The counterpart of "view.open", though this constant has no VIEW_ prefix.
  static inline const std::string CLOSE = "view.close";
  static inline const std::string MODELA_SELECTED = "view.modela_selected";
  static inline const std::string MODELB_SELECTED = "view.modelb_selected";
  static inline const std::string MODELC_SELECTED = "view.modelc_selected";
  // A name of its own: firing it does not reach handlers bound to "view.open", since names are
  // matched whole and not by prefix.
  static inline const std::string SETTING_VIEW_OPEN = "view.setting_view_open";
  static inline const std::string SETTING_VIEW_CLOSE = "view.setting_view_close";
  static inline const std::string LEVEL_INFO_VIEW_CLOSE = "view.level_info_view_close";
};

}  // namespace core
