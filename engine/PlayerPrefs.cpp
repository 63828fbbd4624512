#include "engine/PlayerPrefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using Value = std::variant<int32_t, float, std::string>;

constexpr int32_t kFormat = 1;
// A preferences file is small; anything past this is not one of ours.
constexpr std::streamoff kMaxFileBytes = 16 * 1024 * 1024;
// Names tried for a damaged file before the last one is reused.
constexpr int32_t kMaxDamagedCopies = 100;

bool FileExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

// Writes all of `data` to fd; false on a short write that cannot go on.
bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

class PrefsStore final : public EngineSystem {
 public:
  ~PrefsStore() override {
    // Last chance on engine shutdown; only this object's own state is used here.
    if (loaded && dirty) Write();
  }

  void EnsureLoaded() {
    if (loaded) return;
    loaded = true;
    folder = Application::GetPersistentDataPath();
    if (folder.empty()) {
      Log::Error("preferences: no persistent folder; changes will not be kept");
      return;
    }
    path = folder + "/" + PlayerPrefs::kFileName;
    Load();
  }

  bool Write();

  std::map<std::string, Value> values;
  std::string folder;
  std::string path;
  bool loaded = false;
  bool dirty = false;

 private:
  void Load();
  void SetAside(const char* why);
};

void PrefsStore::SetAside(const char* why) {
  std::string target;
  for (int32_t n = 1; n <= kMaxDamagedCopies; ++n) {
    target = path + ".damaged-" + std::to_string(n);
    if (!FileExists(target)) break;
  }
  if (std::rename(path.c_str(), target.c_str()) == 0) {
    Log::Error("preferences: %s is damaged (%s); kept as %s, starting empty", path.c_str(), why, target.c_str());
  } else {
    Log::Error("preferences: %s is damaged (%s) and could not be moved aside: %s; starting empty", path.c_str(), why,
               std::strerror(errno));
  }
}

void PrefsStore::Load() {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (FileExists(path)) Log::Error("preferences: cannot read %s; starting empty", path.c_str());
    return;
  }
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0) {
    Log::Error("preferences: cannot read %s; starting empty", path.c_str());
    return;
  }
  if (size > kMaxFileBytes) {
    in.close();
    SetAside("larger than 16 MiB");
    return;
  }
  in.seekg(0, std::ios::beg);
  std::string text(static_cast<size_t>(size), '\0');
  if (size > 0 && !in.read(text.data(), size)) {
    Log::Error("preferences: cannot read %s; starting empty", path.c_str());
    return;
  }
  in.close();

  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    SetAside("not JSON");
    return;
  }
  if (!doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) {
    SetAside("no \"values\" object");
    return;
  }
  for (auto it = doc["values"].begin(); it != doc["values"].end(); ++it) {
    const Json& entry = it.value();
    const std::string& key = it.key();
    bool ok = false;
    if (entry.is_object() && entry.contains("type") && entry["type"].is_string() && entry.contains("value")) {
      const std::string type = entry["type"].get<std::string>();
      const Json& v = entry["value"];
      if (type == "int" && v.is_number_integer()) {
        bool inRange = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                                              : (v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX);
        if (inRange) {
          int64_t n = v.is_number_unsigned() ? static_cast<int64_t>(v.get<uint64_t>()) : v.get<int64_t>();
          values[key] = static_cast<int32_t>(n);
          ok = true;
        }
      } else if (type == "float" && v.is_number()) {
        values[key] = static_cast<float>(v.get<double>());
        ok = true;
      } else if (type == "string" && v.is_string()) {
        values[key] = v.get<std::string>();
        ok = true;
      }
    }
    if (!ok) Log::Warning("preferences: skipped the bad entry '%s' in %s", key.c_str(), path.c_str());
  }
}

bool PrefsStore::Write() {
  if (path.empty()) {
    Log::Error("preferences: no persistent folder; not saved");
    return false;
  }
  Json doc;
  doc["format"] = kFormat;
  Json& out = doc["values"] = Json::object();
  for (const auto& [key, value] : values) {
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
      out[key] = {{"type", "int"}, {"value", *i}};
    } else if (const float* f = std::get_if<float>(&value)) {
      out[key] = {{"type", "float"}, {"value", static_cast<double>(*f)}};
    } else {
      out[key] = {{"type", "string"}, {"value", std::get<std::string>(value)}};
    }
  }
  // Bad UTF-8 in a key or text is replaced rather than failing the whole save.
  std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";

  std::string tmp = path + ".tmp-XXXXXX";
  int fd = mkstemp(tmp.data());
  if (fd < 0) {
    Log::Error("preferences: cannot create a temporary file in %s: %s", folder.c_str(), std::strerror(errno));
    return false;
  }
  auto failWith = [&](const char* what) {
    int err = errno;
    if (fd >= 0) close(fd);
    unlink(tmp.c_str());
    Log::Error("preferences: %s %s: %s", what, tmp.c_str(), std::strerror(err));
    return false;
  };
  if (fchmod(fd, 0600) != 0) return failWith("cannot set the mode of");
  if (!WriteAll(fd, text)) return failWith("cannot write");
  if (fsync(fd) != 0) return failWith("cannot sync");
  int closed = close(fd);
  fd = -1;
  if (closed != 0) return failWith("cannot close");
  if (std::rename(tmp.c_str(), path.c_str()) != 0) return failWith("cannot rename");
  // The rename itself reaches the disk with the folder.
  int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
  dirty = false;
  return true;
}

PrefsStore* Store() {
  Engine* e = Engine::TryGet();
  if (!e) {
    Log::Warning("preferences used with no engine running");
    return nullptr;
  }
  PrefsStore& s = e->GetSystem<PrefsStore>();
  s.EnsureLoaded();
  return &s;
}

void Set(const std::string& key, Value value) {
  PrefsStore* s = Store();
  if (!s) return;
  auto it = s->values.find(key);
  if (it != s->values.end() && it->second == value) return;
  s->values[key] = std::move(value);
  s->dirty = true;
}

template <class T>
const T* Find(const std::string& key) {
  PrefsStore* s = Store();
  if (!s) return nullptr;
  auto it = s->values.find(key);
  return it == s->values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int32_t value) { Set(key, value); }

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
  const int32_t* v = Find<int32_t>(key);
  return v ? *v : defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) Log::Warning("preferences: '%s' set to a non-finite float; it will not survive a save", key.c_str());
  Set(key, value);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  const float* v = Find<float>(key);
  return v ? *v : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  const std::string* v = Find<std::string>(key);
  return v ? *v : defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key) {
  PrefsStore* s = Store();
  return s && s->values.count(key) > 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  PrefsStore* s = Store();
  if (s && s->values.erase(key) > 0) s->dirty = true;
}

void PlayerPrefs::DeleteAll() {
  PrefsStore* s = Store();
  if (!s) return;
  // Even an empty store rewrites the file, so keys of a damaged or older file go too.
  s->values.clear();
  s->dirty = true;
}

bool PlayerPrefs::Save() {
  Engine* e = Engine::TryGet();
  if (!e) return false;
  // Nothing to do when the store was never touched.
  PrefsStore* s = e->FindSystem<PrefsStore>();
  if (!s || !s->loaded || !s->dirty) return true;
  return s->Write();
}

std::string PlayerPrefs::GetPath() {
  PrefsStore* s = Store();
  return s ? s->path : std::string();
}

}  // namespace engine
