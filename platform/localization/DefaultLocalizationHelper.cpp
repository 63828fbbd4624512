/*
 * Turns dictionary data into key and text pairs and stores them in a localization manager. A
 * loaded text asset goes to the manager's ParseDictionary, which calls its installed helper inside
 * a try block; the parser here then splits text into rows and columns, or reads bytes pair by
 * pair. Both routes store through AddRawString, and the first pair it refuses ends the parse.
 * Pairs stored before a failure stay in the manager, so a false result does not mean that nothing
 * was added.
 */
#include "platform/localization/DefaultLocalizationHelper.h"

#include "engine/Log.h"
#include "engine/TextAsset.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/utility/BinaryReader.h"

namespace platform {

namespace {

void Warn(const std::string& message) { engine::Log::Write(engine::LogLevel::Warning, message); }

// Rows split at "\r\n", "\r" and "\n"; empty rows dropped.
std::vector<std::string> SplitRows(const std::string& text) {
  std::vector<std::string> rows;
  std::string row;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      if (!row.empty()) rows.push_back(row);
      row.clear();
      // "\r\n" counts as one break, so the "\n" is stepped over. "a\r\n\r\nb" gives the two rows
      // "a" and "b".
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      row += c;
    }
  }
  // The last row may end without a line break and would be lost without this push.
  if (!row.empty()) rows.push_back(row);
  return rows;
}

std::vector<std::string> SplitColumns(const std::string& row) {
  // Starting with one column makes the count one more than the number of tabs. Empty columns are
  // kept: "\tkey\t\ttext" gives "", "key", "" and "text", so the positions stay fixed.
  std::vector<std::string> columns(1);
  for (char c : row) {
    if (c == '\t') {
      columns.emplace_back();
    } else {
      columns.back() += c;
    }
  }
  return columns;
}

}  // namespace

Language DefaultLocalizationHelper::FromSystemLanguage(engine::SystemLanguage systemLanguage) {
  switch (systemLanguage) {
    case engine::SystemLanguage::Chinese:
    case engine::SystemLanguage::ChineseSimplified:
      return Language::ChineseSimplified;
    default:
      break;
  }
  const int32_t value = static_cast<int32_t>(systemLanguage);
  // The enum's numeric order matters here: Unknown and Ukrainian are the two ends of the accepted
  // range, and a value beyond either end is not taken for English.
  if (value < static_cast<int32_t>(engine::SystemLanguage::Unknown) ||
      value > static_cast<int32_t>(engine::SystemLanguage::Ukrainian)) {
    return Language::Unspecified;
  }
  return Language::English;
}

Language DefaultLocalizationHelper::GetSystemLanguage() const {
  return FromSystemLanguage(engine::Application::GetSystemLanguage());
}

bool DefaultLocalizationHelper::LoadDictionary(const std::string& dictionaryName, const std::string&,
                                               const std::shared_ptr<engine::Asset>& dictionaryObject,
                                               const std::any& userData) {
  // The cast gives null both for a missing asset and for an asset of another type, so one test
  // covers the two cases.
  auto text = std::dynamic_pointer_cast<engine::TextAsset>(dictionaryObject);
  LocalizationManager* manager = GetLocalizationManager();
  if (!text || !manager) {
    Warn(Utility::Text::Format("Dictionary object '{0}' is invalid.", dictionaryName));
    return false;
  }
  return manager->ParseDictionary(text->GetText(), userData);
}

void DefaultLocalizationHelper::ReleaseDictionaryAsset(const std::shared_ptr<engine::Asset>& dictionaryAsset) {
  // The engine's resource cache owns the asset; dropping this reference is all there is.
  if (std::dynamic_pointer_cast<engine::TextAsset>(dictionaryAsset)) return;
  engine::Log::Write(engine::LogLevel::Error,
                     Utility::Text::Format("The released resource '{0}' is empty.",
                                           dictionaryAsset ? dictionaryAsset->name : std::string("null")));
}

bool DefaultLocalizationHelper::AddRawString(const std::string& dictionaryKey, const std::string& dictionaryValue) {
  LocalizationManager* manager = GetLocalizationManager();
  // False means either that no manager was found or that the key is already present; the callers
  // log both with the same warning.
  return manager && manager->AddRawString(dictionaryKey, dictionaryValue);
}

bool DefaultLocalizationHelper::ParseDictionary(const DictionaryData& dictionaryData, const std::any&) {
  if (const std::string* text = std::get_if<std::string>(&dictionaryData)) {
    for (const std::string& row : SplitRows(*text)) {
      // Reading row[0] relies on SplitRows having dropped the empty rows.
      if (row[0] == '#') continue;
      std::vector<std::string> columns = SplitColumns(row);
      // A row needs exactly three tabs. One more tab at its end makes five columns and ends the
      // whole parse, not just that row.
      if (static_cast<int32_t>(columns.size()) != ColumnCount) {
        Warn(Utility::Text::Format("Can not parse dictionary '{0}'.", *text));
        return false;
      }
      const std::string& dictionaryKey = columns[1];
      const std::string& dictionaryValue = columns[3];
      if (!AddRawString(dictionaryKey, dictionaryValue)) {
        Warn(Utility::Text::Format("Can not add raw string with dictionary key '{0}' which may be invalid or duplicate.",
                                   dictionaryKey));
        return false;
      }
    }
    return true;
  }
  if (const std::vector<uint8_t>* bytes = std::get_if<std::vector<uint8_t>>(&dictionaryData)) {
    BinaryReader binaryReader(*bytes);
    // The end is tested only before a key, so the bytes must consist of whole pairs.
    while (!binaryReader.AtEnd()) {
      std::string dictionaryKey = binaryReader.ReadString();
      std::string dictionaryValue = binaryReader.ReadString();
      if (!AddRawString(dictionaryKey, dictionaryValue)) {
        Warn(Utility::Text::Format("Can not add raw string with dictionary key '{0}' which may be invalid or duplicate.",
                                   dictionaryKey));
        return false;
      }
    }
    return true;
  }
  // Only data holding neither text nor bytes gets this far, and its kind is logged as "null".
  Warn(Utility::Text::Format("Can not parse dictionary data which type '{0}' is invalid.",
                             DictionaryDataTypeName(dictionaryData)));
  return false;
}

}  // namespace platform
