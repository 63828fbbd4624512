#include "platform/localization/XmlLocalizationHelper.h"

#include <pugixml.hpp>

#include "engine/Log.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/utility/GameFrameworkException.h"

namespace platform {

namespace {

void Warn(const std::string& message) { engine::Log::Write(engine::LogLevel::Warning, message); }

[[noreturn]] void Fail(const std::string& why) { throw GameFrameworkException(why); }

}  // namespace

bool XmlLocalizationHelper::ParseDictionary(const DictionaryData& dictionaryData, const std::any&) {
  try {
    if (std::holds_alternative<std::monostate>(dictionaryData)) Fail("Dictionary data is null.");
    const std::string* text = std::get_if<std::string>(&dictionaryData);
    if (!text) {
      Warn(Utility::Text::Format("Can not parse dictionary data which type '{0}' is invalid.",
                                 DictionaryDataTypeName(dictionaryData)));
      return false;
    }
    LocalizationManager* manager = GetLocalizationManager();
    if (!manager) Fail("There is no localization manager.");
    const std::string currentLanguage = EnumUtility::EnumConvertToString(manager->GetLanguage());

    pugi::xml_document document;
    // Entities are expanded from the built-in set only; nothing outside is ever fetched.
    pugi::xml_parse_result parsed = document.load_buffer(text->data(), text->size(), pugi::parse_default);
    if (!parsed) {
      Fail(std::string("XML error at offset ") + std::to_string(parsed.offset) + ": " + parsed.description());
    }
    pugi::xml_node root = document.document_element();
    if (std::string(root.name()) != "Dictionaries") Fail("The top element is not 'Dictionaries'.");

    for (pugi::xml_node dictionary : root.children()) {
      if (dictionary.type() != pugi::node_element || std::string(dictionary.name()) != "Dictionary") continue;
      pugi::xml_attribute language = dictionary.attribute("Language");
      if (!language) Fail("A 'Dictionary' element has no 'Language' attribute.");
      if (currentLanguage != language.value()) continue;
      for (pugi::xml_node entry : dictionary.children()) {
        if (entry.type() != pugi::node_element || std::string(entry.name()) != "String") continue;
        pugi::xml_attribute key = entry.attribute("Key");
        pugi::xml_attribute value = entry.attribute("Value");
        if (!key) Fail("A 'String' element has no 'Key' attribute.");
        if (!value) Fail(std::string("The 'String' element '") + key.value() + "' has no 'Value' attribute.");
        if (!AddRawString(key.value(), value.value())) {
          Warn(Utility::Text::Format("Can not add raw string with key '{0}' which may be invalid or duplicate.",
                                     key.value()));
          return false;
        }
      }
    }
    return true;
  } catch (...) {
    Warn(Utility::Text::Format("Can not parse dictionary data with exception '{0}'.", CurrentExceptionText()));
    return false;
  }
}

}  // namespace platform
