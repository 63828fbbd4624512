/*
 * Holds the current language and the dictionary of texts, and answers look-ups by key. Loading
 * reads a text asset and gives its content to the installed helper, which parses it and stores
 * each pair back through AddRawString. A helper must therefore be set before anything is parsed or
 * the system language is asked. Failed look-ups do not throw: they return a marked text containing
 * the key, so a missing entry shows up where the text is used.
 */
#include "platform/localization/LocalizationManager.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"
#include "platform/utility/AssetUtility.h"
#include "platform/utility/GameFrameworkException.h"

namespace platform {

namespace {

void LogKeyInvalid() { engine::Log::Error("Key is invalid."); }

std::string NoKey(const std::string& key) { return Utility::Text::Format("<NoKey>{0}", key); }

}  // namespace

LocalizationManager::LocalizationManager() = default;
LocalizationManager::~LocalizationManager() = default;

void LocalizationManager::SetLanguage(Language language) {
  // Unspecified is never stored by this call; English takes its place, so code that builds paths
  // from the language gets a real one.
  m_Language = language == Language::Unspecified ? Language::English : language;
}

Language LocalizationManager::GetSystemLanguage() const {
  if (!m_LocalizationHelper) {
    engine::Log::Error("You must set localization helper first.");
    return Language::Unspecified;
  }
  return m_LocalizationHelper->GetSystemLanguage();
}

void LocalizationManager::SetLocalizationHelper(std::unique_ptr<LocalizationHelperBase> localizationHelper) {
  if (!localizationHelper) engine::Log::Error("Localization helper is invalid.");
  // The manager takes ownership, and the previous helper is destroyed. A null helper is logged but
  // still replaces the old one, after which parsing is refused until another is set.
  m_LocalizationHelper = std::move(localizationHelper);
  // The link back makes the helper store its texts in this manager instead of the global
  // component's.
  if (m_LocalizationHelper) m_LocalizationHelper->SetLocalizationManager(this);
}

void LocalizationManager::LoadDictionary(const std::string& dictionaryAssetName) {
  LoadDictionary(dictionaryAssetName, 0, nullptr);
}

void LocalizationManager::LoadDictionary(const std::string& dictionaryAssetName, int32_t priority) {
  LoadDictionary(dictionaryAssetName, priority, nullptr);
}

void LocalizationManager::LoadDictionary(const std::string& dictionaryAssetName,
                                         std::unique_ptr<LoadDictionaryInfo> userData) {
  LoadDictionary(dictionaryAssetName, 0, std::move(userData));
}

void LocalizationManager::LoadDictionary(const std::string& dictionaryAssetName, int32_t,
                                         std::unique_ptr<LoadDictionaryInfo> userData) {
  if (userData) ReferencePool::Release(std::move(userData));
  // The asset is loaded and parsed within this call, so the texts can be looked up as soon as it
  // returns.
  std::shared_ptr<engine::TextAsset> asset =
      engine::Resources::Load<engine::TextAsset>(AssetUtility::ToResourcePath(dictionaryAssetName));
  if (!asset) {
    engine::Log::Write(engine::LogLevel::Error, Utility::Text::Format("没有语言配置：{0}", dictionaryAssetName));
    return;
  }
  if (ParseDictionary(asset->GetText(), std::any(dictionaryAssetName))) {
    engine::Log::Write(engine::LogLevel::Info, Utility::Text::Format("解析语言配置{0}成功.", dictionaryAssetName));
  }
}

bool LocalizationManager::ParseDictionary(const DictionaryData& dictionaryData) {
  return ParseDictionary(dictionaryData, std::any());
}

bool LocalizationManager::ParseDictionary(const DictionaryData& dictionaryData, const std::any& userData) {
  if (!m_LocalizationHelper) {
    engine::Log::Error("You must set localization helper first.");
    return false;
  }
  try {
    // Whatever a helper throws ends here as a logged error and false, so callers need no try
    // block. Pairs added before the exception stay in the dictionary.
    return m_LocalizationHelper->ParseDictionary(dictionaryData, userData);
  } catch (...) {
    engine::Log::Write(engine::LogLevel::Error,
                       Utility::Text::Format("Can not parse dictionary with exception '{0}'.", CurrentExceptionText()));
    return false;
  }
}

std::string LocalizationManager::GetString(const std::string& key) {
  if (key.empty()) LogKeyInvalid();
  auto it = m_Dictionary.find(key);
  return it == m_Dictionary.end() ? NoKey(key) : it->second;
}

// Looks the key up and fills the arguments into its text. An empty key is logged in both forms,
// but only the array form returns an empty string at once; the other goes on to the look-up.
std::string LocalizationManager::FormatString(const std::string& key, std::span<const FormatArg> args,
                                              bool arrayForm) {
  if (key.empty()) {
    LogKeyInvalid();
    if (arrayForm) return {};
  }
  auto it = m_Dictionary.find(key);
  if (it == m_Dictionary.end()) return NoKey(key);
  const std::string& value = it->second;
  try {
    return Utility::Text::FormatArray(value, args);
  } catch (const std::exception& e) {
    // A text that cannot be formatted gives a readable error string instead of an exception. For
    // key "Gold", text "{0}/{1}" and the single argument 5, it is the error mark followed by
    // "Gold,{0}/{1},5," and the exception's message.
    std::string error = "<Error>" + key + "," + value;
    for (const FormatArg& arg : args) error += "," + arg.ToString();
    error += ",";
    error += e.what();
    return error;
  }
}

bool LocalizationManager::HasRawString(const std::string& key) const {
  if (key.empty()) LogKeyInvalid();
  return m_Dictionary.count(key) > 0;
}

std::string LocalizationManager::GetRawString(const std::string& key) const {
  if (key.empty()) LogKeyInvalid();
  auto it = m_Dictionary.find(key);
  return it == m_Dictionary.end() ? NoKey(key) : it->second;
}

bool LocalizationManager::AddRawString(const std::string& key, const std::string& value) {
  // The first value of a key wins: adding "Ok" a second time returns false and leaves the stored
  // text as it was. Replacing a text means removing it first.
  if (HasRawString(key)) return false;
  m_Dictionary.emplace(key, value);
  return true;
}

// An unknown key simply gives false, and an empty one is not logged here, unlike in the look-ups.
bool LocalizationManager::RemoveRawString(const std::string& key) { return m_Dictionary.erase(key) > 0; }

}  // namespace platform
