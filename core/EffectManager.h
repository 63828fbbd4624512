#pragma once
// Shows a pooled effect at a world position for a while, then gives it back to its pool.
// Effect paths are PathConst::EFFECT + an EffectConst name ("assets/effect/efc_blink_1").
#include <string>

#include "core/Singleton.h"
#include "engine/Math.h"
#include "engine/Node.h"

namespace core {

class EffectManager : public Singleton<EffectManager> {
 public:
  // Spawns an instance of the pool `path`; when one comes, puts it at the world position
  // pos with local scale (1, 1, 1) and returns it to the pool after lifeTime seconds of
  // game time. Returns the instance, or null when the pool gave none.
  engine::Node* ShowEffect(const std::string& path, const engine::Vector3& pos, float lifeTime);

 private:
  friend class Singleton<EffectManager>;
  EffectManager() = default;
};

}  // namespace core
