/*
 * Keeps typed values by key in one in-memory map and stores them as a versioned JSON file. The
 * public functions reach the map through Store(), which loads the file on first use; Save() looks
 * the system up directly instead, so it never triggers a load. Setters and deletes change only the
 * map and raise the dirty flag, which Write() clears once the new file is in place. A file that
 * Load() cannot fully use is renamed or copied aside where possible, so that a later save does not
 * overwrite the only copy.
 */
#include "engine/PlayerPrefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <variant>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/JsonParse.h"
#include "engine/Log.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using Value = std::variant<int32_t, float, std::string>;

// Written into each file and compared for equality on load, so raising it makes Load() set
// existing files aside unless it learns to read the old format too.
constexpr int32_t kFormat = 1;
// A preferences file is small; anything past this is not one of ours.
constexpr off_t kMaxFileBytes = 16 * 1024 * 1024;
// Names tried for a damaged file before the last one is reused.
constexpr int32_t kMaxDamagedCopies = 100;
// The file is three levels deep.
constexpr int32_t kMaxDepth = 8;

// Any stat failure counts as absent, not only a missing file.
bool FileExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

// Writes all of `data` to fd; false on a short write that cannot go on.
bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    // write may take fewer bytes than asked, so each round continues from what is already done; an
    // interrupted call is simply repeated.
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
  // Relies on path having been filled in by EnsureLoaded(), so no other engine system has to be
  // alive at this point.
  ~PrefsStore() override {
    // Last chance on engine shutdown; only this object's own state is used here.
    if (loaded && dirty) Write();
  }

  void EnsureLoaded() {
    if (loaded) return;
    // Set before the work, so a missing folder is logged once and not looked up again. The store
    // then works in memory with an empty path, which Write() refuses.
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
  // True while the map differs from what the file should hold. A failed Write() leaves it set, so
  // the next Save() tries again.
  bool dirty = false;

 private:
  void Load();
  std::string DamagedName() const;
  // Renames the damaged file aside; the store starts empty.
  void SetAside(const std::string& why);
  // Keeps a copy of a file some of whose entries were skipped.
  void CopyAside(const std::string& text, const std::string& why);
};

// Takes the first free number: with damaged-1 and damaged-2 present it returns damaged-3. When all
// are taken the loop runs out with the last name, and the caller then replaces that file.
std::string PrefsStore::DamagedName() const {
  std::string target;
  for (int32_t n = 1; n <= kMaxDamagedCopies; ++n) {
    target = path + ".damaged-" + std::to_string(n);
    if (!FileExists(target)) break;
  }
  return target;
}

void PrefsStore::SetAside(const std::string& why) {
  const std::string target = DamagedName();
  if (std::rename(path.c_str(), target.c_str()) == 0) {
    Log::Error("preferences: %s is damaged (%s); kept as %s, starting empty", path.c_str(), why.c_str(),
               target.c_str());
  } else {
    Log::Error("preferences: %s is damaged (%s) and could not be moved aside: %s; starting empty", path.c_str(),
               why.c_str(), std::strerror(errno));
  }
}

void PrefsStore::CopyAside(const std::string& text, const std::string& why) {
  const std::string target = DamagedName();
  int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  // A failed open skips the write, so both failures end in the second message below.
  const bool copied = fd >= 0 && WriteAll(fd, text);
  if (fd >= 0) close(fd);
  if (copied) {
    Log::Error("preferences: %s is damaged (%s); its good entries are kept, the file as it was is kept as %s",
               path.c_str(), why.c_str(), target.c_str());
  } else {
    Log::Error("preferences: %s is damaged (%s); its good entries are kept, no copy could be kept: %s",
               path.c_str(), why.c_str(), std::strerror(errno));
  }
}

