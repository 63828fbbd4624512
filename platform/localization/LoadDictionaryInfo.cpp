/*
 * Fills a pooled record and passes its ownership to the caller; Clear empties both fields so that
 * a reused record carries nothing over.
 */
#include "platform/localization/LoadDictionaryInfo.h"

namespace platform {

std::unique_ptr<LoadDictionaryInfo> LoadDictionaryInfo::Create(const std::string& dictionaryName, std::any userData) {
  std::unique_ptr<LoadDictionaryInfo> info = ReferencePool::Acquire<LoadDictionaryInfo>();
  info->m_DictionaryName = dictionaryName;
  info->m_UserData = std::move(userData);
  return info;
}

void LoadDictionaryInfo::Clear() {
  m_DictionaryName.clear();
  m_UserData.reset();
}

}  // namespace platform
