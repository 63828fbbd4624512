#pragma once
// The settings as a map from name to text, sorted by name (byte order). Bools are stored
// as "1" or "0", ints as decimal text, floats as their shortest round-trip text.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/utility/BinaryReader.h"
#include "platform/utility/BinaryWriter.h"

namespace platform {

class DefaultSetting {
 public:
  int32_t Count() const { return static_cast<int32_t>(m_Settings.size()); }
  std::vector<std::string> GetAllSettingNames() const;
  // Empties the list and fills it in name order; a null list throws "Results is invalid.".
  void GetAllSettingNames(std::vector<std::string>* results) const;
  bool HasSetting(const std::string& settingName) const;
  bool RemoveSetting(const std::string& settingName);
  void RemoveAllSettings() { m_Settings.clear(); }

  // A missing name logs the warning "Setting '<name>' is not exist." and gives false, 0, 0
  // or the empty text; a stored text that is not a number throws FormatException.
  bool GetBool(const std::string& settingName) const;
  bool GetBool(const std::string& settingName, bool defaultValue) const;
  void SetBool(const std::string& settingName, bool value);
  int32_t GetInt(const std::string& settingName) const;
  int32_t GetInt(const std::string& settingName, int32_t defaultValue) const;
  void SetInt(const std::string& settingName, int32_t value);
  float GetFloat(const std::string& settingName) const;
  float GetFloat(const std::string& settingName, float defaultValue) const;
  void SetFloat(const std::string& settingName, float value);
  std::string GetString(const std::string& settingName) const;
  std::string GetString(const std::string& settingName, const std::string& defaultValue) const;
  void SetString(const std::string& settingName, const std::string& value);

  // The body of the settings file: the count as a varint, then name and value of each
  // setting in name order, each a length-prefixed UTF-8 text.
  void Serialize(BinaryWriter& binaryWriter) const;
  // Empties the map and reads a body; a repeated name or a body that ends early throws,
  // leaving the pairs read before.
  void Deserialize(BinaryReader& binaryReader);

  // Text forms shared with other stores.
  static int32_t ParseInt(const std::string& text);
  static float ParseFloat(const std::string& text);
  static std::string FloatText(float value);

 private:
  const std::string* Find(const std::string& settingName) const;

  std::map<std::string, std::string> m_Settings;
};

}  // namespace platform
