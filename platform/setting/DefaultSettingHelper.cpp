#include "platform/setting/DefaultSettingHelper.h"

#include <filesystem>
#include <system_error>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/utility/GameFrameworkException.h"
#include "platform/utility/Utility.h"

namespace platform {

DefaultSettingHelper::DefaultSettingHelper() : m_Settings(std::make_shared<DefaultSetting>()) {
  m_Serializer.RegisterSerializeCallback(0, [](BinaryWriter& binaryWriter, const DefaultSetting& data) {
    data.Serialize(binaryWriter);
    return true;
  });
  // Loading refills the helper's own settings in place.
  m_Serializer.RegisterDeserializeCallback(0, [this](BinaryReader& binaryReader) {
    m_Settings->Deserialize(binaryReader);
    return m_Settings;
  });
}

std::string DefaultSettingHelper::GetFilePath() const {
  std::string folder = engine::Application::GetPersistentDataPath();
  if (folder.empty()) return {};
  return Utility::Path::GetRegularPath((std::filesystem::path(folder) / SettingFileName).string());
}

int32_t DefaultSettingHelper::Count() const { return m_Settings ? m_Settings->Count() : -1; }

void DefaultSettingHelper::SetAsideDamaged(const std::string& path) {
  std::error_code ec;
  std::filesystem::rename(path, path + ".damaged", ec);
  if (ec) engine::Log::Warning("cannot move '%s' aside: %s", path.c_str(), ec.message().c_str());
}

bool DefaultSettingHelper::Load() {
  std::lock_guard<std::mutex> lock(fileLock);
  const std::string path = GetFilePath();
  if (path.empty()) {
    engine::Log::Error("settings: there is no persistent data folder");
    return false;
  }
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;

  std::vector<uint8_t> bytes;
  std::string error;
  if (!engine::Resources::ReadFile(path, bytes, error, MaxFileBytes)) {
    engine::Log::Error("settings: cannot read '%s' (%s); using the defaults", path.c_str(), error.c_str());
    m_Settings->RemoveAllSettings();
    return false;
  }
  try {
    m_Serializer.Deserialize(bytes);
  } catch (...) {
    engine::Log::Error("settings: '%s' is damaged (%s); using the defaults", path.c_str(),
                       CurrentExceptionText().c_str());
    m_Settings->RemoveAllSettings();
    SetAsideDamaged(path);
    return false;
  }
  return true;
}

bool DefaultSettingHelper::Save() {
  std::lock_guard<std::mutex> lock(fileLock);
  const std::string path = GetFilePath();
  if (path.empty()) {
    engine::Log::Error("settings: there is no persistent data folder");
    return false;
  }
  std::vector<uint8_t> bytes;
  bool serialized = false;
  try {
    serialized = m_Serializer.Serialize(bytes, *m_Settings, m_Serializer.GetLatestSerializeCallbackVersion());
  } catch (...) {
    engine::Log::Error("settings: cannot serialize (%s)", CurrentExceptionText().c_str());
    return false;
  }
  if (!serialized) return false;
  std::string error;
  if (!engine::AtomicFile::Write(path, bytes, error)) {
    engine::Log::Error("settings: cannot save (%s); the old file is kept", error.c_str());
    return false;
  }
  return true;
}

std::vector<std::string> DefaultSettingHelper::GetAllSettingNames() { return m_Settings->GetAllSettingNames(); }

void DefaultSettingHelper::GetAllSettingNames(std::vector<std::string>* results) {
  m_Settings->GetAllSettingNames(results);
}

bool DefaultSettingHelper::HasSetting(const std::string& settingName) { return m_Settings->HasSetting(settingName); }

bool DefaultSettingHelper::RemoveSetting(const std::string& settingName) {
  return m_Settings->RemoveSetting(settingName);
}

void DefaultSettingHelper::RemoveAllSettings() { m_Settings->RemoveAllSettings(); }

bool DefaultSettingHelper::GetBool(const std::string& settingName) { return m_Settings->GetBool(settingName); }

bool DefaultSettingHelper::GetBool(const std::string& settingName, bool defaultValue) {
  return m_Settings->GetBool(settingName, defaultValue);
}

void DefaultSettingHelper::SetBool(const std::string& settingName, bool value) { m_Settings->SetBool(settingName, value); }

int32_t DefaultSettingHelper::GetInt(const std::string& settingName) { return m_Settings->GetInt(settingName); }

int32_t DefaultSettingHelper::GetInt(const std::string& settingName, int32_t defaultValue) {
  return m_Settings->GetInt(settingName, defaultValue);
}

void DefaultSettingHelper::SetInt(const std::string& settingName, int32_t value) { m_Settings->SetInt(settingName, value); }

float DefaultSettingHelper::GetFloat(const std::string& settingName) { return m_Settings->GetFloat(settingName); }

float DefaultSettingHelper::GetFloat(const std::string& settingName, float defaultValue) {
  return m_Settings->GetFloat(settingName, defaultValue);
}

void DefaultSettingHelper::SetFloat(const std::string& settingName, float value) {
  m_Settings->SetFloat(settingName, value);
}

std::string DefaultSettingHelper::GetString(const std::string& settingName) { return m_Settings->GetString(settingName); }

std::string DefaultSettingHelper::GetString(const std::string& settingName, const std::string& defaultValue) {
  return m_Settings->GetString(settingName, defaultValue);
}

void DefaultSettingHelper::SetString(const std::string& settingName, const std::string& value) {
  m_Settings->SetString(settingName, value);
}

nlohmann::json DefaultSettingHelper::GetObject(const std::type_info* objectType, const std::string& settingName) {
  if (!objectType) throw GameFrameworkException("Object type is invalid.");
  return Utility::Json::ToObject(objectType, GetString(settingName));
}

nlohmann::json DefaultSettingHelper::GetObject(const std::type_info* objectType, const std::string& settingName,
                                               const nlohmann::json& defaultObj) {
  if (!objectType) throw GameFrameworkException("Object type is invalid.");
  std::string text = GetString(settingName, std::string());
  if (text.empty()) return defaultObj;
  return Utility::Json::ToObject(objectType, text);
}

void DefaultSettingHelper::SetObject(const std::string& settingName, const nlohmann::json& obj) {
  SetString(settingName, Utility::Json::ToJsonText(obj));
}

}  // namespace platform
