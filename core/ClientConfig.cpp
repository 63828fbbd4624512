/*
 * Reads the log switch from the environment and builds the paths of the two base folders. The
 * folders are asked of the engine on each call and end in a slash, so a name can be appended
 * directly. GetPersistentPath checks the name before it joins the two and gives an empty string on
 * refusal.
 */
#include "core/ClientConfig.h"

#include <cctype>
#include <cstdlib>

#include "engine/Log.h"

namespace core {

namespace {

std::string WithSeparator(std::string folder) {
  // Empty stays empty: adding a slash would turn a missing folder into the root "/".
  if (folder.empty()) return folder;
  if (folder.back() != '/') folder += '/';
  return folder;
}

// A relative name that stays inside its base folder.
bool IsSafeRelativeName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) return false;
  // Walks the parts between slashes: "a/../b" is refused at its second part, while "a..b" is a
  // single part and passes.
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

bool ClientConfig::ParseSwitch(const char* value) {
  if (!value) return false;
  std::string v;
  // tolower is undefined for a negative char, hence the step through unsigned char.
  for (const char* c = value; *c; ++c) v += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  return v == "1" || v == "true" || v == "yes" || v == "on";
}

bool ClientConfig::ShowLogFromEnvironment() { return ParseSwitch(std::getenv("SP_TRACE")); }

std::string ClientConfig::PERSISTENT_PATH() {
  return WithSeparator(engine::Application::GetPersistentDataPath());
}

std::string ClientConfig::ROOT_PATH() { return WithSeparator(engine::Application::GetContentPath()); }

std::string ClientConfig::GetPersistentPath(const std::string& fileName) {
  if (!IsSafeRelativeName(fileName)) {
    engine::Log::Error("persistent path: refused file name \"%s\"", fileName.c_str());
    return {};
  }
  std::string base = PERSISTENT_PATH();
  if (base.empty()) {
    engine::Log::Error("persistent path: no persistent folder for \"%s\"", fileName.c_str());
    return {};
  }
  return base + fileName;
}

void ClientConfig::ResetDefaults() {
  PLATFORM = PlatformType::PC;
  showLog.store(ShowLogFromEnvironment());
}

}  // namespace core
