/*
 * Loads bundles through AB2Resources and keeps what they yield in separate maps. A Load method
 * that finds its path cached fires the event at once; otherwise Fetch starts a routine on the
 * Client entry object, which waits for the assets, stores them and ends in ReportLoaded. The
 * loaders list ties these steps together: Fetch adds a path when asked to, IsLoading turns away a
 * second request for it, and ReportLoaded takes it out again.
 */
#include "core/ResourceManager.h"

#include <algorithm>

#include "core/AB2Resources.h"
#include "core/Client.h"
#include "core/ClientConfig.h"
#include "core/GameEvent.h"
#include "core/GamePoolManager.h"
#include "core/Trace.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Routine.h"

namespace core {

namespace {

// The folder's main asset of type T: the one named like the folder's last step, else the
// first of that type.
template <class T>
std::shared_ptr<T> MainAsset(const std::string& path, const std::vector<std::shared_ptr<engine::Asset>>& assets) {
  // For "prefabs/model/shelf" the name looked for is "shelf"; a path without a slash is used
  // whole. The match is case-sensitive.
  size_t slash = path.rfind('/');
  const std::string folderName = slash == std::string::npos ? path : path.substr(slash + 1);
  std::shared_ptr<T> first;
  for (const auto& asset : assets) {
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (!typed) continue;
    if (typed->name == folderName) return typed;
    // Remembered as the fallback while the loop goes on looking for the exact name, so the result
    // depends on asset order only when no name matches.
    if (!first) first = typed;
  }
  return first;
}

}  // namespace

struct ResourceManagerRoutines {
  // The path and options are taken by value because the routine outlives the call that starts it;
  // references to the caller's objects could dangle after the wait.
  static engine::Routine Fetch(WeakRef<ResourceManager> self, std::string path, ResourceManager::FetchKind kind,
                               ResourceManager::PoolOptions pool) {
    using Kind = ResourceManager::FetchKind;
    const std::string url = self->GetPath(path);
    LoadAllRequestPtr request = kind == Kind::Sprite ? AB2Resources::LoadAllAssetsAsync<engine::Sprite>(url)
                                                     : AB2Resources::LoadAllAssetsAsync(url);
    co_await request;
    // The manager can go away during the wait, so the weak reference is tested again before
    // anything is stored or reported.
    if (!self) co_return;
    const std::vector<std::shared_ptr<engine::Asset>>* assets = request->GetAssets();
    if (!assets) {
      Trace::LogError("资源加载失败：" + path);
    } else {
      switch (kind) {
        case Kind::Common:
          if (auto main = MainAsset<engine::Asset>(path, *assets)) self->commonResources[path] = main;
          break;
        case Kind::Resource:
          if (auto main = MainAsset<engine::Asset>(path, *assets)) self->resources[path] = main;
          break;
        case Kind::Sprite:
          // Sprites are keyed by their own name, not by path: a sprite of the same name from
          // another bundle replaces the earlier one.
          for (const auto& asset : *assets) {
            if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(asset)) self->sprites[sprite->name] = sprite;
          }
          break;
        case Kind::Audio:
          if (auto clip = MainAsset<engine::AudioClip>(path, *assets)) self->audios[path] = clip;
          break;
        case Kind::Pool:
          if (auto model = MainAsset<engine::Prefab>(path, *assets)) {
            // Storing the model under the path makes a later LoadAndPushPool for it report at once
            // instead of registering the pool again.
            self->resources[path] = model;
            GamePoolManager::Instance().InitPrefabPool(path, model, pool.preloadAmount, pool.limitAmount,
                                                       pool.cullAbove, pool.cullMaxPerPass);
          } else {
            Trace::LogError("资源没有可放入对象池的模型：" + path);
          }
          break;
      }
    }
    // Comes after the storing, so a handler can read the result from within the event.
    self->ReportLoaded(path);
  }
};

void ResourceManager::LoadCommonResource(const std::string& path) {
  if (commonResources.count(path)) {
    Fire(BaseEvent(GameEvent::RESOURCE_LOADED, path));
    return;
  }
  Fetch(path, FetchKind::Common, {}, true);
}

