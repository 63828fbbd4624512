/*
 * Takes a record's assets out of its load request on first use, and lets go of what a record or
 * loader entry holds when it is disposed.
 */
#include "core/AssetBundleData.h"

#include "core/SpriteLoader.h"

namespace core {

AssetBundleData::AssetBundleData(LoadAllRequestPtr request, int32_t count) : quoteNum(count), www(std::move(request)) {}

void AssetBundleData::Dispose() {
  disposed = true;
  assetBundle.reset();
  www.reset();
  resource.reset();
  sprites.reset();
}

const std::vector<std::shared_ptr<engine::Asset>>* AssetBundleData::TakeAssetBundle() {
  // A request that yields nothing leaves assetBundle empty, so the next call asks it again.
  if (!assetBundle && www) {
    if (const auto* assets = www->GetAssets()) assetBundle = *assets;
  }
  return assetBundle ? &*assetBundle : nullptr;
}

SpriteLoaderData::SpriteLoaderData(std::shared_ptr<SpriteLoader> loader, int32_t count)
    : quoteNum(count), loader(std::move(loader)) {}

void SpriteLoaderData::Dispose() {
  if (loader) loader->Destroy(true);
  loader.reset();
}

}  // namespace core
