/*
 * Takes a node from the pool, places it and books its return in the same call, so callers need not
 * despawn it.
 */
#include "core/EffectManager.h"

#include "core/GamePoolManager.h"

namespace core {

engine::Node* EffectManager::ShowEffect(const std::string& path, const engine::Vector3& pos, float lifeTime) {
  GamePoolManager& pools = GamePoolManager::Instance();
  engine::Node* efc = pools.Spawn(path);
  if (!efc) return nullptr;
  efc->SetPosition(pos);
  efc->SetLocalScale({1.0f, 1.0f, 1.0f});
  pools.Despawn(efc, lifeTime);
  return efc;
}

}  // namespace core