void ResourceManager::LoadResource(const std::string& path) {
  if (resources.count(path)) {
    Fire(BaseEvent(GameEvent::RESOURCE_LOADED, path));
    return;
  }
  Fetch(path, FetchKind::Resource, {}, true);
}

void ResourceManager::LoadSprite(const std::string& path) {
  if (resources.count(path)) {
    Fire(BaseEvent(GameEvent::RESOURCE_LOADED, path));
    return;
  }
  Fetch(path, FetchKind::Sprite, {}, true);
}

void ResourceManager::LoadAudio(const std::string& path) {
  if (resources.count(path)) {
    Fire(BaseEvent(GameEvent::RESOURCE_LOADED, path));
    return;
  }
  Fetch(path, FetchKind::Audio, {}, true);
}

void ResourceManager::LoadAndPushPool(const std::string& path, int32_t preloadAmount, int32_t limitAmount,
                                      int32_t cullAbove, int32_t cullMaxPerPass) {
  if (resources.count(path)) {
    Fire(BaseEvent(GameEvent::RESOURCE_LOADED, path));
    return;
  }
  Fetch(path, FetchKind::Pool, PoolOptions{preloadAmount, limitAmount, cullAbove, cullMaxPerPass}, false);
}

void ResourceManager::Fetch(const std::string& path, FetchKind kind, const PoolOptions& pool, bool checkLoaders) {
  if (checkLoaders) {
    // Returns without an event of its own; the load already running will fire one that serves both
    // callers.
    if (IsLoading(path)) return;
    loaders.push_back(path);
  }
  Client* client = Client::GetInstance();
  if (!client) {
    engine::Log::Error("resource manager: no entry object to load \"%s\" on", engine::detail::Printable(path).c_str());
    // Without this report the path would stay in loaders, and later checked loads of it would be
    // turned away.
    ReportLoaded(path);
    return;
  }
  engine::StartRoutine(client, ResourceManagerRoutines::Fetch(WeakRef<ResourceManager>(this), path, kind, pool));
}

bool ResourceManager::IsLoading(const std::string& path) const {
  return std::find(loaders.begin(), loaders.end(), path) != loaders.end();
}

void ResourceManager::ReportLoaded(const std::string& path) {
  auto it = std::find(loaders.begin(), loaders.end(), path);
  // The path leaves the list before the event fires, so a handler may ask for the same path again.
  // It can be absent, since a fetch adds it only with checkLoaders.
  if (it != loaders.end()) loaders.erase(it);
  Fire(BaseEvent(GameEvent::RESOURCE_LOADED, path));
}

// Looks in resources only; what LoadCommonResource stored is not found here.
std::shared_ptr<engine::Asset> ResourceManager::GetResource(const std::string& path) const {
  auto it = resources.find(path);
  return it == resources.end() ? nullptr : it->second;
}

std::shared_ptr<engine::Sprite> ResourceManager::GetSprite(const std::string& name) const {
  auto it = sprites.find(name);
  return it == sprites.end() ? nullptr : it->second;
}

// Clips are stored under the path given to LoadAudio, so that path is the name to pass.
std::shared_ptr<engine::AudioClip> ResourceManager::GetAudio(const std::string& name) const {
  auto it = audios.find(name);
  return it == audios.end() ? nullptr : it->second;
}

// Drops only the map's reference: other holders keep the asset alive, and the next LoadResource
// fetches it again.
void ResourceManager::UnloadResource(const std::string& path) { resources.erase(path); }

void ResourceManager::AddCallBack(const EventObjectHandler& handler) { Bind(GameEvent::RESOURCE_LOADED, handler); }

void ResourceManager::RemoveCallBack(const EventObjectHandler& handler) { UnBind(GameEvent::RESOURCE_LOADED, handler); }

std::string ResourceManager::GetPath(const std::string& path) const { return ClientConfig::GetPath(path); }

}  // namespace core