void PrefsStore::Load() {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // No file is the normal first run and leaves the store empty without a log line.
    if (errno != ENOENT) SetAside(std::string("cannot be opened: ") + std::strerror(errno));
    return;
  }
  struct stat st {};
  std::string text;
  std::string fault;
  // Asked of the open descriptor rather than the path, so the checks and the read below concern
  // the same file.
  if (fstat(fd, &st) != 0) {
    fault = std::string("cannot be read: ") + std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    fault = "not a regular file";
  } else if (st.st_size > kMaxFileBytes) {
    fault = "larger than 16 MiB";
  } else {
    text.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < text.size()) {
      ssize_t n = read(fd, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      // Zero bytes before the expected size means the file shrank after its size was taken. That
      // is a fault as well, since a cut-off text must not be parsed.
      if (n <= 0) {
        fault = n < 0 ? std::string("cannot be read: ") + std::strerror(errno) : "shorter than its size";
        break;
      }
      done += static_cast<size_t>(n);
    }
  }
  close(fd);
  if (!fault.empty()) {
    SetAside(fault);
    return;
  }

  std::string error;
  std::optional<Json> doc = ParseJson(text, &error, {static_cast<size_t>(kMaxFileBytes), kMaxDepth});
  if (!doc) {
    SetAside("not JSON: " + error);
    return;
  }
  // The checks run from the outside in, and each failure returns before anything is put into the
  // map, so a rejected file leaves the store empty.
  if (!doc->is_object() || !doc->contains("values") || !(*doc)["values"].is_object()) {
    SetAside("no \"values\" object");
    return;
  }
  auto format = doc->find("format");
  if (format == doc->end() || !format->is_number_integer() || format->get<int64_t>() != kFormat) {
    SetAside("not format " + std::to_string(kFormat));
    return;
  }
  std::vector<std::string> skipped;
  // Entries are judged one by one: a wrong shape, an unknown type name or a value that does not
  // fit its type only puts that key on the skipped list.
  for (auto it = (*doc)["values"].begin(); it != (*doc)["values"].end(); ++it) {
    const Json& entry = it.value();
    const std::string& key = it.key();
    bool ok = false;
    if (entry.is_object() && entry.contains("type") && entry["type"].is_string() && entry.contains("value")) {
      const std::string type = entry["type"].get<std::string>();
      const Json& v = entry["value"];
      if (type == "int" && v.is_number_integer()) {
        // The parser holds non-negative integers as unsigned, so those are compared unsigned. Read
        // as int64_t, 18446744073709551615 would wrap to -1 and pass; here it is above 2147483647
        // and is skipped.
        bool inRange = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                                              : (v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX);
        if (inRange) {
          int64_t n = v.is_number_unsigned() ? static_cast<int64_t>(v.get<uint64_t>()) : v.get<int64_t>();
          values[key] = static_cast<int32_t>(n);
          ok = true;
        }
      } else if (type == "float" && v.is_number()) {
        // Past the float range it would read as infinity, which the next save cannot keep.
        const double d = v.get<double>();
        // 1e39 is above the largest float, about 3.4e38, and is skipped. A whole number such as 2
        // is accepted for a float entry.
        if (std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())) {
          values[key] = static_cast<float>(d);
          ok = true;
        }
      } else if (type == "string" && v.is_string()) {
        values[key] = v.get<std::string>();
        ok = true;
      }
    }
    if (!ok) skipped.push_back(key);
  }
  if (!skipped.empty()) {
    std::string keys;
    for (const std::string& key : skipped) keys += (keys.empty() ? "'" : ", '") + key + "'";
    // The copy is made from the text already read, because the original stays in place until the
    // next save replaces it.
    CopyAside(text, "bad entries " + keys + " skipped");
    // The next save writes the good entries back without the bad ones.
    dirty = true;
  }
}

// Builds the whole text first, then writes a temporary file, syncs it and renames it over the old
// one. Until the rename succeeds the old file is untouched, and each failure before that leaves
// dirty set.
bool PrefsStore::Write() {
  if (path.empty()) {
    Log::Error("preferences: no persistent folder; not saved");
    return false;
  }
  Json doc;
  doc["format"] = kFormat;
  // Made an object explicitly, so an empty store is written as {} and not as null, which Load()
  // would reject.
  Json& out = doc["values"] = Json::object();
  for (const auto& [key, value] : values) {
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
      out[key] = {{"type", "int"}, {"value", *i}};
    } else if (const float* f = std::get_if<float>(&value)) {
      // Each float is exactly representable as a double, so a finite value comes back unchanged
      // when Load() narrows it again.
      out[key] = {{"type", "float"}, {"value", static_cast<double>(*f)}};
    } else {
      out[key] = {{"type", "string"}, {"value", std::get<std::string>(value)}};
    }
  }
  // Bad UTF-8 in a key or text is replaced rather than failing the whole save.
  std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";

  // Placed in the same folder because rename cannot replace a file across file systems. mkstemp
  // writes the chosen name back into tmp, which the later steps use.
  std::string tmp = path + ".tmp-XXXXXX";
  int fd = mkstemp(tmp.data());
  if (fd < 0) {
    Log::Error("preferences: cannot create a temporary file in %s: %s", folder.c_str(), std::strerror(errno));
    return false;
  }
  auto failWith = [&](const char* what) {
    // Saved first, since close and unlink may overwrite errno before it is logged.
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
  // close gives up the descriptor even when it reports an error; -1 keeps failWith from closing it
  // a second time.
  fd = -1;
  if (closed != 0) return failWith("cannot close");
  if (std::rename(tmp.c_str(), path.c_str()) != 0) return failWith("cannot rename");
  // The rename itself reaches the disk with the folder.
  int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  // The new file is already in place here, so a folder that cannot be opened or synced does not
  // fail the save.
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
  dirty = false;
  return true;
}

// The way in for all public functions except Save(). Null means no engine is running, and callers
// then fall back to a default or do nothing.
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
  // An equal value of the same type leaves the store clean and saves a needless write. Variants of
  // different types compare unequal, so setting int 1 over float 1.0 replaces the entry and its
  // type.
  if (it != s->values.end() && it->second == value) return;
  s->values[key] = std::move(value);
  s->dirty = true;
}

template <class T>
const T* Find(const std::string& key) {
  PrefsStore* s = Store();
  if (!s) return nullptr;
  auto it = s->values.find(key);
  // Gives null for a missing key and for a key of another type alike. The pointer leads into the
  // map, so callers copy the value before anything can change the entry.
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

// Looks at the key alone: it is true for a text entry even though GetInt on that key returns its
// default.
bool PlayerPrefs::HasKey(const std::string& key) {
  PrefsStore* s = Store();
  return s && s->values.count(key) > 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  PrefsStore* s = Store();
  // Deleting an unknown key changes nothing and causes no write.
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
  // True here means there was nothing to write, not that a file exists.
  if (!s || !s->loaded || !s->dirty) return true;
  return s->Write();
}

std::string PlayerPrefs::GetPath() {
  PrefsStore* s = Store();
  return s ? s->path : std::string();
}

}  // namespace engine
