/*
 * Loads a bundle's assets through a coroutine on the client object and turns them into a sprite
 * list. Load starts the routine, which finds or creates the bundle record, waits for its request,
 * builds the list in slices and fires a completion or error event. The loader and the manager's
 * table share the record, whose quoteNum counts the references, so each path through the routine
 * has to leave that count balanced. Since Destroy can come during any wait, the routine checks for
 * it after each one.
 */
#include "core/SpriteLoader.h"

#include "core/AB2Resources.h"
#include "core/AssetBundleManager.h"
#include "core/Client.h"
#include "core/ClientConfig.h"
#include "core/GameEvent.h"
#include "core/Trace.h"
#include "engine/Log.h"
#include "engine/Routine.h"

namespace core {

namespace {

// The sprite list is built this many assets per frame.
constexpr size_t kSpritesPerSlice = 20;
// Seconds between two looks at a shared request that is not complete yet.
constexpr float kSharedRequestPollSeconds = 0.05f;

// Gates each release of a record reference in this code, including the one in Destroy.
bool Releases() { return ClientConfig::PLATFORM != PlatformType::Editor; }

}  // namespace

struct SpriteLoaderAccess {
  static void Hold(SpriteLoader& loader, std::shared_ptr<AssetBundleData> record, const std::string& url) {
    loader.record = std::move(record);
    loader.recordUrl = url;
  }
  static void Release(SpriteLoader& loader) { loader.ReleaseRecord(); }

  // Both pointers are taken by value, so the coroutine frame keeps the loader alive across waits
  // even if its owner drops it. Setting the flag first tells Load that the body really began.
  static engine::Routine Run(std::shared_ptr<SpriteLoader> loader, std::shared_ptr<bool> started) {
    *started = true;
    const std::string url = ClientConfig::GetPath(loader->path);
    std::shared_ptr<AssetBundleData> record;
    bool shared = false;
    {
      auto& table = AssetBundleManager::Instance().loadedResources;
      auto found = table.find(url);
      if (loader->isCommonRes) {
        // Held privately from here on: out of the shared table, with a reference of its own.
        if (found != table.end() && found->second) {
          record = found->second;
          // With the entry gone, the next loader of this url starts a request of its own. Loaders
          // already using the record keep it through their own pointers.
          table.erase(found);
          record->quoteNum += 1;
        } else {
          record = std::make_shared<AssetBundleData>(AB2Resources::LoadAllAssetsAsync<engine::Sprite>(url), 1);
        }
        Hold(*loader, record, url);
      } else if (found != table.end() && found->second) {
        shared = true;
        record = found->second;
        record->quoteNum += 1;
        Hold(*loader, record, url);
      } else {
        record = std::make_shared<AssetBundleData>(AB2Resources::LoadAllAssetsAsync(url), 1);
        // Stored before the first wait, so a second loader of the same url finds this request
        // instead of starting another.
        table[url] = record;
        Hold(*loader, record, url);
      }
    }
    if (!shared) {
      co_await engine::WaitFor(record->www);
    } else {
      while (record->www && !record->www->IsDone()) co_await engine::WaitSeconds(kSharedRequestPollSeconds);
    }
    // Destroyed meanwhile: Destroy gave the reference back as asked.
    if (loader->IsDestroyed()) co_return;

    const std::vector<std::shared_ptr<engine::Asset>>* assets = record->TakeAssetBundle();
    if (!assets) {
      Trace::LogWarning("Sprite资源加载失败：" + url);
      if (Releases()) Release(*loader);
      loader->Fire(BaseEvent(LoadEvent::LOAD_ERROR));
      co_return;
    }
    if (!record->sprites) {
      // A copy: the record may be disposed while the list is built.
      const std::vector<std::shared_ptr<engine::Asset>> taken = *assets;
      std::vector<std::shared_ptr<engine::Sprite>> list;
      list.reserve(taken.size());
      for (size_t i = 0; i < taken.size(); ++i) {
        // True for i = 0 as well, so 45 assets wait three frames, at 0, 20 and 40. An empty bundle
        // waits for none.
        if (i % kSpritesPerSlice == 0) {
          co_await engine::NextFrame();
          if (loader->IsDestroyed()) co_return;
        }
        // The cast yields null for an asset that is not a sprite; keeping that entry leaves
        // positions in line with the bundle's.
        list.push_back(std::dynamic_pointer_cast<engine::Sprite>(taken[i]));
      }
      // Another loader may have filled the shared list, or the record may have been disposed,
      // during the frames waited above. The first list stored stays.
      if (!record->IsDisposed() && !record->sprites) record->sprites = list;
      loader->resource = std::move(list);
    } else {
      loader->resource = *record->sprites;
    }
    // Released before the event fires, so a listener that calls Destroy finds no reference left to
    // give back.
    if (loader->isUnloadAB && Releases()) Release(*loader);
    loader->Fire(BaseEvent(LoadEvent::LOAD_COMPLETE));
  }
};

SpriteLoader::SpriteLoader(std::string path, std::string resourceName, bool isUnloadAB, bool isCommonRes)
    : path(std::move(path)), resourceName(std::move(resourceName)), isUnloadAB(isUnloadAB), isCommonRes(isCommonRes) {}

std::shared_ptr<SpriteLoader> SpriteLoader::Create(std::string path, std::string resourceName, bool isUnloadAB,
                                                   bool isCommonRes) {
  return std::make_shared<SpriteLoader>(std::move(path), std::move(resourceName), isUnloadAB, isCommonRes);
}

void SpriteLoader::Load() {
  // Null when no shared_ptr owns this loader; the routine needs such a pointer to keep it alive.
  std::shared_ptr<SpriteLoader> self = weak_from_this().lock();
  if (path.empty()) {
    Fire(BaseEvent(LoadEvent::LOAD_ERROR));
    return;
  }
  Client* client = Client::GetInstance();
  auto started = std::make_shared<bool>(false);
  if (self && client) engine::StartRoutine(client, SpriteLoaderAccess::Run(self, started));
  // Still false when there was no owner, no client, or the routine did not run. One check thus
  // covers all three, and the listener gets an error event instead of silence.
  if (!*started) {
    engine::Log::Error("sprite loader \"%s\": %s", engine::detail::Printable(path).c_str(),
                       self ? "no entry object to load on" : "not held by a shared pointer; cannot load");
    Fire(BaseEvent(LoadEvent::LOAD_ERROR));
  }
}

std::shared_ptr<engine::Sprite> SpriteLoader::GetSprite(const std::string& name) const {
  for (const std::shared_ptr<engine::Sprite>& sprite : resource) {
    if (sprite && sprite->name == name) return sprite;
  }
  return nullptr;
}

// A routine still waiting is not stopped here; it sees IsDestroyed when it resumes and ends
// without firing an event.
void SpriteLoader::Destroy(bool isDestroyAssetBundle) {
  EventObject::Destroy();
  if ((isDestroyAssetBundle || isUnloadAB) && Releases()) ReleaseRecord();
  resource.clear();
}

void SpriteLoader::ReleaseRecord() {
  if (!record) return;
  // The member is emptied before the manager is called, so a second call returns at the check
  // above and the reference is given back once.
  std::shared_ptr<AssetBundleData> released = std::move(record);
  record.reset();
  AssetBundleManager::ReleaseBundle(recordUrl, released);
}

}  // namespace core
