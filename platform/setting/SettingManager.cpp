/*
 * Stands between the settings callers and the store. A named operation first has its name checked,
 * then asks Helper for the store and forwards the call if there is one. Bad input and a missing
 * store are logged here and not thrown; without a store, reads return the caller's default or a
 * zero, false or empty value, and writes do nothing. Exceptions thrown by the store pass through
 * to the caller.
 */
#include "platform/setting/SettingManager.h"

#include "engine/Log.h"

namespace platform {

// Setting a new helper replaces the former one, and null leaves the manager without a store. No
// settings are copied or loaded here, so the caller has to call Load afterwards, as
// SettingComponent does in Start.
void SettingManager::SetSettingHelper(SettingHelperBase* settingHelper) {
  if (!settingHelper) engine::Log::Error("Setting helper is invalid.");
  m_SettingHelper = settingHelper;
}

// The reference is resolved anew on each operation, and callers keep the result in a local so that
// the test and the call use the same pointer. The conversion to ISettingHelper keeps null as null,
// which the callers' tests depend on.
ISettingHelper* SettingManager::Helper() const {
  SettingHelperBase* helper = m_SettingHelper.Get();
  if (!helper) engine::Log::Error("Setting helper is invalid.");
  return helper;
}

// Only reports: it returns nothing, so an empty name still goes to the store.
void SettingManager::CheckName(const std::string& settingName) {
  if (settingName.empty()) engine::Log::Error("Setting name is invalid.");
}

int32_t SettingManager::Count() const {
  ISettingHelper* h = Helper();
  return h ? h->Count() : 0;
}

// A missing store counts as a failed load, so a false result doesn't tell the two cases apart; the
// log does.
bool SettingManager::Load() {
  ISettingHelper* h = Helper();
  return h && h->Load();
}

bool SettingManager::Save() {
  ISettingHelper* h = Helper();
  return h && h->Save();
}

std::vector<std::string> SettingManager::GetAllSettingNames() {
  ISettingHelper* h = Helper();
  return h ? h->GetAllSettingNames() : std::vector<std::string>{};
}

// Without a store the list is left as it was, not cleared, so it may still hold the names from an
// earlier call.
void SettingManager::GetAllSettingNames(std::vector<std::string>* results) {
  if (ISettingHelper* h = Helper()) h->GetAllSettingNames(results);
}

// False means either that the name is absent or that there is no store.
bool SettingManager::HasSetting(const std::string& settingName) {
  CheckName(settingName);
  ISettingHelper* h = Helper();
  return h && h->HasSetting(settingName);
}

bool SettingManager::RemoveSetting(const std::string& settingName) {
  CheckName(settingName);
  ISettingHelper* h = Helper();
  return h && h->RemoveSetting(settingName);
}

void SettingManager::RemoveAllSettings() {
  if (ISettingHelper* h = Helper()) h->RemoveAllSettings();
}

bool SettingManager::GetBool(const std::string& settingName) {
  CheckName(settingName);
  ISettingHelper* h = Helper();
  return h && h->GetBool(settingName);
}

// The default serves twice: the store uses it for its own lookup, and it is returned directly when
// there is no store. With a default of true and no store the result is true, where the overload
// without a default gives false.
bool SettingManager::GetBool(const std::string& settingName, bool defaultValue) {
  CheckName(settingName);
  ISettingHelper* h = Helper();
  return h ? h->GetBool(settingName, defaultValue) : defaultValue;
}

void SettingManager::SetBool(const std::string& settingName, bool value) {
  CheckName(settingName);
  if (ISettingHelper* h = Helper()) h->SetBool(settingName, value);
}

int32_t SettingManager::GetInt(const std::string& settingName) {
  CheckName(settingName);
  ISettingHelper* h = Helper();
  return h ? h->GetInt(settingName) : 0;
}

int32_t SettingManager::GetInt(const std::string& settingName, int32_t defaultValue) {
  CheckName(settingName);
  ISettingHelper* h = Helper();
  return h ? h->GetInt(settingName, defaultValue) : defaultValue;
}

void SettingManager::SetInt(const std::string& settingName, int32_t value) {
  CheckName(settingName);
  if (ISettingHelper* h = Helper()) h->SetInt(settingName, value);
}

float SettingManager::GetFloat(const std::string& settingName) {
  CheckName(settingName);
  ISettingHelper* h = Helper();
  return h ? h->GetFloat(settingName) : 0.0f;
}

float SettingManager::GetFloat(const std::string& settingName, float defaultValue) {
  CheckName(settingName);
  ISettingHelper* h = Helper();
  return h ? h->GetFloat(settingName, defaultValue) : defaultValue;
}

void SettingManager::SetFloat(const std::string& settingName, float value) {
  CheckName(settingName);
  if (ISettingHelper* h = Helper()) h->SetFloat(settingName, value);
}

std::string SettingManager::GetString(const std::string& settingName) {
  CheckName(settingName);
  ISettingHelper* h = Helper();
  return h ? h->GetString(settingName) : std::string();
}

// The typed GetObject with a default calls this with an empty default. Without a store it
// therefore gets empty text back and returns its own default object.
std::string SettingManager::GetString(const std::string& settingName, const std::string& defaultValue) {
  CheckName(settingName);
  ISettingHelper* h = Helper();
  return h ? h->GetString(settingName, defaultValue) : defaultValue;
}

// The typed SetObject also ends here, with its JSON text as the value.
void SettingManager::SetString(const std::string& settingName, const std::string& value) {
  CheckName(settingName);
  if (ISettingHelper* h = Helper()) h->SetString(settingName, value);
}

// A null type is still passed on, and PlayerPrefsSettingHelper throws for it. Without a store
// nothing is thrown and the result is a null JSON value.
nlohmann::json SettingManager::GetObject(const std::type_info* objectType, const std::string& settingName) {
  if (!objectType) engine::Log::Error("Object type is invalid.");
  CheckName(settingName);
  ISettingHelper* h = Helper();
  return h ? h->GetObject(objectType, settingName) : nlohmann::json();
}

// Only a missing store is answered with the default here; whether stored text counts as absent is
// decided by the store.
nlohmann::json SettingManager::GetObject(const std::type_info* objectType, const std::string& settingName,
                                         const nlohmann::json& defaultObj) {
  if (!objectType) engine::Log::Error("Object type is invalid.");
  CheckName(settingName);
  ISettingHelper* h = Helper();
  return h ? h->GetObject(objectType, settingName, defaultObj) : defaultObj;
}

void SettingManager::SetObject(const std::string& settingName, const nlohmann::json& obj) {
  CheckName(settingName);
  if (ISettingHelper* h = Helper()) h->SetObject(settingName, obj);
}

}  // namespace platform
