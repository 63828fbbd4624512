#pragma once
// A second, simpler loader front with caches of its own: common resources, resources,
// sprites by name and audio clips. Every load ends with "game.resource_loaded" on the
// manager, the path as its parameter; a path already cached reports at once, and a path
// already being loaded is not loaded twice. Bundles are fetched from the asset adapter
// (GetPath); a folder that cannot be fetched still reports, with nothing cached (logged).
//
//   ResourceManager& res = ResourceManager::Instance();
//   res.AddCallBack(MakeHandler(this, &Shop::OnResourceLoaded));
//   res.LoadResource("prefabs/model/shelf");
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "engine/AudioClip.h"
#include "engine/Reflect.h"
#include "engine/Sprite.h"

namespace core {

class ResourceManager : public Singleton<ResourceManager> {
 public:
  // What a fetch stores.
  enum class FetchKind : int32_t { Common = 0, Resource, Sprite, Audio, Pool };
  struct PoolOptions {
    int32_t preloadAmount = 0;
    int32_t limitAmount = 0;
    int32_t cullAbove = 0;
    int32_t cullMaxPerPass = 0;
  };

  void LoadCommonResource(const std::string& path);
  void LoadResource(const std::string& path);
  // Every sprite of the bundle, under its own name.
  void LoadSprite(const std::string& path);
  void LoadAudio(const std::string& path);
  // Loads the bundle's model and registers it as the pool `path` (GamePoolManager).
  void LoadAndPushPool(const std::string& path, int32_t preloadAmount, int32_t limitAmount, int32_t cullAbove,
                       int32_t cullMaxPerPass);

  std::shared_ptr<engine::Asset> GetResource(const std::string& path) const;
  std::shared_ptr<engine::Sprite> GetSprite(const std::string& name) const;
  std::shared_ptr<engine::AudioClip> GetAudio(const std::string& name) const;
  int32_t GetSpritesCount() const { return static_cast<int32_t>(sprites.size()); }
  int32_t GetAudiosCount() const { return static_cast<int32_t>(audios.size()); }
  void UnloadResource(const std::string& path);

  void AddCallBack(const EventObjectHandler& handler);
  void RemoveCallBack(const EventObjectHandler& handler);

  // The address a bundle is fetched from: its folder in the asset adapter.
  std::string GetPath(const std::string& path) const;

  std::unordered_map<std::string, std::shared_ptr<engine::Asset>> commonResources;
  std::unordered_map<std::string, std::shared_ptr<engine::Asset>> resources;
  std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> sprites;
  std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> audios;
  // Paths being loaded.
  std::vector<std::string> loaders;

 private:
  friend class Singleton<ResourceManager>;
  friend struct ResourceManagerRoutines;
  ResourceManager() = default;

  void Fetch(const std::string& path, FetchKind kind, const PoolOptions& pool, bool checkLoaders);
  bool IsLoading(const std::string& path) const;
  void ReportLoaded(const std::string& path);
};

}  // namespace core
