#pragma once
// The engine context: the scene tree, the clock, the subsystems and the frame. One engine
// is current at a time; tests make a fresh one per case.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Node.h"
#include "engine/System.h"
#include "engine/Time.h"

namespace engine {

struct EngineOptions {
  // Seconds per frame for a repeatable clock; 0 uses the real clock.
  float fixedDeltaTime = 0.0f;
  uint64_t seed = 1;
  bool headless = true;
  int32_t width = 1280;
  int32_t height = 720;
  // Writable folder for preferences, logs and saves; empty: the platform default.
  std::string dataDir;
  // Read-only content folder; empty: the built-in default.
  std::string contentDir;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The current engine; aborts when there is none.
  static Engine& Get();
  static Engine* TryGet();

  const EngineOptions& GetOptions() const { return options; }

  // Runs one whole frame (order in engine/README.md).
  void RunFrame();
  void RunFrames(int32_t count);

  // The system of type T, created on first use.
  template <class T>
  T& GetSystem() {
    auto it = systems.find(std::type_index(typeid(T)));
    if (it != systems.end()) return static_cast<T&>(*it->second);
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    AddSystem(std::type_index(typeid(T)), std::move(owned));
    return ref;
  }
  template <class T>
  T* FindSystem() {
    auto it = systems.find(std::type_index(typeid(T)));
    return it == systems.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  TimeState& GetTimeState() { return timeState; }

  // ---- scene tree ----
  const std::vector<std::unique_ptr<Node>>& GetRoots() const { return roots; }
  // Calls the focus and quit hooks of every component, in hierarchy order.
  void SendApplicationFocus(bool hasFocus);
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();
  bool HasFocus() const { return hasFocus; }
  void RequestQuit() { quitRequested = true; }
  bool IsQuitRequested() const { return quitRequested; }
  // Destroys every node now (destroy hooks run); used by shutdown and tests.
  void DestroyAllNodes();

  // ---- scenes: set-up functions by build index ----
  using SceneSetup = std::function<bool()>;
  void RegisterScene(int32_t buildIndex, const std::string& sceneName, SceneSetup setup);
  // Queues the load for the end of this frame (at once outside a frame). False when the
  // index is unknown. The setup's false result is logged and reported by GetLastSceneLoadOk.
  bool LoadScene(int32_t buildIndex);
  // The same for the scene registered under this name; false, logged, when none is.
  bool LoadScene(const std::string& sceneName);
  int32_t GetActiveSceneIndex() const { return activeScene; }
  bool GetLastSceneLoadOk() const { return lastSceneLoadOk; }

  bool IsInFrame() const { return inFrame; }

 private:
  friend class Object;
  friend class Node;
  friend class Component;

  void AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system);
  void SortPhases();
  void RunPhase(const char* what, void (EngineSystem::*hook)());
  void RunBehaviours(const char* what, void (Behaviour::*hook)());
  void AdvanceTime();
  void RunStartPhase();
  void RunDeferredDestruction();
  void RunSceneLoad(int32_t buildIndex);
  void CompactRegistries();
  std::vector<Ref<Component>> CollectComponents(bool includeInactive) const;

  void QueueDestroy(Object* object, float delay);
  void RegisterBehaviour(Behaviour* behaviour) { behaviours.emplace_back(behaviour); }
  void QueueStart(Component* component) { startQueue.emplace_back(component); }

  EngineOptions options;
  Engine* previous = nullptr;
  TimeState timeState;
  double realClockStart = 0.0;
  double lastRealClock = 0.0;
  float fixedAccumulator = 0.0f;

  std::vector<std::unique_ptr<Node>> roots;
  std::vector<Ref<Behaviour>> behaviours;
  std::vector<Ref<Component>> startQueue;
  std::vector<Ref<Object>> destroyQueue;
  struct DelayedDestroy {
    Ref<Object> object;
    float at;
  };
  std::vector<DelayedDestroy> delayedDestroys;

  std::unordered_map<std::type_index, std::unique_ptr<EngineSystem>> systems;
  std::vector<EngineSystem*> systemOrder;  // creation order
  std::vector<EngineSystem*> phaseOrder;   // by Order(), then creation
  bool phasesDirty = false;

  struct SceneEntry {
    std::string name;
    SceneSetup setup;
  };
  std::unordered_map<int32_t, SceneEntry> scenes;
  int32_t activeScene = -1;
  int32_t pendingScene = -1;
  bool lastSceneLoadOk = true;

  bool inFrame = false;
  bool hasFocus = true;
  bool quitRequested = false;
  bool shuttingDown = false;
};

}  // namespace engine
