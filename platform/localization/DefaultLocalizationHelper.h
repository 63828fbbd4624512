#pragma once
// The plain dictionary formats. Text: one row a text, "#" rows and empty rows skipped,
// four tab-separated columns of which the second is the key and the fourth the text.
// Bytes: pairs of length-prefixed UTF-8 texts (key, text) up to the end.
#include "engine/Application.h"
#include "platform/localization/LocalizationHelperBase.h"

namespace platform {

class DefaultLocalizationHelper : public LocalizationHelperBase {
 public:
  static constexpr int32_t ColumnCount = 4;

  // The system language: plain and Simplified Chinese give ChineseSimplified, every other
  // known language (Traditional Chinese and unknown included) English, a value outside the
  // list Unspecified.
  Language GetSystemLanguage() const override;
  static Language FromSystemLanguage(engine::SystemLanguage systemLanguage);

  using LocalizationHelperBase::LoadDictionary;
  // A text asset goes to the manager's ParseDictionary; anything else logs "Dictionary
  // object '<name>' is invalid." and gives false.
  bool LoadDictionary(const std::string& dictionaryName, const std::string& dictionaryAssetName,
                      const std::shared_ptr<engine::Asset>& dictionaryObject, const std::any& userData) override;
  bool ParseDictionary(const DictionaryData& dictionaryData, const std::any& userData) override;
  void ReleaseDictionaryAsset(const std::shared_ptr<engine::Asset>& dictionaryAsset) override;

 protected:
  bool AddRawString(const std::string& dictionaryKey, const std::string& dictionaryValue);
};

}  // namespace platform
