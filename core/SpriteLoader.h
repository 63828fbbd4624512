#pragma once
// Loads all sprites of a bundle folder and reports "load.load_complete" or "load.load_error"
// on itself. It starts at once (no queue, no loader budget); the sprite list is built in
// slices of 20 assets, one slice per frame.
//
// A loader is shared (std::shared_ptr), like ResourceLoader. Loaders of one path share the
// manager's bundle record; a common-resource loader takes the record out of the shared
// table and keeps it to itself. The loader holds one reference to its record, released
// exactly once: as soon as the sprites are in with `isUnloadAB`, by Destroy(true)
// otherwise, or when the load fails. In the editor references are never released.
#include <memory>
#include <string>
#include <vector>

#include "core/EventObject.h"
#include "core/EventValue.h"
#include "engine/Sprite.h"

namespace core {

class AssetBundleData;

class SpriteLoader : public EventObject, public std::enable_shared_from_this<SpriteLoader> {
 public:
  SpriteLoader(std::string path, std::string resourceName, bool isUnloadAB = false, bool isCommonRes = false);
  static std::shared_ptr<SpriteLoader> Create(std::string path, std::string resourceName, bool isUnloadAB = false,
                                              bool isCommonRes = false);

  // Reports an error at once when there is no path; otherwise starts the loading routine on
  // the entry object.
  void Load();
  // The first sprite of `resource` named exactly `name` (empty entries skipped); null when
  // none.
  std::shared_ptr<engine::Sprite> GetSprite(const std::string& name) const;
  // Drops the event table and the name; releases the record reference with
  // isDestroyAssetBundle or isUnloadAB (not in the editor); drops the sprites.
  void Destroy(bool isDestroyAssetBundle);
  void Destroy() override { Destroy(false); }

  // Bundle path as given; empty stands for no path.
  std::string path;
  // Kept for the owner.
  std::string resourceName;
  // The folder's assets in order: a sprite, or an empty entry for an asset of another type.
  std::vector<std::shared_ptr<engine::Sprite>> resource;
  EventValue parameters;
  bool isUnloadAB = false;
  bool isCommonRes = false;

 private:
  friend struct SpriteLoaderAccess;
  // Releases the loader's record reference if it still holds one.
  void ReleaseRecord();

  std::shared_ptr<AssetBundleData> record;
  std::string recordUrl;
};

}  // namespace core
