#pragma once
// What a settings store offers: named bool, int, float, text and JSON object values, read
// with or without a default, loaded and saved as a whole.
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class ISettingHelper {
 public:
  virtual ~ISettingHelper() = default;

  virtual int32_t Count() const = 0;
  virtual bool Load() = 0;
  virtual bool Save() = 0;
  virtual std::vector<std::string> GetAllSettingNames() = 0;
  virtual void GetAllSettingNames(std::vector<std::string>* results) = 0;
  virtual bool HasSetting(const std::string& settingName) = 0;
  virtual bool RemoveSetting(const std::string& settingName) = 0;
  virtual void RemoveAllSettings() = 0;
  virtual bool GetBool(const std::string& settingName) = 0;
  virtual bool GetBool(const std::string& settingName, bool defaultValue) = 0;
  virtual void SetBool(const std::string& settingName, bool value) = 0;
  virtual int32_t GetInt(const std::string& settingName) = 0;
  virtual int32_t GetInt(const std::string& settingName, int32_t defaultValue) = 0;
  virtual void SetInt(const std::string& settingName, int32_t value) = 0;
  virtual float GetFloat(const std::string& settingName) = 0;
  virtual float GetFloat(const std::string& settingName, float defaultValue) = 0;
  virtual void SetFloat(const std::string& settingName, float value) = 0;
  virtual std::string GetString(const std::string& settingName) = 0;
  virtual std::string GetString(const std::string& settingName, const std::string& defaultValue) = 0;
  virtual void SetString(const std::string& settingName, const std::string& value) = 0;
  // The JSON text under the name mapped through Utility::Json's by-type form.
  virtual nlohmann::json GetObject(const std::type_info* objectType, const std::string& settingName) = 0;
  virtual nlohmann::json GetObject(const std::type_info* objectType, const std::string& settingName,
                                   const nlohmann::json& defaultObj) = 0;
  virtual void SetObject(const std::string& settingName, const nlohmann::json& obj) = 0;
};

}  // namespace platform
