#pragma once
// The shared, reference-counted record of one bundle path, kept by the asset-bundle
// manager while loaders use it: the folder request, its assets once taken, the one main
// asset a resource loader loaded, and the sprite list a sprite loader built.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AB2Resources.h"
#include "engine/Reflect.h"
#include "engine/Sprite.h"

namespace core {

class SpriteLoader;

class AssetBundleData {
 public:
  AssetBundleData(LoadAllRequestPtr request, int32_t count);

  // Drops the request, its assets, the resource and the sprites.
  void Dispose();
  bool IsDisposed() const { return disposed; }

  // The request's assets, taken from it the first time they are needed; null when the
  // request is gone or yields none.
  const std::vector<std::shared_ptr<engine::Asset>>* TakeAssetBundle();

  // The loaders currently using the record.
  int32_t quoteNum = 0;
  LoadAllRequestPtr www;
  std::optional<std::vector<std::shared_ptr<engine::Asset>>> assetBundle;
  std::shared_ptr<engine::Asset> resource;
  std::optional<std::vector<std::shared_ptr<engine::Sprite>>> sprites;

 private:
  bool disposed = false;
};

// A sprite loader kept with a count of its users.
class SpriteLoaderData {
 public:
  SpriteLoaderData(std::shared_ptr<SpriteLoader> loader, int32_t count);

  // Destroys the loader with its bundle reference released, and drops it.
  void Dispose();

  int32_t quoteNum = 0;
  std::shared_ptr<SpriteLoader> loader;
};

// A bundle-creation request with its address; kept for completeness, nothing makes one.
class AssetBundleRequestData {
 public:
  AssetBundleRequestData(engine::AsyncOperationPtr www, std::string url, bool dontDestroy)
      : www(std::move(www)), url(std::move(url)), dontDestroy(dontDestroy) {}

  engine::AsyncOperationPtr www;
  std::string url;
  bool dontDestroy = false;
};

}  // namespace core
