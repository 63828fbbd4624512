/*
 * Declares the settings store that SettingComponent creates on its helper node and SettingManager
 * calls through ISettingHelper. It declares no data members of its own: reads and writes go to the
 * engine's store, so Load has nothing to fetch and Count can't give a real number.
 */
#pragma once
// Settings over the engine's persistent key-value store. The store keeps ints, floats and
// texts; bools are ints (any value but 0 is true) and objects are JSON texts. It cannot
// count or list its keys.
#include "platform/setting/SettingHelperBase.h"

namespace platform {

class PlayerPrefsSettingHelper : public SettingHelperBase {
  ENGINE_COMPONENT_NO_FIELDS(PlayerPrefsSettingHelper, SettingHelperBase)

 public:
  // -1 stands for an unknown count and is returned even when settings exist, so don't use it as a
  // size or loop bound. SettingManager returns 0 instead when it has no store.
  int32_t Count() const override { return -1; }
  // Values are read from the engine's store on demand, so there is nothing to load and
  // SettingComponent::Start sees success.
  bool Load() override { return true; }
  bool Save() override;
  std::vector<std::string> GetAllSettingNames() override;
  void GetAllSettingNames(std::vector<std::string>* results) override;
  bool HasSetting(const std::string& settingName) override;
  bool RemoveSetting(const std::string& settingName) override;
  void RemoveAllSettings() override;
  bool GetBool(const std::string& settingName) override;
  bool GetBool(const std::string& settingName, bool defaultValue) override;
  void SetBool(const std::string& settingName, bool value) override;
  int32_t GetInt(const std::string& settingName) override;
  int32_t GetInt(const std::string& settingName, int32_t defaultValue) override;
  void SetInt(const std::string& settingName, int32_t value) override;
  float GetFloat(const std::string& settingName) override;
  float GetFloat(const std::string& settingName, float defaultValue) override;
  void SetFloat(const std::string& settingName, float value) override;
  std::string GetString(const std::string& settingName) override;
  std::string GetString(const std::string& settingName, const std::string& defaultValue) override;
  void SetString(const std::string& settingName, const std::string& value) override;
  nlohmann::json GetObject(const std::type_info* objectType, const std::string& settingName) override;
  nlohmann::json GetObject(const std::type_info* objectType, const std::string& settingName,
                           const nlohmann::json& defaultObj) override;
  void SetObject(const std::string& settingName, const nlohmann::json& obj) override;
};

}  // namespace platform
