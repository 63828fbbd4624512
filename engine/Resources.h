#pragma once
// The read-only content folder and its assets.
//
// The folder is EngineOptions::contentDir, else the environment variable SP_CONTENT_DIR, else
// the built-in default. A resource is addressed by its path relative to the folder, without
// extension ("StreamingAssets/prefabs/map/cablecar/cablecar"); on disk the file keeps its
// extension, which picks the loader:
//
//   .prefab                   Prefab
//   .png                      Texture and its Sprites (one per rectangle of the sheet's
//                             "<name>.png.sprites" description, or one for the whole picture)
//   .txt .json .bytes .xml    TextAsset
//   .wav .ogg                 AudioClip
//   .ttf .ttc .otf            Font
//   .mat                      Material
//
// A sprite of a sheet is also addressable as "path/to/sheet/spriteName" when no file of that
// name exists. Paths from outside are checked: "..", absolute paths, backslashes and control
// characters are refused with a log line, and a path that leads outside the folder (through
// a link) is refused too. A missing resource is null without a log line; a damaged one is
// null with one.
//
// Loaded assets are cached by path for the life of the engine; UnloadUnusedAssets drops the
// ones nobody else holds. Asynchronous loads complete at the start of a later frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/Async.h"
#include "engine/Reflect.h"
#include "engine/System.h"

namespace engine {

// An asynchronous load. It is done, with its asset (null when the resource is missing or
// damaged), at the start of a frame after the one that asked for it.
class ResourceRequest : public AsyncOperation {
 public:
  using Callback = std::function<void(ResourceRequest&)>;

  bool IsDone() const override { return done; }
  const std::string& GetPath() const { return path; }
  const std::shared_ptr<Asset>& GetAsset() const { return asset; }
  template <class T>
  std::shared_ptr<T> GetAsset() const { return std::dynamic_pointer_cast<T>(asset); }

  // Called once on the game thread when the request completes; set after completion it is
  // called at once.
  void SetCallback(Callback callback);

 private:
  friend class ResourceSystem;
  friend class Resources;
  std::string path;
  std::type_index type = typeid(Asset);
  bool done = false;
  bool askedInFrame = false;
  int32_t askedFrame = 0;
  std::shared_ptr<Asset> asset;
  Callback callback;
};

using ResourceRequestPtr = std::shared_ptr<ResourceRequest>;

// One file found for a loader.
struct ResourceFile {
  std::string path;       // resource path without extension, normalised
  std::string extension;  // with the dot, lower case: ".png"
  std::string diskPath;   // absolute path of the file
  std::string name;       // file name without extension
};

// What a loader makes of one file: a main asset and, for sheets, sub-assets in order.
struct LoadedResource {
  std::shared_ptr<Asset> main;
  std::vector<std::shared_ptr<Asset>> parts;
  // References to `main` held inside this resource (sprites holding their texture), so
  // the cache can tell when nobody else holds it.
  long mainInternalRefs = 0;
};

class Resources {
 public:
  // The asset at `path` that is (or derives from) T; null when there is none.
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path) {
    return std::dynamic_pointer_cast<T>(Load(path, typeid(T)));
  }
  static std::shared_ptr<Asset> Load(const std::string& path, const std::type_info& type);

  // Every asset of type T at `path`: for a file, its main asset and sub-assets (a sheet's
  // sprites in the order of its description); for a folder, those of each file directly in
  // it, files in name order. Empty when there is none.
  template <class T>
  static std::vector<std::shared_ptr<T>> LoadAll(const std::string& path) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& a : LoadAll(path, typeid(T))) {
      if (auto t = std::dynamic_pointer_cast<T>(a)) out.push_back(std::move(t));
    }
    return out;
  }
  static std::vector<std::shared_ptr<Asset>> LoadAll(const std::string& path, const std::type_info& type);

  // Starts an asynchronous load; the request is never null.
  template <class T>
  static ResourceRequestPtr LoadAsync(const std::string& path) { return LoadAsync(path, typeid(T)); }
  static ResourceRequestPtr LoadAsync(const std::string& path, const std::type_info& type);

  // Drops the cached assets nobody else holds; returns how many files were dropped.
  static int32_t UnloadUnusedAssets();

  // The content folder in use (absolute, without a trailing slash).
  static std::string GetContentDir();
  // The file on disk for `path` with one of the extensions of T's loaders; empty when
  // missing or refused (for libraries that open files themselves).
  static std::string GetFilePath(const std::string& path, const std::type_info& type);
  // Normalises a resource path (drops empty and "." steps); false, with the reason, when
  // it is refused.
  static bool NormalisePath(const std::string& path, std::string& out, std::string& reason);

  // Reads a whole file of at most maxBytes; false with a reason otherwise.
  static bool ReadFile(const std::string& diskPath, std::vector<uint8_t>& bytes, std::string& error,
                       size_t maxBytes = kMaxFileBytes);
  static constexpr size_t kMaxFileBytes = 256u * 1024u * 1024u;

  // ---- loaders ----
  // Makes the assets of one file; false with a reason when the file is damaged.
  using LoaderFn = std::function<bool(const ResourceFile& file, LoadedResource& out, std::string& error)>;
  // Registers a loader for files with these extensions (".ext", lower case) that gives
  // assets of the listed types. A later registration for an extension replaces the earlier.
  static void RegisterLoader(const std::vector<std::string>& extensions,
                             const std::vector<std::type_index>& provides, LoaderFn loader);
};

// The engine's resource cache and the asynchronous loads; created on first use.
class ResourceSystem : public EngineSystem {
 public:
  ResourceSystem();
  ~ResourceSystem() override;

  int32_t Order() const override { return -90; }
  void OnBeginFrame() override;

  std::shared_ptr<Asset> Load(const std::string& path, const std::type_info& type);
  std::vector<std::shared_ptr<Asset>> LoadAll(const std::string& path, const std::type_info& type);
  ResourceRequestPtr LoadAsync(const std::string& path, const std::type_info& type);
  int32_t UnloadUnusedAssets();
  const std::string& GetContentDir() const { return contentDir; }
  std::string GetFilePath(const std::string& path, const std::type_info& type);
  // Cached files (loaded or known damaged).
  int32_t GetCachedCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
  std::string contentDir;
};

namespace detail {
// Outside text made safe for one log line: control characters escaped, length capped.
std::string Printable(const std::string& text);
}  // namespace detail

}  // namespace engine
