#pragma once
// Dictionaries in XML:
//
//   <Dictionaries>
//     <Dictionary Language="English">
//       <String Key="Custom.Test" Value="Test text" />
//     </Dictionary>
//   </Dictionaries>
//
// Only Dictionary elements whose Language equals the current language's name (exact case)
// are read. Malformed XML, a missing top element or attribute, or a repeated key end the
// parse with a warning and false; texts added before stay.
#include "platform/localization/DefaultLocalizationHelper.h"

namespace platform {

class XmlLocalizationHelper : public DefaultLocalizationHelper {
 public:
  bool ParseDictionary(const DictionaryData& dictionaryData, const std::any& userData) override;
};

}  // namespace platform
