/*
 * Turns the settings JSON into a PlatformBuildSettings and keeps one process-wide copy of it.
 * Current() fills that copy on first use through Parse(), SetCurrent() overwrites it and Reset()
 * empties it, so a reference obtained from Current() must not be kept across Reset(). Parse()
 * starts from the struct's defaults and puts both hosts through IsAcceptableHost(), the same test
 * HostsConfigured() applies later.
 */
#include "platform/base/BuildSettings.h"

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/JsonParse.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"

namespace platform {

namespace {

// Empty means "not loaded yet", which differs from "loaded, all defaults": Current() stores the
// defaults when the file is absent, so the look-up and its log line are not repeated.
std::optional<PlatformBuildSettings>& Stored() {
  static std::optional<PlatformBuildSettings> stored;
  return stored;
}

// A missing key leaves the default in place silently. A present but empty text does replace it, so
// an empty "gameId" overrides "5".
void ReadText(const nlohmann::json& root, const char* key, std::string& out) {
  auto it = root.find(key);
  if (it == root.end()) return;
  if (it->is_string()) {
    out = it->get<std::string>();
  } else {
    engine::Log::Warning("Platform settings: %s is not a text; ignored", key);
  }
}

}  // namespace

bool PlatformBuildSettings::IsAcceptableHost(const std::string& host) {
  std::string rest;
  bool secure = false;
  if (host.rfind("https://", 0) == 0) {
    rest = host.substr(8);
    secure = true;
  } else if (host.rfind("http://", 0) == 0) {
    rest = host.substr(7);
  } else {
    return false;
  }
  if (rest.empty()) return false;
  // '/', '?', '#' and '@' are not in the set, which rules out paths, queries and user parts. A
  // trailing slash fails here too, so Parse() strips it before asking.
  for (char c : rest) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '-' || c == ':' || c == '[' || c == ']';
    if (!ok) return false;
  }
  if (secure) return true;
  // Plain HTTP only for the machine itself (local test servers).
  std::string name = rest;
  // "[::1]" is five characters, so index 5 must be the end or the colon of a port; this form is
  // handled first because the cut below stops at the first colon.
  if (name.rfind("[::1]", 0) == 0) return name.size() == 5 || name[5] == ':';
  const size_t colon = name.find(':');
  if (colon != std::string::npos) name = name.substr(0, colon);
  return name == "localhost" || name == "127.0.0.1";
}

bool PlatformBuildSettings::HostsConfigured() const {
  return IsAcceptableHost(verifyHost) && IsAcceptableHost(playTimeHost);
}

PlatformBuildSettings PlatformBuildSettings::Parse(const std::string& json) {
  PlatformBuildSettings settings;
  std::string error;
  // Text that fails to parse becomes a JSON null, so it takes the same branch as valid JSON of
  // another kind, such as an array.
  const nlohmann::json root = engine::ParseJson(json, &error).value_or(nlohmann::json());
  if (!root.is_object()) {
    engine::Log::Warning("Platform settings: not a JSON object%s; the defaults are used",
                         error.empty() ? "" : (" (" + error + ")").c_str());
    return settings;
  }
  ReadText(root, "verifyHost", settings.verifyHost);
  ReadText(root, "playTimeHost", settings.playTimeHost);
  ReadText(root, "accessCode", settings.accessCode);
  ReadText(root, "gameId", settings.gameId);
  ReadText(root, "testUserName", settings.testUserName);
  ReadText(root, "testIdentityNum", settings.testIdentityNum);
  if (auto it = root.find("gamePlatform"); it != root.end()) {
    if (it->is_number_integer()) {
      settings.gamePlatform = it->get<int32_t>();
    } else {
      engine::Log::Warning("Platform settings: gamePlatform is not an integer; ignored");
    }
  }
  // Clearing a refused host makes HostsConfigured() false, because an empty host has no accepted
  // prefix.
  for (std::string* host : {&settings.verifyHost, &settings.playTimeHost}) {
    while (!host->empty() && host->back() == '/') host->pop_back();
    if (!host->empty() && !IsAcceptableHost(*host)) {
      engine::Log::Warning("Platform settings: host %s refused (HTTPS, or HTTP to loopback only)", host->c_str());
      host->clear();
    }
  }
  return settings;
}

const PlatformBuildSettings& PlatformBuildSettings::Current() {
  std::optional<PlatformBuildSettings>& stored = Stored();
  if (!stored) {
    std::shared_ptr<engine::TextAsset> text = engine::Resources::Load<engine::TextAsset>(ResourcePath);
    if (text) {
      stored = Parse(text->GetText());
    } else {
      engine::Log::Info("Platform settings: no %s; the real-name checks are off", ResourcePath);
      stored = PlatformBuildSettings();
    }
  }
  return *stored;
}

void PlatformBuildSettings::SetCurrent(const PlatformBuildSettings& settings) { Stored() = settings; }
void PlatformBuildSettings::Reset() { Stored().reset(); }

}  // namespace platform
