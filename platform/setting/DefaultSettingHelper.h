#pragma once
// Settings in the binary file "PublicComponentCenter.dat" of the persistent data folder.
//
// Saving replaces the file atomically, so a crash during a save leaves the old file. A file
// that cannot be read (damaged, cut short, another version) is logged, moved aside to
// "PublicComponentCenter.dat.damaged", and the settings start empty.
#include <memory>
#include <mutex>
#include <string>

#include "platform/setting/DefaultSetting.h"
#include "platform/setting/DefaultSettingSerializer.h"
#include "platform/setting/SettingHelperBase.h"

namespace platform {

class DefaultSettingHelper : public SettingHelperBase {
  ENGINE_COMPONENT_NO_FIELDS(DefaultSettingHelper, SettingHelperBase)

 public:
  static constexpr const char* SettingFileName = "PublicComponentCenter.dat";
  // A larger file is not a settings file.
  static constexpr size_t MaxFileBytes = 16u * 1024u * 1024u;

  DefaultSettingHelper();

  // The file's path; empty when there is no persistent data folder.
  std::string GetFilePath() const;

  int32_t Count() const override;
  // True when there is no file or it was read; false (settings empty) when it could not be.
  bool Load() override;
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

 private:
  void SetAsideDamaged(const std::string& path);

  std::shared_ptr<DefaultSetting> m_Settings;
  DefaultSettingSerializer m_Serializer;
  // Loading and saving never overlap.
  std::mutex fileLock;
};

}  // namespace platform
