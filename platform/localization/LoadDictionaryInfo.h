#pragma once
// The dictionary name and user data of one dictionary load, taken from the reference pool.
#include <any>
#include <memory>
#include <string>

#include "platform/base/ReferencePool.h"

namespace platform {

class LoadDictionaryInfo : public IReference {
 public:
  static std::unique_ptr<LoadDictionaryInfo> Create(const std::string& dictionaryName, std::any userData);

  const std::string& GetDictionaryName() const { return m_DictionaryName; }
  const std::any& GetUserData() const { return m_UserData; }

  void Clear() override;

 private:
  std::string m_DictionaryName;
  std::any m_UserData;
};

}  // namespace platform
