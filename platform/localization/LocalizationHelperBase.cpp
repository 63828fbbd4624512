/*
 * Provides what dictionary parsers share: unpacking a load record into the overload that
 * subclasses implement, and finding the manager that receives the texts. The manager set on the
 * helper comes first, with the one of the global localization component as fallback.
 */
#include "platform/localization/LocalizationHelperBase.h"

#include "engine/Log.h"
#include "platform/base/GameEntry.h"
#include "platform/localization/LoadDictionaryInfo.h"
#include "platform/localization/LocalizationComponent.h"
#include "platform/localization/LocalizationManager.h"

namespace platform {

const char* DictionaryDataTypeName(const DictionaryData& data) {
  // The cases follow the order of the alternatives in DictionaryData, so changing that order means
  // changing them too.
  switch (data.index()) {
    case 0: return "null";
    case 1: return "std::string";
    default: return "std::vector<uint8_t>";
  }
}

bool LocalizationHelperBase::LoadDictionary(const std::string& dictionaryAssetName,
                                            const std::shared_ptr<engine::Asset>& dictionaryObject,
                                            const LoadDictionaryInfo* userData) {
  if (!userData) {
    engine::Log::Error("Load dictionary info is invalid.");
    return false;
  }
  return LoadDictionary(userData->GetDictionaryName(), dictionaryAssetName, dictionaryObject, userData->GetUserData());
}

LocalizationManager* LocalizationHelperBase::GetLocalizationManager() const {
  if (LocalizationManager* own = m_LocalizationManager.Get()) return own;
  engine::Ref<LocalizationComponent> component = GameEntry::Localization();
  // Null is a possible result when neither source has a manager, so callers have to test for it.
  return component ? component->GetLocalizationManager().Get() : nullptr;
}

void LocalizationHelperBase::SetLocalizationManager(LocalizationManager* manager) { m_LocalizationManager = manager; }

}  // namespace platform
