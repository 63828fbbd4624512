#pragma once
// The asset adapter: maps bundle addresses (a bundle path and an asset name) onto the
// engine's content folder under "StreamingAssets", with the help of the index text asset
// "StreamingAssets" at the content root.
//
// Index lines are a folder alone, or "folder>file.ext|file.ext|..."; lines are separated by
// line feeds or carriage returns, empty ones are ignored, file names are kept in lower case.
// An asset name resolves by containment: the first file of the folder (in index order)
// whose lower-cased name contains the lower-cased asset name, without its extension:
//
//   ("prefabs/map/cablecar", "cablecar.prefab") -> "StreamingAssets/prefabs/map/cablecar/cablecar"
//
// Resolved names are cached per address. Everything runs on the game thread.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/Async.h"
#include "engine/Reflect.h"
#include "engine/Resources.h"

namespace core {

// A request for every asset of one bundle folder. It is complete from its creation; its
// assets are loaded when first asked for and kept with the request.
class LoadAllRequest : public engine::AsyncOperation {
 public:
  LoadAllRequest(std::string folderPath, const std::type_info& type);

  bool IsDone() const override { return true; }

  // Whether the index lists the folder; a folder it does not list yields no assets at all.
  bool HasFolder() const;
  // For each file of the folder, in index order, its assets of the request's type (a sprite
  // sheet gives all its sprites; with any type, its texture and then its sprites). Null
  // when the index does not list the folder. The list lives as long as the request.
  const std::vector<std::shared_ptr<engine::Asset>>* GetAssets();

  std::string folderPath;
  const std::type_info* type;

 private:
  bool produced = false;
  std::optional<std::vector<std::shared_ptr<engine::Asset>>> assets;
};

using LoadAllRequestPtr = std::shared_ptr<LoadAllRequest>;

class AB2Resources {
 public:
  static inline const std::string AssetRelativeFile = "StreamingAssets";
  static inline const std::string ResourcesRoot = "StreamingAssets";
  static inline const std::string ResourcesPrefix = "StreamingAssets/";

  using FolderMap = std::unordered_map<std::string, std::vector<std::string>>;

  // Which files each bundle folder holds, as the index lists them.
  static const FolderMap& Folder2FileNames();
  // Resolved names by bundle path + "/" + asset name.
  static const std::unordered_map<std::string, std::string>& ABFullPath2ResourcesName();

  // Builds the folder map from the index text asset. False, with an engine log line, when
  // the index is missing or invalid; the adapter then has no folders.
  static bool Init();
  // The same from index text already read.
  static bool InitFromIndexText(const std::string& text);
  // Parses index text; false with the reason ("invalid file" and the line) on a line with
  // more than one '>'.
  static bool ParseIndex(const std::string& text, FolderMap& out, std::string& error);
  // Forgets the folder map and the name cache (between test cases).
  static void Reset();

  // An asynchronous load of "StreamingAssets/" + path. The engine addresses resources
  // without extension, so an extension on the last step of the path is dropped.
  static engine::ResourceRequestPtr LoadAsync(const std::string& path);
  // The asynchronous load of the first resolved name of the address; null when the name
  // resolves to nothing.
  static engine::ResourceRequestPtr LoadAsync(const std::string& abPath, const std::string& assetName);

  // The first resolved name of the address whose asset of that type exists; null when none.
  static std::shared_ptr<engine::Asset> Load(const std::string& abPath, const std::string& assetName,
                                             const std::type_info& type);
  template <class T>
  static std::shared_ptr<T> Load(const std::string& abPath, const std::string& assetName) {
    return std::dynamic_pointer_cast<T>(Load(abPath, assetName, typeid(T)));
  }
  // Every asset of that type of the first resolved file that has any (a sheet's sprites);
  // empty when none.
  static std::vector<std::shared_ptr<engine::Asset>> LoadAll(const std::string& abPath, const std::string& assetName,
                                                             const std::type_info& type);

  // All assets of a bundle folder, of any type.
  static LoadAllRequestPtr LoadAllAssetsAsync(const std::string& abPath);
  // All assets of a bundle folder of one type: LoadAllAssetsAsync<engine::Sprite>(path).
  template <class T>
  static LoadAllRequestPtr LoadAllAssetsAsync(const std::string& abPath) {
    return std::make_shared<LoadAllRequest>(abPath, typeid(T));
  }

  // The resource names an address resolves to, produced one at a time: the cached name
  // first, then the first file that contains the asset name (recorded in the cache).
  class NameCandidates {
   public:
    // False once there are no more names.
    bool Next(std::string& resourceName);

   private:
    friend class AB2Resources;
    NameCandidates(std::string abPath, std::string assetName);
    std::string abPath;
    std::string assetName;
    int32_t step = 0;
  };
  static NameCandidates FormatName(const std::string& abPath, const std::string& assetName);

  // "StreamingAssets/" + abPath + "/" + resourceName.
  static std::string ResourcePath(const std::string& abPath, const std::string& resourceName);
};

}  // namespace core
