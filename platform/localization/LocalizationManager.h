#pragma once
// The current language and the texts of its loaded dictionaries, by key. Added at run time
// to the localisation component's node; the hub neither ticks nor shuts it down.
#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/ComponentBase.h"
#include "platform/localization/Language.h"
#include "platform/localization/LoadDictionaryInfo.h"
#include "platform/localization/LocalizationHelperBase.h"
#include "platform/utility/Utility.h"

namespace platform {

class LocalizationManager : public ComponentBase {
  ENGINE_COMPONENT_NO_FIELDS(LocalizationManager, ComponentBase)

 public:
  LocalizationManager();
  ~LocalizationManager() override;

  Language GetLanguage() const { return m_Language; }
  // Unspecified is stored as English.
  void SetLanguage(Language language);
  // The helper's; without one the error "You must set localization helper first." and
  // Unspecified.
  Language GetSystemLanguage() const;
  int32_t GetDictionaryCount() const { return static_cast<int32_t>(m_Dictionary.size()); }

  // A null helper logs "Localization helper is invalid." (and is stored all the same).
  void SetLocalizationHelper(std::unique_ptr<LocalizationHelperBase> localizationHelper);
  LocalizationHelperBase* GetLocalizationHelper() const { return m_LocalizationHelper.get(); }

  // Loads the text asset at the dictionary path and parses it; texts already loaded stay.
  // A missing asset logs "没有语言配置：<path>". Priority and user data are not used.
  void LoadDictionary(const std::string& dictionaryAssetName);
  void LoadDictionary(const std::string& dictionaryAssetName, int32_t priority);
  void LoadDictionary(const std::string& dictionaryAssetName, std::unique_ptr<LoadDictionaryInfo> userData);
  void LoadDictionary(const std::string& dictionaryAssetName, int32_t priority,
                      std::unique_ptr<LoadDictionaryInfo> userData);

  // Through the helper; a failure inside it logs "Can not parse dictionary with exception
  // '...'." and gives false.
  bool ParseDictionary(const DictionaryData& dictionaryData);
  bool ParseDictionary(const DictionaryData& dictionaryData, const std::any& userData);

  // The text of the key, or "<NoKey>" and the key; an empty key logs "Key is invalid.".
  std::string GetString(const std::string& key);
  // The text filled with the arguments as a composite format; "<Error>key,text,args...,
  // failure" when it cannot be filled.
  template <class... Args>
  std::string GetString(const std::string& key, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatString(key, std::span<const FormatArg>(list.data(), list.size()), false);
  }
  // The array form; an empty key gives the empty text.
  std::string GetString(const std::string& key, const std::vector<FormatArg>& args) {
    return FormatString(key, std::span<const FormatArg>(args.data(), args.size()), true);
  }

  bool HasRawString(const std::string& key) const;
  std::string GetRawString(const std::string& key) const;
  // False when the key is present already.
  bool AddRawString(const std::string& key, const std::string& value);
  bool RemoveRawString(const std::string& key);
  void RemoveAllRawStrings() { m_Dictionary.clear(); }

 private:
  std::string FormatString(const std::string& key, std::span<const FormatArg> args, bool arrayForm);

  std::unordered_map<std::string, std::string> m_Dictionary;
  std::unique_ptr<LocalizationHelperBase> m_LocalizationHelper;
  Language m_Language = Language::Unspecified;
};

}  // namespace platform
