/*
 * Runs the engine's frame: it advances the clock, then drives the systems and behaviours through a
 * fixed order of phases, and ends with destruction and scene loading. Systems and behaviours are
 * called through lists walked by index, because hooks may add entries during a pass. Destruction
 * and scene changes asked for inside a frame are queued and carried out near its end, so the
 * phases before that do not lose objects to them halfway. The constructor makes the engine current
 * and the destructor restores the one before it, so nested engines must end in reverse order.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"

namespace engine {
namespace {

Engine* current = nullptr;

double RealSeconds() {
  using namespace std::chrono;
  // Steady, so a change of the system clock cannot make time jump. It stays a double because a
  // float would lose the small differences between large clock values.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Most fixed steps one frame may run; the rest of a long stall is dropped.
constexpr int32_t kMaxFixedStepsPerFrame = 8;

// Keeps one throwing hook from ending the frame: the exception is logged and the caller goes on
// with the next hook.
template <class F>
void Guarded(const char* what, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error("%s threw: %s", what, e.what());
  } catch (...) {
    Log::Error("%s threw an unknown exception", what);
  }
}

}  // namespace

Engine::Engine(EngineOptions opts) : options(std::move(opts)) {
  previous = current;
  current = this;
  Random::InitState(options.seed);
  // Two similar names: the option sets the length of a whole frame, while timeState.fixedDeltaTime
  // is the length of one fixed step.
  timeState.fixedFrameDelta = options.fixedDeltaTime;
  realClockStart = RealSeconds();
  lastRealClock = realClockStart;
}

Engine::~Engine() {
  shuttingDown = true;
  // Nodes go first, while the systems still exist and this engine is still current, so destroy
  // hooks can use both.
  DestroyAllNodes();
  // Newest first. GetSystem adds a system only after its constructor returns, so one that asked
  // for another while being built comes later in the list and is destroyed before it.
  for (auto it = systemOrder.rbegin(); it != systemOrder.rend(); ++it) {
    for (auto& [type, system] : systems) {
      if (system.get() == *it) {
        // Only the pointer is emptied; the map entry stays, so FindSystem returns null for a
        // system already gone.
        system.reset();
        break;
      }
    }
  }
  systems.clear();
  current = previous;
}

Engine& Engine::Get() {
  if (!current) {
    Log::Error("no engine is running");
    std::abort();
  }
  return *current;
}

Engine* Engine::TryGet() { return current; }

void Engine::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
  systemOrder.push_back(system.get());
  phaseOrder.push_back(system.get());
  systems.emplace(type, std::move(system));
  phasesDirty = true;
}

void Engine::SortPhases() {
  if (!phasesDirty) return;
  phasesDirty = false;
  // Rebuilt from creation order so that the stable sort leaves systems of equal Order() in that
  // order. Order() is read again only after a system has been added.
  phaseOrder = systemOrder;
  std::stable_sort(phaseOrder.begin(), phaseOrder.end(),
                   [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
}

void Engine::RunFrames(int32_t count) {
  for (int32_t i = 0; i < count; ++i) RunFrame();
}

void Engine::AdvanceTime() {
  TimeState& t = timeState;
  double now = RealSeconds();
  float unscaled;
  if (t.fixedFrameDelta > 0.0f) {
    unscaled = t.fixedFrameDelta;
    t.realtimeSinceStartup += unscaled;
  } else {
    // A long stall is cut to maximumDeltaTime for game time, while realtimeSinceStartup below
    // keeps the full real time.
    unscaled = std::min(static_cast<float>(now - lastRealClock), t.maximumDeltaTime);
    t.realtimeSinceStartup = static_cast<float>(now - realClockStart);
  }
  lastRealClock = now;
  if (t.timeScale < 0.0f) t.timeScale = 0.0f;
  t.unscaledDeltaTime = unscaled;
  t.deltaTime = unscaled * t.timeScale;
  t.unscaledTime += unscaled;
  t.time += t.deltaTime;
  // Collects scaled time, so a timeScale of 0 also stops the fixed steps from building up.
  fixedAccumulator += t.deltaTime;
}

void Engine::RunPhase(const char* what, void (EngineSystem::*hook)()) {
  // By index: a hook may create further systems, which join the next phase.
  for (size_t i = 0; i < phaseOrder.size(); ++i) {
    EngineSystem* s = phaseOrder[i];
    Guarded(what, [s, hook] { (s->*hook)(); });
  }
}

void Engine::RunBehaviours(const char* what, void (Behaviour::*hook)()) {
  // In creation order; ones added during the pass have not started, so they wait.
  for (size_t i = 0; i < behaviours.size(); ++i) {
    // Destroyed behaviours leave an empty Ref that is skipped here and removed at the end of the
    // frame by CompactRegistries.
    Behaviour* b = behaviours[i].Get();
    if (b && b->startCalled && b->IsActiveAndEnabled()) b->CallHook(what, [b, hook] { (b->*hook)(); });
  }
}

// The frame order; engine/README.md describes the same list.
void Engine::RunFrame() {
  inFrame = true;
  AdvanceTime();
  SortPhases();

  // 1. Finished asynchronous work reaches the game thread.
  RunPhase("OnBeginFrame", &EngineSystem::OnBeginFrame);

  // 2. Fixed steps for the accumulated fixed time.
  int32_t steps = 0;
  const float fixedDt = timeState.fixedDeltaTime;
  // The small margin lets a step run when rounding leaves the sum just short of it, instead of
  // slipping to the next frame.
  while (fixedAccumulator + 1e-6f >= fixedDt && steps < kMaxFixedStepsPerFrame) {
    fixedAccumulator -= fixedDt;
    ++steps;
    timeState.inFixedStep = true;
    timeState.fixedTime += fixedDt;
    for (size_t i = 0; i < phaseOrder.size(); ++i) {
      EngineSystem* s = phaseOrder[i];
      Guarded("OnFixedStep", [s, fixedDt] { s->OnFixedStep(fixedDt); });
    }
    RunBehaviours("FixedUpdate", &Behaviour::FixedUpdate);
    timeState.inFixedStep = false;
  }
  // With steps of 0.02 and 0.30 collected, eight steps use 0.16 and the remaining 0.14 is cut to
  // 0.02, so a stall does not burden later frames.
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator = std::min(fixedAccumulator, fixedDt);

  // 3. Input snapshot.
  RunPhase("OnInput", &EngineSystem::OnInput);

  // 4. New behaviours start; 5. updates in creation order.
  RunStartPhase();
  RunBehaviours("Update", &Behaviour::Update);

  // 6. Routines, scheduled calls, tweens.
  SortPhases();
  RunPhase("OnAfterUpdate", &EngineSystem::OnAfterUpdate);

  // 7. Late updates in creation order.
  RunBehaviours("LateUpdate", &Behaviour::LateUpdate);

  // 8. Cameras render; 9. end-of-frame routines.
  SortPhases();
  RunPhase("OnRender", &EngineSystem::OnRender);
  RunPhase("OnEndOfFrame", &EngineSystem::OnEndOfFrame);

  // 10. Deferred destruction, then a queued scene load.
  RunDeferredDestruction();
  if (pendingScene >= 0) {
    int32_t index = pendingScene;
    // Cleared before the load, so a LoadScene call made by the set-up itself is kept for the next
    // frame.
    pendingScene = -1;
    RunSceneLoad(index);
    RunDeferredDestruction();
  }
  RunPhase("OnAfterDestroy", &EngineSystem::OnAfterDestroy);
  CompactRegistries();
  ++timeState.frameCount;
  inFrame = false;
}

void Engine::RunStartPhase() {
  // Starts may enable further components; those start in this same phase.
  for (int32_t round = 0; round < 16 && !startQueue.empty(); ++round) {
    std::vector<Ref<Component>> batch;
    batch.swap(startQueue);
    for (Ref<Component>& ref : batch) {
      Component* c = ref.Get();
      // An inactive component leaves the queue here and starts only if it is queued again.
      if (!c || c->startCalled || !c->IsActiveAndEnabled()) continue;
      // Set before the call, so a duplicate entry or a Start that throws does not lead to a second
      // Start.
      c->startCalled = true;
      c->SafeCall("Start", &Component::Start);
    }
  }
}

void Engine::QueueDestroy(Object* object, float delay) {
  if (delay > 0.0f) {
    // Due in scaled game time: a delay of 2 asked for at time 5 falls due at 7, and later if time
    // is paused.
    delayedDestroys.push_back({Ref<Object>(object), timeState.time + delay});
    return;
  }
  if (object->destroyPending) return;
  object->destroyPending = true;
  destroyQueue.emplace_back(object);
}

void Engine::RunDeferredDestruction() {
  if (!delayedDestroys.empty()) {
    float now = timeState.time;
    // Entries not yet due move to the front and keep their order. At time 7, due times 6, 9, 7
    // become 9 | 6, 7 and the last two fire.
    auto due = std::stable_partition(delayedDestroys.begin(), delayedDestroys.end(),
                                     [now](const DelayedDestroy& d) { return d.at > now; });
    std::vector<DelayedDestroy> fire(due, delayedDestroys.end());
    delayedDestroys.erase(due, delayedDestroys.end());
    for (auto& d : fire) {
      if (Object* o = d.object.Get()) QueueDestroy(o, 0.0f);
    }
  }
  // Destroy hooks may destroy more; keep going until the queue is empty.
  while (!destroyQueue.empty()) {
    std::vector<Ref<Object>> batch;
    batch.swap(destroyQueue);
    for (Ref<Object>& ref : batch) {
      if (Object* o = ref.Get()) {
        // Destroying an earlier entry may already have begun on this one, such as a child queued
        // along with its parent.
        if (!o->destroyStarted) o->DestroyNow();
      }
    }
  }
}

void Engine::CompactRegistries() {
  behaviours.erase(std::remove_if(behaviours.begin(), behaviours.end(),
                                  [](const Ref<Behaviour>& b) { return !b; }),
                   behaviours.end());
}

void Engine::DestroyAllNodes() {
  // Checked anew each turn, so roots created by destroy hooks are destroyed too.
  while (!roots.empty()) {
    Node* root = roots.back().get();
    if (root->destroyStarted) {
      roots.pop_back();
      continue;
    }
    root->DestroyNow();
  }
  destroyQueue.clear();
  delayedDestroys.clear();
  startQueue.clear();
  CompactRegistries();
}

std::vector<Ref<Component>> Engine::CollectComponents(bool includeInactive) const {
  // A snapshot of Refs, so hooks may add or destroy components while the callers walk it; the
  // callers check each Ref again.
  std::vector<Ref<Component>> targets;
  for (const auto& r : roots) {
    r->ForEachInHierarchy([&](Node* n) {
      for (Component* c : n->GetAllComponents()) targets.emplace_back(c);
    }, includeInactive);
  }
  return targets;
}

void Engine::SendApplicationFocus(bool focus) {
  // Set before the hooks run, so HasFocus already gives the new value inside them.
  hasFocus = focus;
  for (auto& ref : CollectComponents(false)) {
    Component* c = ref.Get();
    if (c && c->IsActiveAndEnabled()) Guarded("OnApplicationFocus", [c, focus] { c->OnApplicationFocus(focus); });
  }
}

void Engine::SendApplicationPause(bool paused) {
  for (auto& ref : CollectComponents(false)) {
    Component* c = ref.Get();
    if (c && c->IsActiveAndEnabled()) Guarded("OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
  }
}

void Engine::SendApplicationQuit() {
  for (auto& ref : CollectComponents(true)) {
    Component* c = ref.Get();
    // Unlike focus and pause, quitting also reaches inactive components, provided they have been
    // awakened.
    if (c && c->awakeCalled) Guarded("OnApplicationQuit", [c] { c->OnApplicationQuit(); });
  }
}

void Engine::RegisterScene(int32_t buildIndex, const std::string& sceneName, SceneSetup setup) {
  // Registering an index again replaces its earlier scene.
  scenes[buildIndex] = {sceneName, std::move(setup)};
}

bool Engine::LoadScene(int32_t buildIndex) {
  if (scenes.find(buildIndex) == scenes.end()) {
    Log::Error("LoadScene: no scene with build index %d", buildIndex);
    return false;
  }
  if (inFrame) {
    // A later call in the same frame replaces this one. The true returned below means the load was
    // accepted, not that it succeeded.
    pendingScene = buildIndex;
  } else {
    RunSceneLoad(buildIndex);
    RunDeferredDestruction();
  }
  return true;
}

bool Engine::LoadScene(const std::string& sceneName) {
  for (const auto& [index, entry] : scenes) {
    if (entry.name == sceneName) return LoadScene(index);
  }
  Log::Error("LoadScene: no scene named '%s'", detail::Printable(sceneName).c_str());
  return false;
}

void Engine::RunSceneLoad(int32_t buildIndex) {
  auto it = scenes.find(buildIndex);
  if (it == scenes.end()) return;
  // Gathered first, because destroying nodes can change the list of roots being walked.
  std::vector<Node*> doomed;
  for (const auto& r : roots) {
    if (!r->dontDestroyOnLoad) doomed.push_back(r.get());
  }
  for (Node* n : doomed) Object::Destroy(n);
  // Finishes the old scene before the set-up runs, so the two do not mix.
  RunDeferredDestruction();
  activeScene = buildIndex;
  bool ok = false;
  // A set-up that throws leaves ok false, and a scene without a set-up function counts as loaded.
  // After a failure the old nodes are already gone and activeScene keeps the new index.
  Guarded("scene set-up", [&] { ok = it->second.setup ? it->second.setup() : true; });
  lastSceneLoadOk = ok;
  if (!ok) Log::Error("scene %d '%s' failed to load", buildIndex, it->second.name.c_str());
}

}  // namespace engine
