#pragma once
// Loads the one main asset of a bundle path and reports "load.load_complete" or
// "load.load_error" on itself; the owner reads `resource` from the event's sender.
//
//   auto loader = core::ResourceLoader::Create("prefabs/map/storagebox", "storagebox.prefab");
//   loader->Bind(core::LoadEvent::LOAD_COMPLETE, core::MakeHandler(this, &Box::OnLoaded));
//   loader->Bind(core::LoadEvent::LOAD_ERROR, core::MakeHandler(this, &Box::OnFailed));
//   loader->Load();
//
// A loader is shared (std::shared_ptr): the owner keeps it for as long as it wants the
// resource, the entry object's queue and the loading routine keep it while it loads. Load
// queues it on the entry object, whose frame loop starts it within the loader budget; the
// routine runs on the entry object. Loaders of one path share the manager's bundle record.
// Whatever the outcome, each load ends by reporting exactly once, lowers the in-flight count
// it raised and releases the record reference it took; a failed loader destroys itself a
// frame later.
#include <memory>
#include <string>

#include "core/EventObject.h"
#include "core/EventValue.h"
#include "engine/Reflect.h"

namespace core {

class ResourceLoader : public EventObject, public std::enable_shared_from_this<ResourceLoader> {
 public:
  // Both names are kept in lower case. `dontDestroySprite` is kept for the owner.
  ResourceLoader(std::string path, std::string resourceName, bool dontDestroySprite = false);
  static std::shared_ptr<ResourceLoader> Create(std::string path, std::string resourceName,
                                                bool dontDestroySprite = false);

  // Reports at once when there is no path (error) or the resource is already loaded
  // (complete); otherwise queues the loader on the entry object.
  void Load();
  // Starts the loading routine on the entry object; its first step runs at once.
  void BeginLoad();
  // Drops the event table, the name and the resource.
  void Destroy() override;

  template <class T>
  std::shared_ptr<T> GetResource() const {
    return std::dynamic_pointer_cast<T>(resource);
  }

  // Bundle path; empty stands for no path.
  std::string path;
  // Asset name with extension.
  std::string resourceName;
  std::shared_ptr<engine::Asset> resource;
  // Free slot for the owner.
  EventValue parameters;
  bool dontDestroySprite = false;

 private:
  void Report(const std::string& eventName);
};

}  // namespace core
