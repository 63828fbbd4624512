/*
 * Loads one asset out of a bundle and reports the result as an event. Load answers at once when it
 * can and otherwise hands the loader to the client; BeginLoad starts the coroutine that does the
 * work. Loads of the same url share one record in the manager's table, counted by quoteNum, and
 * LoadHold returns that reference and the in-flight count on whichever path the coroutine ends.
 */
#include "core/ResourceLoader.h"

#include <cctype>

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

std::string ToLower(std::string text) {
  // The unsigned char cast matters because tolower is undefined for negative values, which
  // non-ASCII bytes can be.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Seconds a failed loader lives on in the editor, for inspection.
constexpr float kEditorFailedLoaderSeconds = 20.0f;

// What one load holds until it ends: its place in the in-flight count and its reference to
// the bundle record. Each is given back exactly once, also when the routine dies with its
// host.
struct LoadHold {
  int64_t ticket = 0;
  bool counting = false;
  std::string url;
  std::shared_ptr<AssetBundleData> record;

  LoadHold() = default;
  // Not copyable, since a copy would give back the same reference and ticket twice.
  LoadHold(const LoadHold&) = delete;
  LoadHold& operator=(const LoadHold&) = delete;
  ~LoadHold() {
    ReleaseRecord();
    EndCount();
  }

  void ReleaseRecord() {
    if (!record) return;
    // The member is emptied before the manager is called, so a second ReleaseRecord, such as the
    // destructor's, finds nothing to release.
    std::shared_ptr<AssetBundleData> released = std::move(record);
    record.reset();
    AssetBundleManager::ReleaseBundle(url, released);
  }
  void EndCount() {
    if (!counting) return;
    counting = false;
    if (AssetBundleManager* manager = AssetBundleManager::TryInstance()) manager->EndLoading(ticket);
  }
};

void Fire(ResourceLoader& loader, const std::string& eventName) { loader.Fire(BaseEvent(eventName)); }

engine::Routine LoadRoutine(std::shared_ptr<ResourceLoader> loader, std::shared_ptr<bool> started) {
  *started = true;
  LoadHold hold;
  hold.ticket = AssetBundleManager::Instance().BeginLoading();
  hold.counting = true;
  const std::string url = ClientConfig::GetPath(loader->path);
  hold.url = url;

  bool shared = false;
  {
    auto& table = AssetBundleManager::Instance().loadedResources;
    auto found = table.find(url);
    if (found != table.end() && found->second) {
      shared = true;
      // Joins the load another loader began: a second load of the url raises quoteNum from 1 to 2
      // and issues no new bundle request.
      hold.record = found->second;
      hold.record->quoteNum += 1;
    } else {
      hold.record = std::make_shared<AssetBundleData>(AB2Resources::LoadAllAssetsAsync(url), 1);
      // Entered before the first wait, so a load of this url starting in the meantime finds the
      // record.
      table[url] = hold.record;
    }
  }
  // The sharing branch tests www again after each frame because the record may be cleared while it
  // waits.
  if (shared) {
    while (hold.record->www && !hold.record->www->IsDone()) co_await engine::EndOfFrame();
  } else {
    co_await engine::WaitFor(hold.record->www);
  }

  bool ok = false;
  if (!hold.record->www) {
    // The record was disposed meanwhile (the manager cleared its assets).
    Trace::LogWarning("资源加载失败：" + loader->path);
  } else if (!hold.record->www->HasFolder()) {
    Trace::LogWarning("资源加载失败：" + url);
  } else {
    std::shared_ptr<engine::Asset> asset = hold.record->resource;
    if (!asset) {
      engine::ResourceRequestPtr request = AB2Resources::LoadAsync(loader->path, loader->resourceName);
      if (request) {
        co_await engine::WaitFor(request);
        // Another load may have filled the record during the wait; its asset wins, so both loaders
        // end up with the same one.
        asset = hold.record->resource ? hold.record->resource : request->GetAsset();
        if (!hold.record->IsDisposed() && !hold.record->resource) hold.record->resource = asset;
      }
    }
    if (asset) {
      ok = true;
      if (!loader->IsDestroyed()) loader->resource = asset;
    } else {
      Trace::LogWarning("资源加载失败：" + loader->path + "/" + loader->resourceName);
    }
  }
  // Fired while the record is still held, so handlers run before this load's bundle reference is
  // given back.
  Fire(*loader, ok ? LoadEvent::LOAD_COMPLETE : LoadEvent::LOAD_ERROR);
  hold.ReleaseRecord();

  // Outside the editor the load counts as in flight for one more frame. In the editor the count
  // ends first, otherwise the 20-second wait would keep it occupied.
  if (ClientConfig::PLATFORM != PlatformType::Editor) {
    co_await engine::EndOfFrame();
    if (!ok) loader->Destroy();
    hold.EndCount();
  } else {
    hold.EndCount();
    co_await engine::WaitSeconds(kEditorFailedLoaderSeconds);
    if (!ok) loader->Destroy();
  }
}

}  // namespace

// Lower-casing both names lets "UI/Icon" and "ui/icon" resolve to the same url and so share one
// record.
ResourceLoader::ResourceLoader(std::string path, std::string resourceName, bool dontDestroySprite)
    : path(ToLower(std::move(path))), resourceName(ToLower(std::move(resourceName))), dontDestroySprite(dontDestroySprite) {}

std::shared_ptr<ResourceLoader> ResourceLoader::Create(std::string path, std::string resourceName,
                                                       bool dontDestroySprite) {
  return std::make_shared<ResourceLoader>(std::move(path), std::move(resourceName), dontDestroySprite);
}

void ResourceLoader::Report(const std::string& eventName) { Fire(BaseEvent(eventName)); }

void ResourceLoader::Load() {
  // A handler may drop the owner's last reference while this runs.
  std::shared_ptr<ResourceLoader> self = weak_from_this().lock();
  if (path.empty()) {
    Report(LoadEvent::LOAD_ERROR);
    return;
  }
  // Reports before Load returns, so listeners must be attached before the call.
  if (resource) {
    Report(LoadEvent::LOAD_COMPLETE);
    return;
  }
  if (!self) {
    engine::Log::Error("resource loader \"%s\": not held by a shared pointer; cannot queue it",
                       engine::detail::Printable(path).c_str());
    Report(LoadEvent::LOAD_ERROR);
    return;
  }
  Client* client = Client::GetInstance();
  if (!client) {
    engine::Log::Error("resource loader \"%s\": no entry object to load on", engine::detail::Printable(path).c_str());
    Report(LoadEvent::LOAD_ERROR);
    return;
  }
  client->AddResourceLoaderLoader(self);
}

void ResourceLoader::BeginLoad() {
  std::shared_ptr<ResourceLoader> self = weak_from_this().lock();
  Client* client = Client::GetInstance();
  // Shared with the coroutine because it can outlive this call. The check below relies on
  // StartRoutine running the body up to its first wait; a flag still false means it was never
  // entered, also when self or client is null.
  auto started = std::make_shared<bool>(false);
  if (self && client) engine::StartRoutine(client, LoadRoutine(self, started));
  if (!*started) {
    engine::Log::Error("resource loader \"%s\": the loading routine could not start",
                       engine::detail::Printable(path).c_str());
    Report(LoadEvent::LOAD_ERROR);
  }
}

void ResourceLoader::Destroy() {
  EventObject::Destroy();
  // Drops only this loader's reference to the asset; other holders keep theirs.
  resource.reset();
}

}  // namespace core
