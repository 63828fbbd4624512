/*
 * Maps the settings operations onto the engine's key-value store, which holds all the state;
 * nothing is cached in this class. Ints, floats and texts pass straight through, bools travel as
 * the ints 1 and 0, and objects travel as JSON text through GetString and SetString. Listing names
 * is answered with a warning and an empty result, while a null output list or a null object type
 * throws.
 */
#include "platform/setting/PlayerPrefsSettingHelper.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "platform/utility/GameFrameworkException.h"
#include "platform/utility/Utility.h"

namespace platform {

bool PlayerPrefsSettingHelper::Save() { return engine::PlayerPrefs::Save(); }

std::vector<std::string> PlayerPrefsSettingHelper::GetAllSettingNames() {
  engine::Log::Warning("GetAllSettingNames is not supported.");
  return {};
}

// The null test comes before the clear, which dereferences the pointer. The list is emptied
// although no names can be given, so a caller that reuses it doesn't take old names for current
// ones.
void PlayerPrefsSettingHelper::GetAllSettingNames(std::vector<std::string>* results) {
  if (!results) throw GameFrameworkException("Results is invalid.");
  results->clear();
  engine::Log::Warning("GetAllSettingNames is not supported.");
}

bool PlayerPrefsSettingHelper::HasSetting(const std::string& settingName) {
  return engine::PlayerPrefs::HasKey(settingName);
}

// The key is looked up before the delete so that the result tells whether there was anything to
// remove; a second call for the same name returns false.
bool PlayerPrefsSettingHelper::RemoveSetting(const std::string& settingName) {
  if (!engine::PlayerPrefs::HasKey(settingName)) return false;
  engine::PlayerPrefs::DeleteKey(settingName);
  return true;
}

void PlayerPrefsSettingHelper::RemoveAllSettings() { engine::PlayerPrefs::DeleteAll(); }

bool PlayerPrefsSettingHelper::GetBool(const std::string& settingName) {
  return engine::PlayerPrefs::GetInt(settingName) != 0;
}

// The default has to cross as an int too: true is passed as 1 and comes back as true through the
// test against 0. A stored 2 also reads as true.
bool PlayerPrefsSettingHelper::GetBool(const std::string& settingName, bool defaultValue) {
  return engine::PlayerPrefs::GetInt(settingName, defaultValue ? 1 : 0) != 0;
}

void PlayerPrefsSettingHelper::SetBool(const std::string& settingName, bool value) {
  engine::PlayerPrefs::SetInt(settingName, value ? 1 : 0);
}

int32_t PlayerPrefsSettingHelper::GetInt(const std::string& settingName) { return engine::PlayerPrefs::GetInt(settingName); }

int32_t PlayerPrefsSettingHelper::GetInt(const std::string& settingName, int32_t defaultValue) {
  return engine::PlayerPrefs::GetInt(settingName, defaultValue);
}

void PlayerPrefsSettingHelper::SetInt(const std::string& settingName, int32_t value) {
  engine::PlayerPrefs::SetInt(settingName, value);
}

float PlayerPrefsSettingHelper::GetFloat(const std::string& settingName) {
  return engine::PlayerPrefs::GetFloat(settingName);
}

float PlayerPrefsSettingHelper::GetFloat(const std::string& settingName, float defaultValue) {
  return engine::PlayerPrefs::GetFloat(settingName, defaultValue);
}

void PlayerPrefsSettingHelper::SetFloat(const std::string& settingName, float value) {
  engine::PlayerPrefs::SetFloat(settingName, value);
}

std::string PlayerPrefsSettingHelper::GetString(const std::string& settingName) {
  return engine::PlayerPrefs::GetString(settingName);
}

std::string PlayerPrefsSettingHelper::GetString(const std::string& settingName, const std::string& defaultValue) {
  return engine::PlayerPrefs::GetString(settingName, defaultValue);
}

void PlayerPrefsSettingHelper::SetString(const std::string& settingName, const std::string& value) {
  engine::PlayerPrefs::SetString(settingName, value);
}

// The text goes to the JSON mapping as it is, even when empty; the overload with a default is the
// one that handles empty text.
nlohmann::json PlayerPrefsSettingHelper::GetObject(const std::type_info* objectType, const std::string& settingName) {
  if (!objectType) throw GameFrameworkException("Object type is invalid.");
  return Utility::Json::ToObject(objectType, GetString(settingName));
}

nlohmann::json PlayerPrefsSettingHelper::GetObject(const std::type_info* objectType, const std::string& settingName,
                                                   const nlohmann::json& defaultObj) {
  if (!objectType) throw GameFrameworkException("Object type is invalid.");
  std::string text = GetString(settingName);
  // Empty text counts as no object, so a name that holds an empty string gives the default just as
  // an absent one does. Text that isn't empty is always mapped, and the default doesn't replace it
  // if the mapping fails.
  if (text.empty()) return defaultObj;
  return Utility::Json::ToObject(objectType, text);
}

// The object is kept as an ordinary text entry, so GetString with the same name reads its JSON.
void PlayerPrefsSettingHelper::SetObject(const std::string& settingName, const nlohmann::json& obj) {
  SetString(settingName, Utility::Json::ToJsonText(obj));
}

}  // namespace platform
