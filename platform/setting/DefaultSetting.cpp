#include "platform/setting/DefaultSetting.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "platform/utility/GameFrameworkException.h"
#include "platform/utility/Utility.h"

namespace platform {

namespace {

std::string_view Trim(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

[[noreturn]] void NotANumber(const std::string& text, const char* kind) {
  throw FormatException("Setting text '" + text + "' is not " + kind + ".");
}

void WarnMissing(const std::string& settingName) {
  engine::Log::Write(engine::LogLevel::Warning, Utility::Text::Format("Setting '{0}' is not exist.", settingName));
}

}  // namespace

int32_t DefaultSetting::ParseInt(const std::string& text) {
  std::string_view t = Trim(text);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  int32_t value = 0;
  auto result = std::from_chars(t.data(), t.data() + t.size(), value);
  if (t.empty() || result.ec != std::errc() || result.ptr != t.data() + t.size()) NotANumber(text, "an integer");
  return value;
}

float DefaultSetting::ParseFloat(const std::string& text) {
  std::string_view t = Trim(text);
  if (t == "NaN") return std::numeric_limits<float>::quiet_NaN();
  if (t == "Infinity") return std::numeric_limits<float>::infinity();
  if (t == "-Infinity") return -std::numeric_limits<float>::infinity();
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  float value = 0.0f;
  auto result = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
  if (t.empty() || result.ec != std::errc() || result.ptr != t.data() + t.size()) NotANumber(text, "a number");
  return value;
}

std::string DefaultSetting::FloatText(float value) { return FormatArg(value).ToString(); }

std::vector<std::string> DefaultSetting::GetAllSettingNames() const {
  std::vector<std::string> names;
  names.reserve(m_Settings.size());
  for (const auto& entry : m_Settings) names.push_back(entry.first);
  return names;
}

void DefaultSetting::GetAllSettingNames(std::vector<std::string>* results) const {
  if (!results) throw GameFrameworkException("Results is invalid.");
  results->clear();
  for (const auto& entry : m_Settings) results->push_back(entry.first);
}

bool DefaultSetting::HasSetting(const std::string& settingName) const { return m_Settings.count(settingName) > 0; }

bool DefaultSetting::RemoveSetting(const std::string& settingName) { return m_Settings.erase(settingName) > 0; }

const std::string* DefaultSetting::Find(const std::string& settingName) const {
  auto it = m_Settings.find(settingName);
  return it == m_Settings.end() ? nullptr : &it->second;
}

bool DefaultSetting::GetBool(const std::string& settingName) const {
  const std::string* value = Find(settingName);
  if (!value) {
    WarnMissing(settingName);
    return false;
  }
  return ParseInt(*value) != 0;
}

bool DefaultSetting::GetBool(const std::string& settingName, bool defaultValue) const {
  const std::string* value = Find(settingName);
  return value ? ParseInt(*value) != 0 : defaultValue;
}

void DefaultSetting::SetBool(const std::string& settingName, bool value) { m_Settings[settingName] = value ? "1" : "0"; }

int32_t DefaultSetting::GetInt(const std::string& settingName) const {
  const std::string* value = Find(settingName);
  if (!value) {
    WarnMissing(settingName);
    return 0;
  }
  return ParseInt(*value);
}

int32_t DefaultSetting::GetInt(const std::string& settingName, int32_t defaultValue) const {
  const std::string* value = Find(settingName);
  return value ? ParseInt(*value) : defaultValue;
}

void DefaultSetting::SetInt(const std::string& settingName, int32_t value) {
  m_Settings[settingName] = std::to_string(value);
}

float DefaultSetting::GetFloat(const std::string& settingName) const {
  const std::string* value = Find(settingName);
  if (!value) {
    WarnMissing(settingName);
    return 0.0f;
  }
  return ParseFloat(*value);
}

float DefaultSetting::GetFloat(const std::string& settingName, float defaultValue) const {
  const std::string* value = Find(settingName);
  return value ? ParseFloat(*value) : defaultValue;
}

void DefaultSetting::SetFloat(const std::string& settingName, float value) { m_Settings[settingName] = FloatText(value); }

std::string DefaultSetting::GetString(const std::string& settingName) const {
  const std::string* value = Find(settingName);
  if (!value) {
    WarnMissing(settingName);
    return {};
  }
  return *value;
}

std::string DefaultSetting::GetString(const std::string& settingName, const std::string& defaultValue) const {
  const std::string* value = Find(settingName);
  return value ? *value : defaultValue;
}

void DefaultSetting::SetString(const std::string& settingName, const std::string& value) {
  m_Settings[settingName] = value;
}

void DefaultSetting::Serialize(BinaryWriter& binaryWriter) const {
  binaryWriter.Write7BitEncodedInt32(static_cast<int32_t>(m_Settings.size()));
  for (const auto& [name, value] : m_Settings) {
    binaryWriter.WriteString(name);
    binaryWriter.WriteString(value);
  }
}

void DefaultSetting::Deserialize(BinaryReader& binaryReader) {
  m_Settings.clear();
  const int32_t count = binaryReader.Read7BitEncodedInt32();
  if (count < 0) throw GameFrameworkException("Setting count " + std::to_string(count) + " is invalid.");
  for (int32_t i = 0; i < count; ++i) {
    std::string name = binaryReader.ReadString();
    std::string value = binaryReader.ReadString();
    if (!m_Settings.emplace(std::move(name), std::move(value)).second) {
      throw GameFrameworkException("Setting name at entry " + std::to_string(i) + " is repeated.");
    }
  }
}

}  // namespace platform
