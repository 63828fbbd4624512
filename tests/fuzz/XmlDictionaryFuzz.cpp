// A localisation dictionary file as the localisation manager loads it (a text asset's text
// through the XML helper), in each language. The texts there before stay as they were; a
// dictionary that is read holds exactly the texts of its language's String elements; one
// that is refused adds none that the document does not hold.
#include <pugixml.hpp>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Node.h"
#include "engine/TextAsset.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/localization/XmlLocalizationHelper.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/ScratchFolder.h"

namespace {

using platform::Language;
using platform::LocalizationManager;

const fuzz::ScratchFolder& Folder() {
  static const fuzz::ScratchFolder folder("xml_dictionary");
  return folder;
}

constexpr const char* kPreviousKey = "Previous.Text";
constexpr const char* kPreviousText = "previous";

// The String elements of the language's dictionaries, in document order; nothing when the
// document is not well-formed XML.
std::vector<std::pair<std::string, std::string>> TextsOf(const std::string& text, const std::string& language) {
  std::vector<std::pair<std::string, std::string>> texts;
  pugi::xml_document document;
  if (!document.load_buffer(text.data(), text.size(), pugi::parse_default)) return texts;
  for (pugi::xml_node dictionary : document.document_element().children("Dictionary")) {
    if (language != dictionary.attribute("Language").value()) continue;
    for (pugi::xml_node entry : dictionary.children("String")) {
      texts.emplace_back(entry.attribute("Key").value(), entry.attribute("Value").value());
    }
  }
  return texts;
}

void ParseIn(LocalizationManager& manager, Language language, const std::string& text) {
  manager.SetLanguage(language);
  manager.RemoveAllRawStrings();
  SP_FUZZ_CHECK(manager.AddRawString(kPreviousKey, kPreviousText));

  const bool read = manager.ParseDictionary(text, std::any(std::string("Default")));
  SP_FUZZ_CHECK(manager.GetRawString(kPreviousKey) == kPreviousText);

  const auto texts = TextsOf(text, platform::EnumUtility::EnumConvertToString(language));
  std::map<std::string, std::string> first;
  for (const auto& [key, value] : texts) first.emplace(key, value);
  for (const auto& [key, value] : first) {
    if (key == kPreviousKey) continue;
    if (manager.HasRawString(key)) SP_FUZZ_CHECK(manager.GetRawString(key) == value);
  }
  SP_FUZZ_CHECK(manager.GetDictionaryCount() <= 1 + static_cast<int32_t>(first.size()));
  if (read) {
    SP_FUZZ_CHECK(first.size() == texts.size());
    SP_FUZZ_CHECK(first.count(kPreviousKey) == 0);
    SP_FUZZ_CHECK(manager.GetDictionaryCount() == 1 + static_cast<int32_t>(texts.size()));
    for (const auto& [key, value] : texts) SP_FUZZ_CHECK(manager.HasRawString(key));
  }
}

void Run(fuzz::Input input) {
  auto engine = Folder().NewEngine();
  LocalizationManager& manager = *engine::Node::Create("Localization")->AddComponent<LocalizationManager>();
  manager.SetLocalizationHelper(std::make_unique<platform::XmlLocalizationHelper>());

  const engine::TextAsset asset("default", std::vector<uint8_t>(input.begin(), input.end()));
  const std::string text = asset.GetText();
  ParseIn(manager, Language::English, text);
  ParseIn(manager, Language::ChineseSimplified, text);
}

}  // namespace

SP_FUZZ_TARGET(xml_dictionary, Run);
