#pragma once
// The game's object pools: every spawned effect and pooled model lives in a pool named by
// its asset path. The pools' nodes sit under one node, "GamePool", a scene root at the
// world origin kept across scene loads; despawned instances wait there, inactive, and
// spawned ones stay there (at world scale) until their user moves them.
//
//   GamePoolManager& pools = GamePoolManager::Instance();
//   pools.InitPrefabPool("assets/effect/efc_blink_1", prefab, 1, 50, 1, 10);
//   engine::Node* fx = pools.Spawn("assets/effect/efc_blink_1");
//   pools.Despawn(fx, 3.0f);
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Prefab.h"

namespace core {

class GamePoolManager : public Singleton<GamePoolManager> {
 public:
  static inline const std::string POOL_NODE_NAME = "GamePool";
  // Seconds between two culling passes of a pool.
  static constexpr float CULL_DELAY = 10.0f;

  // Registers a pool of instances of `model` under the name `path` and writes path to the
  // engine log: preloadAmount instances made now; at most limitAmount live at a time (the
  // oldest live one is reused at the limit); despawned instances above cullAbove destroyed,
  // checking every CULL_DELAY seconds, at most cullMaxPerPass per check. False (logged) when
  // the name is taken or the model is missing; a taken name keeps its pool.
  bool InitPrefabPool(const std::string& path, std::shared_ptr<engine::Prefab> model, int32_t preloadAmount,
                      int32_t limitAmount, int32_t cullAbove, int32_t cullMaxPerPass);
  // The same with a node as the model; instances are copies of it (the node stays where it
  // is, so it should be inactive or outside the scene's view).
  bool InitPrefabPool(const std::string& path, engine::Node* model, int32_t preloadAmount, int32_t limitAmount,
                      int32_t cullAbove, int32_t cullMaxPerPass);
  bool HasPool(const std::string& path) const;

  // An active instance of the pool `path`, at the origin under its pool's node; null (with
  // a warning in the game log) when no pool has that name.
  engine::Node* Spawn(const std::string& path);
  // Returns obj to its pool now when the pools spawned it; anything else is left alone.
  void Despawn(engine::Node* obj);
  // Returns obj to its pool after `time` seconds of game time (0 or less: now). A later
  // spawn of the same instance is not affected.
  void Despawn(engine::Node* obj, float time);
  // Returns every instance spawned here that still exists and is out.
  void DespawnAllToPool();
  // DespawnAllToPool, then destroys every pool registered here with all its instances.
  void ClearPerfabPool();

  // The node under which the pools live; made again when it was destroyed. Null without a
  // running engine.
  engine::Node* GetPoolNode();

  engine::Ref<engine::Node> poolNode;
  // Names of the pools registered here, in registration order.
  std::vector<std::string> spawnPool;

 private:
  friend class Singleton<GamePoolManager>;
  GamePoolManager();
  bool Register(const std::string& path, bool created);

  // Instances spawned here and perhaps still out.
  std::vector<engine::Ref<engine::Node>> spawned;
};

}  // namespace core
