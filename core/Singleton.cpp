/*
 * Keeps a process-wide list of created singletons with their destroy functions, and takes them
 * down again on request. Singleton<T>::Instance() adds an entry after each creation; ResetAll
 * empties the list from the back and then restores static state. One mutex guards both the entries
 * and the hooks, and it is never held while a destroy function or a hook runs.
 */
#include "core/Singleton.h"

#include <exception>
#include <vector>

#include "core/ClientConfig.h"
#include "core/GlobalEventSystem.h"
#include "core/TextConst.h"
#include "engine/Log.h"

namespace core {

namespace {

struct Entry {
  const char* typeName;
  void (*destroy)();
};

struct Registry {
  std::mutex mutex;
  std::vector<Entry> entries;  // creation order
  std::vector<std::function<void()>> hooks;
};

Registry& GetRegistry() {
  // Allocated once and never deleted, so the registry stays usable while other statics are
  // destroyed at exit.
  static Registry* registry = new Registry();
  return *registry;
}

// Destructors that keep making singletons would never let the reset end.
constexpr size_t kMaxResetSteps = 100000;

}  // namespace

void SingletonRegistry::Register(const char* typeName, void (*destroy)()) {
  Registry& r = GetRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.entries.push_back({typeName, destroy});
}

size_t SingletonRegistry::Count() {
  Registry& r = GetRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.entries.size();
}

void SingletonRegistry::AddResetHook(std::function<void()> hook) {
  if (!hook) return;
  Registry& r = GetRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.hooks.push_back(std::move(hook));
}

void SingletonRegistry::ResetAll() {
  Registry& r = GetRegistry();
  for (size_t step = 0;; ++step) {
    Entry last;
    {
      std::lock_guard<std::mutex> lock(r.mutex);
      if (r.entries.empty()) break;
      if (step >= kMaxResetSteps) {
        engine::Log::Error("singleton reset: destructors keep creating singletons; %zu left",
                           r.entries.size());
        break;
      }
      // The entry is copied and popped under the lock, but destroyed after it is freed: a
      // destructor that creates a singleton calls Register, which locks this same non-recursive
      // mutex.
      last = r.entries.back();
      r.entries.pop_back();
    }
    last.destroy();
  }
  GlobalEventSystem::Clear();
  ClientConfig::ResetDefaults();
  TextConst::InitEnglish();
  std::vector<std::function<void()>> hooks;
  {
    std::lock_guard<std::mutex> lock(r.mutex);
    // Running a copy lets a hook call AddResetHook without deadlock; the added hook first runs at
    // the next reset.
    hooks = r.hooks;
  }
  for (const auto& hook : hooks) {
    try {
      hook();
    } catch (const std::exception& e) {
      engine::Log::Error("singleton reset: a reset hook failed: %s", e.what());
    }
  }
}

}  // namespace core
