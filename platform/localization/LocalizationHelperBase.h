#pragma once
// Base of the parsers that turn dictionary data into texts of a LocalizationManager.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/Object.h"
#include "engine/Reflect.h"
#include "platform/localization/Language.h"

namespace platform {

class LocalizationManager;
class LoadDictionaryInfo;

// Dictionary data: none, a text, or bytes.
using DictionaryData = std::variant<std::monostate, std::string, std::vector<uint8_t>>;
// The name of the data's kind, for log lines.
const char* DictionaryDataTypeName(const DictionaryData& data);

class LocalizationHelperBase {
 public:
  virtual ~LocalizationHelperBase() = default;

  virtual Language GetSystemLanguage() const = 0;
  // Expects the load's info record and passes its dictionary name and user data on.
  virtual bool LoadDictionary(const std::string& dictionaryAssetName, const std::shared_ptr<engine::Asset>& dictionaryObject,
                              const LoadDictionaryInfo* userData);
  virtual bool ParseDictionary(const DictionaryData& dictionaryData, const std::any& userData) = 0;
  virtual void ReleaseDictionaryAsset(const std::shared_ptr<engine::Asset>& dictionaryAsset) = 0;
  virtual bool LoadDictionary(const std::string& dictionaryName, const std::string& dictionaryAssetName,
                              const std::shared_ptr<engine::Asset>& dictionaryObject, const std::any& userData) = 0;

  // The manager the texts go to: the one that installed this helper, else the hub's.
  LocalizationManager* GetLocalizationManager() const;
  void SetLocalizationManager(LocalizationManager* manager);

 private:
  engine::Ref<LocalizationManager> m_LocalizationManager;
};

}  // namespace platform
