/*
 * Creates, uses and clears object pools through engine::Pool, keeping its own record of what went
 * through it. Both InitPrefabPool forms place their pool under the shared node and note its name
 * in spawnPool; Spawn notes each instance in spawned. DespawnAllToPool and ClearPerfabPool work
 * from these two lists, so pools and instances made directly through engine::Pool are not covered
 * by them.
 */
#include "core/GamePoolManager.h"

#include <algorithm>

#include "core/Trace.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Pool.h"

namespace core {

namespace {

engine::PoolOptions MakeOptions(engine::Node* parent, int32_t preloadAmount, int32_t limitAmount, int32_t cullAbove,
                                int32_t cullMaxPerPass) {
  engine::PoolOptions o;
  o.preloadAmount = preloadAmount;
  o.limitAmount = limitAmount;
  o.cullAbove = cullAbove;
  o.cullDelay = GamePoolManager::CULL_DELAY;
  o.cullMaxPerPass = cullMaxPerPass;
  o.parent = parent;
  o.dontDestroyOnLoad = true;
  return o;
}

}  // namespace

// Makes the node early when an engine is running; otherwise the next GetPoolNode call tries again.
GamePoolManager::GamePoolManager() { GetPoolNode(); }

engine::Node* GamePoolManager::GetPoolNode() {
  // A node waiting to be destroyed counts as gone, so a new pool does not get a parent that is
  // about to vanish.
  if (engine::Node* n = poolNode.Get(); n && !n->IsDestroyPending()) return n;
  if (!engine::Engine::TryGet()) return nullptr;
  // A world root rather than a child of the UI canvas: under the canvas, spawned effects
  // would take its scale factor, which follows the window size.
  engine::Node* made = engine::Node::Create(POOL_NODE_NAME, nullptr);
  made->SetDontDestroyOnLoad(true);
  poolNode = made;
  return made;
}

// Passes the creation result through and lists the name once. A failed creation is not listed, so
// ClearPerfabPool will not destroy a pool of that name that was made elsewhere.
bool GamePoolManager::Register(const std::string& path, bool created) {
  if (!created) return false;
  if (std::find(spawnPool.begin(), spawnPool.end(), path) == spawnPool.end()) spawnPool.push_back(path);
  return true;
}

bool GamePoolManager::InitPrefabPool(const std::string& path, std::shared_ptr<engine::Prefab> model,
                                     int32_t preloadAmount, int32_t limitAmount, int32_t cullAbove,
                                     int32_t cullMaxPerPass) {
  engine::Log::Info("%s", path.c_str());
  const engine::PoolOptions o = MakeOptions(GetPoolNode(), preloadAmount, limitAmount, cullAbove, cullMaxPerPass);
  return Register(path, engine::Pool::CreatePool(path, std::move(model), o));
}

bool GamePoolManager::InitPrefabPool(const std::string& path, engine::Node* model, int32_t preloadAmount,
                                     int32_t limitAmount, int32_t cullAbove, int32_t cullMaxPerPass) {
  engine::Log::Info("%s", path.c_str());
  const engine::PoolOptions o = MakeOptions(GetPoolNode(), preloadAmount, limitAmount, cullAbove, cullMaxPerPass);
  return Register(path, engine::Pool::CreatePool(path, model, o));
}

bool GamePoolManager::HasPool(const std::string& path) const { return engine::Pool::HasPool(path); }

engine::Node* GamePoolManager::Spawn(const std::string& path) {
  if (!engine::Pool::HasPool(path)) {
    Trace::LogWarning("对象池不存在：" + path);
    return nullptr;
  }
  engine::Node* n = engine::Pool::Spawn(path);
  if (!n) return nullptr;
  // Entries of instances that went back meanwhile are dropped, so the list stays short.
  std::erase_if(spawned, [](const engine::Ref<engine::Node>& r) { return !engine::Pool::IsSpawned(r.Get()); });
  // An instance reused at the pool's limit may still have its entry, since it counts as spawned
  // again; the search keeps it from being listed twice.
  if (std::find(spawned.begin(), spawned.end(), engine::Ref<engine::Node>(n)) == spawned.end()) spawned.push_back(n);
  return n;
}

void GamePoolManager::Despawn(engine::Node* obj) {
  if (!obj || obj->IsDestroyPending() || !engine::Pool::IsSpawned(obj)) return;
  engine::Pool::Despawn(obj);
}

void GamePoolManager::Despawn(engine::Node* obj, float time) {
  // With a delay, the entry in spawned stays for now; a later Spawn drops it once the instance is
  // back.
  if (!obj || obj->IsDestroyPending() || !engine::Pool::IsSpawned(obj)) return;
  engine::Pool::Despawn(obj, time);
}

void GamePoolManager::DespawnAllToPool() {
  // Walks a copy with the member already emptied, so if a despawn leads to a new Spawn, that entry
  // goes into the fresh list and does not disturb the loop.
  const std::vector<engine::Ref<engine::Node>> copy = spawned;
  spawned.clear();
  for (const engine::Ref<engine::Node>& r : copy) {
    if (engine::Node* n = r.Get()) Despawn(n);
  }
}

void GamePoolManager::ClearPerfabPool() {
  // Goes first, while the pools still exist to take their instances back.
  DespawnAllToPool();
  const std::vector<std::string> names = spawnPool;
  spawnPool.clear();
  for (const std::string& name : names) engine::Pool::DestroyPool(name);
}

}  // namespace core
