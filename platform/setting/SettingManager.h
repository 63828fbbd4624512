#pragma once
// Checks setting names and passes every operation to its settings store.
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Object.h"
#include "platform/setting/SettingHelperBase.h"
#include "platform/utility/Utility.h"

namespace platform {

class SettingManager {
 public:
  // A null helper logs "Setting helper is invalid." (and is stored all the same).
  void SetSettingHelper(SettingHelperBase* settingHelper);

  int32_t Count() const;
  bool Load();
  bool Save();
  std::vector<std::string> GetAllSettingNames();
  void GetAllSettingNames(std::vector<std::string>* results);
  // Operations with a name log "Setting name is invalid." for an empty one, then go on.
  bool HasSetting(const std::string& settingName);
  bool RemoveSetting(const std::string& settingName);
  void RemoveAllSettings();
  bool GetBool(const std::string& settingName);
  bool GetBool(const std::string& settingName, bool defaultValue);
  void SetBool(const std::string& settingName, bool value);
  int32_t GetInt(const std::string& settingName);
  int32_t GetInt(const std::string& settingName, int32_t defaultValue);
  void SetInt(const std::string& settingName, int32_t value);
  float GetFloat(const std::string& settingName);
  float GetFloat(const std::string& settingName, float defaultValue);
  void SetFloat(const std::string& settingName, float value);
  std::string GetString(const std::string& settingName);
  std::string GetString(const std::string& settingName, const std::string& defaultValue);
  void SetString(const std::string& settingName, const std::string& value);
  // A null type logs "Object type is invalid." before the store refuses it.
  nlohmann::json GetObject(const std::type_info* objectType, const std::string& settingName);
  nlohmann::json GetObject(const std::type_info* objectType, const std::string& settingName,
                           const nlohmann::json& defaultObj);
  void SetObject(const std::string& settingName, const nlohmann::json& obj);

  // Typed objects, mapped by member names through Utility::Json.
  template <class T>
  T GetObject(const std::string& settingName) {
    return Utility::Json::ToObject<T>(GetString(settingName));
  }
  template <class T>
  T GetObject(const std::string& settingName, const T& defaultObj) {
    std::string text = GetString(settingName, std::string());
    return text.empty() ? defaultObj : Utility::Json::ToObject<T>(text);
  }
  template <class T>
  void SetObject(const std::string& settingName, const T& obj) {
    SetString(settingName, Utility::Json::ToJson(obj));
  }

 private:
  // The store, or null with "Setting helper is invalid." logged.
  ISettingHelper* Helper() const;
  static void CheckName(const std::string& settingName);

  engine::Ref<SettingHelperBase> m_SettingHelper;
};

}  // namespace platform
