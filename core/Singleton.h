#pragma once
// One lazily created instance per manager, model or scene type:
//
//   class AudioManager : public core::Singleton<AudioManager> { ... };
//   AudioManager& audio = AudioManager::Instance();
//
// Instance() creates the object on first access under a per-type lock; when the
// constructor throws nothing is stored and the exception passes to the caller. Every
// singleton is an event object named "EventObject". The instances live until the process
// ends, except that SingletonRegistry::ResetAll tears them down between test cases.
#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "core/EventObject.h"

namespace core {

class SingletonRegistry {
 public:
  // Records a created instance and how to destroy it.
  static void Register(const char* typeName, void (*destroy)());
  // Number of live instances.
  static size_t Count();

  // For tests: destroys every instance in reverse creation order (an instance created by a
  // destructor meanwhile goes too), then clears the global event table, then puts the
  // core's static settings back (the log switch, the platform, the texts) and runs the
  // reset hooks of other static tables, in the order they were added.
  static void ResetAll();
  // A hook for ResetAll; kept across resets.
  static void AddResetHook(std::function<void()> hook);
};

template <class T>
class Singleton : public EventObject {
 public:
  static T& Instance() {
    if (T* existing = instance.load(std::memory_order_acquire)) return *existing;
    std::lock_guard<std::recursive_mutex> guard(Lock());
    if (T* existing = instance.load(std::memory_order_relaxed)) return *existing;
    if (creating) {
      throw std::logic_error(std::string("singleton reached from its own constructor: ") + typeid(T).name());
    }
    creating = true;
    T* made = nullptr;
    try {
      made = new T();
    } catch (...) {
      creating = false;
      throw;
    }
    creating = false;
    instance.store(made, std::memory_order_release);
    SingletonRegistry::Register(typeid(T).name(), &DestroyInstance);
    return *made;
  }

  // The instance if it was created, else null; never creates one.
  static T* TryInstance() { return instance.load(std::memory_order_acquire); }
  static bool HasInstance() { return TryInstance() != nullptr; }

 protected:
  Singleton() = default;

 private:
  static std::recursive_mutex& Lock() {
    static std::recursive_mutex lock;
    return lock;
  }
  // Called by the registry only. The slot is emptied first, so the destructor does not
  // reach the dying instance through Instance().
  static void DestroyInstance() {
    T* dying = instance.exchange(nullptr, std::memory_order_acq_rel);
    delete dying;
  }

  static inline std::atomic<T*> instance{nullptr};
  static inline bool creating = false;
};

}  // namespace core
