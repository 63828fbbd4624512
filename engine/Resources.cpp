/*
 * Finds assets by extensionless path under one content folder, loads them through loaders
 * registered per extension and caches the result per file. The static Resources calls forward to
 * the running engine's ResourceSystem, which asks the loader table which extensions can give the
 * wanted type and takes the first file that exists. Loaded files, failed loads and misses are
 * remembered, so a repeated Load does not return to the disk until UnloadUnusedAssets runs.
 * LoadAsync only queues a request; OnBeginFrame loads it in place and runs its callback. The cache
 * and the queue have no lock and rely on calls from one thread.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace detail {
// ResourceLoaders.cpp: the engine's own file kinds.
void RegisterBuiltinLoaders();
}  // namespace detail

namespace fs = std::filesystem;

namespace {

struct LoaderEntry {
  std::vector<std::type_index> provides;
  Resources::LoaderFn fn;
};

struct LoaderTable {
  std::mutex mutex;
  // Extensions in the order they are tried.
  std::vector<std::string> order;
  std::unordered_map<std::string, LoaderEntry> byExtension;
};

LoaderTable& Loaders() {
  static LoaderTable table;
  return table;
}

// RegisterLoader must not call this: the built-in registration goes through RegisterLoader while
// call_once is still running, and would wait for itself.
void EnsureBuiltinLoaders() {
  static std::once_flag once;
  std::call_once(once, [] { detail::RegisterBuiltinLoaders(); });
}

// Asking for plain Asset accepts each extension; other types must be listed exactly, with no
// regard to base classes. Matches applies the same rule to the loaded objects.
bool Provides(const LoaderEntry& entry, std::type_index type) {
  if (type == std::type_index(typeid(Asset))) return true;
  return std::find(entry.provides.begin(), entry.provides.end(), type) != entry.provides.end();
}

// The extensions whose loaders give `type`, in trial order.
std::vector<std::string> ExtensionsFor(std::type_index type) {
  // Has to come before the lock, since the first call registers loaders and takes the same
  // non-recursive mutex.
  EnsureBuiltinLoaders();
  LoaderTable& t = Loaders();
  std::lock_guard<std::mutex> lock(t.mutex);
  std::vector<std::string> out;
  for (const std::string& ext : t.order) {
    auto it = t.byExtension.find(ext);
    if (it != t.byExtension.end() && Provides(it->second, type)) out.push_back(ext);
  }
  return out;
}

bool FindLoader(const std::string& ext, LoaderEntry& out) {
  EnsureBuiltinLoaders();
  LoaderTable& t = Loaders();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.byExtension.find(ext);
  if (it == t.byExtension.end()) return false;
  // A copy, so the loader can run without the lock and may itself load other resources, as
  // LoadMaterial does with textures.
  out = it->second;
  return true;
}

bool Matches(const std::shared_ptr<Asset>& asset, std::type_index type) {
  if (!asset) return false;
  if (type == std::type_index(typeid(Asset))) return true;
  const Asset& a = *asset;
  return std::type_index(typeid(a)) == type;
}

std::string Lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// The first non-empty source wins: the engine's option, the SP_CONTENT_DIR variable, the
// compiled-in default, then "content" relative to the working directory.
std::string ChooseContentDir() {
  std::string dir;
  if (Engine* e = Engine::TryGet()) dir = e->GetOptions().contentDir;
  if (dir.empty()) {
    if (const char* env = std::getenv("SP_CONTENT_DIR")) dir = env;
  }
#ifdef SP_DEFAULT_CONTENT_DIR
  if (dir.empty()) dir = SP_DEFAULT_CONTENT_DIR;
#endif
  if (dir.empty()) dir = "content";
  std::error_code ec;
  // Links are resolved as far as the path exists, because FileInside compares this text with fully
  // resolved file paths. Trailing slashes go for the same reason: the check expects a '/' right
  // after the root.
  fs::path p = fs::weakly_canonical(fs::absolute(fs::path(dir), ec), ec);
  std::string out = ec ? dir : p.string();
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

ResourceSystem* CurrentSystem(const char* what) {
  Engine* e = Engine::TryGet();
  if (!e) {
    Log::Error("Resources.%s: no engine is running", what);
    return nullptr;
  }
  return &e->GetSystem<ResourceSystem>();
}

}  // namespace

namespace detail {

// Control characters become hex escapes, so a path or name cannot break up a log line: a newline
// turns into \x0a. Bytes from 0x80 up pass unchanged, which needs the unsigned cast; a negative
// char would count as below 0x20.
std::string Printable(const std::string& text) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (out.size() >= 300) {
      out += "...";
      break;
    }
    if (u < 0x20 || u == 0x7F) {
      out += "\\x";
      out += hex[u >> 4];
      out += hex[u & 15];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace detail

using detail::Printable;

// ---- ResourceRequest ----

void ResourceRequest::SetCallback(Callback cb) {
  // A finished request calls back at once, inside SetCallback; an unfinished one stores the
  // function for OnBeginFrame, replacing an earlier one. Exceptions are logged and stop here in
  // both places.
  if (done) {
    if (!cb) return;
    try {
      cb(*this);
    } catch (const std::exception& e) {
      Log::Error("resource request '%s': callback threw: %s", path.c_str(), e.what());
    } catch (...) {
      Log::Error("resource request '%s': callback threw an unknown exception", path.c_str());
    }
    return;
  }
  callback = std::move(cb);
}

// ---- Resources (facade) ----

std::shared_ptr<Asset> Resources::Load(const std::string& path, const std::type_info& type) {
  ResourceSystem* s = CurrentSystem("Load");
  return s ? s->Load(path, type) : nullptr;
}

std::vector<std::shared_ptr<Asset>> Resources::LoadAll(const std::string& path, const std::type_info& type) {
  ResourceSystem* s = CurrentSystem("LoadAll");
  return s ? s->LoadAll(path, type) : std::vector<std::shared_ptr<Asset>>{};
}

ResourceRequestPtr Resources::LoadAsync(const std::string& path, const std::type_info& type) {
  ResourceSystem* s = CurrentSystem("LoadAsync");
  if (s) return s->LoadAsync(path, type);
  // Without an engine no frame would ever complete the request, so it is returned already done and
  // without an asset.
  auto request = std::make_shared<ResourceRequest>();
  request->path = path;
  request->done = true;
  return request;
}

int32_t Resources::UnloadUnusedAssets() {
  Engine* e = Engine::TryGet();
  if (!e) return 0;
  ResourceSystem* s = e->FindSystem<ResourceSystem>();
  return s ? s->UnloadUnusedAssets() : 0;
}

std::string Resources::GetContentDir() {
  if (Engine* e = Engine::TryGet()) return e->GetSystem<ResourceSystem>().GetContentDir();
  return ChooseContentDir();
}

std::string Resources::GetFilePath(const std::string& path, const std::type_info& type) {
  ResourceSystem* s = CurrentSystem("GetFilePath");
  return s ? s->GetFilePath(path, type) : std::string();
}

// Rebuilds the path part by part, dropping empty and "." parts: "ui//./icons/a/" becomes
// "ui/icons/a". On failure `out` is empty and `reason` is set.
bool Resources::NormalisePath(const std::string& path, std::string& out, std::string& reason) {
  out.clear();
  if (path.empty()) {
    reason = "empty path";
    return false;
  }
  if (path.size() > 1024) {
    reason = "path too long";
    return false;
  }
  if (path[0] == '/') {
    reason = "absolute path";
    return false;
  }
  for (char c : path) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      reason = "control character in path";
      return false;
    }
    if (c == '\\') {
      reason = "backslash in path";
      return false;
    }
  }
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Refused, not resolved against the part before it. The whole part must be "..", so a name
    // such as "a..b" is accepted.
    if (part == "..") {
      out.clear();
      reason = "'..' in path";
      return false;
    }
    if (!part.empty() && part != ".") {
      if (!out.empty()) out += '/';
      out += part;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (out.empty()) {
    reason = "empty path";
    return false;
  }
  return true;
}

bool Resources::ReadFile(const std::string& diskPath, std::vector<uint8_t>& bytes, std::string& error,
                         size_t maxBytes) {
  bytes.clear();
  std::error_code ec;
  uintmax_t size = fs::file_size(diskPath, ec);
  if (ec) {
    error = "cannot read the file size: " + ec.message();
    return false;
  }
  if (size > maxBytes) {
    error = "file of " + std::to_string(size) + " bytes is over the limit of " + std::to_string(maxBytes);
    return false;
  }
  std::ifstream in(diskPath, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return false;
  }
  bytes.resize(static_cast<size_t>(size));
  // A file that shrank since its size was read fails here; an empty one skips the read and
  // succeeds with no bytes.
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    error = "cannot read the file";
    bytes.clear();
    return false;
  }
  return true;
}

// Registering an extension again replaces its loader but keeps its place in the trial order.
void Resources::RegisterLoader(const std::vector<std::string>& extensions,
                               const std::vector<std::type_index>& provides, LoaderFn loader) {
  LoaderTable& t = Loaders();
  std::lock_guard<std::mutex> lock(t.mutex);
  for (const std::string& raw : extensions) {
    std::string ext = Lower(raw);
    if (ext.empty() || ext[0] != '.') ext = "." + ext;
    // Has to precede the assignment, whose operator[] creates the entry and would make the
    // extension look known.
    if (t.byExtension.find(ext) == t.byExtension.end()) t.order.push_back(ext);
    t.byExtension[ext] = LoaderEntry{provides, loader};
  }
}

// ---- ResourceSystem ----

struct ResourceSystem::Impl {
  struct Entry {
    LoadedResource resource;
    bool failed = false;
  };
  std::string root;
  std::unordered_map<std::string, Entry> cache;  // key: path + extension
  // Files looked for and not found (or refused); the folder is read-only, so a miss stays
  // a miss and is not looked for on disk again.
  std::unordered_set<std::string> missing;
  std::vector<ResourceRequestPtr> pending;

  // Normalised path or empty (logged) when refused.
  static std::string Check(const std::string& path, const char* what) {
    std::string norm, reason;
    if (!Resources::NormalisePath(path, norm, reason)) {
      Log::Error("Resources.%s: refused path '%s': %s", what, Printable(path).c_str(), reason.c_str());
      return {};
    }
    return norm;
  }

  std::string DiskPath(const std::string& norm, const std::string& ext) const { return root + "/" + norm + ext; }

  // True when the file exists and, once links are followed, lies inside the folder.
  bool FileInside(const std::string& disk) const {
    std::error_code ec;
    if (!fs::is_regular_file(disk, ec)) return false;
    fs::path real = fs::canonical(disk, ec);
    if (ec) return false;
    std::string r = real.string();
    // The character after the prefix must be a slash: with the root /data/content, the path
    // /data/content2/a.png shares the prefix but is outside.
    if (r.size() <= root.size() || r.compare(0, root.size(), root) != 0 || r[root.size()] != '/') {
      Log::Error("Resources: '%s' leads outside the content folder; refused", disk.c_str());
      return false;
    }
    return true;
  }

  // The cached entry for path + ext, loading it when the file exists; null when missing.
  Entry* GetEntry(const std::string& norm, const std::string& ext) {
    std::string key = norm + ext;
    auto it = cache.find(key);
    if (it != cache.end()) return &it->second;
    if (missing.count(key)) return nullptr;
    std::string disk = DiskPath(norm, ext);
    if (!FileInside(disk)) {
      missing.insert(key);
      return nullptr;
    }
    LoaderEntry loader;
    // Not noted in `missing`: the file exists, and a loader for it may still be registered.
    if (!FindLoader(ext, loader)) return nullptr;
    ResourceFile file;
    file.path = norm;
    file.extension = ext;
    file.diskPath = disk;
    size_t slash = norm.rfind('/');
    file.name = slash == std::string::npos ? norm : norm.substr(slash + 1);
    Entry entry;
    std::string error;
    bool ok = false;
    try {
      // The loader may load other files and so add to `cache`; no iterator into it from before
      // this call is used afterwards.
      ok = loader.fn(file, entry.resource, error);
    } catch (const std::exception& e) {
      error = std::string("loader threw: ") + e.what();
    } catch (...) {
      error = "loader threw an unknown exception";
    }
    if (!ok || (!entry.resource.main && entry.resource.parts.empty())) {
      if (error.empty()) error = "no asset in the file";
      Log::Error("Resources: cannot load '%s%s': %s", norm.c_str(), ext.c_str(), error.c_str());
      entry = Entry{};
      entry.failed = true;
    }
    return &cache.emplace(key, std::move(entry)).first->second;
  }

  // The main asset goes before the parts, so a sheet asked for as Sprite gives its first sprite
  // and as Asset its texture.
  static std::shared_ptr<Asset> Pick(const Entry& e, std::type_index type) {
    if (e.failed) return nullptr;
    if (Matches(e.resource.main, type)) return e.resource.main;
    for (const auto& part : e.resource.parts) {
      if (Matches(part, type)) return part;
    }
    return nullptr;
  }

  // The first file of `norm` with one of `exts`; null when none exists.
  Entry* FindFile(const std::string& norm, const std::vector<std::string>& exts) {
    // A failed entry is not null and ends the search: an a.txt that cannot be read hides an a.json
    // beside it.
    for (const std::string& ext : exts) {
      if (Entry* e = GetEntry(norm, ext)) return e;
    }
    return nullptr;
  }

  std::shared_ptr<Asset> Load(const std::string& norm, std::type_index type) {
    std::vector<std::string> exts = ExtensionsFor(type);
    // An existing file settles the answer, even when it failed or holds nothing of the type; the
    // sub-asset lookup is only for paths without a file.
    if (Entry* e = FindFile(norm, exts)) return Pick(*e, type);
    // "sheet/spriteName": a named sub-asset of the file "sheet".
    size_t slash = norm.rfind('/');
    if (slash == std::string::npos) return nullptr;
    std::string subName = norm.substr(slash + 1);
    // For "ui/sheet/hero" this looks for the file "ui/sheet" and then for its part "hero".
    Entry* parent = FindFile(norm.substr(0, slash), exts);
    if (!parent || parent->failed) return nullptr;
    for (const auto& part : parent->resource.parts) {
      if (part && part->name == subName && Matches(part, type)) return part;
    }
    return nullptr;
  }

  static void AppendAll(const Entry& e, std::type_index type, std::vector<std::shared_ptr<Asset>>& out) {
    if (e.failed) return;
    if (Matches(e.resource.main, type)) out.push_back(e.resource.main);
    for (const auto& part : e.resource.parts) {
      if (Matches(part, type)) out.push_back(part);
    }
  }

  std::vector<std::shared_ptr<Asset>> LoadAll(const std::string& norm, std::type_index type) {
    std::vector<std::shared_ptr<Asset>> out;
    std::vector<std::string> exts = ExtensionsFor(type);
    if (Entry* e = FindFile(norm, exts)) {
      AppendAll(*e, type, out);
      return out;
    }
    std::error_code ec;
    fs::path dir = fs::path(root) / norm;
    if (!fs::is_directory(dir, ec)) return out;
    fs::path realDir = fs::canonical(dir, ec);
    std::string r = realDir.string();
    if (ec || r.size() < root.size() || r.compare(0, root.size(), root) != 0 ||
        (r.size() > root.size() && r[root.size()] != '/')) {
      Log::Error("Resources: folder '%s' leads outside the content folder; refused", norm.c_str());
      return out;
    }
    std::vector<std::string> names;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      // An error code of its own: a failure on one entry must not set `ec`, which would end the
      // loop.
      std::error_code fec;
      if (it->is_regular_file(fec)) names.push_back(it->path().filename().string());
    }
    // Directory order is unspecified; sorting makes the order of the result repeatable.
    std::sort(names.begin(), names.end());
    for (const std::string& fileName : names) {
      size_t dot = fileName.rfind('.');
      if (dot == std::string::npos || dot == 0) continue;
      std::string ext = fileName.substr(dot);
      if (std::find(exts.begin(), exts.end(), ext) == exts.end()) continue;
      if (Entry* e = GetEntry(norm + "/" + fileName.substr(0, dot), ext)) AppendAll(*e, type, out);
    }
    return out;
  }

  // The cache holds one reference and the parts account for mainInternalRefs more, so a higher
  // count means outside use. A texture with three sprites rests at 4, and 5 keeps the file. One
  // part in outside use keeps the whole file too. Failed entries count as unused, so dropping them
  // lets the file be tried again.
  static bool Unused(const Entry& e) {
    if (e.failed) return true;
    const LoadedResource& r = e.resource;
    if (r.main && r.main.use_count() > 1 + r.mainInternalRefs) return false;
    for (const auto& part : r.parts) {
      if (part && part.use_count() > 1) return false;
    }
    return true;
  }
};

ResourceSystem::ResourceSystem() : impl(std::make_unique<Impl>()) {
  EnsureBuiltinLoaders();
  contentDir = ChooseContentDir();
  impl->root = contentDir;
}

// Defined here because unique_ptr needs the complete Impl to delete it.
ResourceSystem::~ResourceSystem() = default;

std::shared_ptr<Asset> ResourceSystem::Load(const std::string& path, const std::type_info& type) {
  std::string norm = Impl::Check(path, "Load");
  if (norm.empty()) return nullptr;
  return impl->Load(norm, std::type_index(type));
}

std::vector<std::shared_ptr<Asset>> ResourceSystem::LoadAll(const std::string& path, const std::type_info& type) {
  std::string norm = Impl::Check(path, "LoadAll");
  if (norm.empty()) return {};
  return impl->LoadAll(norm, std::type_index(type));
}

// Only records the request; even a bad path is first noticed in OnBeginFrame, which then completes
// it without an asset.
ResourceRequestPtr ResourceSystem::LoadAsync(const std::string& path, const std::type_info& type) {
  auto request = std::make_shared<ResourceRequest>();
  request->path = path;
  request->type = std::type_index(type);
  Engine& engine = Engine::Get();
  request->askedInFrame = engine.IsInFrame();
  request->askedFrame = engine.GetTimeState().frameCount;
  impl->pending.push_back(request);
  return request;
}

void ResourceSystem::OnBeginFrame() {
  if (impl->pending.empty()) return;
  const int32_t frame = Engine::Get().GetTimeState().frameCount;
  std::vector<ResourceRequestPtr> batch;
  // The queue is emptied first, because postponed requests and LoadAsync calls from callbacks
  // append to it while this method is still working.
  batch.swap(impl->pending);
  std::vector<ResourceRequestPtr> due;
  for (auto& r : batch) {
    // Asked earlier in this same frame (by another system's OnBeginFrame): next frame.
    if (r->askedInFrame && r->askedFrame == frame) {
      impl->pending.push_back(std::move(r));
    } else {
      // A request made inside a frame with count 10 waits while the count is 10 and is due at 11;
      // one made outside a frame is due at the next call.
      due.push_back(std::move(r));
    }
  }
  for (auto& r : due) {
    std::string norm = Impl::Check(r->path, "LoadAsync");
    if (!norm.empty()) r->asset = impl->Load(norm, r->type);
    // Set before the callback, so that the callback sees a finished request and a SetCallback made
    // inside it fires at once.
    r->done = true;
    // Taking the function out makes it run at most once and frees its captures afterwards, which
    // breaks the cycle when it holds the request itself. A moved-from std::function has no
    // specified content, hence the explicit null.
    ResourceRequest::Callback cb = std::move(r->callback);
    r->callback = nullptr;
    if (!cb) continue;
    try {
      cb(*r);
    } catch (const std::exception& e) {
      Log::Error("resource request '%s': callback threw: %s", r->path.c_str(), e.what());
    } catch (...) {
      Log::Error("resource request '%s': callback threw an unknown exception", r->path.c_str());
    }
  }
}

int32_t ResourceSystem::UnloadUnusedAssets() {
  // Misses are forgotten too, so files added since then can be found.
  impl->missing.clear();
  int32_t dropped = 0;
  // An asset of one file may hold one of another (a material its texture): dropping the
  // first can free the second, so sweep until nothing changes.
  for (bool changed = true; changed;) {
    changed = false;
    for (auto it = impl->cache.begin(); it != impl->cache.end();) {
      // If a texture comes up before the material holding it, it survives the first pass and goes
      // in the second.
      if (Impl::Unused(it->second)) {
        it = impl->cache.erase(it);
        ++dropped;
        changed = true;
      } else {
        ++it;
      }
    }
  }
  return dropped;
}

// Looks on disk without loading or caching, and does not resolve sprite names inside a sheet.
std::string ResourceSystem::GetFilePath(const std::string& path, const std::type_info& type) {
  std::string norm = Impl::Check(path, "GetFilePath");
  if (norm.empty()) return {};
  for (const std::string& ext : ExtensionsFor(std::type_index(type))) {
    std::string disk = impl->DiskPath(norm, ext);
    if (impl->FileInside(disk)) return disk;
  }
  return {};
}

// Counts files, failed ones included, not single assets.
int32_t ResourceSystem::GetCachedCount() const { return static_cast<int32_t>(impl->cache.size()); }

}  // namespace engine
