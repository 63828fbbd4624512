#pragma once
// Object pools: named pools of instances of one template (a prefab or a node), reused
// instead of made and destroyed again.
//
//   engine::PoolOptions o;
//   o.preloadAmount = 1; o.limitAmount = 50; o.cullAbove = 1; o.cullMaxPerPass = 10;
//   engine::Pool::CreatePool("assets/effect/efc_blink_1", prefab, o);
//   engine::Node* fx = engine::Pool::Spawn("assets/effect/efc_blink_1", position);
//   engine::Pool::Despawn(fx, 2.0f);
//
// Each pool has a node of its own, made by the pool system (a scene root, or under
// PoolOptions::parent). Despawned instances wait there, inactive. A spawned instance goes
// under the parent given to Spawn, or stays under the pool's node when none is given, at
// the world position and rotation asked for, and is activated (OnEnable runs; Awake runs
// on its first spawn). Despawning deactivates it first (OnDisable runs) and then moves it
// back under the pool's node.
//
// Rules:
// - New instances are made inactive, so preloading runs no hooks.
// - At the live limit the oldest live instance is despawned and handed out again.
// - Every cullDelay seconds of scaled time a pool with more than cullAbove despawned
//   instances destroys the ones above, at most cullMaxPerPass a pass, oldest despawned first.
// - A delayed despawn applies only to the spawn it was asked for: an instance despawned and
//   spawned again in between is left alone.
// - Despawning an instance the pools did not spawn, or one already despawned, does nothing.
// - Instances or pool nodes destroyed by someone else are forgotten; a pool whose node was
//   destroyed makes a new one when next needed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/System.h"

namespace engine {

class Node;
class Prefab;

struct PoolOptions {
  // Instances made when the pool is created (at most limitAmount when there is a limit).
  int32_t preloadAmount = 0;
  // Most live instances at a time; 0 or less: no limit.
  int32_t limitAmount = 0;
  // Despawned instances kept through culling; negative: never cull.
  int32_t cullAbove = -1;
  // Seconds (scaled time) between culling passes.
  float cullDelay = 10.0f;
  // Most instances destroyed in one pass; 0 or less: every one above cullAbove.
  int32_t cullMaxPerPass = 0;
  // Where the pool's node goes; null: a scene root. Only read by CreatePool.
  Node* parent = nullptr;
  // A root pool node survives scene loads.
  bool dontDestroyOnLoad = false;
};

// The engine's pools; reached through the Pool functions. Runs delayed despawns and
// culling after the updates.
class PoolSystem : public EngineSystem {
 public:
  PoolSystem();
  ~PoolSystem() override;

  int32_t Order() const override { return 12; }
  void OnAfterUpdate() override;

  bool CreatePool(const std::string& name, std::shared_ptr<Prefab> prefab, const PoolOptions& options);
  bool CreatePool(const std::string& name, Node* templateNode, const PoolOptions& options);
  bool HasPool(const std::string& name) const;
  Node* GetPoolNode(const std::string& name);
  Node* Spawn(const std::string& name, const Vector3& position, const Vector3& eulerAngles, Node* parent);
  void Despawn(Node* instance);
  void Despawn(Node* instance, float delaySeconds);
  bool IsSpawned(const Node* instance) const;
  void DespawnAll();
  void DestroyPool(const std::string& name);
  void ClearAll();
  int32_t GetSpawnedCount(const std::string& name) const;
  int32_t GetDespawnedCount(const std::string& name) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

class Pool {
 public:
  // Creates the pool `name` and preloads it. False (logged) when the name is taken or the
  // template is missing; the existing pool is kept.
  static bool CreatePool(const std::string& name, std::shared_ptr<Prefab> prefab, const PoolOptions& options = {});
  // A pool of clones of a node (the node itself stays where it is).
  static bool CreatePool(const std::string& name, Node* templateNode, const PoolOptions& options = {});
  static bool HasPool(const std::string& name);
  // The pool's node (made again if it was destroyed); null for an unknown pool.
  static Node* GetPoolNode(const std::string& name);

  // An active instance of the pool at a world position and rotation, under `parent` (null:
  // the pool's node). Null for an unknown pool or when no instance can be made.
  static Node* Spawn(const std::string& name, const Vector3& position = {}, const Vector3& eulerAngles = {},
                     Node* parent = nullptr);
  // Returns the instance to its pool now.
  static void Despawn(Node* instance);
  // Returns it after a delay in scaled seconds (0 or less: now).
  static void Despawn(Node* instance, float delaySeconds);
  // True while the instance is out of its pool.
  static bool IsSpawned(const Node* instance);
  // Returns every spawned instance of every pool.
  static void DespawnAll();
  // Destroys one pool with all its instances, spawned or not.
  static void DestroyPool(const std::string& name);
  // Destroys every pool with all its instances.
  static void ClearAll();

  static int32_t GetSpawnedCount(const std::string& name);
  static int32_t GetDespawnedCount(const std::string& name);
};

}  // namespace engine
